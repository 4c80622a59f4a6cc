// SPDX-License-Identifier: MIT
// The calculator's start failed: the window gives way to a note that says
// what the person can do about it, and the cause goes to the console, once.

/**
 * Why the start failed, by what helps:
 * - `network`: a file of the site did not come, or came broken: a reload;
 * - `browser`: the browser cannot run the calculator: another browser;
 * - `page`: the page's own parts do not fit together: a reload (a site
 *   half updated), else the site's maker.
 * @typedef {'network' | 'browser' | 'page'} FailureKind
 */

/** @type {Record<FailureKind, string>} */
const kNotes = {
  network: 'Калькулятор не запустился: его файлы не загрузились. Проверьте сеть и обновите страницу.',
  browser: 'Калькулятор не запустился: этому браузеру не хватает WebAssembly. Откройте страницу в другом браузере.',
  page: 'Калькулятор не запустился: его файлы не подходят друг к другу. Обновите страницу.',
};

export class StartFailure extends Error {
  /**
   * @param {FailureKind} kind
   * @param {string} message what failed, for the console (English)
   * @param {string} [missing] the name of what is missing, shown in the note
   */
  constructor(kind, message, missing) {
    super(message);
    this.name = 'StartFailure';
    this.kind = kind;
    this.missing = missing;
  }
}

/**
 * Shows the failure note in place of the window and logs `error`; the
 * first failure is the one shown and logged. After the start, what fails
 * is only logged: the calculator runs.
 * @param {unknown} error
 */
export function showStartFailure(error) {
  const root = /** @type {HTMLElement} */ (document.querySelector('.calculator'));
  if (root.dataset.ready === 'true') {
    console.error('zmr-calculate:', error);
    return;
  }
  if (root.classList.contains('failed')) return;
  const failure = error instanceof StartFailure ? error
    : new StartFailure('page', error instanceof Error ? `${error.name}: ${error.message}` : String(error));
  const note = /** @type {HTMLElement} */ (root.querySelector('.failed-note'));
  note.textContent = kNotes[failure.kind] +
    (failure.missing ? ` (Не хватает: ${failure.missing}.)` : '');
  root.classList.add('failed');
  console.error('zmr-calculate: the calculator did not start:', failure.message);
}
