// SPDX-License-Identifier: MIT
// The page before and as its module arrives: index.html draws the whole
// window on its own, the module then takes it over without moving or
// repainting anything; and what a page's readers and robots look for in it
// (a description, a heading, landmarks in every state, the English error
// text marked as English, the form's own grey).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  controls, decodePng, kFieldOrder, kWorkedExamples, sharedBrowserAndSite, watch, windowFontsLoaded,
} from './browser.mjs';

const shared = sharedBrowserAndSite();

// A page whose module (its loader and its WebAssembly) is held back: its
// requests are answered only when `release` is called.
async function pageWithModuleHeldBack(options = {}) {
  const context = await shared.browser.newContext({ locale: 'ru-RU', ...options });
  const held = [];
  let released = false;
  await context.route(/zmr-calculate\.(wasm|js)$/, (route) => {
    if (released) route.continue();
    else held.push(route);
  });
  const page = await context.newPage();
  const problems = watch(page);
  // The page never loads in full: its held scripts keep it parsing.
  await page.goto(shared.server.url, { waitUntil: 'commit' });
  // The page asks for its module once the picture is on the screen: then
  // it is held.
  for (const start = Date.now(); !held.some((route) => route.request().url().endsWith('.wasm'));) {
    if (Date.now() - start > 10_000) throw new Error('the page never asked for its module');
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  // All the page draws without the module: its picture and its fonts.
  await page.waitForFunction(windowFontsLoaded);
  const release = async () => {
    released = true;
    for (const route of held) await route.continue();
    await page.waitForSelector('.calculator[data-ready="true"]');
  };
  return { context, page, problems, release, held };
}

// Where every element of the window lies, by its id.
async function places(page) {
  return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('.window [id]')]
    .filter((element) => element.getClientRects().length > 0)
    .map((element) => {
      const r = element.getBoundingClientRect();
      return [element.id, [r.x, r.y, r.width, r.height]];
    })));
}

// How many pixels of two PNGs of one size differ by more than a trace in
// any channel, counted in a blank page of the same browser.
async function differingPixels(context, a, b) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ([first, second]) => {
      const pixels = async (base64) => {
        const image = new Image();
        image.src = `data:image/png;base64,${base64}`;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height).data;
      };
      const [p, q] = [await pixels(first), await pixels(second)];
      if (p.length !== q.length) return Infinity;
      let differing = 0;
      for (let i = 0; i < p.length; i += 4) {
        if (Math.max(Math.abs(p[i] - q[i]), Math.abs(p[i + 1] - q[i + 1]), Math.abs(p[i + 2] - q[i + 2])) > 8) differing++;
      }
      return differing;
    }, [a.toString('base64'), b.toString('base64')]);
  } finally {
    await page.close();
  }
}

// The page's layout shift so far, summed.
function layoutShift(page) {
  return page.evaluate(() => new Promise((resolve) => {
    if (!PerformanceObserver.supportedEntryTypes.includes('layout-shift')) resolve(0);
    new PerformanceObserver((list) => resolve(list.getEntries().reduce((sum, e) => sum + e.value, 0)))
      .observe({ type: 'layout-shift', buffered: true });
    setTimeout(() => resolve(0), 200);
  }));
}

