// zmr-rating: the calculator's rating on the command line, one case or a batch.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rating_line.h"

namespace {

constexpr const char* kUsage =
    "usage: zmr-rating [--separator C] CLASS HULL HOLD SPEED MANOEUVRE CLOSEHAULED CREW1 CREW2 CALIBRE\n"
    "       zmr-rating --batch [--separator C] < cases.tsv\n"
    "\n"
    "Rates a ship as the calculator window does. The nine texts are what the\n"
    "window's inputs would hold: the class box, then hull, hold, speed,\n"
    "manoeuvrability, close-hauled ability, the two crew numbers, and the\n"
    "calibre box. Prints one line:\n"
    "  rating<TAB>LABEL | incomplete | message<TAB>TEXT | error<TAB>NAME<TAB>MESSAGE\n"
    "\n"
    "  --batch         read one case per line from standard input, nine\n"
    "                  tab-separated fields each, and print one line per case\n"
    "  --separator C   the decimal separator (default: the locale's, LC_NUMERIC)\n"
    "  --help          print this text\n"
    "\n"
    "Exit status: 0 for a rating (batch: every line had nine fields), 1 for\n"
    "any other outcome (batch: a line without nine fields), 2 for a usage error.\n";

int UsageError(const std::string& why) {
  std::fprintf(stderr, "zmr-rating: %s\n%s", why.c_str(), kUsage);
  return 2;
}

// The decimal separator of the user's locale, as the window reads it.
std::string LocaleSeparator() {
  std::string separator = ".";
  if (std::setlocale(LC_NUMERIC, "") != nullptr) {
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && *point != '\0') separator = point;
  }
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

// One character (in UTF-8) that cannot be read as part of a number otherwise.
bool IsUsableSeparator(std::string_view s) {
  if (s.empty()) return false;
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length != s.size()) return false;
  if (length == 1) return std::strchr("0123456789+-Ee \t\r\n", s[0]) == nullptr;
  return true;
}

int RunBatch(const std::string& separator) {
  bool allValid = true;
  std::string out;
  out.reserve(1 << 20);
  std::string pending;
  std::vector<char> chunk(1 << 16);
  auto emit = [&](std::string_view line) {
    const zmr::RatedLine rated = zmr::RateBatchLine(line, separator);
    if (rated.kind == zmr::LineKind::Invalid) allValid = false;
    out += rated.text;
    out += '\n';
    if (out.size() >= (1 << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  };
  std::size_t got;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), stdin)) > 0) {
    std::string_view data(chunk.data(), got);
    std::size_t newline;
    while ((newline = data.find('\n')) != std::string_view::npos) {
      if (pending.empty()) {
        emit(data.substr(0, newline));
      } else {
        pending.append(data.substr(0, newline));
        emit(pending);
        pending.clear();
      }
      data.remove_prefix(newline + 1);
    }
    pending.append(data);
  }
  if (!pending.empty()) emit(pending);  // a last line without its newline
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  if (std::ferror(stdin)) {
    std::fprintf(stderr, "zmr-rating: cannot read standard input\n");
    return 1;
  }
  return allValid ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool batch = false;
  bool separatorGiven = false;
  std::string separator;
  std::vector<std::string_view> texts;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (!optionsEnded && arg == "--batch") {
      batch = true;
    } else if (!optionsEnded && arg == "--separator") {
      if (i + 1 >= argc) return UsageError("--separator needs a character");
      separator = argv[++i];
      if (!IsUsableSeparator(separator)) {
        return UsageError("--separator takes one character that is not a digit, sign, E or blank");
      }
      separatorGiven = true;
    } else if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 2 && arg.substr(0, 2) == "--") {
      return UsageError("unknown option " + std::string(arg));
    } else {
      texts.push_back(arg);  // "-5" is a text: a rating input may carry a sign
    }
  }
  if (!separatorGiven) separator = LocaleSeparator();

  if (batch) {
    if (!texts.empty()) return UsageError("--batch reads its cases from standard input, not arguments");
    return RunBatch(separator);
  }
  if (texts.size() != 9) {
    return UsageError("expected 9 texts, got " + std::to_string(texts.size()));
  }
  std::array<std::string_view, 9> fields;
  std::copy(texts.begin(), texts.end(), fields.begin());
  const zmr::RatedLine rated = zmr::RateCase(fields, separator);
  std::printf("%s\n", rated.text.c_str());
  return rated.kind == zmr::LineKind::Rating ? 0 : 1;
}
