// SPDX-License-Identifier: MIT
// The window's behaviour without a toolkit: the form driven through a
// recording view, as a person and the window's controls would drive it.
#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <string>
#include <vector>

#include "model/ship_class_table.h"
#include "tests/form/recording_view.h"
#include "tests/support/worked_examples.h"

namespace zmr::testing {
namespace {

using enum Input;
using Log = std::vector<std::string>;

// A started form whose window has been activated once: the focus is in the
// class box.
class Form : public ::testing::Test {
 protected:
  // The form asks for the separator through this callback, which returns whatever separator_ holds
  // at that moment and counts the call. A test can therefore set separator_ and call LocaleChanged
  // to play a change of locale.
  explicit Form(std::string separator = ",")
      : separator_(std::move(separator)), form_(view_, [this] {
          ++separatorReads_;
          return separator_;
        }) {
    // The view must know the form before Start, as the form may give orders from then on. Those
    // starting orders stay in view_.log, so a test that compares the whole log calls
    // view_.Forget() first.
    view_.Attach(form_);
    form_.Start();
    view_.Enter(ShipClass);
  }

  // Chooses the class by its row in the list.
  void ChooseClass(std::string_view name) {
    const std::vector<std::string_view>& items = RowOf(ShipClass).items;
    const auto row = std::find(items.begin(), items.end(), name);
    // A failed ASSERT leaves just this helper, not the test that called it; the test goes on with
    // the class it had before.
    ASSERT_NE(items.end(), row) << name;
    view_.Choose(ShipClass, static_cast<std::size_t>(row - items.begin()));
  }
  void ChooseCalibre(std::string_view calibre) {
    const std::vector<std::string_view>& items = RowOf(Calibre).items;
    view_.Choose(Calibre, static_cast<std::size_t>(std::find(items.begin(), items.end(), calibre) -
                                                   items.begin()));
  }
  // Types the seven fields in tab order, `decimalKey` for each ",", and
  // chooses the calibre.
  void FillValues(const RatingInputs& t, char32_t decimalKey = U',') {
    // t.shipClass is not among them: a test picks the class itself, before or after, or leaves it
    // out to see what happens without one.
    const std::pair<Input, std::string_view> fields[] = {{Hull, t.hull},
                                                         {Speed, t.speed},
                                                         {Manoeuvrability, t.manoeuvrability},
                                                         {CloseHauled, t.closeHauled},
                                                         {Hold, t.hold},
                                                         {Crew1, t.crew1},
                                                         {Crew2, t.crew2}};
    for (const auto& [input, text] : fields) {
      std::u32string keys;
      // Each byte becomes one key, so the texts must be ASCII. With U'.' as decimalKey, "14,5" is
      // typed as 1, 4, full stop, 5, and the form's filter decides which mark appears in the
      // field.
      for (const char c : text) keys += c == ',' ? decimalKey : static_cast<char32_t>(c);
      view_.Type(input, keys);
    }
    // The calibre comes last on purpose. In a cleared form it is the value still missing while the
    // fields are typed, so the whole fill gives one rating or message, not one per key.
    ChooseCalibre(t.calibre);
  }
  // The orders that name one of `kinds` ("rating", "message", ...).
  Log Orders(std::initializer_list<std::string_view> kinds) const {
    // Lines are matched by their beginning and keep the order in which the view received them. A
    // line is added once per matching kind, so kinds where one begins with another would give
    // duplicates.
    Log orders;
    for (const std::string& line : view_.log) {
      for (const std::string_view kind : kinds) {
        if (line.starts_with(kind)) orders.push_back(line);
      }
    }
    return orders;
  }
  // The three ways a rating run can become visible. The "rating []" with which Clear empties the
  // label is counted as well.
  Log Shown() const { return Orders({"rating", "message", "error"}); }

