// SPDX-License-Identifier: MIT
// The page's one way to let the browser in between two pieces of work.

/**
 * Resolves in a task of its own, so that input and painting may come
 * first; not through a timer, which the browser delays by 4 ms when such
 * waits nest.
 * @returns {Promise<void>}
 */
export function nextTask() {
  const scheduler = /** @type {{ yield?: () => Promise<void> } | undefined} */ (
    /** @type {any} */ (globalThis).scheduler);
  if (scheduler?.yield) return scheduler.yield();
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

/**
 * `promise`, or `fallback()`'s value once `ms` milliseconds have passed
 * without it.
 * @template T
 * @param {Promise<T>} promise
 * @param {number} ms
 * @param {() => T} fallback
 * @returns {Promise<T>}
 */
export function withinTime(promise, ms, fallback) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      try {
        resolve(fallback());
      } catch (error) {
        reject(error);
      }
    }, ms);
    promise.then((value) => { clearTimeout(timer); resolve(value); },
      (error) => { clearTimeout(timer); reject(error); });
  });
}
