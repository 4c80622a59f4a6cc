// SPDX-License-Identifier: MIT
// What the calculator form asks of a view: the toolkit's side of the
// window. A view builds its controls from InputTable(), reports what the
// user does to the form (calculator_form.h), and carries out these orders.
#pragma once

#include <string_view>

#include "form/input_table.h"

namespace zmr {

enum class InputColour {
  Grey,   // the desktop's colour for greyed-out text: an input without the focus
  White,  // fixed white: the input with the focus
};

class CalculatorView {
 public:
  virtual ~CalculatorView() = default;

  // Shows `text` (UTF-8) in the input, as the program sets it: the view
  // reports no change for it. A box shows no item chosen afterwards. Called
  // with the text the input already shows too.
  virtual void ShowText(Input input, std::string_view text) = 0;
  // The input's background. Called for every input on each focus entry; an
  // unchanged colour should cost no repaint.
  virtual void ShowColour(Input input, InputColour colour) = 0;
  // The result label's text: a rating, or empty.
  virtual void ShowRating(std::string_view text) = 0;
  // The message window: modal, the application title, the text, one OK
  // button that Enter and Escape press too. Returns once it is closed.
  virtual void ShowMessage(std::string_view text) = 0;
  // The error window: as the message window, with the error icon. `text` is
  // exactly what it shows.
  virtual void ShowError(std::string_view text) = 0;
  // Moves the keyboard focus to the input. Where it was elsewhere, the view
  // reports the entry (CalculatorForm::InputEntered, FocusCause::Program)
  // before it returns.
  virtual void MoveFocus(Input input) = 0;
  // Closes the window, which ends the program.
  virtual void Close() = 0;
};

}  // namespace zmr
