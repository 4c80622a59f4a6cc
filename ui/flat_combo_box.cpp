#include "flat_combo_box.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace zmr {

FlatComboBox::FlatComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  // setEditable creates a line edit with Qt's inline, case-insensitive
  // completer, which would finish "фр" as "Фрегат"; the box completes nothing.
  setCompleter(nullptr);
  // Enter on a new text would otherwise append it to the list.
  setInsertPolicy(QComboBox::NoInsert);
}

void FlatComboBox::paintEvent(QPaintEvent* /*event*/) {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  QPainter painter(this);
  const QPalette& pal = option.palette;

  // The line edit sits inside the frame Qt's style reserves; that margin
  // carries the background, a soft frame (dark outside, light inside).
  painter.fillRect(rect(), pal.brush(QPalette::Base));
  painter.setPen(pal.color(QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  painter.setPen(pal.color(QPalette::Light));
  painter.drawRect(rect().adjusted(1, 1, -2, -2));

  const QRect arrow =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  painter.fillRect(arrow, pal.brush(QPalette::Button));
  const bool down = option.state & QStyle::State_Sunken;
  painter.setPen(pal.color(down ? QPalette::Dark : QPalette::Mid));
  painter.drawLine(arrow.topLeft(), arrow.bottomLeft());
  QStyleOption arrowOption = option;
  arrowOption.rect = arrow.adjusted(1, 0, 0, 0).translated(down ? 1 : 0, down ? 1 : 0);
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, &painter, this);
}

}  // namespace zmr
