// SPDX-License-Identifier: MIT
// A person's session on the form: the bytes are events a person can cause
// (a key typed into the focused input, a text pasted, a box's item chosen,
// Tab, Shift+Tab, a click into an input, Clear, new regional settings, OK on
// a message), played on a view that acts as the window's controls do. After
// every event, what must always hold:
//   - a rating is shown only while the eight inputs below the class box are
//     filled and the class box names a class, and it is the model's rating
//     of those texts;
//   - while the focus is in an input, it alone is white; before, none is;
//   - the form holds the texts the inputs show, and no field's text is
//     longer than its limit;
//   - no character outside an input's alphabet gets in by typing or
//     pasting: digits and Backspace, and the decimal mark in the decimal
//     fields; nothing into a box;
//   - after Clear every input shows its initial text, the rating is empty
//     and the focus is in the class box;
//   - the form sends only changes: no text or colour an input shows already;
//   - nothing escapes the handler boundary: an order of the view that
//     throws is shown in the error window (every entry point is noexcept:
//     an escape ends the run); after it the view may miss what the order
//     would have shown, so the rules on what it shows are no longer held.
// A broken rule aborts, and libFuzzer keeps the session.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "form/calculator_form.h"
#include "form/calculator_view.h"
#include "form/character_codes.h"
#include "form/decimal_mark.h"
#include "form/inserted_text.h"
#include "form/input_table.h"
#include "form/keystroke_filters.h"
#include "form/item_stepping.h"
#include "form/mouse_wheel.h"
#include "model/rating.h"
#include "model/ship_class_table.h"
#include "model/utf8.h"

namespace zmr {
namespace {

[[noreturn]] void Broken(const char* rule) {
  std::fprintf(stderr, "form session: %s\n", rule);
  std::abort();
}

std::size_t Index(Input input) { return static_cast<std::size_t>(input); }

std::size_t Characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// What a person can type or paste that a filter has to judge: the digits,
// both decimal keys, the Arabic decimal mark, a sign and an exponent,
// blanks, letters, control codes (Ctrl+V is 22), line ends, NUL, digits
// that are not ASCII (full-width, Arabic-Indic) and a code beyond Unicode.
constexpr std::array<char32_t, 32> kKeys = {
    U'0',  U'1',      U'2',      U'3',      U'4',       U'5',      U'6',      U'7',
    U'8',  U'9',      U',',      U'.',      kBackspace, U'\u066B', U'-',      U'e',
    U' ',  U'\u00A0', U'x',      U'\u0431', kEnter,     kEscape,   kDelete,   kLineFeed,
    U'\r', U'\u2028', U'\u0085', 22,        0,          U'\uFF11', U'\u0661', 0x110000};

// The separators the desktop may announce; nullopt: it cannot say.
const std::array<std::optional<std::string>, 6> kSeparators = {
    std::optional<std::string>(","),      std::optional<std::string>("."),
    std::optional<std::string>("\u066B"), std::nullopt,
    std::optional<std::string>("'"),      std::optional<std::string>(",,")};

// The window's controls without a toolkit: each input's text with the caret
// at its end and either all or nothing selected, the colours, the rating,
// the focus. It checks the form's orders as they come.
class SessionView final : public CalculatorView {
 public:
  explicit SessionView(const std::optional<std::string>& separator) : separator_(separator) {}
  void Attach(CalculatorForm& form) { form_ = &form; }

  void ShowText(Input input, std::string_view text) override {
    MayFail();
    if (shownAsHeld && texts[Index(input)] == text) Broken("a text the input shows is sent again");
    texts[Index(input)] = text;
    if (focus == input) selectedAll = false;
  }
  void ShowColour(Input input, InputColour colour) override {
    MayFail();
    if (shownAsHeld && colours[Index(input)] == colour)
      Broken("a colour the input shows is sent again");
    colours[Index(input)] = colour;
  }
  void ShowRating(std::string_view text) override {
    MayFail();
    rating = text;
    if (!text.empty()) CheckRating();
  }
  void ShowMessage(std::string_view) override {
    MayFail();
    dialogShown = true;
  }
  void ShowError(std::string_view) override {
    dialogShown = true;
    errorShown = true;
  }
  void MoveFocus(Input input) override {
    MayFail();
    Enter(input, FocusCause::Program);
  }
  void Close() override {}

  // --- what a person does ---

