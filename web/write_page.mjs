#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Writes every file of a built site that is made rather than copied, from
// the site's own module run under node:
// - index.html with the whole window drawn in it (the picture, every
//   control at its place with its texts and colours as the form starts
//   them, the style inlined with the form's colours and make-up as custom
//   properties), so that a first visit paints the window before the module
//   arrives; its first script (web/page/first.js) inlined;
// - calculator-page.js, the page's modules (web/page/main.js and what it
//   imports) bundled by esbuild into one classic script, which a page
//   opened from a file can run too (it may load no module script) and
//   which costs one request;
// - licenses/THIRD-PARTY-NOTICES.txt, naming the sources and versions the
//   module is built from (--version, --gmp, --mpfr, --emscripten);
// - sw.js, the service worker, with the list of the site's files and the
//   build's version.
//   node web/write_page.mjs SITE_DIR [--version V --gmp SOURCE --mpfr SOURCE --emscripten V]
//   node web/write_page.mjs SITE_DIR --for-file
// SITE_DIR holds the rest of the site (zmr-calculate.js and .wasm among
// it). --for-file writes the site of the zip, opened from disk: no preload,
// since such a page may fetch nothing, and zmr-calculate-files.js, the
// module and the fonts as one script, from which its page takes them.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { Calculator } from './page/bridge.js';

const sources = path.join(path.dirname(fileURLToPath(import.meta.url)), 'page');
const usage = 'usage: write_page.mjs SITE_DIR [--for-file | --version V --gmp SOURCE --mpfr SOURCE --emscripten V]';
let parsed;
try {
  parsed = parseArgs({
    allowPositionals: true,
    options: Object.fromEntries(['version', 'gmp', 'mpfr', 'emscripten'].map((name) => [name, { type: 'string' }])
      .concat([['for-file', { type: 'boolean' }]])),
  });
} catch (error) {
  console.error(`${error.message}\n${usage}`);
  process.exit(2);
}
const { positionals: [site, ...extra], values: options } = parsed;
const forFile = options['for-file'] === true;
const notices = ['version', 'gmp', 'mpfr', 'emscripten'].filter((name) => options[name] !== undefined);
if (!site || extra.length > 0 || (notices.length > 0 && (forFile || notices.length < 4))) {
  console.error(usage);
  process.exit(2);
}

// --- the form's first state, as the page starts it ------------------------------

const require = createRequire(import.meta.url);
const createCalculatorModule = require(path.resolve(site, 'zmr-calculate.js'));
const module = await createCalculatorModule({
  wasmBinary: readFileSync(path.resolve(site, 'zmr-calculate.wasm')),
});
const shown = { texts: [], white: [] };
module.view = {
  showText: (input, text) => { shown.texts[input] = text; },
  showColour: (input, white) => { shown.white[input] = white; },
  showRating() {},
  showMessage() {},
  showError() {},
  moveFocus() {},
  close() {},
  decimalSeparator: () => null,
};
const calculator = new Calculator(module);
const d = calculator.description;
// What main.js does at the window's start: the form started, the focus
// entered the first input by the program.
calculator.start();
calculator.inputEntered(0, 'program');
calculator.stop();

// --- the window's markup ----------------------------------------------------------

