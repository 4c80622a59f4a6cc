// SPDX-License-Identifier: MIT
// The calculator window's behaviour, with no toolkit: the nine inputs'
// texts, the current class coefficients and the decimal separator, the
// keystroke filters, the focus colours, the rating after every change,
// Clear and Exit, and the one place where errors are shown.
//
// A view (CalculatorView) reports what the user did through the entry points
// below and shows what the form orders. Events that an order sets off (the
// focus entry of MoveFocus) are reported back while the order runs and are
// handled nested, to their end, as the window's own events are.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/calculator_view.h"
#include "form/focus_entry.h"
#include "form/input_table.h"
#include "model/ship_class_table.h"

namespace zmr {

class CalculatorForm {
 public:
  // Where the form takes the user's decimal separator from, as UTF-8: at
  // construction and again on each LocaleChanged. A platform that cannot
  // tell one gives nothing, and the form uses kDefaultDecimalSeparator.
  using SeparatorSource = std::function<std::optional<std::string>()>;

  // Reads the separator (no source: the default); shows nothing until Start.
  CalculatorForm(CalculatorView& view, SeparatorSource separator);
  CalculatorForm(const CalculatorForm&) = delete;
  CalculatorForm& operator=(const CalculatorForm&) = delete;

  // The view has built its controls: each input shows its initial text and
  // is grey, the coefficients are all zero.
  void Start() noexcept;

  // The entry points. None lets an exception out: an error is shown in the
  // error window and the form goes on, keeping what the handler had done.

  // A character typed into an input, before the control acts on it: the
  // character the control receives, or nothing to drop the keystroke.
  std::optional<char32_t> CharacterTyped(Input input, char32_t typed) noexcept;
  // The input's text now (UTF-8), whatever changed it: typing, Delete, a
  // paste, a choice from a box's list. A text equal to the one the form
  // holds is no change.
  void TextChanged(Input input, std::string_view text) noexcept;
  // A box's item chosen, for toolkits that report the choice before the
  // box's text follows: the same as TextChanged with the item's text.
  void ItemChosen(Input input, std::size_t item) noexcept;
  // The keyboard focus entered the input, by `cause` as the view saw it.
  // Coming back to the input entered last (from another window, a message
  // window, a menu) is no new entry, whatever the cause. Returns whether the
  // view selects the input's whole text: on a new entry by the keyboard or
  // by the program (focus_entry.h).
  bool InputEntered(Input input, FocusCause cause) noexcept;
  // "Очистить".
  void ClearPressed() noexcept;
  // "Выход".
  void ExitPressed() noexcept;
  // The desktop announced new regional settings.
  void LocaleChanged() noexcept;

  // What the form holds.
  std::string_view Text(Input input) const;
  const ClassCoefficients& coefficients() const { return coefficients_; }
  const std::string& decimalSeparator() const { return separator_; }

 private:
  // A change of the input's text: the class box's looks the class up first;
  // then every change rates.
  void RunChangeHandler(Input input);
  // Takes a text the input now shows; runs the change handler if it differs.
  void TakeText(Input input, std::string_view text);
  // Sets a text as the program: shown without a change report, and the
  // change handler run for a field whose text differed, as the program's
  // own text raises a field's change event but never a box's.
  void SetTextAsTheProgram(Input input, std::string_view text);
  // Reads the nine texts, asks the model, shows the outcome.
  void RecomputeRating();
  // All nine grey, then the entered one white.
  void HighlightEntered(Input input);
  void GreyAllInputs();
  // The view is told only what changes: a colour already shown is not sent
  // again.
  void ShowColour(Input input, InputColour colour);
  // Empties the fields and the result, puts the boxes back to their initial
  // texts, focuses the class box. The coefficients stay.
  void ClearAll();
  // The error window with the error's message and the full stop rule.
  void ShowError(std::string_view message);
  char32_t DecimalMark() const;
  std::string ReadSeparator() const;

  CalculatorView& view_;
  SeparatorSource readSeparator_;
  std::string separator_;
  ClassCoefficients coefficients_;
  RatingTexts entered_;
  // The input the focus entered last; none before the first entry.
  std::optional<Input> focused_;
  // What each input shows; nothing before Start.
  std::array<std::optional<InputColour>, kInputCount> colours_{};
};

}  // namespace zmr
