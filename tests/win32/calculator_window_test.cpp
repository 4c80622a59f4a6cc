// SPDX-License-Identifier: MIT
// The Win32 calculator window, driven as Windows delivers a user's input:
// typed characters to the text parts (WM_CHAR, which the keystroke filters
// see first, Ctrl+C, V, X and Z among them), the arrow keys to a box, the
// left button pressed and released on a flat button; keys posted to the
// thread's queue and taken by the window's own loop; the mouse through
// SendInput, as the desktop delivers it. What it shows is read back through
// the controls' own messages, the pixels on the screen and the objects a
// screen reader asks for.
#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/application_title.h"
#include "form/context_menu.h"
#include "form/input_table.h"
#include "form/window_layout.h"
#include "tests/support/worked_examples.h"
#include "tests/win32/clipboard_text.h"
#include "win32/calculator_window.h"
#include "win32/colours.h"
#include "win32/message_windows.h"
#include "win32/start_failure.h"
#include "win32/whole_factor.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

// What the window would have shown in its message and error windows, one
// line each: "message TEXT" or "error TEXT", and the window that owned each.
struct RecordedWindows {
  std::vector<std::string> shown;
  std::vector<HWND> owners;
};

class RecordingMessageWindows final : public MessageWindows {
 public:
  explicit RecordingMessageWindows(RecordedWindows& record) : record_(record) {}
  void ShowMessage(HWND owner, std::string_view text) override { Record(owner, "message", text); }
  void ShowError(HWND owner, std::string_view text) override { Record(owner, "error", text); }

 private:
  void Record(HWND owner, std::string_view kind, std::string_view text) {
    record_.shown.push_back(std::string(kind) + " " + std::string(text));
    record_.owners.push_back(owner);
  }
  RecordedWindows& record_;
};

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(std::make_unique<RecordingMessageWindows>(recorded_)); }

  // A window with these message windows (nullptr: its own message boxes).
  void Open(std::unique_ptr<MessageWindows> messages) {
    window_.reset();
    Pump();
    // Typed as "," or "."; shown as the separator, a full stop until a test
    // changes the user's settings.
    window_ = std::make_unique<CalculatorWindow>(
        GetModuleHandleW(nullptr), [this] { return separator_; }, std::move(messages));
    main_ = window_->handle();
    ASSERT_NE(main_, nullptr);
    SetForegroundWindow(main_);
    Pump();
  }

  void TearDown() override {
    window_.reset();
    Pump();
  }

  // Handles what is waiting, as the program's own loop does.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        quitStatus_ = static_cast<int>(message.wParam);
        continue;
      }
      if (main_ != nullptr && IsWindow(main_) && IsDialogMessageW(main_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  HWND Control(Input input) const {
    return GetDlgItem(main_, kFirstInputId + static_cast<int>(input));
  }

  // Where the input's text is typed: the field, or the box's text part.
  HWND TextPart(Input input) const {
    HWND control = Control(input);
    if (RowOf(input).kind == InputKind::Field) return control;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(control, &info);
    return info.hwndItem;
  }

  std::string Text(Input input) const { return Utf8(WindowText(Control(input))); }
  std::string Rating() const { return Utf8(WindowText(GetDlgItem(main_, kRatingId))); }

  void Type(Input input, std::wstring_view characters) {
    HWND part = TextPart(input);
    SetFocus(part);
    for (const wchar_t character : characters) SendMessageW(part, WM_CHAR, character, 1);
    Pump();
  }

  // Chooses the item by the Down arrow from no item chosen, as a user does
  // with the list closed.
  void Choose(Input input, std::string_view item) {
    const auto index = SendMessageW(Control(input), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(Wide(item).c_str()));
    ASSERT_NE(index, CB_ERR) << item;
    HWND part = TextPart(input);
    SetFocus(part);
    for (LRESULT i = 0; i <= index; ++i) {
      SendMessageW(part, WM_KEYDOWN, VK_DOWN, 1);
      SendMessageW(part, WM_KEYUP, VK_DOWN, 1);
    }
    Pump();
  }

  // The left button pressed and released on a flat button.
  void Click(int id) {
    HWND button = GetDlgItem(main_, id);
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
  }

  void Fill(const RatingInputs& texts) {
    Choose(Input::ShipClass, texts.shipClass);
    const std::pair<Input, std::string_view> fields[] = {
        {Input::Hull, texts.hull},
        {Input::Speed, texts.speed},
        {Input::Manoeuvrability, texts.manoeuvrability},
        {Input::CloseHauled, texts.closeHauled},
        {Input::Hold, texts.hold},
        {Input::Crew1, texts.crew1},
        {Input::Crew2, texts.crew2}};
    for (const auto& [input, text] : fields) Type(input, Wide(text));
    Choose(Input::Calibre, texts.calibre);
  }

  // An unknown class typed before any class is chosen leaves every
  // coefficient zero: with crew 187 and calibre 42 the sum is zero, and
  // typing the right crew's 0 last makes the rating divide by it.
  void TypeAllButTheLastOfTheZeroDivisor() {
    // The class prompt without its first letter: a text that names no class.
    SetFocus(TextPart(Input::ShipClass));
    Pump();
    PressThroughTheLoop({VK_HOME, VK_DELETE});
    ASSERT_EQ(Text(Input::ShipClass), "ип корабля");
    Choose(Input::Calibre, "42");
    for (const auto& [input, text] : {std::pair{Input::Hull, L"0"},
                                      {Input::Speed, L"0"},
                                      {Input::Manoeuvrability, L"0"},
                                      {Input::CloseHauled, L"0"},
                                      {Input::Hold, L"0"},
                                      {Input::Crew1, L"187"}}) {
      Type(input, text);
    }
  }

  // Keys as the keyboard gives them: each one's WM_KEYDOWN and WM_KEYUP
  // posted to the thread's queue for the focused control and taken by the
  // window's own loop (Run), which ends at the WM_QUIT posted after them.
  void PressThroughTheLoop(std::initializer_list<UINT> keys) {
    for (const UINT key : keys) {
      const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
      PostMessageW(GetFocus(), WM_KEYDOWN, key, 1 | scan);
      PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001) | scan);
      RunTheLoop();  // one key at a time: the next goes where this one left the focus
    }
  }
  // Characters as the keyboard's driver hands them on: WM_CHAR in the
  // queue, through the same loop. (Wine's keyboard on a bare Xvfb has no
  // key for a comma that TranslateMessage would turn back into one.)
  void TypeThroughTheLoop(std::wstring_view characters) {
    for (const wchar_t character : characters) PostMessageW(GetFocus(), WM_CHAR, character, 1);
    RunTheLoop();
  }
  void RunTheLoop() {
    constexpr int kStatus = 7;
    PostQuitMessage(kStatus);
    ASSERT_EQ(window_->Run(), kStatus);
  }

  // The mouse as the desktop moves it and presses its left button, at
  // client points of the window.
  void MouseTo(POINT at) {
    ClientToScreen(main_, &at);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
    Settle();
  }
  void LeftButton(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    Settle();
  }
  void ClickAt(POINT at) {
    MouseTo(at);
    LeftButton(true);
    LeftButton(false);
  }

  // Input from the desktop reaches the queue a moment after it is sent.
  void Settle() {
    for (int i = 0; i < 5; ++i) {
      Sleep(20);
      Pump();
    }
  }

  // The pixel the screen shows at a client point of the window, once every
  // control has painted what it has to.
  COLORREF PixelAt(int x, int y) {
    RedrawWindow(main_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    Pump();
    POINT at{x, y};
    ClientToScreen(main_, &at);
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, at.x, at.y);
    ReleaseDC(nullptr, screen);
    return colour;
  }

  RecordedWindows recorded_;
  std::string separator_ = ".";
  std::unique_ptr<CalculatorWindow> window_;
  HWND main_ = nullptr;
  int quitStatus_ = -1;
};

