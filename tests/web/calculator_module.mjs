// SPDX-License-Identifier: MIT
// The page's own module (out/web/zmr-calculate.js and .wasm) under node,
// driven through the form's exported entry points as the page drives it, on
// a view that records the form's orders. RecordingCalculator runs in a
// browser too (tests/web/engines.test.mjs), so node's modules are imported
// only where node loads the module.

export async function loadCalculator(site) {
  const { readFileSync } = await import('node:fs');
  const { createRequire } = await import('node:module');
  const { default: path } = await import('node:path');
  const require = createRequire(import.meta.url);
  const createCalculatorModule = require(path.resolve(site, 'zmr-calculate.js'));
  // Given the bytes, the loader fetches nothing: node's fetch cannot read a
  // file path.
  const module = await createCalculatorModule({
    wasmBinary: readFileSync(path.resolve(site, 'zmr-calculate.wasm')),
  });
  return new RecordingCalculator(module);
}

export class RecordingCalculator {
  constructor(module) {
    this.module = module;
    this.orders = [];
    this.separator = ',';
    // Each order by its name, with its input (-1 for none) and its text.
    const record = (order, input, text = '') => this.orders.push({ order, input, text });
    module.view = {
      showText: (input, text) => record('showText', input, text),
      showColour: (input, white) => record('showColour', input, white ? 'white' : 'grey'),
      showRating: (text) => record('showRating', -1, text),
      showMessage: (text) => record('showMessage', -1, text),
      showError: (text) => record('showError', -1, text),
      moveFocus: (input) => record('moveFocus', input),
      close: () => record('close', -1),
      decimalSeparator: () => this.separator,
    };
  }

  withText(text, call) {
    const m = this.module;
    const size = m.lengthBytesUTF8(text) + 1;
    const pointer = m._malloc(size);
    if (pointer === 0) throw new RangeError('no memory for the text');
    try {
      m.stringToUTF8(text, pointer, size);
      return call(pointer, size - 1);
    } finally {
      m._free(pointer);
    }
  }

  describe() {
    const pointer = this.module._zmr_describe();
    return JSON.parse(this.module.UTF8ToString(pointer, this.module._zmr_returned_length()));
  }

  start() { this.module._zmr_start(); }
  stop() { this.module._zmr_stop(); }
  textChanged(input, text) {
    this.withText(text, (p, n) => this.module._zmr_text_changed(input, p, n));
  }
  filterInserted(input, before, replaced, inserted) {
    return this.withText(before, (b, bn) => this.withText(inserted, (i, n) => {
      const pointer = this.module._zmr_filter_inserted(input, b, bn, replaced, i, n);
      return this.module.UTF8ToString(pointer, this.module._zmr_returned_length());
    }));
  }
}
