// The companion's line format: one case in, one outcome line out.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zmr {

enum class LineKind { Rating, Incomplete, Message, Error, Invalid };

struct RatedLine {
  LineKind kind;
  std::string text;  // without the line end
};

// The nine texts in the order class box, Edit1 .. Edit7, calibre box, rated
// from a fresh state (coefficients zero, then the lookup of the class text).
// Gives one of:
//   rating<TAB>LABEL | incomplete | message<TAB>Не вбран тип корабля |
//   error<TAB>NAME<TAB>MESSAGE
RatedLine RateCase(const std::array<std::string_view, 9>& fields, std::string_view separator);

// One batch line: nine tab-separated fields, a trailing carriage return
// ignored. A line with another number of fields gives
//   invalid<TAB>expected 9 tab-separated fields, got K
RatedLine RateBatchLine(std::string_view line, std::string_view separator);

}  // namespace zmr
