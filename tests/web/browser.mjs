// SPDX-License-Identifier: MIT
// What the page tests share: Debian's Chromium driven by playwright-core
// (no browser of its own downloaded), the site served on the loopback
// address, and the page's controls found as a screen reader finds them, by
// their roles and names.
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const require = createRequire(import.meta.url);
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.ZMR_WEB_SITE || path.join(root, 'out/web');
const { serve } = require(path.join(root, 'tools/serve-web'));

export async function launch() {
  return chromium.launch({
    executablePath: process.env.ZMR_CHROMIUM || '/usr/bin/chromium',
    // As root, without the sandbox; nothing of Google's services, which
    // this machine's network refuses.
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-features=Translate,MediaRouter,OptimizationHints'],
  });
}

export async function serveSite(dir = site) {
  const server = await serve(dir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    // The bytes sent since the last call.
    takeBytesSent: () => {
      const sent = server.bytesSent;
      server.bytesSent = 0;
      return sent;
    },
    close: () => new Promise((resolve) => server.close(resolve)),
    // Requests whose address matches `pattern` answered only once
    // release() is called, in any engine.
    hold: (pattern) => server.hold(pattern),
    heldRequests: () => (server.held ? server.held.waiting.length : 0),
    release: () => server.release(),
    // The network gone at once: no new connection, the open ones dropped.
    cut: () => {
      server.close();
      server.closeAllConnections();
    },
  };
}

