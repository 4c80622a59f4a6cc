// SPDX-License-Identifier: MIT
// zmr-rating: the calculator's rating on the command line, one case or a batch.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "companion/batch.h"
#include "companion/buffered_output.h"
#include "companion/exit_status.h"
#include "companion/rating_line.h"
#include "form/decimal_mark.h"
#include "model/utf8.h"
#include "platform/decimal_separator.h"
#include "platform/program_io.h"
#include "zmr_version.h"

namespace {

// Printed whole by --help on standard output and after the reason of every usage error on standard
// error. The invalid lines quoted in it are spelled out again where batch lines are answered, so a
// change of wording has to be made in both places.
constexpr const char* kUsage =
    "usage: zmr-rating [--separator C] [--explain] CLASS HULL SPEED MANOEUVRABILITY CLOSE_HAULED "
    "HOLD CREW1 CREW2 CALIBRE\n"
    "       zmr-rating --batch [--separator C] [FILE...]\n"
    "       zmr-rating --classes | --version | --help\n"
    "\n"
    "Rates a ship as the calculator window does. The nine texts are what the\n"
    "window's inputs would hold, in the window's order from top to bottom: the\n"
    "class box, hull, speed, manoeuvrability, close-hauled ability, hold, the\n"
    "two crew numbers (left and right of the slash) and the calibre box. Every\n"
    "case starts with no class recognised, as a freshly started window does.\n"
    "Prints one outcome line:\n"
    "  rating<TAB>LABEL            the rating, as the window shows it\n"
    "  incomplete                  a text other than the class is empty: the\n"
    "                              window shows nothing\n"
    "  message<TAB>TEXT            the class is the placeholder 'Тип корабля';\n"
    "                              TEXT is the window's message\n"
    "  error<TAB>NAME<TAB>MESSAGE  NAME is EConvertError, EZeroDivide,\n"
    "                              EInvalidOp or EOverflow\n"
    "Inside a quoted text, a byte that is not part of valid UTF-8, and a control\n"
    "character other than tab, is written as \\xHH.\n"
    "A class text that is neither a class name nor the placeholder is rated as\n"
    "the window would rate it (its coefficients are all zero), and one line\n"
    "goes to standard error:\n"
    "  zmr-rating: no ship class named 'TEXT'; the classes are: Мановар, ...\n"
    "\n"
    "Options:\n"
    "  --batch [FILE...]   rate one case per line, nine tab-separated texts in\n"
    "                      the order above, from each FILE in turn ('-', or no\n"
    "                      FILE: standard input); print one line per input line,\n"
    "                      in order (see Batch input)\n"
    "  --separator C, --separator=C\n"
    "                      the decimal separator of the numbers: one character\n"
    "                      that is not a digit, sign, E, e or blank (default: the\n"
    "                      locale's, LC_NUMERIC)\n"
    "  --explain           after the outcome line, print the values the\n"
    "                      computation reached, one line each (see Explain)\n"
    "  --classes           print the 17 ship classes in the class box's order,\n"
    "                      one per line: NAME, then tab-separated its class\n"
    "                      divisor, armament factor, calibre factors for 12, 16,\n"
    "                      24 and 32, and armament count\n"
    "  --version           print the name and version\n"
    "  -h, --help          print this text\n"
    "  --                  end of options: what follows are texts (or FILEs)\n"
    "A text may begin with '-': -5 is a text, not an option.\n"
    "\n"
    "Explain: up to twelve lines NAME<TAB>DECIMAL<TAB>HEX, in this order:\n"
    "  t1 .. t9  the terms of hull, hold, speed, manoeuvrability, close-hauled\n"
    "            ability, crew left, crew right, class armament and calibre\n"
    "  S         their sum\n"
    "  R80       the rating in 80-bit precision, S / 9 / class divisor\n"
    "  R         R80 rounded to a 64-bit double, the value the label shows\n"
    "DECIMAL has 21 significant digits for the 80-bit values and 17 for R; HEX\n"
    "is the exact value as a C hexadecimal floating literal (printf's %La for\n"
    "the 80-bit values, %a for R). Only the values the run reached are printed:\n"
    "none after incomplete, the message or a conversion error; t1 .. S after\n"
    "EZeroDivide, EInvalidOp or an EOverflow of a term or of S (the value\n"
    "beyond the 80-bit range shows as inf); t1 .. R80 after an EOverflow of R80\n"
    "or of R.\n"
    "\n"
    "Batch input: UTF-8 text as a spreadsheet exports it as tab-separated\n"
    "values. A byte-order mark at the start of a FILE is skipped; a line may end\n"
    "in LF or CR LF; a FILE's first line whose first field is 'class' (in any\n"
    "case) is a header row and is answered with the line 'outcome'; an empty line\n"
    "is answered with an empty line; a line without nine fields is answered with\n"
    "  invalid<TAB>expected 9 tab-separated fields, got K\n"
    "and a line longer than 1 MiB with\n"
    "  invalid<TAB>line longer than 1 MiB\n"
    "Output lines end in LF, so 'paste cases.tsv results.tsv' puts each answer\n"
    "beside its case. The note on an unknown class is given once per distinct\n"
    "class text, with the place of its first line:\n"
    "  zmr-rating: FILE:LINE: no ship class named 'TEXT'; the classes are: ...\n"
    "where FILE is 'standard input' for standard input.\n"
    "\n"
    "Exit status: 0 when every case rated (a batch without cases included),\n"
    "1 when any case gave another outcome or a batch line held no case, 2 for a\n"
    "usage error, a FILE that cannot be read, or output that cannot be written\n"
    "(after one line on standard error; reading stops there).\n";

// Does not end the program itself: the caller has to return the status it gives. The reason goes
// out ahead of the usage text, in the same write.
int UsageError(const std::string& why) {
  zmr::WriteStandardError("zmr-rating: " + why + "\n" + kUsage);
  return zmr::kCannotGoOn;
}

// One character (in UTF-8) that cannot be read as part of a number otherwise.
bool IsUsableSeparator(std::string_view s) {
  // The empty text, as from a bare "--separator=", has to be refused first because s[0] is read
  // below. Text that PrintableText would change is refused as well, so what passes can be quoted
  // as it stands.
  if (s.empty() || zmr::PrintableText(s) != s) return false;
  const std::size_t length = zmr::FirstUtf8Character(s).length;
  // The first character must fill the whole text: "," has length 1 and size 1 and passes, ",," has
  // length 1 and size 2 and does not.
  if (length != s.size()) return false;
  // The listed characters are all single bytes, so a longer character cannot be one of them and is
  // accepted without the search.
  return length > 1 || std::strchr("0123456789+-Ee \t", s[0]) == nullptr;
}

// What the batch reads and writes: the program's own streams and files.
zmr::BatchSystem ProgramStreams() {
  // RunBatch reaches streams and files only through these functions. It takes the record by
  // reference; the temporary made for the call lives until RunBatch returns.
  return {.open = zmr::OpenForReading,
          .read = zmr::ReadSome,
          .close = zmr::CloseInput,
          .writeOutput = zmr::WriteStandardOutput,
          .writeError = zmr::WriteStandardError,
          .standardInput = zmr::kStandardInput};
}

// Each call makes a separate buffer, so a caller keeps one object for all its output and must
// flush that same object before trusting the result.
zmr::BufferedOutput StandardOutput() {
  return zmr::BufferedOutput(zmr::WriteStandardOutput, zmr::WriteStandardError);
}

// The flush counts as much as the write: a failure that shows only there still gives kCannotGoOn
// instead of 0.
int PrintAndExit(const std::string& text) {
  zmr::BufferedOutput out = StandardOutput();
  return out.Write(text) && out.Flush() ? 0 : zmr::kCannotGoOn;
}

// Rows keep the order of ShipClassTable, which is the order the help text promises for --classes.
std::string ClassTable() {
  std::string text;
  for (const zmr::ShipClassRow& row : zmr::ShipClassTable())
    text += zmr::ClassTableLine(row) + '\n';
  return text;
}

}  // namespace

