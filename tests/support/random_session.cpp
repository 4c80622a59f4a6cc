// SPDX-License-Identifier: MIT
#include "tests/support/random_session.h"

#include <random>
#include <string_view>
#include <vector>

#include "form/inserted_text.h"
#include "tests/support/person_view.h"

namespace zmr::testing {
namespace {

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // 0 to n - 1. The modulo's bias is far below what matters here, and
  // std::uniform_int_distribution may differ between libraries.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  bool Chance(std::size_t percent) { return Below(100) < percent; }
  template <typename T, std::size_t N>
  const T& Pick(const T (&choices)[N]) {
    return choices[Below(N)];
  }

 private:
  std::mt19937_64 engine_;
};

// Mostly digits, as a person fills the fields; the marks, Backspace and a
// few keys that every field drops.
std::string TypedKeys(Dice& dice) {
  static const std::string_view kKeys[] = {"0", "1", "2", "3", "4", "5", "6",  "7", "8", "9",
                                           "1", "2", "5", "0", ".", ",", "\b", "a", " ", "ф"};
  std::string keys;
  for (std::size_t n = 1 + dice.Below(4); n > 0; --n) keys += dice.Pick(kKeys);
  return keys;
}

// A number as a person types it into an empty field: digits, a mark now
// and then, a zero now and then (which fails the rating where it divides).
std::string Number(Dice& dice) {
  if (dice.Chance(6)) return "0";
  if (dice.Chance(3)) return ".";
  std::string keys;
  for (std::size_t n = 1 + dice.Below(4); n > 0; --n) {
    if (dice.Chance(12)) {
      keys += dice.Chance(50) ? "." : ",";
    } else {
      keys += static_cast<char>('0' + (dice.Chance(80) ? 1 + dice.Below(9) : 0));
    }
  }
  return keys;
}

// Digits with a mark or a line end now and then: what a clipboard holds.
std::string Clipboard(Dice& dice, std::string_view separator) {
  static const std::string_view kLineEnds[] = {"\n", "\r\n", "\r", "\u2028", "\u0085"};
  std::string text;
  for (std::size_t n = 1 + dice.Below(6); n > 0; --n) {
    if (dice.Chance(15)) {
      text += separator.empty() ? std::string_view(",") : separator;
    } else if (dice.Chance(10)) {
      text += dice.Pick(kLineEnds);
    } else {
      text += static_cast<char>('0' + dice.Below(10));
    }
  }
  return text;
}

// Whether the page, which filters what is pasted as it filters keys, would
// insert what the desktop windows do.
bool FiltersKeep(const PersonView& window, Input input, std::string_view clipboard) {
  const std::string_view before = window.TextOf(input);
  const std::size_t replaced = window.selectedAll() ? CountCharacters(before) : 0;
  return FilterInsertedText(input, before, replaced, clipboard, window.form().decimalSeparator()) ==
         PastedText(input, before, replaced, clipboard);
}

Step Make(StepKind kind, Input input = Input::ShipClass, std::string text = {}) {
  Step step;
  step.kind = kind;
  step.input = input;
  step.text = std::move(text);
  return step;
}

Input AnyInput(Dice& dice) { return static_cast<Input>(dice.Below(kInputCount)); }

Input AnyBox(Dice& dice) { return dice.Chance(50) ? Input::ShipClass : Input::Calibre; }

Step NextStep(Dice& dice, const PersonView& window) {
  if (window.WindowOpen()) return Make(StepKind::Ok);
  const std::optional<Input> focus = window.focus();
  const bool inField = focus && RowOf(*focus).kind == InputKind::Field;
  // A person mostly fills the field they are in and moves on.
  if (inField && window.TextOf(*focus).empty() && dice.Chance(85))
    return Make(StepKind::Type, *focus, Number(dice));
  const std::size_t roll = dice.Below(100);
  if (roll < 30) return Make(StepKind::Type, Input::ShipClass, TypedKeys(dice));
  if (roll < 50) return Make(StepKind::Tab);
  if (roll < 54) return Make(StepKind::Backtab);
  if (roll < 64) return Make(StepKind::Click, AnyInput(dice));
  if (roll < 74) {
    Step choose = Make(StepKind::Choose, AnyBox(dice));
    choose.item = dice.Below(RowOf(choose.input).items.size());
    return choose;
  }
  if (roll < 82) {
    // Over a box mostly, focused or not; over a field it does nothing.
    Step wheel = Make(StepKind::Wheel, dice.Chance(75) ? AnyBox(dice) : AnyInput(dice));
    wheel.notches = dice.Chance(50) ? 1 : -1;
    return wheel;
  }
  if (roll < 96) {
    if (!inField) return Make(StepKind::Tab);
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::string text = Clipboard(dice, window.form().decimalSeparator());
      if (FiltersKeep(window, *focus, text)) return Make(StepKind::Paste, *focus, std::move(text));
    }
    return Make(StepKind::Type, *focus, TypedKeys(dice));
  }
  if (roll < 97) return Make(StepKind::Clear);
  static const std::string_view kSeparators[] = {",", "."};
  return Make(StepKind::Separator, Input::ShipClass, std::string(dice.Pick(kSeparators)));
}

}  // namespace

Session RandomSession(std::uint64_t seed) {
  Dice dice(seed);
  Session session{"random-" + std::to_string(seed), {}};
  // The desktop's separator as the window opens: mostly a comma or a full
  // stop, now and then one outside ASCII.
  static const std::string_view kOpening[] = {",", ",", ",", ".", ".", "\u066B"};
  Step opening = Make(StepKind::Separator, Input::ShipClass, std::string(dice.Pick(kOpening)));
  opening.line = StepLine(opening);
  session.steps.push_back(opening);
  PersonView window(opening.text);
  // Most sessions first fill the window as a person does, so that what
  // follows changes a rating, a message or an error; a few leave the class
  // to the placeholder.
  std::vector<Step> planned;
  if (dice.Chance(70)) {
    if (dice.Chance(75)) {
      Step choose = Make(StepKind::Choose, Input::ShipClass);
      choose.item = dice.Below(RowOf(Input::ShipClass).items.size());
      planned.push_back(choose);
    }
    planned.push_back(Make(StepKind::Click, Input::Hull));
    for (int field = 0; field < 7; ++field) {
      planned.push_back(Make(StepKind::Type, Input::ShipClass, Number(dice)));
      planned.push_back(Make(StepKind::Tab));
    }
    Step calibre = Make(StepKind::Choose, Input::Calibre);
    calibre.item = dice.Below(RowOf(Input::Calibre).items.size());
    planned.push_back(calibre);
  }
  std::size_t next = 0;
  const std::size_t length = 20 + dice.Below(61);
  while (session.steps.size() < length || window.WindowOpen()) {
    Step step = window.WindowOpen()     ? Make(StepKind::Ok)
                : next < planned.size() ? planned[next++]
                                        : NextStep(dice, window);
    step.line = StepLine(step);
    window.Take(step);
    session.steps.push_back(std::move(step));
  }
  return session;
}

std::string SessionFileText(const Session& session, std::string_view comment) {
  std::string text = "# " + std::string(comment) + "\n";
  for (const Step& step : session.steps) text += step.line + "\n";
  return text;
}

}  // namespace zmr::testing