describe('before the module arrives', () => {
  test('the whole window is drawn, and the module takes it over without a change', async () => {
    const { context, page, problems, release, held } = await pageWithModuleHeldBack({
      viewport: { width: 1280, height: 900 },
    });
    assert.ok(held.some((route) => route.request().url().endsWith('.wasm')), 'the module is held back');
    assert.equal(await page.locator('.calculator').getAttribute('data-ready'), null);
    const c = controls(page);
    // Every control, where the form puts it, with its first texts.
    for (const [name, locator] of Object.entries(c)) assert.equal(await locator.isVisible(), true, name);
    assert.equal(await c.shipClass.inputValue(), 'Тип корабля');
    assert.equal(await c.clear.textContent(), 'Очистить');
    const window = page.locator('.window');
    assert.deepEqual(await window.boundingBox().then((b) => [b.width, b.height]), [196, 317]);
    const shot = await window.screenshot();
    const before = await places(page);

    await release();
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('.window input')]
      .filter((input) => input.readOnly || input.disabled).map((input) => input.id)), [], 'every input takes text');
    // The focus went into the class box; without it, the window is what it
    // was before the module came, pixel for pixel.
    assert.deepEqual(await places(page), before, 'nothing moved');
    await page.evaluate(() => document.activeElement.blur());
    await page.mouse.move(0, 0);
    const after = await window.screenshot();
    assert.equal(await differingPixels(context, shot, after), 0, 'nothing was drawn anew');
    assert.equal(await layoutShift(page), 0, 'layout shift');
    assert.deepEqual(problems, []);
    await context.close();
  });

  test('the page asks for its module, its script and its fonts only once the picture is on the screen', async () => {
    const context = await shared.browser.newContext({ locale: 'ru-RU' });
    const page = await context.newPage();
    await page.goto(shared.server.url);
    await page.waitForSelector('.calculator[data-ready="true"]');
    const times = await page.evaluate(() => new Promise((resolve) => {
      new PerformanceObserver((list) => {
        const painted = list.getEntries().find((entry) => entry.url.endsWith('/background.jpg'));
        const asked = (file) => performance.getEntriesByType('resource')
          .find((entry) => entry.name.endsWith(`/${file}`))?.startTime;
        resolve({
          painted: painted?.startTime,
          module: asked('zmr-calculate.wasm'),
          loader: asked('zmr-calculate.js'),
          script: asked('calculator-page.js'),
          bold: asked('zmr-sans-bold.woff2'),
          regular: asked('zmr-sans-regular.woff2'),
        });
      }).observe({ type: 'largest-contentful-paint', buffered: true });
    }));
    assert.ok(times.painted > 0, `the picture's paint: ${JSON.stringify(times)}`);
    assert.ok(times.module > times.painted, `the module asked for after the paint: ${JSON.stringify(times)}`);
    for (const file of ['loader', 'script', 'bold', 'regular']) {
      assert.ok(times[file] > times.painted, `${file} asked for after the paint: ${JSON.stringify(times)}`);
    }
    await context.close();
  });

  test('a picture that fails or never comes holds the calculator back only for a while', async () => {
    // The page waits for an unreported picture at most 3 s; a failed one
    // it does not wait for at all.
    for (const { why, answer, askedBefore } of [
      { why: 'the picture missing', answer: (route) => route.fulfill({ status: 404, body: '' }), askedBefore: 2_500 },
      { why: 'the picture never answered', answer: () => {}, askedBefore: Infinity },
    ]) {
      const context = await shared.browser.newContext({ locale: 'ru-RU' });
      await context.route(/background\.jpg$/, answer);
      const page = await context.newPage();
      await page.goto(shared.server.url, { waitUntil: 'commit' });
      await page.waitForSelector('.calculator[data-ready="true"]', { timeout: 15_000 });
      const asked = await page.evaluate(() => performance.getEntriesByType('resource')
        .find((entry) => entry.name.endsWith('/zmr-calculate.wasm'))?.startTime);
      assert.ok(asked < askedBefore, `${why}: the module asked for at ${asked} ms`);
      const c = controls(page);
      await c.hull.pressSequentially('3000');
      assert.equal(await c.hull.inputValue(), '3000', why);
      await context.close();
    }
  });

  test('the window\'s own font replaces the first one whole, or not at all, moving nothing', async () => {
    // One face alone would draw the other's texts: the bold one lacks most
    // of the licence line's characters, which then come from another font.
    for (const { why, missing, ownFont } of [
      { why: 'both faces come', missing: null, ownFont: true },
      { why: 'the regular face missing', missing: /zmr-sans-regular\.woff2$/, ownFont: false },
      { why: 'the bold face missing', missing: /zmr-sans-bold\.woff2$/, ownFont: false },
    ]) {
      const context = await shared.browser.newContext({ locale: 'ru-RU', viewport: { width: 1280, height: 900 } });
      if (missing) await context.route(missing, (route) => route.fulfill({ status: 404, body: '' }));
      const page = await context.newPage();
      const problems = watch(page);
      await page.goto(shared.server.url);
      await page.waitForSelector('.calculator[data-ready="true"]');
      const faces = await page.evaluate(() => [...document.fonts]
        .filter((face) => face.family.includes('ZMR Sans')).map((face) => face.status));
      assert.deepEqual(faces, ownFont ? ['loaded', 'loaded'] : [], why);
      const shifts = await page.evaluate(() => new Promise((resolve) => {
        new PerformanceObserver((list) => resolve(list.getEntries().map((e) => e.sources.map((s) => s.node?.className))))
          .observe({ type: 'layout-shift', buffered: true });
        setTimeout(() => resolve([]), 200);
      }));
      assert.deepEqual(shifts, [], `${why}: layout shifts`);
      assert.deepEqual(problems.filter((p) => !/404/.test(p)), [], why);
      await context.close();
    }
  });

  test('each box\'s arrow lies on the rows the layout gives it, as in the desktop windows', async () => {
    const { context, page } = await pageWithModuleHeldBack({ viewport: { width: 1280, height: 900 } });
    const description = JSON.parse(await page.locator('#zmr-description').textContent());
    const shot = decodePng(await page.locator('.window').screenshot());
    // The rows of the arrow's middle column that are dark, within the box.
    const darkRows = description.inputs.filter((row) => row.kind === 'box').map(({ rect }) => {
      const m = description.makeUp;
      const x = rect.left + rect.width - m.boxFrame - m.boxButton + m.arrow.left + (m.arrow.width - 1) / 2;
      const rows = [];
      for (let y = rect.top; y < rect.top + rect.height; y++) {
        const [r, g, b] = shot.at(x, y);
        if (r + g + b < 150) rows.push(y);
      }
      return rows;
    });
    // The class box's arrow on client rows 14 to 18, the calibre box's on
    // 231 to 235, as the Qt and the Win32 window draw them.
    const rows = (from) => Array.from({ length: description.makeUp.arrow.height }, (_, i) => from + i);
    assert.deepEqual(darkRows, [rows(14), rows(231)]);
    await context.close();
  });

  test('a phone draws it at its factor from the first paint', async () => {
    const { context, page, release } = await pageWithModuleHeldBack({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const box = await page.locator('.window').boundingBox();
    assert.ok(Math.abs(box.width - 390) < 1, `window ${box.width} wide`);
    const before = await places(page);
    await release();
    assert.deepEqual(await places(page), before, 'nothing moved');
    await context.close();
  });
});

