// SPDX-License-Identifier: MIT
// The companion's line format: one case in, one outcome line out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/rating.h"

namespace zmr {

enum class LineKind {
  Rating,      // rating<TAB>LABEL
  Incomplete,  // incomplete
  Message,     // message<TAB>Не вбран тип корабля
  Error,       // error<TAB>NAME<TAB>MESSAGE
  Invalid,     // invalid<TAB>WHY: a batch line that holds no case
  Blank,       // an empty batch line, answered with an empty line
};

struct RatedLine {
  LineKind kind;
  std::string text;  // without the line end
  // The class text names no class and is not the placeholder either: the
  // case was rated with the coefficients all zero, as the window would.
  bool unknownClass = false;
};

// One case, rated from a fresh state (coefficients zero, then the lookup of
// the class text). With a trace, fills it as far as the run gets.
RatedLine RateCase(const RatingInputs& texts, std::string_view separator,
                   RatingTrace* trace = nullptr);

// A batch line's tab-separated fields as the record (the first nine; the
// rest empty where there are fewer), and how many fields the line has.
struct CaseLine {
  RatingInputs texts;
  std::size_t count;
};
CaseLine SplitCaseLine(std::string_view line);

// One batch line, its line end (LF, or CR LF) already cut off: nine
// tab-separated fields in the window's order (ShipInputs), or an empty
// line. Another number of fields gives
//   invalid<TAB>expected 9 tab-separated fields, got K
RatedLine RateBatchLine(std::string_view line, std::string_view separator);

// A spreadsheet's header row: the first field is "class" in any case.
bool IsHeaderLine(std::string_view line);

// The text with every byte that is not part of valid UTF-8, and every
// control character but tab (C0, DEL, C1), written as \xHH, so that the
// output is valid UTF-8 whatever the input: "a\x01" -> "a\\x01",
// "\xFF" -> "\\xFF", "фрегат" -> "фрегат", "\xC2\x85" (NEL) -> "\\xC2\\x85".
std::string PrintableText(std::string_view text);

// no ship class named 'TEXT'; the classes are: Мановар, …, Баркас
std::string UnknownClassNote(std::string_view classText);

// The values of an --explain trace, one line each, as far as the run got:
// NAME<TAB>DECIMAL<TAB>HEX with NAME t1 .. t9, S, R80, R; the 80-bit values
// with 21 significant digits and as %La prints them, R with 17 and as %a.
std::string ExplainLines(const RatingTrace& trace);

// One row of the class table: NAME and its seven coefficients, tab-separated,
// each number in the shortest decimal that reads back as the same double.
std::string ClassTableLine(const ShipClassRow& row);

}  // namespace zmr
