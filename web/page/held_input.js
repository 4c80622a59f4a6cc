// SPDX-License-Identifier: MIT
// What a person does in the window between its first paint and the form's
// start: held, not lost. The drawn inputs take the focus and bring up a
// phone's keyboard from the first paint, but until the form starts no
// change reaches them: every key and every inserted text is stopped
// before the browser acts on it and kept, in order, for the controls to
// replay through the form's own rules once it has started (Controls.replay).
// Tab and a click move the focus as ever; each entry is kept with its
// cause. Shift+Insert is let through to the browser, which pastes: the
// paste is stopped and kept as text. A change the browser does not let a
// page stop (a phone's composition) shows as typed; the controls filter it
// at the start as they filter every change no filter saw.

/**
 * One thing done in the window before the start, by the id of the input
 * (or button) it was done in.
 * @typedef {{ kind: 'entry', id: string, cause: 'keyboard' | 'pointer' }
 *   | { kind: 'key', id: string, key: string, code: string, shiftKey: boolean,
 *       ctrlKey: boolean, altKey: boolean, metaKey: boolean }
 *   | { kind: 'insert', id: string, inputType: string, data: string }
 *   | { kind: 'delete', id: string, inputType: string }
 *   | { kind: 'press', id: string }} HeldEvent
 */

/**
 * @typedef {object} HeldInput
 * @property {() => HeldEvent[]} release ends the hold: the browser acts on
 *   what comes next as ever; returns what was done, in order
 */

/**
 * Starts holding what is done in `card`, the drawn window.
 * @param {Element} card
 * @returns {HeldInput}
 */
export function holdInput(card) {
  /** @type {HeldEvent[]} */
  const events = [];
  /** @type {EventTarget | null} */
  let pressed = null;
  /** @param {EventTarget | null} target */
  const inputOf = (target) => (target instanceof HTMLInputElement && card.contains(target) ? target : null);

  /** @type {Array<[string, (event: any) => void]>} */
  const listeners = [
    ['pointerdown', (/** @type {PointerEvent} */ event) => {
      pressed = event.target;
    }],
    // A press on the picture, the slash or a button leaves the focus where
    // it was, as in the started window.
    ['mousedown', (/** @type {MouseEvent} */ event) => {
      const target = /** @type {Element} */ (event.target);
      if (card.contains(target) && !target.closest('input')) event.preventDefault();
    }],
    ['focus', (/** @type {FocusEvent} */ event) => {
      const input = inputOf(event.target);
      if (!input) return;
      event.stopImmediatePropagation();
      events.push({ kind: 'entry', id: input.id, cause: pressed === input ? 'pointer' : 'keyboard' });
      pressed = null;
    }],
    ['click', (/** @type {MouseEvent} */ event) => {
      const button = /** @type {Element} */ (event.target).closest?.('button');
      if (!button || !card.contains(button)) return;
      event.stopImmediatePropagation();
      events.push({ kind: 'press', id: button.id });
    }],
    ['keydown', (/** @type {KeyboardEvent} */ event) => {
      const input = inputOf(event.target);
      if (!input || event.isComposing) return;
      event.stopImmediatePropagation();
      if (event.key === 'Tab') return;  // the browser moves the focus
      const { key, code, shiftKey, ctrlKey, altKey, metaKey } = event;
      events.push({ kind: 'key', id: input.id, key, code, shiftKey, ctrlKey, altKey, metaKey });
      const paste = key === 'Insert' && shiftKey && !ctrlKey && !altKey && !metaKey;
      if (!paste) event.preventDefault();
    }],
    ['beforeinput', (/** @type {InputEvent} */ event) => {
      const input = inputOf(event.target);
      if (!input || !event.cancelable) return;
      event.stopImmediatePropagation();
      event.preventDefault();
      const { inputType } = event;
      if (inputType.startsWith('delete')) {
        events.push({ kind: 'delete', id: input.id, inputType });
      } else if (inputType.startsWith('insert') && inputType !== 'insertFromDrop') {
        let data = event.data;
        if (data === null && event.dataTransfer) data = event.dataTransfer.getData('text/plain');
        if (inputType === 'insertLineBreak' || inputType === 'insertParagraph') data = '\r';
        if (data !== null) events.push({ kind: 'insert', id: input.id, inputType, data });
      }
    }],
    // Nothing dragged in, before the start as after.
    ['dragover', (/** @type {DragEvent} */ event) => {
      if (!inputOf(event.target) || !event.dataTransfer) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'none';
    }],
    ['drop', (/** @type {DragEvent} */ event) => {
      if (inputOf(event.target)) event.preventDefault();
    }],
  ];
  for (const [type, listener] of listeners) window.addEventListener(type, listener, { capture: true });
  return {
    release() {
      for (const [type, listener] of listeners) window.removeEventListener(type, listener, { capture: true });
      return events.splice(0);
    },
  };
}
