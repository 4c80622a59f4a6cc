// SPDX-License-Identifier: MIT
// The window's controls, as index.html draws them before the module comes
// (tools/build-web writes them there from the module's description): the
// fields, the boxes with their lists, the buttons and the rating. The page
// takes them over as they are, reports to the form what the user does with
// them and carries out the form's orders on them; it decides nothing
// itself: every typed or inserted character is the form's filter's to
// pass, every colour and text the form's to set.
import { typedCode } from './keys.js';

/** @typedef {import('./bridge.js').Calculator} Calculator */
/** @typedef {import('./bridge.js').FocusCause} FocusCause */
/** @typedef {import('./held_input.js').HeldEvent} HeldEvent */

/**
 * An input as the page holds it: its row of the form's table, the element
 * that shows its colour, its text, and a box's list.
 * @typedef {{ row: import('./bridge.js').Description['inputs'][number], element: HTMLElement,
 *   text: HTMLInputElement, list: HTMLElement | null, highlighted: number }} PageInput
 */

/**
 * The element of the page with `id`, which index.html draws.
 * @param {string} id
 * @returns {HTMLElement}
 */
function byId(id) {
  const element = document.getElementById(id);
  if (!element) throw new Error(`the page has no #${id}`);
  return element;
}

export class Controls {
  /**
   * @param {Calculator} calculator
   * @param {HTMLElement} root
   */
  constructor(calculator, root) {
    this.calculator = calculator;
    this.description = calculator.description;
    this.codes = this.description.codes;
    this.root = root;
    this.card = /** @type {HTMLElement} */ (root.querySelector('.window'));
    /** @type {PageInput[]} indexed as the form's table, which is the tab order */
    this.inputs = [];
    /** @type {number | null} the input a pointer press is focusing */
    this.pointerInto = null;
    /** @type {FocusCause | null} how the focus is being moved by the page */
    this.focusCause = null;
    this.inserting = false;
    /** @type {HTMLElement} */
    this.rating = this.card;
  }

  // Takes the drawn controls over: the nine inputs in the form's table's
  // order, the buttons, the rating and the window's own presses.
  takeOver() {
    for (let index = 0; index < this.description.inputs.length; index++) this.takeOverInput(index);
    // A press on the picture, the slash or a button leaves the focus where
    // it was, as none of them takes it.
    this.card.addEventListener('mousedown', (event) => {
      if (!/** @type {Element} */ (event.target).closest('input, .box-list')) event.preventDefault();
    });
    const byName = Object.fromEntries(this.description.controls.map((c) => [c.control, c]));
    // Pressed with the mouse or a finger only, never focused: a click
    // leaves the focus, and the white, where they were.
    byId(byName.clear.designerName).addEventListener('click', () => this.calculator.clearPressed());
    byId(byName.exit.designerName).addEventListener('click', () => this.calculator.exitPressed());
    this.rating = byId(byName.rating.designerName);
    this.bindRatingSelection(this.rating);
  }

  /** @param {number} index */
  takeOverInput(index) {
    const row = this.description.inputs[index];
    const text = /** @type {HTMLInputElement} */ (byId(row.designerName));
    const input = row.kind === 'field'
      ? { row, element: text, text, list: null, highlighted: -1 }
      : this.takeOverBox(index, row, text);
    this.inputs[index] = input;
    this.bindTextEvents(index, text);
  }

