// SPDX-License-Identifier: MIT
// The page as a person uses it, in Debian's Chromium: the worked examples
// typed in, what the filters let through by each way text gets in, the
// colours as pixels, the tab order, Clear, the message and the error
// windows, Exit, the rating copied; under a Russian and an English browser.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  choose, controls, kFieldOrder, kWorkedExamples, openPage, sharedBrowserAndSite, site, typed,
} from './browser.mjs';
import { loadCalculator } from './calculator_module.mjs';

const shared = sharedBrowserAndSite();

// The pixel at client point (x, y) of the window as drawn.
async function pixel(page, x, y) {
  const box = await page.locator('.window').boundingBox();
  const shot = await page.screenshot({ clip: { x: box.x + x, y: box.y + y, width: 1, height: 1 } });
  const { PNG } = await decodePng(shot);
  return PNG;
}

// The one pixel of a 1x1 PNG screenshot, [r, g, b].
async function decodePng(buffer) {
  const zlib = await import('node:zlib');
  let offset = 8;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    if (type === 'IDAT') data.push(buffer.subarray(offset + 8, offset + 8 + length));
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  // Filter byte, then RGB(A): a single pixel's filter leaves it as it is
  // (None or Sub with nothing to its left).
  return { PNG: [raw[1], raw[2], raw[3]] };
}

async function fill(page, texts, { byTyping = true } = {}) {
  const c = controls(page);
  await choose(page, c.shipClass, texts[0]);
  for (const [i, name] of kFieldOrder.entries()) {
    await c[name].click();
    if (byTyping) await page.keyboard.type(typed(texts[i + 1]));
    else await c[name].fill(texts[i + 1]);
  }
  await choose(page, c.calibre, texts[8]);
}

