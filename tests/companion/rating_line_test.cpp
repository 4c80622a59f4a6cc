// SPDX-License-Identifier: MIT
#include "companion/rating_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/worked_examples.h"

namespace zmr {
namespace {

using namespace std::string_literals;
using testing::kWorkedExamples;
using testing::WorkedExample;

// The record's fields in its own order, tab-separated.
std::string BatchLine(const RatingInputs& t) {
  std::string line;
  // Each member is named here, so the column order does not depend on the order in which
  // RatingInputs declares them. The hold goes sixth, after closeHauled.
  for (const std::string_view text : {t.shipClass, t.hull, t.speed, t.manoeuvrability,
                                      t.closeHauled, t.hold, t.crew1, t.crew2, t.calibre}) {
    line += text;
    line += '\t';
  }
  // The loop leaves a tab after the calibre too; kept, it would make a tenth, empty field and the
  // line would be rated as invalid. Nine tabs are always appended, so the string is never empty
  // here.
  line.pop_back();
  return line;
}

// A newline ends a line and does not start another: "a\nb\n" gives two lines, and an empty text
// gives none, which the cases expecting 0 lines rely on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// An empty field at the very end is lost, since getline finds nothing left after the last tab:
// "a\t" gives one field. That suits explain lines, whose last field is the hex value, but not
// batch lines, whose calibre may be empty.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// A user who copies the window top to bottom gets the window's rating; the
// order of the controls' names (hold second) gave 1036.24 for the first.
TEST(RateBatchLine, ColumnsFollowTheWindowNotTheControlNames) {
  for (const WorkedExample& e : kWorkedExamples) {
    SCOPED_TRACE(e.why);
    const RatedLine rated = RateBatchLine(BatchLine(e.texts), ",");
    EXPECT_EQ(LineKind::Rating, rated.kind);
    // The label is compared as text, so the rounding and the number of decimals count too: the
    // first example's 122.60187846266483 must come out as 122.60.
    EXPECT_EQ("rating\t"s.append(e.label), rated.text);
    EXPECT_FALSE(rated.unknownClass);
  }
}

TEST(RateBatchLine, OneLineOutPerLineIn) {
  // The line is a std::string because one case holds a NUL byte; its literal carries the s suffix,
  // as a plain char pointer would end the text at the NUL.
  const struct {
    std::string line;
    LineKind kind;
    std::string out;
    bool unknownClass;
    const char* why;
  } cases[] = {
      {"Фрегат\t3000\t14,5\t35,2\t0,45\t2000\t150\t450\t", LineKind::Incomplete, "incomplete",
       false, "an empty calibre"},
      {"Тип корабля\t1\t1\t1\t1\t1\t1\t1\t12", LineKind::Message, "message\tНе вбран тип корабля",
       false, "the placeholder is not an unknown class"},
      {"Фрегат\t3000\t14.5\t35,2\t0,45\t2000\t150\t450\t24", LineKind::Error,
       "error\tEConvertError\t'14.5' is not a valid floating point value", false,
       "no full stop added"},
      {"Фрегат\t3000\t14,5\t35,2\t0,45\tx2000\t150\t450\t24", LineKind::Error,
       "error\tEConvertError\t'x2000' is not a valid floating point value", false,
       "the hold is the sixth column, converted before the speed's column would be"},
      {"Барк!\t0\t0\t0\t0\t0\t187\t0\t42", LineKind::Error,
       "error\tEZeroDivide\tFloating point division by zero", true,
       "every line starts with zero coefficients, so an unknown class divides by zero"},
      {"Фрегат \t0\t0\t0\t0\t0\t187\t0\t12", LineKind::Error,
       "error\tEInvalidOp\tInvalid floating point operation", true,
       "a trailing blank makes another text; S is zero"},
      {"Frigate\t\t1\t1\t1\t1\t1\t1\t12", LineKind::Incomplete, "incomplete", true,
       "an unknown class is noted whatever the outcome"},
      {"Фрегат\t3000\t1\0\t35,2\t0,45\t2000\t150\t450\t24"s, LineKind::Error,
       "error\tEConvertError\t'1\\x00' is not a valid floating point value", false,
       "a NUL byte neither cuts the message short (found by fuzzing) nor goes out raw"},
      {"Фрегат\t3000\t14,5\t35,2\t0,45\t2000\t150\t450\t24\r", LineKind::Error,
       "error\tEConvertError\t'24\\x0D' is not a valid floating point value", false,
       "the reader cuts one line end; a carriage return left over is a byte of the text"},
      {"Фрегат\t\xFF\xFE\t14,5\t35,2\t0,45\t2000\t150\t450\t24", LineKind::Error,
       "error\tEConvertError\t'\\xFF\\xFE' is not a valid floating point value", false,
       "bytes that are not UTF-8 are shown, not echoed"},
      {"", LineKind::Blank, "", false, "an empty line is answered with an empty line"},
      {"a\tb", LineKind::Invalid, "invalid\texpected 9 tab-separated fields, got 2", false,
       "too few"},
      {"a", LineKind::Invalid, "invalid\texpected 9 tab-separated fields, got 1", false,
       "one field"},
      {"\t\t\t\t\t\t\t\t\t", LineKind::Invalid, "invalid\texpected 9 tab-separated fields, got 10",
       false, "too many, all empty"},
      {"\t\t\t\t\t\t\t\t", LineKind::Incomplete, "incomplete", true, "nine empty fields"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const RatedLine rated = RateBatchLine(c.line, ",");
    EXPECT_EQ(c.kind, rated.kind);
    EXPECT_EQ(c.out, rated.text);
    // The flag does not follow from the kind. Nine empty fields are incomplete and still name an
    // unknown class, while the placeholder, a blank line and a line with the wrong number of
    // fields leave it false.
    EXPECT_EQ(c.unknownClass, rated.unknownClass);
  }
}

// The order of the two calls matters: the first uses a known class, the second the same numbers
// with the class one letter short. Coefficients kept from the first call would make the second
// give 122.60 as well.
TEST(RateBatchLine, NoLineInheritsTheClassOfAnotherLine) {
  EXPECT_EQ("rating\t122.60",
            RateBatchLine("Фрегат\t3000\t14,5\t35,2\t0,45\t2000\t150\t450\t24", ",").text);
  // The hull's term alone is 3000 / 115.5 * 3.71, about 96.4, so the sum is not zero, and dividing
  // it by the unknown class's zero coefficient gives EZeroDivide rather than EInvalidOp.
  EXPECT_EQ("error\tEZeroDivide\tFloating point division by zero",
            RateBatchLine("Фрега\t3000\t14,5\t35,2\t0,45\t2000\t150\t450\t24", ",").text);
}

// The whole first field is compared, up to the first tab or the end of the line, so a word that
// merely begins with "class" does not match.
TEST(IsHeaderLine, FirstFieldIsClassInAnyCase) {
  const struct {
    std::string_view line;
    bool header;
    const char* why;
  } cases[] = {
      {"class\thull\tspeed", true, "as a spreadsheet user names the column"},
      {"CLASS", true, "upper case, and a header of one field"},
      {"Class\t", true, "mixed case"},
      {"classes\thull", false, "another word"},
      {" class\thull", false, "a blank makes another word"},
      {"Фрегат\t3000", false, "a case"},
      {"", false, "an empty line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.header, IsHeaderLine(c.line));
  }
}

TEST(PrintableText, KeepsUtf8AndShowsEverythingElseAsHex) {
  // The literal "\xD0" stands apart from "a" because a hex escape takes in all the hex digits that
  // follow it, and "a" is one. Among the malformed sequences, the second byte decides for E0 80
  // (overlong), ED A0 (surrogate) and F4 90 (too large); their bytes are then escaped one by one,
  // so three bad bytes give three escapes.
  const struct {
    std::string in;
    std::string out;
    const char* why;
  } cases[] = {
      {"Фрегат 1,5", "Фрегат 1,5", "Cyrillic and ASCII pass"},
      {"a\tb", "a\tb", "tab passes"},
      {"\x01\n\r\x1F\x7F", "\\x01\\x0A\\x0D\\x1F\\x7F", "C0 controls and DEL"},
      {"\0"s, "\\x00", "NUL"},
      {"\xC2\x85\xC2\xA0", "\\xC2\\x85\xC2\xA0", "C1 control NEL shown, no-break space kept"},
      {"\xFF", "\\xFF", "a byte never in UTF-8"},
      {"\xD0", "\\xD0", "a lead byte cut off at the end"},
      {"\xD0"
       "a",
       "\\xD0"
       "a",
       "a lead byte without its continuation"},
      {"\x80", "\\x80", "a lone continuation byte"},
      {"\xC0\xAF", "\\xC0\\xAF", "an overlong '/'"},
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF", "an overlong three-byte form"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", "a surrogate"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "above U+10FFFF"},
      {"\xF0\x9F\x9A\xA2", "\xF0\x9F\x9A\xA2", "a four-byte character (ship) passes"},
      {"\xEF\xBF\xBF", "\xEF\xBF\xBF", "U+FFFF is valid UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.out, PrintableText(c.in));
  }
}

// The name is escaped as PrintableText does it, so the control byte shows as \x01. The list is
// spelled out here, so a change to the names or the order in ShipClassTable must be made here as
// well.
TEST(UnknownClassNote, NamesTheTextAndListsEveryClassInTableOrder) {
  EXPECT_EQ(
      "no ship class named 'Frigate\\x01'; the classes are: Мановар, Бэттлшип, Линкор, Варшип, "
      "Фрегат, "
      "Т Галлеон, Корвет, Пинас, Галлеон, Бриг, Флейт, Каравелла, Шхуна, Люггер, Шлюп, Барк, "
      "Баркас",
      UnknownClassNote("Frigate\x01"));
}

TEST(ClassTableLine, ShortestDecimalsThatReadBack) {
  // The first, seventh and last rows pin the table's order along with its numbers. Shortest means
  // 0.7 without trailing digits and 4 without a decimal point.
  const auto& table = ShipClassTable();
  EXPECT_EQ("Мановар\t0.7\t2.24\t3.557\t3.809\t4.145\t4.18\t102", ClassTableLine(table.front()));
  EXPECT_EQ("Корвет\t0.75\t0.64\t3.5125\t3.7825\t4.1425\t4.18\t32", ClassTableLine(table[6]));
  EXPECT_EQ("Баркас\t1.3\t0.16\t2.95\t3.45\t3.95\t4\t8", ClassTableLine(table.back()));
}

// --explain for the first worked example: the twelve values as the model
// computes them, the same values recomputed here step by step in long
// double (an oracle independent of the model's code), and the exact hex.
TEST(ExplainLines, FirstWorkedExampleBitForBit) {
  const WorkedExample& e = kWorkedExamples[0];
  // Two traces of the same inputs: this one is filled through RateCase, the one below by calling
  // Rate directly, so a difference between them points at the companion's layer and not at the
  // arithmetic.
  RatingTrace companion;
  const RatedLine rated = RateCase(e.texts, ",", &companion);
  ASSERT_EQ("rating\t122.60", rated.text);

  // Rate takes its coefficients from the caller, so the lookup has to come first.
  ClassCoefficients current;
  ASSERT_TRUE(LookUpClass(e.texts.shipClass, current));
  RatingTrace model;
  Rate(e.texts, current, ",", &model);
  // Requires that the run reached all the values; the terms, S, R80 and R of this trace are read
  // further down.
  ASSERT_EQ(RatingTrace::kAll, model.known);

  // Each operation one 80-bit rounding, in the order the rating defines.
  const long double t[9] = {
      (3000.0L / 115.5L) * 3.71L, (2000.0L / 76.5L) * 0.92L,
      (14.5L / 0.1782L) * 1.7L,   (35.2L / 0.77L) * 1.17L,
      (0.45L / 0.11L) * 0.31L,    ((150.0L - 187.0L) / -1.85L) * 0.1L,
      (450.0L / 9.33L) * 1.12L,   (46.0L / 1.12L) * (long double)2.24,
      75.0L * (long double)4.145,
  };
  // The terms are added one at a time from t1 to t9. Each addition rounds, so another order could
  // change the last bits and fail the exact comparisons.
  long double sum = t[0];
  for (int i = 1; i < 9; ++i) sum += t[i];
  // About 772.39 / 9 / 0.7 = 122.60. The casts on 0.7, 2.24 and 4.145 widen a double and keep its
  // rounding error; 0.7L would be a slightly different number, and the hex digits would no longer
  // match.
  const long double r80 = (sum / 9.0L) / (long double)0.7;

  // The rows stand in the order the lines are printed, since they are matched by index. The
  // extended values lead with a hex digit from 8 to f, as S does: 0xc.119...p+6 is about 12.07 *
  // 64 = 772.39. R, a double, leads with 1.
  const struct {
    const char* name;
    long double oracle;
    const char* hex;
  } expected[] = {
      {"t1", t[0], "0xc.0ba2e8ba2e8ba2fp+3"},
      {"t2", t[1], "0xc.06b15c06b15c06bp+1"},
      {"t3", t[2], "0x8.a53e591186c080cp+4"},
      {"t4", t[3], "0xd.5f15f15f15f15f2p+2"},
      {"t5", t[4], "0xa.253c8253c8253c8p-3"},
      {"t6", t[5], "0x8p-2"},
      {"t7", t[6], "0xd.813c170c58e67b8p+2"},
      {"t8", t[7], "0xb.8000000000004eep+3"},
      {"t9", t[8], "0x9.b6ffffffffffb8p+5"},
      {"S", sum, "0xc.11913d03bdddeaep+6"},
      {"R80", r80, "0xf.5342969f29fda12p+3"},
      {"R", static_cast<double>(r80), "0x1.ea6852d3e53fbp+6"},
  };
  const std::vector<std::string> lines = Lines(ExplainLines(companion));
  // Must stop the test on failure: with more than twelve lines the loop would read past the end of
  // expected.
  ASSERT_EQ(12u, lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> fields = Fields(lines[i]);
    ASSERT_EQ(3u, fields.size());
    EXPECT_EQ(expected[i].name, fields[0]);
    EXPECT_EQ(expected[i].hex, fields[2]);
    // The printed values read back as the oracle's, exactly: hex and the
    // 21 significant digits alike, R's 17 as a double.
    EXPECT_EQ(expected[i].oracle, std::strtold(fields[2].c_str(), nullptr));
    // R, at index 11, is the one double. Its 17 digits identify it only when read as a double;
    // strtold would keep the decimal's extra precision and land beside it.
    if (i < 11) {
      EXPECT_EQ(expected[i].oracle, std::strtold(fields[1].c_str(), nullptr));
    } else {
      EXPECT_EQ(expected[i].oracle, std::strtod(fields[1].c_str(), nullptr));
    }
    // And as the model's own trace prints them.
    if (i < 9) {
      EXPECT_EQ(ExtendedHex(model.terms[i]), fields[2]);
    }
  }
  // S and R80 follow the nine terms, at indexes 9 and 10, so the loop's comparison with the
  // model's terms does not cover them.
  EXPECT_EQ(ExtendedHex(model.S), Fields(lines[9])[2]);
  EXPECT_EQ(ExtendedHex(model.R80), Fields(lines[10])[2]);
  // Compares the doubles exactly, with no tolerance.
  EXPECT_EQ(e.rating, model.R);
  EXPECT_EQ("122.60187846266483", Fields(lines[11])[1]);
  EXPECT_EQ("772.391834314788392812", Fields(lines[9])[1]);
}

TEST(ExplainLines, OnlyTheValuesTheRunReached) {
  // Lines come in the order t1 to t9, S, R80, R, so 10 means up to S and 11 up to R80. A crew of
  // 187 makes the sixth term (187 - 187) / -1.85 * 0.1 = 0. 1E400 fits an 80-bit value but not a
  // double, so only R overflows; 1E4932 / 0.1782 * 1.7 exceeds even the 80-bit range, so the term
  // is already inf.
  const struct {
    RatingInputs texts;
    std::size_t lines;
    const char* why;
  } cases[] = {
      {{"Фрегат", "3000", "14,5", "35,2", "0,45", "2000", "150", "450", ""},
       0,
       "incomplete: nothing computed"},
      {{"Тип корабля", "1", "1", "1", "1", "1", "1", "1", "12"},
       0,
       "the message comes before the terms"},
      {{"Фрегат", "x", "1", "1", "1", "1", "1", "1", "12"},
       0,
       "a conversion error comes before the terms"},
      {{"Frigate", "0", "0", "0", "0", "0", "187", "0", "42"}, 10, "EZeroDivide: the terms and S"},
      {{"Frigate", "0", "0", "0", "0", "0", "187", "0", "12"}, 10, "EInvalidOp: the terms and S"},
      {{"Баркас", "1E400", "0", "0", "0", "0", "187", "0", "12"}, 11, "EOverflow of R: all but R"},
      {{"Баркас", "0", "1E4932", "0", "0", "0", "187", "0", "12"},
       10,
       "EOverflow of the speed's term: the terms and S, which show inf"},
      {{"Баркас", "800", "13,2", "50,5", "0,6", "300", "40", "60", "12"},
       12,
       "a rating: all twelve"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A new trace for each case, so that no count includes values an earlier case reached.
    RatingTrace trace;
    RateCase(c.texts, ",", &trace);
    const std::vector<std::string> lines = Lines(ExplainLines(trace));
    EXPECT_EQ(c.lines, lines.size());
    // Cases that stop before the terms print nothing, and front() needs a line to return.
    if (!lines.empty()) {
      EXPECT_EQ("t1", Fields(lines.front())[0]);
    }
  }
}

}  // namespace
}  // namespace zmr
