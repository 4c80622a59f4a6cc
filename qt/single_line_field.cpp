// SPDX-License-Identifier: MIT
#include "qt/single_line_field.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include "form/inserted_text.h"
#include "qt/context_menu.h"

namespace zmr::qt {

void HideSelectionWhileInactive(QWidget& widget) {
  // While the window is inactive the selection is drawn in the field's own
  // colours, that is not at all. Inside the window Qt already drops the
  // selection when the focus moves on (a popup menu aside).
  QPalette palette = widget.palette();
  palette.setBrush(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Inactive, QPalette::Text));
  widget.setPalette(palette);
}

SingleLineField::SingleLineField(QWidget* parent) : QLineEdit(parent) {
  setAcceptDrops(false);
  HideSelectionWhileInactive(*this);
}

void SingleLineField::PasteFirstLine(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QByteArray text = QGuiApplication::clipboard()->text(mode).toUtf8();
  const QString line = QString::fromUtf8(FirstLine(std::string_view(text.data(), text.size())));
  // As Qt's own paste: nothing to insert and nothing selected is no edit.
  if (line.isEmpty() && !hasSelectedText()) return;
  insert(line);
}

QMenu* SingleLineField::CreateContextMenu() {
  TextState state;
  state.hasText = !text().isEmpty();
  state.hasSelection = hasSelectedText();
  state.readOnly = isReadOnly();
  state.canUndo = isUndoAvailable();
  state.clipboardHasText = !QGuiApplication::clipboard()->text().isEmpty();
  QMenu* menu = BuildMenu(this, ContextMenu(MenuOwner::Input, state), [this](MenuAction action) {
    switch (action) {
      case MenuAction::Undo:
        return undo();
      case MenuAction::Cut:
        return cut();
      case MenuAction::Copy:
        return copy();
      case MenuAction::Paste:
        return PasteFirstLine();
      case MenuAction::Delete:
        return del();
      case MenuAction::SelectAll:
        return selectAll();
    }
  });
  menu->setObjectName(QStringLiteral("FieldContextMenu"));
  return menu;
}

void SingleLineField::keyPressEvent(QKeyEvent* event) {
  // Shift+Insert is the keyboard's paste here; Ctrl+V never reaches a field
  // (the keystroke filters drop it).
  if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier) {
    PasteFirstLine();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void SingleLineField::mouseReleaseEvent(QMouseEvent* event) {
  // X11's middle click pastes the primary selection where the press put the
  // caret, as QLineEdit does, but only its first line.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
      !isReadOnly()) {
    deselect();
    PasteFirstLine(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void SingleLineField::contextMenuEvent(QContextMenuEvent* event) {
  PopUp(CreateContextMenu(), event->globalPos());
}

// Text dropped from another program is no route into a field.
void SingleLineField::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }
void SingleLineField::dragMoveEvent(QDragMoveEvent* event) { event->ignore(); }
void SingleLineField::dropEvent(QDropEvent* event) { event->ignore(); }

}  // namespace zmr::qt
