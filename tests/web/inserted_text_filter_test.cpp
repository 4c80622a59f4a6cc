// SPDX-License-Identifier: MIT
#include "web/inserted_text_filter.h"

#include <gtest/gtest.h>

#include <string>

namespace zmr {
namespace {

// Runs a table of insertions, such as pastes, through FilterInsertedText and compares what is
// kept. Each row gives the input, the text already there, the inserted text and the decimal
// separator in force. The separator is a string because it can take several bytes in UTF-8, as the
// two-byte one below does.
struct Inserted {
  Input input;
  std::string before;  // the text the insertion lands in, a replaced part included
  std::string inserted;
  std::string separator;
  std::string kept;
  const char* why;
};

TEST(FilterInsertedText, EachCharacterPassesTheInputsFilterAsIfTyped) {
  // Some literals are split after a hex escape because the escape would otherwise swallow a
  // following hex digit: "\xab5" is read as one escape, not as a byte and a 5.
  const Inserted cases[] = {
      {Input::Hull, "", "3000", ",", "3000", "digits pass whole"},
      {Input::Hull, "", "3 000 т", ",", "3000", "a blank and a letter are dropped"},
      {Input::Hull, "", "-5", ",", "5", "no sign"},
      {Input::Speed, "", "14.5", ",", "14,5", "a full stop types the comma of a comma locale"},
      {Input::Speed, "", "14,5", ".", "14.5", "a comma types the full stop of a full-stop locale"},
      {Input::Speed, "", "1.5.2", ",", "1,52", "the second mark meets the first one taken"},
      {Input::Manoeuvrability, "2,5", "1,5", ",", "15", "the field holds a mark already"},
      {Input::CloseHauled, "",
       "\xd9\xab"
       "5",
       "\xd9\xab",
       "\xd9\xab"
       "5",
       "a separator beyond ASCII, typed as itself"},
      {Input::Crew1, "", "12\n34", ",", "12", "the first line only"},
      {Input::Crew2, "", "7\r\n8", ",", "7", "a spreadsheet's line end"},
      {Input::Hold, "", "\b9", ",", "9", "Backspace passes a filter but inserts nothing"},
      {Input::Hull, "",
       "1\xff"
       "2",
       ",", "12", "a byte that starts no character"},
      {Input::ShipClass, "", "Бриг", ",", "", "nothing typed reaches the class box"},
      {Input::Calibre, "", "24", ",", "", "nor the calibre box"},
  };
  for (const Inserted& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.kept, FilterInsertedText(c.input, c.before, c.inserted, c.separator));
  }
}

}  // namespace
}  // namespace zmr
