// SPDX-License-Identifier: MIT
// The page rates as the Linux window does, to the last bit: the fixed-seed
// cases of the Windows and arm64 comparisons (tools/rating-cases), each
// entered into a fresh form of the page's own module under node, against
// the native x87 zmr-rating's answers. The page shows a rating, the message
// or the error window's text; zmr-rating writes them as lines, which are
// turned into what the window would show:
//   rating<TAB>LABEL        -> the label
//   message<TAB>TEXT        -> the message
//   error<TAB>NAME<TAB>TEXT -> the error window's text (a full stop added)
// Environment: ZMR_WEB_SITE (out/web), ZMR_NATIVE_RATING (build/app/zmr-rating).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { loadCalculator } from './calculator_module.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.ZMR_WEB_SITE || path.join(root, 'out/web');
const native = process.env.ZMR_NATIVE_RATING || path.join(root, 'build/app/zmr-rating');

const workedExamples = [
  'Фрегат\t3000\t14,5\t35,2\t0,45\t2000\t150\t450\t24',
  'Баркас\t800\t13,2\t50,5\t0,6\t300\t40\t60\t12',
  'Мановар\t12000\t11,7\t22,1\t0,3\t5000\t800\t999\t42',
];

// What the window shows for one of zmr-rating's answers.
function shownFor(line) {
  const [kind, ...rest] = line.split('\t');
  switch (kind) {
    case 'rating': return `rating\t${rest[0]}`;
    case 'message': return `message\t${rest[0]}`;
    case 'error': {
      // The error window's text: the message with a full stop when its last
      // character's code is above the full stop's.
      const message = rest[1];
      const last = message.codePointAt(message.length - 1);
      return `error\t${message.length > 0 && last > 0x2e ? `${message}.` : message}`;
    }
    default: return kind;
  }
}

// What the page's form shows once the nine texts are in, top to bottom.
function rateOnPage(calculator, texts) {
  calculator.start();
  calculator.orders.length = 0;
  texts.forEach((text, input) => calculator.textChanged(input, text));
  const shown = calculator.orders.filter((o) => ['showRating', 'showMessage', 'showError'].includes(o.order));
  calculator.stop();
  if (shown.length === 0) return 'incomplete';
  const last = shown[shown.length - 1];
  return { showRating: 'rating', showMessage: 'message', showError: 'error' }[last.order] + `\t${last.text}`;
}

test('3,000 fixed-seed cases and the worked examples rate on the page as zmr-rating rates them natively', async () => {
  const cases = workedExamples.concat(
    execFileSync(path.join(root, 'tools/rating-cases'), ['3000'], { encoding: 'utf8' }).trimEnd().split('\n'));
  assert.equal(cases.length, 3003);
  let expected;
  try {
    expected = execFileSync(native, ['--batch', '--separator', ','], {
      input: cases.join('\n') + '\n', encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore'],
    });
  } catch (error) {
    expected = error.stdout;  // status 1: some cases do not rate
  }
  const lines = expected.trimEnd().split('\n');
  assert.equal(lines.length, cases.length, 'zmr-rating answers every case');

  const calculator = await loadCalculator(site);
  const differing = [];
  const kinds = {};
  cases.forEach((line, i) => {
    const want = shownFor(lines[i]);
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
