// SPDX-License-Identifier: MIT
// The session format and the states the form gives for a session.
#include "tests/support/session.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "tests/support/person_view.h"
#include "tests/support/random_session.h"
#include "tests/support/worked_examples.h"

namespace zmr::testing {
namespace {

using enum Input;

// Pins down how session text is read and escaped, and which states the form gives when the steps
// are played. The usual path is After: ReadSession parses the text, LastState plays it from a
// freshly opened window, and a case compares one part of the state that comes back. No state
// passes from one session to the next, so each case spells out the steps it needs. The worked
// examples read their sessions from files; the random ones are generated, written as text and read
// back before they are played. The name "test" given here is what the reader's errors start with.
Session SessionOf(std::string_view text) { return ReadSession(text, "test"); }

// Uses EXPECT because the fatal ASSERT macros need a function that returns void. A file that does
// not open therefore marks the test as failed, but the caller carries on with an empty text.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_TRUE(file) << "cannot read " << path;
  return text.str();
}

// Gives only the state after the final step, so a case has to end on the step it is about. A
// SessionError passes through to the caller, which the EXPECT_THROW checks below rely on.
ShownState After(std::string_view text) { return LastState(SessionOf(text)); }

// The enum's value is the index, so the order of Input and the order of the texts have to stay the
// same.
std::string TextOf(const ShownState& state, Input input) {
  return state.texts[static_cast<std::size_t>(input)];
}

TEST(SessionReader, ReadsEveryStep) {
  const Session session = SessionOf(
      "# a comment\n"
      "separator \\u{066B}\n"
      "\n"
      "tab\r\n"
      "backtab\n"
      "click Crew2\n"
      "type 1.5\\b\\s\\\\\n"
      "paste 12\\u{2028}34\n"
      "wheel Calibre up\n"
      "wheel ShipClass down\n"
      "choose ShipClass 16\n"
      "clear\n"
      "ok\n");
  // Thirteen lines less the comment and the blank one leave eleven steps. The check is fatal
  // because the lines below index up to s[10].
  ASSERT_EQ(11u, session.steps.size());
  const std::vector<Step>& s = session.steps;
  EXPECT_EQ(StepKind::Separator, s[0].kind);
  EXPECT_EQ("\u066B", s[0].text);
  EXPECT_EQ("separator \\u{066B}", s[0].line) << "the line as written";
  EXPECT_EQ(StepKind::Tab, s[1].kind);
  EXPECT_EQ("tab", s[1].line) << "without the CR of a CR LF";
  EXPECT_EQ(StepKind::Backtab, s[2].kind);
  EXPECT_EQ(StepKind::Click, s[3].kind);
  EXPECT_EQ(Crew2, s[3].input);
  EXPECT_EQ(StepKind::Type, s[4].kind);
  EXPECT_EQ("1.5\b \\", s[4].text);
  EXPECT_EQ(StepKind::Paste, s[5].kind);
  EXPECT_EQ("12\u202834", s[5].text);
  EXPECT_EQ(-1, s[6].notches);
  EXPECT_EQ(Calibre, s[6].input);
  EXPECT_EQ(1, s[7].notches);
  EXPECT_EQ(StepKind::Choose, s[8].kind);
  EXPECT_EQ(16u, s[8].item);
  EXPECT_EQ(StepKind::Clear, s[9].kind);
  EXPECT_EQ(StepKind::Ok, s[10].kind);
  for (const Step& step : s) {
    if (step.kind != StepKind::Separator) {
      EXPECT_EQ(step.line, StepLine(step)) << "written back";
    }
  }
}

TEST(SessionReader, RefusesWhatNoPersonCanDo) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"press Enter", "no such step"},
      {"click Edit1", "inputs by their session names, not their designer names"},
      {"click", "a click needs its input"},
      {"tab 2", "Tab takes no argument"},
      {"wheel Calibre left", "the wheel turns up or down"},
      {"choose Hull 0", "a field has no list"},
      {"choose Calibre 5", "the calibre box has five items, 0 to 4"},
      {"choose ShipClass x", "an item by its number"},
      {"type 1\\", "a lone backslash"},
      {"type \\q", "no such escape"},
      {"paste \\u2028", "\\u without braces"},
      {"paste \\u{110000}", "past the last code point"},
  };
  // ReadStep sees a single line and knows no line number; the number is checked separately below,
  // through a whole session.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_THROW(ReadStep(c.line), SessionError) << c.line;
  }
  // The blank second line still counts, so the wrong line is number 3. ADD_FAILURE is reached only
  // if nothing was thrown.
  try {
    SessionOf("tab\n\nclick Nowhere\n");
    ADD_FAILURE() << "read a wrong line";
  } catch (const SessionError& error) {
    EXPECT_NE(std::string::npos, std::string(error.what()).find("test:3:")) << error.what();
  }
}

