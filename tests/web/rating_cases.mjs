// SPDX-License-Identifier: MIT
// The cases the page must rate as the Linux build does, and how a form's
// orders compare with zmr-rating's lines; shared by the module under node
// (exactness.test.mjs) and the module in each browser engine
// (engines.test.mjs), so it imports node's modules only where node runs it.
// zmr-rating writes what the window would show as lines:
//   rating<TAB>LABEL        -> the label
//   message<TAB>TEXT        -> the message
//   error<TAB>NAME<TAB>TEXT -> the error window's text (a full stop added)

export const workedExamples = [
  'Фрегат\t3000\t14,5\t35,2\t0,45\t2000\t150\t450\t24',
  'Баркас\t800\t13,2\t50,5\t0,6\t300\t40\t60\t12',
  'Мановар\t12000\t11,7\t22,1\t0,3\t5000\t800\t999\t42',
];

// What the window shows for one of zmr-rating's answers.
export function shownFor(line) {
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
export function rateOnPage(calculator, texts) {
  calculator.start();
  calculator.orders.length = 0;
  texts.forEach((text, input) => calculator.textChanged(input, text));
  const shown = calculator.orders.filter((o) => ['showRating', 'showMessage', 'showError'].includes(o.order));
  calculator.stop();
  if (shown.length === 0) return 'incomplete';
  const last = shown[shown.length - 1];
  return { showRating: 'rating', showMessage: 'message', showError: 'error' }[last.order] + `\t${last.text}`;
}

// The worked examples and 3,000 fixed-seed cases (tools/rating-cases), with
// what the native zmr-rating shows for each: { cases, expected }.
export async function casesWithNativeAnswers(root, native) {
  const { execFileSync } = await import('node:child_process');
  const { default: path } = await import('node:path');
  const cases = workedExamples.concat(
    execFileSync(path.join(root, 'tools/rating-cases'), ['3000'], { encoding: 'utf8' }).trimEnd().split('\n'));
  let answers;
  try {
    answers = execFileSync(native, ['--batch', '--separator', ','], {
      input: cases.join('\n') + '\n', encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore'],
    });
  } catch (error) {
    answers = error.stdout;  // status 1: some cases do not rate
  }
  const lines = answers.trimEnd().split('\n');
  if (lines.length !== cases.length) throw new Error(`zmr-rating answered ${lines.length} of ${cases.length} cases`);
  return { cases, expected: lines.map(shownFor) };
}