std::string Hex(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

// While a context menu is open: what it shows, one line an item ("-" a
// separator, "(off)" after a greyed one), and then the item `row` (from 1,
// separators not counted) chosen by the keys.
std::vector<std::string> shownItems;
int rowToChoose;

void ReadAndChooseFromTheMenuSoon(int row) {
  shownItems.clear();
  rowToChoose = row;
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR timer, DWORD) {
    HWND window = FindWindowW(L"#32768", nullptr);
    if (window == nullptr) return;
    KillTimer(nullptr, timer);
    constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
    auto menu = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenu, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      std::string line = (state & MF_SEPARATOR) ? "-" : Utf8(text);
      if (!(state & MF_SEPARATOR) && (state & MF_GRAYED)) line += " (off)";
      shownItems.push_back(line);
    }
    for (int i = 0; i < rowToChoose; ++i) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  });
}

// The form's menu for `owner` in `state` as ReadAndChooseFromTheMenuSoon
// writes what a menu shows.
std::vector<std::string> AsShown(MenuOwner owner, const TextState& state) {
  std::vector<std::string> lines;
  for (const MenuEntry& entry : ContextMenu(owner, state)) {
    if (entry.separatorBefore) lines.push_back("-");
    lines.push_back(std::string(entry.text) + (entry.enabled ? "" : " (off)"));
  }
  return lines;
}

// The row of `action` in `owner`'s menu, as ReadAndChooseFromTheMenuSoon
// counts it: from 1, separators not counted.
int RowOfItem(MenuOwner owner, MenuAction action) {
  const std::vector<MenuEntry> entries = ContextMenu(owner, TextState{});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].action == action) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

