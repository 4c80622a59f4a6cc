// SPDX-License-Identifier: MIT
// Replays recorded sessions on the Win32 window and prints what it shows
// after each step, in the states' format that session_states prints for
// the form (tests/support/session_states.cpp), so that the two outputs
// compare as plain text:
//   win32_session_replay.exe SESSION_FILE...
// Each session gets a window of its own. The window runs on the program's
// main thread in its own message loop (CalculatorWindow::Run); a second
// thread is the person at the desk: it moves the mouse, presses keys and
// fills the clipboard through SendInput and the clipboard functions, as the
// desktop delivers them, and answers the message boxes with Enter. The
// states are read on the window's thread, between two messages (a
// WH_GETMESSAGE hook), so that a message box, which blocks the handler that
// opened it, is read while it is open.
#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "form/input_table.h"
#include "form/window_layout.h"
#include "win32/calculator_window.h"
#include "win32/colours.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

// --- sessions -------------------------------------------------------------------

// The inputs by the names sessions and states give them, in the table's order.
constexpr std::string_view kInputNames[] = {"ShipClass",   "Hull", "Speed", "Manoeuvrability",
                                            "CloseHauled", "Hold", "Crew1", "Crew2",
                                            "Calibre"};

struct Step {
  std::string line;  // as written in the file
  std::string verb;
  std::optional<Input> input;
  std::u32string text;  // of type, paste and separator
  int number = 0;       // the wheel's notches (+1 up, -1 down), the item chosen
};

[[noreturn]] void Refuse(const std::string& what) { throw std::runtime_error(what); }

Input InputNamed(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kInputNames); ++i) {
    if (kInputNames[i] == name) return static_cast<Input>(i);
  }
  Refuse("no input is called \"" + std::string(name) + "\"");
}

std::u32string Decoded(std::string_view utf8) {
  const std::wstring wide = Wide(utf8);
  std::u32string text;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(wide[++i]) - 0xDC00);
    }
    text += c;
  }
  return text;
}

// A step's text with its escapes undone: \\ \s \b \r \n \u{HHHH}.
std::u32string Unescaped(std::string_view written) {
  const std::u32string in = Decoded(written);
  std::u32string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != U'\\') {
      out += in[i];
      continue;
    }
    if (++i == in.size()) Refuse("a backslash ends the text");
    switch (in[i]) {
      case U'\\': out += U'\\'; break;
      case U's': out += U' '; break;
      case U'b': out += U'\b'; break;
      case U'r': out += U'\r'; break;
      case U'n': out += U'\n'; break;
      case U'u': {
        const std::size_t close = in.find(U'}', i);
        if (i + 1 >= in.size() || in[i + 1] != U'{' || close == std::u32string::npos) {
          Refuse("\\u without {HHHH}");
        }
        std::string hex;
        for (std::size_t j = i + 2; j < close; ++j) hex += static_cast<char>(in[j]);
        out += static_cast<char32_t>(std::stoul(hex, nullptr, 16));
        i = close;
        break;
      }
      default:
        Refuse("an unknown escape");
    }
  }
  return out;
}

