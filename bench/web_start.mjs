// SPDX-License-Identifier: MIT
// How long the web page's window waits for its form on a first visit: the
// time from the window's first paint (first-contentful-paint: the page
// draws the whole window before its module comes) to the form's start (the
// page's mark zmr-calculate-ready), and what the server sends (gzipped
// where the browser accepts it, with the service worker's copy of the
// site). Each visit in a fresh browser context, so with nothing cached;
// medians, the first visit left out (it warms the browser up).
//   tools/build-web && node bench/web_start.mjs [ROUNDS] [--phone]
// --phone visits as Lighthouse's phone does: the processor slowed 4 times,
// a 150 ms round trip at 1.6 Mbit/s down and 750 kbit/s up, a 412 by 823
// screen at factor 1.75.
import { launch, serveSite, site } from '../tests/web/browser.mjs';

const args = process.argv.slice(2);
const phone = args.includes('--phone');
const rounds = Number(args.find((a) => /^\d+$/.test(a)) || 21);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await launch();
const server = await serveSite(site);
const results = { bytes: [], paint: [], ready: [], wait: [] };
try {
  for (let round = 0; round < rounds; round++) {
    const context = await browser.newContext(phone
      ? { locale: 'ru-RU', viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75, isMobile: true, hasTouch: true }
      : { locale: 'ru-RU', viewport: { width: 1280, height: 900 } });
    const page = await context.newPage();
    if (phone) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 1.6 * 1024 * 1024 / 8, uploadThroughput: 750 * 1024 / 8,
      });
    }
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForSelector('.calculator[data-ready="true"]', { timeout: 60_000 });
    const { paint, ready } = await page.evaluate(() => new Promise((resolve) => {
      new PerformanceObserver((list) => {
        const first = list.getEntriesByName('first-contentful-paint')[0];
        if (first) {
          resolve({ paint: first.startTime,
            ready: performance.getEntriesByName('zmr-calculate-ready')[0].startTime });
        }
      }).observe({ type: 'paint', buffered: true });
    }));
    // The service worker's copy of the site belongs to the first visit.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.close();
    results.bytes.push(server.takeBytesSent());
    if (round === 0) continue;
    results.paint.push(paint);
    results.ready.push(ready);
    results.wait.push(ready - paint);
  }
} finally {
  await browser.close();
  await server.close();
}
const ms = (values) => `${median(values).toFixed(0)} ms`;
console.log(`${phone ? 'phone' : 'loopback'}: first paint ${ms(results.paint)}, form started ${ms(results.ready)}, ` +
  `paint to start ${ms(results.wait)} (medians of ${results.wait.length}); ` +
  `first visit ${(median(results.bytes) / 1024).toFixed(1)} KiB sent`);
