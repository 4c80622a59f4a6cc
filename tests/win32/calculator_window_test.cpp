// SPDX-License-Identifier: MIT
// The Win32 calculator window, driven as Windows delivers a user's input:
// typed characters to the text parts (WM_CHAR, which the keystroke filters
// see first, Ctrl+C, V, X and Z among them), the arrow keys to a box, the
// left button pressed and released on a flat button. What it shows is read
// back through the controls' own messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/input_table.h"
#include "tests/support/worked_examples.h"
#include "win32/calculator_window.h"
#include "win32/window_text.h"

namespace zmr::win32 {
namespace {

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Typed as "," or "."; shown as the separator, here a full stop.
    window_ = std::make_unique<CalculatorWindow>(GetModuleHandleW(nullptr),
                                                 [] { return std::string("."); });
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

  std::unique_ptr<CalculatorWindow> window_;
  HWND main_ = nullptr;
  int quitStatus_ = -1;
};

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

void PutOnTheClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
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
  EXPECT_EQ(outer.left, 394);
  EXPECT_EQ(outer.top, 212);
  EXPECT_EQ(client.right, 196);
  EXPECT_EQ(client.bottom, 317);
  const auto style = GetWindowLongPtrW(main_, GWL_STYLE);
  const auto exStyle = GetWindowLongPtrW(main_, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX))
      << "no frame to resize, no window menu, no buttons in the title bar";
  EXPECT_EQ(Utf8(WindowText(main_)), "ЗМР калькулятор v1.1.1 m3hd");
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
  PutOnTheClipboard(main_, L"99");  // something to paste, had Ctrl+V got through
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
                row.input == focused ? RGB(255, 255, 255) : GetSysColor(COLOR_GRAYTEXT));
    }
  }
}

TEST_F(Win32WindowTest, TabGoesRoundTheInputsInTheirOrder) {
  HWND at = TextPart(Input::ShipClass);
  for (int place = 1; place <= static_cast<int>(kInputCount); ++place) {
    at = GetNextDlgTabItem(main_, at, FALSE);
    for (const InputRow& row : InputTable()) {
      if (row.tabPlace == place % static_cast<int>(kInputCount)) {
        EXPECT_EQ(at, Control(row.input)) << "tab place " << place;
      }
    }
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
  PutOnTheClipboard(main_, L"");
  ReadAndChooseFromTheMenuSoon(1);  // "Копировать"
  POINT where{100, 265};
  ClientToScreen(main_, &where);
  SendMessageW(rating, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(rating),
               MAKELPARAM(where.x, where.y));
  Pump();
  EXPECT_EQ(ClipboardText(), L"122.60");
  EXPECT_EQ(shownItems, (std::vector<std::string>{"Копировать", "-", "Выделить все"}));
}

TEST_F(Win32WindowTest, AFieldsMenuIsTheRussianOneAndPastesWhatCtrlVDoesNot) {
  PutOnTheClipboard(main_, L"4500");
  Type(Input::Hold, L"12\x16");
  ASSERT_EQ(Text(Input::Hold), "12");
  ReadAndChooseFromTheMenuSoon(4);  // "Вставить"
  SendMessageW(TextPart(Input::Hold), WM_CONTEXTMENU,
               reinterpret_cast<WPARAM>(TextPart(Input::Hold)), MAKELPARAM(-1, -1));
  Pump();
  EXPECT_EQ(shownItems,
            (std::vector<std::string>{"Отменить", "-", "Вырезать (off)", "Копировать (off)",
                                      "Вставить", "Удалить (off)", "-", "Выделить все"}));
  EXPECT_EQ(Text(Input::Hold), "1245") << "pasted at the caret, up to the field's four characters";
}

TEST_F(Win32WindowTest, ExitClosesTheWindowAndEndsTheLoopWithStatusZero) {
  Click(kExitId);
  EXPECT_FALSE(IsWindow(main_));
  EXPECT_EQ(quitStatus_, 0);
}

}  // namespace
}  // namespace zmr::win32
