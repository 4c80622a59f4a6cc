// SPDX-License-Identifier: MIT
// Takes the README's picture of the page in the three engines side by side
// (docs/web-engines.png): Chromium, Firefox and WebKit, each at 1280 by 900
// and density 1, in a Russian browser, with the third worked example typed
// in and the class box focused, each cut to the window and its shadow at
// the same size; the three laid out and captioned by Chromium.
//   cd tests/web && node engine_screenshots.mjs [OUT_DIR]
import { deflateSync } from 'node:zlib';
import path from 'node:path';

import { decodePng, kEngines, launch, root, serveSite, startEngine } from './browser.mjs';

const out = process.argv[2] || path.join(root, 'docs');
const kMargin = 12;  // around the window, for its shadow
const kFields = ['Корпус', 'Скорость', 'Маневренность', 'Бейдевинд', 'Трюм', 'Команда м/о, слева',
  'Команда м/о, справа'];
const kTexts = ['Мановар', '12000', '11.7', '22.1', '0.3', '5000', '800', '999', '42'];

// An 8-bit RGB PNG of `width` by `height` from `at(x, y)`.
function encodePng(width, height, at) {
  const raw = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) at(x, y).forEach((v, k) => { raw[y * (width * 3 + 1) + 1 + x * 3 + k] = v; });
  }
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const typed = Buffer.concat([Buffer.from(type, 'ascii'), body]);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(typed));
    return Buffer.concat([length, typed, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

const server = await serveSite();
const shots = [];
try {
  for (const name of kEngines) {
    const engine = await startEngine(name, { locale: 'ru-RU' });
    try {
      const tab = await engine.open(server.url, { viewport: { width: 1280, height: 900 } });
      await tab.ready();
      const choose = async (box, item) => {
        await tab.click(box);
        await tab.press('Alt+ArrowDown');
        await tab.waitFor("document.querySelector('[aria-expanded=\"true\"]') !== null");
        await tab.click(item);
        await tab.waitFor("document.querySelector('[aria-expanded=\"true\"]') === null");
      };
      await choose('Тип корабля', kTexts[0]);
      for (const [i, field] of kFields.entries()) {
        await tab.click(field);
        await tab.type(kTexts[i + 1]);
      }
      await choose('Вооружение', kTexts[8]);
      await tab.press('Tab');
      await tab.evaluate('window.scrollTo(0, 0)');
      const rect = await tab.evaluate(`(() => { const r = document.querySelector('.window-frame').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map(Math.round); })()`);
      const image = decodePng(await tab.screenshot());
      const [left, top, width, height] = [rect[0] - kMargin, rect[1] - kMargin, rect[2] + 2 * kMargin, rect[3] + 2 * kMargin];
      const png = encodePng(width, height, (x, y) => image.at(left + x, top + y));
      shots.push({ name, version: engine.version, png });
      await tab.close();
    } finally {
      await engine.close();
    }
  }
} finally {
  await server.close();
}

const captions = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit (WebKitGTK)' };
const browser = await launch();
try {
  const context = await browser.newContext({ viewport: { width: 800, height: 500 } });
  const page = await context.newPage();
  await page.setContent(`<!DOCTYPE html><html><body style="margin:0;background:#fff;font:13px 'Liberation Sans',sans-serif">
    <div id="all" style="display:inline-flex;gap:12px;padding:12px">${shots.map((s) => `<figure style="margin:0;text-align:center">
      <img src="data:image/png;base64,${s.png.toString('base64')}" style="display:block">
      <figcaption style="margin-top:6px">${captions[s.name]} ${s.version}</figcaption></figure>`).join('')}
    </div></body></html>`);
  const file = path.join(out, 'web-engines.png');
  await page.locator('#all').screenshot({ path: file });
  console.log(file);
} finally {
  await browser.close();
}
