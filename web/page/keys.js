// SPDX-License-Identifier: MIT
// What a key types, in the terms of the form's filters (the codes come from
// the module's description): Backspace, Enter, Escape, and the control
// codes a classic desktop field receives for the editing shortcuts of a
// browser's text field (Ctrl+C, Ctrl+V; the Command key on a Mac), or null
// for a key the browser handles alone. Ctrl with another letter is the
// browser's own shortcut (reload, find, print), not the field's, and stays
// the browser's. Characters come through beforeinput, however they are
// typed.

// Select all, copy, Backspace, paste, cut, redo, undo.
const kEditingShortcuts = 'ACHVXYZ';

export function typedCode(event, codes) {
  switch (event.key) {
    case 'Backspace':
      if (event.altKey || event.metaKey) return null;  // undo or delete-to-start keys
      return event.ctrlKey ? codes.delete : codes.backspace;
    case 'Enter':
      return event.ctrlKey ? codes.lineFeed : codes.enter;
    case 'Escape':
      return codes.escape;
    default:
      break;
  }
  const shortcut = event.ctrlKey !== event.metaKey && !event.altKey;
  const letter = /^Key([A-Z])$/.exec(event.code);
  if (shortcut && letter && kEditingShortcuts.includes(letter[1])) return codes.control[letter[1]];
  return null;
}