const escape = (text) => String(text).replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const attributes = (list) => Object.entries(list)
  .filter(([, value]) => value !== false && value !== undefined)
  .map(([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escape(value)}"`))
  .join('');

// Nothing typed before the form starts reaches an input unfiltered: the
// first script holds it for the form (web/page/held_input.js).
function fieldMarkup(row, index) {
  return `<input${attributes({
    type: 'text',
    class: shown.white[index] ? 'field white' : 'field',
    id: row.designerName,
    'aria-label': row.name,
    maxlength: row.maxLength > 0 ? row.maxLength : undefined,
    inputmode: row.keyboard,
    autocomplete: 'off',
    spellcheck: 'false',
    autocapitalize: 'off',
    autocorrect: 'off',
    enterkeyhint: 'next',
    value: shown.texts[index],
  })}>`;
}

function boxMarkup(row, index) {
  const list = `${row.designerName}-list`;
  const items = row.items.map((item, i) =>
    `<div class="box-item" id="${row.designerName}-item-${i}" role="option">${escape(item)}</div>`).join('');
  return `<div class="${shown.white[index] ? 'box white' : 'box'}" id="${row.designerName}-box">` +
    `<input${attributes({
      type: 'text',
      class: 'box-text',
      id: row.designerName,
      role: 'combobox',
      'aria-label': row.name,
      'aria-autocomplete': 'none',
      'aria-expanded': 'false',
      'aria-controls': list,
      // Nothing typed reaches a box: a phone shows no keyboard for it.
      inputmode: 'none',
      autocomplete: 'off',
      spellcheck: 'false',
      value: shown.texts[index],
    })}>` +
    '<span class="box-button" aria-hidden="true"></span>' +
    `<div class="box-list" id="${list}" role="listbox" aria-label="${escape(row.name)}" hidden>${items}</div>` +
    '</div>';
}

const byName = Object.fromEntries(d.controls.map((c) => [c.control, c]));
const { width: windowWidth, height: windowHeight } = d.client;
const windowMarkup = [
  `<img${attributes({
    class: 'picture', id: byName.picture.designerName, src: 'background.jpg', alt: '',
    width: windowWidth, height: windowHeight, fetchpriority: 'high', draggable: 'false',
  })}>`,
  // Pressed with the mouse or a finger only, never focused.
  ...[byName.clear, byName.exit].map((c) => `<button${attributes({
    type: 'button', class: 'flat-button', id: c.designerName, 'aria-label': c.name, tabindex: '-1',
  })}>${escape(c.text)}</button>`),
  `<span class="slash" id="${byName.slash.designerName}" aria-hidden="true">${escape(byName.slash.text)}</span>`,
  // A screen reader announces the rating by its name, with the rating as
  // its text.
  `<output class="rating" id="${byName.rating.designerName}" aria-label="${escape(byName.rating.name)}"></output>`,
  // In the table's order, which is the tab order: the document's order is
  // the browser's.
  ...d.inputs.map((row, index) => (row.kind === 'field' ? fieldMarkup(row, index) : boxMarkup(row, index))),
].map((line) => `        ${line}`).join('\n');

// --- the style --------------------------------------------------------------------

const u = (n) => `calc(var(--u) * ${n})`;
const place = ({ left, top, width, height }) => [`left: ${u(left)}`, `top: ${u(top)}`,
  ...(width > 0 ? [`width: ${u(width)}`] : []), ...(height > 0 ? [`height: ${u(height)}`] : [])];
const fontOf = (font) => [`font-size: ${u(font.size)}`, `font-weight: ${font.bold ? 700 : 400}`];
const rule = (selector, declarations) => `${selector} {\n${declarations.map((x) => `  ${x};\n`).join('')}}\n`;

const m = d.makeUp;
// The arrow in whole window pixels: its rows each two narrower than the one
// above, as the desktop draws it.
const arrowRows = [];
for (let row = 0; row < m.arrow.height; row++) {
  arrowRows.push(`linear-gradient(var(--text), var(--text)) ${u(row)} ${u(row)} / ` +
    `${u(m.arrow.width - 2 * row)} var(--u) no-repeat`);
}
const families = ['ZMR Sans', ...d.inputFont.families].map((f) => `"${f}"`).join(', ');
const generated = [
  rule('.calculator', [
    `--window-width: ${windowWidth}`,
    `--window-height: ${windowHeight}`,
    `--font-family: ${families}, sans-serif`,
    `--input-font-size: ${d.inputFont.size}`,
    `--input-font-weight: ${d.inputFont.bold ? 700 : 400}`,
    `--white: ${d.colours.white}`,
    `--grey: ${d.colours.grey}`,
    `--text: ${d.colours.text}`,
    `--field-frame: ${d.colours.fieldFrame}`,
    `--box-frame-outer: ${d.colours.boxFrameOuter}`,
    `--box-frame-inner: ${d.colours.boxFrameInner}`,
    `--rating: ${d.colours.rating}`,
    `--field-frame-width: ${m.fieldFrame}`,
    `--box-frame-width: ${m.boxFrame}`,
    `--box-button-width: ${m.boxButton}`,
    `--text-margin: ${m.textMargin}`,
    `--arrow-width: ${m.arrow.width}`,
    `--arrow-height: ${m.arrow.height}`,
    `--arrow-left: ${m.arrow.left}`,
    `--arrow: ${arrowRows.join(', ')}`,
    `--item-height: ${d.itemHeight}`,
    `--list-rows: ${d.listRows}`,
  ]),
  rule(`#${byName.picture.designerName}`, place(d.client)),
  ...[byName.clear, byName.exit, byName.rating].map((c) => rule(`#${c.designerName}`, [...place(c.rect), ...fontOf(c.font)])),
  rule(`#${byName.slash.designerName}`, [...place(byName.slash.rect), ...fontOf(byName.slash.font)]),
  ...d.inputs.map((row) => {
    if (row.kind === 'field') return rule(`#${row.designerName}`, place(row.rect));
    return rule(`#${row.designerName}-box`, [...place(row.rect), `--arrow-top: ${row.arrowTop}`]);
  }),
].join('');
const style = `\n${readFileSync(path.join(sources, 'window.css'), 'utf8')}\n/* Written from the module's description. */\n${generated}`;
// How the page's policy names an inline style or script it allows.
const policyHash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const styleHash = policyHash(style);

// The page's modules bundled into one classic script, by Debian's esbuild;
// `minify` for the script parsed before the first paint.
function bundle(entry, title, { minify = false } = {}) {
  const script = execFileSync('esbuild', [path.join(sources, entry), '--bundle', '--format=iife',
    '--target=es2020', '--charset=utf8', '--log-level=warning', ...(minify ? ['--minify'] : [])],
  { encoding: 'utf8' });
  return `// SPDX-License-Identifier: MIT\n// ${title}: web/page/${entry} bundled by web/write_page.mjs.\n${script}`;
}

// The first script, inlined: a request of its own would wait beside the
// picture's.
const firstScript = `\n${bundle('first.js', 'The page\'s first script', { minify: true })}`;
const scriptHash = policyHash(firstScript);

let html = readFileSync(path.join(sources, 'index.html'), 'utf8');
if (forFile) html = html.replace(/^<link rel="preload".*\n/gm, '');
// The description itself, for the script: read from the page, it costs
// the start no call into the module (whose functions compile on their
// first call). Data, not a script: the policy runs no inline script but
// the first.
const descriptionJson = JSON.stringify(d).replace(/</g, '\\u003c');
const values = {
  '@STYLE_HASH@': styleHash, '@STYLE@': style, '@SCRIPT_HASH@': scriptHash, '@SCRIPT@': firstScript, '@CAPTION@': escape(d.caption),
  '@TITLE@': escape(d.title), '@WINDOW@': windowMarkup, '@DESCRIPTION@': descriptionJson,
};
html = html.replace(/@[A-Z_]+@/g, (key) => {
  if (!(key in values)) throw new Error(`index.html: no value for ${key}`);
  return values[key];
});
writeFileSync(path.join(site, 'index.html'), html);

// --- the scripts ---------------------------------------------------------------------

// The zip's site is a copy of the built one, which has it already.
if (!forFile) writeFileSync(path.join(site, 'calculator-page.js'), bundle('main.js', 'The page\'s script'));

// From a file page no fetch reaches the files beside it, but a script
// runs: the module and the fonts as one.
if (forFile) {
  const files = ['zmr-calculate.wasm', 'fonts/zmr-sans-bold.woff2', 'fonts/zmr-sans-regular.woff2'];
  const entries = files.map((file) => `  ${JSON.stringify(file)}: "${readFileSync(path.join(site, file)).toString('base64')}",\n`);
  writeFileSync(path.join(site, 'zmr-calculate-files.js'), `self.zmrCalculateFiles = {\n${entries.join('')}};\n`);
}

// --- the third-party notices: what the module is built from --------------------------

if (notices.length > 0) {
  const values = { '@VERSION@': options.version, '@GMP_SOURCE@': options.gmp, '@MPFR_SOURCE@': options.mpfr,
    '@EMSCRIPTEN_VERSION@': options.emscripten };
  const text = readFileSync(path.join(sources, 'THIRD-PARTY-NOTICES.txt'), 'utf8')
    .replace(/@[A-Z_]+@/g, (key) => values[key] ?? key);
  writeFileSync(path.join(site, 'licenses', 'THIRD-PARTY-NOTICES.txt'), text);
}

// --- the service worker: this build's files, and its version -----------------------
// What the page shows and runs; the licences and the zip are for reading and
// downloading, not for working offline.
function filesIn(dir, prefix = '') {
  return readdirSync(path.join(dir, prefix), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(prefix, entry.name);
    return entry.isDirectory() ? filesIn(dir, name) : [name];
  });
}
if (!forFile) {
  const cached = filesIn(site)
    .filter((file) => file !== 'sw.js' && !file.startsWith('licenses/') && !file.endsWith('.zip'))
    .sort();
  const version = createHash('sha256');
  for (const file of cached) version.update(`${file}\0`).update(readFileSync(path.join(site, file)));
  const worker = readFileSync(path.join(sources, 'sw.js'), 'utf8')
    .replace('@VERSION@', version.digest('hex').slice(0, 16))
    .replace('@FILES@', JSON.stringify(['./', ...cached], null, 2));
  writeFileSync(path.join(site, 'sw.js'), worker);
}