std::vector<Step> ReadSession(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Refuse("cannot read " + path);
  std::vector<Step> steps;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    Step step;
    step.line = line;
    std::istringstream words(line);
    words >> step.verb;
    std::string word;
    if (step.verb == "separator" || step.verb == "type" || step.verb == "paste") {
      step.text = Unescaped(line.substr(step.verb.size() + 1));
    } else if (step.verb == "click") {
      words >> word;
      step.input = InputNamed(word);
    } else if (step.verb == "wheel") {
      words >> word;
      step.input = InputNamed(word);
      words >> word;
      if (word != "up" && word != "down") Refuse("a wheel turns up or down: " + line);
      step.number = word == "up" ? 1 : -1;
    } else if (step.verb == "choose") {
      words >> word;
      step.input = InputNamed(word);
      words >> step.number;
      if (!words) Refuse("choose needs an item: " + line);
    } else if (step.verb != "tab" && step.verb != "backtab" && step.verb != "clear" &&
               step.verb != "ok") {
      Refuse("no such step: " + line);
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

// --- the states -----------------------------------------------------------------

std::string Utf8Of(char32_t c) {
  std::wstring wide;
  if (c > 0xFFFF) {
    wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    wide += static_cast<wchar_t>(c);
  }
  return Utf8(wide);
}

// A shown text on one line: the session's escapes for what would break it.
std::string Escaped(const std::wstring& shown) {
  std::string out;
  for (const char32_t c : Decoded(Utf8(shown))) {
    switch (c) {
      case U'\\': out += "\\\\"; break;
      case U'\b': out += "\\b"; break;
      case U'\r': out += "\\r"; break;
      case U'\n': out += "\\n"; break;
      default:
        if (c < 0x20 || c == 0x7F || c == 0x85 || c == 0x2028 || c == 0x2029) {
          char code[16];
          std::snprintf(code, sizeof code, "\\u{%04X}", static_cast<unsigned>(c));
          out += code;
        } else {
          out += Utf8Of(c);
        }
    }
  }
  return out;
}

HWND InputControl(HWND main, Input input) {
  return GetDlgItem(main, kFirstInputId + static_cast<int>(input));
}

// Where the input's text is typed: the field, or the box's text part.
HWND TextPart(HWND main, Input input) {
  HWND control = InputControl(main, input);
  if (RowOf(input).kind == InputKind::Field) return control;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(control, &info);
  return info.hwndItem;
}

std::string ColourName(COLORREF colour) {
  if (colour == ColourRef(kWhite)) return "white";
  if (colour == GetSysColor(COLOR_GRAYTEXT)) return "grey";
  char text[32];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

// The input's background as the screen shows it: the pixel at the right end
// of its text part, where no text reaches, and for a field also the margin
// inside its frame that the window paints. Where a message box covers the
// pixel, the colour the window gives the control to paint with.
std::string ColourOf(HWND main, Input input) {
  HWND part = TextPart(main, input);
  RECT client{};
  GetClientRect(part, &client);
  HDC dc = GetDC(part);
  COLORREF inside = GetPixel(dc, client.right - 1, client.bottom / 2);
  ReleaseDC(part, dc);
  if (inside == CLR_INVALID) {
    HDC screen = GetDC(main);
    SendMessageW(main, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(screen),
                 reinterpret_cast<LPARAM>(part));
    inside = GetBkColor(screen);
    ReleaseDC(main, screen);
  }
  const std::string name = ColourName(inside);
  if (RowOf(input).kind == InputKind::Field) {
    const Rect& r = RowOf(input).rect;
    HDC window = GetDC(main);
    const COLORREF margin = GetPixel(window, r.left + 1, r.top + 1);
    ReleaseDC(main, window);
    if (margin != CLR_INVALID && ColourName(margin) != name) {
      return name + " (its margin " + ColourName(margin) + ")";
    }
  }
  return name;
}

struct OpenBox {
  HWND window = nullptr;
  bool error = false;
  std::wstring text;
};

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  if (lstrcmpW(kind, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  reinterpret_cast<OpenBox*>(found)->window = window;
  return FALSE;
}

BOOL CALLBACK ReadBox(HWND child, LPARAM found) {
  auto& box = *reinterpret_cast<OpenBox*>(found);
  wchar_t kind[16] = {};
  GetClassNameW(child, kind, 16);
  if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
  if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    box.error = icon != nullptr && icon == LoadIconW(nullptr, IDI_ERROR);
  } else if (GetWindowTextLengthW(child) > 0) {
    box.text = WindowText(child);
  }
  return TRUE;
}

// The message box the window's thread shows, if any.
OpenBox FindOpenBox() {
  OpenBox box;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  if (box.window != nullptr) EnumChildWindows(box.window, ReadBox, reinterpret_cast<LPARAM>(&box));
  return box;
}

// The window replayed now, and its control that the focus last entered.
HWND replayed = nullptr;
HWND focusedInMain = nullptr;

LRESULT CALLBACK WatchFocus(int code, WPARAM sentByThread, LPARAM lParam) {
  const auto& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message.message == WM_SETFOCUS) {
    // From the window's first activation on, while its handle is not known yet.
    wchar_t kind[16] = {};
    GetClassNameW(GetAncestor(message.hwnd, GA_ROOT), kind, 16);
    if (lstrcmpW(kind, kWindowClassName) == 0) focusedInMain = message.hwnd;
  }
  return CallNextHookEx(nullptr, code, sentByThread, lParam);
}

// What the window shows now, as the states' lines after "step".
std::string State(HWND main) {
  // What is waiting to be painted is painted, as the screen would show it
  // a moment later.
  RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::string out;
  for (const InputRow& row : InputTable()) {
    out += "text " + std::string(kInputNames[static_cast<std::size_t>(row.input)]) + " [" +
           Escaped(WindowText(InputControl(main, row.input))) + "]\n";
  }
  for (const InputRow& row : InputTable()) {
    out += "colour " + std::string(kInputNames[static_cast<std::size_t>(row.input)]) + " " +
           ColourOf(main, row.input) + "\n";
  }
  out += "rating [" + Escaped(WindowText(GetDlgItem(main, kRatingId))) + "]\n";
  // While a message box has the keyboard, the window's own focus is where
  // its focus last went, where it comes back once the box is closed.
  std::string focus = "none";
  HWND focused = GetFocus();
  if (focused == nullptr || GetAncestor(focused, GA_ROOT) != main) focused = focusedInMain;
  for (const InputRow& row : InputTable()) {
    if (focused != nullptr && focused == TextPart(main, row.input)) {
      focus = kInputNames[static_cast<std::size_t>(row.input)];
    }
  }
  out += "focus " + focus + "\n";
  const OpenBox box = FindOpenBox();
  if (box.window == nullptr) {
    out += "window main\n";
  } else {
    out += std::string(box.error ? "window error [" : "window message [") + Escaped(box.text) +
           "]\n";
  }
  return out;
}

// --- the window's thread, seen from the person's ----------------------------------

// A thread message the person posts when a step is taken. The window's
// thread answers once it has handled everything the step set off: a timer
// of its own, asked for on the question's arrival, comes only when no
// input, posted or sent message and no repaint is left waiting (Windows
// hands out WM_TIMER last), wherever the thread's loop is, its own or a
// message box's. A key's WM_KEYDOWN posts the character it types, which
// is handled before the timer comes too.
constexpr UINT kAsk = WM_APP + 0x2A;
enum Question : WPARAM { kSettled, kState };

struct Answer {
  HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  Question question = kSettled;
  UINT_PTR timer = 0;
  std::string state;  // written on the window's thread before `ready`
};
Answer answer;

LRESULT CALLBACK Listen(int code, WPARAM removal, LPARAM lParam) {
  auto& message = *reinterpret_cast<MSG*>(lParam);
  if (code != HC_ACTION || removal != PM_REMOVE || message.hwnd != nullptr) {
    return CallNextHookEx(nullptr, code, removal, lParam);
  }
  if (message.message == kAsk) {
    answer.question = static_cast<Question>(message.wParam);
    answer.timer = SetTimer(nullptr, answer.timer, 0, nullptr);
    message.message = WM_NULL;
  } else if (message.message == WM_TIMER && answer.timer != 0 && message.wParam == answer.timer) {
    KillTimer(nullptr, answer.timer);
    answer.timer = 0;
    if (answer.question == kState) answer.state = State(replayed);
    message.message = WM_NULL;
    SetEvent(answer.ready);
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}

class Person {
 public:
  Person(DWORD windowThread, HWND main, std::shared_ptr<std::string> separator,
         std::shared_ptr<std::mutex> separatorLock)
      : thread_(windowThread),
        main_(main),
        separator_(std::move(separator)),
        separatorLock_(std::move(separatorLock)) {}

  // Until the window has handled what the last step set off.
  void Settle() { Ask(kSettled); }

  // What the window shows once it has.
  std::string State() {
    Ask(kState);
    return answer.state;
  }

  void Take(const Step& step) {
    if (step.verb == "separator") {
      {
        const std::lock_guard held(*separatorLock_);
        *separator_ = Utf8(WideOf(step.text));
      }
      // Windows tells every top-level window that the regional settings changed.
      DWORD_PTR result = 0;
      SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                          SMTO_ABORTIFHUNG, 5000, &result);
    } else if (step.verb == "tab") {
      Keys({{VK_TAB}});
    } else if (step.verb == "backtab") {
      Keys({{VK_SHIFT, VK_TAB}});
    } else if (step.verb == "click") {
      RECT part = ScreenRect(TextPart(main_, *step.input));
      Click({part.right - 2, (part.top + part.bottom) / 2});
    } else if (step.verb == "type") {
      // The keys after one that opens a window would go to that window.
      for (const char32_t c : step.text) {
        Type(c);
        if (FindWindowW(L"#32770", nullptr) != nullptr) break;
      }
    } else if (step.verb == "paste") {
      PutOnTheClipboard(WideOf(step.text));
      // The keyboard's paste: Ctrl+V types a control code every input drops.
      Keys({{VK_SHIFT, VK_INSERT}});
    } else if (step.verb == "wheel") {
      const RECT control = ScreenRect(InputControl(main_, *step.input));
      MouseTo({(control.left + control.right) / 2, (control.top + control.bottom) / 2});
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = MOUSEEVENTF_WHEEL;
      input.mi.mouseData = static_cast<DWORD>(step.number * WHEEL_DELTA);
      SendInput(1, &input, sizeof input);
    } else if (step.verb == "choose") {
      Choose(*step.input, step.number);
    } else if (step.verb == "clear") {
      const RECT clear = ScreenRect(GetDlgItem(main_, kClearId));
      Click({(clear.left + clear.right) / 2, (clear.top + clear.bottom) / 2});
    } else if (step.verb == "ok") {
      Keys({{VK_RETURN}});
    }
  }

 private:
  static std::wstring WideOf(const std::u32string& text) {
    std::string utf8;
    for (const char32_t c : text) utf8 += Utf8Of(c);
    return Wide(utf8);
  }

  static RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }

  static void Send(INPUT input) {
    if (SendInput(1, &input, sizeof input) != 1) Refuse("SendInput refused an input");
  }

  static void Key(WORD key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    Send(input);
  }

  // Each chord's keys pressed in order and released in reverse.
  void Keys(std::initializer_list<std::initializer_list<WORD>> chords) {
    for (const auto& chord : chords) {
      for (const WORD key : chord) Key(key, true);
      for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) Key(*key, false);
      Settle();
    }
  }

  // One character as its own keystroke: the keys that type a control code,
  // and any other character as the keyboard's driver hands on one it has
  // no key for (VK_PACKET), a unit of UTF-16 at a time.
  void Type(char32_t c) {
    switch (c) {
      case U'\b': return Keys({{VK_BACK}});
      case U'\r': return Keys({{VK_RETURN}});
      case U'\n': return Keys({{VK_CONTROL, VK_RETURN}});
      case U'\t': return Keys({{VK_TAB}});
      case 0x1B: return Keys({{VK_ESCAPE}});
      case 0x7F: return Keys({{VK_CONTROL, VK_BACK}});
      default:
        break;
    }
    if (c >= 1 && c <= 26) return Keys({{VK_CONTROL, static_cast<WORD>('A' + c - 1)}});
    for (const wchar_t unit : WideOf(std::u32string(1, c))) {
      for (const bool down : {true, false}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = unit;
        input.ki.dwFlags = KEYEVENTF_UNICODE | (down ? 0 : KEYEVENTF_KEYUP);
        Send(input);
      }
    }
    Settle();
  }

  void Ask(Question question) {
    PostThreadMessageW(thread_, kAsk, question, 0);
    if (WaitForSingleObject(answer.ready, 20000) != WAIT_OBJECT_0) {
      Refuse("the window's thread did not answer within 20 s");
    }
  }

  static void MouseTo(POINT at) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(input);
  }

  void Click(POINT at) {
    MouseTo(at);
    for (const DWORD button : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
      INPUT input{};
      input.type = INPUT_MOUSE;
      input.mi.dwFlags = button;
      Send(input);
    }
    Settle();
  }

  // The list opened by the box's arrow button, scrolled by its scroll
  // bar's down arrow until the item shows, and the item clicked.
  void Choose(Input input, int item) {
    HWND box = InputControl(main_, input);
    const RECT closed = ScreenRect(box);
    const int factor = 1;  // the replay's prefix is at 96 dpi
    Click({closed.right - (2 + 8) * factor, (closed.top + closed.bottom) / 2});
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(box, &info);
    HWND list = info.hwndList;
    if (list == nullptr || !IsWindowVisible(list)) Refuse("the box's list did not open");
    const auto rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    const int rows = rowHeight > 0 ? (client.bottom / rowHeight) : 1;
    for (int tries = 0; tries < 64; ++tries) {
      const auto top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
      if (item < top + rows) break;
      const RECT outer = ScreenRect(list);
      const int arrow = GetSystemMetrics(SM_CXVSCROLL);
      Click({outer.right - 1 - arrow / 2, outer.bottom - 1 - arrow / 2});
    }
    RECT row{};
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(&row)) == LB_ERR) {
      Refuse("the box has no item " + std::to_string(item));
    }
    POINT middle{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(list, &middle);
    Click(middle);
  }

  void PutOnTheClipboard(const std::wstring& text) {
    for (int tries = 0; !OpenClipboard(main_); ++tries) {
      if (tries == 100) Refuse("the clipboard stayed busy");
      Sleep(10);
    }
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
  }

  DWORD thread_;
  HWND main_;
  std::shared_ptr<std::string> separator_;
  std::shared_ptr<std::mutex> separatorLock_;
};

