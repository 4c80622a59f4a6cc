// SPDX-License-Identifier: MIT
#include "qt/flat_combo_box.h"

#include <QAbstractItemView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <optional>

#include "form/item_stepping.h"
#include "form/mouse_wheel.h"
#include "form/window_layout.h"
#include "qt/desktop_colours.h"
#include "qt/pixel_edges.h"
#include "qt/single_line_field.h"

namespace zmr::qt {

FlatComboBox::FlatComboBox(QWidget* parent) : QComboBox(parent) {
  // Editable by its own text part alone: setEditable(true) would first build
  // Qt's own line edit and a completer, only for both to be thrown away here.
  setLineEdit(new SingleLineField(this));
  // setLineEdit gives the line edit Qt's inline, case-insensitive completer,
  // which would finish "фр" as "Фрегат"; the box completes nothing.
  setCompleter(nullptr);
  // Enter on a new text would otherwise append it to the list.
  setInsertPolicy(QComboBox::NoInsert);
  // A box takes the focus by Tab and by a click, never by the wheel.
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(false);
  // The box hands its palette down to its text part.
  HideSelectionWhileInactive(*this);
}

void FlatComboBox::showPopup() {
  // The open list would search its items for typed letters ("Шх" finding
  // "Шхуна"). Installed after the list's own filter, so it sees keys first;
  // only now, so that start-up does not build the list.
  view()->installEventFilter(this);
  QComboBox::showPopup();
}

bool FlatComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool command =
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Typed characters go nowhere; Enter, Escape, F4 and the arrows keep
    // their meaning in the list.
    if (!command && !text.isEmpty() && text.front().isPrint()) return true;
  }
  return QComboBox::eventFilter(watched, event);
}

void FlatComboBox::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (!WheelTurnsInput(InputKind::Box, hasFocus()) || delta == 0 || view()->isVisible()) {
    event->ignore();
    return;
  }
  event->accept();
  StepItem(delta < 0 ? 1 : -1);
}

void FlatComboBox::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0;
  int step = 0;
  if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp)) step = -1;
  if (plain && (event->key() == Qt::Key_Down || event->key() == Qt::Key_PageDown)) step = 1;
  if (step == 0 || view()->isVisible()) {
    QComboBox::keyPressEvent(event);
    return;
  }
  event->accept();
  StepItem(step);
}

void FlatComboBox::StepItem(int step) {
  // The box's item is the one its text is, as in the other views: after a
  // pasted text Qt's own step would go on from the item chosen before it.
  const int current = findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  const std::optional<std::size_t> next =
      SteppedItem(current < 0 ? std::nullopt : std::optional<std::size_t>(current), step, count());
  if (!next) return;
  // Also where Qt still holds `next` as its index: the text follows.
  setCurrentIndex(static_cast<int>(*next));
}

void FlatComboBox::paintEvent(QPaintEvent* /*event*/) {
  QStyleOptionComboBox option;
  initStyleOption(&option);
  QPainter painter(this);
  const QPalette& pal = option.palette;

  // The line edit sits inside the frame Qt's style reserves; that margin
  // carries the background, a soft frame (dark outside, light inside).
  painter.fillRect(rect(), pal.brush(QPalette::Base));
  FillFrame(painter, rect(), QColorOf(pal, kBoxFrameOuter));
  FillFrame(painter, rect().adjusted(1, 1, -1, -1), QColorOf(pal, kBoxFrameInner));

  const QRect arrow =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  painter.fillRect(arrow, pal.brush(QPalette::Button));
  const bool down = option.state & QStyle::State_Sunken;
  painter.fillRect(QRect(arrow.left(), arrow.top(), 1, arrow.height()),
                   pal.color(down ? QPalette::Dark : QPalette::Mid));
  // The style draws its arrow in the screen's pixels, at 2x in finer steps
  // than the 1x arrow's. Drawn in the window's own pixels and scaled like
  // the picture, it is the 1x arrow at every scale.
  const QRect glyph = arrow.adjusted(1, 0, 0, 0);
  QImage image(glyph.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter imagePainter(&image);
    QStyleOption arrowOption = option;
    arrowOption.rect = image.rect().translated(down ? 1 : 0, down ? 1 : 0);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrowOption, &imagePainter, this);
  }
  painter.drawImage(glyph.topLeft(), image);
}

}  // namespace zmr::qt
