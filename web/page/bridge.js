// SPDX-License-Identifier: MIT
// The bridge to the WebAssembly module (zmr-calculate.js and .wasm): the
// module compiled while it streams in, and its exports by name, with texts
// as UTF-8 in its memory. The numbers that cross (focus causes) are the
// module's own, read from its description.

// The module compiled: from `bytes` where the page already has them (a
// page opened from a file), else the compile the page's first script
// (first.js) started as soon as the window was drawn. Throws where it
// started none: the browser has no WebAssembly.
export function compileModule(bytes) {
  if (bytes) return WebAssembly.compile(bytes);
  if (!self.zmrCalculateModule) throw new Error('no WebAssembly to compile the module with');
  return self.zmrCalculateModule;
}

// The module's loader (createCalculatorModule, from zmr-calculate.js) on
// the compiled module.
export function instantiateModule(compiled) {
  return createCalculatorModule({
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)));
      return {};
    },
  });
}

export class Calculator {
  // `description` is the module's own (describe()), where the page has it
  // already.
  constructor(module, description) {
    this.module = module;
    this.description = description ?? this.describe();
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

  describe() { return JSON.parse(this.returnedText(this.module._zmr_describe())); }

  start() { this.module._zmr_start(); }
  stop() { this.module._zmr_stop(); }
  characterTyped(input, code) { return this.module._zmr_character_typed(input, code); }
  // What is left of `inserted` put over `replaced` characters (code points)
  // of `before`.
  filterInserted(input, before, replaced, inserted) {
    return this.withTexts([before, inserted], (b, bl, i, il) =>
      this.returnedText(this.module._zmr_filter_inserted(input, b, bl, replaced, i, il)));
  }
  textChanged(input, text) {
    this.withTexts([text], (t, tl) => this.module._zmr_text_changed(input, t, tl));
  }
  itemChosen(input, item) { this.module._zmr_item_chosen(input, item); }
  // `cause` by its name in the description: keyboard, program, pointer,
  // comingBack.
  inputEntered(input, cause) {
    return this.module._zmr_input_entered(input, this.description.focusCauses[cause]) !== 0;
  }
  wheelTurns(input, hasFocus) { return this.module._zmr_wheel_turns(input, hasFocus ? 1 : 0) !== 0; }
  // A box's item after a step of +1 or -1 from `current` (-1: none), or -1.
  steppedItem(input, current, step) { return this.module._zmr_stepped_item(input, current, step); }
  // The row an open list highlights after a move of `step` rows from
  // `current` (-1: none).
  movedHighlight(input, current, step) { return this.module._zmr_moved_highlight(input, current, step); }
  clearPressed() { this.module._zmr_clear_pressed(); }
  exitPressed() { this.module._zmr_exit_pressed(); }
  localeChanged() { this.module._zmr_locale_changed(); }
  text(input) { return this.returnedText(this.module._zmr_text(input)); }
  // A step of the warm-up (zmr_warm): whether another follows.
  warm(step) { return this.module._zmr_warm(step) !== 0; }
}
