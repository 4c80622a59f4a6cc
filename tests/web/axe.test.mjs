// SPDX-License-Identifier: MIT
// The page under axe-core, the accessibility checker web developers run,
// with every rule it has switched on by default, best practices included:
// no violation in any state a person meets (the start, a box's list open,
// a rating, the message and the error windows, after "Выход"), in a
// Russian and an English browser, on a desktop and on a phone, in each
// engine (browser.mjs).
//   ZMR_ENGINES=chromium,firefox,webkit (the default: all three)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';

import { kEngines, serveSite, startEngine } from './browser.mjs';

const require = createRequire(import.meta.url);
const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const engines = (process.env.ZMR_ENGINES || kEngines.join(',')).split(',').filter(Boolean);

const kSizes = [
  { name: 'desktop 1280 by 900', options: { viewport: { width: 1280, height: 900 } } },
  {
    name: 'phone 390 by 844',
    needs: 'density',
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, mobile: true },
  },
];

// axe's violations in the page as it stands, one line each.
async function violations(tab) {
  const found = await tab.evaluate(`(() => {
    if (!window.axe) { ${axeSource}\n }
    return window.axe.run(document, { resultTypes: ['violations'] }).then((r) => r.violations.map((v) =>
      \`\${v.id} (\${v.impact}): \${v.help}: \${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}\`));
  })()`);
  return found;
}

async function choose(tab, box, item) {
  await tab.click(box);
  await tab.press('Alt+ArrowDown');
  await tab.waitFor(listOpen, { what: `the list of ${box} open` });
  await tab.click(item);
  await tab.waitFor(`!(${listOpen})`, { what: `the list of ${box} closed` });
}

const listOpen = "document.querySelector('[aria-expanded=\"true\"]') !== null";
const kFields = ['Корпус', 'Скорость', 'Маневренность', 'Бейдевинд', 'Трюм', 'Команда м/о, слева',
  'Команда м/о, справа'];
const kExample = ['3000', '14.5', '35.2', '0.45', '2000', '150', '450'];
const dialogOpen = 'document.querySelector("dialog")?.open === true';
const dialogClosed = 'document.querySelector("dialog")?.open === false';

// Each state in turn, from a fresh page: [state, how to reach it from the
// one before].
const kStates = [
  ['the start', async () => {}],
  ['a box\'s list open', async (tab) => {
    await tab.click('Тип корабля');
    await tab.press('Alt+ArrowDown');
    await tab.waitFor(listOpen, { what: 'the list open' });
  }],
  ['the message window', async (tab) => {
    await tab.press('Escape');
    for (const [i, field] of kFields.entries()) {
      await tab.click(field);
      await tab.type(kExample[i]);
    }
    await choose(tab, 'Вооружение', '24');
    await tab.waitFor(dialogOpen, { what: 'the message' });
  }],
  // A class text that names no class while every coefficient is still zero
  // (no class chosen yet): the division by the class divisor fails.
  ['the error window', async (tab) => {
    await tab.press('Enter');
    await tab.waitFor(dialogClosed, { what: 'the message closed' });
    await tab.click('Тип корабля');
    await tab.press('Home');
    await tab.press('Delete');
    await tab.waitFor(dialogOpen, { what: 'the error' });
  }],
  ['a rating', async (tab) => {
    await tab.press('Escape');
    await tab.waitFor(dialogClosed, { what: 'the error closed' });
    await choose(tab, 'Тип корабля', 'Фрегат');
    await tab.waitFor("document.querySelector('.rating').textContent === '122.60'", { what: 'the rating' });
  }],
  ['after "Выход"', async (tab) => {
    await tab.click('Выход');
    await tab.waitFor("getComputedStyle(document.querySelector('.closed-note')).display !== 'none'", { what: 'the closed note' });
  }],
];

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server?.close(); });

for (const name of engines) {
  for (const locale of ['ru-RU', 'en-US']) {
    describe(`axe-core in ${name}, a ${locale} browser`, () => {
      let engine;
      before(async () => { engine = await startEngine(name, { locale }); });
      after(async () => { await engine?.close(); });

      for (const size of kSizes) {
        test(`no violation on a ${size.name}, in any state`, async (t) => {
          if (size.needs && engine.cannot(size.needs)) {
            t.skip(engine.cannot(size.needs));
            return;
          }
          // A phone's engine takes a finger for its pointer from the start.
          let own = engine;
          if (size.needs) {
            own = await startEngine(name, { locale, phone: true });
            t.after(() => own.close());
          }
          const tab = await own.open(server.url, size.options);
          await tab.ready();
          const found = [];
          for (const [state, reach] of kStates) {
            await reach(tab);
            for (const line of await violations(tab)) found.push(`${state}: ${line}`);
            // axe has no rule for a text in another language than the
            // page's: a screen reader reads the error's English with the
            // page's Russian voice unless the text says it is English.
            if (state === 'the error window') {
              const lang = await tab.evaluate("document.querySelector('dialog .message-text').closest('[lang]')?.lang ?? null");
              if (!/^en\b/.test(lang ?? '')) found.push(`${state}: the English error text is marked lang="${lang}"`);
            }
          }
          await tab.close();
          for (const line of found) t.diagnostic(line);
          assert.deepEqual(found, []);
        });
      }
    });
  }
}
