// SPDX-License-Identifier: MIT
// The decimal separator of the browser's language: what the user types
// numbers with, as the window takes it from the desktop's regional format.
// A page's first number format loads the browser's locale data, a task of
// 130 to 260 ms on a phone's slowed processor; at the start the page asks a
// worker (separator-worker.js), whose thread pays for it beside the
// module's compile, and keeps the answer per language.

const separators = new Map();

const keyOf = (languages) => languages.join(',');
const languagesNow = () => (navigator.languages ? [...navigator.languages] : []);

function separatorOf(languages) {
  try {
    const parts = new Intl.NumberFormat(languages).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? null;
  } catch (error) {
    return null;  // no number formats: the form takes its default
  }
}

// Asks the worker for the separator of the browser's languages now; where
// no worker runs (a page opened from a file), asks here.
export function askForSeparator() {
  const languages = languagesNow();
  return new Promise((resolve) => {
    const answer = (separator) => {
      separators.set(keyOf(languages), separator);
      resolve();
    };
    let worker;
    try {
      if (location.protocol === 'file:') throw new Error('no worker from a file');
      worker = new Worker('separator-worker.js');
    } catch (error) {
      answer(separatorOf(languages));
      return;
    }
    worker.onmessage = (event) => {
      worker.terminate();
      answer(event.data);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      answer(separatorOf(languages));
    };
    worker.postMessage(languages);
  });
}

// The separator, or null where the browser has none. A language the page
// has not asked for yet (a languagechange) is looked up at once.
export function decimalSeparator() {
  const languages = languagesNow();
  const key = keyOf(languages);
  if (!separators.has(key)) separators.set(key, separatorOf(languages));
  return separators.get(key);
}
