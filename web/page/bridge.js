// SPDX-License-Identifier: MIT
// The bridge to the WebAssembly module (zmr-calculate.js and .wasm): its
// exports by name, with texts as UTF-8 in its memory. The numbers that
// cross (focus causes) are the module's own, read from its description.
import { StartFailure } from './start_failure.js';

/**
 * The module as its loader makes it: the exported functions below, the
 * runtime's text helpers, and `view`, the page's view, which the form's
 * orders call by name.
 * @typedef {{ [name: string]: any, view?: PageView }} CalculatorModule
 */

/**
 * What the page does for the form: one method per order of the form
 * (web/page_view.cpp), and the browser's decimal separator.
 * @typedef {object} PageView
 * @property {(input: number, text: string) => void} showText
 * @property {(input: number, white: boolean) => void} showColour
 * @property {(text: string) => void} showRating
 * @property {(text: string) => void} showMessage
 * @property {(text: string) => void} showError
 * @property {(input: number) => void} moveFocus
 * @property {() => void} close
 * @property {() => string | null} decimalSeparator
 */

/** @typedef {{ left: number, top: number, width: number, height: number }} Rect */
/** @typedef {{ families: string[], size: number, bold: number }} Font */

/**
 * The module's description of the window (zmr_describe), which
 * tools/build-web also writes into the page.
 * @typedef {object} Description
 * @property {string} caption
 * @property {string} title
 * @property {Rect} client
 * @property {Array<{ designerName: string, kind: 'field' | 'box', maxLength: number, name: string,
 *   rect: Rect, arrowTop?: number, keyboard: string, items: string[] }>} inputs
 * @property {Font} inputFont
 * @property {number} listRows
 * @property {number} listPageStep
 * @property {number} itemHeight
 * @property {{ fieldFrame: number, boxFrame: number, boxButton: number, textMargin: number,
 *   arrow: { width: number, height: number, left: number } }} makeUp
 * @property {Array<{ control: 'picture' | 'clear' | 'exit' | 'slash' | 'rating', designerName: string,
 *   rect: Rect, text: string, font: Font, name: string, role: string }>} controls
 * @property {Record<string, string>} colours
 * @property {string} errorLanguage
 * @property {Record<FocusCause, number>} focusCauses
 * @property {string[]} viewOrders the methods the module calls on the page's view
 * @property {{ backspace: number, lineFeed: number, enter: number, escape: number, delete: number,
 *   control: Record<string, number> }} codes
 */

/** @typedef {'keyboard' | 'program' | 'pointer' | 'comingBack'} FocusCause */

/** The module's functions the page calls. */
export const kExports = [
  '_malloc', '_free', 'UTF8ToString', 'stringToUTF8', 'lengthBytesUTF8',
  '_zmr_describe', '_zmr_returned_length', '_zmr_start', '_zmr_stop', '_zmr_character_typed',
  '_zmr_filter_inserted', '_zmr_text_changed', '_zmr_item_chosen', '_zmr_input_entered',
  '_zmr_wheel_turns', '_zmr_stepped_item', '_zmr_moved_highlight', '_zmr_clear_pressed',
  '_zmr_exit_pressed', '_zmr_locale_changed', '_zmr_text', '_zmr_warm',
];

/**
 * The module made by its loader (createCalculatorModule, from
 * zmr-calculate.js) on `compiled`; rejects where the compile or the
 * instance fails, or where the loader gives up.
 * @param {Promise<WebAssembly.Module>} compiled
 * @returns {Promise<CalculatorModule>}
 */
export function instantiateModule(compiled) {
  const create = /** @type {any} */ (globalThis).createCalculatorModule;
  if (typeof create !== 'function') {
    return Promise.reject(new StartFailure('page', 'zmr-calculate.js defines no createCalculatorModule',
      'createCalculatorModule'));
  }
  return new Promise((resolve, reject) => {
    create({
      /**
       * @param {WebAssembly.Imports} imports
       * @param {(instance: WebAssembly.Instance, module: WebAssembly.Module) => void} receive
       */
      instantiateWasm(imports, receive) {
        compiled.then((module) => WebAssembly.instantiate(module, imports)
          .then((instance) => receive(instance, module)))
          .catch(reject);
        return {};
      },
      /** @param {unknown} what */
      onAbort(what) {
        reject(new StartFailure('network', `the module aborted: ${String(what)}`));
      },
    }).then(resolve, reject);
  });
}

/**
 * Throws, naming them, where the module lacks functions the page calls.
 * @param {CalculatorModule} module
 */
