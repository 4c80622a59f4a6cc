// SPDX-License-Identifier: MIT
#include "companion/rating_line.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <variant>

#include "model/utf8.h"

namespace zmr {
namespace {

// Turns cases into outcome lines and formats the notes, traces and class rows that go with them. A
// batch line goes through RateBatchLine to SplitCaseLine and, if it has nine fields, on to
// RateCase, which looks the class up, runs Rate and words whichever outcome comes back. Text taken
// from the input passes through PrintableText before it is quoted, and AppendEscaped writes the
// bytes that cannot be shown. The functions keep no state between calls.
void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    // Without the unsigned cast a byte from 0x80 up would be negative where char is signed, and so
    // would the index. 0xC2 gives kHex[12] and kHex[2], "C2".
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
}

// The format must match the argument's type and its result must fit in 63 characters: snprintf
// returns the full length even when it cuts the text, and that length is what gets copied.
std::string Printf(const char* format, auto value) {
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, format, value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

// A failed lookup does not stop the rating; it only sets the flag, which goes out with each kind
// of outcome so that the caller can add its note. The placeholder is no class either, but it is an
// expected text and is not flagged.
RatedLine RateCase(const RatingInputs& texts, std::string_view separator, RatingTrace* trace) {
  ClassCoefficients current;
  const bool known = LookUpClass(texts.shipClass, current);
  const bool unknown = !known && texts.shipClass != kClassPlaceholder;
  const RatingOutcome outcome = Rate(texts, current, separator, trace);
  if (const auto* label = std::get_if<RatingLabel>(&outcome)) {
    return {LineKind::Rating, "rating\t" + label->text, unknown};
  }
  if (std::holds_alternative<RatingNoClass>(outcome)) {
    return {LineKind::Message, "message\t" + std::string(kNoClassMessage), unknown};
  }
  if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
    // Only a conversion message quotes a text; the fixed parts are ASCII.
    return {LineKind::Error,
            "error\t" + std::string(failure->name()) + "\t" + PrintableText(failure->message),
            unknown};
  }
  return {LineKind::Incomplete, "incomplete", unknown};
}

// The fields are views into the line, so the line must outlive the result. Counting goes on past
// the ninth field, so that the caller can report the real number. "a\t\tb" has 3 fields, the
// middle one empty; a tab at the end adds an empty field, and a line without tabs has 1.
CaseLine SplitCaseLine(std::string_view line) {
  std::array<std::string_view, kShipInputCount> texts;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view field =
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (count < texts.size()) texts[count] = field;
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // The columns are the record's fields in its own order.
  return {
      {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8]},
      count};
}

// The empty line is answered before the split, which would count it as one empty field. The count
// is checked before the texts are used, since fields that are absent look the same as empty ones
// in the record.
RatedLine RateBatchLine(std::string_view line, std::string_view separator) {
  if (line.empty()) return {LineKind::Blank, ""};
  const CaseLine split = SplitCaseLine(line);
  if (split.count != kShipInputCount) {
    return {LineKind::Invalid,
            "invalid\texpected 9 tab-separated fields, got " + std::to_string(split.count)};
  }
  return RateCase(split.texts, separator);
}

// The equal length keeps the index inside "class" and rules out "classes". Only A to Z are folded,
// by hand, so the locale plays no part.
bool IsHeaderLine(std::string_view line) {
  const std::string_view first = line.substr(0, line.find('\t'));
  constexpr std::string_view kClass = "class";
  if (first.size() != kClass.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    const char c = first[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kClass[i]) return false;
  }
  return true;
}

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    // Strict: a byte that starts no valid character is shown on its own, and
    // what follows it is read afresh.
    const Utf8Character c = FirstUtf8Character(text);
    const bool control =
        (c.code < 0x20 && c.code != '\t') || c.code == 0x7F || (c.code >= 0x80 && c.code < 0xA0);
    // Length 0 marks an invalid start; stepping over one byte all the same is what lets the loop
    // end.
    const std::size_t length = c.length == 0 ? 1 : c.length;
    if (c.length == 0 || control) {
      AppendEscaped(out, text.substr(0, length));
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string UnknownClassNote(std::string_view classText) {
  std::string note = "no ship class named '" + PrintableText(classText) + "'; the classes are: ";
  // Empty for the first name and ", " from then on, so the list neither starts nor ends with a
  // comma.
  const char* comma = "";
  for (const ShipClassRow& row : ShipClassTable()) {
    note += comma;
    note += row.name;
    comma = ", ";
  }
  return note;
}

std::string ExplainLines(const RatingTrace& trace) {
  static constexpr const char* kNames[RatingTrace::kAll] = {"t1", "t2", "t3", "t4", "t5",  "t6",
                                                            "t7", "t8", "t9", "S",  "R80", "R"};
  // 21 significant digits tell any two 80-bit values apart (64 bits need
  // 1 + ceil(64 log10 2) = 21); 17 do the same for a double's 53.
  constexpr int kExtendedDigits = 21;
  std::string out;
  // trace.known counts the values filled, in the order of kNames: 10 prints t1 to t9 and S. It
  // must not exceed kAll, the size of that array.
  for (int i = 0; i < trace.known; ++i) {
    out += kNames[i];
    out += '\t';
    // R, the last value, goes through printf's double formats; the others are Extended and have
    // their own formatters, which keep the digits beyond a double's.
    if (i == RatingTrace::kAll - 1) {
      out += Printf("%.17g", trace.R) + '\t' + Printf("%a", trace.R);
    } else {
      const Extended x = i < RatingTrace::kTerms    ? trace.terms[static_cast<std::size_t>(i)]
                         : i == RatingTrace::kTerms ? trace.S
                                                    : trace.R80;
      out += ExtendedDecimal(x, kExtendedDigits) + '\t' + ExtendedHex(x);
    }
    out += '\n';
  }
  return out;
}

std::string ClassTableLine(const ShipClassRow& row) {
  const ClassCoefficients& c = row.coefficients;
  std::string line(row.name);
  for (const double value : {c.ClassDivisor, c.ArmamentFactor, c.CaliberFactor12, c.CaliberFactor16,
                             c.CaliberFactor24, c.CaliberFactor32}) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so the call cannot run out of room. to_chars writes no NUL; result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line += '\t';
    line.append(buffer, result.ptr);
  }
  line += '\t';
  line += std::to_string(c.ArmamentCount);
  return line;
}

}  // namespace zmr
