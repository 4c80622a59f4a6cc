// SPDX-License-Identifier: MIT
// A session: the steps a person takes in the calculator window, one a
// line, and what the window visibly shows after each. The form on a
// toolkit-free view writes the states a session must give
// (session_states); each real window replays the same session through its
// own event path and writes what it shows; the outputs are compared as
// plain text. Plain C++: the Windows replayer reads it too.
//
// A session file is UTF-8, one step a line; blank lines and lines starting
// with '#' are skipped. Inputs are named as in kSessionInputNames.
//   separator <text>       the desktop's decimal separator becomes <text>;
//                          as the first step, the one the window opens with
//                          (else ",")
//   tab, backtab           Tab, Shift+Tab
//   click <Input>          a left click inside the input, right of its text:
//                          the caret ends at the end; on a box, its text part
//   type <text>            each character its own keystroke into the focused
//                          input; the keys after one that opens a window
//                          are not typed (they would go to that window)
//   paste <text>           <text> on the clipboard, then the keyboard's
//                          paste, Shift+Insert, in the focused input (Ctrl+V
//                          types a control code that every input drops)
//   wheel <Input> up|down  one notch of the wheel over the input
//   choose <Input> <n>     the box's list opened by its arrow button and its
//                          item n (from 0) clicked
//   clear                  a click on "Очистить"
//   ok                     Enter on the open message or error window
// In <text>: \\ backslash, \s space, \b Backspace, \r, \n, \u{HHHH} any code
// point ("type 1.5\b\b,5", "paste 12\u{2028}34").
//
// After each step, and first for the window as it opens (step 0), a block:
//   step <n> <the step's line as written>   ("step 0" alone for the opening)
//   text <Input> [<text>]      nine lines, in the inputs' order
//   colour <Input> grey|white  nine lines
//   rating [<text>]
//   focus <Input>|none         the input the window's focus is in
//   window main|message [<text>]|error [<text>]
// Texts in a block are written as in a step, but a blank stays a blank.
//
// The rules every view is held to:
//   - A message or error window blocks the handler that opened it, as a
//     modal window does: the step's block shows the window over what the
//     window showed at that moment, and the step after it is `ok`. Where
//     one step opens several, each `ok` shows the next at its own moment;
//     the `ok` of the last shows where the step ended. The focus stays the
//     main window's input.
//   - A paste takes the text's first line (the line ends of FirstLine,
//     form/), unfiltered, cut to the room the length limit leaves, in place
//     of the selection: as both desktop windows do. The page filters a
//     paste as it filters keystrokes (README), so a paste the filters would
//     change differs there by design, and a box, which no key reaches,
//     takes no paste there; random sessions paste only into fields, text
//     the filters leave as it is, so all three views agree on them. The
//     hand-written sessions paste-full-stop, not-a-class and
//     box-text-and-list show the desktop's rule. The limit counts code
//     points, as the form does; the desktop fields count UTF-16 units, so
//     no session pastes a character past U+FFFF into a field.
//   - The window opens with the class box entered by the program, its
//     placeholder selected.
//   - A box's current item for the wheel is the item its text equals, none
//     where it equals none; from there it steps as SteppedItem says
//     (form/item_stepping.h): from none, down gives the first item and up
//     nothing; past either end, nothing.
//
// Several sessions in one run: each is printed as "session <file's base
// name>" and then its blocks, from a freshly opened window.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "form/calculator_view.h"
#include "form/input_table.h"

namespace zmr::testing {

inline constexpr std::array<std::string_view, kInputCount> kSessionInputNames = {
    "ShipClass", "Hull",  "Speed", "Manoeuvrability", "CloseHauled",
    "Hold",      "Crew1", "Crew2", "Calibre"};

std::string_view SessionName(Input input);
std::optional<Input> SessionInput(std::string_view name);

enum class StepKind { Separator, Tab, Backtab, Click, Type, Paste, Wheel, Choose, Clear, Ok };

struct Step {
  StepKind kind = StepKind::Tab;
  // The line as written, without its line end: the block's heading.
  std::string line;
  Input input = Input::ShipClass;  // click, wheel, choose
  // separator, type, paste: the text with its escapes resolved, UTF-8.
  std::string text;
  int notches = 0;       // wheel: +1 down (to the next item), -1 up
  std::size_t item = 0;  // choose
};

struct Session {
  std::string name;
  std::vector<Step> steps;
};

// A line the reader cannot take, with its number.
class SessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a session file's text; `name` is what "session <name>" prints.
// Throws SessionError naming the line.
Session ReadSession(std::string_view fileText, std::string name);
// Reads one step's line. Throws SessionError.
Step ReadStep(std::string_view line);
// The file's base name without its folders and its last extension:
// "tests/support/sessions/paste.session" -> "paste".
std::string SessionBaseName(std::string_view path);

// Resolves a <text>'s escapes to UTF-8. Throws SessionError.
std::string UnescapeText(std::string_view escaped);
// Writes UTF-8 as a step's <text>: every escape above where it is needed
// (a blank as \s, any control or line end as \u{...} unless it has a
// letter), so that UnescapeText gives it back.
std::string EscapeStepText(std::string_view utf8);
// Writes UTF-8 for a block: as EscapeStepText, but a blank stays a blank.
std::string EscapeShownText(std::string_view utf8);

// The step's line written from its fields: what the random generator
// writes.
std::string StepLine(const Step& step);

enum class OpenWindow { Main, Message, Error };

// What the window shows after a step.
struct ShownState {
  std::array<std::string, kInputCount> texts;  // UTF-8
  std::array<InputColour, kInputCount> colours{};
  std::string rating;
  std::optional<Input> focus;
  OpenWindow window = OpenWindow::Main;
  std::string windowText;  // the message or error window's text
  friend bool operator==(const ShownState&, const ShownState&) = default;
};

// One block: "step <n> <line>" and the state's lines, each ending in "\n".
std::string StateBlock(std::size_t step, std::string_view line, const ShownState& state);

}  // namespace zmr::testing
