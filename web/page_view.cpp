// SPDX-License-Identifier: MIT
#include "web/page_view.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>
#include <optional>
#include <string_view>

// Every order calls the method of its name (kPageViewOrders) on the page's
// view object (Module.view, which the script hands the module before the
// form starts), through this one function: a renamed or missing method
// fails by name, and the page checks at its start that none is missing.
// EM_JS rather than embind's interface implementation: embind's runtime
// would add some tens of kilobytes of loader and tables to a module that
// crosses seven calls. An order's arguments: an input's index where
// `input` is not negative, a text where `text` is not null, a flag where
// `flag` is not negative.
//
// A JavaScript exception would unwind through the form's C++ frames without
// running a destructor, so none leaves this function: the page logs it and
// goes on, as the handler boundary would.
EM_JS(void, zmr_page_order,
      (const char* name, int input, const char* text, std::size_t length, int flag), {
        const order = UTF8ToString(name);
        const args = [];
        if (input >= 0) args.push(input);
        if (text) args.push(UTF8ToString(text, length));
        if (flag >= 0) args.push(flag != 0);
        try {
          Module.view[order](... args);
        } catch (error) {
          console.error("zmr-calculate: " + order + " failed:", error);
        }
      });

namespace zmr {
namespace {

constexpr int kNone = -1;
// Any text, the empty one too, as a pointer the script reads.
constexpr char kEmpty[] = "";

enum Order : std::size_t {
  kShowText,
  kShowColour,
  kShowRating,
  kShowMessage,
  kShowError,
  kMoveFocus,
  kClose,
};

void Give(Order order, int input, std::optional<std::string_view> text = std::nullopt,
          int flag = kNone) {
  // The names are literals, so each is terminated.
  const char* name = kPageViewOrders[order].data();
  if (!text) {
    zmr_page_order(name, input, nullptr, 0, flag);
  } else {
    zmr_page_order(name, input, text->empty() ? kEmpty : text->data(), text->size(), flag);
  }
}

int Number(Input input) { return static_cast<int>(input); }

}  // namespace

void PageView::ShowText(Input input, std::string_view text) {
  Give(kShowText, Number(input), text);
}

void PageView::ShowColour(Input input, InputColour colour) {
  Give(kShowColour, Number(input), std::nullopt, colour == InputColour::White ? 1 : 0);
}

void PageView::ShowRating(std::string_view text) { Give(kShowRating, kNone, text); }

void PageView::ShowMessage(std::string_view text) { Give(kShowMessage, kNone, text); }

void PageView::ShowError(std::string_view text) { Give(kShowError, kNone, text); }

void PageView::MoveFocus(Input input) { Give(kMoveFocus, Number(input)); }

void PageView::Close() { Give(kClose, kNone); }

}  // namespace zmr
