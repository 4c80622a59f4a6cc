// SPDX-License-Identifier: MIT
// The context menus of the window's texts: the text part of every input,
// and the rating. The classic items, in Russian, without shortcut hints
// (the Ctrl shortcuts do nothing here), and no Redo. The view reads its
// control's state when the menu is asked for, builds the menu from the
// entries, and carries out the action of the one chosen on that control.
//   an input holding "12", nothing selected, undo possible, clipboard empty
//     -> Отменить | - Вырезать(grey) Копировать(grey) Вставить(grey) Удалить(grey) | - Выделить все
//   the rating "122.60", all of it selected
//     -> Копировать | - Выделить все
#pragma once

#include <string_view>
#include <vector>

namespace zmr {

// What choosing an item does to the control the menu belongs to.
enum class MenuAction {
  Undo,       // undoes the last edit
  Cut,        // the selection to the clipboard, and out of the text
  Copy,       // the selection to the clipboard
  Paste,      // the clipboard's text in place of the selection, as the keyboard's paste
  Delete,     // the selection out of the text
  SelectAll,  // selects the whole text
};

enum class MenuOwner {
  Input,   // a field, or a box's text part
  Rating,  // the rating label: read-only, it offers only what copies
};

// The control's state when its menu is asked for.
struct TextState {
  bool hasText = false;
  bool hasSelection = false;
  bool readOnly = false;
  bool canUndo = false;
  bool clipboardHasText = false;
};

struct MenuEntry {
  MenuAction action;
  std::string_view text;  // UTF-8
  bool enabled;
  bool separatorBefore;  // a separator line above this item
  friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// The items of `owner`'s menu, top to bottom, for the state given.
std::vector<MenuEntry> ContextMenu(MenuOwner owner, const TextState& state);

// The text of the item that carries out `action`, UTF-8.
std::string_view MenuText(MenuAction action);

}  // namespace zmr
