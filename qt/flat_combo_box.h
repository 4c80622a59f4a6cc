// SPDX-License-Identifier: MIT
// An editable drop-down box drawn flat: a soft one-pixel frame around the
// text field in its background colour and a flat drop-down button. Its text
// part is a SingleLineField. The mouse wheel never moves the focus to it and
// changes its item only while it has the focus; the wheel and the arrow keys
// step from the item the text is. Typed characters never reach its text,
// nor its list while the list is open.
#pragma once

#include <QComboBox>

namespace zmr::qt {

class FlatComboBox final : public QComboBox {
 public:
  explicit FlatComboBox(QWidget* parent);

  void showPopup() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Chooses the next item down (+1) or up (-1) from the one the text is.
  void StepItem(int step);
};

}  // namespace zmr::qt