// --- a session --------------------------------------------------------------------

// "tests/support/sessions/paste.session" -> "paste".
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void Replay(const std::string& path) {
  const std::vector<Step> steps = ReadSession(path);
  Print("session " + BaseName(path) + "\n");
  auto separator = std::make_shared<std::string>(",");
  auto separatorLock = std::make_shared<std::mutex>();
  // A first separator is the one the window starts with.
  if (!steps.empty() && steps.front().verb == "separator") {
    std::string utf8;
    for (const char32_t c : steps.front().text) utf8 += Utf8Of(c);
    *separator = utf8;
  }
  focusedInMain = nullptr;
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, Listen, nullptr, GetCurrentThreadId());
  HHOOK focusHook = SetWindowsHookExW(WH_CALLWNDPROC, WatchFocus, nullptr, GetCurrentThreadId());
  if (hook == nullptr || focusHook == nullptr) Refuse("no message hook");
  CalculatorWindow window(GetModuleHandleW(nullptr), [separator, separatorLock] {
    const std::lock_guard held(*separatorLock);
    return *separator;
  });
  replayed = window.handle();
  SetForegroundWindow(replayed);

  std::string failure;
  std::thread person([&] {
    try {
      Person desk(GetWindowThreadProcessId(replayed, nullptr), replayed, separator, separatorLock);
      Print("step 0\n" + desk.State());
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (!(i == 0 && step.verb == "separator")) desk.Take(step);
        Print("step " + std::to_string(i + 1) + " " + step.line + "\n" + desk.State());
      }
    } catch (const std::exception& error) {
      failure = error.what();
    }
    // A message box left open closes first; then the window.
    for (int tries = 0; tries < 10; ++tries) {
      HWND box = FindWindowW(L"#32770", nullptr);
      if (box == nullptr) break;
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      Sleep(50);
    }
    PostMessageW(replayed, WM_CLOSE, 0, 0);
  });
  window.Run();
  person.join();
  UnhookWindowsHookEx(hook);
  UnhookWindowsHookEx(focusHook);
  replayed = nullptr;
  if (!failure.empty()) Refuse(BaseName(path) + ": " + failure);
}

}  // namespace
}  // namespace zmr::win32

int main(int argc, char** argv) {
  // The states as UTF-8 bytes, line ends as they are.
  _setmode(_fileno(stdout), _O_BINARY);
  if (argc < 2) {
    std::fputs("usage: win32_session_replay SESSION_FILE...\n", stderr);
    return 2;
  }
  try {
    for (int i = 1; i < argc; ++i) zmr::win32::Replay(argv[i]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "win32_session_replay: %s\n", error.what());
    return 1;
  }
  // The run's own last line: a wine that ended early never prints it.
  std::printf("win32_session_replay: %d sessions replayed\n", argc - 1);
  return 0;
}
