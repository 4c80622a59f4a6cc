// SPDX-License-Identifier: MIT
#include "win32/calculator_window.h"

#include <cwchar>

#include "form/application_title.h"
#include "form/handler_boundary.h"
#include "win32/accessible_names.h"
#include "win32/edit_part.h"
#include "win32/flat_button.h"
#include "win32/flat_combo_box.h"
#include "win32/message_box_windows.h"
#include "win32/parent_background.h"
#include "win32/plain_edit.h"
#include "win32/rating_label.h"
#include "win32/window_font.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

constexpr wchar_t kClassName[] = L"ZmrCalculatorWindow";
constexpr POINT kDesignedPlace{394, 212};  // the outer top-left corner
constexpr SIZE kClientSize{196, 317};      // exactly the background picture
constexpr int kListRows = 8;
constexpr int kItemHeight = 16;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// No system menu: the title bar shows the caption alone, and the window
// cannot be resized, minimised or maximised by itself.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

RECT Place(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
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
  kind.lpszClassName = kClassName;
  RegisterClassExW(&kind);
}

}  // namespace

CalculatorWindow::CalculatorWindow(HINSTANCE instance, CalculatorForm::SeparatorSource separator,
                                   std::unique_ptr<MessageWindows> messages)
    : messages_(messages ? std::move(messages) : std::make_unique<MessageBoxWindows>()),
      form_(*this, std::move(separator)) {
  colours_.fill(InputColour::Grey);
  white_ = CreateSolidBrush(kWhite);
  grey_ = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
  picture_ = static_cast<HBITMAP>(
      LoadImageW(instance, L"BACKGROUND", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  RegisterWindowClass(instance, WindowProc);
  RECT outer{0, 0, kClientSize.cx, kClientSize.cy};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  CreateWindowExW(kExStyle, kClassName, Wide(kWindowCaption).c_str(), kStyle, kDesignedPlace.x,
                  kDesignedPlace.y, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                  nullptr, instance, this);
  if (window_ == nullptr) return;
  CreateControls();
  form_.Start();
  // Shown at once; its first activation gives the focus to the class box.
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
}

CalculatorWindow::~CalculatorWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  DeleteObject(white_);
  DeleteObject(grey_);
  if (picture_ != nullptr) DeleteObject(picture_);
}

int CalculatorWindow::Run() {
  if (window_ == nullptr) return 1;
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
  // Created in the tab order, which Tab follows.
  std::array<const InputRow*, kInputCount> byTab{};
  for (const InputRow& row : InputTable()) byTab[static_cast<std::size_t>(row.tabPlace)] = &row;
  const HFONT inputFont = WindowFont(13, true);
  for (const InputRow* row : byTab) {
    const auto index = static_cast<std::size_t>(row->input);
    const int id = kFirstInputId + static_cast<int>(index);
    if (row->kind == InputKind::Field) {
      controls_[index] = CreatePlainEdit(window_, id, row->rect, inputFont, row->maxLength);
      editParts_[index] = controls_[index];
    } else {
      controls_[index] =
          CreateFlatComboBox(window_, id, row->rect, inputFont, row->items, kListRows, kItemHeight);
      editParts_[index] = EditPartOf(controls_[index]);
    }
    const Input input = row->input;
    TakeOverEditPart(editParts_[index],
                     [this, input](char32_t typed) { return form_.CharacterTyped(input, typed); });
  }
  rating_ = CreateRatingLabel(window_, kRatingId, Place(10, 255, 176, 24), WindowFont(19, true));
  CreateFlatButton(window_, kClearId, Place(13, 287, 81, 22), L"Очистить", inputFont);
  CreateFlatButton(window_, kExitId, Place(105, 287, 81, 22), L"Выход", inputFont);
  NameControlsForScreenReaders(window_);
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
      MeasureListItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam), kItemHeight);
      return TRUE;
    case WM_DRAWITEM:
      DrawListItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLOREDIT:
      return InputColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam));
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
      DeleteObject(grey_);
      grey_ = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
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
  // Entering by keyboard or by the program selects the whole text, so that
  // typing replaces it; a click places the caret instead.
  const bool byMouse = GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0;
  if (form_.InputEntered(input) && !byMouse) {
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
    for (const InputRow& row : InputTable()) {
      if (row.tabPlace == 0) target = Control(row.input);
    }
  }
  SetFocus(target);
}

LRESULT CalculatorWindow::InputColours(HDC dc, HWND control) {
  const std::optional<Input> input = InputOf(control);
  if (!input)
    return DefWindowProcW(window_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                          reinterpret_cast<LPARAM>(control));
  const bool white = colours_[static_cast<std::size_t>(*input)] == InputColour::White;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, white ? kWhite : GetSysColor(COLOR_GRAYTEXT));
  return reinterpret_cast<LRESULT>(white ? white_ : grey_);
}

void CalculatorWindow::Paint(HDC dc) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(source, picture_);
  BitBlt(dc, 0, 0, kClientSize.cx, kClientSize.cy, source, 0, 0, SRCCOPY);
  SelectObject(source, previous);
  DeleteDC(source);
  for (const InputRow& row : InputTable()) {
    if (row.kind != InputKind::Field) continue;
    const bool white = colours_[static_cast<std::size_t>(row.input)] == InputColour::White;
    PaintPlainEditFrame(dc, row.rect, white ? kWhite : GetSysColor(COLOR_GRAYTEXT));
  }
  // The slash between the two crew fields.
  HGDIOBJ font = SelectObject(dc, WindowFont(13, false));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  TextOutW(dc, 149, 196, L"/", 1);
  SelectObject(dc, font);
}

// --- the form's orders -------------------------------------------------------

void CalculatorWindow::ShowText(Input input, std::string_view text) {
  HWND control = Control(input);
  settingText_ = true;
  if (RowOf(input).kind == InputKind::Box) {
    // No item chosen, and the Down arrow starts again at the first item:
    // with none chosen, the list takes the item its caret was left on.
    SendMessageW(control, CB_SETCURSEL, 0, 0);
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  SetWindowTextW(control, Wide(text).c_str());
  settingText_ = false;
}

void CalculatorWindow::ShowColour(Input input, InputColour colour) {
  const auto index = static_cast<std::size_t>(input);
  if (colours_[index] == colour) return;
  colours_[index] = colour;
  const Rect& place = RowOf(input).rect;
  const RECT area = Place(place.left, place.top, place.width, place.height);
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