TEST(SessionText, EscapesComeBackAsTheyWent) {
  // The control characters are built with an explicit length of 3, since a string made from the
  // bare literal would end at its leading NUL.
  const struct {
    std::string text;
    std::string step;   // as a step writes it
    std::string shown;  // as a block writes it
  } cases[] = {
      {"14,5", "14,5", "14,5"},
      {"Т Галлеон", "Т\\sГаллеон", "Т Галлеон"},
      {"a\\b", "a\\\\b", "a\\\\b"},
      {"\b\r\n", "\\b\\r\\n", "\\b\\r\\n"},
      {"1\u20282\u20293\u00854", "1\\u{2028}2\\u{2029}3\\u{0085}4",
       "1\\u{2028}2\\u{2029}3\\u{0085}4"},
      {std::string("\0\t\x7f", 3), "\\u{0000}\\u{0009}\\u{007F}", "\\u{0000}\\u{0009}\\u{007F}"},
      {"\u066B", "\u066B", "\u066B"},
  };
  // Only the step's form is read back: the block's form leaves blanks bare and serves for
  // comparing.
  for (const auto& c : cases) {
    EXPECT_EQ(c.step, EscapeStepText(c.text));
    EXPECT_EQ(c.shown, EscapeShownText(c.text));
    EXPECT_EQ(c.text, UnescapeText(c.step));
  }
  // The dot in the folder x.y must not be taken for the start of the extension. The next path
  // shows that a backslash also ends a folder.
  EXPECT_EQ("random-7", SessionBaseName("/tmp/x.y/random-7.session"));
  EXPECT_EQ("clear", SessionBaseName("sessions\\clear.session"));
}

// A session without steps still gives the opening block. The whole text is compared, since the
// order and spelling of these lines are what the replayers' outputs are matched against.
TEST(SessionStates, TheWindowAsItOpens) {
  EXPECT_EQ(
      "step 0\n"
      "text ShipClass [Тип корабля]\n"
      "text Hull []\n"
      "text Speed []\n"
      "text Manoeuvrability []\n"
      "text CloseHauled []\n"
      "text Hold []\n"
      "text Crew1 []\n"
      "text Crew2 []\n"
      "text Calibre []\n"
      "colour ShipClass white\n"
      "colour Hull grey\n"
      "colour Speed grey\n"
      "colour Manoeuvrability grey\n"
      "colour CloseHauled grey\n"
      "colour Hold grey\n"
      "colour Crew1 grey\n"
      "colour Crew2 grey\n"
      "colour Calibre grey\n"
      "rating []\n"
      "focus ShipClass\n"
      "window main\n",
      ExpectedStates(SessionOf("")));
}

