// SPDX-License-Identifier: MIT
// What a Qt key press types, in the terms of the keystroke filters: the
// character a classic desktop edit field would receive for it (Backspace 8,
// Enter 13, Escape 27, Ctrl+letter its control code, a printable key its
// character), or no character at all.
#pragma once

#include <QKeyEvent>

#include <memory>
#include <string>

namespace zmr::qt {

struct TypedKey {
  enum class Kind {
    // No character: arrows, Home, End, Delete, Insert and their Shift and
    // Ctrl forms, function keys, Tab. The control handles the key itself.
    NotACharacter,
    // Types `characters` (several for a key that composes more than one).
    Character,
    // A combination that types nothing and has no editing meaning of its
    // own (Alt+letter, Ctrl+digit); the control must not see it either, or
    // Qt would insert its text unfiltered.
    Swallowed,
  };
  Kind kind = Kind::NotACharacter;
  std::u32string characters;
  // The event is exactly how the single character is typed, so the control
  // may take the event itself. False for e.g. Ctrl+H (Backspace) or
  // Shift+Enter.
  bool canonical = false;
};

TypedKey TypedKeyOf(const QKeyEvent& event);

// The key press that types `character` on its own: Backspace, Enter,
// Escape, Ctrl+letter for the codes 1 to 26, else the character as text.
// Null for a control code that no key types.
std::unique_ptr<QKeyEvent> KeyPressTyping(char32_t character);

}  // namespace zmr::qt
