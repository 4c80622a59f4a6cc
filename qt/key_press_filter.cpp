// SPDX-License-Identifier: MIT
#include "qt/key_press_filter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "qt/typed_character.h"

namespace zmr::qt {

KeyPressFilter::KeyPressFilter(QWidget* control, Handler handler)
    : QObject(control), handler_(std::move(handler)) {
  control->installEventFilter(this);
  if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) {
    box->lineEdit()->installEventFilter(this);
  }
  // Composed input would reach the field as one committed string past any
  // key press; these fields take digits and a comma, which need no input
  // method.
  control->setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool KeyPressFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (delivering_ || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)) {
    return QObject::eventFilter(watched, event);
  }
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  const TypedKey typed = TypedKeyOf(*keyEvent);
  if (typed.kind == TypedKey::Kind::NotACharacter) return false;

  // QLineEdit matches Ctrl+V and its kind against its key bindings while it
  // answers ShortcutOverride, and acts on them in its key press. Claiming
  // the override here brings every typing key to the key press below, where
  // the handler decides, and keeps window shortcuts off it.
  if (type == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (typed.kind == TypedKey::Kind::Swallowed) return true;

  const bool single = typed.characters.size() == 1;
  for (char32_t original : typed.characters) {
    char32_t key = original;
    handler_(key);
    if (key == 0) continue;
    if (single && key == original && typed.canonical) return false;  // the control takes it as is
    // A replaced character (the full stop that becomes a comma), or one typed
    // in another form, arrives as its own key press, so the caret, the
    // selection and the length limit treat it as typed.
    if (std::unique_ptr<QKeyEvent> press = KeyPressTyping(key)) {
      delivering_ = true;
      QCoreApplication::sendEvent(watched, press.get());
      delivering_ = false;
    }
  }
  return true;
}

}  // namespace zmr::qt