TEST_F(Win32WindowTest, TheWindowIsPlacedFixedAndOnTop) {
  RECT outer;
  GetWindowRect(main_, &outer);
  RECT client;
  GetClientRect(main_, &client);
  // At 96 dpi, as the prefix the tests run in has it: the design's pixels.
  ASSERT_EQ(window_->factor(), 1);
  EXPECT_EQ(outer.left, kWindowPlace.x);
  EXPECT_EQ(outer.top, kWindowPlace.y);
  EXPECT_EQ(client.right, kClientSize.width);
  EXPECT_EQ(client.bottom, kClientSize.height);
  wchar_t kind[16] = {};
  GetClassNameW(main_, kind, 16);
  EXPECT_STREQ(kind, L"TForm1") << "the class automation looks for";
  const auto style = GetWindowLongPtrW(main_, GWL_STYLE);
  const auto exStyle = GetWindowLongPtrW(main_, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX))
      << "no frame to resize, no window menu, no buttons in the title bar";
  EXPECT_EQ(Utf8(WindowText(main_)), kWindowCaption);
}

TEST_F(Win32WindowTest, EachInputSitsWhereTheTableSays) {
  for (const InputRow& row : InputTable()) {
    SCOPED_TRACE(row.designerName);
    RECT place;
    GetWindowRect(Control(row.input), &place);
    MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&place), 2);
    if (row.kind == InputKind::Box) {
      EXPECT_EQ(place.left, row.rect.left);
      EXPECT_EQ(place.top, row.rect.top);
      EXPECT_EQ(place.right - place.left, row.rect.width);
      EXPECT_EQ(place.bottom - place.top, row.rect.height) << "the closed box";
      EXPECT_EQ(SendMessageW(Control(row.input), CB_GETITEMHEIGHT, 0, 0), kListItemHeight)
          << "a row of its list";
    } else {
      // The edit lies inside the frame the window paints around it.
      EXPECT_GT(place.left, row.rect.left);
      EXPECT_GT(place.top, row.rect.top);
      EXPECT_LT(place.right, row.rect.left + row.rect.width);
      EXPECT_LT(place.bottom, row.rect.top + row.rect.height);
    }
  }
}

TEST_F(Win32WindowTest, TheWorkedExamplesTypedInGiveTheirRatings) {
  for (const testing::WorkedExample& example : testing::kWorkedExamples) {
    SCOPED_TRACE(example.why);
    Click(kClearId);
    Fill(example.texts);
    EXPECT_EQ(Text(Input::ShipClass), example.texts.shipClass);
    EXPECT_EQ(Rating(), example.label);
  }
  // The comma was typed, the separator shown.
  EXPECT_EQ(Text(Input::Speed), "11.7");
}

TEST_F(Win32WindowTest, TypedCharactersPassTheFiltersFirst) {
  ASSERT_TRUE(PutOnTheClipboard(main_, L"99"));  // something to paste, had Ctrl+V got through
  struct Case {
    Input input;
    std::wstring_view typed;
    std::string_view shown;
    std::string_view why;
  };
  const Case cases[] = {
      {Input::Hull, L"1a2-3 4", "1234", "digits only"},
      {Input::Hull, L"1.5", "15", "no decimal mark in a whole number"},
      {Input::Speed, L"1,2.5", "1.25", "a comma types the separator; one mark only"},
      {Input::Speed, L"x.5", ".5", "the mark may come first"},
      {Input::Hold, L"12\b3", "13", "Backspace passes"},
      {Input::Crew1, L"7\x16\x03\x18\x1A", "7", "Ctrl+V, C, X and Z do nothing"},
      {Input::Hull,
       L"\xD83D\xDEA2"
       L"1",
       "1", "a character outside the BMP is one, and dropped"},
      {Input::Calibre, L"24", "", "nothing typed reaches a box"},
      {Input::ShipClass, L"Фрегат\b", "Тип корабля", "not even Backspace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Click(kClearId);
    Type(c.input, c.typed);
    EXPECT_EQ(Text(c.input), c.shown);
  }
}

TEST_F(Win32WindowTest, EnterAndEscapeCloseAnOpenListThoughABoxTakesNoTyping) {
  for (const wchar_t key : {L'\r', L'\x1B'}) {
    SCOPED_TRACE(key == L'\r' ? "Enter" : "Escape");
    HWND box = Control(Input::Calibre);
    SetFocus(TextPart(Input::Calibre));
    SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
    ASSERT_TRUE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0));
    SendMessageW(TextPart(Input::Calibre), WM_CHAR, L'4', 1);
    EXPECT_TRUE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0)) << "a typed digit goes nowhere";
    SendMessageW(TextPart(Input::Calibre), WM_CHAR, key, 1);
    Pump();
    EXPECT_FALSE(SendMessageW(box, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(Input::Calibre), "");
  }
}

