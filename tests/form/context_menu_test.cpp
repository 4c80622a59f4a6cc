// SPDX-License-Identifier: MIT
// The context menus' items, and which are enabled in each state of the
// text they open on.
#include "form/context_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zmr {
namespace {

// "Отменить | - Вырезать": the items' texts, "-" for a separator.
std::vector<std::string> Texts(const std::vector<MenuEntry>& menu) {
  std::vector<std::string> texts;
  for (const MenuEntry& entry : menu) {
    if (entry.separatorBefore) texts.emplace_back("-");
    texts.emplace_back(entry.text);
  }
  return texts;
}

std::vector<bool> Enabled(const std::vector<MenuEntry>& menu) {
  std::vector<bool> enabled;
  for (const MenuEntry& entry : menu) enabled.push_back(entry.enabled);
  return enabled;
}

TEST(ContextMenu, TheClassicItemsInRussianWithoutRedoOrShortcutHints) {
  const std::vector<std::string> input = {"Отменить", "-",       "Вырезать", "Копировать",
                                          "Вставить", "Удалить", "-",        "Выделить все"};
  const std::vector<std::string> rating = {"Копировать", "-", "Выделить все"};
  for (const TextState& state : {TextState{}, TextState{true, true, false, true, true}}) {
    EXPECT_EQ(input, Texts(ContextMenu(MenuOwner::Input, state)));
    EXPECT_EQ(rating, Texts(ContextMenu(MenuOwner::Rating, state)));
  }
  for (const MenuEntry& entry : ContextMenu(MenuOwner::Input, {})) {
    EXPECT_EQ(MenuText(entry.action), entry.text);
    EXPECT_EQ(std::string::npos, std::string(entry.text).find('\t')) << entry.text;
  }
}

TEST(ContextMenu, AnInputsItemsAreEnabledAsItsTextAndTheClipboardAllow) {
  // Undo, Cut, Copy, Paste, Delete, Select All.
  const struct {
    TextState state;
    std::vector<bool> enabled;
    const char* why;
  } cases[] = {
      {{}, {false, false, false, false, false, false}, "empty, nothing to undo, clipboard empty"},
      {{.clipboardHasText = true},
       {false, false, false, true, false, false},
       "text on the clipboard: paste alone"},
      {{.hasText = true, .canUndo = true},
       {true, false, false, false, false, true},
       "typed text, nothing selected: undo and select all"},
      {{.hasText = true, .hasSelection = true, .canUndo = true, .clipboardHasText = true},
       {true, true, true, true, true, true},
       "everything selected"},
      {{.hasText = true,
        .hasSelection = true,
        .readOnly = true,
        .canUndo = true,
        .clipboardHasText = true},
       {false, false, true, false, false, true},
       "read-only: only what leaves the text as it is"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.enabled, Enabled(ContextMenu(MenuOwner::Input, c.state)));
  }
}

TEST(ContextMenu, TheRatingsCopyNeedsASelectionAndSelectAllAText) {
  // Copy, Select All.
  const struct {
    TextState state;
    std::vector<bool> enabled;
    const char* why;
  } cases[] = {
      {{.clipboardHasText = true}, {false, false}, "no rating yet"},
      {{.hasText = true}, {false, true}, "a rating, nothing selected"},
      {{.hasText = true, .hasSelection = true, .readOnly = true}, {true, true}, "selected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(c.enabled, Enabled(ContextMenu(MenuOwner::Rating, c.state)));
  }
}

}  // namespace
}  // namespace zmr
