// SPDX-License-Identifier: MIT
#include "web/page_view.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>

// Each order calls the page's view object, which the script hands the module
// as Module.view before the form starts. A JavaScript exception would unwind
// through the form's C++ frames without running a destructor, so none leaves
// these functions: the page logs it and goes on, as the handler boundary
// would.
EM_JS(void, zmr_page_order, (int order, int input, const char* text, std::size_t length), {
  try {
    Module.view.order(order, input, text ? UTF8ToString(text, length) : "");
  } catch (error) {
    console.error("zmr-calculate: the page could not carry out an order:", error);
  }
});

namespace zmr {
namespace {

// The orders' numbers, as the script's view object reads them.
enum class Order : int {
  ShowText,
  ShowColour,
  ShowRating,
  ShowMessage,
  ShowError,
  MoveFocus,
  Close,
};

void Send(Order order, int input = -1, std::string_view text = {}) {
  zmr_page_order(static_cast<int>(order), input, text.data(), text.size());
}

int Number(Input input) { return static_cast<int>(input); }

}  // namespace

void PageView::ShowText(Input input, std::string_view text) {
  Send(Order::ShowText, Number(input), text);
}

void PageView::ShowColour(Input input, InputColour colour) {
  Send(Order::ShowColour, Number(input), colour == InputColour::White ? "white" : "grey");
}

void PageView::ShowRating(std::string_view text) { Send(Order::ShowRating, -1, text); }

void PageView::ShowMessage(std::string_view text) { Send(Order::ShowMessage, -1, text); }

void PageView::ShowError(std::string_view text) { Send(Order::ShowError, -1, text); }

void PageView::MoveFocus(Input input) { Send(Order::MoveFocus, Number(input)); }

void PageView::Close() { Send(Order::Close); }

}  // namespace zmr
