// SPDX-License-Identifier: MIT
#include "input_table.h"

#include <gtest/gtest.h>

#include "calibre_table.h"
#include "keystroke_filters.h"
#include "rating.h"
#include "ship_class_table.h"

namespace zmr {
namespace {

TEST(InputTable, EveryFactOfEachInputTopToBottom) {
  using enum Input;
  using enum InputKind;
  const struct {
    Input input;
    const char* name;
    InputKind kind;
    int maxLength;
    KeystrokeFilter filter;
    int tabPlace;
    const char* accessibleName;
    Rect rect;
  } expected[] = {
      {ShipClass, "ComboBox1", Box, 0, DiscardAllFilter, 0, "Тип корабля", {10, 6, 176, 24}},
      {Hull, "Edit1", Field, 5, DigitsOnlyFilter, 1, "Корпус", {138, 38, 48, 22}},
      {Speed, "Edit3", Field, 5, DecimalFilter, 2, "Скорость", {138, 69, 48, 22}},
      {Manoeuvrability, "Edit4", Field, 5, DecimalFilter, 3, "Маневренность", {138, 99, 48, 22}},
      {CloseHauled, "Edit5", Field, 5, DecimalFilter, 4, "Бейдевинд", {138, 130, 48, 22}},
      {Hold, "Edit2", Field, 4, DigitsOnlyFilter, 5, "Трюм", {138, 162, 48, 22}},
      {Crew1, "Edit6", Field, 3, DigitsOnlyFilter, 6, "Команда м/о, слева", {117, 193, 31, 22}},
      {Crew2, "Edit7", Field, 3, DigitsOnlyFilter, 7, "Команда м/о, справа", {154, 193, 31, 22}},
      {Calibre, "ComboBox2", Box, 0, DiscardAllFilter, 8, "Вооружение", {138, 223, 48, 24}},
  };
  ASSERT_EQ(std::size(expected), InputTable().size());
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const auto& e = expected[i];
    const InputSpec& spec = InputTable()[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.input, spec.input) << "the table is indexed by Input";
    EXPECT_EQ(&spec, &SpecOf(e.input));
    EXPECT_STREQ(e.name, spec.designerName);
    EXPECT_EQ(e.kind, spec.kind);
    EXPECT_EQ(e.maxLength, spec.maxLength);
    EXPECT_EQ(e.filter, spec.filter);
    EXPECT_EQ(e.tabPlace, spec.tabPlace);
    EXPECT_STREQ(e.accessibleName, spec.accessibleName);
    EXPECT_EQ(e.rect, spec.rect);
  }
}

TEST(InputTable, TabPlacesFollowTheScreenFromTopToBottom) {
  // Tab from the close-hauled field goes to the hold (Edit2), not to Edit6.
  for (std::size_t i = 0; i < InputTable().size(); ++i) {
    const InputSpec& spec = InputTable()[i];
    SCOPED_TRACE(spec.designerName);
    EXPECT_EQ(static_cast<int>(i), spec.tabPlace);
    if (i == 0) continue;
    const Rect& above = InputTable()[i - 1].rect;
    EXPECT_TRUE(spec.rect.top > above.top || (spec.rect.top == above.top && spec.rect.left > above.left))
        << "below the one before, or on its row to its right";
  }
}

TEST(InputTable, BoxesListTheClassesAndTheCalibresOfTheModel) {
  const InputSpec& classes = SpecOf(Input::ShipClass);
  ASSERT_EQ(kShipClassCount, classes.items.size());
  for (std::size_t i = 0; i < kShipClassCount; ++i) EXPECT_EQ(ShipClassTable()[i].name, classes.items[i]);
  EXPECT_EQ("Т Галлеон", classes.items[5]) << "the blank after the first letter";
  EXPECT_EQ(kClassPlaceholder, classes.initialText) << "the placeholder, which is no item";
  const std::vector<std::string_view> calibres = {"12", "16", "24", "32", "42"};
  EXPECT_EQ(calibres, SpecOf(Input::Calibre).items);
  EXPECT_EQ("", SpecOf(Input::Calibre).initialText);
  for (const InputSpec& spec : InputTable()) {
    if (spec.kind == InputKind::Field) {
      EXPECT_TRUE(spec.items.empty()) << spec.designerName;
      EXPECT_EQ("", spec.initialText) << spec.designerName;
    }
  }
}

TEST(InputTable, EachRowKeepsItsTextInItsOwnFieldOfTheRecord) {
  RatingTexts texts;
  for (const InputSpec& spec : InputTable()) texts.*spec.text = spec.designerName;
  const RatingTexts expected{"ComboBox1", "Edit1", "Edit3", "Edit4", "Edit5",
                             "Edit2",     "Edit6", "Edit7", "ComboBox2"};
  EXPECT_EQ(expected, texts);
}

TEST(InputTable, InputsLieInsideTheWindowAndApart) {
  constexpr int kClientWidth = 196, kClientHeight = 317;
  for (const InputSpec& a : InputTable()) {
    SCOPED_TRACE(a.designerName);
    EXPECT_GE(a.rect.left, 0);
    EXPECT_GE(a.rect.top, 0);
    EXPECT_LE(a.rect.left + a.rect.width, kClientWidth);
    EXPECT_LE(a.rect.top + a.rect.height, kClientHeight);
    for (const InputSpec& b : InputTable()) {
      if (&a == &b) continue;
      const bool apart = a.rect.left + a.rect.width <= b.rect.left || b.rect.left + b.rect.width <= a.rect.left ||
                         a.rect.top + a.rect.height <= b.rect.top || b.rect.top + b.rect.height <= a.rect.top;
      EXPECT_TRUE(apart) << "overlaps " << b.designerName;
    }
  }
}

}  // namespace
}  // namespace zmr
