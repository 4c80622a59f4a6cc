// SPDX-License-Identifier: MIT
// session_states SESSION_FILE...   the states each session must give, in the
//                                  format of tests/support/session.h
// session_states --random SEED     a random session (its steps, not its
//                                  states), the same on every machine
// Status 0; 2 for a usage error, an unreadable file or a session that
// cannot be taken as written.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/person_view.h"
#include "tests/support/random_session.h"
#include "tests/support/session.h"

namespace {

int Usage() {
  std::cerr << "usage: session_states SESSION_FILE...\n"
               "       session_states --random SEED\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zmr::testing;
  if (argc < 2) return Usage();
  const std::string_view first = argv[1];
  if (first == "--random") {
    if (argc != 3) return Usage();
    const std::string_view digits = argv[2];
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
      return Usage();
    std::cout << SessionFileText(RandomSession(seed),
                                 "session_states --random " + std::string(digits));
    return std::cout.flush() ? 0 : 2;
  }
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
      std::cerr << "session_states: cannot read " << argv[i] << "\n";
      return 2;
    }
    try {
      const Session session = ReadSession(text.str(), SessionBaseName(argv[i]));
      out += "session " + session.name + "\n" + ExpectedStates(session);
    } catch (const SessionError& error) {
      std::cerr << "session_states: " << argv[i] << ": " << error.what() << "\n";
      return 2;
    }
  }
  std::cout << out;
  return std::cout.flush() ? 0 : 2;
}
