// SPDX-License-Identifier: MIT
#include "tests/support/session.h"

#include <algorithm>
#include <charconv>

#include "model/utf8.h"

namespace zmr::testing {
namespace {

// Turns session files into steps and back, and window states into the text blocks they are
// compared by. ReadSession cuts a file into lines, drops blank ones and comments, and hands each
// other line to ReadStep, which picks the step by its first word and checks its argument; StepLine
// writes a step built in code in the same notation. UnescapeText and Escape are the two directions
// of one escape notation, so a change to either needs the other. StateBlock prints a state with
// that escaping. Bad input ends in a SessionError, to which ReadSession adds the session name and
// line number.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// The first word and the rest after one blank.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
  // Only the first blank splits: "type 1 2" leaves "1 2" as the text, and "wheel" and "choose"
  // split their rest once more.
  const std::size_t blank = s.find(' ');
  if (blank == std::string_view::npos) return {s, {}};
  return {s.substr(0, blank), s.substr(blank + 1)};
}

Input InputNamed(std::string_view name, std::string_view line) {
  if (const std::optional<Input> input = SessionInput(name)) return *input;
  throw SessionError("no input named '" + std::string(name) + "': " + std::string(line));
}

// Control characters and the two Unicode line separators would break or vanish in a one-line
// listing, so they go out by number.
bool NeedsEscape(char32_t c, bool blankToo) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
         (blankToo && c == U' ');
}

std::string Escape(std::string_view utf8, bool blankToo) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Character first = FirstUtf8Character(utf8);
    // Text that is no UTF-8 cannot come from a window; shown, not hidden.
    const char32_t c = first.length == 0 ? U'\uFFFD' : first.code;
    // A malformed sequence is consumed one byte at a time, so the loop always advances and each
    // bad byte shows as its own U+FFFD.
    const std::size_t length = first.length == 0 ? 1 : first.length;
    // The backslash has to be doubled, or UnescapeText would take it for the start of an escape.
    if (c == U'\\') {
      out += "\\\\";
    } else if (c == U' ' && blankToo) {
      out += "\\s";
    } else if (c == 8) {
      out += "\\b";
    } else if (c == U'\r') {
      out += "\\r";
    } else if (c == U'\n') {
      out += "\\n";
    } else if (NeedsEscape(c, blankToo)) {
      char hex[8];
      const auto end = std::to_chars(hex, hex + sizeof hex, static_cast<unsigned>(c), 16).ptr;
      std::string digits(hex, end);
      std::transform(digits.begin(), digits.end(), digits.begin(),
                     [](char d) { return static_cast<char>(d >= 'a' ? d - 'a' + 'A' : d); });
      if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
      out += "\\u{" + digits + "}";
    } else {
      out += first.length == 0 ? EncodeUtf8(c) : std::string(utf8.substr(0, length));
    }
    utf8.remove_prefix(length);
  }
  return out;
}

const char* ColourWord(InputColour colour) {
  return colour == InputColour::White ? "white" : "grey";
}

}  // namespace

std::string_view SessionName(Input input) {
  return kSessionInputNames[static_cast<std::size_t>(input)];
}

// The position in kSessionInputNames is the enumerator's value, as in SessionName, so the table
// must keep the order of Input.
std::optional<Input> SessionInput(std::string_view name) {
  const auto found = std::find(kSessionInputNames.begin(), kSessionInputNames.end(), name);
  if (found == kSessionInputNames.end()) return std::nullopt;
  return static_cast<Input>(found - kSessionInputNames.begin());
}

std::string UnescapeText(std::string_view escaped) {
  std::string out;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      out += escaped[i];
      continue;
    }
    // Steps from the backslash to the letter after it; the loop's own increment then moves past
    // that letter.
    if (++i == escaped.size()) throw SessionError("a lone backslash at the end");
    switch (escaped[i]) {
      case '\\':
        out += '\\';
        break;
      case 's':
        out += ' ';
        break;
      case 'b':
        out += '\b';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      case 'u': {
        const std::size_t close = escaped.find('}', i);
        if (i + 1 >= escaped.size() || escaped[i + 1] != '{' || close == std::string_view::npos)
          throw SessionError("\\u without {HHHH}");
        const std::string_view digits = escaped.substr(i + 2, close - i - 2);
        unsigned code = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, 16);
        // from_chars stops at the first character that is no hex digit, so the end is checked too:
        // "20x" would otherwise pass as 20.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            code > 0x10FFFF)
          throw SessionError("no code point \\u{" + std::string(digits) + "}");
        out += EncodeUtf8(static_cast<char32_t>(code));
        i = close;
        break;
      }
      default:
        throw SessionError(std::string("no escape \\") + escaped[i]);
    }
  }
  return out;
}

// Blanks become \s here because reading a line trims it, which would lose a blank at the end of a
// typed or pasted text. Shown text stands in brackets and keeps its blanks.
std::string EscapeStepText(std::string_view utf8) { return Escape(utf8, true); }
std::string EscapeShownText(std::string_view utf8) { return Escape(utf8, false); }

