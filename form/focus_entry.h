// SPDX-License-Identifier: MIT
// How the keyboard focus came into an input, as a view reports it, and
// whether that entry selects the input's whole text.
//   Tab, Shift+Tab           -> Keyboard   -> select all: typing replaces the text
//   Clear, the window's start -> Program    -> select all
//   a click of any button    -> Mouse      -> keep the caret where the click put it
//   the window activated again, a menu or message window closed
//                            -> ComingBack -> keep the selection and caret as they were
#pragma once

namespace zmr {

enum class FocusCause {
  Keyboard,
  Program,
  Mouse,
  ComingBack,
};

// Whether a new entry by `cause` selects the whole text.
constexpr bool SelectsAllOnEntry(FocusCause cause) {
  return cause == FocusCause::Keyboard || cause == FocusCause::Program;
}

}  // namespace zmr
