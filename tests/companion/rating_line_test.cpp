#include "rating_line.h"

#include <gtest/gtest.h>

#include <string>

namespace zmr {
namespace {

using namespace std::string_literals;

TEST(RateBatchLine, OneLineOutPerLineIn) {
  const struct {
    std::string line;
    LineKind kind;
    std::string out;
    const char* why;
  } cases[] = {
      {"Фрегат\t3000\t2000\t14,5\t35,2\t0,45\t150\t450\t24", LineKind::Rating, "rating\t122.60",
       "the first worked example"},
      {"Фрегат\t3000\t2000\t14,5\t35,2\t0,45\t150\t450\t24\r", LineKind::Rating, "rating\t122.60",
       "a carriage return before the newline is not part of the calibre"},
      {"Фрегат\t3000\t2000\t14,5\t35,2\t0,45\t150\t450\t", LineKind::Incomplete, "incomplete",
       "an empty calibre"},
      {"Тип корабля\t1\t1\t1\t1\t1\t1\t1\t12", LineKind::Message,
       "message\tНе вбран тип корабля", "the placeholder"},
      {"Фрегат\t3000\t2000\t14.5\t35,2\t0,45\t150\t450\t24", LineKind::Error,
       "error\tEConvertError\t'14.5' is not a valid floating point value", "no full stop added"},
      {"Барк!\t0\t0\t0\t0\t0\t187\t0\t42", LineKind::Error,
       "error\tEZeroDivide\tFloating point division by zero",
       "every line starts with zero coefficients, so an unknown class divides by zero"},
      {"Фрегат\t3000\t2000\t1\0\t35,2\t0,45\t150\t450\t24"s, LineKind::Error,
       "error\tEConvertError\t'1\0' is not a valid floating point value"s,
       "a NUL byte does not cut the message short (found by fuzzing)"},
      {"", LineKind::Invalid, "invalid\texpected 9 tab-separated fields, got 1", "an empty line"},
      {"a\tb", LineKind::Invalid, "invalid\texpected 9 tab-separated fields, got 2", "too few"},
      {"\t\t\t\t\t\t\t\t\t", LineKind::Invalid, "invalid\texpected 9 tab-separated fields, got 10",
       "too many, all empty"},
      {"\t\t\t\t\t\t\t\t", LineKind::Incomplete, "incomplete", "nine empty fields"},
      {"Фрегат\t3000\t2000\t14,5\t35,2\t0,45\t150\t450\t24\r\r", LineKind::Error,
       "error\tEConvertError\t'24\r' is not a valid floating point value",
       "only one carriage return is a line end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const RatedLine rated = RateBatchLine(c.line, ",");
    EXPECT_EQ(c.kind, rated.kind);
    EXPECT_EQ(c.out, rated.text);
  }
}

TEST(RateBatchLine, NoLineInheritsTheClassOfAnotherLine) {
  EXPECT_EQ("rating\t122.60",
            RateBatchLine("Фрегат\t3000\t2000\t14,5\t35,2\t0,45\t150\t450\t24", ",").text);
  EXPECT_EQ("error\tEZeroDivide\tFloating point division by zero",
            RateBatchLine("Фрега\t3000\t2000\t14,5\t35,2\t0,45\t150\t450\t24", ",").text);
}

}  // namespace
}  // namespace zmr
