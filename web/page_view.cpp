// SPDX-License-Identifier: MIT
#include "web/page_view.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstddef>

// One function per order, each calling the method of that name on the
// page's view object (Module.view, which the script hands the module before
// the form starts): a renamed or missing method fails by name, where a
// numbered order would reach the wrong branch. EM_JS rather than embind's
// interface implementation: embind's runtime would add some tens of
// kilobytes of loader and tables to a module that crosses seven calls.
//
// A JavaScript exception would unwind through the form's C++ frames without
// running a destructor, so none leaves these functions: the page logs it
// and goes on, as the handler boundary would.
EM_JS(void, zmr_page_show_text, (int input, const char* text, std::size_t length), {
  try {
    Module.view.showText(input, UTF8ToString(text, length));
  } catch (error) {
    console.error("zmr-calculate: showText failed:", error);
  }
});
EM_JS(void, zmr_page_show_colour, (int input, int white), {
  try {
    Module.view.showColour(input, white != 0);
  } catch (error) {
    console.error("zmr-calculate: showColour failed:", error);
  }
});
EM_JS(void, zmr_page_show_rating, (const char* text, std::size_t length), {
  try {
    Module.view.showRating(UTF8ToString(text, length));
  } catch (error) {
    console.error("zmr-calculate: showRating failed:", error);
  }
});
EM_JS(void, zmr_page_show_message, (const char* text, std::size_t length), {
  try {
    Module.view.showMessage(UTF8ToString(text, length));
  } catch (error) {
    console.error("zmr-calculate: showMessage failed:", error);
  }
});
EM_JS(void, zmr_page_show_error, (const char* text, std::size_t length), {
  try {
    Module.view.showError(UTF8ToString(text, length));
  } catch (error) {
    console.error("zmr-calculate: showError failed:", error);
  }
});
EM_JS(void, zmr_page_move_focus, (int input), {
  try {
    Module.view.moveFocus(input);
  } catch (error) {
    console.error("zmr-calculate: moveFocus failed:", error);
  }
});
EM_JS(void, zmr_page_close, (), {
  try {
    Module.view.close();
  } catch (error) {
    console.error("zmr-calculate: close failed:", error);
  }
});

namespace zmr {
namespace {

int Number(Input input) { return static_cast<int>(input); }

}  // namespace

void PageView::ShowText(Input input, std::string_view text) {
  zmr_page_show_text(Number(input), text.data(), text.size());
}

void PageView::ShowColour(Input input, InputColour colour) {
  zmr_page_show_colour(Number(input), colour == InputColour::White ? 1 : 0);
}

void PageView::ShowRating(std::string_view text) { zmr_page_show_rating(text.data(), text.size()); }

void PageView::ShowMessage(std::string_view text) {
  zmr_page_show_message(text.data(), text.size());
}

void PageView::ShowError(std::string_view text) { zmr_page_show_error(text.data(), text.size()); }

void PageView::MoveFocus(Input input) { zmr_page_move_focus(Number(input)); }

void PageView::Close() { zmr_page_close(); }

}  // namespace zmr
