// SPDX-License-Identifier: MIT
#include "form/window_layout.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "form/input_table.h"

namespace zmr {
namespace {

// Every view and every view's test reads the same table, so a number moved
// in it would move in all of them alike and each would agree with itself:
// the numbers are pinned here, as the design has them.
TEST(FixedControlTable, EveryFactOfEachControlInPaintingOrder) {
  using enum FixedControl;
  using enum AccessibleRole;
  const struct {
    FixedControl control;
    const char* name;
    Rect rect;
    std::string_view text;
    FontSpec font;
    const char* accessibleName;
    AccessibleRole role;
  } expected[] = {
      {Picture, "Image1", {0, 0, 198, 321}, "", {11, false}, "", None},
      {ClearButton,
       "SpeedButton1",
       {13, 287, 81, 22},
       "Очистить",
       {13, true},
       "Очистить",
       PushButton},
      {ExitButton, "SpeedButton2", {105, 287, 81, 22}, "Выход", {13, true}, "Выход", PushButton},
      {Slash, "Label2", {149, 196, 0, 0}, "/", {13, false}, "", None},
      {Rating, "Label1", {10, 255, 176, 24}, "", {19, true}, "Рейтинг", StaticText},
  };
  ASSERT_EQ(std::size(expected), FixedControlTable().size());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = expected[i];
    const FixedControlRow& row = FixedControlTable()[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.control, row.control) << "the table is indexed by FixedControl, bottom first";
    EXPECT_EQ(&row, &RowOf(e.control));
    EXPECT_STREQ(e.name, row.designerName);
    EXPECT_EQ(e.rect, row.rect);
    EXPECT_EQ(e.text, row.text);
    EXPECT_EQ(e.font, row.font);
    EXPECT_STREQ(e.accessibleName, row.accessibleName);
    EXPECT_EQ(e.role, row.role);
  }
}

TEST(WindowLayout, TheWindowAndTheMakeUpOfItsControls) {
  EXPECT_EQ((Point{394, 212}), kWindowPlace);
  EXPECT_EQ((Size{196, 317}), kClientSize);
  EXPECT_EQ(8, kListRows);
  EXPECT_EQ(16, kListItemHeight);
  EXPECT_EQ((FontSpec{13, true}), kInputFont);
  EXPECT_EQ(1, kFieldFrameWidth);
  EXPECT_EQ(2, kBoxFrameWidth);
  EXPECT_EQ(16, kBoxButtonWidth);
  EXPECT_EQ(2, kTextMargin);
  EXPECT_EQ(9, kArrowWidth);
  EXPECT_EQ(5, kArrowHeight);
  EXPECT_EQ(3, kArrowLeft);
  EXPECT_EQ((Colour{128, 128, 128}), kClassicGreyText);
}

TEST(WindowLayout, TheArrowSitsALittleAboveItsButtonsMiddle) {
  struct Case {
    int boxHeight;
    int buttonHeight;
    int arrowTop;
    const char* why;
  };
  for (const Case& c : {
           Case{24, 20, 6, "the two boxes: rows 6 to 10 of the button, 4 above and 5 below"},
           Case{25, 21, 6, "an odd button: the extra row below the arrow"},
           Case{20, 16, 4, "a smaller box"},
       }) {
    EXPECT_EQ(c.buttonHeight, BoxButtonHeight(c.boxHeight)) << c.why;
    EXPECT_EQ(c.arrowTop, ArrowTop(c.buttonHeight)) << c.why;
  }
  // The window's own boxes, in client rows: the class box's arrow on rows
  // 14 to 18, the calibre box's on 231 to 235.
  for (const InputRow& row : InputTable()) {
    if (row.kind != InputKind::Box) continue;
    const int top = row.rect.top + kBoxFrameWidth + ArrowTop(BoxButtonHeight(row.rect.height));
    EXPECT_EQ(row.input == Input::ShipClass ? 14 : 231, top) << row.designerName;
  }
}

}  // namespace
}  // namespace zmr
