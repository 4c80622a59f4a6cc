// SPDX-License-Identifier: MIT
// The page as a person uses it in each of the three engines people browse
// with: Chromium's, Firefox's (Gecko) and Safari's (WebKit, as WebKitGTK):
// the page's module rating the fixed-seed cases as the Linux build does, the
// worked examples typed in, what the filters let through by typing and by a
// paste, the focus colours as pixels, the tab order, the message and the
// error windows giving the focus back, Clear and Exit, in a Russian and an
// English browser, the wheel on the boxes; the phone and the desktop sizes;
// offline after one visit.
// What an engine's driver cannot do is skipped, saying why (browser.mjs).
//   ZMR_ENGINES=chromium,firefox,webkit (the default: all three)
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { kEngines, root, serveSite, site, startEngine } from './browser.mjs';
import { casesWithNativeAnswers } from './rating_cases.mjs';

const engines = (process.env.ZMR_ENGINES || kEngines.join(',')).split(',').filter(Boolean);
const native = process.env.ZMR_NATIVE_RATING || path.join(root, 'build/app/zmr-rating');

const kWorkedExamples = [
  { texts: ['Фрегат', '3000', '14,5', '35,2', '0,45', '2000', '150', '450', '24'], label: '122.60' },
  { texts: ['Баркас', '800', '13,2', '50,5', '0,6', '300', '40', '60', '12'], label: '40.27' },
  { texts: ['Мановар', '12000', '11,7', '22,1', '0,3', '5000', '800', '999', '42'], label: '194.83' },
];
const kFields = ['Корпус', 'Скорость', 'Маневренность', 'Бейдевинд', 'Трюм', 'Команда м/о, слева',
  'Команда м/о, справа'];
const kTabOrder = ['Тип корабля', ...kFields, 'Вооружение'];