  void Enter(Input input, FocusCause cause) {
    if (focus == input) return;
    focus = input;
    selectedAll = form_->InputEntered(input, cause);
  }
  // A key typed into the focused input, as a field or a box takes it: the
  // form's filter first, then what it lets through replaces a selected
  // text, a Backspace deletes the last character, and the length limit
  // refuses what does not fit.
  void Type(char32_t key) {
    if (!focus) return;
    const Input input = *focus;
    const std::optional<char32_t> passed = form_->CharacterTyped(input, key);
    if (!passed) return;
    if (!InAlphabet(input, *passed))
      Broken("a typed character outside the input's alphabet got in");
    std::string text = texts[Index(input)];
    if (selectedAll) text.clear();
    if (*passed == kBackspace) {
      if (!selectedAll && !text.empty()) {
        while ((static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        text.pop_back();
      }
    } else {
      const int limit = RowOf(input).maxLength;
      if (limit > 0 && !selectedAll && Characters(text) >= static_cast<std::size_t>(limit)) return;
      text += EncodeUtf8(*passed);
    }
    Edit(input, text);
  }
  // A text pasted into the focused input, over its selection or at its end,
  // as the form's rule for text in one piece lets it in, the page's way.
  void Paste(std::string_view raw) {
    if (!focus) return;
    const Input input = *focus;
    const std::string& before = texts[Index(input)];
    const std::size_t replaced = selectedAll ? Characters(before) : 0;
    const std::string inserted = FilterInsertedText(input, before, replaced, raw, Separator());
    for (std::string_view left = inserted; !left.empty();) {
      const Utf8Character c = FirstUtf8Character(left);
      if (c.length == 0 || !InAlphabet(input, c.code) || c.code == kBackspace)
        Broken("a pasted character outside the input's alphabet got in");
      left.remove_prefix(c.length);
    }
    // Nothing left of it leaves the text and its selection as they were.
    if (inserted.empty()) return;
    Edit(input, (selectedAll ? std::string() : before) + inserted);
  }
  // The input's text changed by the user: the control reports it.
  void Edit(Input input, const std::string& text) {
    if (texts[Index(input)] == text) return;
    texts[Index(input)] = text;
    if (focus == input) selectedAll = false;
    form_->TextChanged(input, text);
  }
  // An item of a box chosen from its list, opened with a click, the choice
  // reported before the text, as some toolkits do.
  void Choose(Input box, std::size_t item) {
    Enter(box, FocusCause::Mouse);
    const std::string text(RowOf(box).items[item]);
    if (texts[Index(box)] == text) return;
    form_->ItemChosen(box, item);
    Edit(box, text);
  }
  // The wheel over an input, one notch.
  void TurnWheel(Input input, int notch) {
    const InputRow& row = RowOf(input);
    if (!WheelTurnsInput(row.kind, focus == input)) return;
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < row.items.size(); ++i) {
      if (row.items[i] == texts[Index(input)]) current = i;
    }
    if (const std::optional<std::size_t> next = SteppedItem(current, notch, row.items.size()))
      Choose(input, *next);
  }
  // The message or error window closed: the focus comes back where it was.
  void CloseDialog() {
    if (!dialogShown) return;
    dialogShown = false;
    if (focus) form_->InputEntered(*focus, FocusCause::ComingBack);
  }
  void SetSeparator(const std::optional<std::string>& separator) { separator_ = separator; }
  std::optional<std::string> separator() const { return separator_; }

  std::array<std::string, kInputCount> texts;
  std::array<std::optional<InputColour>, kInputCount> colours;
  std::string rating;
  std::optional<Input> focus;
  bool selectedAll = false;
  bool dialogShown = false;
  bool errorShown = false;
  // The view's next order throws, as a toolkit's call may; then whether one
  // did.
  bool failNextOrder = false;
  bool failed = false;
  // Start has shown every input's text, and no order has failed since: the
  // view shows all the form ordered, so the form has no cause to send a
  // text or colour again. (A control just built shows what its toolkit
  // gives it, which the form cannot know.)
  bool shownAsHeld = false;

 private:
  std::string Separator() const {
    return separator_.value_or(std::string(kDefaultDecimalSeparator));
  }
  bool InAlphabet(Input input, char32_t c) const {
    const InputRow& row = RowOf(input);
    if (row.kind == InputKind::Box) return false;
    if (c == kBackspace || (c >= U'0' && c <= U'9')) return true;
    return row.number == NumberKind::Decimal && c == DecimalMarkOf(Separator());
  }
  // The rating just shown against the model's for the texts the form
  // holds: a box's choice may be reported before the box shows it, and
  // after each event the texts shown are checked against the form's.
  void CheckRating() const {
    std::array<std::string_view, kInputCount> t;
    for (const InputRow& row : InputTable()) {
      t[Index(row.input)] = form_->Text(row.input);
      if (row.input != Input::ShipClass && t[Index(row.input)].empty())
        Broken("a rating is shown while an input is empty");
    }
    const ShipClassRow* shipClass = FindShipClass(t[Index(Input::ShipClass)]);
    if (shipClass == nullptr) Broken("a rating is shown while the class box names no class");
    const RatingInputs inputs{t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]};
    const RatingOutcome outcome = Rate(inputs, shipClass->coefficients, Separator());
    const auto* label = std::get_if<RatingLabel>(&outcome);
    if (label == nullptr || label->text != rating)
      Broken("the rating shown is not the model's for the texts");
  }

