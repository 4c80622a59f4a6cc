// SPDX-License-Identifier: MIT
// Reads the calculator's window from outside, as any other program may:
// through the ordinary window functions only, never inside the program. The
// wine test (zmr_calculate_wine_test.sh) runs it beside the calculator, in
// the same prefix and on the same display, and reads its lines.
//   window_probe [--wait SECONDS] main       the window: place, size, caption,
//                                            styles, which control has the focus,
//                                            which drop-down list is open
//   window_probe [--wait SECONDS] controls   one line per control: ID, class,
//                                            client rectangle, text
//   window_probe [--wait SECONDS] text ID    the text of the control with that ID
//   window_probe [--wait SECONDS] names      one line per control as a screen
//                                            reader reads it (Active Accessibility,
//                                            AccessibleObjectFromWindow): ID, name,
//                                            role, value; a box's text part
//                                            follows its box as ID/text
//   window_probe [--wait SECONDS] message    the open message box titled
//                                            "ZMR calculate": title, text, owner
//   window_probe [--wait SECONDS] close      asks the window to close (WM_CLOSE),
//                                            as a taskbar's "Close window" does
//   window_probe layout                      the window as the form designs it,
//                                            with no window needed: "X Y WIDTH
//                                            HEIGHT", its outer corner on the
//                                            screen and its client size at 96 dpi
// Lines are NAME<TAB>VALUE in UTF-8; a text's tab, line end and backslash are
// written \t, \n, \r and \\, so that each value stays on its line. Exit
// status 0, 1 when the window is not there (after waiting up to SECONDS),
// 2 for a wrong command line.
#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "form/input_table.h"
#include "form/window_layout.h"
#include "win32/calculator_window.h"
#include "platform/wide_text.h"

namespace {

using zmr::Utf8;

// The calculator's window class: it is found by class, as desktop
// automation finds it.
constexpr wchar_t kWindowClass[] = L"TForm1";
constexpr wchar_t kMessageTitle[] = L"ZMR calculate";
// A window that no longer answers must not hang the test: its text is
// then reported as missing.
constexpr UINT kAnswerMilliseconds = 5000;

std::string Escaped(std::wstring_view text) {
  std::wstring out;
  for (const wchar_t c : text) {
    switch (c) {
      case L'\\':
        out += L"\\\\";
        break;
      case L'\t':
        out += L"\\t";
        break;
      case L'\n':
        out += L"\\n";
        break;
      case L'\r':
        out += L"\\r";
        break;
      default:
        out += c;
    }
  }
  return Utf8(out);
}

// A console gets characters, anything else (the test's pipe) UTF-8 bytes.
void Print(const std::string& line) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const std::string text = line + "\n";
  DWORD mode;
  DWORD written;
  if (GetConsoleMode(out, &mode)) {
    const std::wstring units = zmr::Wide(text);
    WriteConsoleW(out, units.data(), static_cast<DWORD>(units.size()), &written, nullptr);
  } else {
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

void Complain(const std::string& what) {
  const std::string text = "window_probe: " + what + "\n";
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

// The text a window gives when asked, as another program asks it:
// WM_GETTEXT answers for a control of any class, the custom ones included.
bool AskText(HWND window, std::wstring& text) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds,
                           &length)) {
    return false;
  }
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(),
                           reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                           kAnswerMilliseconds, &copied)) {
    return false;
  }
  text.assign(buffer.data(), std::min<std::size_t>(copied, buffer.size() - 1));
  return true;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

std::string Numbers(std::initializer_list<long> values) {
  std::string out;
  for (const long v : values) out += (out.empty() ? "" : " ") + std::to_string(v);
  return out;
}

HWND FindMain() { return FindWindowW(kWindowClass, nullptr); }

struct MessageSearch {
  HWND found = nullptr;
};