TEST_F(Win32WindowTest, TheFocusedInputIsWhiteAndTheOthersGrey) {
  const auto backgroundOf = [&](Input input) {
    HDC dc = GetDC(main_);
    SendMessageW(main_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(TextPart(input)));
    const COLORREF colour = GetBkColor(dc);
    ReleaseDC(main_, dc);
    return colour;
  };
  for (const Input focused : {Input::ShipClass, Input::Hold, Input::Calibre}) {
    SetFocus(TextPart(focused));
    Pump();
    for (const InputRow& row : InputTable()) {
      SCOPED_TRACE(row.designerName);
      EXPECT_EQ(backgroundOf(row.input),
                row.input == focused ? ColourRef(kWhite) : GetSysColor(COLOR_GRAYTEXT));
    }
  }
}

TEST_F(Win32WindowTest, TabGoesRoundTheInputsInTheirOrder) {
  // Down the table, and from its last row back to the first.
  HWND at = TextPart(Input::ShipClass);
  for (std::size_t place = 1; place <= kInputCount; ++place) {
    at = GetNextDlgTabItem(main_, at, FALSE);
    EXPECT_EQ(at, Control(InputTable()[place % kInputCount].input)) << "tab place " << place;
  }
}

TEST_F(Win32WindowTest, ClearEmptiesTheInputsAndTheRatingAndFocusesTheClassBox) {
  Fill(testing::kWorkedExamples[0].texts);
  ASSERT_EQ(Rating(), "122.60");
  Click(kClearId);
  for (const InputRow& row : InputTable()) {
    SCOPED_TRACE(row.designerName);
    EXPECT_EQ(Text(row.input), row.initialText);
  }
  EXPECT_EQ(Rating(), "");
  EXPECT_EQ(GetFocus(), TextPart(Input::ShipClass));
}

TEST_F(Win32WindowTest, TheRatingIsSelectedByDoubleClickAndCopiedFromItsMenu) {
  Fill(testing::kWorkedExamples[0].texts);
  HWND rating = GetDlgItem(main_, kRatingId);
  HWND focus = GetFocus();
  // A press anywhere selects nothing yet; a double click selects it all.
  SendMessageW(rating, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 10));
  SendMessageW(rating, WM_LBUTTONUP, 0, MAKELPARAM(80, 10));
  SendMessageW(rating, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(80, 10));
  SendMessageW(rating, WM_LBUTTONUP, 0, MAKELPARAM(80, 10));
  EXPECT_EQ(GetFocus(), focus) << "a click moves no focus";
  ASSERT_TRUE(PutOnTheClipboard(main_, L""));
  ReadAndChooseFromTheMenuSoon(RowOfItem(MenuOwner::Rating, MenuAction::Copy));
  POINT where{100, 265};
  ClientToScreen(main_, &where);
  SendMessageW(rating, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(rating),
               MAKELPARAM(where.x, where.y));
  Pump();
  EXPECT_EQ(ClipboardText(), L"122.60");
  EXPECT_EQ(shownItems,
            AsShown(MenuOwner::Rating, {.hasText = true, .hasSelection = true, .readOnly = true}));
}

TEST_F(Win32WindowTest, AFieldsMenuIsTheRussianOneAndPastesWhatCtrlVDoesNot) {
  ASSERT_TRUE(PutOnTheClipboard(main_, L"4500"));
  Type(Input::Hold, L"12\x16");
  ASSERT_EQ(Text(Input::Hold), "12");
  ReadAndChooseFromTheMenuSoon(RowOfItem(MenuOwner::Input, MenuAction::Paste));
  SendMessageW(TextPart(Input::Hold), WM_CONTEXTMENU,
               reinterpret_cast<WPARAM>(TextPart(Input::Hold)), MAKELPARAM(-1, -1));
  Pump();
  EXPECT_EQ(shownItems, AsShown(MenuOwner::Input, {.hasText = true,
                                                   .hasSelection = false,
                                                   .readOnly = false,
                                                   .canUndo = true,
                                                   .clipboardHasText = true}));
  EXPECT_EQ(Text(Input::Hold), "1245") << "pasted at the caret, up to the field's four characters";
}

