// SPDX-License-Identifier: MIT
// The decimal separator of the browser's language: what the user types
// numbers with, as the window takes it from the desktop's regional format.
// A page's first number format loads the browser's locale data, a task of
// 100 to 260 ms on a phone's slowed processor; at the start the page's
// first script asks a worker, whose thread pays for it beside the module's
// compile, and the page keeps the answer per language. The worker is made
// from this file's own function, not fetched: a request of its own would
// wait behind the picture's and the module's on a slow network.

/** @type {Map<string, string | null>} */
const separators = new Map();

/** @param {string[]} languages */
const keyOf = (languages) => languages.join(',');
const languagesNow = () => (navigator.languages ? [...navigator.languages] : []);

/**
 * Self-contained: the worker runs it from its source text.
 * @param {string[]} languages
 * @returns {string | null}
 */
function separatorOf(languages) {
  try {
    const parts = new Intl.NumberFormat(languages).formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal')?.value ?? null;
  } catch (error) {
    return null;  // no number formats: the form takes its default
  }
}

// The worker's source as an address, given back once the worker answers.
function separatorWorkerUrl() {
  // The worker ends itself once it has answered: ending it from the page
  // is work on the page's thread.
  const source = `self.onmessage = (event) => {
    self.postMessage((${separatorOf})(event.data));
    self.close();
  };`;
  return URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
}

/**
 * The separator of a list of languages, by the list.
 * @typedef {{ languages: string, separator: string | null }} SeparatorAnswer
 */

/**
 * Asks a worker for the separator of the browser's languages now; where no
 * worker runs (a page opened from a file), asks here.
 * @returns {Promise<SeparatorAnswer>}
 */
export function askForSeparator() {
  const languages = languagesNow();
  return new Promise((resolve) => {
    /** @param {string | null} separator */
    const answer = (separator) => resolve({ languages: keyOf(languages), separator });
    /** @type {Worker | undefined} */
    let worker;
    /** @type {string | undefined} */
    let url;
    try {
      if (location.protocol === 'file:') throw new Error('no worker from a file');
      url = separatorWorkerUrl();
      worker = new Worker(url);
    } catch (error) {
      if (url) URL.revokeObjectURL(url);
      answer(separatorOf(languages));
      return;
    }
    worker.onmessage = (event) => {
      if (url) URL.revokeObjectURL(url);
      answer(event.data);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker?.terminate();
      if (url) URL.revokeObjectURL(url);
      answer(separatorOf(languages));
    };
    worker.postMessage(languages);
  });
}

/**
 * Keeps a worker's answer for decimalSeparator().
 * @param {SeparatorAnswer} answer
 */
export function rememberSeparator(answer) {
  separators.set(answer.languages, answer.separator);
}

/**
 * The separator, or null where the browser has none. A language the page
 * has not asked for yet (a languagechange) is looked up at once.
 * @returns {string | null}
 */
export function decimalSeparator() {
  const languages = languagesNow();
  const key = keyOf(languages);
  if (!separators.has(key)) separators.set(key, separatorOf(languages));
  return /** @type {string | null} */ (separators.get(key));
}
