// SPDX-License-Identifier: MIT
// Binds a key-press handler to a control: every character typed into the
// control goes through the handler first, which passes it, replaces it or
// drops it (sets it to 0) before the control acts on it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zmr::qt {

class KeyPressFilter final : public QObject {
 public:
  // The handler gets the typed character and may overwrite it; 0 drops the
  // keystroke. It must not throw.
  using Handler = std::function<void(char32_t& key)>;

  // Filters the key presses that reach `control` (and, for a drop-down box,
  // its inner line edit, which Qt may also address directly). Owned by
  // `control`.
  KeyPressFilter(QWidget* control, Handler handler);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Handler handler_;
  // Set while a replacement key press is on its way to the control.
  bool delivering_ = false;
};

}  // namespace zmr::qt
