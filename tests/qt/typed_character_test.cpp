// SPDX-License-Identifier: MIT
#include "qt/typed_character.h"

#include <gtest/gtest.h>

#include <string>

namespace zmr::qt {
namespace {

using Kind = TypedKey::Kind;

// Tests two functions that run in opposite directions. TypedKeyOf turns a Qt key press into a kind
// and the characters it types, and KeyPressTyping turns a character into a key press. The first
// test feeds TypedKeyOf from a table of keys, modifiers and attached texts, including combinations
// where the text says something other than the key. The second sends characters through
// KeyPressTyping and back through TypedKeyOf, so the two must agree on what a canonical press is.
struct Case {
  int key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  Kind kind;
  std::u32string characters;
  bool canonical;
  const char* why;
};

// The rows of kind Character carry one or more characters, those of the other two kinds carry
// none. Swallowed stands for combinations that arrive with a printable text that must not reach
// the field, such as Ctrl+1 with "1". NotACharacter stands for editing and navigation keys.
TEST(TypedKeyOf, KeysBecomeTheCharactersAClassicEditFieldReceives) {
  // A control letter's code is its place in the alphabet: V is the 22nd letter, so Ctrl+V gives
  // U+0016 even with an empty text. The canonical flag tells apart presses with the same result:
  // Backspace, Shift+Backspace and Ctrl+H all give 8, but just the first is canonical. It does not
  // single out one press, as the 5 of the main keys and of the keypad both have it.
  const Case cases[] = {
      {Qt::Key_5, Qt::NoModifier, "5", Kind::Character, U"5", true, "a digit types itself"},
      {Qt::Key_5, Qt::KeypadModifier, "5", Kind::Character, U"5", true, "so does the keypad's"},
      {Qt::Key_Period, Qt::NoModifier, ".", Kind::Character, U".", true, "the full stop"},
      {Qt::Key_A, Qt::ShiftModifier, "A", Kind::Character, U"A", true, "Shift is part of typing"},
      {0x0422, Qt::NoModifier, "т", Kind::Character, U"т", true, "a Cyrillic key"},
      {Qt::Key_Backspace, Qt::NoModifier, "\b", Kind::Character, U"\u0008", true, "Backspace is 8"},
      {Qt::Key_Backspace, Qt::ShiftModifier, "", Kind::Character, U"\u0008", false,
       "Shift+Backspace is 8 too, delivered as a plain Backspace"},
      {Qt::Key_Backspace, Qt::ControlModifier, "", Kind::Character, U"\u007F", false,
       "Ctrl+Backspace is 127, which no filter lets through"},
      {Qt::Key_Backspace, Qt::AltModifier, "", Kind::NotACharacter, U"", false,
       "Alt+Backspace is undo"},
      {Qt::Key_Return, Qt::NoModifier, "\r", Kind::Character, U"\r", true, "Enter is 13"},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", Kind::Character, U"\r", true, "keypad Enter too"},
      {Qt::Key_Return, Qt::ControlModifier, "", Kind::Character, U"\n", false, "Ctrl+Enter is 10"},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", Kind::Character, U"\u001B", true, "Escape is 27"},
      {Qt::Key_C, Qt::ControlModifier, "\x03", Kind::Character, U"\u0003", true, "Ctrl+C is 3"},
      {Qt::Key_V, Qt::ControlModifier, "", Kind::Character, U"\u0016", true,
       "Ctrl+V is 22, judged by the key, not by the text Qt attaches"},
      {Qt::Key_X, Qt::ControlModifier, "\x18", Kind::Character, U"\u0018", true, "Ctrl+X is 24"},
      {Qt::Key_Z, Qt::ControlModifier, "\x1a", Kind::Character, U"\u001A", true, "Ctrl+Z is 26"},
      {Qt::Key_A, Qt::ControlModifier, "\x01", Kind::Character, U"\u0001", true, "Ctrl+A is 1"},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "", Kind::Character, U"\u001A", false,
       "Ctrl+Shift+Z (redo) is 26 as well"},
      {Qt::Key_H, Qt::ControlModifier, "", Kind::Character, U"\u0008", false,
       "Ctrl+H is Backspace, delivered as the Backspace key"},
      {Qt::Key_BracketLeft, Qt::ControlModifier, "", Kind::Character, U"\u001B", false,
       "Ctrl+[ is 27"},
      {Qt::Key_1, Qt::ControlModifier, "1", Kind::Swallowed, U"", false,
       "Ctrl+1 types nothing, and Qt must not insert its 1"},
      {Qt::Key_A, Qt::AltModifier, "a", Kind::Swallowed, U"", false,
       "Alt+a types nothing, and Qt would insert its a"},
      {Qt::Key_5, Qt::MetaModifier, "5", Kind::Swallowed, U"", false, "nor does Super+5"},
      {Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", Kind::Character, U"@", false,
       "Ctrl+Alt stands for AltGr, which types"},
      {Qt::Key_Insert, Qt::ShiftModifier, "", Kind::NotACharacter, U"", false,
       "Shift+Insert pastes"},
      {Qt::Key_Insert, Qt::ControlModifier, "", Kind::NotACharacter, U"", false,
       "Ctrl+Insert copies"},
      {Qt::Key_Delete, Qt::ShiftModifier, "", Kind::NotACharacter, U"", false, "Shift+Delete cuts"},
      {Qt::Key_Delete, Qt::NoModifier, "\x7f", Kind::NotACharacter, U"", false,
       "Delete deletes, although X11 attaches a DEL to it"},
      {Qt::Key_Left, Qt::ControlModifier, "", Kind::NotACharacter, U"", false, "Ctrl+Left moves"},
      {Qt::Key_Down, Qt::AltModifier, "", Kind::NotACharacter, U"", false, "Alt+Down opens a list"},
      {Qt::Key_Tab, Qt::NoModifier, "\t", Kind::NotACharacter, U"", false, "Tab moves the focus"},
      {Qt::Key_Backtab, Qt::ShiftModifier, "", Kind::NotACharacter, U"", false,
       "so does Shift+Tab"},
      {Qt::Key_F4, Qt::NoModifier, "", Kind::NotACharacter, U"", false, "F4 opens a list"},
      {Qt::Key_unknown, Qt::NoModifier, "12", Kind::Character, U"12", false,
       "a key that composes two characters types both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The event goes straight to the function and through no widget, so neither focus nor a
    // shortcut can influence the result.
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    const TypedKey typed = TypedKeyOf(event);
    EXPECT_EQ(c.kind, typed.kind);
    EXPECT_EQ(c.characters, typed.characters);
    EXPECT_EQ(c.canonical, typed.canonical);
  }
}

// The way there and back: U+0016 becomes a press, and that press must read as U+0016 again with
// the flag set, as the Ctrl+V row above does.
TEST(KeyPressTyping, IsTheCanonicalKeyOfEachCharacter) {
  for (char32_t c : {U',', U'7', U'\b', U'\r', U'\u001B', U'\u0016', U'т'}) {
    // Traced as a number because several of these are control characters, which would not be
    // readable in a failure message.
    SCOPED_TRACE(static_cast<unsigned>(c));
    const auto press = KeyPressTyping(c);
    // Fatal, since the press is dereferenced next.
    ASSERT_NE(nullptr, press);
    const TypedKey typed = TypedKeyOf(*press);
    EXPECT_EQ(Kind::Character, typed.kind);
    // A string of exactly one character, so a press that typed the character twice would fail too.
    EXPECT_EQ(std::u32string(1, c), typed.characters);
    EXPECT_TRUE(typed.canonical);
  }
  // A character without a key gives null, so callers have to check the result before sending it.
  EXPECT_EQ(nullptr, KeyPressTyping(0x1F)) << "no key types unit separator on its own";
}

}  // namespace
}  // namespace zmr::qt
