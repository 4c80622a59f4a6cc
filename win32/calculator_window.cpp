// SPDX-License-Identifier: MIT
#include "win32/calculator_window.h"

#include <cwchar>

#include "form/application_title.h"
#include "form/handler_boundary.h"
#include "win32/accessible_names.h"
#include "win32/colours.h"
#include "win32/custom_control.h"
#include "win32/dc_selection.h"
#include "win32/device_context.h"
#include "win32/edit_part.h"
#include "win32/flat_button.h"
#include "win32/flat_combo_box.h"
#include "win32/message_box_windows.h"
#include "win32/parent_background.h"
#include "win32/plain_edit.h"
#include "win32/rating_label.h"
#include "win32/scoped_flag.h"
#include "win32/start_failure.h"
#include "win32/whole_factor.h"
#include "win32/window_class.h"
#include "win32/window_font.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

// No system menu: the title bar shows the caption alone, and the window
// cannot be resized, minimised or maximised by itself.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

void RegisterMainClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW kind{};
  kind.cbSize = sizeof kind;
  kind.lpfnWndProc = procedure;
  kind.hInstance = instance;
  kind.hIcon = LoadIconW(instance, L"MAINICON");
  kind.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  kind.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The window's own background, hidden under the picture.
  kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  kind.lpszClassName = kWindowClassName;
  RegisterWindowClassOnce(kind);
}