Step ReadStep(std::string_view line) {
  Step step;
  // The word and the rest are views into this copy, so step.line must not change while the step is
  // being read.
  step.line = std::string(Trimmed(line));
  // Not a structured binding: clang 14 lets no lambda capture one.
  const auto split = SplitWord(step.line);
  const auto& word = split.first;
  const auto& rest = split.second;
  const auto wrong = [&](const char* why) {
    return SessionError(std::string(why) + ": " + step.line);
  };
  const auto noArgument = [&] {
    if (!rest.empty()) throw wrong("no argument expected");
  };
  if (word == "separator") {
    step.kind = StepKind::Separator;
    step.text = UnescapeText(rest);
  } else if (word == "tab") {
    step.kind = StepKind::Tab;
    noArgument();
  } else if (word == "backtab") {
    step.kind = StepKind::Backtab;
    noArgument();
  } else if (word == "click") {
    step.kind = StepKind::Click;
    step.input = InputNamed(rest, step.line);
  } else if (word == "type" || word == "paste") {
    step.kind = word == "type" ? StepKind::Type : StepKind::Paste;
    step.text = UnescapeText(rest);
  } else if (word == "wheel") {
    step.kind = StepKind::Wheel;
    const auto [name, direction] = SplitWord(rest);
    step.input = InputNamed(name, step.line);
    if (direction == "down") {
      // Down is positive, the sign that StepLine turns back into "down".
      step.notches = 1;
    } else if (direction == "up") {
      step.notches = -1;
    } else {
      throw wrong("wheel turns up or down");
    }
  } else if (word == "choose") {
    step.kind = StepKind::Choose;
    const auto [name, number] = SplitWord(rest);
    step.input = InputNamed(name, step.line);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), step.item);
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
      throw wrong("choose needs an item number");
    // Checked before the item number, so a field gets the message about lists rather than one
    // about its items.
    if (RowOf(step.input).kind != InputKind::Box) throw wrong("only a box has a list");
    // Items count from 0: a box of five takes 0 to 4. Refusing the rest here reports the session's
    // line, before PersonView::Choose would fail on the lookup.
    if (step.item >= RowOf(step.input).items.size()) throw wrong("no such item");
  } else if (word == "clear") {
    step.kind = StepKind::Clear;
    noArgument();
  } else if (word == "ok") {
    step.kind = StepKind::Ok;
    noArgument();
  } else {
    throw wrong("no such step");
  }
  return step;
}

Session ReadSession(std::string_view fileText, std::string name) {
  Session session{std::move(name), {}};
  std::size_t number = 0;
  while (!fileText.empty()) {
    const std::size_t end = fileText.find('\n');
    const std::string_view line = fileText.substr(0, end);
    // The last line may lack its newline; npos + 1 would wrap to 0, remove nothing and loop
    // forever.
    fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    // Counted before blank lines and comments are skipped, so the number in an error is the line's
    // place in the file.
    ++number;
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    try {
      session.steps.push_back(ReadStep(trimmed));
    } catch (const SessionError& error) {
      throw SessionError(session.name + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return session;
}

std::string SessionBaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  // Only the last extension goes: "a.b.txt" becomes "a.b", and a name whose only dot comes first
  // stays whole.
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

std::string StepLine(const Step& step) {
  // Looked up for every kind, so step.input must hold a valid input even where the line doesn't
  // name it.
  const std::string input(SessionName(step.input));
  switch (step.kind) {
    case StepKind::Separator:
      return "separator " + EscapeStepText(step.text);
    case StepKind::Tab:
      return "tab";
    case StepKind::Backtab:
      return "backtab";
    case StepKind::Click:
      return "click " + input;
    case StepKind::Type:
      return "type " + EscapeStepText(step.text);
    case StepKind::Paste:
      return "paste " + EscapeStepText(step.text);
    case StepKind::Wheel:
      // Only the direction is written; a turn of several notches would read back as one.
      return "wheel " + input + (step.notches > 0 ? " down" : " up");
    case StepKind::Choose:
      return "choose " + input + " " + std::to_string(step.item);
    case StepKind::Clear:
      return "clear";
    case StepKind::Ok:
      return "ok";
  }
  return {};
}

std::string StateBlock(std::size_t step, std::string_view line, const ShownState& state) {
  std::string block = "step " + std::to_string(step);
  // The opening state comes with an empty line, so its heading is just "step 0".
  if (!line.empty()) block += " " + std::string(line);
  block += "\n";
  // Texts for all inputs come first, then colours, both in InputTable's order; the arrays are
  // indexed by the input's value, not by the row's position.
  for (const InputRow& row : InputTable()) {
    const std::size_t i = static_cast<std::size_t>(row.input);
    block += "text " + std::string(SessionName(row.input)) + " [" +
             EscapeShownText(state.texts[i]) + "]\n";
  }
  for (const InputRow& row : InputTable()) {
    const std::size_t i = static_cast<std::size_t>(row.input);
    block +=
        "colour " + std::string(SessionName(row.input)) + " " + ColourWord(state.colours[i]) + "\n";
  }
  block += "rating [" + EscapeShownText(state.rating) + "]\n";
  block += "focus " + (state.focus ? std::string(SessionName(*state.focus)) : "none") + "\n";
  switch (state.window) {
    case OpenWindow::Main:
      block += "window main\n";
      break;
    case OpenWindow::Message:
      block += "window message [" + EscapeShownText(state.windowText) + "]\n";
      break;
    case OpenWindow::Error:
      block += "window error [" + EscapeShownText(state.windowText) + "]\n";
      break;
  }
  return block;
}

}  // namespace zmr::testing
