// SPDX-License-Identifier: MIT
// The text part of every input: a one-line field with the desktop's
// clipboard routes, made to fit a field that holds one number.
//   - A paste (Shift+Insert, the context menu, X11's middle click on the
//     primary selection) takes the first line of the text: "3000\n" and
//     "450\r\n" from a terminal or a spreadsheet paste as "3000" and "450".
//   - The context menu is the classic one, in Russian, without Redo and
//     without shortcut hints: the Ctrl shortcuts do nothing here.
//   - Text dragged from elsewhere is refused.
//   - A selection shows only while the window is active and the field has
//     the focus.
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QMenu;

namespace zmr::qt {

// Draws a selection in `widget`, and in the fields inside it, only while its
// window is active.
void HideSelectionWhileInactive(QWidget& widget);

class SingleLineField : public QLineEdit {
 public:
  explicit SingleLineField(QWidget* parent);

  // Inserts the first line of the clipboard's text at the caret, in place
  // of the selection, cut short to the field's length limit.
  void PasteFirstLine(QClipboard::Mode mode = QClipboard::Clipboard);

  // The context menu for the field's current state; the caller owns it.
  QMenu* CreateContextMenu();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace zmr::qt
