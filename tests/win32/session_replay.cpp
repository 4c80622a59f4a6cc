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
#include "tests/support/session.h"
#include "tests/win32/clipboard_text.h"
#include "win32/calculator_window.h"
#include "win32/colours.h"
#include "win32/start_failure.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

using testing::OpenWindow;
using testing::Session;
using testing::ShownState;
using testing::Step;
using testing::StepKind;

[[noreturn]] void Refuse(const std::string& what) { throw std::runtime_error(what); }

// --- the states -----------------------------------------------------------------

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

// The input's colour as the states name it; an odd one by its value.
struct SeenColour {
  std::optional<InputColour> colour;
  std::string odd;  // "#rrggbb", or what differs within the input
};

SeenColour Named(COLORREF colour) {
  if (colour == ColourRef(kWhite)) return {InputColour::White, {}};
  if (colour == GetSysColor(COLOR_GRAYTEXT)) return {InputColour::Grey, {}};
  char text[32];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return {std::nullopt, text};
}

std::string Word(const SeenColour& seen) {
  if (!seen.colour) return seen.odd;
  return *seen.colour == InputColour::White ? "white" : "grey";
}

// The input's background as the screen shows it: the pixel at the right end
// of its text part, where no text reaches, and for a field also the margin
// inside its frame that the window paints. Where a message box covers the
// pixel, the colour the window gives the control to paint with.
SeenColour ColourOf(HWND main, Input input) {
  HWND part = TextPart(main, input);
  RECT client{};
  GetClientRect(part, &client);
  HDC dc = GetDC(part);
  COLORREF inside = GetPixel(dc, client.right - 1, client.bottom / 2);
  ReleaseDC(part, dc);
  if (inside == CLR_INVALID) {
    HDC window = GetDC(main);
    SendMessageW(main, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(window),
                 reinterpret_cast<LPARAM>(part));
    inside = GetBkColor(window);
    ReleaseDC(main, window);
  }
  SeenColour seen = Named(inside);
  if (RowOf(input).kind == InputKind::Field) {
    const Rect& r = RowOf(input).rect;
    HDC window = GetDC(main);
    const COLORREF margin = GetPixel(window, r.left + 1, r.top + 1);
    ReleaseDC(main, window);
    if (margin != CLR_INVALID && Word(Named(margin)) != Word(seen)) {
      return {std::nullopt, Word(seen) + " (its margin " + Word(Named(margin)) + ")"};
    }
  }
  return seen;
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

// The message box `thread` shows, if any.
OpenBox FindOpenBox(DWORD thread = GetCurrentThreadId()) {
  OpenBox box;
  EnumThreadWindows(thread, FindBox, reinterpret_cast<LPARAM>(&box));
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

// What the window shows now: the state's lines, as session_states writes
// them. A colour that is neither white nor the desktop's grey is written
// by its value in place of the word.
std::string State(HWND main) {
  // What is waiting to be painted is painted, as the screen shows it a
  // moment later.
  RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ShownState state;
  std::vector<std::pair<Input, std::string>> odd;
  for (const InputRow& row : InputTable()) {
    const auto i = static_cast<std::size_t>(row.input);
    state.texts[i] = Utf8(WindowText(InputControl(main, row.input)));
    const SeenColour seen = ColourOf(main, row.input);
    state.colours[i] = seen.colour.value_or(InputColour::Grey);
    if (!seen.colour) odd.emplace_back(row.input, seen.odd);
  }
  state.rating = Utf8(WindowText(GetDlgItem(main, kRatingId)));
  // While a message box has the keyboard, the window's own focus is where
  // its focus last went, where it comes back once the box is closed.
  HWND focused = GetFocus();
  if (focused == nullptr || GetAncestor(focused, GA_ROOT) != main) focused = focusedInMain;
  for (const InputRow& row : InputTable()) {
    if (focused != nullptr && focused == TextPart(main, row.input)) state.focus = row.input;
  }
  const OpenBox box = FindOpenBox();
  if (box.window != nullptr) {
    state.window = box.error ? OpenWindow::Error : OpenWindow::Message;
    state.windowText = Utf8(box.text);
  }
  std::string block = testing::StateBlock(0, {}, state);
  block.erase(0, block.find('\n') + 1);  // the heading is the person's to write
  for (const auto& [input, word] : odd) {
    const std::string line = "colour " + std::string(testing::SessionName(input)) + " ";
    const std::size_t at = block.find(line);
    const std::size_t end = block.find('\n', at);
    block.replace(at + line.size(), end - at - line.size(), word);
  }
  return block;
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
    switch (step.kind) {
      case StepKind::Separator: {
        {
          const std::lock_guard held(*separatorLock_);
          *separator_ = step.text;
        }
        // Windows tells every top-level window that the regional settings
        // changed.
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                            SMTO_ABORTIFHUNG, 5000, &result);
        return Settle();
      }
      case StepKind::Tab:
        return Keys({VK_TAB});
      case StepKind::Backtab:
        return Keys({VK_SHIFT, VK_TAB});
      case StepKind::Click: {
        const RECT part = ScreenRect(TextPart(main_, step.input));
        return Click({part.right - 2, (part.top + part.bottom) / 2});
      }
      case StepKind::Type:
        return Type(Wide(step.text));
      case StepKind::Paste:
        PutOnTheClipboard(main_, Wide(step.text));
        // The keyboard's paste: Ctrl+V types a control code every input drops.
        return Keys({VK_SHIFT, VK_INSERT});
      case StepKind::Wheel: {
        const RECT control = ScreenRect(InputControl(main_, step.input));
        MouseTo({(control.left + control.right) / 2, (control.top + control.bottom) / 2});
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dwFlags = MOUSEEVENTF_WHEEL;
        // Down, to the next item, turns the wheel towards the person.
        input.mi.mouseData = static_cast<DWORD>(-step.notches * WHEEL_DELTA);
        Send(input);
        return Settle();
      }
      case StepKind::Choose:
        return Choose(step.input, step.item);
      case StepKind::Clear: {
        const RECT clear = ScreenRect(GetDlgItem(main_, kClearId));
        return Click({(clear.left + clear.right) / 2, (clear.top + clear.bottom) / 2});
      }
      case StepKind::Ok:
        return Keys({VK_RETURN});
    }
  }

 private:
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

  // A chord's keys pressed in order and released in reverse.
  void Keys(std::initializer_list<WORD> chord) {
    for (const WORD key : chord) Key(key, true);
    for (auto key = std::rbegin(chord); key != std::rend(chord); ++key) Key(*key, false);
    Settle();
  }

  // Each character as its own keystroke: the keys that type a control code,
  // and any other character as the keyboard's driver hands on one it has
  // no key for (VK_PACKET), a unit of UTF-16 at a time. The keys after one
  // that opens a window would go to that window, and are not pressed.
  void Type(const std::wstring& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (FindOpenBox(thread_).window != nullptr) return;
      const wchar_t c = text[i];
      switch (c) {
        case L'\b':
          Keys({VK_BACK});
          continue;
        case L'\r':
          Keys({VK_RETURN});
          continue;
        case L'\n':
          Keys({VK_CONTROL, VK_RETURN});
          continue;
        case L'\t':
          Keys({VK_TAB});
          continue;
        case 0x1B:
          Keys({VK_ESCAPE});
          continue;
        case 0x7F:
          Keys({VK_CONTROL, VK_BACK});
          continue;
        default:
          break;
      }
      if (c >= 1 && c <= 26) {
        Keys({VK_CONTROL, static_cast<WORD>('A' + c - 1)});
        continue;
      }
      const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < text.size();
      for (const wchar_t unit : pair ? std::wstring{c, text[++i]} : std::wstring{c}) {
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

  // A person's clicks come seconds apart: two here at one place within the
  // double-click time would make the second a double click, which selects
  // a word, where each step means a click of its own.
  void Click(POINT at) {
    const DWORD since = GetTickCount() - lastClickTime_;
    if (lastClick_ && std::abs(lastClick_->x - at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(lastClick_->y - at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) &&
        since <= GetDoubleClickTime()) {
      Sleep(GetDoubleClickTime() - since + 20);
    }
    lastClick_ = at;
    lastClickTime_ = GetTickCount();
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
  void Choose(Input input, std::size_t item) {
    HWND box = InputControl(main_, input);
    const RECT closed = ScreenRect(box);
    const int factor = 1;  // the replay's prefix is at 96 dpi
    Click({closed.right - (2 + 8) * factor, (closed.top + closed.bottom) / 2});
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(box, &info);
    HWND list = info.hwndList;
    // A window the step before left open takes the click: the state shows it.
    if (list == nullptr || !IsWindowVisible(list)) return;
    const auto rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    const std::size_t rows =
        rowHeight > 0 ? static_cast<std::size_t>(client.bottom / rowHeight) : 1;
    // The list opens at its current item: scrolled by the arrows of its
    // scroll bar, up or down, one row a click.
    for (int tries = 0; tries < 64; ++tries) {
      const auto top = static_cast<std::size_t>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
      if (item >= top && item < top + rows) break;
      const RECT outer = ScreenRect(list);
      const int arrow = GetSystemMetrics(SM_CXVSCROLL);
      const int x = outer.right - 1 - arrow / 2;
      Click({x, item < top ? outer.top + 1 + arrow / 2 : outer.bottom - 1 - arrow / 2});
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

  DWORD thread_;
  HWND main_;
  std::optional<POINT> lastClick_;
  DWORD lastClickTime_ = 0;
  std::shared_ptr<std::string> separator_;
  std::shared_ptr<std::mutex> separatorLock_;
};

// --- a session --------------------------------------------------------------------

void Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

Session SessionIn(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) Refuse("cannot read " + path);
  return testing::ReadSession(text.str(), testing::SessionBaseName(path));
}

void Replay(const Session& session) {
  Print("session " + session.name + "\n");
  const std::vector<Step>& steps = session.steps;
  // A first separator is the one the window opens with.
  const bool opensWithSeparator = !steps.empty() && steps.front().kind == StepKind::Separator;
  auto separator = std::make_shared<std::string>(opensWithSeparator ? steps.front().text : ",");
  auto separatorLock = std::make_shared<std::mutex>();
  focusedInMain = nullptr;
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, Listen, nullptr, GetCurrentThreadId());
  HHOOK focusHook = SetWindowsHookExW(WH_CALLWNDPROC, WatchFocus, nullptr, GetCurrentThreadId());
  if (hook == nullptr || focusHook == nullptr) Refuse("no message hook");
  const CalculatorForm::SeparatorSource desktop = [separator, separatorLock] {
    const std::lock_guard held(*separatorLock);
    return std::optional<std::string>(*separator);
  };
  // Under wine on a busy machine a window now and then fails to open with
  // no error from Windows; said on the error stream, and opened again.
  std::unique_ptr<CalculatorWindow> opened;
  for (int tries = 1; !opened; ++tries) {
    try {
      opened = std::make_unique<CalculatorWindow>(GetModuleHandleW(nullptr), desktop);
    } catch (const StartFailure& error) {
      std::fprintf(stderr, "win32_session_replay: %s: the window did not open (%s)%s\n",
                   session.name.c_str(), error.what(), tries < 3 ? "; again" : "");
      if (tries == 3) throw;
    }
  }
  CalculatorWindow& window = *opened;
  replayed = window.handle();
  SetForegroundWindow(replayed);

  std::string failure;
  std::thread person([&] {
    try {
      Person desk(GetWindowThreadProcessId(replayed, nullptr), replayed, separator, separatorLock);
      Print("step 0\n" + desk.State());
      for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!(i == 0 && opensWithSeparator)) desk.Take(steps[i]);
        Print("step " + std::to_string(i + 1) + " " + steps[i].line + "\n" + desk.State());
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
  if (!failure.empty()) Refuse(session.name + ": " + failure);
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
    // Every file read first: a session written wrong stops the run at once.
    std::vector<zmr::testing::Session> sessions;
    for (int i = 1; i < argc; ++i) sessions.push_back(zmr::win32::SessionIn(argv[i]));
    for (const zmr::testing::Session& session : sessions) zmr::win32::Replay(session);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "win32_session_replay: %s\n", error.what());
    return 1;
  }
  // The run's own last line: a wine that ended early never prints it.
  std::printf("win32_session_replay: %d sessions replayed\n", argc - 1);
  return 0;
}
