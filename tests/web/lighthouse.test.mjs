// SPDX-License-Identifier: MIT
// The page under Lighthouse, the yardstick of web developers, with Debian's
// Chromium: accessibility, best practices and SEO at 100, on a desktop and
// on a phone. Performance is the bench's (bench/web_lighthouse.mjs): a
// shared machine cannot time a test.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serveSite } from './browser.mjs';
import { kFormFactors, runLighthouse } from './lighthouse_run.mjs';

const kCategories = ['accessibility', 'best-practices', 'seo'];

let server;
before(async () => { server = await serveSite(); });
after(async () => { await server?.close(); });

for (const formFactor of kFormFactors) {
  test(`${formFactor}: accessibility, best practices and SEO score 100`, async (t) => {
    const { scores, failing, warnings } = await runLighthouse(server.url, { formFactor, categories: kCategories });
    for (const category of kCategories) {
      t.diagnostic(`${formFactor} ${category}: ${scores[category]}` +
        (failing[category].length ? `; failing: ${failing[category].join('; ')}` : ''));
    }
    for (const warning of warnings) t.diagnostic(`warning: ${warning}`);
    assert.deepEqual(
      Object.fromEntries(kCategories.map((c) => [c, { score: scores[c], failing: failing[c] }])),
      Object.fromEntries(kCategories.map((c) => [c, { score: 100, failing: [] }])));
  });
}
