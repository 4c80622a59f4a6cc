// SPDX-License-Identifier: MIT
// The calculator window on Windows: a Win32 view of the calculator form.
// It builds its controls from the form's table, passes what the user does
// to the form and carries out the form's orders; it holds no arithmetic.
//
// Controls carry fixed IDs, which Windows' own tools and the tests read:
// the inputs 101 to 109 in the table's order, "Очистить" 201, "Выход" 202,
// the rating 301.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "form/calculator_form.h"
#include "form/calculator_view.h"
#include "form/input_table.h"
#include "win32/message_windows.h"

namespace zmr::win32 {

inline constexpr int kFirstInputId = 101;
inline constexpr int kClearId = 201;
inline constexpr int kExitId = 202;
inline constexpr int kRatingId = 301;

class CalculatorWindow final : public CalculatorView {
 public:
  // Creates and shows the window at its designed place. Its message and
  // error windows are message boxes unless `messages` shows them.
  CalculatorWindow(HINSTANCE instance, CalculatorForm::SeparatorSource separator,
                   std::unique_ptr<MessageWindows> messages = nullptr);
  ~CalculatorWindow() override;
  CalculatorWindow(const CalculatorWindow&) = delete;
  CalculatorWindow& operator=(const CalculatorWindow&) = delete;

  // Takes messages until the window is closed: the program's exit status.
  int Run();
  HWND handle() const { return window_; }

  // The form's orders.
  void ShowText(Input input, std::string_view text) override;
  void ShowColour(Input input, InputColour colour) override;
  void ShowRating(std::string_view text) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(std::string_view text) override;
  void MoveFocus(Input input) override;
  void Close() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Command(int id, int code);
  void Paint(HDC dc);
  LRESULT InputColours(HDC dc, HWND control);
  void Activated(bool active);
  void Entered(Input input);

  HWND Control(Input input) const { return controls_[static_cast<std::size_t>(input)]; }
  std::optional<Input> InputOf(HWND control) const;

  HWND window_ = nullptr;
  HBITMAP picture_ = nullptr;
  std::array<HWND, kInputCount> controls_{};   // a field, or a box
  std::array<HWND, kInputCount> editParts_{};  // where its text is typed
  std::array<InputColour, kInputCount> colours_{};
  HBRUSH white_ = nullptr;
  HBRUSH grey_ = nullptr;
  HWND rating_ = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND lastFocus_ = nullptr;
  // Set while the program itself sets a text: the change is not the user's.
  bool settingText_ = false;
  std::unique_ptr<MessageWindows> messages_;
  CalculatorForm form_;
};

}  // namespace zmr::win32
