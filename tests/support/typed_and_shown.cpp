// SPDX-License-Identifier: MIT
#include "tests/support/typed_and_shown.h"

#include <fstream>
#include <sstream>

namespace zmr::testing {
namespace {

// Turns a tab-separated table into test cases, and each case into a session that can be played.
// The text is cut into lines, each line into six fields, and the escapes are resolved as the
// session format does it; a bad line throws with its number. SessionOf then goes the other way,
// escaping the texts again to write step lines. Empty fields are kept, so n tabs always give n + 1
// fields, and the views point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace

std::vector<TypedAndShown> ReadTypedAndShown(std::string_view tsv) {
  std::vector<TypedAndShown> cases;
  bool header = true;
  std::size_t number = 0;
  while (!tsv.empty()) {
    const std::size_t end = tsv.find('\n');
    std::string_view line = tsv.substr(0, end);
    tsv.remove_prefix(end == std::string_view::npos ? tsv.size() : end + 1);
    // Counted before any line is skipped, so errors give the line's place in the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // The first line that is neither blank nor a comment holds the column names and is dropped
    // unchecked.
    if (header) {
      header = false;
      continue;
    }
    const std::vector<std::string_view> f = Fields(line);
    // Errors from UnescapeText know no line, so all are caught here and thrown again with the
    // number in front.
    try {
      if (f.size() != 6) throw SessionError("six fields expected");
      const std::optional<Input> input = SessionInput(f[0]);
      if (!input) throw SessionError("no input named " + std::string(f[0]));
      cases.push_back({*input, UnescapeText(f[1]), UnescapeText(f[2]), UnescapeText(f[3]),
                       UnescapeText(f[4]), std::string(f[5])});
    } catch (const SessionError& error) {
      throw SessionError("typed_and_shown.tsv:" + std::to_string(number) + ": " + error.what());
    }
  }
  return cases;
}

std::vector<TypedAndShown> TypedAndShownCases() {
  std::ifstream file(ZMR_TYPED_AND_SHOWN, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) throw SessionError("cannot read " ZMR_TYPED_AND_SHOWN);
  return ReadTypedAndShown(text.str());
}

Session SessionOf(const TypedAndShown& c) {
  Session session{c.why, {}};
  const std::string input(SessionName(c.input));
  std::vector<std::string> lines = {"separator " + EscapeStepText(c.separator), "click " + input};
  // Leaving the input and coming back selects what it holds, so in a field typed replaces before:
  // 12, then 3, shows 3. With nothing typed before, the click alone is enough.
  if (!c.before.empty()) {
    lines.push_back("type " + EscapeStepText(c.before));
    lines.push_back("tab");
    lines.push_back("backtab");
  }
  lines.push_back("type " + EscapeStepText(c.typed));
  // Going through ReadStep keeps each step's line and its resolved text in agreement.
  for (const std::string& line : lines) session.steps.push_back(ReadStep(line));
  return session;
}

}  // namespace zmr::testing
