// SPDX-License-Identifier: MIT
#include "form/input_table.h"

#include "form/keystroke_filters.h"
#include "model/calibre_table.h"
#include "model/rating.h"
#include "model/ship_class_table.h"

namespace zmr {
namespace {

// Holds the constant description of the inputs as one table that is built once and then shared by
// reference. Two helpers gather the boxes' lists from the model's tables, and RowOf finds a row by
// using the Input value as an index. The lists are views rather than copies, so the model's texts
// must live as long as the table does.
std::vector<std::string_view> ClassNames() {
  std::vector<std::string_view> names;
  for (const ShipClassRow& row : ShipClassTable()) names.push_back(row.name);
  return names;
}

// Keeps the order of kCalibres, so an item's position in the box is also its row in that table.
std::vector<std::string_view> CalibreTexts() {
  std::vector<std::string_view> texts;
  for (const CalibreRow& row : kCalibres) texts.push_back(row.text);
  return texts;
}

}  // namespace

// The table is a function-local static: the first call builds it, item lists included, and later
// calls return the same object, so references to its rows stay valid until the program ends.
const std::array<InputRow, kInputCount>& InputTable() {
  // The designer's names follow no order on the screen: Edit2, the hold, is
  // the fifth field from the top. The rows do, and so does Tab.
  using enum Input;
  using enum InputKind;
  using enum NumberKind;
  using T = RatingTexts;
  // The rows must stand in the order of Input, since RowOf indexes by the enum's value: Hold is 5,
  // so its row is the sixth whatever its designer name says. Two swapped rows would still compile
  // and give each input the other's filter, limit and rectangle; a row left out would leave an
  // empty one at the end, with a null filter. Fields name no initialText or items and so get the
  // empty defaults.
  static const std::array<InputRow, kInputCount> table = {{
      {.input = ShipClass,
       .designerName = "ComboBox1",
       .kind = Box,
       .maxLength = 0,
       .filter = DiscardAllFilter,
       .number = None,
       .accessibleName = "Тип корабля",
       .rect = {10, 6, 176, 24},
       .initialText = kClassPlaceholder,
       .items = ClassNames(),
       .text = &T::shipClass},
      {.input = Hull,
       .designerName = "Edit1",
       .kind = Field,
       .maxLength = 5,
       .filter = DigitsOnlyFilter,
       .number = Whole,
       .accessibleName = "Корпус",
       .rect = {138, 38, 48, 22},
       .text = &T::hull},
      {.input = Speed,
       .designerName = "Edit3",
       .kind = Field,
       .maxLength = 5,
       .filter = DecimalFilter,
       .number = Decimal,
       .accessibleName = "Скорость",
       .rect = {138, 69, 48, 22},
       .text = &T::speed},
      {.input = Manoeuvrability,
       .designerName = "Edit4",
       .kind = Field,
       .maxLength = 5,
       .filter = DecimalFilter,
       .number = Decimal,
       .accessibleName = "Маневренность",
       .rect = {138, 99, 48, 22},
       .text = &T::manoeuvrability},
      {.input = CloseHauled,
       .designerName = "Edit5",
       .kind = Field,
       .maxLength = 5,
       .filter = DecimalFilter,
       .number = Decimal,
       .accessibleName = "Бейдевинд",
       .rect = {138, 130, 48, 22},
       .text = &T::closeHauled},
      {.input = Hold,
       .designerName = "Edit2",
       .kind = Field,
       .maxLength = 4,
       .filter = DigitsOnlyFilter,
       .number = Whole,
       .accessibleName = "Трюм",
       .rect = {138, 162, 48, 22},
       .text = &T::hold},
      {.input = Crew1,
       .designerName = "Edit6",
       .kind = Field,
       .maxLength = 3,
       .filter = DigitsOnlyFilter,
       .number = Whole,
       .accessibleName = "Команда м/о, слева",
       .rect = {117, 193, 31, 22},
       .text = &T::crew1},
      {.input = Crew2,
       .designerName = "Edit7",
       .kind = Field,
       .maxLength = 3,
       .filter = DigitsOnlyFilter,
       .number = Whole,
       .accessibleName = "Команда м/о, справа",
       .rect = {154, 193, 31, 22},
       .text = &T::crew2},
      {.input = Calibre,
       .designerName = "ComboBox2",
       .kind = Box,
       .maxLength = 0,
       .filter = DiscardAllFilter,
       .number = None,
       .accessibleName = "Вооружение",
       .rect = {138, 223, 48, 24},
       .initialText = "",
       .items = CalibreTexts(),
       .text = &T::calibre},
  }};
  return table;
}

// The index is not checked, so `input` must be one of the enum's named values.
const InputRow& RowOf(Input input) { return InputTable()[static_cast<std::size_t>(input)]; }

}  // namespace zmr
