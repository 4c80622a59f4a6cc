// SPDX-License-Identifier: MIT
// The page rates as the Linux window does, to the last bit: the fixed-seed
// cases of the Windows and arm64 comparisons (tools/rating-cases), each
// entered into a fresh form of the page's own module under node, against
// the native x87 zmr-rating's answers (rating_cases.mjs).
// Environment: ZMR_WEB_SITE (out/web), ZMR_NATIVE_RATING (build/app/zmr-rating).
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadCalculator } from './calculator_module.mjs';
import { casesWithNativeAnswers, rateOnPage, workedExamples } from './rating_cases.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.ZMR_WEB_SITE || path.join(root, 'out/web');
const native = process.env.ZMR_NATIVE_RATING || path.join(root, 'build/app/zmr-rating');

test('3,000 fixed-seed cases and the worked examples rate on the page as zmr-rating rates them natively', async () => {
  const { cases, expected } = await casesWithNativeAnswers(root, native);
  assert.equal(cases.length, 3003);
  const calculator = await loadCalculator(site);
  const differing = [];
  const kinds = {};
  cases.forEach((line, i) => {
    const want = expected[i];
    const got = rateOnPage(calculator, line.split('\t'));
    kinds[want.split('\t')[0]] = (kinds[want.split('\t')[0]] || 0) + 1;
    if (got !== want) differing.push(`case ${i + 1} [${line}]: page [${got}], Linux [${want}]`);
  });
  console.log(`exactness: ${cases.length - differing.length} of ${cases.length} identical to the Linux build ` +
    `(${Object.entries(kinds).map(([k, n]) => `${n} ${k}`).join(', ')})`);
  assert.deepEqual(differing.slice(0, 10), [], `${differing.length} cases differ`);
  assert.ok(kinds.rating > 1000 && kinds.error > 100, 'the cases reach ratings and errors both');
});

test('the worked examples show their labels', async () => {
  const calculator = await loadCalculator(site);
  assert.deepEqual(workedExamples.map((line) => rateOnPage(calculator, line.split('\t'))),
    ['rating\t122.60', 'rating\t40.27', 'rating\t194.83']);
});

test('an error in a handler, out of memory, is shown in the error window and the page goes on', async () => {
  const calculator = await loadCalculator(site);
  calculator.start();
  calculator.orders.length = 0;
  // The page's boxes take no typed or pasted text, but the module takes
  // whatever it is handed: 40 MB, which the form's copy cannot fit into the
  // module's 64 MB.
  calculator.textChanged(0, 'Ф'.repeat(20 * 1024 * 1024));
  assert.deepEqual(calculator.orders, [{ order: 'showError', input: -1, text: 'std::bad_alloc.' }]);
  calculator.stop();
  assert.equal(rateOnPage(calculator, workedExamples[0].split('\t')), 'rating\t122.60');
});
