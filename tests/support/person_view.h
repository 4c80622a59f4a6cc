// SPDX-License-Identifier: MIT
// The calculator form on a view with no toolkit that acts as a window's
// controls and a person do, step by step of a session (session.h): what
// the window must show after each step. The inputs behave as one-line
// fields: entering by the keyboard or the program selects the whole text,
// a click leaves the caret at the end with nothing selected, a typed
// character replaces a selection and a Backspace deletes it (or the last
// character), the length limit refuses what does not fit. No step puts the
// caret anywhere but at the end, so a field's state is its text and
// whether all of it is selected.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "form/calculator_form.h"
#include "form/calculator_view.h"
#include "tests/support/session.h"

namespace zmr::testing {

// Characters (code points) of a UTF-8 text.
std::size_t CountCharacters(std::string_view utf8);

// The text a paste inserts into `input`, as the desktop windows insert it:
// the first line, unfiltered, cut to the room the length limit leaves once
// the selection (`replaced` characters of `before`) is gone.
std::string PastedText(Input input, std::string_view before, std::size_t replaced,
                       std::string_view clipboard);

class PersonView final : private CalculatorView {
 public:
  // Opens the window with `separator` as the desktop's decimal separator.
  explicit PersonView(std::string separator);
  PersonView(const PersonView&) = delete;
  PersonView& operator=(const PersonView&) = delete;

  // Takes a step. Throws SessionError where the session cannot go on: an
  // `ok` without an open window, another step while one is open.
  void Take(const Step& step);

  // What the window shows now: with a message or error window open, what
  // it showed when that window opened.
  ShownState Shown() const;
  bool WindowOpen() const { return !pending_.empty(); }
  const CalculatorForm& form() const { return *form_; }
  std::optional<Input> focus() const { return focus_; }
  bool selectedAll() const { return selectedAll_; }
  std::string_view TextOf(Input input) const { return now_.texts[Index(input)]; }

 private:
  // CalculatorView: the form's orders.
  void ShowText(Input input, std::string_view text) override;
  void ShowColour(Input input, InputColour colour) override;
  void ShowRating(std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void MoveFocus(Input input) override;
  void Close() override {}

  static std::size_t Index(Input input) { return static_cast<std::size_t>(input); }
  void Enter(Input input, FocusCause cause);
  void Type(char32_t key);
  void Paste(std::string_view clipboard);
  void TurnWheel(Input input, int notches);
  void Choose(Input input, std::size_t item);
  // The focused input's text changed by the person's hand.
  void Edit(std::string text);
  void Opened(OpenWindow window, std::string_view text);

  std::string separator_;
  std::unique_ptr<CalculatorForm> form_;
  ShownState now_;
  std::optional<Input> focus_;
  bool selectedAll_ = false;
  // The windows opened and not yet closed, each as the window showed it.
  std::deque<ShownState> pending_;
};

// The blocks of a whole session, from the window's opening: what
// session_states prints after "session <name>". Throws SessionError.
std::string ExpectedStates(const Session& session);
// What the window shows after the session's last step. Throws SessionError.
ShownState LastState(const Session& session);

}  // namespace zmr::testing