// The site, and beside it a page that runs the site's own module with the
// recording view of calculator_module.mjs: the module as each engine
// compiles and runs it, without the page's controls in between.
let work;
let server;
before(async () => {
  work = mkdtempSync(path.join(os.tmpdir(), 'zmr-engines-'));
  cpSync(site, work, { recursive: true });
  const here = path.join(root, 'tests/web');
  // As .js, which a static host serves as JavaScript (not every one knows .mjs).
  for (const file of ['calculator_module', 'rating_cases']) cpSync(path.join(here, `${file}.mjs`), path.join(work, `${file}.js`));
  writeFileSync(path.join(work, 'module-under-test.html'), `<!DOCTYPE html>
<meta charset="utf-8"><title>module</title>
<script src="zmr-calculate.js"></script>
<script type="module">
import { RecordingCalculator } from './calculator_module.js';
import { rateOnPage } from './rating_cases.js';
// The loader as a classic script names its factory; as an ES module it
// exports it.
const factory = window.createCalculatorModule ?? (await import('./zmr-calculate.js')).default;
const calculator = new RecordingCalculator(await factory({}));
window.zmrRate = (cases) => cases.map((line) => rateOnPage(calculator, line.split('\\t')));
</script>
`);
  server = await serveSite(work);
});
after(async () => {
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

// The site served as by serveSite, but index.html in two parts: all up to
// the page's first script at once, the rest `delay` ms later, so that the
// picture has arrived before the first script runs.
async function serveFirstScriptLate(dir, delay) {
  const { serve } = createRequire(import.meta.url)(path.join(root, 'tools/serve-web'));
  const own = await serve(dir, 0);
  const [files] = own.listeners('request');
  own.removeAllListeners('request');
  const html = readFileSync(path.join(dir, 'index.html'), 'utf8');
  const cut = html.lastIndexOf('<script>');
  own.on('request', (request, response) => {
    if (!['/', '/index.html'].includes(new URL(request.url, 'http://localhost').pathname)) {
      files(request, response);
      return;
    }
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' });
    response.write(html.slice(0, cut));
    setTimeout(() => response.end(html.slice(cut)), delay);
  });
  return {
    url: `http://127.0.0.1:${own.address().port}/`,
    close: () => new Promise((resolve) => {
      own.closeAllConnections();
      own.close(resolve);
    }),
  };
}

async function open(engine, options) {
  const tab = await engine.open(server.url, options);
  await tab.ready();
  return tab;
}

// Opens a box's list from the keyboard and clicks the item, as a person does.
async function choose(tab, box, item) {
  await tab.click(box);
  await tab.press('Alt+ArrowDown');
  await tab.waitFor(`[...document.querySelectorAll('[role="option"]')].some((o) => o.textContent === ${JSON.stringify(item)} && o.getBoundingClientRect().height > 0)`,
    { what: `the item ${item} shown` });
  await tab.click(item);
  await tab.waitFor(`document.querySelector('[aria-label=${JSON.stringify(box)}]').getAttribute('aria-expanded') === 'false'`,
    { what: `the list of ${box} closed` });
}

// The nine inputs typed in, a decimal mark typed as a full stop, which the
// filter turns into the browser's separator.
async function fill(tab, texts) {
  await choose(tab, 'Тип корабля', texts[0]);
  for (const [i, name] of kFields.entries()) {
    await tab.click(name);
    await tab.type(texts[i + 1].replace(',', '.'));
  }
  await choose(tab, 'Вооружение', texts[8]);
}

// A replacement of the focused field's selection as a browser's spell
// checker or autocomplete makes it (inputType insertReplacementText): the
// text in the event's data, as Firefox gives it in an input, or in its
// dataTransfer, as Chromium does. The event is the page's to take; where
// the page lets it through, the browser's part follows: the text in, and
// an input event. Gives the field's values as every input event found
// them, before the page's own handlers; or { cannot } where a script
// cannot make such an event.
const replaceSelection = (text, { inDataTransfer }) => `(() => {
  const field = document.activeElement;
  let dataTransfer = null;
  if (${inDataTransfer}) {
    dataTransfer = new DataTransfer();
    dataTransfer.setData('text/plain', ${JSON.stringify(text)});
  }
  const data = dataTransfer ? null : ${JSON.stringify(text)};
  const init = { inputType: 'insertReplacementText', data, dataTransfer, bubbles: true, composed: true };
  const beforeInput = new InputEvent('beforeinput', { ...init, cancelable: true });
  if (beforeInput.dataTransfer !== dataTransfer) return { cannot: 'its InputEvent takes no data transfer from a script' };
  const seen = [];
  const record = (event) => seen.push(event.target.value);
  document.addEventListener('input', record, true);
  if (field.dispatchEvent(beforeInput)) {
    field.setRangeText(${JSON.stringify(text)}, field.selectionStart, field.selectionEnd, 'end');
    field.dispatchEvent(new InputEvent('input', init));
  }
  document.removeEventListener('input', record, true);
  return { seen };
})()`;

const rating = (tab) => tab.text('.rating');
// The open message or error window's text, or null.
const dialogTextExpression = `(() => { const d = document.querySelector('dialog');
  return d && d.open ? d.querySelector('.message-text').textContent : null; })()`;

for (const name of engines) {
  describe(`in ${name}`, () => {
    test('the page\'s module rates the 3,000 cases and the worked examples as the Linux build', async (t) => {
      let native3000;
      try {
        native3000 = await casesWithNativeAnswers(root, native);
      } catch (error) {
        t.skip(`no native zmr-rating to compare with (${error.message.split('\n')[0]})`);
        return;
      }
      const engine = await startEngine(name);
      try {
        const tab = await engine.open(`${server.url}module-under-test.html`);
        await tab.waitFor('typeof window.zmrRate === "function"', { timeout: 30000, what: 'the module' });
        const got = await tab.evaluate(`zmrRate(${JSON.stringify(native3000.cases)})`);
        const differing = native3000.cases.flatMap((line, i) => (got[i] === native3000.expected[i] ? []
          : [`case ${i + 1} [${line}]: ${name} [${got[i]}], Linux [${native3000.expected[i]}]`]));
        t.diagnostic(`${name}: ${got.length - differing.length} of ${native3000.cases.length} identical to the Linux build`);
        assert.equal(got.length, native3000.cases.length);
        assert.deepEqual(differing.slice(0, 10), [], `${differing.length} cases differ`);
        await tab.close();
      } finally {
        await engine.close();
      }
    });

    for (const locale of ['ru-RU', 'en-US']) {
      describe(`a ${locale} browser`, () => {
        const decimal = (text) => (locale === 'ru-RU' ? text : text.replace(',', '.'));
        let engine;
        before(async () => { engine = await startEngine(name, { locale }); });
        after(async () => { await engine?.close(); });

        test('the worked examples typed in give their ratings, with the language\'s decimal mark', async () => {
          const tab = await open(engine);
          for (const example of kWorkedExamples) {
            await tab.click('Очистить');
            await fill(tab, example.texts);
            await tab.waitFor(`document.querySelector('.rating').textContent === ${JSON.stringify(example.label)}`,
              { timeout: 5000, what: `the rating ${example.label}` }).catch(() => {});
            assert.equal(await rating(tab), example.label);
            assert.equal(await tab.value('Скорость'), decimal(example.texts[2]));
          }
          assert.deepEqual(tab.problems, []);
          await tab.close();
        });

        test('typed and pasted text passes the filters', async (t) => {
          const tab = await open(engine);
          const cases = [
            // [field, how, text, expected, why]
            ['Корпус', 'type', '1a2-3', '123', 'letters and signs are dropped'],
            ['Скорость', 'type', '1.5.2', decimal('1,52'), 'one decimal mark, typed as a full stop'],
            ['Трюм', 'type', '123456', '1234', 'the hold takes four characters'],
            ['Команда м/о, слева', 'type', '1,5', '15', 'no mark in a digits field'],
            ['Корпус', 'paste', '3 000 т\n7', '3000', 'a paste: the first line, its digits'],
            ['Скорость', 'paste', '14.5', decimal('14,5'), 'a pasted full stop types the mark'],
            ['Команда м/о, справа', 'paste', '99999', '999', 'a paste is cut to the length limit'],
            ['Корпус', 'replace', '3a0', '30', 'a spell checker\'s or autocomplete\'s replacement, as Firefox gives it'],
            ['Скорость', 'replace from a data transfer', '1.5', decimal('1,5'), 'a replacement as Chromium gives it'],
            ['Скорость', 'type, Backspace', '14.5', decimal('14,'), 'Backspace deletes one character'],
          ];
          for (const [field, how, text, expected, why] of cases) {
            if (how === 'paste' && engine.cannot('shiftInsert')) {
              t.diagnostic(`skipped, ${field} ${why}: ${engine.cannot('shiftInsert')}`);
              continue;
            }
            await tab.click(field);
            await tab.press('Control+a');  // a control code: selects nothing
            await tab.evaluate('document.activeElement.select()');
            await tab.press('Delete');
            if (how.startsWith('type')) {
              await tab.type(text);
              for (const keys of how.split(', ').slice(1)) await tab.press(keys);
            } else if (how.startsWith('replace')) {
              // Filtered before it goes in: no input event finds the
              // field holding what the filter refuses.
              const { seen, cannot } = await tab.evaluate(replaceSelection(text, { inDataTransfer: how !== 'replace' }));
              if (cannot) {
                t.diagnostic(`skipped, ${field} ${why}: ${name}: ${cannot}`);
                continue;
              }
              assert.deepEqual(seen.filter((value) => value !== expected), [], `${field}: ${why}`);
            } else {
              await tab.paste(field, text);
            }
            assert.equal(await tab.value(field), expected, `${field}: ${why}`);
          }
          // Ctrl+V is the form's to refuse, as in the window.
          await tab.copy('7');
          await tab.click('Бейдевинд');
          await tab.press('Control+v');
          assert.equal(await tab.value('Бейдевинд'), '', 'Ctrl+V pastes nothing');
          // Nothing typed reaches a box; the arrows choose the next item.
          await tab.click('Тип корабля');
          await tab.type('Бриг');
          assert.equal(await tab.value('Тип корабля'), 'Тип корабля');
          await tab.press('ArrowDown');
          await tab.press('ArrowDown');
          assert.equal(await tab.value('Тип корабля'), 'Бэттлшип');
          await tab.close();
        });

        test('the focused input is white and the others grey, as pixels; Tab goes round in the window\'s order', async (t) => {
          const tab = await open(engine);
          const seen = [await tab.focusedName()];
          for (let i = 0; i < kTabOrder.length; i++) {
            await tab.press('Tab');
            seen.push(await tab.focusedName());
          }
          assert.deepEqual(seen, [...kTabOrder, kTabOrder[0]]);
          if (engine.cannot('shiftTab')) {
            t.diagnostic(`Shift+Tab skipped: ${engine.cannot('shiftTab')}`);
            await tab.click('Вооружение');
          } else {
            await tab.press('Shift+Tab');
            assert.equal(await tab.focusedName(), 'Вооружение');
          }
          // Inside the hull field and the calibre box: the form's grey, RGB
          // 128, 128, 128, in every engine, and white with the focus.
          assert.deepEqual(await tab.pixel(140, 40), [128, 128, 128], 'the hull field without the focus');
          assert.deepEqual(await tab.pixel(140, 225), [255, 255, 255], 'the focused calibre box');
          await tab.click('Корпус');
          assert.deepEqual(await tab.pixel(140, 40), [255, 255, 255], 'the focused hull field');
          assert.deepEqual(await tab.pixel(140, 225), [128, 128, 128], 'the calibre box without the focus');
          // A click on a button leaves the focus where it was.
          await tab.click('Очистить');
          assert.equal(await tab.focusedName(), 'Тип корабля', 'Clear moved it to the class box');
          await tab.close();
        });

        test('the message and the error windows close with Enter and Escape and give the focus back', async () => {
          const tab = await open(engine);
          const example = kWorkedExamples[0].texts;
          for (const [i, field] of kFields.entries()) {
            await tab.click(field);
            await tab.type(example[i + 1].replace(',', '.'));
          }
          await choose(tab, 'Вооружение', '24');
          assert.equal(await tab.waitFor(dialogTextExpression, { what: 'the message' }), 'Не вбран тип корабля');
          assert.equal(await tab.evaluate("document.querySelector('dialog').matches(':modal')"), true);
          await tab.press('Enter');
          await tab.waitFor('!document.querySelector("dialog").open', { what: 'the message closed' });
          assert.equal(await tab.focusedName(), 'Вооружение', 'the focus is back in the calibre box');
          // Every engine's <dialog> gives the focus back by itself, and the
          // form takes a return to the input it entered last for no new entry.
          assert.equal(await tab.evaluate(`(() => { const e = document.activeElement;
            return e.selectionStart === e.selectionEnd || e.selectionEnd !== e.value.length; })()`), true,
          'coming back is no new entry: the text is not selected');

          // A class text that names no class: every coefficient zero, and
          // the division by the class divisor fails.
          await tab.click('Тип корабля');
          await tab.press('Home');
          await tab.press('Delete');
          assert.equal(await tab.waitFor(dialogTextExpression, { what: 'the error' }), 'Floating point division by zero.');
          await tab.press('Escape');
          await tab.waitFor('!document.querySelector("dialog").open', { what: 'the error closed' });
          assert.equal(await tab.focusedName(), 'Тип корабля', 'the focus is back in the class box');

          // The focus comes back from wherever it went while the window was
          // open: here nowhere, the window's button left by a script.
          await tab.press('Delete');
          await tab.waitFor(dialogTextExpression, { what: 'the error again' });
          assert.equal(await tab.evaluate(`(() => { document.activeElement.blur();
            const left = document.activeElement === document.body;
            document.querySelector('dialog').close();
            return left; })()`), true, 'the focus left the window');
          assert.equal(await tab.focusedName(), 'Тип корабля', 'the focus is back in the class box from nowhere');
          // The window's backdrop gone from the screen, two frames on.
          await tab.evaluate('new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)))');
          assert.deepEqual(await tab.pixel(120, 18), [255, 255, 255], 'the class box white, past its text');
          await tab.close();
        });

        test('the wheel steps the focused box\'s item and leaves every other input alone', async (t) => {
          const tab = await open(engine);
          const turn = async (target) => {
            const { x, y } = await tab.find(target);
            await tab.wheel(x, y, 100);
            // A notch at a time, as a hand turns it: an engine may merge
            // wheel events that come within one frame.
            await new Promise((resolve) => setTimeout(resolve, 250));
          };
          if (engine.cannot('wheelRepeat')) {
            // Its driver delivers the first wheel action of a session only,
            // and not even that one reliably: seen passing and failing in
            // turn on the same page.
            t.skip(`the wheel: ${engine.cannot('wheelRepeat')}`);
            await tab.close();
            return;
          }
          await turn('Тип корабля');  // focused at the start
          await turn('Тип корабля');
          await tab.waitFor("document.querySelector('[aria-label=\"Тип корабля\"]').value === 'Бэттлшип'",
            { timeout: 3000, what: 'the second class' }).catch(() => {});
          assert.equal(await tab.value('Тип корабля'), 'Бэттлшип');
          await turn('Вооружение');
          assert.equal(await tab.value('Вооружение'), '', 'a box without the focus');
          assert.equal(await tab.focusedName(), 'Тип корабля', 'the wheel takes no focus');
          await tab.close();
        });

        test('Clear empties the window; Exit ends it and it opens anew', async () => {
          const tab = await open(engine);
          await fill(tab, kWorkedExamples[1].texts);
          assert.equal(await rating(tab), '40.27');
          await tab.click('Очистить');
          for (const field of kFields) assert.equal(await tab.value(field), '', field);
          assert.equal(await tab.value('Тип корабля'), 'Тип корабля');
          assert.equal(await rating(tab), '');
          await tab.click('Выход');
          await tab.waitFor("getComputedStyle(document.querySelector('.closed-note')).display !== 'none'", { what: 'the closed note' });
          await tab.click('Открыть снова');
          await tab.waitFor("document.activeElement?.getAttribute('aria-label') === 'Тип корабля'", { what: 'the new window' });
          assert.equal(await tab.value('Корпус'), '');
          await tab.close();
        });
      });
    }

    describe('the window\'s size and the network', () => {
      let engine;
      before(async () => { engine = await startEngine(name); });
      after(async () => { await engine?.close(); });

      const windowWidth = (tab) => tab.evaluate("document.querySelector('.window').getBoundingClientRect().width");
      const factor = (tab) => tab.evaluate("Number(document.querySelector('.calculator').dataset.scale)");

      test('a desktop browser 1280 by 900 shows it at its own size, 196 by 317', async () => {
        const tab = await open(engine, { viewport: { width: 1280, height: 900 } });
        assert.equal(await factor(tab), 1);
        assert.deepEqual(await tab.evaluate("(() => { const r = document.querySelector('.window').getBoundingClientRect(); return [r.width, r.height]; })()"), [196, 317]);
        await tab.close();
      });

      test('a phone 390 by 844 at density 3 shows it as wide as the screen, and takes taps', async (t) => {
        if (engine.cannot('density')) {
          t.skip(engine.cannot('density'));
          return;
        }
        const phone = await startEngine(name, { phone: true });
        t.after(() => phone.close());
        const tab = await open(phone, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, mobile: true });
        // Within a layout unit of the screen's width: Firefox lays out in
        // sixtieths of a pixel, so its factor may be a sixtieth short, and
        // the window's 196 pixels as many sixtieths.
        assert.ok(Math.abs(await factor(tab) - 390 / 196) < 1 / 60, `scale ${await factor(tab)}`);
        const width = await windowWidth(tab);
        assert.ok(Math.abs(width - 390) < 196 / 60, `width ${width}`);
        const texts = kWorkedExamples[0].texts;
        if (phone.cannot('touch')) {
          t.diagnostic(`taps: ${phone.cannot('touch')}; the example by clicks`);
          await fill(tab, texts);
        } else {
          // A finger on a box opens its list: there is nothing to type.
          for (const [box, item, fields] of [['Тип корабля', texts[0], kFields], ['Вооружение', texts[8], []]]) {
            await tab.tap(box);
            await tab.waitFor(`document.querySelector('[aria-label=${JSON.stringify(box)}]').getAttribute('aria-expanded') === 'true'`,
              { what: `the list of ${box} open` });
            await tab.tap(item);
            for (const [i, field] of fields.entries()) {
              await tab.tap(field);
              await tab.type(texts[i + 1].replace(',', '.'));
            }
          }
        }
        assert.equal(await rating(tab), '122.60');
        await tab.close();
      });

      test('a picture that came before the first script ran starts the calculator at once, not at the wait\'s end', async () => {
        // The picture's paint is the start's signal; an engine that reports
        // no largest contentful paint (WebKit) starts on the picture's
        // arrival, which here came before the first script could listen
        // for it. The wait's 3 s cap would hide a start that missed it.
        const late = await serveFirstScriptLate(work, 1500);
        try {
          const tab = await engine.open(late.url);
          await tab.ready();
          // Times from the navigation's start: the page parsed (its first
          // script, the last of it, has run), the picture's last byte, the
          // module's request.
          const [parsed, picture, module] = await tab.evaluate(`(() => {
            const of = (file) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(file));
            return [performance.getEntriesByType('navigation')[0].domInteractive,
              of('background.jpg')?.responseEnd, of('zmr-calculate.wasm')?.startTime];
          })()`);
          assert.ok(picture < parsed - 500, `the picture came at ${picture} ms, the first script ran by ${parsed} ms`);
          assert.ok(module - parsed < 1500,
            `the module was asked for ${Math.round(module - parsed)} ms after the first script ran`);
          await tab.close();
        } finally {
          await late.close();
        }
      });

      test('after one visit, the page rates with its server gone', async () => {
        const copy = mkdtempSync(path.join(os.tmpdir(), 'zmr-offline-'));
        cpSync(site, copy, { recursive: true });
        const own = await serveSite(copy);
        try {
          const tab = await engine.open(own.url);
          await tab.ready();
          await tab.waitFor('navigator.serviceWorker.ready.then((r) => r.active?.state === "activated")',
            { timeout: 20000, what: 'the service worker active' });
          await own.cut();
          await tab.goto(own.url);
          await tab.ready();
          await fill(tab, kWorkedExamples[1].texts);
          assert.equal(await rating(tab), '40.27');
          await tab.close();
        } finally {
          await own.close().catch(() => {});
          rmSync(copy, { recursive: true, force: true });
        }
      });
    });
  });
}
