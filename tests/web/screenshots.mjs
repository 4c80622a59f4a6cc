// SPDX-License-Identifier: MIT
// Takes the README's pictures of the page in Chromium: the window at its own
// size (docs/web-1x.png, as docs/screenshot.png shows the Linux window) and
// a phone held upright (docs/web-phone.png), each with the third worked
// example typed in and the class box focused; and the window as a first
// visit draws it before the module has come (docs/web-module-held-back.png,
// the module's request never answered).
//   cd tests/web && node screenshots.mjs [OUT_DIR]
import path from 'node:path';

import { controls, kFieldOrder, kWorkedExamples, launch, openPage, root, serveSite, windowFontsLoaded } from './browser.mjs';

const out = process.argv[2] || path.join(root, 'docs');
const browser = await launch();
const server = await serveSite();
try {
  const shots = [
    { file: 'web-1x.png', options: { viewport: { width: 320, height: 400 } }, clip: true },
    {
      file: 'web-phone.png',
      options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    },
  ];
  for (const shot of shots) {
    const { context, page } = await openPage(browser, server.url, shot.options);
    const c = controls(page);
    const texts = kWorkedExamples[2].texts;
    const choose = async (box, item) => {
      await box.focus();
      await page.keyboard.press('Alt+ArrowDown');
      await page.getByRole('option', { name: item, exact: true }).click();
    };
    await choose(c.shipClass, texts[0]);
    for (const [i, name] of kFieldOrder.entries()) await c[name].fill(texts[i + 1]);
    await choose(c.calibre, texts[8]);
    // Tab from the last input goes round to the class box, its text selected.
    await page.keyboard.press('Tab');
    await page.mouse.move(0, 0);
    const file = path.join(out, shot.file);
    if (shot.clip) await page.locator('.window').screenshot({ path: file });
    else await page.screenshot({ path: file });
    console.log(file);
    await context.close();
  }
  const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 320, height: 400 } });
  await context.route(/zmr-calculate\.(wasm|js)$/, () => {});
  const page = await context.newPage();
  await page.goto(server.url, { waitUntil: 'commit' });
  await page.waitForFunction(windowFontsLoaded);
  const file = path.join(out, 'web-module-held-back.png');
  await page.locator('.window').screenshot({ path: file });
  console.log(file);
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