export function checkExports(module) {
  const missing = kExports.filter((name) => typeof module[name] !== 'function');
  if (missing.length > 0) {
    throw new StartFailure('page', `the module lacks ${missing.join(', ')}`, missing.join(', '));
  }
}

/**
 * Throws, naming them, where `view` lacks orders the module gives.
 * @param {PageView} view
 * @param {string[]} orders
 */
export function checkView(view, orders) {
  const methods = /** @type {Record<string, unknown>} */ (/** @type {unknown} */ (view));
  const missing = orders.filter((order) => typeof methods[order] !== 'function');
  if (missing.length > 0) {
    throw new StartFailure('page', `the page's view lacks ${missing.join(', ')}`, missing.join(', '));
  }
}

export class Calculator {
  /**
   * @param {CalculatorModule} module
   * @param {Description} [description] the module's own (describe()),
   *   where the page has it already
   */
  constructor(module, description) {
    this.module = module;
    /** @type {Description} */
    this.description = description ?? this.describe();
  }

  /**
   * Calls `call` with each text copied into the module's memory as
   * (pointer, length).
   * @template T
   * @param {string[]} texts
   * @param {(...args: number[]) => T} call
   * @returns {T}
   */
  withTexts(texts, call) {
    const m = this.module;
    /** @type {number[]} */
    const pointers = [];
    try {
      /** @type {number[]} */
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

  /**
   * @param {number} pointer
   * @returns {string}
   */
  returnedText(pointer) {
    return this.module.UTF8ToString(pointer, this.module._zmr_returned_length());
  }

  /** @returns {Description} */
  describe() { return JSON.parse(this.returnedText(this.module._zmr_describe())); }

  start() { this.module._zmr_start(); }
  stop() { this.module._zmr_stop(); }
  /**
   * The character the input receives for a typed one, or -1 for none.
   * @param {number} input
   * @param {number} code
   * @returns {number}
   */
  characterTyped(input, code) { return this.module._zmr_character_typed(input, code); }
  /**
   * What is left of `inserted` put over `replaced` characters (code
   * points) of `before`.
   * @param {number} input
   * @param {string} before
   * @param {number} replaced
   * @param {string} inserted
   * @returns {string}
   */
  filterInserted(input, before, replaced, inserted) {
    return this.withTexts([before, inserted], (b, bl, i, il) =>
      this.returnedText(this.module._zmr_filter_inserted(input, b, bl, replaced, i, il)));
  }
  /**
   * @param {number} input
   * @param {string} text
   */
  textChanged(input, text) {
    this.withTexts([text], (t, tl) => this.module._zmr_text_changed(input, t, tl));
  }
  /**
   * @param {number} input
   * @param {number} item
   */
  itemChosen(input, item) { this.module._zmr_item_chosen(input, item); }
  /**
   * The focus entered `input` by `cause`: whether the input's whole text
   * is to be selected.
   * @param {number} input
   * @param {FocusCause} cause
   * @returns {boolean}
   */
  inputEntered(input, cause) {
    const number = this.description.focusCauses[cause];
    if (number === undefined) throw new RangeError(`no such focus cause: ${cause}`);
    return this.module._zmr_input_entered(input, number) !== 0;
  }
  /**
   * @param {number} input
   * @param {boolean} hasFocus
   * @returns {boolean}
   */
  wheelTurns(input, hasFocus) { return this.module._zmr_wheel_turns(input, hasFocus ? 1 : 0) !== 0; }
  /**
   * A box's item after a step of +1 or -1 from `current` (-1: none), or -1.
   * @param {number} input
   * @param {number} current
   * @param {number} step
   * @returns {number}
   */
  steppedItem(input, current, step) { return this.module._zmr_stepped_item(input, current, step); }
  /**
   * The row an open list highlights after a move of `step` rows from
   * `current` (-1: none).
   * @param {number} input
   * @param {number} current
   * @param {number} step
   * @returns {number}
   */
  movedHighlight(input, current, step) { return this.module._zmr_moved_highlight(input, current, step); }
  clearPressed() { this.module._zmr_clear_pressed(); }
  exitPressed() { this.module._zmr_exit_pressed(); }
  localeChanged() { this.module._zmr_locale_changed(); }
  /**
   * The text the form holds for `input`.
   * @param {number} input
   * @returns {string}
   */
  text(input) { return this.returnedText(this.module._zmr_text(input)); }
  /**
   * A step of the warm-up (zmr_warm): whether another follows.
   * @param {number} step
   * @returns {boolean}
   */
  warm(step) { return this.module._zmr_warm(step) !== 0; }
}