HBITMAP LoadPicture(HINSTANCE instance) {
  auto* picture = static_cast<HBITMAP>(
      LoadImageW(instance, L"BACKGROUND", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (picture == nullptr) {
    const DWORD error = GetLastError();
    throw StartFailure("LoadImageW BACKGROUND", error);
  }
  return picture;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP description{};
  GetObjectW(bitmap, sizeof description, &description);
  return {description.bmWidth, description.bmHeight};
}

}  // namespace

CalculatorWindow::CalculatorWindow(HINSTANCE instance, CalculatorForm::SeparatorSource separator,
                                   std::unique_ptr<MessageWindows> messages)
    : picture_(LoadPicture(instance)),
      white_(CreateSolidBrush(ColourRef(kWhite))),
      grey_(CreateSolidBrush(ColourRef(kUnfocusedInput))),
      toWide_(&Wide),
      messages_(messages ? std::move(messages) : std::make_unique<MessageBoxWindows>()),
      form_(*this, std::move(separator)) {
  colours_.fill(InputColour::Grey);
  RegisterMainClass(instance, WindowProc);
  // Made hidden at the design's size, then laid out at the factor of the
  // screen Windows put it on.
  CreateWindowExW(kExStyle, kWindowClassName, Wide(kWindowCaption).c_str(), kStyle, kWindowPlace.x,
                  kWindowPlace.y, kClientSize.width, kClientSize.height, nullptr, nullptr, instance,
                  this);
  if (window_ == nullptr) {
    const DWORD error = GetLastError();
    throw StartFailure("CreateWindowExW " + Utf8(kWindowClassName), error);
  }
  try {
    CreateControls();
    LayOut(WholeFactor(static_cast<int>(GetDpiForWindow(window_)), USER_DEFAULT_SCREEN_DPI));
    // The designed place is in the pixels of the design too, as the Linux
    // window's is in the desktop's logical pixels.
    SizeWindow({kWindowPlace.x * factor(), kWindowPlace.y * factor()});
    form_.Start();
  } catch (...) {
    DestroyWindow(window_);
    throw;
  }
  // Shown at once; its first activation gives the focus to the class box.
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

CalculatorWindow::~CalculatorWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

int CalculatorWindow::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab and Shift+Tab go round the inputs.
    if (IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void CalculatorWindow::CreateControls() {
  // Created in the table's order, the tab order, which Tab follows.
  for (const InputRow& tableRow : InputTable()) {
    const InputRow* row = &tableRow;
    const auto index = static_cast<std::size_t>(row->input);
    const int id = kFirstInputId + static_cast<int>(index);
    if (row->kind == InputKind::Field) {
      controls_[index] = CreatePlainEdit(window_, id, row->maxLength);
      editParts_[index] = controls_[index];
    } else {
      controls_[index] = CreateFlatComboBox(window_, id, row->items);
      if (controls_[index] != nullptr) editParts_[index] = EditPartOf(controls_[index]);
    }
    if (editParts_[index] == nullptr) {
      const DWORD error = GetLastError();
      throw StartFailure(std::string("CreateWindowExW ") + row->designerName, error);
    }
    const Input input = row->input;
    TakeOverEditPart(editParts_[index],
                     [this, input](char32_t typed) { return form_.CharacterTyped(input, typed); });
  }
  rating_ = CreateRatingLabel(window_, kRatingId);
  clear_ = CreateFlatButton(window_, kClearId, Wide(RowOf(FixedControl::ClearButton).text).c_str());
  exit_ = CreateFlatButton(window_, kExitId, Wide(RowOf(FixedControl::ExitButton).text).c_str());
  NameControlsForScreenReaders(window_);
}

int CalculatorWindow::factor() const { return WholeFactorOf(window_); }

RECT CalculatorWindow::Scaled(const Rect& designed) const { return ScaledRect(designed, factor()); }

HWND CalculatorWindow::FixedControlWindow(FixedControl control) const {
  switch (control) {
    case FixedControl::ClearButton:
      return clear_;
    case FixedControl::ExitButton:
      return exit_;
    case FixedControl::Rating:
      return rating_;
    case FixedControl::Picture:
    case FixedControl::Slash:
      break;
  }
  return nullptr;  // painted by the window itself
}

void CalculatorWindow::LayOut(int wholeFactor) {
  KeepWholeFactor(window_, wholeFactor);
  const int n = factor();
  const HFONT inputFont = WindowFont(kInputFont, n);
  for (const InputRow& row : InputTable()) {
    HWND control = Control(row.input);
    if (row.kind == InputKind::Field) {
      PlacePlainEdit(control, Scaled(row.rect), inputFont);
    } else {
      PlaceFlatComboBox(control, Scaled(row.rect), inputFont, kListRows, kListItemHeight * n);
    }
  }
  for (const FixedControlRow& row : FixedControlTable()) {
    if (HWND control = FixedControlWindow(row.control)) {
      PlaceCustomControl(control, Scaled(row.rect), WindowFont(row.font, n));
    }
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CalculatorWindow::SizeWindow(POINT outerCorner) {
  const SIZE client{kClientSize.width * factor(), kClientSize.height * factor()};
  // The frame and title bar at the window's own density, which Windows
  // has set before it asks for a new size.
  RECT outer{0, 0, client.cx, client.cy};
  AdjustWindowRectExForDpi(&outer, kStyle, FALSE, kExStyle, GetDpiForWindow(window_));
  SIZE size{outer.right - outer.left, outer.bottom - outer.top};
  for (int step = 0; step < 2; ++step) {
    SetWindowPos(window_, nullptr, outerCorner.x, outerCorner.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A window manager's frame (wine's, say) may differ from what Windows
    // says of its own: measured, and put right once.
    RECT now{};
    GetClientRect(window_, &now);
    if (now.right == client.cx && now.bottom == client.cy) break;
    size.cx += client.cx - now.right;
    size.cy += client.cy - now.bottom;
  }
}

void CalculatorWindow::DpiChanged(UINT dpi) {
  // Moved to a screen of another density: drawn anew at its factor, the
  // top-left corner where it was (not where Windows suggests).
  RECT outer{};
  GetWindowRect(window_, &outer);
  const int wholeFactor = WholeFactor(static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  if (wholeFactor != factor()) LayOut(wholeFactor);
  SizeWindow({outer.left, outer.top});
}

std::optional<Input> CalculatorWindow::InputOf(HWND control) const {
  for (std::size_t i = 0; i < kInputCount; ++i) {
    if (controls_[i] == control || editParts_[i] == control) return static_cast<Input>(i);
  }
  return std::nullopt;
}

LRESULT CALLBACK CalculatorWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<CalculatorWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<CalculatorWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    ForgetWholeFactor(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // The one place where an error leaves a handler: no exception unwinds
  // through Windows' message dispatch.
  LRESULT result = 0;
  if (!RunHandler(*self, [&] { result = self->Handle(message, wParam, lParam); })) return 0;
  return result;
}

LRESULT CalculatorWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area
    case WM_PAINT: {
      BufferedPaint paint(window_);
      Paint(paint.dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      Paint(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_MEASUREITEM:
      MeasureListItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), kListItemHeight * factor());
      return TRUE;
    case WM_DRAWITEM:
      DrawListItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLOREDIT:
      return InputColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      Activated(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SETTINGCHANGE:
      if (lParam != 0 && std::wcscmp(reinterpret_cast<const wchar_t*>(lParam), L"intl") == 0) {
        form_.LocaleChanged();
      }
      break;
    case WM_SYSCOLORCHANGE:
      // A new desktop colour scheme: its grey for the inputs without focus.
      grey_.reset(CreateSolidBrush(ColourRef(kUnfocusedInput)));
      InvalidateRect(window_, nullptr, FALSE);
      for (HWND control : controls_) InvalidateRect(control, nullptr, TRUE);
      for (HWND part : editParts_) InvalidateRect(part, nullptr, TRUE);
      break;
    case WM_CLOSE:
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void CalculatorWindow::Command(int id, int code) {
  if (id == kClearId && code == BN_CLICKED) return form_.ClearPressed();
  if (id == kExitId && code == BN_CLICKED) return form_.ExitPressed();
  if (id < kFirstInputId || id >= kFirstInputId + static_cast<int>(kInputCount)) return;
  const auto input = static_cast<Input>(id - kFirstInputId);
  HWND control = Control(input);
  switch (code) {
    case EN_SETFOCUS:
    case CBN_SETFOCUS:
      Entered(input);
      break;
    case EN_CHANGE:
    case CBN_EDITCHANGE:
      if (!settingText_) form_.TextChanged(input, Utf8(WindowText(control)));
      break;
    case CBN_SELCHANGE:
      // The box's text follows the choice only after this notification.
      if (const auto item = SendMessageW(control, CB_GETCURSEL, 0, 0); item != CB_ERR) {
        form_.ItemChosen(input, static_cast<std::size_t>(item));
      }
      break;
    default:
      break;
  }
}

void CalculatorWindow::Entered(Input input) {
  // Windows says nothing of how the focus came: a mouse button held down
  // while it arrives is a click, and Tab goes through the message loop.
  FocusCause cause = FocusCause::Program;
  if (GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0) {
    cause = FocusCause::Mouse;
  } else if (GetKeyState(VK_TAB) < 0) {
    cause = FocusCause::Keyboard;
  }
  if (form_.InputEntered(input, cause)) {
    SendMessageW(editParts_[static_cast<std::size_t>(input)], EM_SETSEL, 0, -1);
  }
}

void CalculatorWindow::Activated(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(window_, focus)) lastFocus_ = focus;
    return;
  }
  // Back to the control that had the focus; at the first activation the
  // first in the tab order, the class box.
  HWND target = lastFocus_;
  if (target == nullptr || !IsWindow(target)) {
    target = Control(InputTable().front().input);
  }
  SetFocus(target);
}

LRESULT CalculatorWindow::InputColours(HDC dc, HWND control) {
  const std::optional<Input> input = InputOf(control);
  if (!input)
    return DefWindowProcW(window_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
  const bool white = colours_[static_cast<std::size_t>(*input)] == InputColour::White;
  SetTextColor(dc, ColourRef(kInputText));
  SetBkColor(dc, white ? ColourRef(kWhite) : ColourRef(kUnfocusedInput));
  return reinterpret_cast<LRESULT>(white ? white_.get() : grey_.get());
}

void CalculatorWindow::Paint(HDC dc) {
  // The picture by whole pixels: each of its pixels an n-by-n square.
  const int n = factor();
  const Rect& picture = RowOf(FixedControl::Picture).rect;
  const SIZE size = BitmapSize(picture_.get());
  {
    const MemoryDc source(dc);
    const DcSelection selected(source.get(), picture_.get());
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, picture.left * n, picture.top * n, size.cx * n, size.cy * n, source.get(), 0, 0,
               size.cx, size.cy, SRCCOPY);
  }
  for (const InputRow& row : InputTable()) {
    if (row.kind != InputKind::Field) continue;
    const bool white = colours_[static_cast<std::size_t>(row.input)] == InputColour::White;
    PaintPlainEditFrame(dc, Scaled(row.rect),
                        white ? ColourRef(kWhite) : ColourRef(kUnfocusedInput),
                        ColourRef(kFieldFrame), n);
  }
  const FixedControlRow& slash = RowOf(FixedControl::Slash);
  const DcSelection font(dc, WindowFont(slash.font, n));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColourRef(DesktopColour::WindowText));
  const std::wstring text = Wide(slash.text);
  TextOutW(dc, slash.rect.left * n, slash.rect.top * n, text.c_str(),
           static_cast<int>(text.size()));
}

// --- the form's orders -------------------------------------------------------

void CalculatorWindow::ShowText(Input input, std::string_view text) {
  HWND control = Control(input);
  const ScopedFlag setting(settingText_);
  if (RowOf(input).kind == InputKind::Box) {
    // No item chosen, and the Down arrow starts again at the first item:
    // with none chosen, the list takes the item its caret was left on.
    SendMessageW(control, CB_SETCURSEL, 0, 0);
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  SetWindowTextW(control, toWide_(text).c_str());
}

void CalculatorWindow::ShowColour(Input input, InputColour colour) {
  const auto index = static_cast<std::size_t>(input);
  colours_[index] = colour;
  const RECT area = Scaled(RowOf(input).rect);
  InvalidateRect(window_, &area, FALSE);  // a field's frame and margin
  InvalidateRect(controls_[index], nullptr, TRUE);
  InvalidateRect(editParts_[index], nullptr, TRUE);
}

void CalculatorWindow::ShowRating(std::string_view text) {
  SetWindowTextW(rating_, Wide(text).c_str());
}

void CalculatorWindow::ShowMessage(std::string_view text) { messages_->ShowMessage(window_, text); }

void CalculatorWindow::ShowError(std::string_view text) { messages_->ShowError(window_, text); }

void CalculatorWindow::MoveFocus(Input input) { SetFocus(Control(input)); }

void CalculatorWindow::Close() { PostMessageW(window_, WM_CLOSE, 0, 0); }

}  // namespace zmr::win32
