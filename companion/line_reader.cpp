// SPDX-License-Identifier: MIT
#include "companion/line_reader.h"

#include <cstring>
#include <utility>

namespace zmr {

// Cuts a byte stream into lines while holding one chunk of it. Next looks for an LF between begin_
// and end_ and has ReadSome refill the chunk once those bytes are used up; a line that runs over a
// chunk's end is gathered in pending_, and Finish takes off the CR and applies the limit.
LineReader::LineReader(ReadFunction read, std::size_t chunkSize)
    : read_(std::move(read)), chunk_(chunkSize) {}

LineReader::Result LineReader::Next(std::string_view& line) {
  pending_.clear();
  bool tooLong = false;
  while (true) {
    if (begin_ == end_) {
      const std::ptrdiff_t got = ReadSome();
      if (got < 0) return Result::Failed;
      if (got == 0) {
        if (!tooLong && pending_.empty() && !partial_) return Result::End;
        partial_ = false;
        return Finish(pending_, tooLong, line);  // a last line without its LF
      }
    }
    const char* start = chunk_.data() + begin_;
    const char* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (newline != nullptr) {
      const auto length = static_cast<std::size_t>(newline - start);
      begin_ += length + 1;
      partial_ = false;
      // A line whole in the chunk is handed out as a view into it, uncopied; the next read
      // overwrites it.
      if (pending_.empty() && !tooLong) return Finish(std::string_view(start, length), false, line);
      if (!tooLong) pending_.append(start, length);
      return Finish(pending_, tooLong, line);
    }
    partial_ = true;
    if (!tooLong) {
      pending_.append(start, end_ - begin_);
      // One byte more than the limit leaves room for a CR before the LF.
      if (pending_.size() > kMaxLine + 1) {
        // From here the bytes are only searched for the LF, so the next call starts at the
        // following line.
        tooLong = true;
        pending_.clear();
      }
    }
    begin_ = end_;
  }
}

std::ptrdiff_t LineReader::ReadSome() {
  const std::ptrdiff_t got = read_(chunk_.data(), chunk_.size());
  begin_ = 0;
  end_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  return got;
}

LineReader::Result LineReader::Finish(std::string_view text, bool tooLong, std::string_view& line) {
  // The CR goes before the limit is checked: 1048576 bytes and a CR still make a Line.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  if (tooLong || text.size() > kMaxLine) return Result::TooLong;
  line = text;
  return Result::Line;
}

}  // namespace zmr
