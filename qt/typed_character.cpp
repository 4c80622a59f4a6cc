// SPDX-License-Identifier: MIT
#include "qt/typed_character.h"

#include "form/character_codes.h"

namespace zmr::qt {
namespace {

// Keys below this are characters (Latin-1 codes or upper-case Unicode
// letters); from here on Qt numbers its special keys.
constexpr int kFirstSpecialKey = Qt::Key_Escape;

TypedKey Character(char32_t c, bool canonical) {
  return {TypedKey::Kind::Character, std::u32string(1, c), canonical};
}

TypedKey NotACharacter() { return {}; }

TypedKey Swallowed() { return {TypedKey::Kind::Swallowed, {}, false}; }

bool IsPrintable(char32_t c) {
  return QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format;
}

}  // namespace

TypedKey TypedKeyOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
  const bool ctrl = mods & Qt::ControlModifier;
  const bool alt = mods & Qt::AltModifier;
  const bool meta = mods & Qt::MetaModifier;
  const bool plain = mods == Qt::NoModifier;
  const int key = event.key();

  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return NotACharacter();  // moves the focus; no field ever sees it
    case Qt::Key_Backspace:
      // Alt+Backspace is the edit field's undo key, not a character.
      if (alt || meta) return NotACharacter();
      return ctrl ? Character(kDelete, false) : Character(kBackspace, plain);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return ctrl ? Character(kLineFeed, false) : Character(kEnter, plain);
    case Qt::Key_Escape:
      return Character(kEscape, plain);
    default:
      break;
  }

  if (ctrl && !alt && !meta) {
    // Ctrl and Ctrl+Shift with a letter type its control code, which is how
    // Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z reach a field as characters.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      const auto code = static_cast<char32_t>(key - Qt::Key_A + 1);
      // Ctrl+H and Ctrl+M type what Backspace and Enter type, and reach a
      // field as those keys.
      const bool ownKey = code == kBackspace || code == kEnter;
      return Character(code, mods == Qt::ControlModifier && !ownKey);
    }
    if (key == Qt::Key_BracketLeft) return Character(kEscape, false);
    if (key == Qt::Key_Backslash) return Character(kFileSeparator, false);
    if (key == Qt::Key_BracketRight) return Character(kGroupSeparator, false);
    // Ctrl+Insert, Ctrl+arrows and the like keep their meaning.
    return key < kFirstSpecialKey ? Swallowed() : NotACharacter();
  }

  // Alt (without Ctrl, which together stand for AltGr) and the Super key
  // with a character key type nothing.
  if ((alt || meta) && !(ctrl && alt) && key < kFirstSpecialKey) return Swallowed();

  const QString text = event.text();
  if (text.isEmpty()) return NotACharacter();
  std::u32string characters;
  for (char32_t c : text.toStdU32String()) {
    if (!IsPrintable(c)) return NotACharacter();  // e.g. the DEL that Delete carries
    characters += c;
  }
  const bool single = characters.size() == 1;
  const bool canonicalMods = (mods & ~Qt::ShiftModifier) == Qt::NoModifier;
  return {TypedKey::Kind::Character, characters, single && canonicalMods};
}

std::unique_ptr<QKeyEvent> KeyPressTyping(char32_t character) {
  auto press = [](int key, Qt::KeyboardModifiers mods, const QString& text) {
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, mods, text);
  };
  switch (character) {
    case kBackspace:
      return press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    case kEnter:
      return press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    case kEscape:
      return press(Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
    default:
      break;
  }
  if (character >= 1 && character <= 26) {
    return press(Qt::Key_A + static_cast<int>(character) - 1, Qt::ControlModifier,
                 QString(QChar(static_cast<char16_t>(character))));
  }
  if (!IsPrintable(character)) return nullptr;
  const QString text = QString::fromUcs4(&character, 1);
  // Qt numbers a character key by its upper-case code ("a" is Key_A).
  const QString upper = text.toUpper();
  const int key = upper.size() == text.size() ? static_cast<int>(upper.toUcs4().value(0))
                                              : static_cast<int>(Qt::Key_unknown);
  return press(key, Qt::NoModifier, text);
}

}  // namespace zmr::qt