// The failure note shown in place of the window, within `ms`.
async function failureNote(page, ms = 10_000) {
  const note = page.locator('.failed-note');
  await note.waitFor({ state: 'visible', timeout: ms });
  return note.textContent();
}

describe('what is done before the start', () => {
  test('keys, pastes and entries held until the form starts go through its rules, in order', async () => {
    const decimal = '14,5';
    const cases = [
      // [what the person does, what each input then shows, where the focus is, why]
      [async (page, c) => { await c.hull.click(); await page.keyboard.type('12a3'); },
        { hull: '123' }, 'hull', 'typed: the filter drops the letter'],
      [async (page, c) => { await c.hull.click(); await page.keyboard.type('12a3'); await page.keyboard.press('Backspace'); },
        { hull: '12' }, 'hull', 'Backspace deletes what the filter passed'],
      [async (page, c) => { await c.hold.click(); await page.keyboard.type('123456'); },
        { hold: '1234' }, 'hold', 'the length limit'],
      [async (page, c) => {
        await c.hull.click(); await page.keyboard.type('1'); await page.keyboard.press('Tab');
        await page.keyboard.type('14.5');
      }, { hull: '1', speed: decimal }, 'speed', 'Tab enters the next input; a full stop types the mark'],
      [async (page, c) => {
        await page.evaluate(() => navigator.clipboard.writeText('3 000 т\n7'));
        await c.hull.click(); await page.keyboard.press('Shift+Insert');
      }, { hull: '3000' }, 'hull', 'a paste: its first line, filtered'],
      [async (page, c) => { await c.shipClass.click(); await page.keyboard.press('ArrowDown'); },
        { shipClass: 'Мановар' }, 'shipClass', 'a box steps to its first item'],
    ];
    for (const [act, expected, focused, why] of cases) {
      const { context, page, problems, release } = await pageWithModuleHeldBack({
        permissions: ['clipboard-read', 'clipboard-write'],
      });
      const c = controls(page);
      await act(page, c);
      for (const name of Object.keys(expected)) {
        assert.equal(await c[name].inputValue(), name === 'shipClass' ? 'Тип корабля' : '', `${why}: ${name} before the start`);
      }
      await release();
      for (const [name, text] of Object.entries(expected)) assert.equal(await c[name].inputValue(), text, `${why}: ${name}`);
      const focus = await page.evaluate(() => document.activeElement.getAttribute('aria-label'));
      assert.equal(focus, await c[focused].getAttribute('aria-label'), `${why}: the focus`);
      assert.equal(await c[focused].evaluate((e) => (e.closest('.box') ?? e).classList.contains('white')), true,
        `${why}: the entered input is white`);
      assert.deepEqual(problems, [], why);
      await context.close();
    }
  });

  test('a file that does not come, or comes broken, says so and asks for a reload', async () => {
    const corrupt = async (route) => {
      const response = await route.fetch();
      const body = await response.body();
      body[body.length >> 1] ^= 0xff;
      body[8] ^= 0xff;
      await route.fulfill({ response, body });
    };
    for (const [file, answer, why] of [
      [/zmr-calculate\.wasm$/, (route) => route.fulfill({ status: 404, body: '' }), 'the module missing'],
      [/zmr-calculate\.js$/, (route) => route.fulfill({ status: 404, body: '' }), 'the loader missing'],
      [/calculator-page\.js$/, (route) => route.fulfill({ status: 404, body: '' }), 'the page\'s script missing'],
      [/zmr-calculate\.wasm$/, corrupt, 'the module\'s bytes broken'],
      [/zmr-calculate\.wasm$/, (route) => route.abort('failed'), 'the network failing'],
    ]) {
      const context = await shared.browser.newContext({ locale: 'ru-RU' });
      await context.route(file, answer);
      const page = await context.newPage();
      const errors = [];
      page.on('console', (message) => { if (/did not start/.test(message.text())) errors.push(message.text()); });
      await page.goto(shared.server.url, { waitUntil: 'commit' });
      const note = await failureNote(page);
      assert.match(note, /обновите страницу/i, why);
      assert.doesNotMatch(note, /браузер/, why);
      assert.equal(await page.locator('.window').isVisible(), false, `${why}: no window that looks ready`);
      assert.equal(errors.length, 1, `${why}: the cause logged once: ${errors}`);
      await context.close();
    }
  });

  test('a browser without WebAssembly is told so', async () => {
    const context = await shared.browser.newContext({ locale: 'ru-RU' });
    await context.addInitScript(() => { delete globalThis.WebAssembly; });
    const page = await context.newPage();
    await page.goto(shared.server.url, { waitUntil: 'commit' });
    assert.match(await failureNote(page), /другом браузере/);
    await context.close();
  });

  test('parts of the page that do not fit together fail loud, naming what is missing', async () => {
    const patched = (pattern, from, to) => async (route) => {
      const response = await route.fetch();
      const text = await response.text();
      assert.ok(text.includes(from), `${pattern}: ${from} not found`);
      await route.fulfill({ response, body: text.replace(from, to) });
    };
    for (const [file, patch, missing] of [
      [/calculator-page\.js$/, ['showError: (text) =>', 'showErrorNot: (text) =>'], 'showError'],
      [/zmr-calculate\.js$/, ['"_zmr_wheel_turns"', '"_zmr_wheel_turns_not"'], '_zmr_wheel_turns'],
    ]) {
      const context = await shared.browser.newContext({ locale: 'ru-RU' });
      await context.route(file, patched(file, ...patch));
      const page = await context.newPage();
      await page.goto(shared.server.url, { waitUntil: 'commit' });
      const note = await failureNote(page);
      assert.ok(note.includes(missing), `${missing}: ${note}`);
      assert.match(note, /обновите страницу/i);
      await context.close();
    }
  });

  test('the window\'s font never holds the start, and moves nothing when it comes late', async () => {
    const context = await shared.browser.newContext({ locale: 'ru-RU', viewport: { width: 1280, height: 900 } });
    const heldFonts = [];
    await context.route(/zmr-sans-(regular|bold)\.woff2$/, (route) => { heldFonts.push(route); });
    const page = await context.newPage();
    const started = Date.now();
    await page.goto(shared.server.url, { waitUntil: 'commit' });
    const c = controls(page);
    await c.hull.click();
    await page.keyboard.type('12');
    await page.waitForFunction(() => document.activeElement?.value === '12', null, { timeout: 5_000 });
    assert.ok(Date.now() - started < 5_000, `"12" shown ${Date.now() - started} ms after the load`);
    const before = await places(page);
    for (const route of heldFonts) await route.continue();
    await page.waitForFunction(windowFontsLoaded);
    assert.deepEqual(await places(page), before, 'nothing moved');
    assert.equal(await layoutShift(page), 0, 'layout shift');
    await context.close();
  });
});