// One browser and the site on loopback for a whole test file: `browser` and
// `server` are there from the first test on, and both end after the last.
export function sharedBrowserAndSite() {
  const shared = {};
  before(async () => {
    shared.browser = await launch();
    shared.server = await serveSite();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}

// A fresh browser context in the locale given, with what a test asks.
export async function openPage(browser, url, options = {}) {
  const { locale = 'ru-RU', ...rest } = options;
  const context = await browser.newContext({ locale, ...rest });
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(url);
  await page.waitForSelector('.calculator[data-ready="true"]');
  return { context, page, problems };
}

// In the page: the picture arrived and both faces of the window's own font
// loaded (they come after the picture, from the page's script).
export function windowFontsLoaded() {
  return document.querySelector('.picture')?.complete &&
    [...document.fonts].filter((face) => face.family.includes('ZMR Sans') && face.status === 'loaded').length === 2;
}

// Requests to another origin, policy violations and errors the page meets.
export function watch(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || /Content.Security.Policy|Refused/i.test(message.text())) {
      problems.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  return problems;
}

// The nine inputs, the rating and the buttons, by role and accessible name.
export function controls(page) {
  return {
    shipClass: page.getByRole('combobox', { name: 'Тип корабля', exact: true }),
    hull: page.getByRole('textbox', { name: 'Корпус', exact: true }),
    speed: page.getByRole('textbox', { name: 'Скорость', exact: true }),
    manoeuvrability: page.getByRole('textbox', { name: 'Маневренность', exact: true }),
    closeHauled: page.getByRole('textbox', { name: 'Бейдевинд', exact: true }),
    hold: page.getByRole('textbox', { name: 'Трюм', exact: true }),
    crew1: page.getByRole('textbox', { name: 'Команда м/о, слева', exact: true }),
    crew2: page.getByRole('textbox', { name: 'Команда м/о, справа', exact: true }),
    calibre: page.getByRole('combobox', { name: 'Вооружение', exact: true }),
    rating: page.getByRole('status', { name: 'Рейтинг', exact: true }),
    clear: page.getByRole('button', { name: 'Очистить', exact: true }),
    exit: page.getByRole('button', { name: 'Выход', exact: true }),
  };
}

export const kFieldOrder = ['hull', 'speed', 'manoeuvrability', 'closeHauled', 'hold', 'crew1', 'crew2'];

export const kWorkedExamples = [
  { texts: ['Фрегат', '3000', '14,5', '35,2', '0,45', '2000', '150', '450', '24'], label: '122.60' },
  { texts: ['Баркас', '800', '13,2', '50,5', '0,6', '300', '40', '60', '12'], label: '40.27' },
  { texts: ['Мановар', '12000', '11,7', '22,1', '0,3', '5000', '800', '999', '42'], label: '194.83' },
];

// The decimal mark typed as the user of `locale` types it: a full stop,
// which the filter turns into the separator.
export function typed(text) {
  return text.replace(',', '.');
}

// Chooses a box's item as a person does: opens the list and clicks it.
export async function choose(page, box, item) {
  await box.click();
  await page.keyboard.press('Alt+ArrowDown');
  await page.getByRole('option', { name: item, exact: true }).click();
}

// --- the three engines behind one small interface ---------------------------
//
// A test written against `startEngine(name)` runs as a person uses the page
// in Chromium (playwright-core), Firefox (Debian's firefox-esr, WebDriver
// BiDi through puppeteer-core) and WebKit (Debian's WebKitWebDriver driving
// MiniBrowser on an Xvfb of its own, over WebDriver's HTTP): every click is
// the pointer at a control's place, every key a key, every colour a pixel of
// a screenshot. What an engine cannot do is named in `cannot`, so that a test
// skips that case and says why.

export const kEngines = ['chromium', 'firefox', 'webkit'];

const kFirefox = process.env.ZMR_FIREFOX || '/usr/bin/firefox-esr';
const kWebKitDriver = process.env.ZMR_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const kMiniBrowser = process.env.ZMR_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// What each engine's driver cannot do here, and why; a test asks with
// `engine.cannot(what)`, which gives the reason or null.
const kCannot = {
  chromium: {},
  firefox: {
    offlineSwitch: 'puppeteer-core has no offline switch for Firefox; the server is stopped instead',
  },
  webkit: {
    touch: 'WebKitGTK\'s WebDriver emulates no touch screen',
    density: 'WebKitGTK\'s MiniBrowser is no phone: its window is at least 447 CSS pixels wide (its toolbar), ' +
      'its density the display\'s',
    offlineSwitch: 'WebDriver has no offline switch; the server is stopped instead',
    wheelRepeat: 'WebKitGTK\'s WebDriver delivers a page only the first of its wheel actions',
    shiftTab: 'WebKitGTK\'s WebDriver sends Shift+Tab as the key "Unidentified", not "Tab"',
    shiftInsert: 'WebKitGTK takes Shift+Insert from WebDriver as no paste (Ctrl+V, which the form refuses, pastes)',
  },
};

// The element a person means by a name: an input, button, status or option
// by its accessible name (aria-label, else its text), or an element by
// `#id`. Runs in the page; returns the centre of the element's box in CSS
// pixels of the viewport, or null.
const kFindInPage = `(target) => {
  const visible = (e) => { const r = e.getBoundingClientRect(); return r.width > 0 && r.height > 0; };
  let element = null;
  if (target.startsWith('#')) element = document.getElementById(target.slice(1));
  else {
    const name = (e) => (e.getAttribute('aria-label') ?? e.textContent).trim();
    const all = [...document.querySelectorAll('input, button, output, [role="option"], [role="status"]')];
    element = all.find((e) => name(e) === target && visible(e)) ?? null;
  }
  if (!element) return null;
  element.scrollIntoView({ block: 'nearest' });
  const r = element.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
}`;

// Keys by their names in the W3C's key values, as playwright and puppeteer
// name them; combinations as 'Shift+Insert'.
const kWebDriverKeys = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', Shift: '\uE008', Control: '\uE009',
  Alt: '\uE00A', Escape: '\uE00C', End: '\uE010', Home: '\uE011', ArrowLeft: '\uE012',
  ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016', Delete: '\uE017',
  PageUp: '\uE00E', PageDown: '\uE00F', F4: '\uE034',
};

// Starts an engine whose pages speak `locale`. Firefox and WebKit take the
// language at start (a preference; the environment's LANGUAGE), so a test
// starts one of them per language.
// `phone` asks for an engine whose pointer is a finger, where the engine
// takes that at start only (Firefox: its pointer preferences).
export async function startEngine(name, { locale = 'ru-RU', phone = false } = {}) {
  const make = { chromium: startChromium, firefox: startFirefox, webkit: startWebKit }[name];
  if (!make) throw new Error(`no engine ${name}`);
  const engine = await make(locale, { phone });
  engine.name = name;
  engine.locale = locale;
  engine.cannot = (what) => kCannot[name][what] ?? null;
  return engine;
}

// What every engine's tab offers on top of its few primitives: find, click,
// read, pixels, waiting.
class Tab {
  async find(target) {
    const at = await this.evaluate(`(${kFindInPage})(${JSON.stringify(target)})`);
    if (!at) throw new Error(`${this.engineName}: no control "${target}" on the page`);
    return at;
  }

  async click(target, { count = 1 } = {}) {
    const { x, y } = await this.find(target);
    await this.mouseClick(x, y, count);
  }

  // Text copied as a person copies it: selected elsewhere, then Ctrl+C.
  async copy(text) {
    await this.evaluate(`(() => {
      const source = document.createElement('textarea');
      source.id = 'zmr-test-clipboard';
      source.value = ${JSON.stringify(text)};
      document.body.append(source);
      source.focus();
      source.select();
    })()`);
    await this.press('Control+c');
    await this.evaluate("document.getElementById('zmr-test-clipboard').remove()");
  }

  // A paste as a person makes one: the text copied, then Shift+Insert in
  // the field over its whole text.
  async paste(target, text) {
    await this.copy(text);
    await this.click(target);
    await this.press('Control+a');
    await this.evaluate('document.activeElement.select()');
    await this.press('Shift+Insert');
  }

  value(target) {
    return this.evaluate(`(() => { const e = [...document.querySelectorAll('input')]
      .find((i) => i.getAttribute('aria-label') === ${JSON.stringify(target)}); return e ? e.value : null; })()`);
  }

  text(selector) {
    return this.evaluate(`document.querySelector(${JSON.stringify(selector)})?.textContent ?? null`);
  }

  focusedName() {
    return this.evaluate("document.activeElement?.getAttribute('aria-label') ?? null");
  }

  // Waits until `expression`, evaluated in the page, is truthy; returns it.
  async waitFor(expression, { timeout = 10000, what = expression } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const got = await this.evaluate(expression).catch(() => null);
      if (got) return got;
      if (Date.now() > deadline) throw new Error(`${this.engineName}: waited ${timeout} ms for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  ready() {
    return this.waitFor(`document.querySelector('.calculator[data-ready="true"]') !== null`, { what: 'the page ready' });
  }

  // The colour [r, g, b] at client point (x, y) of the window, as drawn.
  async pixel(x, y) {
    const box = await this.evaluate(`(() => { const r = document.querySelector('.window').getBoundingClientRect();
      return { x: r.left, y: r.top, ratio: devicePixelRatio }; })()`);
    const image = decodePng(await this.screenshot());
    const px = Math.round((box.x + x) * box.ratio);
    const py = Math.round((box.y + y) * box.ratio);
    return image.at(px, py);
  }
}

class PlaywrightTab extends Tab {
  constructor(context, page) {
    super();
    Object.assign(this, { context, page, engineName: 'chromium' });
  }
  evaluate(expression) { return this.page.evaluate(expression); }
  async mouseClick(x, y, count) { await this.page.mouse.click(x, y, { clickCount: count }); }
  async tap(target) {
    const { x, y } = await this.find(target);
    await this.page.touchscreen.tap(x, y);
  }
  async type(text) { await this.page.keyboard.type(text); }
  async press(keys) { await this.page.keyboard.press(keys); }
  async wheel(x, y, deltaY) { await this.page.mouse.move(x, y); await this.page.mouse.wheel(0, deltaY); }
  async goto(url) { await this.page.goto(url); }
  screenshot() { return this.page.screenshot(); }
  close() { return this.context.close(); }
}

async function startChromium(locale) {
  const browser = await launch();
  return {
    version: browser.version(),
    async open(url, { viewport = { width: 1280, height: 900 }, deviceScaleFactor = 1, mobile = false } = {}) {
      const context = await browser.newContext({
        locale, viewport, deviceScaleFactor, isMobile: mobile, hasTouch: mobile,
      });
      const tab = new PlaywrightTab(context, await context.newPage());
      tab.problems = watch(tab.page);
      await tab.goto(url);
      return tab;
    },
    close: () => browser.close(),
  };
}

class PuppeteerTab extends Tab {
  constructor(context, page) {
    super();
    Object.assign(this, { context, page, engineName: 'firefox', problems: [] });
    page.on('console', (message) => {
      if (message.type() === 'error') this.problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
  }
  evaluate(expression) { return this.page.evaluate(expression); }
  async mouseClick(x, y, count) { await this.page.mouse.click(x, y, { count }); }
  async tap(target) {
    const { x, y } = await this.find(target);
    await this.page.touchscreen.tap(x, y);
  }
  async type(text) { await this.page.keyboard.type(text); }
  async press(keys) {
    const parts = keys.split('+');
    const key = parts.pop();
    for (const modifier of parts) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key.length === 1 && parts.length ? key.toLowerCase() : key);
    for (const modifier of parts.reverse()) await this.page.keyboard.up(modifier);
  }
  async wheel(x, y, deltaY) { await this.page.mouse.move(x, y); await this.page.mouse.wheel({ deltaY }); }
  async goto(url) { await this.page.goto(url); }
  screenshot() { return this.page.screenshot({ type: 'png' }).then((b) => Buffer.from(b)); }
  close() { return this.context.close(); }
}

async function startFirefox(locale, { phone }) {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: kFirefox,
    headless: true,
    extraPrefsFirefox: {
      'intl.accept_languages': locale,
      // Nothing of Mozilla's services, which this network refuses.
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      // A finger for a pointer, with touch events, as on a phone: 1 is
      // coarse without hover.
      ...(phone ? { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1, 'dom.w3c_touch_events.enabled': 1 } : {}),
    },
  });
  return {
    version: (await browser.version()).replace(/^firefox\//, ''),
    async open(url, { viewport = { width: 1280, height: 900 }, deviceScaleFactor = 1, mobile = false } = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ ...viewport, deviceScaleFactor, isMobile: mobile, hasTouch: false });
      const tab = new PuppeteerTab(context, page);
      await tab.goto(url);
      return tab;
    },
    close: () => browser.close(),
  };
}

// WebDriver over HTTP, as the W3C writes it: no client library needed.
class WebDriverSession {
  constructor(base, id) { Object.assign(this, { base, id }); }
  static async create(base, capabilities) {
    const value = await WebDriverSession.call(base, 'POST', '/session', { capabilities });
    const session = new WebDriverSession(base, value.sessionId);
    session.browserVersion = value.capabilities.browserVersion;
    return session;
  }
  static async call(base, method, route, body) {
    const response = await fetch(base + route, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value && value.error) throw new Error(`WebDriver ${route}: ${value.error}: ${value.message}`);
    return value;
  }
  send(method, route, body) {
    return WebDriverSession.call(this.base, method, `/session/${this.id}${route}`, body);
  }
}

class WebDriverTab extends Tab {
  constructor(session) {
    super();
    Object.assign(this, { session, engineName: 'webkit', problems: [] });
  }
  async evaluate(expression) {
    // An expression, or a promise of one.
    return this.session.send('POST', '/execute/async', {
      script: `const done = arguments[0]; Promise.resolve(${expression}).then(done, (e) => done({ zmrError: String(e) }));`,
      args: [],
    }).then((value) => {
      if (value && value.zmrError) throw new Error(value.zmrError);
      return value;
    });
  }
  actions(actions) { return this.session.send('POST', '/actions', { actions }); }
  async mouseClick(x, y, count) {
    const presses = [];
    for (let i = 0; i < count; i++) presses.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 });
    await this.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }, ...presses] }]);
  }
  async type(text) {
    for (const c of text) {
      await this.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }] }]);
    }
  }
  async press(keys) {
    const parts = keys.split('+').map((k) => kWebDriverKeys[k] ?? (k.length === 1 ? k.toLowerCase() : null));
    if (parts.includes(null)) throw new Error(`webkit: no key ${keys}`);
    await this.actions([{ type: 'key', id: 'keyboard', actions: [
      ...parts.map((value) => ({ type: 'keyDown', value })),
      ...parts.reverse().map((value) => ({ type: 'keyUp', value })),
    ] }]);
  }
  async wheel(x, y, deltaY) {
    await this.actions([{ type: 'wheel', id: 'wheel', actions: [
      { type: 'scroll', x: Math.round(x), y: Math.round(y), deltaX: 0, deltaY, origin: 'viewport' }] }]);
  }
  async goto(url) { await this.session.send('POST', '/url', { url }); }
  async screenshot() { return Buffer.from(await this.session.send('GET', '/screenshot'), 'base64'); }
  close() { return this.session.send('DELETE', '').catch(() => {}); }
}

// WebKitWebDriver on an Xvfb of its own, in the language given (WebKitGTK
// takes the browser's languages from LANGUAGE). Each open() is a new session,
// so a new MiniBrowser with nothing stored.
async function startWebKit(locale) {
  const { spawn } = await import('node:child_process');
  const net = await import('node:net');
  const port = await new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port: free } = probe.address();
      probe.close(() => resolve(free));
    });
  });
  const language = locale.replace('-', '_');
  const driver = spawn('xvfb-run', ['-a', '-s', '-screen 0 1600x1200x24', kWebKitDriver, `--port=${port}`], {
    detached: true,
    stdio: 'ignore',
    env: { ...process.env, LANGUAGE: language, LANG: `${language}.UTF-8`, LC_ALL: '' },
  });
  const base = `http://127.0.0.1:${port}`;
  const deadline = Date.now() + 20000;
  while (!(await fetch(`${base}/status`).then((r) => r.ok, () => false))) {
    if (Date.now() > deadline) throw new Error('webkit: WebKitWebDriver did not start');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const sessions = new Set();
  return {
    async open(url, { viewport = { width: 1280, height: 900 } } = {}) {
      // WebKitWebDriver holds one session at a time: a test that failed
      // may have left its own.
      for (const left of sessions) await left.send('DELETE', '').catch(() => {});
      sessions.clear();
      const session = await WebDriverSession.create(base, { alwaysMatch: {
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
      } });
      sessions.add(session);
      this.version = session.browserVersion;
      const tab = new WebDriverTab(session);
      const originalClose = tab.close.bind(tab);
      tab.close = () => { sessions.delete(session); return originalClose(); };
      // The window's outer size less MiniBrowser's bars is the viewport.
      await session.send('POST', '/window/rect', viewport);
      const inner = await tab.evaluate('[innerWidth, innerHeight]');
      await session.send('POST', '/window/rect', {
        width: 2 * viewport.width - inner[0], height: 2 * viewport.height - inner[1],
      });
      await tab.goto(url);
      return tab;
    },
    async close() {
      for (const session of sessions) await session.send('DELETE', '').catch(() => {});
      try {
        process.kill(-driver.pid, 'SIGTERM');
      } catch {
        // already gone
      }
    },
  };
}

// A PNG screenshot's pixels: 8-bit RGB or RGBA, not interlaced, as the
// three engines write them.
export function decodePng(buffer) {
  const zlib = createRequire(import.meta.url)('node:zlib');
  let offset = 8;
  const data = [];
  let width = 0;
  let height = 0;
  let channels = 0;
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  return {
    width,
    height,
    at: (x, y) => [0, 1, 2].map((k) => pixels[y * stride + x * channels + k]),
  };
}
