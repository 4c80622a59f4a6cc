// SPDX-License-Identifier: MIT
// The page on the screens and networks it meets: a phone held upright, a
// desktop at two densities, no network after one visit, a new version
// served, the unpacked zip opened from disk; and on each, nothing asked of
// another origin and no policy violated.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';

import {
  controls, kFieldOrder, kWorkedExamples, openPage, serveSite, sharedBrowserAndSite, site, watch, windowFontsLoaded,
} from './browser.mjs';

const shared = sharedBrowserAndSite();

async function windowBox(page) {
  return page.locator('.window').boundingBox();
}

async function scale(page) {
  return Number(await page.locator('.calculator').getAttribute('data-scale'));
}

describe('the window\'s size', () => {
  test('a phone 390 by 844 at density 3 shows it as wide as itself, and takes taps', async () => {
    const { context, page, problems } = await openPage(shared.browser, shared.server.url, {
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const factor = await scale(page);
    assert.ok(Math.abs(factor - 390 / 196) < 0.001, `scale ${factor}`);
    const box = await windowBox(page);
    assert.ok(Math.abs(box.width - 390) < 1 && Math.abs(box.height - 317 * factor) < 1,
      `window ${box.width} by ${box.height}`);
    assert.ok(box.y >= 0 && box.y + box.height <= 844, 'wholly in view');

    // The first worked example, by taps and a phone keyboard's text.
    const c = controls(page);
    const texts = kWorkedExamples[0].texts;
    await c.shipClass.tap();
    await page.getByRole('option', { name: texts[0], exact: true }).tap();
    for (const [i, name] of kFieldOrder.entries()) {
      await c[name].tap();
      await page.keyboard.insertText(texts[i + 1].replace(',', '.'));
    }
    await c.calibre.tap();
    await page.getByRole('option', { name: texts[8], exact: true }).tap();
    assert.equal(await c.rating.textContent(), '122.60');
    assert.equal(await c.speed.getAttribute('inputmode'), 'decimal');
    assert.equal(await c.hull.getAttribute('inputmode'), 'numeric');
    assert.deepEqual(problems, []);
    await context.close();
  });

  for (const density of [1, 2]) {
    test(`a desktop browser 1280 by 900 at density ${density} shows it at its own size`, async () => {
      const { context, page } = await openPage(shared.browser, shared.server.url, {
        viewport: { width: 1280, height: 900 }, deviceScaleFactor: density,
      });
      assert.equal(await scale(page), 1);
      const box = await windowBox(page);
      assert.deepEqual([box.width, box.height], [196, 317]);
      await context.close();
    });
  }
});

describe('offline and updated', () => {
  let copy;
  let copyServer;
  before(async () => {
    copy = mkdtempSync(path.join(os.tmpdir(), 'zmr-web-'));
    cpSync(site, copy, { recursive: true });
    copyServer = await serveSite(copy);
  });
  after(async () => {
    await copyServer?.close();
    rmSync(copy, { recursive: true, force: true });
  });

  async function controlledPage(context, url) {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('.calculator[data-ready="true"]');
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    return page;
  }

  test('after one visit the page rates with the network cut', async () => {
    const context = await shared.browser.newContext({ locale: 'ru-RU' });
    const page = await controlledPage(context, copyServer.url);
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('.calculator[data-ready="true"]');
    const c = controls(page);
    for (const [i, name] of kFieldOrder.entries()) await c[name].fill(kWorkedExamples[1].texts[i + 1]);
    await c.shipClass.click();
    await page.keyboard.press('Alt+ArrowDown');
    await page.getByRole('option', { name: 'Баркас', exact: true }).click();
    await c.calibre.click();
    await page.keyboard.press('Alt+ArrowDown');
    await page.getByRole('option', { name: '12', exact: true }).click();
    assert.equal(await c.rating.textContent(), '40.27');
    await context.close();
  });

  test('a new version served is the page of the second visit after it', async () => {
    const context = await shared.browser.newContext({ locale: 'ru-RU' });
    const page = await controlledPage(context, copyServer.url);
    const marker = () => page.evaluate(() => document.querySelector('meta[name="build"]')?.content ?? 'first');
    assert.equal(await marker(), 'first');
    const siteCaches = () => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('zmr-calculate-')));
    const firstCaches = await siteCaches();
    assert.equal(firstCaches.length, 1, `caches: ${firstCaches}`);
    // A changed build: another page and another worker version.
    const index = path.join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="second">\n<title>'));
    const worker = path.join(copy, 'sw.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-second'"));
    const seen = [];
    for (let visit = 0; visit < 2; visit++) {
      await page.goto(copyServer.url);
      await page.waitForSelector('.calculator[data-ready="true"]');
      seen.push(await marker());
      // The browser looks for a new worker at each visit; the new one
      // installs in the background.
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        await registration.update().catch(() => {});
        const waitActive = (worker) => new Promise((resolve) => {
          if (!worker || worker.state === 'activated') resolve();
          else worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
        });
        await waitActive(registration.installing || registration.waiting);
      });
    }
    assert.deepEqual(seen, ['first', 'second'], 'the first visit after the change is served from the cache');
    // The old build's cache is gone, the new one named anew: two builds
    // under one name would mix their files.
    const secondCaches = await siteCaches();
    assert.equal(secondCaches.length, 1, `caches: ${secondCaches}`);
    assert.notEqual(secondCaches[0], firstCaches[0], 'the new build\'s cache has a name of its own');
    await context.close();
  });
});