for (const locale of ['ru-RU', 'en-US']) {
  // What a decimal typed with a full stop reads as in this browser.
  const decimal = (text) => (locale === 'ru-RU' ? text : text.replace(',', '.'));

  describe(`in a ${locale} browser`, () => {
    test('the worked examples typed in give their ratings', async () => {
      const { context, page, problems } = await openPage(shared.browser, shared.server.url, { locale });
      const c = controls(page);
      for (const example of kWorkedExamples) {
        await c.clear.click();
        await fill(page, example.texts);
        await assertText(c.rating, example.label);
        assert.equal(await c.speed.inputValue(), decimal(example.texts[2]));
      }
      assert.deepEqual(problems, []);
      await context.close();
    });

    test('every way text gets in passes the filters', async () => {
      const { context, page } = await openPage(shared.browser, shared.server.url, { locale, permissions: ['clipboard-read', 'clipboard-write'] });
      const c = controls(page);
      const paste = async (field, text, keys) => {
        await page.evaluate((t) => navigator.clipboard.writeText(t), text);
        await field.click();
        await field.press('Control+a');  // a control code: does nothing
        await field.selectText();
        await field.press(keys);
      };
      const cases = [
        // [field, how, text, expected, why]
        ['hull', 'type', '1a2-3', '123', 'letters and signs are dropped'],
        ['speed', 'type', '1.5.2', decimal('1,52'), 'one decimal mark, typed as a full stop'],
        ['manoeuvrability', 'type', ',5', decimal(',5'), 'a mark may come first'],
        ['hold', 'type', '123456', '1234', 'the hold takes four characters'],
        ['crew1', 'type', '1,5', '15', 'no mark in a digits field'],
        ['hull', 'Shift+Insert', '3 000 т\n7', '3000', 'a paste: the first line, its digits'],
        ['hull', 'Shift+Insert', '12\r34', '12', 'a lone carriage return ends the pasted line'],
        ['hull', 'Shift+Insert', '12\u202834', '12', 'so does a line separator, as in the desktop windows'],
        ['hold', 'Shift+Insert', '56\u20297', '56', 'and a paragraph separator'],
        ['speed', 'Shift+Insert', '14.5', decimal('14,5'), 'a pasted full stop types the mark'],
        ['crew2', 'Shift+Insert', '99999', '999', 'a paste is cut to the length limit'],
        ['closeHauled', 'Control+v', '7', '', 'Ctrl+V does nothing'],
        ['hull', 'insertText', 'x42y', '42', "a phone keyboard's or an IME's text"],
        // Typed, then keys, or more typed ("type:" and the text).
        ['speed', 'type, Backspace', '14.5', decimal('14,'), 'Backspace deletes the one character before the caret'],
        ['speed', 'type, ArrowLeft, Shift+ArrowLeft, Shift+ArrowLeft, Backspace', '14.5', '15',
          'Backspace deletes the selection, and nothing more'],
        ['speed', 'type, Backspace, Backspace, type:.7', '1.5', decimal('1,7'), 'a mark deleted may be typed again'],
        ['hold', 'type, Backspace, Backspace', '1234', '12', 'Backspace in a digits field, one character a press'],
      ];
      for (const [name, how, text, expected, why] of cases) {
        const field = c[name];
        await field.fill('');
        if (how.startsWith('type')) {
          await field.click();
          await page.keyboard.type(text);
          for (const step of how.split(', ').slice(1)) {
            if (step.startsWith('type:')) await page.keyboard.type(step.slice('type:'.length));
            else await page.keyboard.press(step);
          }
        } else if (how === 'insertText') {
          await field.click();
          await page.keyboard.insertText(text);
        } else {
          await paste(field, text, how);
        }
        assert.equal(await field.inputValue(), expected, `${name}, ${why}`);
      }
      // The field's editing shortcuts are the form's to refuse; the
      // browser's own shortcuts stay the browser's.
      await page.evaluate(() => {
        window.zmrKeys = [];
        document.addEventListener('keydown', (e) => window.zmrKeys.push(`${e.key}:${e.defaultPrevented}`));
      });
      await c.hull.click();
      for (const keys of ['Control+v', 'Control+z', 'Control+l', 'Control+Shift+i']) await page.keyboard.press(keys);
      assert.deepEqual(await page.evaluate(() => window.zmrKeys.filter((k) => !k.startsWith('Control') && !k.startsWith('Shift'))),
        ['v:true', 'z:true', 'l:false', 'i:false']);
      // Nothing typed reaches a box, Backspace included; Delete does.
      await c.shipClass.click();
      await page.keyboard.press('End');
      await page.keyboard.type('Бриг');
      await page.keyboard.press('Backspace');
      assert.equal(await c.shipClass.inputValue(), 'Тип корабля');
      await page.keyboard.press('Home');
      await page.keyboard.press('Delete');
      assert.equal(await c.shipClass.inputValue(), 'ип корабля');
      // The arrows choose the next item.
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('ArrowDown');
      assert.equal(await c.shipClass.inputValue(), 'Бэттлшип');
      await context.close();
    });

    test('the focused input is white, the others grey, Tab goes round in the window\'s order', async () => {
      const { context, page } = await openPage(shared.browser, shared.server.url, { locale });
      const c = controls(page);
      const order = ['Тип корабля', 'Корпус', 'Скорость', 'Маневренность', 'Бейдевинд', 'Трюм',
        'Команда м/о, слева', 'Команда м/о, справа', 'Вооружение', 'Тип корабля'];
      const seen = [await focusedName(page)];
      for (let i = 1; i < order.length; i++) {
        await page.keyboard.press('Tab');
        seen.push(await focusedName(page));
      }
      assert.deepEqual(seen, order);
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focusedName(page), 'Вооружение');
      // Pixels inside the hull field and the calibre box: the focused box
      // white, the hull the form's grey, painted solid.
      assert.deepEqual(await pixel(page, 140, 40), [128, 128, 128]);
      assert.deepEqual(await pixel(page, 140, 225), [255, 255, 255]);
      await c.hull.click();
      assert.deepEqual(await pixel(page, 140, 40), [255, 255, 255]);
      assert.deepEqual(await pixel(page, 140, 225), [128, 128, 128]);
      // A click on a button leaves the focus where it was.
      await c.clear.click();
      assert.equal(await focusedName(page), 'Тип корабля', 'Clear moved it to the class box');
      await c.hull.click();
      await page.locator('#Image1').click({ position: { x: 60, y: 240 } });
      await c.rating.click();
      assert.equal(await focusedName(page), 'Корпус');
      await context.close();
    });

    test('Clear empties the inputs and the rating and focuses the class box', async () => {
      const { context, page } = await openPage(shared.browser, shared.server.url, { locale });
      const c = controls(page);
      await fill(page, kWorkedExamples[0].texts);
      await assertText(c.rating, '122.60');
      await c.closeHauled.click();
      await c.clear.click();
      for (const name of kFieldOrder) assert.equal(await c[name].inputValue(), '', name);
      assert.equal(await c.calibre.inputValue(), '');
      assert.equal(await c.shipClass.inputValue(), 'Тип корабля');
      assert.equal(await c.rating.textContent(), '');
      assert.equal(await focusedName(page), 'Тип корабля');
      assert.deepEqual(await pixel(page, 20, 10), [255, 255, 255]);
      assert.deepEqual(await pixel(page, 140, 132), [128, 128, 128], 'the close-hauled field greyed');
      await context.close();
    });

    test('the message and the error are modal windows that Enter and Escape close', async () => {
      const { context, page } = await openPage(shared.browser, shared.server.url, { locale });
      const c = controls(page);
      // All eight values without a class: the message.
      for (const [i, name] of kFieldOrder.entries()) await c[name].fill(kWorkedExamples[0].texts[i + 1]);
      await choose(page, c.calibre, '24');
      const dialog = page.getByRole('dialog');
      await dialog.waitFor();
      assert.equal(await dialog.locator('.message-title').textContent(), 'ZMR calculate');
      assert.equal(await dialog.locator('.message-text').textContent(), 'Не вбран тип корабля');
      assert.equal(await page.evaluate(() => document.querySelector('dialog').matches(':modal')), true);
      await page.keyboard.press('Enter');
      await dialog.waitFor({ state: 'hidden' });
      assert.equal(await focusedName(page), 'Вооружение', 'the focus is back where it was');
      assert.equal(await page.evaluate(() => document.activeElement.selectionStart === document.activeElement.selectionEnd ||
        document.activeElement.selectionEnd !== document.activeElement.value.length), true,
      'coming back is no new entry: nothing selected');

      // A class box text that names no class, with every coefficient still
      // zero: the division by the class divisor fails.
      await c.shipClass.click();
      await page.keyboard.press('Home');
      await page.keyboard.press('Delete');
      await dialog.waitFor();
      assert.equal(await dialog.locator('.message-text').textContent(), 'Floating point division by zero.');
      assert.equal(await dialog.evaluate((d) => d.classList.contains('error')), true);
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'hidden' });
      assert.equal(await focusedName(page), 'Тип корабля');
      await context.close();
    });

    test('the rating can be selected and copied', async () => {
      const { context, page } = await openPage(shared.browser, shared.server.url, { locale, permissions: ['clipboard-read', 'clipboard-write'] });
      const c = controls(page);
      await fill(page, kWorkedExamples[2].texts);
      await assertText(c.rating, '194.83');
      await c.rating.dblclick();
      assert.equal(await page.evaluate(() => getSelection().toString()), '194.83');
      assert.equal(await focusedName(page), 'Вооружение', 'the rating takes no focus');
      await page.keyboard.press('Control+c');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '194.83');
      await context.close();
    });
  });
}

