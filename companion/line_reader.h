// SPDX-License-Identifier: MIT
// A batch input read a line at a time, as a spreadsheet exports it: lines
// end in LF or CR LF, and a line longer than 1 MiB is read to its end but not
// kept, so that one runaway line cannot take the memory of a whole file.
//   "a\nb"        -> "a", "b", end     (a last line needs no LF)
//   "a\r\n\r\n"   -> "a", "", end
//   "a\r\r\n"     -> "a\r", end        (one CR is the line end's, the other the line's)
//   "\n"          -> "", end
//   ""            -> end
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zmr {

class LineReader {
 public:
  static constexpr std::size_t kMaxLine = std::size_t{1} << 20;
  enum class Result { Line, TooLong, End, Failed };
  // Reads up to `size` bytes into `buffer`: how many, 0 at the end, -1 on
  // an error (with errno set, which the caller reports).
  using ReadFunction = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

  explicit LineReader(ReadFunction read, std::size_t chunkSize = std::size_t{1} << 16);

  // The next line without its line end: valid until the next call.
  Result Next(std::string_view& line);

 private:
  std::ptrdiff_t ReadSome();
  static Result Finish(std::string_view text, bool tooLong, std::string_view& line);

  ReadFunction read_;
  std::vector<char> chunk_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool partial_ = false;  // bytes of an unfinished line were read
  std::string pending_;
};

}  // namespace zmr
