// SPDX-License-Identifier: MIT
#include "companion/batch.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_set>

#include "companion/buffered_output.h"
#include "companion/exit_status.h"
#include "companion/line_reader.h"
#include "companion/rating_line.h"

namespace zmr {
namespace {

// One object serves the whole run: RunBatch calls Run for each input in turn, so the flag and the
// set of reported texts carry over from file to file. It holds references to the system and the
// output and a view of the separator, all of which must outlive it.
class Batch {
 public:
  Batch(std::string_view separator, const BatchSystem& system, BufferedOutput& out)
      : separator_(separator), system_(system), out_(out) {}

  // Rates every line of one input; false when it stopped (already reported).
  bool Run(int fd, std::string_view name) {
    LineReader reader(
        [&](char* buffer, std::size_t size) { return system_.read(fd, buffer, size); });
    std::string_view line;
    // Every line takes a number, header and overlong lines included, so a note gives the true
    // place in the input.
    for (long number = 1;; ++number) {
      const LineReader::Result result = reader.Next(line);
      if (result == LineReader::Result::End) return true;
      if (result == LineReader::Result::Failed) {
        system_.writeError("zmr-rating: cannot read " + PrintableText(name) + ": " +
                           std::strerror(errno) + "\n");
        return false;
      }
      if (result == LineReader::Result::TooLong) {
        notAllRated_ = true;
        if (!out_.Write("invalid\tline longer than 1 MiB\n")) return false;
        continue;
      }
      if (number == 1) {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
          line.remove_prefix(kByteOrderMark.size());
        // A header gets an answer too, which keeps one output line per input line, but it leaves
        // notAllRated_ alone.
        if (IsHeaderLine(line)) {
          if (!out_.Write("outcome\n")) return false;
          continue;
        }
      }
      const RatedLine rated = RateBatchLine(line, separator_);
      if (rated.kind != LineKind::Rating && rated.kind != LineKind::Blank) notAllRated_ = true;
      if (rated.unknownClass) NoteUnknownClass(line.substr(0, line.find('\t')), name, number);
      if (!out_.Write(rated.text) || !out_.Write("\n")) return false;
    }
  }
  bool notAllRated() const { return notAllRated_; }

 private:
  // Once per distinct text; a hash keeps memory small whatever the texts.
  void NoteUnknownClass(std::string_view text, std::string_view name, long number) {
    // The second value of insert is false when the hash is already in the set, so a thousand lines
    // with the same unknown class give one note, at the first.
    if (!reported_.insert(std::hash<std::string_view>{}(text)).second) return;
    system_.writeError("zmr-rating: " + PrintableText(name) + ":" + std::to_string(number) + ": " +
                       UnknownClassNote(text) + "\n");
  }

  std::string_view separator_;
  const BatchSystem& system_;
  BufferedOutput& out_;
  bool notAllRated_ = false;
  std::unordered_set<std::size_t> reported_;
};

}  // namespace

int RunBatch(std::string_view separator, const std::vector<std::string_view>& files,
             const BatchSystem& system) {
  BufferedOutput out(system.writeOutput, system.writeError);
  Batch batch(separator, system, out);
  const std::vector<std::string_view> inputs =
      files.empty() ? std::vector<std::string_view>{"-"} : files;
  for (const std::string_view file : inputs) {
    const bool standardInput = file == "-";
    const int fd = standardInput ? system.standardInput : system.open(file);
    if (fd < 0) {
      // Saved at once, because the flush may change errno. Flushing before the message lets the
      // answers to earlier inputs out ahead of it.
      const int error = errno;
      if (!out.Flush()) return kCannotGoOn;
      system.writeError("zmr-rating: cannot read " + PrintableText(file) + ": " +
                        std::strerror(error) + "\n");
      return kCannotGoOn;
    }
    const bool done = batch.Run(fd, standardInput ? "standard input" : file);
    // Standard input was not opened here, so it is left open.
    if (!standardInput) system.close(fd);
    // Answers given before the stop are still sent out. The result of that flush can be dropped,
    // as the status is kCannotGoOn either way.
    if (!done) {
      (void)out.Flush();
      return kCannotGoOn;
    }
  }
  if (!out.Flush()) return kCannotGoOn;
  return batch.notAllRated() ? kSomeCaseNotRated : kEveryCaseRated;
}

}  // namespace zmr