// What the fields do with the keys and pastes of a step, as a field does.
TEST(SessionStates, FieldsActAsFields) {
  // The window opens in the class box, so a first tab lands in Hull. Leaving a field and coming
  // back by keyboard selects its text, which is how these cases set up a selection. Room is
  // counted after the selection is taken out: with 12 in Crew1, limit 3, pasting 345 adds only the
  // 3, while 99 selected in Hull leaves all five places for 12345.
  const struct {
    const char* session;
    Input input;
    const char* shown;
    const char* why;
  } cases[] = {
      {"tab\ntype 12\ntab\nbacktab\ntype 3", Hull, "3", "an entry by Tab selects: typing replaces"},
      {"tab\ntype 12\ntab\nclick Hull\ntype 3", Hull, "123", "a click puts the caret at the end"},
      {"tab\ntype 12\ntab\nbacktab\nclick Hull\ntype 3", Hull, "123",
       "a click into the selected text drops the selection"},
      {"tab\ntype 12\ntab\nbacktab\ntype \\b", Hull, "", "Backspace deletes the selection"},
      {"click Hull\ntype 12\\b3", Hull, "13", "Backspace deletes the last character"},
      {"click Hull\ntype 1234567", Hull, "12345", "the length limit refuses the rest"},
      {"click Crew1\ntype 999\nbacktab\ntab\ntype 1", Crew1, "1",
       "a full field, selected, retyped"},
      {"click Speed\ntype 1,5\nbacktab\ntab\ntype ,", Speed, "1,5",
       "the mark is judged against the whole text, selection included"},
      {"click Hull\npaste 12\\u{2028}34", Hull, "12", "a paste takes the first line"},
      {"click Crew1\npaste 123456\\n7", Crew1, "123", "then the length limit"},
      {"click Crew1\ntype 12\npaste 345", Crew1, "123", "the room the text leaves"},
      {"click Hull\ntype 99\nbacktab\ntab\npaste 12345", Hull, "12345",
       "in place of the selection, whose room it gets"},
      {"click Hull\npaste 1a,5", Hull, "1a,5", "unfiltered, as the desktop windows paste"},
      {"click Hull\ntype 7\npaste \\n5", Hull, "7", "an empty first line changes nothing"},
      {"paste Бриг", ShipClass, "Бриг", "the class box's placeholder is selected at the start"},
      {"type Бриг\\b", ShipClass, "Тип корабля", "no key reaches a box"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.shown, TextOf(After(c.session), c.input)) << c.session;
  }
}