describe('the window drawn before the module comes', () => {
  test('has every text of the form\'s description and of the form\'s start, and each box its items', async () => {
    // The module, as the page has it, under node: its description and the
    // texts its form starts with.
    const calculator = await loadCalculator(site);
    const described = calculator.describe();
    calculator.start();
    const startTexts = described.inputs.map((row, input) =>
      calculator.orders.findLast((o) => o.order === 'showText' && o.input === input)?.text);
    calculator.stop();

    // The page with its module asked for and never answered: what shows is
    // index.html's alone.
    const context = await shared.browser.newContext({ locale: 'ru-RU' });
    await context.route(/zmr-calculate\.wasm$/, () => {});
    const page = await context.newPage();
    const asked = page.waitForRequest(/zmr-calculate\.wasm$/);
    await page.goto(shared.server.url, { waitUntil: 'domcontentloaded' });
    await asked;
    // By id, as the form names them: the slash is hidden from a screen
    // reader, the buttons are named by their labels.
    const drawn = await page.evaluate(() => {
      const byId = (id) => document.getElementById(id);
      const description = JSON.parse(byId('zmr-description').textContent);
      return {
        ready: document.querySelector('.calculator').dataset.ready ?? null,
        description,
        controls: Object.fromEntries(description.controls.map((c) => [c.control, byId(c.designerName)?.textContent ?? null])),
        texts: description.inputs.map((row) => byId(row.designerName)?.value ?? null),
        items: description.inputs.map((row) => {
          const list = byId(byId(row.designerName)?.getAttribute('aria-controls') ?? '');
          return list ? [...list.querySelectorAll('[role="option"]')].map((o) => o.textContent) : [];
        }),
      };
    });
    await context.close();
    assert.equal(drawn.ready, null, 'the module was held back');
    assert.deepEqual(drawn.description, described, 'the page carries its module\'s description');
    assert.deepEqual(drawn.controls, Object.fromEntries(described.controls.map((c) => [c.control, c.text])),
      'the slash, the buttons, the picture and the rating');
    assert.deepEqual(drawn.texts, startTexts, 'the inputs\' texts');
    assert.deepEqual(drawn.items, described.inputs.map((row) => row.items), 'the boxes\' lists');
  });
});

