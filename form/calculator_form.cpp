// SPDX-License-Identifier: MIT
#include "form/calculator_form.h"

#include <variant>

#include "form/decimal_mark.h"
#include "form/error_window_text.h"
#include "form/handler_boundary.h"
#include "form/keystroke_filters.h"
#include "model/rating.h"

namespace zmr {

// Holds the window's state and answers the view's events with orders to it. The entry points run
// their work inside RunHandler; a changed text goes through TakeText to RunChangeHandler, which
// looks up a class if need be, and then to RecomputeRating, which shows the outcome. The texts,
// coefficients and separator kept here are what each rating reads. readSeparator_ must stay
// declared before separator_, whose initial value is read through it.
CalculatorForm::CalculatorForm(CalculatorView& view, SeparatorSource separator)
    : view_(view), readSeparator_(std::move(separator)), separator_(ReadSeparator()) {
  for (const InputRow& row : InputTable()) entered_.*row.text = row.initialText;
}

// The constructor stored these texts directly, so showing them runs no change handler and nothing
// is rated yet.
void CalculatorForm::Start() noexcept {
  RunHandler(view_, [this] {
    for (const InputRow& row : InputTable()) view_.ShowText(row.input, entered_.*row.text);
    GreyAllInputs();
  });
}

// The filter judges the character against the text held before the keystroke. Nothing is stored
// here: an accepted character takes effect when the view reports the new text through TextChanged.
std::optional<char32_t> CalculatorForm::CharacterTyped(Input input, char32_t typed) noexcept {
  std::optional<char32_t> passed;
  // A filter that fails lets nothing through.
  RunHandler(view_, [&] { passed = RowOf(input).filter(typed, Text(input), DecimalMark()); });
  return passed;
}

void CalculatorForm::TextChanged(Input input, std::string_view text) noexcept {
  RunHandler(view_, [&] { TakeText(input, text); });
}

void CalculatorForm::ItemChosen(Input input, std::size_t item) noexcept {
  RunHandler(view_, [&] {
    const std::vector<std::string_view>& items = RowOf(input).items;
    // An index past the list is ignored. When the view later reports the same text through
    // TextChanged, TakeText finds it equal and does not rate twice.
    if (item < items.size()) TakeText(input, items[item]);
  });
}

bool CalculatorForm::InputEntered(Input input, FocusCause cause) noexcept {
  if (focused_ == input) return false;
  // Set before the highlight, so the entry counts even if highlighting fails.
  focused_ = input;
  RunHandler(view_, [&] { HighlightEntered(input); });
  return SelectsAllOnEntry(cause);
}

void CalculatorForm::ClearPressed() noexcept {
  RunHandler(view_, [this] { ClearAll(); });
}

void CalculatorForm::ExitPressed() noexcept {
  RunHandler(view_, [this] { view_.Close(); });
}

void CalculatorForm::LocaleChanged() noexcept {
  // Only the stored separator changes; the rating on show stays until the next change of a text.
  // If the read throws, the old separator is kept.
  RunHandler(view_, [this] { separator_ = ReadSeparator(); });
}

std::string_view CalculatorForm::Text(Input input) const { return entered_.*RowOf(input).text; }

void CalculatorForm::TakeText(Input input, std::string_view text) {
  std::string& held = entered_.*RowOf(input).text;
  if (held == text) return;
  // Stored before the handler runs, because the lookup and the rating read entered_, not the
  // argument.
  held = text;
  RunChangeHandler(input);
}

void CalculatorForm::SetTextAsTheProgram(Input input, std::string_view text) {
  const InputRow& row = RowOf(input);
  std::string& held = entered_.*row.text;
  const bool changed = held != text;
  if (!changed) return;
  // Stored before the view is told, so that a report of this same text would be taken as no
  // change.
  held = text;
  view_.ShowText(input, text);
  if (row.kind == InputKind::Field) RunChangeHandler(input);
}

void CalculatorForm::RunChangeHandler(Input input) {
  // Any text but a class name leaves the coefficients of the last class.
  if (input == Input::ShipClass) LookUpClass(entered_.shipClass, coefficients_);
  RecomputeRating();
}

// --- the rating ----------------------------------------------------------------

void CalculatorForm::RecomputeRating() {
  // An outcome that none of the branches below matches, such as the one RateCase words as
  // "incomplete", shows nothing: the label keeps its last rating.
  const RatingOutcome outcome = Rate(ViewsOf(entered_), coefficients_, separator_);
  if (const auto* label = std::get_if<RatingLabel>(&outcome)) {
    view_.ShowRating(label->text);
  } else if (std::holds_alternative<RatingNoClass>(outcome)) {
    view_.ShowMessage(kNoClassMessage);
  } else if (const auto* failure = std::get_if<RatingFailure>(&outcome)) {
    // The label keeps its text; the message is shown whole, even past a
    // pasted NUL.
    ShowError(failure->message);
  }
}

void CalculatorForm::ShowError(std::string_view message) {
  view_.ShowError(ErrorWindowText(message));
}

// --- keystroke filters -----------------------------------------------------------

char32_t CalculatorForm::DecimalMark() const { return DecimalMarkOf(separator_); }

std::string CalculatorForm::ReadSeparator() const {
  std::optional<std::string> read;
  // Calling an empty std::function throws, hence the test; no source and a source that gives
  // nothing both end in the default.
  if (readSeparator_) read = readSeparator_();
  return read ? *std::move(read) : std::string(kDefaultDecimalSeparator);
}

// --- focus highlighting, Clear and Exit ----------------------------------------

void CalculatorForm::ShowColour(Input input, InputColour colour) {
  // The enum's value is the index, so Input's values must stay below kInputCount. An empty entry
  // equals no colour, so the first order for each input is sent.
  std::optional<InputColour>& shown = colours_[static_cast<std::size_t>(input)];
  if (shown == colour) return;
  shown = colour;
  view_.ShowColour(input, colour);
}

void CalculatorForm::GreyAllInputs() {
  for (const InputRow& row : InputTable()) ShowColour(row.input, InputColour::Grey);
}

void CalculatorForm::HighlightEntered(Input input) {
  // ShowColour drops repeats, so moving from one input to another sends two orders: the old one
  // grey, the new one white.
  GreyAllInputs();
  ShowColour(input, InputColour::White);
}

void CalculatorForm::ClearAll() {
  // Each field that held text raises its change now; the rating it runs
  // stops at once at the hull, the first field emptied and the first it
  // reads.
  for (const InputRow& row : InputTable()) {
    if (row.kind == InputKind::Field) SetTextAsTheProgram(row.input, row.initialText);
  }
  // Emptied after the fields, whose change handlers may still write to the label; setting the
  // boxes below runs none, so it stays empty.
  view_.ShowRating("");
  for (const InputRow& row : InputTable()) {
    if (row.kind == InputKind::Box) SetTextAsTheProgram(row.input, row.initialText);
  }
  // Comes last because the view reports the focus entry back while this call runs, and
  // InputEntered then handles it nested. If the class box was already the last one entered, that
  // is no new entry.
  view_.MoveFocus(Input::ShipClass);
}

}  // namespace zmr
