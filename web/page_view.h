// SPDX-License-Identifier: MIT
// The calculator form's view in a web page: each order of the form calls the
// method of its name on the page's view object (web/page/controls.js), which
// carries it out on the DOM. The script reports the user's doings back
// through page_entry_points.cpp.
#pragma once

#include <array>
#include <string_view>

#include "form/calculator_view.h"

namespace zmr {

// The methods of the page's view that the module calls, by name: one per
// order of the form, in the order of CalculatorView's, then the browser's
// decimal separator. The page checks at its start that its view has each
// (web/page/bridge.js).
inline constexpr std::array<std::string_view, 8> kPageViewOrders = {
    "showText",  "showColour", "showRating", "showMessage",
    "showError", "moveFocus",  "close",      "decimalSeparator"};

class PageView final : public CalculatorView {
 public:
  void ShowText(Input input, std::string_view text) override;
  void ShowColour(Input input, InputColour colour) override;
  void ShowRating(std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void MoveFocus(Input input) override;
  void Close() override;
};

}  // namespace zmr
