// SPDX-License-Identifier: MIT
// The calculator window in a web page: a thin view of the calculator form,
// which runs in the WebAssembly module. index.html already draws the whole
// window, and its first script (first.js) runs this once it is painted:
// this compiles the module, takes the drawn controls over and compiles the
// module's functions in short steps, each a task of its own, so that the
// page answers the user throughout, and starts the form.
import { Calculator, compileModule, instantiateModule } from './bridge.js';
import { Controls } from './controls.js';
import { Dialogs } from './dialogs.js';
import { registerOffline } from './offline.js';
import { watchScale } from './scale.js';
import { askForSeparator, decimalSeparator } from './separator.js';

// What follows runs in a task of its own (as in first.js); not a timer's,
// which nested ones delay by 4 ms each.
function nextTask() {
  if (globalThis.scheduler?.yield) return globalThis.scheduler.yield();
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

// The module's loader (zmr-calculate.js) run.
function loadLoader() {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'zmr-calculate.js';
    script.onload = resolve;
    script.onerror = () => reject(new Error('zmr-calculate.js is missing'));
    document.head.append(script);
  });
}

function bytesOf(base64) {
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

// From a file:// page no fetch reaches the files beside it, but a script
// runs: the site's zip carries the module and the fonts as one too
// (zmr-calculate-files.js), and its index.html loads no font itself.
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

// The window's own font, Liberation Sans cut down to the window's
// characters. Until it comes the texts are drawn in the families named
// after it, which have its widths (Arial's), so nothing moves when it does;
// fetched after the picture's paint, it does not hold the picture back on a
// slow network. Its faces are added once both have loaded, together: a
// face added while loading would hide the texts until it came, and one face
// alone would draw the other's texts (the bold one the regular texts, of
// which it lacks characters). Where one fails the texts stay as they are.
// From a file page the faces come from the files' script.
function loadFonts(files) {
  const faces = [
    { file: 'fonts/zmr-sans-bold.woff2', weight: '700' },
    { file: 'fonts/zmr-sans-regular.woff2', weight: '400' },
  ].map(({ file, weight }) =>
    new FontFace('ZMR Sans', files ? bytesOf(files[file]) : `url("${file}") format("woff2")`, { weight }));
  return Promise.all(faces.map((face) => face.load())).then(
    () => { for (const face of faces) document.fonts.add(face); },
    () => {});
}

// A script may close a window it opened, and an installed app's window; a
// tab the user opened stays, and the calculator in it ends.
function closeWindow(calculator, root) {
  const closable = window.opener !== null ||
    matchMedia('(display-mode: standalone), (display-mode: minimal-ui)').matches;
  if (closable) window.close();
  setTimeout(() => {
    if (window.closed) return;
    calculator.stop();
    root.classList.add('closed');
    root.querySelector('.closed-note button').focus();
  }, 0);
}

async function start() {
  const files = await filesForFilePage();
  // Each in a task of its own, what takes longest first: the module (its
  // compile started by the page's first script), the separator's worker
  // (starting it is work on the page's thread too), the loader, the fonts.
  const compiled = compileModule(files && bytesOf(files['zmr-calculate.wasm']));
  compiled.catch(() => {});  // reported where it is awaited
  const separator = askForSeparator();
  await nextTask();
  const loader = loadLoader();
  loader.catch(() => {});
  await nextTask();
  const fonts = loadFonts(files);
  await loader;
  const module = await instantiateModule(compiled);
  await nextTask();

  const root = document.querySelector('.calculator');
  // The description tools/build-web wrote from the module into the page.
  const description = JSON.parse(document.getElementById('zmr-description').textContent);
  const calculator = new Calculator(module, description);
  const controls = new Controls(calculator, root);
  for (let index = 0; index < description.inputs.length; index++) {
    controls.takeOverInput(index);
    await nextTask();
  }
  controls.takeOverTheRest();
  const dialogs = new Dialogs(root, calculator.description,
    (element) => controls.focusAs(element, 'comingBack'));
  module.view = {
    showText: (input, text) => controls.showText(input, text),
    showColour: (input, white) => controls.showColour(input, white),
    showRating: (text) => controls.showRating(text),
    showMessage: (text) => dialogs.showMessage(text),
    showError: (text) => dialogs.showError(text),
    moveFocus: (input) => controls.moveFocus(input),
    close: () => closeWindow(calculator, root),
    decimalSeparator,
  };
  window.addEventListener('languagechange', () => calculator.localeChanged());
  watchScale(root, calculator.description);
  // The module's functions compiled before the form needs them, in steps
  // (each compiles what is new to it), so that no step holds the page long.
  for (let step = 0; calculator.warm(step); step++) await nextTask();
  await separator;
  await fonts;
  await nextTask();

  // The window's start: the form's first state, the focus in the first
  // input of the tab order.
  const begin = () => {
    root.classList.remove('closed');
    controls.showRating('');
    calculator.start();
    controls.moveFocus(0);
  };
  root.querySelector('.closed-note button').addEventListener('click', begin);
  begin();
  root.dataset.ready = 'true';
  performance.mark('zmr-calculate-ready');
  registerOffline();
}

start().catch((error) => {
  console.error('zmr-calculate:', error);
  document.querySelector('.calculator').classList.add('failed');
});