describe('what readers and robots find', () => {
  test('a description, a heading, and the licence line at 12 px in a footer', async () => {
    const { context, page } = await pageWithModuleHeldBack();
    const description = await page.locator('meta[name="description"]').getAttribute('content');
    assert.ok(description && description.length > 50, `description: ${description}`);
    assert.equal(await page.getByRole('heading', { level: 1 }).count(), 1);
    const notices = page.getByRole('contentinfo').getByRole('link');
    assert.match(await notices.textContent(), /Лицензии/);
    assert.ok(parseFloat(await notices.evaluate((a) => getComputedStyle(a).fontSize)) >= 12);
    await context.close();
  });

  test('every state keeps its landmarks, after "Выход" too', async () => {
    const { context, page, release } = await pageWithModuleHeldBack();
    const landmarks = async () => [await page.getByRole('main').count(), await page.getByRole('contentinfo').count()];
    assert.deepEqual(await landmarks(), [1, 1], 'before the module');
    await release();
    assert.deepEqual(await landmarks(), [1, 1], 'the window');
    await controls(page).exit.click();
    await page.locator('.closed-note').waitFor();
    assert.deepEqual(await landmarks(), [1, 1], 'closed');
    assert.equal(await page.getByRole('main').getByRole('button', { name: 'Открыть снова' }).isVisible(), true,
      'the way back is in the main landmark');
    await context.close();
  });

  test('the model\'s English error text is marked as English, the page\'s message as Russian', async () => {
    const { context, page, release } = await pageWithModuleHeldBack();
    await release();
    const c = controls(page);
    const text = page.locator('.message-text');
    const language = () => text.evaluate((element) => element.closest('[lang]').lang);
    for (const [i, name] of kFieldOrder.entries()) await c[name].fill(kWorkedExamples[0].texts[i + 1]);
    await c.calibre.click();
    await page.keyboard.press('Alt+ArrowDown');
    await page.getByRole('option', { name: '24', exact: true }).click();
    await page.getByRole('dialog').waitFor();
    assert.equal(await text.textContent(), 'Не вбран тип корабля');
    assert.equal(await language(), 'ru');
    await page.keyboard.press('Enter');
    // A class text that names no class: the division by its divisor fails.
    await c.shipClass.click();
    await page.keyboard.press('Home');
    await page.keyboard.press('Delete');
    await page.getByRole('dialog').waitFor();
    assert.equal(await text.textContent(), 'Floating point division by zero.');
    assert.equal(await language(), 'en');
    await context.close();
  });

  test('an input without the focus is the form\'s grey, solid, whatever the engine\'s grey text', async () => {
    const { context, page } = await pageWithModuleHeldBack();
    const background = (name) => controls(page)[name].evaluate((e) => getComputedStyle(e).backgroundColor);
    // The colour as the style names it: a system colour would be resolved
    // by each engine its own way (Firefox 109, WebKit none).
    const named = await page.evaluate(() => getComputedStyle(document.querySelector('.calculator'))
      .getPropertyValue('--grey').trim());
    assert.equal(named, 'rgb(128, 128, 128)');
    assert.equal(await background('hull'), 'rgb(128, 128, 128)');
    assert.equal(await background('crew2'), 'rgb(128, 128, 128)');
    await context.close();
  });
});

describe('the phone\'s dialogs', () => {
  test('are drawn at the window\'s factor, their button a finger\'s size', async () => {
    const context = await shared.browser.newContext({
      locale: 'ru-RU', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    await page.goto(shared.server.url);
    await page.waitForSelector('.calculator[data-ready="true"]');
    const factor = Number(await page.locator('.calculator').getAttribute('data-scale'));
    const c = controls(page);
    await c.calibre.tap();
    await page.getByRole('option', { name: '24', exact: true }).tap();
    for (const [i, name] of kFieldOrder.entries()) {
      await c[name].tap();
      await page.keyboard.insertText(kWorkedExamples[0].texts[i + 1].replace(',', '.'));
    }
    const dialog = page.getByRole('dialog');
    await dialog.waitFor();
    const windowFont = 14;
    const font = parseFloat(await dialog.evaluate((d) => getComputedStyle(d).fontSize));
    assert.ok(Math.abs(font - windowFont * factor) < 0.5, `font ${font} at factor ${factor}`);
    const ok = await dialog.getByRole('button', { name: 'OK' }).boundingBox();
    assert.ok(ok.width >= 24 && ok.height >= 24 * factor - 1, `OK ${ok.width} by ${ok.height}`);
    await context.close();
  });
});