  // Declaration order matters: form_ is given view_ and a callback that uses separator_ and
  // separatorReads_, so it stands last, is built after them and is destroyed before them.
  std::string separator_;
  int separatorReads_ = 0;
  RecordingView view_;
  CalculatorForm form_;
};

// What an entry into `input` shows, the focus coming from `from`: only the
// two colours that change.
Log EntryOf(Input input, std::optional<Input> from) {
  // Grey comes before white because the form gives the orders in that sequence. No `from` means
  // that no input was entered before, as at the window's first activation.
  Log log;
  if (from) log.push_back("grey " + NameOf(*from));
  log.push_back("white " + NameOf(input));
  return log;
}

// Builds its own view and form, because the fixture has already called Start and entered the class
// box, and this test has to see the log before both. The null second argument stands for a form
// without a separator source.
TEST(FormStart, EveryInputShowsItsInitialTextAndIsGreyThenTheFirstEntryWhitensTheClassBox) {
  RecordingView view;
  CalculatorForm form(view, nullptr);
  view.Attach(form);
  EXPECT_TRUE(view.log.empty()) << "nothing shown before Start";
  form.Start();
  Log expected = {"text ShipClass [Тип корабля]",
                  "text Hull []",
                  "text Speed []",
                  "text Manoeuvrability []",
                  "text CloseHauled []",
                  "text Hold []",
                  "text Crew1 []",
                  "text Crew2 []",
                  "text Calibre []"};
  for (const InputRow& row : InputTable()) expected.push_back("grey " + NameOf(row.input));
  EXPECT_EQ(expected, view.log);
  view.Forget();
  view.Enter(ShipClass);  // the window's first activation
  EXPECT_EQ(EntryOf(ShipClass, std::nullopt), view.log) << "every other input is grey already";
  EXPECT_EQ(std::vector<Input>{ShipClass}, view.White());
  EXPECT_EQ(ClassCoefficients{}, form.coefficients());
  EXPECT_EQ(",", form.decimalSeparator())
      << "without a source, the separator the window was designed with";
}

// --- keystroke filters -------------------------------------------------------

// What each input takes of typed keys: tests/support/typed_and_shown.tsv,
// tests/form/typed_and_shown_test.cpp.

TEST_F(Form, TheDecimalFilterReadsTheWholeTextOfItsField) {
  // CharacterTyped returns the character to insert, or nullopt to refuse the key. CloseHauled
  // already has its comma, so a second is refused while a digit passes; the empty Speed still
  // takes a mark, and the full stop key comes back as a comma.
  view_.Type(CloseHauled, U"2,5");
  // As after entering by Tab, the whole text selected: a comma would replace
  // it, and is still refused.
  EXPECT_EQ(std::nullopt, form_.CharacterTyped(CloseHauled, U','));
  EXPECT_EQ(U'7', form_.CharacterTyped(CloseHauled, U'7'));
  EXPECT_EQ(std::nullopt, form_.CharacterTyped(Speed, U'x'));
  EXPECT_EQ(U',', form_.CharacterTyped(Speed, U'.')) << "another field's comma does not count";
}

TEST_F(Form, BoxesTakeNoTypedCharacter) {
  for (const Input box : {ShipClass, Calibre}) {
    SCOPED_TRACE(NameOf(box));
    const std::string before = view_.TextOf(box);
    // A letter, a digit, a space, both decimal marks, a Cyrillic letter and control characters
    // such as Backspace, Enter and Escape: none may alter the box's text, look up a class or start
    // a rating.
    view_.Type(box, U"a1 ,.т\b\r\x1b\x16\x18\x1a");
    EXPECT_EQ(before, view_.TextOf(box));
  }
  EXPECT_EQ(ClassCoefficients{}, form_.coefficients());
  EXPECT_TRUE(Shown().empty());
}

class FullStopForm : public Form {
 protected:
  FullStopForm() : Form(".") {}
};

// Both keys are turned into the full stop before the check for a second mark. Of "1.2,3." the
// comma and the last full stop are refused, leaving "1.23". Edit bypasses the filter, so "1,5"
// holds no full stop yet and the typed comma adds one.
TEST_F(FullStopForm, BothKeysTypeTheFullStopOnce) {
  view_.Type(Manoeuvrability, U"1.2,3.");
  EXPECT_EQ("1.23", view_.TextOf(Manoeuvrability)) << "the second mark, by either key, is dropped";
  view_.Edit(CloseHauled, "1,5");  // pasted
  view_.Type(CloseHauled, U",");
  EXPECT_EQ("1,5.", view_.TextOf(CloseHauled)) << "a pasted comma is no mark here";
}

TEST_F(FullStopForm, TypedDecimalsRateWithEitherKey) {
  for (const char32_t key : {U'.', U','}) {
    for (const WorkedExample& e : kWorkedExamples) {
      SCOPED_TRACE(e.why);
      // Typing adds to what a field holds, so the values of the previous example have to go first.
      // The class is chosen before the values, which keeps the missing-class message out of the
      // log checked at the end.
      form_.ClearPressed();
      ChooseClass(e.texts.shipClass);
      FillValues(e.texts, key);
      std::string speed(e.texts.speed);
      std::replace(speed.begin(), speed.end(), ',', '.');
      EXPECT_EQ(speed, view_.TextOf(Speed));
      EXPECT_EQ(e.label, view_.rating);
    }
  }
  EXPECT_TRUE(Orders({"error", "message"}).empty());
}

TEST_F(Form, TheSeparatorIsReadAgainOncePerAnnouncement) {
  EXPECT_EQ(1, separatorReads_) << "read at start";
  // This alone changes nothing in the form; it keeps the mark it read until LocaleChanged makes it
  // ask again. The counter shows that one announcement costs exactly one read.
  separator_ = ".";
  form_.LocaleChanged();
  EXPECT_EQ(2, separatorReads_);
  EXPECT_EQ(".", form_.decimalSeparator());
  view_.Type(Speed, U"1,5");
  EXPECT_EQ("1.5", view_.TextOf(Speed)) << "the new mark is typed";
  // This mark takes two bytes in UTF-8 but is a single typed character, so the form has to treat
  // the separator as a character and not as one char.
  separator_ = "\u066B";  // outside ASCII
  form_.LocaleChanged();
  view_.Edit(Speed, "");
  view_.Type(Speed, U"1.5");
  EXPECT_EQ("1\u066B5", view_.TextOf(Speed));
}

// --- the rating ------------------------------------------------------------------

TEST_F(Form, WorkedExamplesTypedAndChosen) {
  for (const WorkedExample& e : kWorkedExamples) {
    SCOPED_TRACE(e.why);
    form_.ClearPressed();
    ChooseClass(e.texts.shipClass);
    // Checked before any value is typed: choosing a class sets the coefficients at once, without
    // waiting for a rating. Clear keeps the old ones, so from the second example on this also
    // shows that they are replaced.
    EXPECT_EQ(FindShipClass(e.texts.shipClass)->coefficients, form_.coefficients());
    FillValues(e.texts, U'.');  // a full stop typed for each decimal mark
    EXPECT_EQ(e.texts.speed, view_.TextOf(Speed));
    EXPECT_EQ(e.label, view_.rating);
  }
  EXPECT_TRUE(Orders({"error", "message"}).empty());
}

TEST_F(Form, EveryChangeRatesAgainAndNothingElseDoes) {
  ChooseClass("Фрегат");
  FillValues(kWorkedExamples[0].texts);
  ASSERT_EQ("122.60", view_.rating);
  view_.Forget();
  // The hull goes from 3000 to 300 and then to 3001, and the rating from 122.60 to 108.84 and
  // 122.61. Each key is a change of its own and rates with the text as it then stands.
  view_.Type(Hull, U"\b");  // 300
  view_.Type(Hull, U"1");   // 3001
  EXPECT_EQ((Log{"rating [108.84]", "rating [122.61]"}), Shown()) << "one rating per change";
  view_.Forget();
  view_.Type(Crew1, U"2");           // refused: the field is full
  view_.Type(Hold, U"x");            // dropped by the filter
  form_.TextChanged(Speed, "14,5");  // the text it holds: no change
  view_.Enter(Calibre);
  EXPECT_TRUE(Shown().empty()) << "no change, no rating";
  // Row 0 is "12". It counts as a change because the example uses another calibre; choosing the
  // calibre already shown would give no rating.
  view_.Choose(Calibre, 0);
  EXPECT_EQ(Log{"rating [115.61]"}, Shown()) << "a calibre chosen rates, once";
  view_.Forget();
  ChooseClass("Баркас");
  EXPECT_EQ(1u, Shown().size()) << "a class chosen looks up, then rates";
  EXPECT_EQ(FindShipClass("Баркас")->coefficients, form_.coefficients());
}

TEST_F(Form, NothingWhileAValueIsEmptyThenTheMessageOnEveryChangeWithoutAClass) {
  // The class box still shows its initial text throughout. Crew2 is the last empty value, so
  // typing it gives the first message and the change to calibre 24 the second; the two calibres
  // chosen here give none.
  for (const std::string_view calibre : {"12", "16"}) ChooseCalibre(calibre);
  for (const Input field : {Hull, Speed, Manoeuvrability, CloseHauled, Hold, Crew1})
    view_.Type(field, U"1");
  EXPECT_TRUE(Shown().empty()) << "a value is still empty: nothing, not even the message";
  view_.Type(Crew2, U"1");
  ChooseCalibre("24");
  EXPECT_EQ((Log{"message [Не вбран тип корабля]", "message [Не вбран тип корабля]"}), Shown());
  EXPECT_EQ("", view_.rating);
  view_.Type(Hull, U"a");  // filtered out: no change, no message
  EXPECT_EQ(2u, Shown().size());
  view_.Type(Hull, U"\b");
  EXPECT_EQ(2u, Shown().size()) << "the hull is empty again";
  view_.Type(Hull, U"5");
  EXPECT_EQ(3u, Shown().size()) << "every further change shows it again";
}

TEST_F(Form, ThePlaceholderComesBeforeAnyConversion) {
  // With all values filled, a text that cannot be converted would normally give an error. The
  // message appears instead, so the class box is checked before any value is read as a number.
  FillValues({"", "1", "1", "1", "1", "1", "1", "1", "12"});
  view_.Forget();
  view_.Edit(Hull, "abc");  // pasted
  EXPECT_EQ(Log{"message [Не вбран тип корабля]"}, Shown());
}

TEST_F(Form, AnErrorIsShownWithItsFullStopAndTheLabelKeepsTheLastRating) {
  ChooseClass("Фрегат");
  FillValues(kWorkedExamples[0].texts);
  ASSERT_EQ("122.60", view_.rating);
  view_.Forget();
  // Edit puts the text in as a paste does, past the keystroke filter, which is how a letter can
  // reach the conversion. The failed run gives no "rating" order, so the label is left as it was.
  view_.Edit(Crew2, "7 x");  // pasted, unfiltered
  EXPECT_EQ(Log{"error ['7 x' is not a valid floating point value.]"}, Shown());
  EXPECT_EQ("122.60", view_.rating);
  view_.Forget();
  view_.Edit(Crew2, "9");  // the program goes on: the next change rates again
  ASSERT_EQ(1u, Shown().size());
  EXPECT_NE("rating [122.60]", Shown()[0]);
}

TEST_F(Form, TheFirstTextThatFailsIsTheCalibreThenTheFieldsInTheOrderOfTheirTerms) {
  ChooseClass("Бриг");
  FillValues({"", "1", "1", "1", "1", "1", "1", "1", "12"});
  // The bad texts pile up, as no step repairs the one before. The error names the text spoiled
  // last, so that input is converted before those spoiled earlier. Read from the bottom, the steps
  // give the order of conversion: calibre, hull, hold, speed.
  const struct {
    Input input;
    const char* text;
    const char* shown;
    const char* why;
  } steps[] = {
      {Speed, "s", "error ['s' is not a valid floating point value.]", "the speed alone"},
      {Hold, "h", "error ['h' is not a valid floating point value.]",
       "the hold, below the speed in the window, is converted before it (t2 before t3)"},
      {Hull, "x", "error ['x' is not a valid floating point value.]", "the hull before both"},
      {Calibre, "c", "error ['c' is not a valid floating point value.]",
       "the calibre before every field"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.why);
    view_.Forget();
    view_.Edit(step.input, step.text);
    EXPECT_EQ(Log{step.shown}, Shown());
  }
}

TEST_F(Form, NoClassRecognisedDividesByZero) {
  // A class text that names no class, reached by editing the box: the
  // coefficients stay zero.
  view_.Edit(ShipClass, "ип корабля");
  FillValues({"", "0", "0", "0", "0", "0", "187", "0", "12"});
  for (const std::string_view calibre : {"16", "24", "32", "42"}) ChooseCalibre(calibre);
  // 12 to 32 find zero calibre factors: the sum is exactly zero. 42 has 4.6.
  const Log zero(4, "error [Invalid floating point operation.]");
  // Five calibres are rated: 12 from FillValues, then the four of the loop. With a zero divisor,
  // 12 to 32 compute 0/0, an invalid operation, while 42 divides 4.6 by zero, which is reported as
  // a different error.
  Log expected = zero;
  expected.push_back("error [Floating point division by zero.]");
  EXPECT_EQ(expected, Shown());
  EXPECT_EQ("", view_.rating);
}

TEST_F(Form, OnlyAClassNameChangesTheCoefficients) {
  ChooseClass("Фрегат");
  const ClassCoefficients frigate = FindShipClass("Фрегат")->coefficients;
  EXPECT_EQ(frigate, form_.coefficients());
  view_.Edit(ShipClass, "Фрега");
  EXPECT_EQ(frigate, form_.coefficients()) << "a text that names no class keeps the last class";
  view_.Edit(ShipClass, "Бриг");
  EXPECT_EQ(FindShipClass("Бриг")->coefficients, form_.coefficients())
      << "a pasted name is looked up";
}

TEST_F(Form, AChosenItemIsItsTextOnce) {
  view_.Choose(Calibre, 2);
  EXPECT_EQ("24", form_.Text(Calibre));
  FillValues({"", "1", "1", "1", "1", "1", "1", "1", "24"});
  view_.Forget();
  // A choice reaches the form twice, first as a row and then as the box's new text. The second
  // report finds "12" already stored and is dropped. The calibres take rows 0 to 4, so row 5 below
  // is ignored.
  form_.ItemChosen(Calibre, 0);
  form_.TextChanged(Calibre, "12");  // the toolkit's text report that follows the choice
  EXPECT_EQ(1u, Shown().size()) << "one change, reported twice";
  form_.ItemChosen(Calibre, 5);
  EXPECT_EQ("12", form_.Text(Calibre)) << "no such item";
}

// --- focus highlighting ------------------------------------------------------------

TEST_F(Form, EnteringAnInputGreysTheOneLeftThenWhitensIt) {
  Input from = ShipClass;  // already entered
  // Walks the inputs in table order, with `from` remembering the one entered last. The class box
  // is skipped because the fixture has entered it, and the check after the loop relies on Calibre
  // being the table's last row.
  for (const InputRow& row : InputTable()) {
    if (row.input == ShipClass) continue;
    SCOPED_TRACE(row.designerName);
    view_.Forget();
    view_.Enter(row.input);
    EXPECT_EQ(EntryOf(row.input, from), view_.log) << "only the two colours that change";
    EXPECT_EQ(std::vector<Input>{row.input}, view_.White());
    from = row.input;
  }
  view_.Forget();
  view_.Enter(ShipClass);
  EXPECT_EQ(EntryOf(ShipClass, Calibre), view_.log) << "back to the first";
}

TEST_F(Form, ComingBackToTheInputEnteredLastIsNoEntry) {
  view_.Enter(Speed);
  view_.Forget();
  // Toolkits report the return after a menu or a message window by another
  // cause than the return of the window.
  for (const FocusCause cause :
       {FocusCause::ComingBack, FocusCause::Keyboard, FocusCause::Mouse, FocusCause::Program}) {
    // The result tells the view whether to select the whole text. The form compares the input with
    // the one it entered last, so even a keyboard cause gives false here and changes no colour,
    // while Hold below is a real entry.
    EXPECT_FALSE(form_.InputEntered(Speed, cause)) << "nothing selected";
  }
  EXPECT_TRUE(view_.log.empty()) << "from another window, a message window or a menu";
  EXPECT_TRUE(form_.InputEntered(Hold, FocusCause::Keyboard));
  EXPECT_EQ(std::vector<Input>{Hold}, view_.White());
}

TEST_F(Form, AnEntryByKeyboardOrProgramSelectsTheTextAClickKeepsTheCaret) {
  // Entered from the class box each time, so every entry is a new one.
  const struct {
    FocusCause cause;
    bool selects;
    const char* why;
  } cases[] = {
      {FocusCause::Keyboard, true, "Tab: typing replaces the text"},
      {FocusCause::Program, true, "the program's focus, as after Clear"},
      {FocusCause::Mouse, false, "a click, of any button, leaves the caret where it fell"},
      {FocusCause::ComingBack, false, "a return keeps what was selected before"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Without this step the second case would find Hull already entered, and the form would take
    // it for a return: no colours and nothing selected.
    form_.InputEntered(ShipClass, FocusCause::Keyboard);
    view_.Forget();
    EXPECT_EQ(c.selects, form_.InputEntered(Hull, c.cause));
    EXPECT_EQ(EntryOf(Hull, ShipClass), view_.log) << "a new entry whatever its cause";
  }
}

TEST_F(Form, TabIntoAFilledFieldAndTypeReplacesItsTextAClickAppends) {
  view_.Edit(Hull, "3000");
  view_.Enter(Speed, FocusCause::Keyboard);
  view_.Enter(Hull, FocusCause::Keyboard);
  view_.Type(Hull, U"12");
  EXPECT_EQ("12", form_.Text(Hull));
  // Leaving for Speed makes the click that follows a new entry into Hull. The click selects
  // nothing, so "3" is added to "12", whereas the Tab entry above had "12" replace "3000".
  view_.Enter(Speed, FocusCause::Keyboard);
  view_.Enter(Hull, FocusCause::Mouse);
  view_.Type(Hull, U"3");
  EXPECT_EQ("123", form_.Text(Hull));
}

TEST_F(Form, ClearSelectsTheClassBoxsText) {
  // The focus has to be elsewhere first: with the class box already entered, Clear causes no entry
  // and so no selection.
  view_.Enter(Hull);
  form_.ClearPressed();
  EXPECT_EQ(ShipClass, view_.focus);
  EXPECT_TRUE(view_.selectedAll) << "the program's entry: typing would replace it";
}

TEST_F(Form, ARightClickIntoAFilledFieldOffersNoCopy) {
  view_.Edit(Hull, "3000");
  const std::vector<MenuEntry> menu = view_.OpenMenu(Hull);
  EXPECT_EQ(Hull, view_.focus);
  EXPECT_FALSE(view_.selectedAll);
  // Separators are a property of the entry that follows them, not entries themselves, so the
  // indexes below count just the six items: 2 is copy and 5 is select all.
  ASSERT_EQ(6u, menu.size());
  EXPECT_FALSE(menu[2].enabled) << "Копировать: a click selected nothing";
  EXPECT_TRUE(menu[5].enabled) << "Выделить все";
}

TEST_F(Form, TheWheelTurnsOnlyTheFocusedBox) {
  ChooseClass("Фрегат");
  view_.Enter(Hull);
  view_.TurnWheel(ShipClass, 1);
  view_.TurnWheel(Calibre, 1);
  EXPECT_EQ("Фрегат", form_.Text(ShipClass)) << "the class box has no focus";
  EXPECT_EQ("", form_.Text(Calibre));
  EXPECT_EQ(Hull, view_.focus) << "the wheel moves no focus";
  view_.Enter(ShipClass, FocusCause::Mouse);
  view_.TurnWheel(ShipClass, 1);
  const std::vector<std::string_view>& items = RowOf(ShipClass).items;
  const auto frigate = std::find(items.begin(), items.end(), "Фрегат");
  // Makes sure the class has a successor in the list before the iterator after it is read below.
  ASSERT_NE(items.end(), frigate + 1);
  EXPECT_EQ(*(frigate + 1), form_.Text(ShipClass)) << "the next class";
}

// --- Clear and Exit ----------------------------------------------------------------

TEST_F(Form, ClearEmptiesInOrderAndMovesTheFocusLast) {
  ChooseClass("Фрегат");
  FillValues(kWorkedExamples[0].texts);
  view_.Enter(Speed);
  view_.Forget();
  form_.ClearPressed();
  // The fields emptied one after another, each rating run stopping at the
  // empty hull; the speed stays white until the focus moves.
  Log expected = {"text Hull []",        "text Speed []",  "text Manoeuvrability []",
                  "text CloseHauled []", "text Hold []",   "text Crew1 []",
                  "text Crew2 []",       "rating []",      "text ShipClass [Тип корабля]",
                  "text Calibre []",     "focus ShipClass"};
  for (const std::string& line : EntryOf(ShipClass, Speed)) expected.push_back(line);
  EXPECT_EQ(expected, view_.log);
  for (const InputRow& row : InputTable()) EXPECT_EQ(row.initialText, form_.Text(row.input));
  EXPECT_EQ(FindShipClass("Фрегат")->coefficients, form_.coefficients())
      << "Clear keeps the coefficients";
}

TEST_F(Form, TheViewIsToldOnlyWhatChanges) {
  view_.Edit(Hull, "1");
  view_.Enter(Speed);
  view_.Forget();
  form_.ClearPressed();
  // The hull held text; the other fields and the boxes show their initial
  // texts already, and only the speed and the class box change colour.
  EXPECT_EQ((Log{"text Hull []", "rating []", "focus ShipClass", "grey Speed", "white ShipClass"}),
            view_.log);
  view_.Forget();
  form_.ClearPressed();
  EXPECT_EQ((Log{"rating []", "focus ShipClass"}), view_.log) << "a second Clear changes nothing";
}

TEST_F(Form, ClearWithTheFocusInTheClassBoxEntersNothing) {
  view_.Edit(Hull, "1");
  view_.Forget();
  // The focus is still in the class box, as Edit enters nothing. Clear gives its focus order all
  // the same, but the form sees the input it entered last and leaves the colours alone.
  form_.ClearPressed();
  ASSERT_FALSE(view_.log.empty());
  EXPECT_EQ("focus ShipClass", view_.log.back());
  EXPECT_TRUE(Orders({"grey", "white"}).empty());
}

TEST_F(Form, AfterClearTheFilledValuesWithoutAClassGiveTheMessage) {
  ChooseClass("Фрегат");
  FillValues(kWorkedExamples[0].texts);
  form_.ClearPressed();
  EXPECT_EQ("", view_.rating);
  view_.Forget();
  // The coefficients of the frigate are still held after Clear, yet they are not used: the initial
  // text in the class box alone decides that the message is shown.
  FillValues(kWorkedExamples[0].texts);
  EXPECT_EQ(Log{"message [Не вбран тип корабля]"}, Shown());
}

TEST_F(Form, AfterClearAnEditedClassTextRatesWithTheClassChosenBefore) {
  ChooseClass("Фрегат");
  form_.ClearPressed();
  // Any text other than the initial one passes the check for a missing class. As this one names no
  // class, the coefficients kept through Clear stay in force and give the frigate's 122.60 again.
  view_.Edit(ShipClass, "Тип корабя");  // no class, not the placeholder
  FillValues(kWorkedExamples[0].texts);
  EXPECT_EQ("122.60", view_.rating);
  EXPECT_TRUE(Orders({"message", "error"}).empty());
}

TEST_F(Form, ExitClosesTheWindowWithoutAQuestion) {
  view_.Type(Hull, U"3000");
  view_.Forget();
  form_.ExitPressed();
  EXPECT_EQ(Log{"close"}, view_.log);
}

// --- errors --------------------------------------------------------------------------

TEST_F(Form, AnErrorOfTheViewIsShownAndTheFormGoesOn) {
  ChooseClass("Фрегат");
  FillValues(kWorkedExamples[0].texts);
  // Makes the view fail when it is told the rating. The form catches the exception and shows its
  // text with a full stop added, so "Ошибка" becomes "Ошибка.".
  view_.onOrder = [](const std::string& order) {
    if (order.starts_with("rating")) throw std::runtime_error("Ошибка");
  };
  view_.Forget();
  view_.Type(Hull, U"\b");
  EXPECT_EQ(Log{"error [Ошибка.]"}, Shown());
  view_.onOrder = nullptr;
  view_.Forget();
  // The failed run had already stored 300 as the hull, so one more zero makes 3000 and the
  // original 122.60 comes back.
  view_.Type(Hull, U"0");
  EXPECT_EQ(Log{"rating [122.60]"}, Shown()) << "the text the view took still counts";
}

TEST_F(Form, AnErrorWhileShowingAnErrorEndsNothing) {
  // Showing the first error now raises a second one. The form shows that too and stops there,
  // without a third, and the valid text typed afterwards is rated as usual.
  view_.failWhileShowingError = true;
  ChooseClass("Фрегат");
  FillValues({"", "1", "1", "1", "1", "1", "1", "1", "12"});
  view_.Forget();
  view_.Edit(Crew2, "x");
  EXPECT_EQ((Log{"error ['x' is not a valid floating point value.]",
                 "error [the error window failed too.]"}),
            Shown());
  view_.Edit(Crew2, "1");
  EXPECT_EQ("rating [" + view_.rating + "]", Shown().back());
}

}  // namespace
}  // namespace zmr::testing
