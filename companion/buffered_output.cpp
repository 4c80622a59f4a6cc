// SPDX-License-Identifier: MIT
#include "companion/buffered_output.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace zmr {

BufferedOutput::BufferedOutput(WriteFunction write, ReportFunction report)
    : write_(std::move(write)), report_(std::move(report)) {}

bool BufferedOutput::Write(std::string_view text) {
  if (failed_) return false;
  buffer_.append(text);
  return buffer_.size() < kFlushAt || Flush();
}

bool BufferedOutput::Flush() {
  if (failed_) return false;
  if (!write_(buffer_)) return Fail();
  buffer_.clear();
  return true;
}

bool BufferedOutput::Fail() {
  // A write that failed without saying why is still an error of output.
  report_(std::string("zmr-rating: cannot write standard output: ") +
          std::strerror(errno != 0 ? errno : EIO) + "\n");
  failed_ = true;
  return false;
}

}  // namespace zmr
