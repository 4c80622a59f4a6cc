// SPDX-License-Identifier: MIT
// What the calculator form asks of a view: the toolkit's side of the
// window. A view builds its controls from InputTable(), reports what the
// user does to the form (calculator_form.h), and carries out these orders.
//
// A view's duties, each with the form's part in it:
//  1. Build the window from the form's tables: the inputs in InputTable()'s
//     order, which is the tab order; the other controls from
//     FixedControlTable(); places, fonts, colours and a field's and a box's
//     make-up from window_layout.h, all times one WholeFactor
//     (whole_factor.h). Then CalculatorForm::Start.
//  2. Every character typed into an input, Ctrl+letter as its control code
//     (character_codes.h), goes to CalculatorForm::CharacterTyped before the
//     control acts on it; the control gets what it returns, or nothing.
//  3. Every change of an input's text, however made, is reported by
//     CalculatorForm::TextChanged (or ItemChosen, where the toolkit reports a
//     box's choice before its text), except a text set by ShowText: what the
//     program set is never reported back.
//  4. Text inserted in one piece takes its first line only (FirstLine,
//     inserted_text.h); a view that filters it (the page) uses
//     FilterInsertedText, which keeps the length limit too.
//  5. Each time the focus enters an input, CalculatorForm::InputEntered with
//     how it came (FocusCause, focus_entry.h); where it answers true, the
//     view selects the input's whole text.
//  6. Tab and Shift+Tab go round the inputs only, wrapping at either end;
//     "Очистить" and "Выход" take no focus.
//  7. A context menu's items, enabled or not, and what each does come from
//     ContextMenu() (context_menu.h).
//  8. The mouse wheel over an input changes it only where WheelTurnsInput
//     says (mouse_wheel.h); a box a view steps itself steps by SteppedItem
//     and MovedHighlight (item_stepping.h).
//  9. "Очистить" and "Выход" call ClearPressed and ExitPressed; a change of
//     the desktop's regional settings calls LocaleChanged.
// 10. Carry out the orders below as they come, and nothing else: the form
//     sends only what changes, so a view keeps no copy of what it showed.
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
  // reports no change for it. A box shows no item chosen afterwards. Only
  // for a text other than the one the input shows.
  virtual void ShowText(Input input, std::string_view text) = 0;
  // The input's background: all grey at the start, then on each focus entry
  // the one left grey and the one entered white. Only for a colour other
  // than the one the input shows.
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
