// SPDX-License-Identifier: MIT
#include "qt/selectable_label.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

#include "qt/context_menu.h"

namespace zmr::qt {
namespace {

// The flags the label draws its one line of plain text with.
int DrawFlags(const QLabel& label) {
  return static_cast<int>(label.alignment()) | Qt::TextForceLeftToRight;
}

// The text laid out on one line as QPainter::drawText lays it out, and the
// x where drawText starts it: centred on the label, for a text wider than
// the label too.
struct LaidOut {
  QTextLayout layout;
  qreal left = 0;
};

// Fills `out` in place because a QTextLayout cannot be copied. PositionAt and XOf both measure
// through here, so a click and the highlight agree on where each character lies.
void LayOut(const QLabel& label, LaidOut& out) {
  out.layout.setText(label.text());
  out.layout.setFont(label.font());
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  out.layout.setTextOption(option);
  out.layout.beginLayout();
  // No line width is set, so a long text is not wrapped at the label's edge.
  QTextLine line = out.layout.createLine();
  out.layout.endLayout();
  const QRect box = label.contentsRect();
  const qreal width = line.isValid() ? line.naturalTextWidth() : 0;
  if (label.alignment() & Qt::AlignHCenter) {
    // A text wider than the label gets a negative offset and overhangs both sides equally: 140
    // wide in a box 100 wide at x 0 starts at -20.
    out.left = box.x() + (box.width() - width) / 2;
  } else if (label.alignment() & Qt::AlignRight) {
    out.left = box.x() + box.width() - width;
  } else {
    out.left = box.x();
  }
}

}  // namespace

SelectableLabel::SelectableLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::IBeamCursor); }

QString SelectableLabel::SelectedText() const {
  return text().mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

void SelectableLabel::SelectAll() {
  Select(0, static_cast<int>(text().size()));
  OfferSelection();
}

void SelectableLabel::CopySelection() {
  const QString selected = SelectedText();
  // With nothing selected the clipboard keeps what it had.
  if (!selected.isEmpty()) QGuiApplication::clipboard()->setText(selected);
}

QMenu* SelectableLabel::CreateContextMenu() {
  TextState state;
  state.hasText = !text().isEmpty();
  state.hasSelection = !SelectedText().isEmpty();
  state.readOnly = true;
  // The label is the menu's parent and is destroyed along with it, so the captured `this` serves
  // for as long as the menu can be used.
  QMenu* menu = BuildMenu(this, ContextMenu(MenuOwner::Rating, state), [this](MenuAction action) {
    if (action == MenuAction::Copy) CopySelection();
    if (action == MenuAction::SelectAll) SelectAll();
  });
  menu->setObjectName(QStringLiteral("LabelContextMenu"));
  return menu;
}

void SelectableLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  const int start = SelectionStart();
  const int end = SelectionEnd();
  if (start == end) return;
  // The selected characters again, over the highlight, drawn by the same
  // call as the whole text so that they land on the same pixels.
  const QRectF highlight(QPointF(XOf(start), contentsRect().top()),
                         QPointF(XOf(end), contentsRect().bottom() + 1));
  // The order matters: the highlight covers the normally coloured text, then the whole text is
  // drawn again in the highlight's text colour, clipped so that the characters outside the
  // selection keep theirs.
  QPainter painter(this);
  painter.fillRect(highlight, palette().brush(QPalette::Highlight));
  painter.setClipRect(highlight);
  painter.setPen(palette().color(QPalette::HighlightedText));
  painter.setFont(font());
  painter.drawText(contentsRect(), DrawFlags(*this), text());
}

void SelectableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLabel::mousePressEvent(event);
    return;
  }
  const int at = PositionAt(event->position().x());
  // An empty range drops the old selection and sets the anchor that the drag extends from.
  Select(at, at);
  dragging_ = true;
  event->accept();
}

void SelectableLabel::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QLabel::mouseMoveEvent(event);
    return;
  }
  // The anchor stays put while the other end follows the mouse, so dragging to the left leaves
  // end_ below anchor_.
  Select(anchor_, PositionAt(event->position().x()));
  event->accept();
}

void SelectableLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  // Offered once the drag is over, not on each mouse move.
  OfferSelection();
  event->accept();
}

void SelectableLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLabel::mouseDoubleClickEvent(event);
    return;
  }
  SelectAll();
  // The second press's release ends no drag.
  dragging_ = false;
  event->accept();
}

void SelectableLabel::contextMenuEvent(QContextMenuEvent* event) {
  // A new menu is built for each request, so its entries reflect the present text and selection;
  // PopUp has it delete itself on closing.
  PopUp(CreateContextMenu(), event->globalPos());
  event->accept();
}

int SelectableLabel::PositionAt(qreal x) const {
  LaidOut text;
  LayOut(*this, text);
  if (text.layout.lineCount() == 0) return 0;
  // Picks the boundary between characters nearest to x, after shifting x from the label's
  // coordinates to the line's own.
  return text.layout.lineAt(0).xToCursor(x - text.left, QTextLine::CursorBetweenCharacters);
}

qreal SelectableLabel::XOf(int position) const {
  LaidOut text;
  LayOut(*this, text);
  if (text.layout.lineCount() == 0) return text.left;
  return text.left + text.layout.lineAt(0).cursorToX(position);
}

int SelectableLabel::SelectionStart() const {
  // The offsets count only for the text they were made in. Once the label shows another text, both
  // bounds are 0 and nothing is selected. Otherwise they are put in order: anchor 7 and end 3 give
  // 3 to 7.
  return selectedIn_ == text() ? std::min(anchor_, end_) : 0;
}

int SelectableLabel::SelectionEnd() const {
  return selectedIn_ == text() ? std::max(anchor_, end_) : 0;
}

void SelectableLabel::Select(int anchor, int end) {
  const int length = static_cast<int>(text().size());
  // Remembering the text ties the offsets to it; without this the bounds would read as 0.
  selectedIn_ = text();
  anchor_ = std::clamp(anchor, 0, length);
  end_ = std::clamp(end, 0, length);
  update();
}

void SelectableLabel::OfferSelection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QString selected = SelectedText();
  // Not every platform has a selection clipboard apart from the ordinary one. A plain click
  // selects nothing and leaves the earlier offer in place.
  if (clipboard->supportsSelection() && !selected.isEmpty()) {
    clipboard->setText(selected, QClipboard::Selection);
  }
}

}  // namespace zmr::qt