BOOL CALLBACK MatchMessage(HWND window, LPARAM data) {
  if (!IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  if (std::wcscmp(title, kMessageTitle) != 0) return TRUE;
  reinterpret_cast<MessageSearch*>(data)->found = window;
  return FALSE;
}

HWND FindMessage() {
  MessageSearch search;
  EnumWindows(MatchMessage, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The direct child of the main window that holds WINDOW: the focus of a
// drop-down box sits in the box's own edit part.
HWND ControlOf(HWND main, HWND window) {
  while (window != nullptr && GetParent(window) != main) window = GetParent(window);
  return window;
}

int ReportMain(HWND main) {
  std::vector<wchar_t> caption(static_cast<std::size_t>(GetWindowTextLengthW(main)) + 1, L'\0');
  GetWindowTextW(main, caption.data(), static_cast<int>(caption.size()));
  RECT outer;
  GetWindowRect(main, &outer);
  RECT client;
  GetClientRect(main, &client);
  POINT origin = {0, 0};
  ClientToScreen(main, &origin);
  const LONG_PTR style = GetWindowLongPtrW(main, GWL_STYLE);
  const LONG_PTR extended = GetWindowLongPtrW(main, GWL_EXSTYLE);
  Print("caption\t" + Escaped(caption.data()));
  Print("class\t" + Escaped(ClassOf(main)));
  Print("outer\t" +
        Numbers({outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}));
  Print("client\t" + Numbers({origin.x, origin.y, client.right, client.bottom}));
  Print(std::string("topmost\t") + YesNo((extended & WS_EX_TOPMOST) != 0));
  Print(std::string("resizable\t") + YesNo((style & WS_THICKFRAME) != 0));
  Print(std::string("maximize box\t") + YesNo((style & WS_MAXIMIZEBOX) != 0));
  Print(std::string("system menu\t") + YesNo((style & WS_SYSMENU) != 0));
  Print(std::string("visible\t") + YesNo(IsWindowVisible(main) != 0));
  Print(std::string("foreground\t") + YesNo(GetForegroundWindow() == main));
  // The focus of another program's thread, as accessibility tools read it.
  GUITHREADINFO thread = {};
  thread.cbSize = sizeof thread;
  const HWND focus = GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread)
                         ? ControlOf(main, thread.hwndFocus)
                         : nullptr;
  Print("focus\t" + (focus != nullptr ? std::to_string(GetDlgCtrlID(focus)) : std::string("-")));
  // A drop-down list lies over the controls below its box and takes the
  // next click wherever it lands: a driver waits until it is gone.
  HWND dropped = nullptr;
  for (HWND child = GetWindow(main, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    DWORD_PTR down = 0;
    if (ClassOf(child) == L"ComboBox" &&
        SendMessageTimeoutW(child, CB_GETDROPPEDSTATE, 0, 0, SMTO_ABORTIFHUNG, kAnswerMilliseconds,
                            &down) &&
        down != 0) {
      dropped = child;
    }
  }
  Print("dropped\t" +
        (dropped != nullptr ? std::to_string(GetDlgCtrlID(dropped)) : std::string("-")));
  return 0;
}

struct ControlList {
  HWND main;
  std::vector<HWND> controls;
};

BOOL CALLBACK CollectControl(HWND window, LPARAM data) {
  auto* list = reinterpret_cast<ControlList*>(data);
  if (GetParent(window) == list->main) list->controls.push_back(window);
  return TRUE;
}

int ReportControls(HWND main) {
  ControlList list{main, {}};
  EnumChildWindows(main, CollectControl, reinterpret_cast<LPARAM>(&list));
  for (const HWND control : list.controls) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&place), 2);
    std::wstring text;
    const std::string shown = AskText(control, text) ? Escaped(text) : "(no answer)";
    Print(std::to_string(GetDlgCtrlID(control)) + "\t" + Escaped(ClassOf(control)) + "\t" +
          Numbers({place.left, place.top, place.right - place.left, place.bottom - place.top}) +
          "\t" + shown);
  }
  return 0;
}

std::string RoleName(const VARIANT& role) {
  if (role.vt != VT_I4) return "(none)";
  switch (role.lVal) {
    case ROLE_SYSTEM_TEXT:
      return "text";
    case ROLE_SYSTEM_COMBOBOX:
      return "combo box";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "push button";
    case ROLE_SYSTEM_STATICTEXT:
      return "static text";
    case ROLE_SYSTEM_CLIENT:
      return "client";
    default:
      return "role " + std::to_string(role.lVal);
  }
}

// A text property: "(none)" where the object has none, "(failed)" where
// asking failed.
template <typename Getter>
std::string AskString(Getter get) {
  BSTR text = nullptr;
  const HRESULT result = get(&text);
  if (FAILED(result)) return "(failed)";
  if (text == nullptr) return "(none)";
  const std::string out = Escaped(std::wstring_view(text, SysStringLen(text)));
  SysFreeString(text);
  return out;
}

// What a screen reader reads of WINDOW: its name, role and value, in the
// way every screen reader first asks a window for its object.
std::string AccessibleLine(HWND window) {
  IAccessible* object = nullptr;
  // __uuidof: see win32/accessible_names.cpp for what IID_IAccessible gives.
  const HRESULT found =
      AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                 reinterpret_cast<void**>(&object));
  if (FAILED(found) || object == nullptr) {
    char code[16];
    std::snprintf(code, sizeof code, "%08lx", static_cast<unsigned long>(found));
    return std::string("(no object: ") + code + ")";
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  const std::string name = AskString([&](BSTR* out) { return object->get_accName(self, out); });
  VARIANT role;
  VariantInit(&role);
  const std::string roleName =
      SUCCEEDED(object->get_accRole(self, &role)) ? RoleName(role) : "(failed)";
  VariantClear(&role);
  const std::string value = AskString([&](BSTR* out) { return object->get_accValue(self, out); });
  object->Release();
  return name + "\t" + roleName + "\t" + value;
}

int ReportNames(HWND main) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    Complain("COM does not start");
    return 1;
  }
  ControlList list{main, {}};
  EnumChildWindows(main, CollectControl, reinterpret_cast<LPARAM>(&list));
  for (const HWND control : list.controls) {
    const std::string id = std::to_string(GetDlgCtrlID(control));
    Print(id + "\t" + AccessibleLine(control));
    // A box's text part is its Edit child (GetComboBoxInfo answers no other
    // process under wine).
    const HWND text = ClassOf(control) == L"ComboBox"
                          ? FindWindowExW(control, nullptr, L"Edit", nullptr)
                          : nullptr;
    if (text != nullptr) Print(id + "/text\t" + AccessibleLine(text));
  }
  CoUninitialize();
  return 0;
}

