// SPDX-License-Identifier: MIT
// The calculator window in a web page: a thin view of the calculator form,
// which runs in the WebAssembly module (zmr-calculate.js and .wasm). The
// page builds its controls from what the module describes (the form's table
// of inputs and the window's facts), reports what the user does and carries
// out the form's orders. It decides nothing itself: every typed or inserted
// character is the form's filter's to pass, every colour and text the
// form's to set.
(() => {
  'use strict';

  // --- the module's exports, with texts as UTF-8 in its memory ---------------

  // How the focus came into an input, in the form's numbers (FocusCause).
  const kFocusCauses = { keyboard: 0, program: 1, pointer: 2, comingBack: 3 };

  class Calculator {
    constructor(module) {
      this.module = module;
    }

    // Calls `exported` with each string argument copied into the module's
    // memory as (pointer, length).
    withTexts(texts, call) {
      const m = this.module;
      const pointers = [];
      try {
        const args = [];
        for (const text of texts) {
          const size = m.lengthBytesUTF8(text) + 1;
          const pointer = m._malloc(size);
          if (pointer === 0) throw new RangeError('the text does not fit into the calculator\'s memory');
          pointers.push(pointer);
          m.stringToUTF8(text, pointer, size);
          args.push(pointer, size - 1);
        }
        return call(...args);
      } finally {
        for (const pointer of pointers) m._free(pointer);
      }
    }

    returnedText(pointer) {
      return this.module.UTF8ToString(pointer, this.module._zmr_returned_length());
    }

    describe() {
      return JSON.parse(this.returnedText(this.module._zmr_describe()));
    }

    start() { this.module._zmr_start(); }
    stop() { this.module._zmr_stop(); }
    characterTyped(input, code) { return this.module._zmr_character_typed(input, code); }
    filterInserted(input, before, inserted) {
      return this.withTexts([before, inserted], (b, bl, i, il) =>
        this.returnedText(this.module._zmr_filter_inserted(input, b, bl, i, il)));
    }
    textChanged(input, text) {
      this.withTexts([text], (t, tl) => this.module._zmr_text_changed(input, t, tl));
    }
    itemChosen(input, item) { this.module._zmr_item_chosen(input, item); }
    inputEntered(input, cause) { return this.module._zmr_input_entered(input, kFocusCauses[cause]) !== 0; }
    wheelTurns(input, hasFocus) { return this.module._zmr_wheel_turns(input, hasFocus ? 1 : 0) !== 0; }
    clearPressed() { this.module._zmr_clear_pressed(); }
    exitPressed() { this.module._zmr_exit_pressed(); }
    localeChanged() { this.module._zmr_locale_changed(); }
    text(input) { return this.returnedText(this.module._zmr_text(input)); }
  }

  // The decimal separator of the browser's language: what the user types
  // numbers with, as the window takes it from the desktop's regional format.
  // Looked up once per language: the first number format a page makes loads
  // the browser's locale data, which costs more than the rest of the start.
  const separators = new Map();
  function decimalSeparator() {
    const languages = navigator.languages ? [...navigator.languages] : [];
    const key = languages.join(',');
    if (!separators.has(key)) {
      let separator = ',';
      try {
        const parts = new Intl.NumberFormat(languages).formatToParts(1.5);
        const decimal = parts.find((part) => part.type === 'decimal');
        if (decimal) separator = decimal.value;
      } catch (error) {
        // no number formats: the window's own comma
      }
      separators.set(key, separator);
    }
    return separators.get(key);
  }

  // What a key types, in the terms of the form's filters: Backspace 8, Enter
  // 13, Escape 27, and the control codes a classic desktop field receives
  // for the editing shortcuts of a browser's text field (Ctrl+C is 3, Ctrl+V
  // 22; the Command key on a Mac), or null for a key the browser handles
  // alone. Ctrl with another letter is the browser's own shortcut (reload,
  // find, print), not the field's, and stays the browser's. Characters come
  // through beforeinput, however they are typed.
  const kBackspace = 8;
  const kEnter = 13;
  const kEscape = 27;
  const kDelete = 127;
  const kEditingShortcuts = 'ACHVXYZ';  // select all, copy, Backspace, paste, cut, redo, undo
  function typedCode(event) {
    switch (event.key) {
      case 'Backspace':
        if (event.altKey || event.metaKey) return null;  // undo or delete-to-start keys
        return event.ctrlKey ? kDelete : kBackspace;
      case 'Enter':
        return event.ctrlKey ? 10 : kEnter;
      case 'Escape':
        return kEscape;
      default:
        break;
    }
    const shortcut = event.ctrlKey !== event.metaKey && !event.altKey;
    const letter = /^Key([A-Z])$/.exec(event.code);
    if (shortcut && letter && kEditingShortcuts.includes(letter[1])) return letter[1].charCodeAt(0) - 64;
    return null;
  }

  // --- the window -------------------------------------------------------------

  class CalculatorPage {
    constructor(calculator, description, root) {
      this.calculator = calculator;
      this.description = description;
      this.root = root;
      this.inputs = [];  // indexed as the form's table
      this.lists = [];   // a box's open list, or null
      this.pointerInto = null;  // the input a pointer press is focusing
      this.dialogs = [];  // message and error windows waiting their turn
      this.build();
    }

    px(value) { return `${value}px`; }

    place(element, [left, top, width, height]) {
      element.style.left = this.px(left);
      element.style.top = this.px(top);
      if (width !== undefined) element.style.width = this.px(width);
      if (height !== undefined) element.style.height = this.px(height);
    }

    // The page's own cut of Liberation Sans first, so that every browser
    // draws the same widths; then the families the form names.
    font(element, font) {
      const families = ['ZMR Sans', ...font.families].map((f) => `"${f}"`);
      element.style.fontFamily = `${families.join(', ')}, sans-serif`;
      element.style.fontSize = this.px(font.size);
      element.style.fontWeight = font.bold ? 'bold' : 'normal';
    }

    build() {
      const d = this.description;
      document.title = d.caption;
      const card = this.root.querySelector('.window');
      this.card = card;
      card.setAttribute('aria-label', d.caption);
      card.style.width = this.px(d.client[2]);
      card.style.height = this.px(d.client[3]);

      // A press on the picture, the slash or a button leaves the focus where
      // it was, as none of them takes it.
      card.addEventListener('mousedown', (event) => {
        if (!event.target.closest('input, .box-list')) event.preventDefault();
      });
      const byName = Object.fromEntries(d.controls.map((c) => [c.control, c]));
      const picture = card.querySelector('.picture');
      picture.id = byName.picture.designerName;

      for (const c of [byName.clear, byName.exit]) {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'flat-button';
        button.id = c.designerName;
        button.textContent = c.text;
        button.setAttribute('aria-label', c.name);
        // Pressed with the mouse or a finger only, never focused: a click
        // leaves the focus, and the white, where they were.
        button.tabIndex = -1;
        button.addEventListener('mousedown', (event) => event.preventDefault());
        button.addEventListener('click', () => {
          if (c.control === 'clear') this.calculator.clearPressed();
          else this.calculator.exitPressed();
        });
        this.place(button, c.rect);
        this.font(button, c.font);
        card.append(button);
      }

      // The slash is as large as its text.
      const slash = document.createElement('span');
      slash.className = 'slash';
      slash.id = byName.slash.designerName;
      slash.textContent = byName.slash.text;
      slash.setAttribute('aria-hidden', 'true');
      this.place(slash, byName.slash.rect.slice(0, 2));
      this.font(slash, byName.slash.font);
      card.append(slash);

      // The rating: a screen reader announces it by its name, with the
      // rating as its text.
      const r = byName.rating;
      const rating = document.createElement('output');
      rating.className = 'rating';
      rating.id = r.designerName;
      rating.setAttribute('aria-label', r.name);
      this.place(rating, r.rect);
      this.font(rating, r.font);
      rating.style.color = d.colours.rating;
      this.bindRatingSelection(rating);
      this.rating = rating;
      card.append(rating);

      // The inputs in tab order, the table's: the document's order is the
      // browser's.
      const rows = d.inputs.map((row, index) => ({ ...row, index }));
      for (const row of rows) {
        this.inputs[row.index] = row.kind === 'field' ? this.buildField(row) : this.buildBox(row);
      }
      this.firstInTabOrder = rows[0].index;
      this.lastInTabOrder = rows[rows.length - 1].index;
      this.buildDialog();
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
        getSelection().setBaseAndExtent(text, from, text, to);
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

    buildField(row) {
      const field = document.createElement('input');
      field.type = 'text';
      field.className = 'field';
      field.id = row.designerName;
      field.setAttribute('aria-label', row.name);
      if (row.maxLength > 0) field.maxLength = row.maxLength;
      field.inputMode = row.keyboard;
      field.autocomplete = 'off';
      field.spellcheck = false;
      field.setAttribute('autocapitalize', 'off');
      field.setAttribute('autocorrect', 'off');
      field.setAttribute('enterkeyhint', 'next');
      this.place(field, row.rect);
      this.font(field, this.description.inputFont);
      this.card.append(field);
      this.bindTextEvents(row.index, field);
      return { row, element: field, text: field };
    }

    buildBox(row) {
      const d = this.description;
      const box = document.createElement('div');
      box.className = 'box';
      this.place(box, row.rect);
      const text = document.createElement('input');
      text.type = 'text';
      text.className = 'box-text';
      text.id = row.designerName;
      text.setAttribute('role', 'combobox');
      text.setAttribute('aria-label', row.name);
      text.setAttribute('aria-autocomplete', 'none');
      text.setAttribute('aria-expanded', 'false');
      // Nothing typed reaches a box: a phone shows no keyboard for it.
      text.inputMode = 'none';
      text.autocomplete = 'off';
      text.spellcheck = false;
      this.font(text, d.inputFont);
      const arrow = document.createElement('span');
      arrow.className = 'box-button';
      arrow.setAttribute('aria-hidden', 'true');
      const list = document.createElement('div');
      list.className = 'box-list';
      list.id = `${row.designerName}-list`;
      list.setAttribute('role', 'listbox');
      list.setAttribute('aria-label', row.name);
      list.hidden = true;
      list.style.maxHeight = this.px(d.listRows * d.itemHeight);
      row.items.forEach((item, i) => {
        const option = document.createElement('div');
        option.className = 'box-item';
        option.id = `${row.designerName}-item-${i}`;
        option.setAttribute('role', 'option');
        option.textContent = item;
        option.style.height = this.px(d.itemHeight);
        option.style.lineHeight = this.px(d.itemHeight);
        this.font(option, d.inputFont);
        option.addEventListener('mousedown', (event) => event.preventDefault());
        option.addEventListener('click', () => {
          this.closeList(row.index);
          this.chooseItem(row.index, i);
        });
        option.addEventListener('mousemove', () => this.highlightItem(row.index, i));
        list.append(option);
      });
      text.setAttribute('aria-controls', list.id);
      box.append(text, arrow, list);
      this.card.append(box);
      const input = { row, element: box, text, list, highlighted: -1 };
      // The button opens and closes the list; the press keeps the focus in
      // the box's text, or brings it there.
      arrow.addEventListener('mousedown', (event) => {
        event.preventDefault();
        if (document.activeElement !== text) {
          this.pointerInto = row.index;
          text.focus();
        }
        this.toggleList(row.index);
      });
      // A finger on the box opens the list: there is nothing to type.
      text.addEventListener('pointerup', (event) => {
        if (event.pointerType === 'touch' || event.pointerType === 'pen') this.toggleList(row.index);
      });
      text.addEventListener('wheel', (event) => {
        if (!list.hidden || !this.calculator.wheelTurns(row.index, document.activeElement === text)) return;
        event.preventDefault();
        this.stepItem(row.index, event.deltaY > 0 ? 1 : -1);
      }, { passive: false });
      this.bindTextEvents(row.index, text);
      return input;
    }

    buildDialog() {
      const dialog = this.root.querySelector('dialog.message-window');
      this.dialog = dialog;
      dialog.querySelector('.message-title').textContent = this.description.title;
      dialog.addEventListener('close', () => this.dialogClosed());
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
        const wrapTo = event.shiftKey
          ? (index === this.firstInTabOrder ? this.lastInTabOrder : null)
          : (index === this.lastInTabOrder ? this.firstInTabOrder : null);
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
      const code = typedCode(event);
      if (code === null) return;
      // Ctrl+C with the rating selected copies the rating: the keystroke is
      // the page's then, not the input's.
      if (code === 3 && this.selectionIsOutside(input.text)) return;
      const passed = this.calculator.characterTyped(index, code);
      if (passed === kBackspace && event.key === 'Backspace') return;  // the field deletes as ever
      event.preventDefault();
      // Ctrl+H types Backspace too, which the browser would take for its own.
      if (passed === kBackspace) document.execCommand('delete');
    }

    // Keys of a box: the arrows choose the next or previous item, Alt+Down,
    // Alt+Up and F4 open and close the list; in the open list the arrows
    // move, Enter chooses, Escape closes. Returns whether the key was taken.
    listKey(index, event) {
      const input = this.inputs[index];
      const open = !input.list.hidden;
      const count = input.row.items.length;
      if (event.key === 'F4' || ((event.key === 'ArrowDown' || event.key === 'ArrowUp') && event.altKey)) {
        this.toggleList(index);
        return true;
      }
      if (event.ctrlKey || event.altKey || event.metaKey) return false;
      switch (event.key) {
        case 'ArrowDown':
        case 'ArrowUp': {
          const step = event.key === 'ArrowDown' ? 1 : -1;
          if (open) this.highlightItem(index, Math.max(0, Math.min(count - 1, input.highlighted + step)), true);
          else this.stepItem(index, step);
          return true;
        }
        case 'PageDown':
        case 'PageUp':
          if (!open) return false;
          this.highlightItem(index, Math.max(0, Math.min(count - 1,
            input.highlighted + (event.key === 'PageDown' ? 1 : -1) * (this.description.listRows - 1))), true);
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
      return selection.rangeCount > 0 && !selection.isCollapsed && !text.contains(selection.anchorNode) &&
        this.rating.contains(selection.anchorNode);
    }

    currentItem(index) {
      const input = this.inputs[index];
      return input.row.items.indexOf(input.text.value);
    }

    stepItem(index, step) {
      const input = this.inputs[index];
      const current = this.currentItem(index);
      const next = current < 0 ? (step > 0 ? 0 : -1) : current + step;
      if (next < 0 || next >= input.row.items.length) return;
      this.chooseItem(index, next);
    }

    chooseItem(index, item) {
      const input = this.inputs[index];
      input.text.value = input.row.items[item];
      this.calculator.itemChosen(index, item);
      input.text.select();
    }

    toggleList(index) {
      if (this.inputs[index].list.hidden) this.openList(index);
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
      if (!input.list || input.list.hidden) return;
      input.list.hidden = true;
      input.text.setAttribute('aria-expanded', 'false');
      input.text.removeAttribute('aria-activedescendant');
    }

    highlightItem(index, item, scroll = false) {
      const input = this.inputs[index];
      const options = input.list.children;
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
    // passes the form's filter a character at a time; what is left goes in
    // as the browser would have put it, so that undo keeps it.
    beforeInput(index, event) {
      if (!event.inputType.startsWith('insert') || event.inputType === 'insertCompositionText') return;
      if (this.inserting) return;
      const text = this.inputs[index].text;
      let inserted = event.data;
      if (inserted === null && event.dataTransfer) inserted = event.dataTransfer.getData('text/plain');
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') inserted = '\r';
      if (inserted === null) return;
      const kept = this.calculator.filterInserted(index, text.value, inserted);
      if (kept === inserted) return;
      event.preventDefault();
      if (kept !== '') this.insert(text, kept);
    }

    insert(text, kept) {
      this.inserting = true;
      try {
        if (!document.execCommand('insertText', false, kept)) {
          text.setRangeText(kept, text.selectionStart, text.selectionEnd, 'end');
          this.settle(this.inputs.findIndex((i) => i.text === text));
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
          const replaced = before.slice(start, before.length - end);
          const beforeInsertion = before.slice(0, start) + replaced + before.slice(before.length - end);
          let kept = this.calculator.filterInserted(index, beforeInsertion, added);
          const max = this.inputs[index].row.maxLength;
          const rest = before.length - replaced.length;
          if (max > 0 && rest + kept.length > max) kept = kept.slice(0, Math.max(0, max - rest));
          if (kept !== added) {
            now = now.slice(0, start) + kept + now.slice(now.length - end);
            text.value = now;
            text.setSelectionRange(start + kept.length, start + kept.length);
          }
        }
      }
      this.calculator.textChanged(index, now);
    }

    // --- the form's orders ------------------------------------------------------

    order(order, index, text) {
      switch (order) {
        case 0: {  // ShowText
          const input = this.inputs[index];
          if (input.text.value !== text) input.text.value = text;
          if (input.list) this.highlightItem(index, -1);
          break;
        }
        case 1: {  // ShowColour
          const colour = this.description.colours[text];
          const style = this.inputs[index].element.style;
          if (style.backgroundColor !== colour) style.backgroundColor = colour;
          break;
        }
        case 2:  // ShowRating
          this.rating.textContent = text;
          break;
        case 3:  // ShowMessage
          this.showDialog(text, false);
          break;
        case 4:  // ShowError
          this.showDialog(text, true);
          break;
        case 5:  // MoveFocus
          this.moveFocus(index);
          break;
        case 6:  // Close
          this.close();
          break;
        default:
          break;
      }
    }

    moveFocus(index) {
      const text = this.inputs[index].text;
      this.focusAs(text, 'program');
      // A page without the focus moves its own but raises no focus event
      // until it gets the focus back: the form hears of the entry now.
      if (document.activeElement === text) this.entered(index, 'program');
    }

    showDialog(text, error) {
      this.dialogs.push({ text, error });
      if (!this.dialog.open) this.nextDialog();
    }

    nextDialog() {
      const next = this.dialogs.shift();
      if (!next) return;
      this.focusBeforeDialog = document.activeElement;
      this.dialog.classList.toggle('error', next.error);
      this.dialog.querySelector('.message-text').textContent = next.text;
      this.dialog.showModal();
      this.dialog.querySelector('button').focus();
    }

    dialogClosed() {
      if (this.dialogs.length > 0) {
        this.nextDialog();
        return;
      }
      // The focus comes back to the input that had it, as after a message
      // window: no new entry, no selection.
      const back = this.focusBeforeDialog;
      this.focusBeforeDialog = null;
      if (back && back.isConnected) this.focusAs(back, 'comingBack');
    }

    close() {
      // A script may close a window it opened, and an installed app's
      // window; a tab the user opened stays, and the calculator in it ends.
      const closable = window.opener !== null ||
        matchMedia('(display-mode: standalone), (display-mode: minimal-ui)').matches;
      if (closable) window.close();
      setTimeout(() => {
        if (window.closed) return;
        this.calculator.stop();
        this.root.classList.add('closed');
        this.root.querySelector('.closed-note button').focus();
      }, 0);
    }

    // --- the card's size ----------------------------------------------------------

    // The window is drawn at its own size wherever a pointer can aim at it,
    // as a desktop shows it (the browser's zoom enlarges it, as the desktop's
    // scale does). On a touch screen it fills the viewport as far as its
    // shape allows: at a whole factor where the screen's pixels would show
    // an uneven one (fewer than two to a CSS pixel), at any factor on a
    // denser screen.
    scaleFactor() {
      const [, , width, height] = this.description.client;
      if (!matchMedia('(pointer: coarse)').matches) return 1;
      // The layout viewport: a phone's browser widens it to whatever the
      // page holds, which the window itself must not do.
      const viewport = document.documentElement;
      const fits = Math.min(viewport.clientWidth / width, viewport.clientHeight / height);
      const factor = window.devicePixelRatio >= 2 ? fits : Math.floor(fits);
      return Math.max(1, factor);
    }

    fit() {
      const [, , width, height] = this.description.client;
      const factor = this.scaleFactor();
      this.root.style.setProperty('--scale', String(factor));
      const frame = this.root.querySelector('.window-frame');
      frame.style.width = this.px(width * factor);
      frame.style.height = this.px(height * factor);
      this.root.classList.toggle('filled', factor !== 1 || matchMedia('(pointer: coarse)').matches);
      this.root.dataset.scale = String(factor);
    }
  }

  // --- start-up ---------------------------------------------------------------

  // The page's own fonts, which it waits for, so that nothing is drawn
  // with another font's widths first.
  const kFonts = [
    { file: 'fonts/zmr-sans-bold.woff2', weight: '700' },
    { file: 'fonts/zmr-sans-regular.woff2', weight: '400' },
  ];

  function bytesOf(base64) {
    return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  }

  // From a file:// page no fetch reaches the files beside it, but a script
  // runs: the site's zip carries the module and the fonts as one too
  // (zmr-calculate-files.js).
  function filesForFilePage() {
    if (location.protocol !== 'file:') return Promise.resolve(null);
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'zmr-calculate-files.js';
      script.onload = () => resolve(window.zmrCalculateFiles);
      script.onerror = () => reject(new Error('zmr-calculate-files.js is missing'));
      document.head.append(script);
    });
  }

  function loadFonts(files) {
    return Promise.all(kFonts.map(({ file, weight }) => {
      const source = files ? bytesOf(files[file]) : `url("${file}")`;
      const face = new FontFace('ZMR Sans', source, { weight, display: 'block' });
      document.fonts.add(face);
      return face.load();
    }));
  }

  async function start() {
    const root = document.querySelector('.calculator');
    const files = await filesForFilePage();
    const options = {};
    if (files) options.wasmBinary = bytesOf(files['zmr-calculate.wasm']);
    const loading = Promise.all([createCalculatorModule(options), loadFonts(files)]);
    // While the module compiles and the fonts come.
    decimalSeparator();
    const [module] = await loading;
    const calculator = new Calculator(module);
    const page = new CalculatorPage(calculator, calculator.describe(), root);
    module.view = {
      order: (order, input, text) => page.order(order, input, text),
      decimalSeparator,
    };
    window.addEventListener('languagechange', () => calculator.localeChanged());
    window.addEventListener('resize', () => page.fit());
    page.fit();
    const begin = () => {
      root.classList.remove('closed');
      page.rating.textContent = '';
      calculator.start();
      page.moveFocus(page.firstInTabOrder);
    };
    root.querySelector('.closed-note button').addEventListener('click', begin);
    root.classList.remove('loading');
    begin();
    root.dataset.ready = 'true';
    performance.mark('zmr-calculate-ready');
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn('zmr-calculate: works online only:', error);
      });
    }
  }

  start().catch((error) => {
    console.error('zmr-calculate:', error);
    const root = document.querySelector('.calculator');
    root.classList.add('failed');
  });
})();
