// SPDX-License-Identifier: MIT
// A view with no toolkit for the form's tests: it records every order of
// the form, one line each, keeps what each control would show, and acts as
// a person and a window's controls would where the form relies on them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/calculator_form.h"
#include "form/calculator_view.h"
#include "form/character_codes.h"
#include "form/context_menu.h"
#include "form/focus_entry.h"
#include "form/input_table.h"
#include "form/mouse_wheel.h"

namespace zmr::testing {

// "Hull", "Calibre": the input as the tests' logs name it.
inline std::string NameOf(Input input) {
  static const char* const kNames[] = {"ShipClass",       "Hull",        "Speed",
                                       "Manoeuvrability", "CloseHauled", "Hold",
                                       "Crew1",           "Crew2",       "Calibre"};
  return kNames[static_cast<std::size_t>(input)];
}

class RecordingView final : public CalculatorView {
 public:
  // The form that the view reports to.
  void Attach(CalculatorForm& form) { form_ = &form; }

  void ShowText(Input input, std::string_view text) override {
    TextOf(input) = text;
    if (focus == input) selectedAll = false;
    Record("text " + NameOf(input) + " [" + std::string(text) + "]");
  }
  void ShowColour(Input input, InputColour colour) override {
    colours[Index(input)] = colour;
    Record((colour == InputColour::White ? "white " : "grey ") + NameOf(input));
  }
  void ShowRating(std::string_view text) override {
    rating = text;
    Record("rating [" + rating + "]");
  }
  void ShowMessage(std::string_view text) override {
    Record("message [" + std::string(text) + "]");
  }
  void ShowError(std::string_view text) override {
    Record("error [" + std::string(text) + "]");
    if (failWhileShowingError) throw std::runtime_error("the error window failed too");
  }
  void MoveFocus(Input input) override {
    Record("focus " + NameOf(input));
    Enter(input, FocusCause::Program);
  }
  void Close() override {
    closed = true;
    Record("close");
  }

  // --- what a person does ---

  // The focus moves into the input, by Tab unless said otherwise. The
  // input's whole text is selected afterwards where the form says so; a
  // click leaves nothing selected.
  void Enter(Input input, FocusCause cause = FocusCause::Keyboard) {
    if (focus == input) return;
    focus = input;
    selectedAll = form_->InputEntered(input, cause);
  }
  // The focus leaves for another window and comes back to the same input:
  // selection and caret stay as they were.
  void ComeBack() { form_->InputEntered(*focus, FocusCause::ComingBack); }
  // Keys typed into the input, entered by a click at the end of its text
  // unless it has the focus, as a field takes them: each through the form's
  // filter, the first replacing a whole selected text, a Backspace deleting
  // the last character, the length limit refusing what does not fit, and
  // the change reported once the text changed.
  void Type(Input input, std::u32string_view keys) {
    Enter(input, FocusCause::Mouse);
    for (const char32_t key : keys) {
      const std::optional<char32_t> passed = form_->CharacterTyped(input, key);
      if (!passed) continue;
      std::string text = TextOf(input);
      if (selectedAll) {
        selectedAll = false;
        text.clear();
        if (*passed == kBackspace) {
          Edit(input, text);
          continue;
        }
      }
      if (*passed == kBackspace) {
        if (text.empty()) continue;
        while (IsContinuation(text.back())) text.pop_back();
        text.pop_back();
      } else {
        const int limit = RowOf(input).maxLength;
        if (limit > 0 && Characters(text) >= limit) continue;
        AppendUtf8(text, *passed);
      }
      Edit(input, text);
    }
  }
  // The input's text replaced by a route no filter sees: a paste, Delete,
  // a box's arrow keys or its list.
  void Edit(Input input, std::string_view text) {
    if (TextOf(input) == text) return;
    TextOf(input) = text;
    if (focus == input) selectedAll = false;
    form_->TextChanged(input, text);
  }
  // An item of a box chosen from its list, the choice reported first, as a
  // toolkit that reports the choice before the text may do.
  void Choose(Input input, std::size_t item) {
    const std::string text(RowOf(input).items.at(item));
    if (TextOf(input) == text) return;
    form_->ItemChosen(input, item);
    Edit(input, text);
  }

  // The mouse wheel turned one notch down (+1) or up (-1) over the input:
  // a box steps through its list where the wheel rule lets it.
  void TurnWheel(Input input, int notches) {
    const InputRow& row = RowOf(input);
    if (!WheelTurnsInput(row.kind, focus == input)) return;
    const auto at = std::find(row.items.begin(), row.items.end(), TextOf(input));
    const std::ptrdiff_t current = at == row.items.end() ? -1 : at - row.items.begin();
    const std::ptrdiff_t next = current + notches;
    if (next < 0 || next >= static_cast<std::ptrdiff_t>(row.items.size())) return;
    Choose(input, static_cast<std::size_t>(next));
  }
  // The input's context menu as it opens now, over its text and selection;
  // a right click enters the input first.
  std::vector<MenuEntry> OpenMenu(Input input) {
    Enter(input, FocusCause::Mouse);
    TextState state;
    state.hasText = !TextOf(input).empty();
    state.hasSelection = selectedAll && state.hasText;
    state.clipboardHasText = !clipboard.empty();
    return ContextMenu(MenuOwner::Input, state);
  }

  // Drops what was recorded so far.
  void Forget() { log.clear(); }
  // The inputs that are white.
  std::vector<Input> White() const {
    std::vector<Input> white;
    for (const InputRow& row : InputTable()) {
      if (colours[Index(row.input)] == InputColour::White) white.push_back(row.input);
    }
    return white;
  }
  std::string& TextOf(Input input) { return texts[Index(input)]; }

  std::vector<std::string> log;
  std::array<std::string, kInputCount> texts;
  std::array<std::optional<InputColour>, kInputCount> colours;
  std::string rating;
  std::optional<Input> focus;
  // The focused input's whole text is selected.
  bool selectedAll = false;
  std::string clipboard;
  bool closed = false;
  // Called on each order, before it is recorded: a test may fail one.
  std::function<void(const std::string& order)> onOrder;
  bool failWhileShowingError = false;

 private:
  static std::size_t Index(Input input) { return static_cast<std::size_t>(input); }
  void Record(std::string line) {
    if (onOrder) onOrder(line);
    log.push_back(std::move(line));
  }
  static bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
  }
  static int Characters(std::string_view utf8) {
    int count = 0;
    for (const char byte : utf8) count += !IsContinuation(byte);
    return count;
  }
  // The characters a test types: ASCII, Cyrillic, the Arabic decimal mark.
  static void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  CalculatorForm* form_ = nullptr;
};

}  // namespace zmr::testing
