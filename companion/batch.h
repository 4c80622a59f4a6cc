// SPDX-License-Identifier: MIT
// zmr-rating --batch: one case per line from each FILE in turn, one outcome
// line out per line in, in order; the note on an unknown class once per
// distinct class text; the exit status. The system is reached only through
// BatchSystem, so that the program passes platform/program_io.h and a test
// its own files and streams.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace zmr {

struct BatchSystem {
  // Opens the named FILE: a descriptor, or -1 with errno set.
  std::function<int(std::string_view name)> open;
  // Reads up to `size` bytes: how many, 0 at the end, -1 with errno set.
  std::function<std::ptrdiff_t(int input, char* buffer, std::size_t size)> read;
  std::function<void(int input)> close;
  // Writes all of the text to standard output: false, with errno set, when
  // it cannot.
  std::function<bool(std::string_view text)> writeOutput;
  std::function<void(std::string_view text)> writeError;
  // What FILE "-" reads; it is never closed.
  int standardInput = 0;
};

// Rates every line of each FILE ("-", or none at all: standard input) with
// the decimal separator `separator`:
//   the first line of a FILE: a byte-order mark skipped; "class..." in any
//                        case -> outcome
//   nine tab-separated texts -> their outcome line (companion/rating_line.h)
//   an empty line        -> an empty line
//   another count        -> invalid<TAB>expected 9 tab-separated fields, got K
//   more than 1 MiB      -> invalid<TAB>line longer than 1 MiB
// A FILE that cannot be opened or read, or output that cannot be written,
// ends the batch after one line on standard error, the lines before it
// written. Returns the exit status (companion/exit_status.h).
int RunBatch(std::string_view separator, const std::vector<std::string_view>& files,
             const BatchSystem& system);

}  // namespace zmr