describe('origins and policy', () => {
  test('the page asks nothing of another origin and breaks no policy', async () => {
    const context = await shared.browser.newContext({ locale: 'en-US' });
    const page = await context.newPage();
    const problems = watch(page);
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.addInitScript(() => {
      window.zmrViolations = [];
      document.addEventListener('securitypolicyviolation', (e) => {
        window.zmrViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
      });
    });
    await page.goto(shared.server.url);
    await page.waitForSelector('.calculator[data-ready="true"]');
    const c = controls(page);
    await c.hull.fill('3000');
    await c.clear.click();
    await page.evaluate(() => navigator.serviceWorker.ready);
    // A blob: address (the separator's worker) has the origin that made it.
    const origin = new URL(shared.server.url).origin;
    const foreign = requests.filter((url) => new URL(url).origin !== origin);
    assert.deepEqual(foreign, []);
    assert.ok(requests.some((url) => url.endsWith('.wasm')), 'the module was fetched');
    assert.deepEqual(await page.evaluate(() => window.zmrViolations), []);
    assert.deepEqual(problems, []);
    // The policy is the page's own, without eval, and runs no inline script
    // but the page's first, by its hash.
    const policy = await page.locator('meta[http-equiv="Content-Security-Policy"]').getAttribute('content');
    const inline = await page.locator('script:not([src]):not([type])').allTextContents();
    assert.equal(inline.length, 1, 'one inline script');
    const hash = createHash('sha256').update(inline[0], 'utf8').digest('base64');
    assert.ok(policy.includes(`script-src 'self' 'sha256-${hash}' 'wasm-unsafe-eval';`), policy);
    assert.doesNotMatch(policy, /unsafe-inline|'unsafe-eval'/);
    await context.close();
  });

  test('the unpacked zip opened from disk rates', async () => {
    const unpacked = mkdtempSync(path.join(os.tmpdir(), 'zmr-zip-'));
    try {
      const zip = execFileSync('sh', ['-c', `ls "${site}"/zmr-calculate-*-web.zip`], { encoding: 'utf8' }).trim();
      execFileSync('unzip', ['-q', zip, '-d', unpacked]);
      const folder = execFileSync('sh', ['-c', `ls -d "${unpacked}"/zmr-calculate-*-web`], { encoding: 'utf8' }).trim();
      const { context, page, problems } = await openPage(shared.browser, pathToFileURL(path.join(folder, 'index.html')).href);
      const c = controls(page);
      for (const [i, name] of kFieldOrder.entries()) await c[name].fill(kWorkedExamples[0].texts[i + 1]);
      await c.shipClass.click();
      await page.keyboard.press('Alt+ArrowDown');
      await page.getByRole('option', { name: 'Фрегат', exact: true }).click();
      await c.calibre.click();
      await page.keyboard.press('Alt+ArrowDown');
      await page.getByRole('option', { name: '24', exact: true }).click();
      assert.equal(await c.rating.textContent(), '122.60');
      assert.equal(await page.evaluate(windowFontsLoaded), true, 'its own font');
      assert.deepEqual(problems, []);
      await context.close();
    } finally {
      rmSync(unpacked, { recursive: true, force: true });
    }
  });
});