  /**
   * @param {number} index
   * @param {PageInput['row']} row
   * @param {HTMLInputElement} text
   * @returns {PageInput}
   */
  takeOverBox(index, row, text) {
    const list = byId(text.getAttribute('aria-controls') ?? '');
    const input = { row, element: /** @type {HTMLElement} */ (text.parentElement), text, list, highlighted: -1 };
    const itemOf = (event) => {
      const option = event.target.closest('[role="option"]');
      return option ? [...list.children].indexOf(option) : -1;
    };
    list.addEventListener('mousedown', (event) => event.preventDefault());
    list.addEventListener('click', (event) => {
      const item = itemOf(event);
      if (item < 0) return;
      this.closeList(index);
      this.chooseItem(index, item);
    });
    list.addEventListener('mousemove', (event) => {
      const item = itemOf(event);
      if (item >= 0 && item !== input.highlighted) this.highlightItem(index, item);
    });
    // The button opens and closes the list; the press keeps the focus in
    // the box's text, or brings it there.
    /** @type {HTMLElement} */ (text.nextElementSibling).addEventListener('mousedown', (event) => {
      event.preventDefault();
      if (document.activeElement !== text) {
        this.pointerInto = index;
        text.focus();
      }
      this.toggleList(index);
    });
    // A finger on the box opens the list: there is nothing to type.
    text.addEventListener('pointerup', (event) => {
      if (event.pointerType === 'touch' || event.pointerType === 'pen') this.toggleList(index);
    });
    text.addEventListener('wheel', (event) => {
      if (!list.hidden || !this.calculator.wheelTurns(index, document.activeElement === text)) return;
      event.preventDefault();
      this.stepItem(index, event.deltaY > 0 ? 1 : -1);
    }, { passive: false });
    return input;
  }

  // The rating is selected by a drag or, whole, by a double click ("-5.00"
  // and " 5.1E+0037" too, which a selection by words would cut), and the
  // press takes no focus: the focus, and the white, stay in the input.
  bindRatingSelection(rating) {
    let anchor = null;
    const offsetAt = (x, y) => {
      const text = rating.firstChild;
      if (!text) return 0;
      let node = null;
      let offset = 0;
      if (document.caretPositionFromPoint) {
        const position = document.caretPositionFromPoint(x, y);
        if (position) ({ offsetNode: node, offset } = position);
      } else if (document.caretRangeFromPoint) {
        const range = document.caretRangeFromPoint(x, y);
        if (range) ({ startContainer: node, startOffset: offset } = range);
      }
      if (node === text) return offset;
      // Off the text: the end nearer to the pointer.
      const whole = document.createRange();
      whole.selectNodeContents(text);
      const box = whole.getBoundingClientRect();
      return x < box.left + box.width / 2 ? 0 : text.length;
    };
    const select = (from, to) => {
      const text = rating.firstChild;
      if (!text) return;
      getSelection()?.setBaseAndExtent(text, from, text, to);
    };
    rating.addEventListener('mousedown', (event) => {
      event.preventDefault();
      if (event.button !== 0) return;
      if (event.detail >= 2) {
        anchor = null;
        select(0, rating.firstChild ? rating.firstChild.length : 0);
        return;
      }
      anchor = offsetAt(event.clientX, event.clientY);
      select(anchor, anchor);
    });
    window.addEventListener('mousemove', (event) => {
      if (anchor !== null) select(anchor, offsetAt(event.clientX, event.clientY));
    });
    window.addEventListener('mouseup', () => { anchor = null; });
  }

  // --- events from the controls ---------------------------------------------

  bindTextEvents(index, text) {
    text.addEventListener('pointerdown', () => {
      if (document.activeElement !== text) this.pointerInto = index;
    });
    text.addEventListener('focus', () => this.entered(index, this.focusCause ?? 'keyboard'));
    text.addEventListener('blur', () => this.closeList(index));
    text.addEventListener('keydown', (event) => this.keyDown(index, event));
    text.addEventListener('beforeinput', (event) => this.beforeInput(index, event));
    text.addEventListener('input', (event) => {
      if (!event.isComposing) this.settle(index);
    });
    text.addEventListener('compositionend', () => this.settle(index));
    // Text dragged in is refused, as the window refuses drops: a drop
    // would move text out of one input into another unseen by both.
    text.addEventListener('dragover', (event) => {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'none';
    });
    text.addEventListener('drop', (event) => event.preventDefault());
  }

  // The form decides whether the entry selects the input's whole text:
  // typing after a Tab replaces it, a click keeps the caret it placed.
  entered(index, cause) {
    const byPointer = this.pointerInto === index;
    this.pointerInto = null;
    this.focusCause = null;
    if (this.calculator.inputEntered(index, byPointer ? 'pointer' : cause)) this.inputs[index].text.select();
  }

