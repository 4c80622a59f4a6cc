// SPDX-License-Identifier: MIT
// The module's exported functions: what the page's script reports to the
// calculator form, and what it asks of it. Texts cross as UTF-8 in the
// module's memory, with their lengths; a returned text stays valid until the
// next call that returns one.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "form/calculator_form.h"
#include "form/focus_entry.h"
#include "form/handler_boundary.h"
#include "form/inserted_text.h"
#include "form/item_stepping.h"
#include "form/mouse_wheel.h"
#include "model/text_to_number.h"
#include "web/page_description.h"
#include "web/page_view.h"

// The browser's decimal separator for its language, written by the script
// into memory it allocates (the caller frees it), or null where the browser
// gives none: the form then takes its default.
EM_JS(char*, zmr_page_decimal_separator, (), {
  let separator = null;
  try {
    separator = Module.view.decimalSeparator();
  } catch (error) {
    console.error("zmr-calculate: no decimal separator:", error);
  }
  if (typeof separator != "string") return 0;
  const length = lengthBytesUTF8(separator) + 1;
  const bytes = _malloc(length);
  if (bytes) stringToUTF8(separator, bytes, length);
  return bytes;
});

namespace {

std::optional<std::string> PageSeparator() {
  const std::unique_ptr<char, decltype(&std::free)> separator(zmr_page_decimal_separator(),
                                                              &std::free);
  if (!separator) return std::nullopt;
  return std::string(separator.get());
}

// The form on the page's view, from zmr_start to zmr_stop. The form keeps a
// reference to the view, so the two are built in place, never moved.
struct Page {
  zmr::PageView view;
  zmr::CalculatorForm form{view, PageSeparator};
};

std::optional<Page> page;
std::string returned;

// A form of its own on a view that shows nothing, which the page runs
// through a case while the user has not yet typed: the module's functions
// are compiled on their first call, which would otherwise come with the
// user's first keystroke.
class UnseenView final : public zmr::CalculatorView {
 public:
  void ShowText(zmr::Input, std::string_view) override {}
  void ShowColour(zmr::Input, zmr::InputColour) override {}
  void ShowRating(std::string_view) override {}
  void ShowMessage(std::string_view) override {}
  void ShowError(std::string_view) override {}
  void MoveFocus(zmr::Input) override {}
  void Close() override {}
};
struct WarmUp {
  UnseenView view;
  zmr::CalculatorForm form{view, [] { return std::optional<std::string>(); }};
};
std::optional<WarmUp> warmUp;

zmr::Input InputOf(int input) { return static_cast<zmr::Input>(input); }

bool IsInput(int input) { return input >= 0 && input < static_cast<int>(zmr::kInputCount); }

std::optional<zmr::FocusCause> CauseOf(int cause) {
  for (const auto& [known, name] : zmr::kPageFocusCauses) {
    if (static_cast<int>(known) == cause) return known;
  }
  return std::nullopt;
}

std::string_view Text(const char* text, std::size_t length) {
  return text ? std::string_view(text, length) : std::string_view();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zmr_describe() {
  returned = zmr::PageDescription();
  return returned.c_str();
}

EMSCRIPTEN_KEEPALIVE std::size_t zmr_returned_length() { return returned.size(); }

// Builds the form on the page's view and shows its first state: the script
// has taken its controls over and set Module.view.
EMSCRIPTEN_KEEPALIVE void zmr_start() {
  if (page) return;
  page.emplace();
  page->form.Start();
}

// The window closed: the form is gone until zmr_start builds a new one. Not
// to be called from within an order.
EMSCRIPTEN_KEEPALIVE void zmr_stop() { page.reset(); }

// The character the control receives for a typed one, or -1 to drop it.
EMSCRIPTEN_KEEPALIVE int zmr_character_typed(int input, unsigned typed) {
  if (!page || !IsInput(input)) return -1;
  const std::optional<char32_t> passed = page->form.CharacterTyped(InputOf(input), typed);
  return passed ? static_cast<int>(*passed) : -1;
}

// What is left of a text inserted in one piece over `replaced` characters
// of `before` (FilterInsertedText: its first line, filtered, cut to the
// room the length limit leaves).
EMSCRIPTEN_KEEPALIVE const char* zmr_filter_inserted(int input, const char* before,
                                                     std::size_t beforeLength, std::size_t replaced,
                                                     const char* inserted,
                                                     std::size_t insertedLength) {
  returned.clear();
  if (!page || !IsInput(input)) return returned.c_str();
  zmr::RunHandler(page->view, [&] {
    returned =
        zmr::FilterInsertedText(InputOf(input), Text(before, beforeLength), replaced,
                                Text(inserted, insertedLength), page->form.decimalSeparator());
  });
  return returned.c_str();
}

EMSCRIPTEN_KEEPALIVE void zmr_text_changed(int input, const char* text, std::size_t length) {
  if (page && IsInput(input)) page->form.TextChanged(InputOf(input), Text(text, length));
}

EMSCRIPTEN_KEEPALIVE void zmr_item_chosen(int input, std::size_t item) {
  if (page && IsInput(input)) page->form.ItemChosen(InputOf(input), item);
}

// The focus entered an input, by `cause` (a FocusCause, as the description
// names them): whether the page selects the input's whole text.
EMSCRIPTEN_KEEPALIVE int zmr_input_entered(int input, int cause) {
  const std::optional<zmr::FocusCause> known = CauseOf(cause);
  if (!page || !IsInput(input) || !known) return 0;
  return page->form.InputEntered(InputOf(input), *known) ? 1 : 0;
}

// Whether a wheel turn over the input changes it.
EMSCRIPTEN_KEEPALIVE int zmr_wheel_turns(int input, int hasFocus) {
  return IsInput(input) && zmr::WheelTurnsInput(zmr::RowOf(InputOf(input)).kind, hasFocus != 0);
}

// A box's item after a step of `step` from `current` (-1: none), or -1 for
// none (SteppedItem).
EMSCRIPTEN_KEEPALIVE int zmr_stepped_item(int input, int current, int step) {
  if (!IsInput(input)) return -1;
  const std::size_t count = zmr::RowOf(InputOf(input)).items.size();
  std::optional<std::size_t> from;
  if (current >= 0) from = static_cast<std::size_t>(current);
  const std::optional<std::size_t> next = zmr::SteppedItem(from, step, count);
  return next ? static_cast<int>(*next) : -1;
}

// The row an open list highlights after a move of `step` rows from
// `current` (-1: none) (MovedHighlight).
EMSCRIPTEN_KEEPALIVE int zmr_moved_highlight(int input, int current, int step) {
  if (!IsInput(input)) return -1;
  const std::size_t count = zmr::RowOf(InputOf(input)).items.size();
  if (count == 0) return -1;
  std::optional<std::size_t> from;
  if (current >= 0) from = static_cast<std::size_t>(current);
  return static_cast<int>(zmr::MovedHighlight(from, step, count));
}

EMSCRIPTEN_KEEPALIVE void zmr_clear_pressed() {
  if (page) page->form.ClearPressed();
}

EMSCRIPTEN_KEEPALIVE void zmr_exit_pressed() {
  if (page) page->form.ExitPressed();
}

EMSCRIPTEN_KEEPALIVE void zmr_locale_changed() {
  if (page) page->form.LocaleChanged();
}

// One step of the warm-up, `step` from 0 on: returns whether another
// follows. Each step compiles what is new to it, and is short, so that the
// page stays free between them: the form built and started; each input
// filled as a user fills it (a box's first item chosen, a field's text
// typed and pasted); a number converted, as the rating converts each text;
// and the last input, which rates.
EMSCRIPTEN_KEEPALIVE int zmr_warm(int step) {
  constexpr int kLastInput = static_cast<int>(zmr::kInputCount) - 1;
  constexpr int kConversion = 1 + kLastInput;
  if (step == 0) {
    warmUp.emplace();
    warmUp->form.Start();
    return 1;
  }
  if (!warmUp || step < 0 || step > kConversion + 1) {
    warmUp.reset();
    return 0;
  }
  zmr::CalculatorForm& form = warmUp->form;
  if (step == kConversion) {
    static_cast<void>(zmr::TextToNumber("1", form.decimalSeparator()));
    return 1;
  }
  const int input = step <= kLastInput ? step - 1 : kLastInput;
  const zmr::InputRow& row = zmr::InputTable()[static_cast<std::size_t>(input)];
  form.InputEntered(row.input, zmr::FocusCause::Keyboard);
  if (!row.items.empty()) {
    form.ItemChosen(row.input, 0);
  } else {
    form.CharacterTyped(row.input, U'1');
    zmr::RunHandler(warmUp->view, [&] {
      form.TextChanged(row.input,
                       zmr::FilterInsertedText(row.input, "", 0, "1", form.decimalSeparator()));
    });
  }
  return 1;
}

// The text the form holds for an input.
EMSCRIPTEN_KEEPALIVE const char* zmr_text(int input) {
  returned.clear();
  if (page && IsInput(input)) returned = page->form.Text(InputOf(input));
  return returned.c_str();
}

}  // extern "C"
