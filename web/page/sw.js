// SPDX-License-Identifier: MIT
// The page's service worker: after one visit the calculator works offline.
// Each build is one cache, named by the build's version, which
// web/write_page.mjs writes below with the list of the site's files. A changed build changes
// this file, so the browser installs the new worker on the next visit; it
// fetches the whole new site, takes over and drops the old cache, and the
// visit after shows the new page. Never a mix: every file comes from one
// build's cache.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `zmr-calculate-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Each file checked with the server, so that a new version never stores
    // an old one; what the page itself has just fetched is not sent again.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('zmr-calculate-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, { ignoreSearch: true }) ||
      (request.mode === 'navigate' ? await cache.match('./') : undefined);
    return hit || fetch(request);
  })());
});
