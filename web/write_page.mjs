#!/usr/bin/env node
// SPDX-License-Identifier: MIT
// Writes the page into a built site, from the site's own module run under
// node: index.html with the whole window drawn in it (the picture, every
// control at its place with its texts and colours as the form starts them,
// the style inlined with the form's colours and make-up as custom
// properties), so that a first visit paints the window before the module
// arrives; and calculator-page.js, the page's modules (web/page/*.js)
// joined into one classic script, which a page opened from a file can run
// too (it may load no module script) and which costs one request.
//   node web/write_page.mjs SITE_DIR [--for-file]
// SITE_DIR holds zmr-calculate.js and .wasm. --for-file writes the
// index.html of the zip, opened from disk: no preload, since such a page
// may fetch nothing (its script takes the module and the fonts from
// zmr-calculate-files.js).
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { Calculator } from './page/bridge.js';

const sources = path.join(path.dirname(fileURLToPath(import.meta.url)), 'page');
const [site, option] = process.argv.slice(2);
if (!site || (option !== undefined && option !== '--for-file')) {
  console.error('usage: write_page.mjs SITE_DIR [--for-file]');
  process.exit(2);
}
const forFile = option === '--for-file';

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

// Read-only until the page's script takes them over: nothing typed before
// then passes no filter.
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
    readonly: true,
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
      readonly: true,
    })}>` +
    '<span class="box-button" aria-hidden="true"></span>' +
    `<div class="box-list" id="${list}" role="listbox" aria-label="${escape(row.name)}" hidden>${items}</div>` +
    '</div>';
}

const byName = Object.fromEntries(d.controls.map((c) => [c.control, c]));
const [, , windowWidth, windowHeight] = d.client;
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
const place = ([left, top, width, height]) => [`left: ${u(left)}`, `top: ${u(top)}`,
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
  rule(`#${byName.picture.designerName}`, place([0, 0, windowWidth, windowHeight])),
  ...[byName.clear, byName.exit, byName.rating].map((c) => rule(`#${c.designerName}`, [...place(c.rect), ...fontOf(c.font)])),
  rule(`#${byName.slash.designerName}`, [...place(byName.slash.rect), ...fontOf(byName.slash.font)]),
  ...d.inputs.map((row) => {
    if (row.kind === 'field') return rule(`#${row.designerName}`, place(row.rect));
    // The arrow centred in the button's height, rounded up as the desktop
    // rounds it.
    const buttonHeight = row.rect[3] - m.boxFrame;
    return rule(`#${row.designerName}-box`, [...place(row.rect),
      `--arrow-top: ${Math.floor((buttonHeight - m.arrow.height) / 2)}`]);
  }),
].join('');
const style = `\n${readFileSync(path.join(sources, 'window.css'), 'utf8')}\n/* Written from the module's description. */\n${generated}`;
// How the page's policy names an inline style or script it allows.
const policyHash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const styleHash = policyHash(style);

// The first script, inlined: a request of its own would wait beside the
// picture's.
const firstScript = `\n${readFileSync(path.join(sources, 'first.js'), 'utf8')}`;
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

// --- the script -------------------------------------------------------------------

// The page's modules joined in the order they import each other, each in a
// function of its own that returns what it exports. They import and export
// only by name: `import { a, b } from './file.js';` and `export function`,
// `class` or `const`; anything else is refused here.
function bundle(entry) {
  const order = [];
  const visit = (file, chain) => {
    if (order.some((m) => m.file === file)) return;
    if (chain.includes(file)) throw new Error(`import cycle: ${[...chain, file].join(' -> ')}`);
    let text = readFileSync(path.join(sources, file), 'utf8');
    const imports = [...text.matchAll(/^import \{([^}]*)\} from '\.\/([\w-]+\.js)';\n/gm)];
    for (const [, , dependency] of imports) visit(dependency, [...chain, file]);
    for (const [line, names, dependency] of imports) {
      const bound = names.split(',').map((n) => n.trim()).filter(Boolean).map((n) => n.replace(/\s+as\s+/, ': '));
      text = text.replace(line, `const { ${bound.join(', ')} } = modules['${dependency}'];\n`);
    }
    const exported = [...text.matchAll(/^export (?:async )?(?:function\*? |class |const |let )(\w+)/gm)].map((x) => x[1]);
    text = text.replace(/^export (?=(?:async )?(?:function|class|const|let) )/gm, '');
    if (/^\s*(?:import|export)\b/m.test(text)) throw new Error(`${file}: an import or export this join does not know`);
    order.push({ file, text, exported });
  };
  visit(entry, []);
  return [
    '// SPDX-License-Identifier: MIT',
    '// The page\'s script: web/page/*.js joined by web/write_page.mjs.',
    '(() => {',
    '\'use strict\';',
    'const modules = {};',
    ...order.map(({ file, text, exported }) =>
      `// --- ${file}\nmodules['${file}'] = (() => {\n${text}\nreturn { ${exported.join(', ')} };\n})();`),
    '})();',
    '',
  ].join('\n');
}
writeFileSync(path.join(site, 'calculator-page.js'), bundle('main.js'));
