// SPDX-License-Identifier: MIT
#include "tests/support/person_view.h"

#include <algorithm>

#include "form/character_codes.h"
#include "form/focus_entry.h"
#include "form/inserted_text.h"
#include "form/item_stepping.h"
#include "form/mouse_wheel.h"
#include "model/utf8.h"

namespace zmr::testing {
namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first `count` characters of a UTF-8 text.
std::string_view Head(std::string_view utf8, std::size_t count) {
  std::size_t at = 0;
  for (; at < utf8.size() && count > 0; --count) {
    at += std::max<std::size_t>(1, LenientUtf8Length(utf8.substr(at)));
  }
  return utf8.substr(0, at);
}

// The input after `from` in the tab order, `step` +1 or -1, round the end.
Input Neighbour(Input from, int step) {
  const auto count = static_cast<int>(kInputCount);
  const int next = (static_cast<int>(from) + step + count) % count;
  return static_cast<Input>(next);
}

}  // namespace

std::size_t CountCharacters(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char byte) { return !IsContinuation(byte); }));
}

std::string PastedText(Input input, std::string_view before, std::size_t replaced,
                       std::string_view clipboard) {
  std::string_view line = FirstLine(clipboard);
  const int limit = RowOf(input).maxLength;
  if (limit > 0) {
    const std::size_t kept = CountCharacters(before) - replaced;
    const std::size_t room = kept >= static_cast<std::size_t>(limit) ? 0 : limit - kept;
    line = Head(line, room);
  }
  return std::string(line);
}

PersonView::PersonView(std::string separator) : separator_(std::move(separator)) {
  form_ = std::make_unique<CalculatorForm>(static_cast<CalculatorView&>(*this),
                                           [this] { return separator_; });
  form_->Start();
  // The window opens with the focus put in the class box by the program.
  Enter(Input::ShipClass, FocusCause::Program);
}

void PersonView::Take(const Step& step) {
  if (step.kind == StepKind::Ok) {
    if (pending_.empty()) throw SessionError("ok without an open window: " + step.line);
    pending_.pop_front();
    return;
  }
  if (!pending_.empty()) throw SessionError("a window is open; the step must be ok: " + step.line);
  switch (step.kind) {
    case StepKind::Separator:
      separator_ = step.text;
      form_->LocaleChanged();
      break;
    case StepKind::Tab:
    case StepKind::Backtab:
      Enter(Neighbour(focus_.value_or(Input::Calibre), step.kind == StepKind::Tab ? 1 : -1),
            FocusCause::Keyboard);
      break;
    case StepKind::Click:
      Enter(step.input, FocusCause::Mouse);
      // The click puts the caret at the end of the text, whatever was
      // selected.
      selectedAll_ = false;
      break;
    case StepKind::Type: {
      std::string_view keys = step.text;
      // A key after one that opened a window would go to that window.
      while (!keys.empty() && focus_ && pending_.empty()) {
        const Utf8Character key = FirstUtf8Character(keys);
        if (key.length == 0) throw SessionError("no UTF-8: " + step.line);
        keys.remove_prefix(key.length);
        Type(key.code);
      }
      break;
    }
    case StepKind::Paste:
      Paste(step.text);
      break;
    case StepKind::Wheel:
      TurnWheel(step.input, step.notches);
      break;
    case StepKind::Choose:
      Choose(step.input, step.item);
      break;
    case StepKind::Clear:
      form_->ClearPressed();
      break;
    case StepKind::Ok:
      break;
  }
}

ShownState PersonView::Shown() const { return pending_.empty() ? now_ : pending_.front(); }

// --- the form's orders ---------------------------------------------------------

void PersonView::ShowText(Input input, std::string_view text) {
  now_.texts[Index(input)] = text;
  // The program's text leaves the caret at its end and nothing selected.
  if (focus_ == input) selectedAll_ = false;
}

void PersonView::ShowColour(Input input, InputColour colour) {
  now_.colours[Index(input)] = colour;
}

void PersonView::ShowRating(std::string_view text) { now_.rating = text; }

void PersonView::ShowMessage(std::string_view text) { Opened(OpenWindow::Message, text); }

void PersonView::ShowError(std::string_view text) { Opened(OpenWindow::Error, text); }

