// SPDX-License-Identifier: MIT
// The calculator window on Windows: a Win32 view of the calculator form.
// It builds its controls from the form's table, passes what the user does
// to the form and carries out the form's orders; it holds no arithmetic.
//
// Its window class is TForm1, the name the Linux window's class has, so
// that desktop automation finds either by class. Controls carry fixed IDs,
// which Windows' own tools and the tests read: the inputs 101 to 109 in the
// table's order, "Очистить" 201, "Выход" 202, the rating 301.
//
// Everything it draws is laid out by the form (input_table.h,
// window_layout.h) and drawn at the screen's whole factor (whole_factor.h),
// again when Windows moves it to a screen of another density.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "form/calculator_form.h"
#include "form/calculator_view.h"
#include "form/input_table.h"
#include "form/window_layout.h"
#include "win32/gdi_object.h"
#include "win32/message_windows.h"

namespace zmr::win32 {

inline constexpr wchar_t kWindowClassName[] = L"TForm1";

inline constexpr int kFirstInputId = 101;
inline constexpr int kClearId = 201;
inline constexpr int kExitId = 202;
inline constexpr int kRatingId = 301;

class CalculatorWindow final : public CalculatorView {
 public:
  // Creates and shows the window at its designed place, at the whole factor
  // of its screen. Its message and error windows are message boxes unless
  // `messages` shows them. Throws StartFailure when Windows refuses a step.
  CalculatorWindow(HINSTANCE instance, CalculatorForm::SeparatorSource separator,
                   std::unique_ptr<MessageWindows> messages = nullptr);
  ~CalculatorWindow() override;
  CalculatorWindow(const CalculatorWindow&) = delete;
  CalculatorWindow& operator=(const CalculatorWindow&) = delete;

  // Takes messages until the window is closed: the program's exit status.
  int Run();
  HWND handle() const { return window_; }
  // The whole factor the window is laid out at: kept on the window, where
  // each of its controls reads it too (whole_factor.h).
  int factor() const;

  // How the form's texts become Windows' (Wide): a test's seam, to make
  // the conversion fail while the window sets a text.
  using TextConversion = std::wstring (*)(std::string_view utf8);
  void ConvertTextsWith(TextConversion conversion) { toWide_ = conversion; }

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
  // Keeps `wholeFactor` as the window's, then places and sizes every control,
  // and their fonts, at it.
  void LayOut(int wholeFactor);
  // The window's client area at factor(), its top-left corner kept there.
  void SizeWindow(POINT outerCorner);
  void DpiChanged(UINT dpi);
  RECT Scaled(const Rect& designed) const;
  HWND FixedControlWindow(FixedControl control) const;
  void Command(int id, int code);
  void Paint(HDC dc);
  LRESULT InputColours(HDC dc, HWND control);
  void Activated(bool active);
  void Entered(Input input);

  HWND Control(Input input) const { return controls_[static_cast<std::size_t>(input)]; }
  std::optional<Input> InputOf(HWND control) const;

  HWND window_ = nullptr;
  Bitmap picture_;
  std::array<HWND, kInputCount> controls_{};   // a field, or a box
  std::array<HWND, kInputCount> editParts_{};  // where its text is typed
  std::array<InputColour, kInputCount> colours_{};
  Brush white_;
  Brush grey_;
  HWND rating_ = nullptr;
  HWND clear_ = nullptr;
  HWND exit_ = nullptr;
  // The control that had the focus when the window was last deactivated.
  HWND lastFocus_ = nullptr;
  // Set while the program itself sets a text: the change is not the user's.
  bool settingText_ = false;
  TextConversion toWide_;
  std::unique_ptr<MessageWindows> messages_;
  CalculatorForm form_;
};

}  // namespace zmr::win32
