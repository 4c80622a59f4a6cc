// SPDX-License-Identifier: MIT
// The companion's standard output, through one buffer: thousands of lines of
// a batch cost a few writes, which a Windows console or a pipe under wine
// makes dear.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zmr {

class BufferedOutput {
 public:
  // Writes all of the text: false, with errno set, when it cannot.
  using WriteFunction = std::function<bool(std::string_view text)>;
  // Where the one line about a failed write goes: standard error.
  using ReportFunction = std::function<void(std::string_view line)>;

  BufferedOutput(WriteFunction write, ReportFunction report);

  // The first failed write, or failed flush, is reported; from then on
  // nothing more is written and every call answers false, so the caller
  // stops.
  bool Write(std::string_view text);
  bool Flush();

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 16;
  bool Fail();

  WriteFunction write_;
  ReportFunction report_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace zmr
