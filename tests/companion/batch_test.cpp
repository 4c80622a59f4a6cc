// SPDX-License-Identifier: MIT
// The batch on files and streams of the test's own: what the command-line
// test cannot arrange, a line end split at every place between two reads, a
// read that fails halfway through a FILE, and output that fails after some
// lines.
#include "companion/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "companion/exit_status.h"
#include "companion/line_reader.h"

namespace zmr {
namespace {

using namespace std::string_literals;

// Reads `text` `chunk` bytes at a time at most.
LineReader::ReadFunction ReadFrom(const std::string& text, std::size_t chunk, std::size_t& at) {
  return [&text, chunk, &at](char* buffer, std::size_t size) -> std::ptrdiff_t {
    const std::size_t n = std::min({chunk, size, text.size() - at});
    std::copy_n(text.data() + at, n, buffer);
    at += n;
    return static_cast<std::ptrdiff_t>(n);
  };
}

// Every line `text` reads as: a long one by its length, "<too long>" for one
// over the limit.
std::vector<std::string> ReadLines(const std::string& text, std::size_t chunk) {
  std::size_t at = 0;
  LineReader reader(ReadFrom(text, chunk, at), chunk);
  std::vector<std::string> lines;
  std::string_view line;
  for (LineReader::Result result; (result = reader.Next(line)) != LineReader::Result::End;) {
    if (result == LineReader::Result::Failed) return {"<failed>"};
    if (result == LineReader::Result::TooLong) {
      lines.push_back("<too long>");
    } else {
      lines.push_back(line.size() > 40 ? "<" + std::to_string(line.size()) + " bytes>"
                                       : std::string(line));
    }
  }
  return lines;
}

TEST(LineReader, ALineEndSplitBetweenTwoReadsIsOneLineEnd) {
  const std::string mib(LineReader::kMaxLine, '7');
  const struct {
    std::string text;
    std::vector<std::string> lines;
    const char* why;
  } cases[] = {
      {"a\r\nb\nc", {"a", "b", "c"}, "CR LF and LF, a last line without its LF"},
      {"a\r\n\r\n", {"a", ""}, "an empty line in CR LF"},
      {"a\r\r\n\r", {"a\r", ""}, "one CR only is the line end's; a lone CR at the end is cut"},
      {"\n\n", {"", ""}, "two empty lines"},
      {"", {}, "no line at all"},
      {mib + "\r\nx\n",
       {"<1048576 bytes>", "x"},
       "a line of exactly 1 MiB is kept, its CR LF apart"},
      {mib + "7\r\nx", {"<too long>", "x"}, "one byte over 1 MiB, and the next line whole"},
      {mib + "77", {"<too long>"}, "a last line over the limit without its LF"},
  };
  // One byte at a time puts a read's end at every place of a line end; and
  // 2^20 + 1 = 17 * 61681, so reads of 17 end right after a 1 MiB line's CR.
  for (const std::size_t chunk : {1, 2, 3, 17, 1 << 16}) {
    for (const auto& c : cases) {
      if (chunk < 3 && c.text.size() > 100) continue;  // a million reads prove no more
      SCOPED_TRACE(c.why + " in reads of "s + std::to_string(chunk));
      EXPECT_EQ(c.lines, ReadLines(c.text, chunk));
    }
  }
}

// Files held in memory; standard output and error kept; a read or a write
// that fails where the test says.
class FakeSystem {
 public:
  std::map<std::string, std::string, std::less<>> files;
  std::string out;
  std::string err;
  // The read of this many bytes of a FILE on fails with EIO.
  std::size_t failReadAt = std::string::npos;
  // Standard output takes this many bytes, then fails with ENOSPC.
  std::size_t roomForOutput = std::string::npos;

  BatchSystem Streams() {
    return {.open = [this](std::string_view name) -> int {
              const auto file = files.find(name);
              if (file == files.end()) {
                errno = ENOENT;
                return -1;
              }
              open_.push_back({&file->second, 0});
              return static_cast<int>(open_.size());  // 0 is standard input
            },
            .read = [this](int fd, char* buffer, std::size_t size) -> std::ptrdiff_t {
              auto& [text, at] = open_.at(static_cast<std::size_t>(fd - 1));
              if (at >= failReadAt) {
                errno = EIO;
                return -1;
              }
              const std::size_t n = std::min({size, text->size() - at, failReadAt - at});
              std::copy_n(text->data() + at, n, buffer);
              at += n;
              return static_cast<std::ptrdiff_t>(n);
            },
            .close = [](int) {},
            .writeOutput =
                [this](std::string_view text) {
                  if (out.size() + text.size() > roomForOutput) {
                    errno = ENOSPC;
                    return false;
                  }
                  out += text;
                  return true;
                },
            .writeError = [this](std::string_view text) { err += text; },
            .standardInput = 0};
  }

 private:
  std::vector<std::pair<const std::string*, std::size_t>> open_;
};

const std::string kFrigate = "Фрегат\t3000\t14,5\t35,2\t0,45\t2000\t150\t450\t24\n";

TEST(RunBatch, AReadThatFailsHalfwayKeepsTheLinesBeforeItAndStops) {
  FakeSystem system;
  system.files["a.tsv"] = kFrigate + kFrigate + kFrigate;
  system.files["b.tsv"] = kFrigate;
  system.failReadAt = kFrigate.size() + 3;  // inside the second line
  const int status = RunBatch(",", {"a.tsv", "b.tsv"}, system.Streams());
  EXPECT_EQ(kCannotGoOn, status);
  EXPECT_EQ("rating\t122.60\n", system.out) << "the first line is rated and written";
  EXPECT_EQ("zmr-rating: cannot read a.tsv: Input/output error\n", system.err)
      << "no half line rated, no next FILE read";
}

TEST(RunBatch, OutputThatFailsIsReportedOnceAndEndsTheBatch) {
  FakeSystem system;
  std::string many;
  std::string answers;
  for (int i = 0; i < 5000; ++i) {
    many += kFrigate + "Frigate\t1\t1\t1\t1\t1\t1\t1\t12\n";
    answers += "rating\t122.60\nerror\tEZeroDivide\tFloating point division by zero\n";
  }
  system.files["many.tsv"] = many;
  system.roomForOutput = 100000;  // the first buffer fits, the second does not
  const int status = RunBatch(",", {"many.tsv"}, system.Streams());
  EXPECT_EQ(kCannotGoOn, status);
  EXPECT_GT(system.out.size(), 0u) << "the first buffer was written";
  EXPECT_EQ(answers.substr(0, system.out.size()), system.out);
  EXPECT_EQ(
      "zmr-rating: many.tsv:2: no ship class named 'Frigate'; the classes are: Мановар, "
      "Бэттлшип, Линкор, Варшип, Фрегат, Т Галлеон, Корвет, Пинас, Галлеон, Бриг, Флейт, "
      "Каравелла, Шхуна, Люггер, Шлюп, Барк, Баркас\n"
      "zmr-rating: cannot write standard output: No space left on device\n",
      system.err)
      << "the note once for 5000 lines, then the failure once, the last";
}

}  // namespace
}  // namespace zmr