TEST_F(Win32WindowTest, APasteTakesTheFirstLineOfTheClipboardOnly) {
  const struct {
    std::wstring_view clipboard;
    std::string_view shown;
    const char* why;
  } cases[] = {
      {L"12\r\n34", "12", "a spreadsheet's line end"},
      {L"7\r8", "7", "a lone carriage return"},
      {L"12\u202834", "12", "the line separator, which the edit alone would paste through"},
      {L"\n5", "", "an empty first line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Click(kClearId);
    ASSERT_TRUE(PutOnTheClipboard(main_, std::wstring(c.clipboard)));
    ReadAndChooseFromTheMenuSoon(RowOfItem(MenuOwner::Input, MenuAction::Paste));
    SendMessageW(TextPart(Input::Hull), WM_CONTEXTMENU,
                 reinterpret_cast<WPARAM>(TextPart(Input::Hull)), MAKELPARAM(-1, -1));
    Pump();
    EXPECT_EQ(Text(Input::Hull), c.shown);
  }
}

// --- as a person sees it -------------------------------------------------------

TEST_F(Win32WindowTest, EachInputIsPaintedWhiteWithTheFocusAndGreyWithoutInsideItsFrame) {
  const COLORREF white = ColourRef(kWhite);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  ASSERT_NE(white, grey) << "the desktop's grey must differ from white for this test";
  for (const Input focused : {Input::ShipClass, Input::Hull, Input::Crew2}) {
    SetFocus(TextPart(focused));
    Pump();
    for (const InputRow& row : InputTable()) {
      SCOPED_TRACE(std::string(row.designerName) + (row.input == focused ? " focused" : ""));
      const COLORREF inside = row.input == focused ? white : grey;
      const Rect& r = row.rect;
      // Right of any text, in the edit itself (the brush of WM_CTLCOLOREDIT)
      // or, in a box, left of its button.
      HWND part = TextPart(row.input);
      RECT edit;
      GetWindowRect(part, &edit);
      MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&edit), 2);
      EXPECT_EQ(Hex(PixelAt(edit.right - 2, (edit.top + edit.bottom) / 2)), Hex(inside))
          << "the edit's inside";
      if (row.kind == InputKind::Field) {
        // The one-pixel frame in the text's colour, and the margin inside it
        // that the window paints.
        const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
        EXPECT_EQ(Hex(PixelAt(r.left, r.top)), Hex(frame)) << "top left of the frame";
        EXPECT_EQ(Hex(PixelAt(r.left + r.width - 1, r.top + r.height / 2)), Hex(frame))
            << "right of the frame";
        EXPECT_EQ(Hex(PixelAt(r.left + r.width / 2, r.top + r.height - 1)), Hex(frame))
            << "bottom of the frame";
        EXPECT_EQ(Hex(PixelAt(r.left + 1, r.top + 1)), Hex(inside)) << "the margin";
      } else {
        // The flat box: a dark line and a light one around its inside.
        EXPECT_EQ(Hex(PixelAt(r.left, r.top + r.height / 2)), Hex(GetSysColor(COLOR_BTNSHADOW)))
            << "the box's outer frame";
        EXPECT_EQ(Hex(PixelAt(r.left + 1, r.top + r.height / 2)),
                  Hex(GetSysColor(COLOR_BTNHIGHLIGHT)))
            << "the box's inner frame";
        EXPECT_EQ(Hex(PixelAt(r.left + 2, r.top + 2)), Hex(inside)) << "the box's inside";
      }
    }
  }
}

TEST_F(Win32WindowTest, ANewDesktopGreyIsTakenAtOnce) {
  const int element = COLOR_GRAYTEXT;
  const COLORREF previous = GetSysColor(element);
  const COLORREF newGrey = previous == RGB(96, 112, 128) ? RGB(128, 112, 96) : RGB(96, 112, 128);
  // Windows sends WM_SYSCOLORCHANGE to every top-level window.
  ASSERT_TRUE(SetSysColors(1, &element, &newGrey));
  struct Restore {
    int element;
    COLORREF colour;
    ~Restore() { SetSysColors(1, &element, &colour); }
  } restore{element, previous};
  Pump();
  SetFocus(TextPart(Input::ShipClass));
  Pump();
  const Rect& hull = RowOf(Input::Hull).rect;
  EXPECT_EQ(Hex(PixelAt(hull.left + 1, hull.top + 1)), Hex(newGrey)) << "a field's margin";
  RECT edit;
  GetWindowRect(TextPart(Input::Hull), &edit);
  MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&edit), 2);
  EXPECT_EQ(Hex(PixelAt(edit.right - 2, (edit.top + edit.bottom) / 2)), Hex(newGrey))
      << "a field's edit";
  const Rect& calibre = RowOf(Input::Calibre).rect;
  EXPECT_EQ(Hex(PixelAt(calibre.left + 2, calibre.top + 2)), Hex(newGrey)) << "a box";
}

