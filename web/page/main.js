// SPDX-License-Identifier: MIT
// The calculator window in a web page: a thin view of the calculator form,
// which runs in the WebAssembly module. index.html already draws the whole
// window, and its first script (first.js) runs this once it is painted,
// handing over what it has begun (self.zmrCalculate). The start, in three
// steps:
//   1. loadModule: the module compiled and made, checked against what the
//      page calls, and its functions compiled in short steps (the warm-up);
//   2. startForm: the controls taken over, the page's view checked against
//      the module's orders, the form started, and what the person did in
//      the window so far replayed through it;
//   3. afterStart: what can come after: the service worker.
// The window's font is asked for as this script begins and replaces the
// first one whenever it comes; nothing waits for it.
// A failure of the first two shows the failure note (start_failure.js).
import { Calculator, checkExports, checkView, instantiateModule } from './bridge.js';
import { Controls } from './controls.js';
import { Dialogs } from './dialogs.js';
import { loadScript } from './load_script.js';
import { registerOffline } from './offline.js';
import { watchScale } from './scale.js';
import { decimalSeparator, rememberSeparator } from './separator.js';
import { showStartFailure, StartFailure } from './start_failure.js';
import { nextTask, withinTime } from './task.js';

/** @typedef {import('./first.js').Handover} Handover */
/** @typedef {import('./bridge.js').Description} Description */
/** @typedef {import('./bridge.js').PageView} PageView */

// The separator's worker answers in 100 to 150 ms; past this the form asks
// the page's thread instead.
const kSeparatorWaitAtMost = 1000;  // ms

/** @param {string} base64 */
function bytesOf(base64) {
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

// From a file:// page no fetch reaches the files beside it, but a script
// runs: the site's zip carries the module and the fonts as one too
// (zmr-calculate-files.js), and its index.html loads no font itself.
/** @returns {Promise<Record<string, string> | null>} */
async function filesForFilePage() {
  if (location.protocol !== 'file:') return null;
  await loadScript('zmr-calculate-files.js');
  return /** @type {any} */ (window).zmrCalculateFiles;
}

/**
 * Step 1: the module made on its compile, which first.js began (or from
 * the file page's bytes), once the loader has run; then its functions
 * compiled before the form needs them, in steps on a form of the module's
 * own (each step compiles what is new to it, a WebAssembly function being
 * compiled on its first call), so that no task holds the page long. After
 * the form's start they would come in its one task, and with them the
 * blocking time Lighthouse measures on a phone (190 ms against 110, in
 * turns with this order). What the person does meanwhile is held
 * (held_input.js).
 * @param {Handover} handover
 * @param {Record<string, string> | null} files
 * @returns {Promise<Calculator>}
 */
async function loadModule(handover, files) {
  if (typeof WebAssembly !== 'object') {
    throw new StartFailure('browser', 'this browser has no WebAssembly');
  }
  const compiled = files ? WebAssembly.compile(bytesOf(files['zmr-calculate.wasm'])) : handover.compiled;
  if (!compiled) throw new StartFailure('page', 'the module\'s compile was never begun');
  compiled.catch(() => {});  // reported once the loader has run
  await handover.loader;
  const module = await instantiateModule(compiled);
  checkExports(module);
  // The description tools/build-web wrote from the module into the page.
  /** @type {Description} */
  const description = JSON.parse(/** @type {HTMLElement} */ (document.getElementById('zmr-description')).textContent ?? '');
  const calculator = new Calculator(module, description);
  for (let step = 0; calculator.warm(step); step++) await nextTask();
  return calculator;
}

/**
 * The window's own font, Liberation Sans cut down to the window's
 * characters. Until it comes the texts are drawn in the families named
 * after it, which have its widths (Arial's), so nothing moves when it does;
 * nothing waits for it. Its faces are added once both have loaded,
 * together: a face added while loading would hide the texts until it came,
 * and one face alone would draw the other's texts (the bold one the
 * regular texts, of which it lacks characters). Where one fails the texts
 * stay as they are. From a file page the faces come from the files' script.
 * @param {Record<string, string> | null} files
 */
function loadFonts(files) {
  const faces = [
    { file: 'fonts/zmr-sans-bold.woff2', weight: '700' },
    { file: 'fonts/zmr-sans-regular.woff2', weight: '400' },
  ].map(({ file, weight }) =>
    new FontFace('ZMR Sans', files ? bytesOf(files[file]) : `url("${file}") format("woff2")`, { weight }));
  Promise.all(faces.map((face) => face.load())).then(
    () => { for (const face of faces) document.fonts.add(face); },
    () => {});
}

/**
 * A script may close a window it opened, and an installed app's window; a
 * tab the user opened stays, and the calculator in it ends.
 * @param {Calculator} calculator
 * @param {HTMLElement} root
 */
function closeWindow(calculator, root) {
  const closable = window.opener !== null ||
    matchMedia('(display-mode: standalone), (display-mode: minimal-ui)').matches;
  if (closable) window.close();
  setTimeout(() => {
    if (window.closed) return;
    calculator.stop();
    root.classList.add('closed');
    /** @type {HTMLElement} */ (root.querySelector('.closed-note button')).focus();
  }, 0);
}

/**
 * Step 2, in one task: the controls taken over, the form started, and what
 * the person did in the window since its first paint replayed through the
 * form; where nothing entered an input, the form's start enters the first.
 * @param {Calculator} calculator
 * @param {Handover} handover
 * @param {HTMLElement} root
 */
function startForm(calculator, handover, root) {
  const { module, description } = calculator;
  const controls = new Controls(calculator, root);
  const dialogs = new Dialogs(root, description);
  /** @type {PageView} */
  const view = {
    showText: (input, text) => controls.showText(input, text),
    showColour: (input, white) => controls.showColour(input, white),
    showRating: (text) => controls.showRating(text),
    showMessage: (text) => dialogs.showMessage(text),
    showError: (text) => dialogs.showError(text),
    moveFocus: (input) => controls.moveFocus(input),
    close: () => closeWindow(calculator, root),
    decimalSeparator,
  };
  checkView(view, description.viewOrders);
  module.view = view;
  controls.takeOver();

  /** @param {import('./held_input.js').HeldEvent[]} events */
  const begin = (events) => {
    root.classList.remove('closed');
    controls.showRating('');
    calculator.start();
    if (!controls.replay(events)) controls.moveFocus(0);
  };
  /** @type {HTMLElement} */ (root.querySelector('.closed-note button'))
    .addEventListener('click', () => begin([]));
  window.addEventListener('languagechange', () => calculator.localeChanged());
  watchScale(root, description);
  begin(handover.held.release());
  root.classList.remove('failed');  // a start that came late
  root.dataset.ready = 'true';
  performance.mark('zmr-calculate-ready');
}

/** Step 3: the service worker, which keeps the site for working offline. */
function afterStart() {
  registerOffline();
}

async function start() {
  const handover = /** @type {Handover} */ (/** @type {any} */ (self).zmrCalculate);
  const files = await filesForFilePage();
  loadFonts(files);
  const calculator = await loadModule(handover, files);
  const separator = await withinTime(handover.separator, kSeparatorWaitAtMost, () => null);
  if (separator) rememberSeparator(separator);
  await nextTask();
  const root = /** @type {HTMLElement} */ (document.querySelector('.calculator'));
  startForm(calculator, handover, root);
  afterStart();
}

start().catch(showStartFailure);
