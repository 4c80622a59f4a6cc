// SPDX-License-Identifier: MIT
// The service worker (sw.js) that keeps this build's files for working
// offline. A page opened from a file has none: it needs none.
export function registerOffline() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('zmr-calculate: works online only:', error);
  });
}