  // Focuses an input as `cause`; the focus event reports it.
  focusAs(text, cause) {
    this.focusCause = cause;
    text.focus({ preventScroll: true });
    this.focusCause = null;
  }

  keyDown(index, event) {
    const input = this.inputs[index];
    if (event.key === 'Tab') {
      this.closeList(index);
      // Tab goes round the nine inputs, from the last back to the first.
      const last = this.inputs.length - 1;
      const wrapTo = event.shiftKey ? (index === 0 ? last : null) : (index === last ? 0 : null);
      if (wrapTo !== null && !event.ctrlKey && !event.altKey && !event.metaKey) {
        event.preventDefault();
        this.inputs[wrapTo].text.focus();
      }
      return;
    }
    if (input.list && this.listKey(index, event)) {
      event.preventDefault();
      return;
    }
    if (event.isComposing) return;
    const code = typedCode(event, this.codes);
    if (code === null) return;
    // Ctrl+C with the rating selected copies the rating: the keystroke is
    // the page's then, not the input's.
    if (code === this.codes.control.C && this.selectionIsOutside(input.text)) return;
    const passed = this.calculator.characterTyped(index, code);
    if (passed === this.codes.backspace && event.key === 'Backspace') return;  // the field deletes as ever
    event.preventDefault();
    // Ctrl+H types Backspace too, which the browser would take for its own.
    if (passed === this.codes.backspace) document.execCommand('delete');
  }