// The calibre cases rest on the list 12, 16, 24, 32, 42, numbered from 0. Choosing an item also
// focuses its box, so the wheel can follow directly; the first case clicks Hull to take that focus
// away.
TEST(SessionStates, TheWheelTurnsOnlyTheFocusedBoxAndNoFocusMoves) {
  const struct {
    const char* session;
    Input input;
    const char* shown;
    const char* why;
  } cases[] = {
      {"choose Calibre 1\nclick Hull\nwheel Calibre down", Calibre, "16", "not focused"},
      {"click Calibre\nwheel Calibre down", Calibre, "12", "from no item, down: the first"},
      {"click Calibre\nwheel Calibre up", Calibre, "", "from no item, up: nothing"},
      {"choose Calibre 4\nwheel Calibre down", Calibre, "42", "past the end: nothing"},
      {"choose Calibre 0\nwheel Calibre up", Calibre, "12", "before the first: nothing"},
      {"choose ShipClass 4\nwheel ShipClass down", ShipClass, "Т Галлеон", "the next class"},
      {"wheel ShipClass down", ShipClass, "Мановар", "the placeholder is no item"},
      {"click Calibre\npaste 24\nwheel Calibre down", Calibre, "32",
       "a pasted text that is an item is that item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const ShownState state = After(c.session);
    EXPECT_EQ(c.shown, TextOf(state, c.input)) << c.session;
  }
  // Turning the wheel over another box must not pull the focus there either.
  EXPECT_EQ(Hull, After("click Hull\nwheel ShipClass down").focus);
}

// A modal window stops the handler that opened it: the block shows the
// window over the state of that moment, and its ok the state after.
TEST(SessionStates, AWindowShowsOverTheMomentItOpened) {
  // Fills the seven fields with 1 and picks a calibre, leaving only the class at its placeholder.
  // That last choice is what opens the message. The text ends in a line end so that further steps
  // can be appended.
  const std::string fill =
      "click Hull\ntype 1\ntab\ntype 1\ntab\ntype 1\ntab\ntype 1\ntab\ntype 1\ntab\ntype 1\n"
      "tab\ntype 1\nchoose Calibre 0\n";
  const ShownState message = After(fill);
  EXPECT_EQ(OpenWindow::Message, message.window);
  EXPECT_EQ("Не вбран тип корабля", message.windowText);
  EXPECT_EQ(Calibre, message.focus);
  EXPECT_THROW(After(fill + "tab"), SessionError) << "the step after a window is its ok";
  EXPECT_EQ(OpenWindow::Main, After(fill + "ok").window);
  EXPECT_THROW(After(fill + "ok\nok"), SessionError) << "an ok with no window";

  // The keys after the one that opened the window go to that window.
  const ShownState stopped = After(fill + "ok\nclick Hull\ntype 23");
  // Hull held 1 and the click put the caret after it. The 2 makes 12 and opens the message again,
  // so the 3 never reaches the field.
  EXPECT_EQ("12", TextOf(stopped, Hull));
  EXPECT_EQ(OpenWindow::Message, stopped.window);
}

TEST(SessionStates, TheWorkedExamplesRateAsWorkedOut) {
  for (std::size_t i = 0; i < kWorkedExamples.size(); ++i) {
    const WorkedExample& e = kWorkedExamples[i];
    // The session files are numbered from 1, the array from 0.
    SCOPED_TRACE(e.why);
    const std::string path =
        std::string(ZMR_SESSIONS_DIR) + "/worked-example-" + std::to_string(i + 1) + ".session";
    const ShownState state = LastState(ReadSession(FileText(path), "worked"));
    const RatingInputs& t = e.texts;
    // Listed in the order of Input, because the loop below indexes by the row's input and not by
    // its place in the table.
    const std::string_view texts[] = {t.shipClass,       t.hull,        t.speed,
                                      t.manoeuvrability, t.closeHauled, t.hold,
                                      t.crew1,           t.crew2,       t.calibre};
    for (const InputRow& row : InputTable())
      EXPECT_EQ(texts[static_cast<std::size_t>(row.input)], TextOf(state, row.input));
    EXPECT_EQ(e.label, state.rating);
    EXPECT_EQ(OpenWindow::Main, state.window);
  }
}

TEST(RandomSessions, AreTheSameForASeedAndValidAsWritten) {
  EXPECT_EQ(SessionFileText(RandomSession(7), ""), SessionFileText(RandomSession(7), ""));
  EXPECT_NE(SessionFileText(RandomSession(7), ""), SessionFileText(RandomSession(8), ""));
  std::size_t messages = 0;
  std::size_t errors = 0;
  std::size_t ratings = 0;
  std::size_t pastes = 0;
  // One counter for each StepKind, indexed by the enum's value; a new kind needs a larger array.
  std::array<std::size_t, 10> kinds{};
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    const Session written = RandomSession(seed);
    // Read back from its text, as a replayer reads it.
    const Session session = ReadSession(SessionFileText(written, "seed"), written.name);
    ASSERT_EQ(written.steps.size(), session.steps.size()) << seed;
    std::string states;
    ASSERT_NO_THROW(states = ExpectedStates(session)) << "seed " << seed;
    // Adds 0 or 1, so this counts sessions that show such a window at least once, not the windows.
    messages += states.find("window message") != std::string::npos;
    errors += states.find("window error") != std::string::npos;
    // The first step holds the opening separator, so it goes to the constructor and the loop
    // starts at 1.
    PersonView window(session.steps.front().text);
    for (std::size_t i = 1; i < session.steps.size(); ++i) {
      const Step& step = session.steps[i];
      ++kinds[static_cast<std::size_t>(step.kind)];
      if (step.kind == StepKind::Paste) {
        // Must come before Take, as the focus has to be the one the paste will meet. focus() is
        // tested first because it may be empty.
        ++pastes;
        // What the page pastes too: into a field, nothing its filter drops.
        ASSERT_TRUE(window.focus() && RowOf(*window.focus()).kind == InputKind::Field) << seed;
        EXPECT_EQ(std::string::npos, step.text.find_first_of("\b abcdefghijklmnopqrstuvwxyz"));
      }
      window.Take(step);
    }
    const ShownState last = LastState(session);
    ratings += !last.rating.empty();
  }
  // Enough of each that the replay sees them.
  EXPECT_LE(10u, messages);
  EXPECT_LE(10u, errors);
  EXPECT_LE(10u, ratings);
  EXPECT_LE(50u, pastes);
  // Opening separators were not counted above, so the twenty of that kind must come from separator
  // changes later in the sessions.
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    EXPECT_LE(20u, kinds[kind]) << "steps of kind " << kind << ": every kind is taken";
  }
}

}  // namespace
}  // namespace zmr::testing
