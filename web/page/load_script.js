// SPDX-License-Identifier: MIT
import { StartFailure } from './start_failure.js';

/**
 * Runs the classic script at `src` (beside the page); rejects with a
 * network failure where it does not come.
 * @param {string} src
 * @returns {Promise<void>}
 */
export function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = () => resolve();
    script.onerror = () => reject(new StartFailure('network', `${src} did not load`));
    document.head.append(script);
  });
}
