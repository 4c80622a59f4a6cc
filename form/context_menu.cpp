// SPDX-License-Identifier: MIT
#include "form/context_menu.h"

namespace zmr {

// Turns a text's owner and a snapshot of its state into menu entries, pairing each action with its
// fixed Russian caption. Choosing the items and greying them out happens in one step, and nothing
// is kept between calls.
std::string_view MenuText(MenuAction action) {
  switch (action) {
    case MenuAction::Undo:
      return "Отменить";
    case MenuAction::Cut:
      return "Вырезать";
    case MenuAction::Copy:
      return "Копировать";
    case MenuAction::Paste:
      return "Вставить";
    case MenuAction::Delete:
      return "Удалить";
    case MenuAction::SelectAll:
      return "Выделить все";
  }
  return "";
}

std::vector<MenuEntry> ContextMenu(MenuOwner owner, const TextState& state) {
  using enum MenuAction;
  const auto entry = [](MenuAction action, bool enabled, bool separatorBefore = false) {
    return MenuEntry{action, MenuText(action), enabled, separatorBefore};
  };
  // The rating's menu looks at two flags only; readOnly, canUndo and clipboardHasText have no
  // effect on it.
  if (owner == MenuOwner::Rating) {
    return {entry(Copy, state.hasSelection), entry(SelectAll, state.hasText, true)};
  }
  const bool editable = !state.readOnly;
  // A read-only input still gets all six items, but only Copy and SelectAll can be enabled.
  return {
      entry(Undo, editable && state.canUndo),
      entry(Cut, editable && state.hasSelection, true),
      entry(Copy, state.hasSelection),
      entry(Paste, editable && state.clipboardHasText),
      entry(Delete, editable && state.hasSelection),
      entry(SelectAll, state.hasText, true),
  };
}

}  // namespace zmr
