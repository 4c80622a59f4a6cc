// SPDX-License-Identifier: MIT
// A command-line program on a POSIX system: arguments, streams and file
// names are bytes already, UTF-8 by the user's locale.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/program_io.h"

namespace zmr {

bool WriteStandardOutput(std::string_view text) {
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
    return false;
  // fflush reports what the C library still held; ferror what any earlier
  // call left behind.
  return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

void WriteStandardError(std::string_view text) {
  (void)std::fwrite(text.data(), 1, text.size(), stderr);
}

int OpenForReading(std::string_view name) {
  return ::open(std::string(name).c_str(), O_RDONLY | O_CLOEXEC);
}

std::ptrdiff_t ReadSome(int input, char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(input, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

void CloseInput(int input) { ::close(input); }

}  // namespace zmr

int main(int argc, char** argv) { return zmr::ProgramMain(argc, argv); }