  // Keys of a box: the arrows choose the next or previous item, Alt+Down,
  // Alt+Up and F4 open and close the list; in the open list the arrows
  // move, Enter chooses, Escape closes. Returns whether the key was taken.
  listKey(index, event) {
    const input = this.inputs[index];
    const open = !/** @type {HTMLElement} */ (input.list).hidden;
    const move = (step) =>
      this.highlightItem(index, this.calculator.movedHighlight(index, input.highlighted, step), true);
    if (event.key === 'F4' || ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && event.altKey)) {
      this.toggleList(index);
      return true;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) return false;
    switch (event.key) {
      case 'ArrowDown':
      case 'ArrowUp': {
        const step = event.key === 'ArrowDown' ? 1 : -1;
        if (open) move(step);
        else this.stepItem(index, step);
        return true;
      }
      case 'PageDown':
      case 'PageUp':
        if (!open) return false;
        move((event.key === 'PageDown' ? 1 : -1) * this.description.listPageStep);
        return true;
      case 'Enter':
        if (!open) return false;
        this.closeList(index);
        if (input.highlighted >= 0) this.chooseItem(index, input.highlighted);
        return true;
      case 'Escape':
        if (!open) return false;
        this.closeList(index);
        return true;
      default:
        // Typed characters go nowhere while the list is open.
        return open && event.key.length === 1;
    }
  }

  selectionIsOutside(text) {
    const selection = getSelection();
    return selection !== null && selection.rangeCount > 0 && !selection.isCollapsed && !text.contains(selection.anchorNode) &&
      this.rating.contains(selection.anchorNode);
  }

  currentItem(index) {
    const input = this.inputs[index];
    return input.row.items.indexOf(input.text.value);
  }

  stepItem(index, step) {
    const next = this.calculator.steppedItem(index, this.currentItem(index), step);
    if (next >= 0) this.chooseItem(index, next);
  }

  // The chosen item shows with the caret after it and nothing selected, as
  // in the desktop windows: a paste then adds to it rather than replacing
  // it, and a message window the choice opens leaves no selection behind
  // (Firefox and WebKit keep an input's selection through the dialog).
  chooseItem(index, item) {
    const input = this.inputs[index];
    input.text.value = input.row.items[item];
    const end = input.text.value.length;
    input.text.setSelectionRange(end, end);
    this.calculator.itemChosen(index, item);
  }

  toggleList(index) {
    if (/** @type {HTMLElement} */ (this.inputs[index].list).hidden) this.openList(index);
    else this.closeList(index);
  }

  openList(index) {
    const input = this.inputs[index];
    if (!input.list || !input.list.hidden) return;
    input.list.hidden = false;
    input.text.setAttribute('aria-expanded', 'true');
    this.highlightItem(index, this.currentItem(index), true);
  }

  closeList(index) {
    const input = this.inputs[index];
    if (!input || !input.list || input.list.hidden) return;
    input.list.hidden = true;
    input.text.setAttribute('aria-expanded', 'false');
    input.text.removeAttribute('aria-activedescendant');
  }

  highlightItem(index, item, scroll = false) {
    const input = this.inputs[index];
    const options = /** @type {HTMLElement} */ (input.list).children;
    if (input.highlighted >= 0 && options[input.highlighted]) {
      options[input.highlighted].removeAttribute('aria-selected');
    }
    input.highlighted = item;
    if (item < 0) return;
    options[item].setAttribute('aria-selected', 'true');
    input.text.setAttribute('aria-activedescendant', options[item].id);
    if (scroll) options[item].scrollIntoView({ block: 'nearest' });
  }

  // Text arriving in one piece (typed, pasted, a phone's word, autofill)
  // passes the form's filter a character at a time, cut to the room the
  // length limit leaves; what is left goes in as the browser would have put
  // it, so that undo keeps it.
  beforeInput(index, event) {
    if (!event.inputType.startsWith('insert') || event.inputType === 'insertCompositionText') return;
    if (this.inserting) return;
    const text = this.inputs[index].text;
    let inserted = event.data;
    if (inserted === null && event.dataTransfer) inserted = event.dataTransfer.getData('text/plain');
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') inserted = '\r';
    if (inserted === null) return;
    const replaced = [...text.value.slice(text.selectionStart ?? 0, text.selectionEnd ?? 0)].length;
    const kept = this.calculator.filterInserted(index, text.value, replaced, inserted);
    if (kept === inserted) return;
    event.preventDefault();
    if (kept !== '') {
      this.insert(index, kept);
    } else if (event.inputType === 'insertFromPaste' && this.inputs[index].row.kind === 'field' &&
               text.selectionStart !== text.selectionEnd) {
      // A paste replaces a field's selection even with nothing, as a pasted
      // empty first line does in the desktop windows; a box takes nothing.
      if (!document.execCommand('delete')) {
        text.setRangeText('', text.selectionStart ?? 0, text.selectionEnd ?? 0, 'end');
        this.settle(index);
      }
    }
  }

  insert(index, kept) {
    const text = this.inputs[index].text;
    this.inserting = true;
    try {
      if (!document.execCommand('insertText', false, kept)) {
        text.setRangeText(kept, text.selectionStart ?? 0, text.selectionEnd ?? 0, 'end');
        this.settle(index);
      }
    } finally {
      this.inserting = false;
    }
  }

  // The input's text after any change: what no filter saw on the way in (a
  // finished composition, a change the browser made without asking) is
  // filtered now against the text before it; then the form takes the text.
  settle(index) {
    const text = this.inputs[index].text;
    const before = this.calculator.text(index);
    let now = text.value;
    if (now !== before) {
      let start = 0;
      while (start < before.length && start < now.length && before[start] === now[start]) start++;
      let end = 0;
      while (end < before.length - start && end < now.length - start &&
             before[before.length - 1 - end] === now[now.length - 1 - end]) end++;
      const added = now.slice(start, now.length - end);
      if (added !== '') {
        const replaced = [...before.slice(start, before.length - end)].length;
        const kept = this.calculator.filterInserted(index, before, replaced, added);
        if (kept !== added) {
          now = now.slice(0, start) + kept + now.slice(now.length - end);
          text.value = now;
          text.setSelectionRange(start + kept.length, start + kept.length);
        }
      }
    }
    this.calculator.textChanged(index, now);
  }

  // --- what was done before the form started ------------------------------------

  // Replays what the person did in the window before the form started
  // (held_input.js), in order, as the events would have gone with the form
  // there: each entry with its cause, each key through keyDown and then, if
  // nothing took it, what the browser does with it, each inserted text
  // through the form's filter, each press. Returns whether an input was
  // entered.
  /**
   * @param {HeldEvent[]} events
   * @returns {boolean}
   */
  replay(events) {
    /** @param {string} id */
    const indexOf = (id) => this.inputs.findIndex((input) => input.text.id === id);
    const focusedBefore = document.activeElement;
    const entered = events.some((event) => event.kind === 'entry' && indexOf(event.id) >= 0);
    // The input the person entered raises its entry again, to the form.
    if (entered && focusedBefore instanceof HTMLElement && indexOf(focusedBefore.id) >= 0) focusedBefore.blur();
    for (const event of events) {
      if (event.kind === 'press') {
        document.getElementById(event.id)?.click();
        continue;
      }
      const index = indexOf(event.id);
      if (index < 0) continue;
      const text = this.inputs[index].text;
      if (event.kind === 'entry') {
        this.focusAs(text, event.cause);
        continue;
      }
      if (document.activeElement !== text) this.focusAs(text, 'program');
      if (event.kind === 'key') this.replayKey(index, event);
      else if (event.kind === 'insert') this.replayInsert(index, event.inputType, event.data);
      else document.execCommand(event.inputType.includes('Forward') ? 'forwardDelete' : 'delete');
    }
    // A change the browser let no page stop (a phone's composition).
    for (let index = 0; index < this.inputs.length; index++) {
      if (this.inputs[index].text.value !== this.calculator.text(index)) this.settle(index);
    }
    // Tabbed out of the window before the start: the focus stays out.
    if (entered && focusedBefore instanceof HTMLElement && focusedBefore !== document.body &&
        indexOf(focusedBefore.id) < 0) {
      focusedBefore.focus();
    }
    return entered;
  }

  /**
   * @param {number} index
   * @param {Extract<HeldEvent, { kind: 'key' }>} held
   */
  replayKey(index, held) {
    const event = {
      ...held,
      isComposing: false,
      defaultPrevented: false,
      preventDefault() { this.defaultPrevented = true; },
    };
    this.keyDown(index, event);
    if (event.defaultPrevented) return;
    // What the browser does with a key no one took.
    const text = this.inputs[index].text;
    const plain = !held.ctrlKey && !held.metaKey && !held.altKey;
    if (held.key === 'Backspace') {
      document.execCommand('delete');
    } else if (held.key === 'Delete') {
      document.execCommand('forwardDelete');
    } else if ([...held.key].length === 1 && !held.ctrlKey && !held.metaKey) {
      this.replayInsert(index, 'insertText', held.key);
    } else if (plain && !held.shiftKey) {
      const start = text.selectionStart ?? 0;
      const end = text.selectionEnd ?? 0;
      const value = text.value;
      const caret = {
        ArrowLeft: start === end ? Math.max(0, start - 1) : start,
        ArrowRight: start === end ? Math.min(value.length, end + 1) : end,
        Home: 0,
        End: value.length,
      }[held.key];
      if (caret !== undefined) text.setSelectionRange(caret, caret);
    }
  }

  /**
   * @param {number} index
   * @param {string} inputType
   * @param {string} data
   */
  replayInsert(index, inputType, data) {
    const event = {
      inputType,
      data,
      dataTransfer: null,
      defaultPrevented: false,
      preventDefault() { this.defaultPrevented = true; },
    };
    this.beforeInput(index, event);
    if (!event.defaultPrevented) this.insert(index, data);
  }

  // --- the form's orders ------------------------------------------------------

  showText(index, text) {
    const input = this.inputs[index];
    input.text.value = text;
    if (input.list) this.highlightItem(index, -1);
  }

  showColour(index, white) {
    this.inputs[index].element.classList.toggle('white', white);
  }

  showRating(text) {
    this.rating.textContent = text;
  }

  moveFocus(index) {
    const text = this.inputs[index].text;
    const already = document.activeElement === text;
    this.focusAs(text, 'program');
    // A page without the focus moves its own but raises no focus event
    // until it gets the focus back, and an input that has it raises none:
    // the form hears of the entry now.
    if (document.activeElement === text && (already || !document.hasFocus())) this.entered(index, 'program');
  }
}