  void MayFail() {
    if (!failNextOrder) return;
    failNextOrder = false;
    failed = true;
    shownAsHeld = false;
    throw std::runtime_error("the view failed");
  }

  CalculatorForm* form_ = nullptr;
  std::optional<std::string> separator_;
};

// The bytes one at a time; past the end, zeros.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void CheckAlways(const SessionView& view, const CalculatorForm& form) {
  for (const InputRow& row : InputTable()) {
    const std::size_t i = Index(row.input);
    if (row.maxLength > 0 && Characters(view.texts[i]) > static_cast<std::size_t>(row.maxLength))
      Broken("a field's text is longer than its limit");
  }
  if (!view.shownAsHeld) return;
  std::size_t white = 0;
  for (const InputRow& row : InputTable()) {
    const std::size_t i = Index(row.input);
    if (view.colours[i] == InputColour::White) {
      ++white;
      if (view.focus != row.input) Broken("an input without the focus is white");
    }
    if (form.Text(row.input) != view.texts[i]) Broken("the form holds another text than shown");
  }
  if (white != (view.focus ? 1u : 0u)) Broken("not exactly one input white while focused");
}

void CheckCleared(const SessionView& view) {
  for (const InputRow& row : InputTable()) {
    if (view.texts[Index(row.input)] != row.initialText)
      Broken("after Clear an input does not show its initial text");
  }
  if (!view.rating.empty()) Broken("after Clear a rating is shown");
  if (view.focus != Input::ShipClass) Broken("after Clear the focus is not in the class box");
}

// Tab and Shift+Tab: the table's order, round.
Input Next(std::optional<Input> from) {
  return from ? static_cast<Input>((Index(*from) + 1) % kInputCount) : Input::ShipClass;
}
Input Previous(std::optional<Input> from) {
  return from ? static_cast<Input>((Index(*from) + kInputCount - 1) % kInputCount) : Input::Calibre;
}

}  // namespace
}  // namespace zmr

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zmr;
  Bytes bytes(data, size);
  // The first byte: the separator, and whether the view's orders may fail
  // (after a failure the rules on what the view shows are no longer held,
  // so only half the sessions have a view that may fail).
  const std::uint8_t first = bytes.Next();
  const bool failingView = (first & 0x80) != 0;
  SessionView view(kSeparators[(first & 0x7F) % kSeparators.size()]);
  CalculatorForm form(view, [&view] { return view.separator(); });
  view.Attach(form);
  form.Start();
  view.shownAsHeld = true;
  CheckAlways(view, form);
  view.Enter(Input::ShipClass, FocusCause::Program);  // the window's first activation
  while (!bytes.empty()) {
    const std::uint8_t event = bytes.Next();
    // A message or error window is modal: it is closed before anything else.
    if (event % 16 != 15) view.CloseDialog();
    view.errorShown = false;
    switch (event % 16) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        // Typing is what a person does most; the high bits pick the key.
        view.Type(kKeys[((event >> 4) + 16 * (event % 2)) % kKeys.size()]);
        break;
      case 6: {
        std::string pasted;
        for (int n = bytes.Next() % 8; n > 0; --n)
          pasted += EncodeUtf8(kKeys[bytes.Next() % kKeys.size()]);
        view.Paste(pasted);
        break;
      }
      case 7: {
        const Input box = (event >> 4) % 2 ? Input::Calibre : Input::ShipClass;
        view.Choose(box, bytes.Next() % RowOf(box).items.size());
        break;
      }
      case 8:
        view.Enter(Next(view.focus), FocusCause::Keyboard);  // Tab
        break;
      case 9:
        view.Enter(Previous(view.focus), FocusCause::Keyboard);  // Shift+Tab
        break;
      case 10:
        view.Enter(static_cast<Input>((event >> 4) % kInputCount), FocusCause::Mouse);
        break;
      case 11:
        form.ClearPressed();
        if (view.shownAsHeld && !view.failed) CheckCleared(view);
        break;
      case 12:
        view.SetSeparator(kSeparators[(event >> 4) % kSeparators.size()]);
        form.LocaleChanged();
        break;
      case 13:
        if (view.focus) view.TurnWheel(*view.focus, (event >> 4) % 2 ? 1 : -1);
        break;
      case 14:
        if (failingView) {
          view.failNextOrder = true;
        } else if (view.focus) {
          // Another window activated and this one again: no new entry.
          form.InputEntered(*view.focus, FocusCause::ComingBack);
        }
        break;
      case 15:
        view.CloseDialog();  // OK on the message
        break;
    }
    if (view.failed) {
      // The error window tells, and what the view missed stays missed.
      if (!view.errorShown) Broken("an order that failed was not shown in the error window");
      view.failed = false;
    }
    CheckAlways(view, form);
  }
  return 0;
}