void PersonView::Opened(OpenWindow window, std::string_view text) {
  // A modal window: what it stands over is what the window showed now.
  ShownState shown = now_;
  shown.window = window;
  shown.windowText = text;
  pending_.push_back(std::move(shown));
}

void PersonView::MoveFocus(Input input) { Enter(input, FocusCause::Program); }

// --- what the controls do --------------------------------------------------------

void PersonView::Enter(Input input, FocusCause cause) {
  // Focusing the input that has the focus is no entry at all.
  if (focus_ == input) return;
  focus_ = input;
  now_.focus = input;
  selectedAll_ = form_->InputEntered(input, cause);
}

void PersonView::Type(char32_t key) {
  const Input input = *focus_;
  const std::optional<char32_t> passed = form_->CharacterTyped(input, key);
  if (!passed) return;
  std::string text = now_.texts[Index(input)];
  if (selectedAll_) {
    // The selection goes first; a Backspace deletes only it.
    text.clear();
    if (*passed == kBackspace) return Edit(std::move(text));
  }
  if (*passed == kBackspace) {
    if (text.empty()) return;
    while (IsContinuation(text.back())) text.pop_back();
    text.pop_back();
  } else {
    const int limit = RowOf(input).maxLength;
    if (limit > 0 && CountCharacters(text) >= static_cast<std::size_t>(limit)) {
      // Nothing typed, but a selection replaced is gone.
      return Edit(std::move(text));
    }
    text += EncodeUtf8(*passed);
  }
  Edit(std::move(text));
}

void PersonView::Paste(std::string_view clipboard) {
  if (!focus_) return;
  const std::string& before = now_.texts[Index(*focus_)];
  const std::size_t replaced = selectedAll_ ? CountCharacters(before) : 0;
  const std::string inserted = PastedText(*focus_, before, replaced, clipboard);
  // Nothing to insert and nothing selected is no edit.
  if (inserted.empty() && replaced == 0) return;
  Edit((selectedAll_ ? std::string() : before) + inserted);
}

void PersonView::TurnWheel(Input input, int notches) {
  const InputRow& row = RowOf(input);
  if (!WheelTurnsInput(row.kind, focus_ == input)) return;
  const auto at = std::find(row.items.begin(), row.items.end(), now_.texts[Index(input)]);
  // The box's item is the one its text is: none for a text that is no item.
  const std::optional<std::size_t> current =
      at == row.items.end() ? std::nullopt : std::optional<std::size_t>(at - row.items.begin());
  const std::optional<std::size_t> next = SteppedItem(current, notches, row.items.size());
  if (!next) return;
  selectedAll_ = false;
  Edit(std::string(row.items[*next]));
}

void PersonView::Choose(Input input, std::size_t item) {
  // The press on the arrow focuses the box as a click does.
  Enter(input, FocusCause::Mouse);
  selectedAll_ = false;
  Edit(std::string(RowOf(input).items.at(item)));
}

void PersonView::Edit(std::string text) {
  const Input input = *focus_;
  selectedAll_ = false;
  if (now_.texts[Index(input)] == text) return;
  now_.texts[Index(input)] = text;
  form_->TextChanged(input, text);
}

// --- a whole session ---------------------------------------------------------------

namespace {

// Takes every step of the session, calling `shown` with each block's number,
// heading and state.
template <typename Shown>
void TakeAll(const Session& session, Shown shown) {
  const bool opensWithSeparator =
      !session.steps.empty() && session.steps.front().kind == StepKind::Separator;
  PersonView window(opensWithSeparator ? session.steps.front().text : ",");
  shown(0, std::string_view(), window);
  for (std::size_t i = 0; i < session.steps.size(); ++i) {
    const Step& step = session.steps[i];
    // The first separator is the one the window opened with.
    if (!(i == 0 && opensWithSeparator)) window.Take(step);
    shown(i + 1, std::string_view(step.line), window);
  }
}

}  // namespace

std::string ExpectedStates(const Session& session) {
  std::string out;
  TakeAll(session, [&](std::size_t number, std::string_view line, const PersonView& window) {
    out += StateBlock(number, line, window.Shown());
  });
  return out;
}

ShownState LastState(const Session& session) {
  ShownState last;
  TakeAll(session,
          [&](std::size_t, std::string_view, const PersonView& window) { last = window.Shown(); });
  return last;
}

}  // namespace zmr::testing
