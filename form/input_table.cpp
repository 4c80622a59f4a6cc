// SPDX-License-Identifier: MIT
#include "form/input_table.h"

#include "form/keystroke_filters.h"
#include "model/calibre_table.h"
#include "model/rating.h"
#include "model/ship_class_table.h"

namespace zmr {
namespace {

std::vector<std::string_view> ClassNames() {
  std::vector<std::string_view> names;
  for (const ShipClassRow& row : ShipClassTable()) names.push_back(row.name);
  return names;
}

std::vector<std::string_view> CalibreTexts() {
  std::vector<std::string_view> texts;
  for (const CalibreRow& row : kCalibres) texts.push_back(row.text);
  return texts;
}

}  // namespace

const std::array<InputRow, kInputCount>& InputTable() {
  // The designer's names follow no order on the screen: Edit2, the hold, is
  // the fifth field from the top. The tab places do, from the class box down.
  using enum Input;
  using enum InputKind;
  using T = RatingTexts;
  static const std::array<InputRow, kInputCount> table = {{
      {ShipClass,
       "ComboBox1",
       Box,
       0,
       DiscardAllFilter,
       0,
       "Тип корабля",
       {10, 6, 176, 24},
       kClassPlaceholder,
       ClassNames(),
       &T::shipClass},
      {Hull, "Edit1", Field, 5, DigitsOnlyFilter, 1, "Корпус", {138, 38, 48, 22}, "", {}, &T::hull},
      {Speed,
       "Edit3",
       Field,
       5,
       DecimalFilter,
       2,
       "Скорость",
       {138, 69, 48, 22},
       "",
       {},
       &T::speed},
      {Manoeuvrability,
       "Edit4",
       Field,
       5,
       DecimalFilter,
       3,
       "Маневренность",
       {138, 99, 48, 22},
       "",
       {},
       &T::manoeuvrability},
      {CloseHauled,
       "Edit5",
       Field,
       5,
       DecimalFilter,
       4,
       "Бейдевинд",
       {138, 130, 48, 22},
       "",
       {},
       &T::closeHauled},
      {Hold, "Edit2", Field, 4, DigitsOnlyFilter, 5, "Трюм", {138, 162, 48, 22}, "", {}, &T::hold},
      {Crew1,
       "Edit6",
       Field,
       3,
       DigitsOnlyFilter,
       6,
       "Команда м/о, слева",
       {117, 193, 31, 22},
       "",
       {},
       &T::crew1},
      {Crew2,
       "Edit7",
       Field,
       3,
       DigitsOnlyFilter,
       7,
       "Команда м/о, справа",
       {154, 193, 31, 22},
       "",
       {},
       &T::crew2},
      {Calibre,
       "ComboBox2",
       Box,
       0,
       DiscardAllFilter,
       8,
       "Вооружение",
       {138, 223, 48, 24},
       "",
       CalibreTexts(),
       &T::calibre},
  }};
  return table;
}

const InputRow& RowOf(Input input) { return InputTable()[static_cast<std::size_t>(input)]; }

}  // namespace zmr