int ReportText(HWND main, int id) {
  const HWND control = GetDlgItem(main, id);
  if (control == nullptr) {
    Complain("no control with ID " + std::to_string(id));
    return 1;
  }
  std::wstring text;
  if (!AskText(control, text)) {
    Complain("control " + std::to_string(id) + " does not answer");
    return 1;
  }
  Print(Escaped(text));
  return 0;
}

BOOL CALLBACK FindMessageText(HWND window, LPARAM data) {
  // The text is the box's static control that has text; the icon's has none.
  if (ClassOf(window) != L"Static") return TRUE;
  std::wstring text;
  if (!AskText(window, text) || text.empty()) return TRUE;
  *reinterpret_cast<std::wstring*>(data) = text;
  return FALSE;
}

int ReportMessage(HWND message) {
  std::wstring title;
  AskText(message, title);
  std::wstring text;
  EnumChildWindows(message, FindMessageText, reinterpret_cast<LPARAM>(&text));
  const HWND owner = GetWindow(message, GW_OWNER);
  Print("title\t" + Escaped(title));
  Print("text\t" + Escaped(text));
  Print(std::string("owner\t") + (owner == nullptr      ? "none"
                                  : owner == FindMain() ? "main"
                                                        : "other"));
  Print(std::string("foreground\t") + YesNo(GetForegroundWindow() == message));
  return 0;
}

int ReportLayout() {
  Print(std::to_string(zmr::kWindowPlace.x) + " " + std::to_string(zmr::kWindowPlace.y) + " " +
        std::to_string(zmr::kClientSize.width) + " " + std::to_string(zmr::kClientSize.height));
  return 0;
}

// Each control's ID and its designed place in the client area, "ID LEFT TOP
// WIDTH HEIGHT" a line: the inputs, the buttons and the rating.
int ReportDesignedPlaces() {
  using zmr::win32::kFirstInputId;
  const auto line = [](int id, const zmr::Rect& r) {
    Print(std::to_string(id) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
          std::to_string(r.width) + " " + std::to_string(r.height));
  };
  for (const zmr::InputRow& row : zmr::InputTable()) {
    line(kFirstInputId + static_cast<int>(row.input), row.rect);
  }
  line(zmr::win32::kClearId, zmr::RowOf(zmr::FixedControl::ClearButton).rect);
  line(zmr::win32::kExitId, zmr::RowOf(zmr::FixedControl::ExitButton).rect);
  line(zmr::win32::kRatingId, zmr::RowOf(zmr::FixedControl::Rating).rect);
  return 0;
}

int Usage() {
  Complain(
      "usage: window_probe [--wait SECONDS] main|controls|names|message|close|text ID\n"
      "       window_probe layout|designed");
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The calculator's own pixels: a program unaware of the screen's density
  // is told every place and size divided by the calculator's scale.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  std::vector<std::wstring> args(argv + 1, argv + argc);
  double wait_seconds = 0;
  if (args.size() >= 2 && args[0] == L"--wait") {
    wchar_t* end = nullptr;
    wait_seconds = std::wcstod(args[1].c_str(), &end);
    if (end == args[1].c_str() || *end != L'\0' || !(wait_seconds >= 0 && wait_seconds < 3600)) {
      return Usage();
    }
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return Usage();
  if (args.size() == 1 && args[0] == L"layout") return ReportLayout();
  if (args.size() == 1 && args[0] == L"designed") return ReportDesignedPlaces();
  const std::wstring& command = args[0];
  int id = 0;
  if (command == L"text") {
    if (args.size() != 2) return Usage();
    wchar_t* end = nullptr;
    const long value = std::wcstol(args[1].c_str(), &end, 10);
    if (end == args[1].c_str() || *end != L'\0' || value <= 0 || value > INT_MAX) return Usage();
    id = static_cast<int>(value);
  } else if (args.size() != 1 ||
             (command != L"main" && command != L"controls" && command != L"names" &&
              command != L"message" && command != L"close")) {
    return Usage();
  }

  const bool wants_message = command == L"message";
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(wait_seconds * 1000);
  HWND window = nullptr;
  // The main window exists a moment before it is shown: waited for, it
  // must be visible too.
  for (;;) {
    window = wants_message ? FindMessage() : FindMain();
    if ((window != nullptr && IsWindowVisible(window)) || GetTickCount64() >= deadline) break;
    Sleep(50);
  }
  if (window == nullptr) {
    Complain(wants_message ? "no message box titled \"ZMR calculate\""
                           : "no window of class TForm1");
    return 1;
  }
  if (wants_message) return ReportMessage(window);
  if (command == L"main") return ReportMain(window);
  if (command == L"controls") return ReportControls(window);
  if (command == L"names") return ReportNames(window);
  if (command == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  return ReportText(window, id);
}
