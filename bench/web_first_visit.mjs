// SPDX-License-Identifier: MIT
// What a first visit to the web page costs, beside a bare static page that
// shows the same picture, in the same run on the same server: the bytes the
// server sends (gzipped where the browser accepts it; for the page, with
// its service worker's copy of the site), and the time from navigation to
// a usable form (the page's mark zmr-calculate-ready; for the bare page,
// its load event, the picture drawn), and to the first paint of anything
// (first-contentful-paint), which shows whether the window is drawn before
// the module has arrived. Each visit in a fresh browser context, so with
// nothing cached; the two pages in turn, medians.
//   tools/build-web && node bench/web_first_visit.mjs [ROUNDS]
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serveSite, site } from '../tests/web/browser.mjs';

const rounds = Number(process.argv[2] || 21);
const bare = mkdtempSync(path.join(os.tmpdir(), 'zmr-bare-'));
copyFileSync(path.join(site, 'background.jpg'), path.join(bare, 'background.jpg'));
writeFileSync(path.join(bare, 'index.html'), '<!DOCTYPE html>\n<html lang="ru"><head><meta charset="utf-8">' +
  '<title>ZMR calculate</title></head>\n<body><img src="background.jpg" width="196" height="317" alt=""></body></html>\n');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch();
const servers = { page: await serveSite(site), bare: await serveSite(bare) };
const results = { page: { bytes: [], ms: [], paint: [] }, bare: { bytes: [], ms: [], paint: [] } };
const ratios = [];
try {
  for (let round = 0; round < rounds; round++) {
    const times = {};
    for (const which of ['page', 'bare']) {
      const server = servers[which];
      const context = await browser.newContext({ locale: 'ru-RU', viewport: { width: 1280, height: 900 } });
      const page = await context.newPage();
      await page.goto(`${server.url}`, { waitUntil: 'load' });
      let ms;
      if (which === 'page') {
        await page.waitForSelector('.calculator[data-ready="true"]');
        ms = await page.evaluate(() => performance.getEntriesByName('zmr-calculate-ready')[0].startTime);
        // The service worker's copy of the site belongs to the first visit.
        await page.evaluate(async () => {
          const registration = await navigator.serviceWorker.ready;
          return registration.active.state;
        });
      } else {
        ms = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventStart);
      }
      // A bare page may load before its first paint is reported.
      results[which].paint.push(await page.evaluate(() => new Promise((resolve) => {
        new PerformanceObserver((list) => {
          const paint = list.getEntriesByName('first-contentful-paint')[0];
          if (paint) resolve(paint.startTime);
        }).observe({ type: 'paint', buffered: true });
        setTimeout(() => resolve(NaN), 5000);
      })));
      await context.close();
      times[which] = ms;
      results[which].ms.push(ms);
      results[which].bytes.push(server.takeBytesSent());
    }
    if (round > 0) ratios.push(times.page / times.bare);  // the first round warms the browser up
  }
} finally {
  await browser.close();
  await servers.page.close();
  await servers.bare.close();
  rmSync(bare, { recursive: true, force: true });
}
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
for (const which of ['page', 'bare']) {
  const r = results[which];
  console.log(`${which === 'page' ? 'the page     ' : 'bare picture '}  first visit ${kib(median(r.bytes))} sent` +
    `   first paint ${median(r.paint.slice(1)).toFixed(0)} ms` +
    `   usable ${median(r.ms.slice(1)).toFixed(0)} ms after navigation (median of ${r.ms.length - 1})`);
}
console.log(`page / bare: ${median(ratios).toFixed(2)} (median of each round's ratio)`);
