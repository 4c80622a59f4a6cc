// SPDX-License-Identifier: MIT
// The page's first script, inlined into index.html (web/write_page.mjs
// bundles it with what it imports). From the first paint it holds what the
// person does in the window for the form (held_input.js). Until the
// picture, the window's largest part, is on the screen, the page fetches
// and runs nothing of its own but the separator's worker, so that a slow
// network and a slow processor give the window first. Then it asks for the
// module and the page's scripts, and hands them over as
// `self.zmrCalculate` (Handover, below) to the page's script (main.js),
// which starts the calculator.
//
// Every wait has an end: the picture's at kPictureWaitAtMost, the start's
// at kStartAtMost, after which the failure note says so (a start that
// comes later still takes the window back).
import { holdInput } from './held_input.js';
import { loadScript } from './load_script.js';
import { askForSeparator } from './separator.js';
import { showStartFailure, StartFailure } from './start_failure.js';
import { nextTask } from './task.js';

/**
 * What the first script hands the page's script.
 * @typedef {object} Handover
 * @property {import('./held_input.js').HeldInput} held
 * @property {Promise<import('./separator.js').SeparatorAnswer>} separator
 * @property {Promise<WebAssembly.Module> | null} compiled the module
 *   compiled as it streams in; null where the page fetches nothing (opened
 *   from a file) or the browser has no WebAssembly
 * @property {Promise<void>} loader zmr-calculate.js run
 */

const kPictureWaitAtMost = 3000;  // ms
const kStartAtMost = 30_000;  // ms, from the picture's paint

/**
 * Resolves once the window is on the screen: the browser reports the
 * picture's paint (its largest); where it cannot, the frame after the
 * picture's arrival. A hidden page paints nothing; a picture that fails,
 * or that neither comes nor is reported within kPictureWaitAtMost, holds
 * the calculator back no longer.
 * @returns {Promise<void>}
 */
function windowDrawn() {
  const picture = /** @type {HTMLImageElement | null} */ (document.querySelector('.picture'));
  return new Promise((resolve) => {
    /** @type {PerformanceObserver | null} */
    let observer = null;
    const drawn = () => {
      observer?.disconnect();
      resolve();
    };
    if (!picture || document.visibilityState === 'hidden') {
      drawn();
      return;
    }
    if (picture.complete && picture.naturalWidth === 0) {
      drawn();  // it failed before this script ran
      return;
    }
    setTimeout(drawn, kPictureWaitAtMost);
    document.addEventListener('visibilitychange', drawn, { once: true });
    picture.addEventListener('error', drawn, { once: true });
    if (PerformanceObserver.supportedEntryTypes?.includes('largest-contentful-paint')) {
      observer = new PerformanceObserver((list) => {
        if (list.getEntries().some((entry) => /** @type {any} */ (entry).element === picture)) drawn();
      });
      observer.observe({ type: 'largest-contentful-paint', buffered: true });
      return;
    }
    const arrived = () => requestAnimationFrame(() => setTimeout(drawn, 0));
    if (picture.complete) arrived();
    else picture.addEventListener('load', arrived, { once: true });
  });
}

// The module's bytes handed to its compile in parts of kPart, each in a
// task of its own: the compile decodes what it is handed on the page's
// thread, and a fast network hands over the whole module at once.
const kPart = 32 * 1024;
/**
 * @param {Response} response
 * @returns {Response}
 */
function inParts(response) {
  if (!response.ok) {
    throw new StartFailure('network', `zmr-calculate.wasm: HTTP ${response.status}`);
  }
  if (!response.body || typeof TransformStream !== 'function') return response;
  const parts = new TransformStream({
    /**
     * @param {Uint8Array} chunk
     * @param {TransformStreamDefaultController<Uint8Array>} controller
     */
    async transform(chunk, controller) {
      for (let at = 0; at < chunk.length; at += kPart) {
        controller.enqueue(chunk.subarray(at, at + kPart));
        await nextTask();
      }
    },
  });
  return new Response(response.body.pipeThrough(parts), { headers: { 'Content-Type': 'application/wasm' } });
}

/**
 * The module compiled as its bytes arrive; a file that does not come, or
 * does not compile, is the network's or the site's failure.
 * @returns {Promise<WebAssembly.Module>}
 */
function compileModule() {
  const response = fetch('zmr-calculate.wasm', { credentials: 'same-origin' }).then(inParts);
  const compiled = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
    : response.then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  return compiled.catch((error) => {
    throw error instanceof StartFailure ? error
      : new StartFailure('network', `zmr-calculate.wasm did not compile: ${error}`);
  });
}

const root = /** @type {HTMLElement} */ (document.querySelector('.calculator'));
const held = holdInput(/** @type {Element} */ (root.querySelector('.window')));
// The separator's worker at once: its answer is the longest path to the
// form's start, and it fetches nothing and runs on a thread of its own.
const separator = askForSeparator();

windowDrawn().then(() => {
  // The module first, the largest request, then the scripts.
  const fetches = location.protocol !== 'file:';
  const compiled = fetches && typeof WebAssembly === 'object' ? compileModule() : null;
  compiled?.catch(() => {});  // reported where it is awaited
  const loader = loadScript('zmr-calculate.js');
  loader.catch(() => {});
  /** @type {Handover} */
  const handover = { held, separator, compiled, loader };
  /** @type {any} */ (self).zmrCalculate = handover;
  loadScript('calculator-page.js').catch(showStartFailure);
  setTimeout(() => {
    if (root.dataset.ready === 'true') return;
    showStartFailure(new StartFailure('network', `the calculator did not start within ${kStartAtMost / 1000} s`));
  }, kStartAtMost);
});