TEST_F(Win32WindowTest, ScreenReadersReadEachControlsNameAndRoleFromTheTables) {
  // As a screen reader asks: the control's object through WM_GETOBJECT.
  const auto read = [](HWND control, std::string& name, LONG& role, std::string& value) {
    IAccessible* object = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&object))));
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    name = SUCCEEDED(object->get_accName(self, &text)) && text ? Utf8(text) : "(none)";
    SysFreeString(text);
    text = nullptr;
    value = SUCCEEDED(object->get_accValue(self, &text)) && text ? Utf8(text) : "(none)";
    SysFreeString(text);
    VARIANT got;
    VariantInit(&got);
    role = SUCCEEDED(object->get_accRole(self, &got)) && got.vt == VT_I4 ? got.lVal : -1;
    object->Release();
  };
  std::string name;
  std::string value;
  LONG role = 0;
  for (const InputRow& row : InputTable()) {
    SCOPED_TRACE(row.designerName);
    read(Control(row.input), name, role, value);
    EXPECT_EQ(name, row.accessibleName);
    EXPECT_EQ(role, row.kind == InputKind::Field ? ROLE_SYSTEM_TEXT : ROLE_SYSTEM_COMBOBOX);
    if (row.kind == InputKind::Box) {
      read(TextPart(row.input), name, role, value);
      EXPECT_EQ(name, row.accessibleName) << "the box's text part, which takes the focus";
    }
  }
  Fill(testing::kWorkedExamples[0].texts);
  const std::pair<FixedControl, int> fixed[] = {{FixedControl::ClearButton, kClearId},
                                                {FixedControl::ExitButton, kExitId},
                                                {FixedControl::Rating, kRatingId}};
  for (const auto& [control, id] : fixed) {
    const FixedControlRow& row = RowOf(control);
    SCOPED_TRACE(row.designerName);
    read(GetDlgItem(main_, id), name, role, value);
    EXPECT_EQ(name, row.accessibleName);
    EXPECT_EQ(role, row.role == AccessibleRole::PushButton ? ROLE_SYSTEM_PUSHBUTTON
                                                           : ROLE_SYSTEM_STATICTEXT);
    if (control == FixedControl::Rating) {
      EXPECT_EQ(value, "122.60") << "the rating shown";
    }
  }
}

// --- the message and error windows -----------------------------------------------

TEST_F(Win32WindowTest, TheZeroDivisorShowsTheErrorWindowOnceOwnedByTheWindow) {
  TypeAllButTheLastOfTheZeroDivisor();
  ASSERT_TRUE(recorded_.shown.empty()) << "nothing to rate before the last input";
  Type(Input::Crew2, L"0");
  EXPECT_EQ(recorded_.shown, std::vector<std::string>{"error Floating point division by zero."});
  EXPECT_EQ(recorded_.owners, std::vector<HWND>{main_});
  EXPECT_EQ(Rating(), "");
}

// While a message box of the window is open: its title, text and whether it
// has the error icon, then Enter pressed in it.
struct ShownBox {
  std::string title;
  std::string text;
  bool errorIcon = false;
  bool ownedByMain = false;
  bool mainDisabled = false;
};
ShownBox shownBox;
HWND boxOwner;

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM) {
  wchar_t kind[32] = {};
  GetClassNameW(child, kind, 32);
  if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
  const auto style = GetWindowLongPtrW(child, GWL_STYLE);
  if ((style & SS_TYPEMASK) == SS_ICON) {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    shownBox.errorIcon = icon != nullptr && icon == LoadIconW(nullptr, IDI_ERROR);
  } else if (GetWindowTextLengthW(child) > 0) {
    shownBox.text = Utf8(WindowText(child));
  }
  return TRUE;
}

void ReadAndCloseTheBoxSoon(HWND owner) {
  shownBox = {};
  boxOwner = owner;
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowW(L"#32770", nullptr);
    if (box == nullptr || !IsWindowVisible(box)) return;
    KillTimer(nullptr, timer);
    shownBox.title = Utf8(WindowText(box));
    shownBox.ownedByMain = GetWindow(box, GW_OWNER) == boxOwner;
    shownBox.mainDisabled = !IsWindowEnabled(boxOwner);
    EnumChildWindows(box, ReadBoxChild, 0);
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageW(box, WM_KEYUP, VK_RETURN, 0);
  });
}

TEST_F(Win32WindowTest, TheErrorWindowIsAMessageBoxWithTheErrorIconTitledForTheProgram) {
  Open(nullptr);  // the window's own message boxes
  TypeAllButTheLastOfTheZeroDivisor();
  ReadAndCloseTheBoxSoon(main_);
  Type(Input::Crew2, L"0");  // returns once the box is closed
  EXPECT_EQ(shownBox.title, "ZMR calculate");
  EXPECT_EQ(shownBox.text, "Floating point division by zero.");
  EXPECT_TRUE(shownBox.errorIcon) << "the error icon";
  EXPECT_TRUE(shownBox.ownedByMain);
  EXPECT_TRUE(shownBox.mainDisabled) << "modal: the window takes nothing while it is open";
  EXPECT_TRUE(IsWindowEnabled(main_)) << "and takes everything again once it is closed";
}

// --- driven as a person drives it ----------------------------------------------

