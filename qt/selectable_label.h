// SPDX-License-Identifier: MIT
// A label whose text can be selected with the mouse and copied: people
// paste ratings into chats, forums and sheets. Nothing else about it
// changes: it is drawn as the plain label is, a text wider than the label
// centred on it and cut at both ends, and it never takes the keyboard focus,
// so a click leaves the focus, and with it the white of the focused input,
// where they were, and Tab passes it by.
//   - A drag selects part of the text, a double click all of it ("-5.00" and
//     " 5.1E+0037" too, which a selection by words would cut).
//   - On X11 what is selected becomes the primary selection, which a middle
//     click pastes elsewhere.
//   - Its context menu, in Russian as the fields' is: "Копировать" while
//     something is selected, and "Выделить все" while there is text.
//   - A new text drops the selection.
#pragma once

#include <QLabel>

class QMenu;

namespace zmr::qt {

class SelectableLabel final : public QLabel {
 public:
  explicit SelectableLabel(QWidget* parent);

  // The selected part of the text; empty when nothing is selected.
  QString SelectedText() const;
  // Selects the whole text and offers it as the primary selection.
  void SelectAll();
  // Puts the selected text on the clipboard.
  void CopySelection();

  // The context menu for the label's current state; the caller owns it.
  QMenu* CreateContextMenu();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The text position, between two characters, nearest to `x`.
  int PositionAt(qreal x) const;
  // Where the text position `position` lies.
  qreal XOf(int position) const;
  // The selection's ends; a selection made on another text is none.
  int SelectionStart() const;
  int SelectionEnd() const;
  void Select(int anchor, int end);
  void OfferSelection();

  // The selection runs from anchor_ to end_, on the text selectedIn_.
  QString selectedIn_;
  int anchor_ = 0;
  int end_ = 0;
  bool dragging_ = false;
};

}  // namespace zmr::qt