describe('Exit', () => {
  test('in a tab the user opened, the calculator ends and can be opened again', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url);
    const c = controls(page);
    await c.hull.fill('3000');
    await c.exit.click();
    await page.locator('.closed-note').waitFor();
    assert.equal(await page.locator('.window-frame').isVisible(), false);
    await page.getByRole('button', { name: 'Открыть снова' }).click();
    await c.hull.waitFor();
    assert.equal(await c.hull.inputValue(), '', 'a new window');
    assert.equal(await focusedName(page), 'Тип корабля');
    await fill(page, kWorkedExamples[1].texts);
    await assertText(c.rating, '40.27');
    await context.close();
  });

  test('a window a script opened is closed', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url);
    const [popup] = await Promise.all([
      page.waitForEvent('popup'),
      page.evaluate((url) => { window.open(url, '_blank', 'popup'); }, shared.server.url),
    ]);
    await popup.waitForSelector('.calculator[data-ready="true"]');
    const closed = popup.waitForEvent('close');
    // The window may be gone before the click has been seen through.
    await controls(popup).exit.click({ noWaitAfter: true }).catch((error) => {
      if (!popup.isClosed()) throw error;
    });
    await closed;
    assert.equal(popup.isClosed(), true);
    await context.close();
  });
});

describe('the mouse wheel', () => {
  test('steps the item of the focused box and leaves every other input alone', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url);
    const c = controls(page);
    const turn = async (locator) => {
      await locator.hover();
      await page.mouse.wheel(0, 100);
    };
    await turn(c.shipClass);  // focused at the start
    await turn(c.shipClass);
    assert.equal(await c.shipClass.inputValue(), 'Бэттлшип');
    await turn(c.calibre);
    assert.equal(await c.calibre.inputValue(), '', 'a box without the focus');
    await c.hull.fill('3000');
    await turn(c.hull);
    assert.equal(await c.hull.inputValue(), '3000');
    assert.equal(await focusedName(page), 'Корпус', 'the wheel takes no focus');
    await context.close();
  });
});

describe('an input method', () => {
  test('a composition shows as it is composed and is filtered when it ends', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url);
    const c = controls(page);
    const ime = await context.newCDPSession(page);
    const compose = async (field, text) => {
      await field.click();
      await ime.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      const composing = await field.inputValue();
      await ime.send('Input.insertText', { text });
      return [composing, await field.inputValue()];
    };
    assert.deepEqual(await compose(c.hull, 'ж12'), ['ж12', '12']);
    assert.deepEqual(await compose(c.speed, '1.5'), ['1.5', '1,5']);
    await context.close();
  });
});

describe('the browser\'s language', () => {
  test('a change of language brings its decimal separator, as new regional settings do', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url, { locale: 'en-US' });
    const c = controls(page);
    await c.speed.click();
    await page.keyboard.type('14,5');
    assert.equal(await c.speed.inputValue(), '14.5');
    await page.evaluate(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['ru-RU'], configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    });
    await c.manoeuvrability.click();
    await page.keyboard.type('35.2');
    assert.equal(await c.manoeuvrability.inputValue(), '35,2');
    await context.close();
  });
});

describe('a screen reader', () => {
  test('finds every control by its role and name, the rating by "Рейтинг"', async () => {
    const { context, page } = await openPage(shared.browser, shared.server.url);
    const c = controls(page);
    for (const [name, locator] of Object.entries(c)) assert.equal(await locator.count(), 1, name);
    await fill(page, kWorkedExamples[0].texts);
    const snapshot = await page.locator('.window').ariaSnapshot();
    assert.match(snapshot, /status "Рейтинг": "?122\.60"?/);
    assert.match(snapshot, /combobox "Тип корабля"/);
    await context.close();
  });
});

async function focusedName(page) {
  return page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? null);
}

async function assertText(locator, text) {
  const deadline = Date.now() + 5000;
  let got;
  do {
    got = await locator.textContent();
    if (got === text) return;
    await new Promise((resolve) => setTimeout(resolve, 20));
  } while (Date.now() < deadline);
  assert.equal(got, text);
}