TEST_F(Win32WindowTest, TypingGoesThroughTheWindowsOwnLoop) {
  // The keyboard enters the class box, Tab the next input; every key
  // passes the window's loop, where the dialog manager sees it first.
  SetFocus(TextPart(Input::ShipClass));
  Pump();
  PressThroughTheLoop({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN});
  ASSERT_EQ(Text(Input::ShipClass), "Фрегат");
  const testing::WorkedExample& example = testing::kWorkedExamples[0];
  const std::string_view typed[] = {
      example.texts.hull,        example.texts.speed, example.texts.manoeuvrability,
      example.texts.closeHauled, example.texts.hold,  example.texts.crew1,
      example.texts.crew2};
  for (const std::string_view text : typed) {
    PressThroughTheLoop({VK_TAB});
    TypeThroughTheLoop(Wide(text));
  }
  PressThroughTheLoop({VK_TAB, VK_DOWN, VK_DOWN, VK_DOWN});
  EXPECT_EQ(Text(Input::Calibre), example.texts.calibre);
  EXPECT_EQ(Text(Input::Speed), "14.5") << "the comma typed, the separator shown";
  EXPECT_EQ(Rating(), example.label);
  // A letter typed through the loop meets the filter as a typed one does.
  PressThroughTheLoop({VK_TAB, VK_TAB});
  TypeThroughTheLoop(L"x7");
  EXPECT_EQ(Text(Input::Hull), "7") << "Tab selected the hull's text; x dropped, 7 replaced it";
}

TEST_F(Win32WindowTest, AMouseEntryKeepsTheCaretWhereAKeyboardEntrySelectsAll) {
  Type(Input::Hold, L"2000");
  Type(Input::Hull, L"3000");
  const auto selection = [&](Input input) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(TextPart(input), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return std::pair{start, end};
  };
  // Into the hold's text, left of its middle, by the mouse.
  RECT hold;
  GetWindowRect(TextPart(Input::Hold), &hold);
  MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&hold), 2);
  ClickAt({hold.left + 2, (hold.top + hold.bottom) / 2});
  ASSERT_EQ(GetFocus(), TextPart(Input::Hold));
  const auto [start, end] = selection(Input::Hold);
  EXPECT_EQ(start, end) << "a caret, no selection";
  // Back to the hull and on by Tab: the keyboard selects the whole text.
  SetFocus(TextPart(Input::Hull));
  Pump();
  PressThroughTheLoop({VK_TAB, VK_TAB, VK_TAB, VK_TAB});
  ASSERT_EQ(GetFocus(), TextPart(Input::Hold));
  EXPECT_EQ(selection(Input::Hold), (std::pair<DWORD, DWORD>{0, 4}));
}

TEST_F(Win32WindowTest, TheFocusComesBackToTheLastInputWhenTheWindowIsActivatedAgain) {
  HWND other =
      CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                      100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  for (const Input last : {Input::Hold, Input::Calibre}) {
    SCOPED_TRACE(RowOf(last).designerName);
    SetForegroundWindow(main_);
    Pump();
    SetFocus(TextPart(last));
    Pump();
    SetForegroundWindow(other);
    Pump();
    ASSERT_NE(GetActiveWindow(), main_);
    SetForegroundWindow(main_);
    Pump();
    EXPECT_EQ(GetFocus(), TextPart(last));
  }
  DestroyWindow(other);
}

TEST_F(Win32WindowTest, ANewDecimalMarkInTheRegionalSettingsIsTypedAtOnce) {
  Type(Input::Speed, L"1,5");
  ASSERT_EQ(Text(Input::Speed), "1.5");
  separator_ = ",";
  // Windows tells every top-level window that the regional settings changed.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                      SMTO_ABORTIFHUNG, 2000, &answer);
  Pump();
  Click(kClearId);
  Type(Input::Speed, L"1.5");
  EXPECT_EQ(Text(Input::Speed), "1,5") << "a full stop types the new mark";
  Type(Input::Manoeuvrability, L"35,2");
  EXPECT_EQ(Text(Input::Manoeuvrability), "35,2");
}

TEST_F(Win32WindowTest, AButtonPressedAndReleasedOutsideItDoesNothing) {
  Type(Input::Hull, L"3000");
  const Rect& clear = RowOf(FixedControl::ClearButton).rect;
  const POINT middle{clear.left + clear.width / 2, clear.top + clear.height / 2};
  MouseTo(middle);
  LeftButton(true);
  MouseTo({middle.x, clear.top - 20});  // off the button, onto the picture
  LeftButton(false);
  EXPECT_EQ(Text(Input::Hull), "3000") << "released outside: no click";
  ClickAt(middle);
  EXPECT_EQ(Text(Input::Hull), "") << "pressed and released on it: Clear";
}

TEST_F(Win32WindowTest, ExitClosesTheWindowAndEndsTheLoopWithStatusZero) {
  Click(kExitId);
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_EQ(quitStatus_, 0);
}

TEST_F(Win32WindowTest, AConversionThatFailsWhileTheProgramSetsATextLeavesTheWindowListening) {
  // The user's edits are ignored only while the program sets a text.
  window_->ConvertTextsWith(
      [](std::string_view) -> std::wstring { throw std::runtime_error("no conversion"); });
  EXPECT_THROW(window_->ShowText(Input::Hull, "3000"), std::runtime_error);
  window_->ConvertTextsWith(&Wide);
  Fill(testing::kWorkedExamples[0].texts);
  EXPECT_EQ(Rating(), "122.60") << "the fields' changes reach the form again";
}

int FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return -font.lfHeight;
}

