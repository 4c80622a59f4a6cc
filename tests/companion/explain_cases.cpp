// SPDX-License-Identifier: MIT
// explain_cases: for the worked examples, then for each line of standard
// input (nine tab-separated texts), what
//   zmr-rating --explain --separator , TEXTS
// prints: the outcome line and the values behind it. A program start under
// wine costs half a second, so tools/cross-windows compares the --explain
// lines of thousands of cases through this, built for Windows and for
// Linux, and starts the Windows zmr-rating itself on a few.
#include <cstddef>
#include <string>
#include <string_view>

#include "companion/rating_line.h"
#include "platform/program_io.h"
#include "tests/support/worked_examples.h"

namespace {

void Explain(const zmr::RatingInputs& texts, std::string& out) {
  zmr::RatingTrace trace;
  out += zmr::RateCase(texts, ",", &trace).text + '\n';
  out += zmr::ExplainLines(trace);  // once the trace is filled
}

}  // namespace

int zmr::ProgramMain(int, char**) {
  std::string input;
  static char chunk[1 << 16];
  for (std::ptrdiff_t got; (got = ReadSome(kStandardInput, chunk, sizeof chunk)) != 0;) {
    if (got < 0) return 2;
    input.append(chunk, static_cast<std::size_t>(got));
  }
  std::string out;
  for (const testing::WorkedExample& e : testing::kWorkedExamples) {
    Explain(e.texts, out);
  }
  std::string_view rest = input;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    const CaseLine split = SplitCaseLine(line);
    if (split.count == kShipInputCount) {
      Explain(split.texts, out);
    } else {
      out += "not nine texts\n";
    }
  }
  return WriteStandardOutput(out) ? 0 : 2;
}
