// SPDX-License-Identifier: MIT
#include "form/inserted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zmr {
namespace {

TEST(FirstLine, EndsAtEveryLineEndAFieldKnows) {
  const struct {
    std::string text;
    std::string line;
    const char* why;
  } cases[] = {
      {"12\n34", "12", "a line feed"},
      {"7\r\n8", "7", "a spreadsheet's line end"},
      {"7\r8", "7", "a lone carriage return, as old Mac text ends a line"},
      {"1\v2", "1", "a vertical tab"},
      {"1\f2", "1", "a form feed"},
      {"12\u008534", "12", "NEL"},
      {"12\u202834", "12", "the line separator"},
      {"12\u202934", "12", "the paragraph separator"},
      {"\n12", "", "a line end first leaves nothing"},
      {"12 34\t5", "12 34\t5", "a blank and a tab end no line"},
      {"1\xe2\x80", "1\xe2\x80", "a cut-off sequence is no line end"},
      {"", "", "nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.line, FirstLine(c.text));
  }
}

struct Inserted {
  Input input;
  std::string before;    // the text the insertion lands in, a replaced part included
  std::size_t replaced;  // characters of it the insertion replaces
  std::string inserted;
  std::string separator;
  std::string kept;
  const char* why;
};

TEST(FilterInsertedText, EachCharacterPassesTheInputsFilterAsIfTyped) {
  const Inserted cases[] = {
      {Input::Hull, "", 0, "3000", ",", "3000", "digits pass whole"},
      {Input::Hull, "", 0, "3 000 т", ",", "3000", "a blank and a letter are dropped"},
      {Input::Hull, "", 0, "-5", ",", "5", "no sign"},
      {Input::Speed, "", 0, "14.5", ",", "14,5", "a full stop types the comma of a comma locale"},
      {Input::Speed, "", 0, "14,5", ".", "14.5",
       "a comma types the full stop of a full-stop locale"},
      {Input::Speed, "", 0, "1.5.2", ",", "1,52", "the second mark meets the first one taken"},
      {Input::Manoeuvrability, "2,5", 0, "1,5", ",", "15", "the field holds a mark already"},
      {Input::Manoeuvrability, "2,5", 3, "1,5", ",", "15",
       "a replaced selection still counts for the mark, as it does for a typed key"},
      {Input::CloseHauled, "", 0,
       "\xd9\xab"
       "5",
       "\xd9\xab",
       "\xd9\xab"
       "5",
       "a separator beyond ASCII, typed as itself"},
      {Input::Crew1, "", 0, "12\n34", ",", "12", "the first line only"},
      {Input::Crew2, "", 0, "7\r\n8", ",", "7", "a spreadsheet's line end"},
      {Input::Hull, "", 0, "12\r34", ",", "12", "a lone carriage return ends the line too"},
      {Input::Hull, "", 0, "12\u202834", ",", "12", "and the line separator"},
      {Input::Hold, "", 0, "\b9", ",", "9", "Backspace passes a filter but inserts nothing"},
      {Input::Hull, "", 0,
       "1\xff"
       "2",
       ",", "12", "a byte that starts no character"},
      {Input::ShipClass, "", 0, "Бриг", ",", "", "nothing typed reaches the class box"},
      {Input::Calibre, "", 0, "24", ",", "", "nor the calibre box"},
  };
  for (const Inserted& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.kept, FilterInsertedText(c.input, c.before, c.replaced, c.inserted, c.separator));
  }
}

TEST(FilterInsertedText, KeepsWithinTheRoomTheLengthLimitLeaves) {
  const Inserted cases[] = {
      {Input::Hull, "123", 0, "4567", ",", "45", "five characters at most"},
      {Input::Hull, "123", 3, "4567", ",", "4567", "a selection of all three makes room"},
      {Input::Hull, "123", 1, "4567", ",", "456", "a selection of one, one more"},
      {Input::Hull, "12345", 0, "6", ",", "", "a full field takes nothing"},
      {Input::Crew1, "", 0, "1a2b3c4", ",", "123", "dropped characters take no room"},
      {Input::Speed, "1", 0, "2.345", ",", "2,34", "a decimal mark counts as one"},
      {Input::Hold, "12", 9, "3456", ",", "3456", "a count past the text replaces it all"},
      {Input::Speed, "", 0,
       "1\xd9\xab"
       "2345",
       "\xd9\xab",
       "1\xd9\xab"
       "234",
       "a two-byte mark counts as one character"},
  };
  for (const Inserted& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.kept, FilterInsertedText(c.input, c.before, c.replaced, c.inserted, c.separator));
  }
}

}  // namespace
}  // namespace zmr
