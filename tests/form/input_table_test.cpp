// SPDX-License-Identifier: MIT
#include "form/input_table.h"

#include <gtest/gtest.h>

#include "form/keystroke_filters.h"
#include "form/window_layout.h"
#include "model/calibre_table.h"
#include "model/rating.h"
#include "model/ship_class_table.h"

namespace zmr {
namespace {

TEST(InputTable, EveryFactOfEachInputTopToBottom) {
  using enum Input;
  using enum InputKind;
  using enum NumberKind;
  const struct {
    Input input;
    const char* name;
    InputKind kind;
    int maxLength;
    KeystrokeFilter filter;
    NumberKind number;
    const char* accessibleName;
    Rect rect;
  } expected[] = {
      {ShipClass, "ComboBox1", Box, 0, DiscardAllFilter, None, "Тип корабля", {10, 6, 176, 24}},
      {Hull, "Edit1", Field, 5, DigitsOnlyFilter, Whole, "Корпус", {138, 38, 48, 22}},
      {Speed, "Edit3", Field, 5, DecimalFilter, Decimal, "Скорость", {138, 69, 48, 22}},
      {Manoeuvrability,
       "Edit4",
       Field,
       5,
       DecimalFilter,
       Decimal,
       "Маневренность",
       {138, 99, 48, 22}},
      {CloseHauled, "Edit5", Field, 5, DecimalFilter, Decimal, "Бейдевинд", {138, 130, 48, 22}},
      {Hold, "Edit2", Field, 4, DigitsOnlyFilter, Whole, "Трюм", {138, 162, 48, 22}},
      {Crew1, "Edit6", Field, 3, DigitsOnlyFilter, Whole, "Команда м/о, слева", {117, 193, 31, 22}},
      {Crew2,
       "Edit7",
       Field,
       3,
       DigitsOnlyFilter,
       Whole,
       "Команда м/о, справа",
       {154, 193, 31, 22}},
      {Calibre, "ComboBox2", Box, 0, DiscardAllFilter, None, "Вооружение", {138, 223, 48, 24}},
  };
  ASSERT_EQ(std::size(expected), InputTable().size());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = expected[i];
    const InputRow& row = InputTable()[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.input, row.input) << "the table is indexed by Input";
    EXPECT_EQ(&row, &RowOf(e.input));
    EXPECT_STREQ(e.name, row.designerName);
    EXPECT_EQ(e.kind, row.kind);
    EXPECT_EQ(e.maxLength, row.maxLength);
    EXPECT_EQ(e.filter, row.filter);
    EXPECT_EQ(e.number, row.number);
    EXPECT_STREQ(e.accessibleName, row.accessibleName);
    EXPECT_EQ(e.rect, row.rect);
  }
}

TEST(InputTable, RowsAndSoTabFollowTheScreenFromTopToBottom) {
  // Tab from the close-hauled field goes to the hold (Edit2), not to Edit6.
  for (std::size_t i = 1; i < InputTable().size(); ++i) {
    const InputRow& row = InputTable()[i];
    SCOPED_TRACE(row.designerName);
    const Rect& above = InputTable()[i - 1].rect;
    EXPECT_TRUE(row.rect.top > above.top ||
                (row.rect.top == above.top && row.rect.left > above.left))
        << "below the one before, or on its row to its right";
  }
}

TEST(InputTable, TheKindOfNumberIsTheOneTheFilterLetsThrough) {
  // A phone shows the keyboard the kind names: a decimal field given the
  // digits-only keyboard could never receive its mark.
  for (const InputRow& row : InputTable()) {
    SCOPED_TRACE(row.designerName);
    const char32_t mark = U',';
    const bool takesDigits = row.filter(U'7', "", mark).has_value();
    const bool takesMark = row.filter(mark, "", mark).has_value();
    const NumberKind kind = !takesDigits ? NumberKind::None
                            : takesMark  ? NumberKind::Decimal
                                         : NumberKind::Whole;
    EXPECT_EQ(kind, row.number);
    EXPECT_EQ(row.kind == InputKind::Box, row.number == NumberKind::None);
  }
}

TEST(InputTable, BoxesListTheClassesAndTheCalibresOfTheModel) {
  const InputRow& classes = RowOf(Input::ShipClass);
  ASSERT_EQ(kShipClassCount, classes.items.size());
  for (std::size_t i = 0; i < kShipClassCount; ++i)
    EXPECT_EQ(ShipClassTable()[i].name, classes.items[i]);
  EXPECT_EQ("Т Галлеон", classes.items[5]) << "the blank after the first letter";
  EXPECT_EQ(kClassPlaceholder, classes.initialText) << "the placeholder, which is no item";
  const std::vector<std::string_view> calibres = {"12", "16", "24", "32", "42"};
  EXPECT_EQ(calibres, RowOf(Input::Calibre).items);
  EXPECT_EQ("", RowOf(Input::Calibre).initialText);
  for (const InputRow& row : InputTable()) {
    if (row.kind == InputKind::Field) {
      EXPECT_TRUE(row.items.empty()) << row.designerName;
      EXPECT_EQ("", row.initialText) << row.designerName;
    }
  }
}

TEST(InputTable, EachRowKeepsItsTextInItsOwnFieldOfTheRecord) {
  RatingTexts texts;
  for (const InputRow& row : InputTable()) texts.*row.text = row.designerName;
  const RatingTexts expected{"ComboBox1", "Edit1", "Edit3", "Edit4",    "Edit5",
                             "Edit2",     "Edit6", "Edit7", "ComboBox2"};
  EXPECT_EQ(expected, texts);
}

TEST(InputTable, InputsLieInsideTheWindowAndApart) {
  for (const InputRow& a : InputTable()) {
    SCOPED_TRACE(a.designerName);
    EXPECT_GE(a.rect.left, 0);
    EXPECT_GE(a.rect.top, 0);
    EXPECT_LE(a.rect.left + a.rect.width, kClientSize.width);
    EXPECT_LE(a.rect.top + a.rect.height, kClientSize.height);
    for (const InputRow& b : InputTable()) {
      if (&a == &b) continue;
      const bool apart =
          a.rect.left + a.rect.width <= b.rect.left || b.rect.left + b.rect.width <= a.rect.left ||
          a.rect.top + a.rect.height <= b.rect.top || b.rect.top + b.rect.height <= a.rect.top;
      EXPECT_TRUE(apart) << "overlaps " << b.designerName;
    }
  }
}

}  // namespace
}  // namespace zmr