RECT PlaceInWindow(HWND main, HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

TEST_F(Win32WindowTest, OnAScreenOfAnotherDensityItIsDrawnAtItsFactorFromTheSameCorner) {
  RECT start;
  GetWindowRect(main_, &start);
  struct Case {
    UINT dpi;
    int factor;
    const char* why;
  };
  const Case cases[] = {
      {192, 2, "moved to a 200 % screen"},
      {120, 1, "to a 125 % one: the design's size"},
      {144, 2, "to a 150 % one"},
      {96, 1, "back to 100 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Where Windows suggests the window go: elsewhere. It stays put.
    RECT suggested{0, 0, 50, 50};
    SendMessageW(main_, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    RECT outer;
    GetWindowRect(main_, &outer);
    RECT client;
    GetClientRect(main_, &client);
    EXPECT_EQ(outer.left, start.left);
    EXPECT_EQ(outer.top, start.top);
    EXPECT_EQ(client.right, kClientSize.width * c.factor);
    EXPECT_EQ(client.bottom, kClientSize.height * c.factor);
    for (const InputRow& row : InputTable()) {
      SCOPED_TRACE(row.designerName);
      EXPECT_EQ(FontHeight(Control(row.input)), kInputFont.pixelHeight * c.factor);
      const RECT place = PlaceInWindow(main_, Control(row.input));
      const RECT scaled = ScaledRect(row.rect, c.factor);
      if (row.kind == InputKind::Box) {
        EXPECT_EQ(place.left, scaled.left);
        EXPECT_EQ(place.top, scaled.top);
        EXPECT_EQ(place.right, scaled.right);
        EXPECT_EQ(place.bottom, scaled.bottom);
        EXPECT_EQ(SendMessageW(Control(row.input), CB_GETITEMHEIGHT, 0, 0),
                  kListItemHeight * c.factor);
      } else {
        // Inside the frame, which is factor pixels wide, and the margin.
        EXPECT_GE(place.left, scaled.left + 3 * c.factor);
        EXPECT_GT(place.top, scaled.top + c.factor);
        EXPECT_LE(place.right, scaled.right - 3 * c.factor);
        EXPECT_LT(place.bottom, scaled.bottom - c.factor);
      }
    }
    for (const auto& [control, id] : {std::pair{FixedControl::ClearButton, kClearId},
                                      std::pair{FixedControl::ExitButton, kExitId},
                                      std::pair{FixedControl::Rating, kRatingId}}) {
      const FixedControlRow& row = RowOf(control);
      SCOPED_TRACE(row.designerName);
      const RECT place = PlaceInWindow(main_, GetDlgItem(main_, id));
      const RECT scaled = ScaledRect(row.rect, c.factor);
      EXPECT_TRUE(EqualRect(&place, &scaled));
      EXPECT_EQ(FontHeight(GetDlgItem(main_, id)), row.font.pixelHeight * c.factor);
    }
  }
  // And it still works at its new size.
  Fill(testing::kWorkedExamples[0].texts);
  EXPECT_EQ(Rating(), "122.60");
}

// Refuses every window the thread would make.
LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(Win32WindowStart, AWindowThatCannotOpenSaysWhatFailedInAMessageBoxAndGivesStatusOne) {
  HHOOK refusal = SetWindowsHookExW(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId());
  ASSERT_NE(refusal, nullptr);
  std::string failure;
  try {
    CalculatorWindow window(GetModuleHandleW(nullptr), [] { return std::string("."); });
  } catch (const StartFailure& error) {
    failure = error.what();
  }
  UnhookWindowsHookEx(refusal);
  EXPECT_EQ(failure.rfind("CreateWindowExW TForm1: ", 0), 0u) << failure;

  // The message box, read while it is open and then closed with Enter.
  static std::wstring title;
  static std::wstring text;
  title.clear();
  text.clear();
  SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = FindWindowW(L"#32770", nullptr);
    if (box == nullptr) return;
    KillTimer(nullptr, timer);
    title = WindowText(box);
    EnumChildWindows(
        box,
        [](HWND child, LPARAM) -> BOOL {
          wchar_t kind[16] = {};
          GetClassNameW(child, kind, 16);
          if (lstrcmpiW(kind, L"Static") == 0 && GetWindowTextLengthW(child) > 0) {
            text = WindowText(child);
            return FALSE;
          }
          return TRUE;
        },
        0);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(ReportStartFailure(StartFailure("CreateWindowExW TForm1", ERROR_NOT_ENOUGH_MEMORY)), 1);
  EXPECT_EQ(Utf8(title), "ZMR calculate");
  EXPECT_EQ(Utf8(text).rfind("Окно калькулятора не открылось.\nCreateWindowExW TForm1: ", 0), 0u)
      << Utf8(text);
  EXPECT_NE(Utf8(text).find("(8)"), std::string::npos) << "the system's error code";
}

}  // namespace
}  // namespace zmr::win32