// The loop collects flags and texts, and the action is chosen after it, so options may stand
// before, between or after the texts. Help, version and usage errors return from inside the loop,
// so the first of them decides: "--help --foo" prints the help, "--foo --help" is a usage error.
int zmr::ProgramMain(int argc, char** argv) {
  bool batch = false;
  bool explain = false;
  bool classes = false;
  bool separatorGiven = false;
  std::string separator;
  // Views into argv, whose strings last as long as the program, so nothing is copied.
  std::vector<std::string_view> texts;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Only a double dash or exactly "-h" can start an option. A lone "-" is too short and stays a
    // text, which lets a batch name standard input. After "--" everything lands here, even
    // "--help". The size test also guards the reads of arg[0] and arg[1].
    if (optionsEnded || arg.size() < 2 || arg[0] != '-' || (arg[1] != '-' && arg != "-h")) {
      texts.push_back(arg);  // "-5" is a text: a rating input may carry a sign
    } else if (arg == "--help" || arg == "-h") {
      return PrintAndExit(kUsage);
    } else if (arg == "--version") {
      return PrintAndExit("zmr-rating " ZMR_VERSION "\n");
    } else if (arg == "--batch") {
      batch = true;
    } else if (arg == "--explain") {
      explain = true;
    } else if (arg == "--classes") {
      // Acted on only after the loop, so that the check for other arguments also sees those that
      // come later.
      classes = true;
    } else if (arg == "--separator" || arg.substr(0, 12) == "--separator=") {
      if (arg == "--separator") {
        if (i + 1 >= argc) return UsageError("--separator needs a character");
        // The next argument is taken whatever it looks like, and the loop then skips it. In
        // "--separator --batch" the value is "--batch", which fails the check below.
        separator = argv[++i];
      } else {
        separator = arg.substr(12);
      }
      // Runs for each occurrence, so a bad value is an error even when a good one follows. Among
      // good ones the last counts.
      if (!IsUsableSeparator(separator)) {
        return UsageError(
            "--separator takes one character that is not a digit, sign, E, e or blank");
      }
      separatorGiven = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else {
      return UsageError("unknown option " + zmr::PrintableText(arg));
    }
  }

  if (classes) {
    if (batch || explain || separatorGiven || !texts.empty())
      return UsageError("--classes takes nothing else");
    return PrintAndExit(ClassTable());
  }
  // Where the locale tells no separator, the window's default.
  if (!separatorGiven) {
    // The locale is asked only when the command line gave no separator.
    separator = zmr::UserDecimalSeparator().value_or(std::string(zmr::kDefaultDecimalSeparator));
  }
  // In a batch the texts are input names, so their number is not checked; none at all means
  // standard input.
  if (batch) {
    // Tested here because --explain and --batch may come in either order.
    if (explain) return UsageError("--explain rates a single case, not a batch");
    return zmr::RunBatch(separator, texts, ProgramStreams());
  }
  // Must come before the indexing below, which would read past the end of a shorter vector. A run
  // without arguments also ends here, with "got 0".
  if (texts.size() != zmr::kShipInputCount) {
    return UsageError("expected 9 texts, got " + std::to_string(texts.size()));
  }
  // The texts are the record's fields in its own order.
  const zmr::RatingInputs fields{texts[0], texts[1], texts[2], texts[3], texts[4],
                                 texts[5], texts[6], texts[7], texts[8]};
  zmr::RatingTrace trace;
  // The trace is handed over only with --explain; otherwise it stays as constructed and is not
  // read.
  const zmr::RatedLine rated = zmr::RateCase(fields, separator, explain ? &trace : nullptr);
  if (rated.unknownClass) {
    // A note, not a failure: the outcome line is still printed, and the exit status depends on
    // rated.kind alone.
    zmr::WriteStandardError("zmr-rating: " + zmr::UnknownClassNote(fields.shipClass) + "\n");
  }
  zmr::BufferedOutput out = StandardOutput();
  // The chain stops at the first failure: the explain lines are tried only after the outcome line
  // was accepted, and the flush only after both.
  if (!out.Write(rated.text + '\n') || (explain && !out.Write(zmr::ExplainLines(trace))) ||
      !out.Flush()) {
    return zmr::kCannotGoOn;
  }
  // Reached only after a successful flush. An incomplete case, a message and a rating error all
  // give kSomeCaseNotRated, although the run itself worked.
  return rated.kind == zmr::LineKind::Rating ? zmr::kEveryCaseRated : zmr::kSomeCaseNotRated;
}
