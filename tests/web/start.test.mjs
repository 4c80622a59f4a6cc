// SPDX-License-Identifier: MIT
// The page's start in each of the three engines: what a person types into
// the drawn window while the module is on its way reaches the form once it
// starts, through its filter, the focus where the person put it; and a
// module or loader that does not come shows the failure note, asking for a
// reload. The requests are held or missing on the server, which works
// alike in every engine (browser.mjs).
//   ZMR_ENGINES=chromium,firefox,webkit (the default: all three)
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { kEngines, serveSite, site, startEngine } from './browser.mjs';

const engines = (process.env.ZMR_ENGINES || kEngines.join(',')).split(',').filter(Boolean);

// The site as it is, and copies of it each without one file.
const sites = {};
const dirs = [];
before(async () => {
  sites.whole = await serveSite(site);
  for (const missing of ['zmr-calculate.wasm', 'zmr-calculate.js']) {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'zmr-start-'));
    dirs.push(dir);
    cpSync(site, dir, { recursive: true });
    rmSync(path.join(dir, missing));
    sites[missing] = await serveSite(dir);
  }
});
after(async () => {
  for (const server of Object.values(sites)) await server.close();
  for (const dir of dirs) rmSync(dir, { recursive: true, force: true });
});

for (const name of engines) {
  describe(`in ${name}`, () => {
    test('keys typed while the module is on its way go through the form\'s filter once it starts', async () => {
      const engine = await startEngine(name);
      const server = sites.whole;
      try {
        // The module held back: the page loads, draws its window and waits.
        server.hold(/zmr-calculate\.wasm$/);
        const tab = await engine.open(server.url);
        for (const start = Date.now(); server.heldRequests() === 0;) {
          assert.ok(Date.now() - start < 10_000, 'the page asked for its module');
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await tab.click('Корпус');
        await tab.type('12a3');
        assert.equal(await tab.value('Корпус'), '', 'nothing shown before the start');
        assert.equal(await tab.evaluate("document.querySelector('.calculator').dataset.ready ?? null"), null);
        server.release();
        await tab.ready();
        assert.equal(await tab.value('Корпус'), '123', 'the filter dropped the letter');
        assert.equal(await tab.focusedName(), 'Корпус', 'the focus stayed where the person put it');
        await tab.close();
      } finally {
        server.release();
        await engine.close();
      }
    });

    test('a module or loader that does not come shows the failure note, asking for a reload', async () => {
      const engine = await startEngine(name);
      try {
        for (const missing of ['zmr-calculate.wasm', 'zmr-calculate.js']) {
          const tab = await engine.open(sites[missing].url);
          const note = await tab.waitFor(`(() => { const n = document.querySelector('.failed-note');
            return n && n.getBoundingClientRect().height > 0 ? n.textContent : null; })()`,
          { timeout: 10_000, what: `the failure note without ${missing}` });
          assert.match(note, /обновите страницу/i, missing);
          assert.doesNotMatch(note, /браузер/, missing);
          await tab.close();
        }
      } finally {
        await engine.close();
      }
    });
  });
}
