// SPDX-License-Identifier: MIT
// What Lighthouse says of the page's speed, beside a bare static page that
// shows the same picture, in the same run on the same server (with gzip):
// the performance score, total blocking time and largest contentful paint,
// on a phone (Lighthouse's default: its processor slowed 4 times, a slow 4G
// network simulated) and on a desktop. Each run in a fresh Chromium with a
// fresh profile; the pages in turn, so that a busy machine slows both;
// medians of the runs, and the page's paint against the bare page's as the
// median of each round's ratio.
//   tools/build-web && node bench/web_lighthouse.mjs [ROUNDS]   (3 by default)
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { serveSite, site } from '../tests/web/browser.mjs';
import { kFormFactors, runLighthouse } from '../tests/web/lighthouse_run.mjs';

const rounds = Math.max(1, Number(process.argv[2] || 3));
const bare = mkdtempSync(path.join(os.tmpdir(), 'zmr-bare-'));
copyFileSync(path.join(site, 'background.jpg'), path.join(bare, 'background.jpg'));
writeFileSync(path.join(bare, 'index.html'), '<!DOCTYPE html>\n<html lang="ru"><head><meta charset="utf-8">' +
  '<meta name="viewport" content="width=device-width, initial-scale=1">' +
  '<title>ZMR calculate</title></head>\n<body><img src="background.jpg" width="196" height="317" alt=""></body></html>\n');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const servers = { page: await serveSite(site), bare: await serveSite(bare) };
const results = {};
try {
  for (const formFactor of kFormFactors) {
    const r = { page: { score: [], tbt: [], lcp: [] }, bare: { score: [], tbt: [], lcp: [] }, lcpRatio: [] };
    results[formFactor] = r;
    for (let round = 0; round < rounds; round++) {
      const lcp = {};
      for (const which of ['page', 'bare']) {
        const { scores, audits } = await runLighthouse(servers[which].url, { formFactor, categories: ['performance'] });
        r[which].score.push(scores.performance);
        r[which].tbt.push(audits['total-blocking-time'].numericValue);
        r[which].lcp.push(audits['largest-contentful-paint'].numericValue);
        lcp[which] = audits['largest-contentful-paint'].numericValue;
        console.error(`${formFactor} round ${round + 1} ${which}: performance ${scores.performance}, ` +
          `blocking ${audits['total-blocking-time'].numericValue.toFixed(0)} ms, ` +
          `largest paint ${lcp[which].toFixed(0)} ms`);
      }
      r.lcpRatio.push(lcp.page / lcp.bare);
    }
  }
} finally {
  await servers.page.close();
  await servers.bare.close();
  rmSync(bare, { recursive: true, force: true });
}
console.log(`Lighthouse, medians of ${rounds} runs each`);
console.log('            | performance | total blocking time | largest contentful paint | paint vs bare page');
for (const formFactor of kFormFactors) {
  const r = results[formFactor];
  for (const which of ['page', 'bare']) {
    console.log(`${formFactor.padEnd(7)} ${which} | ${String(median(r[which].score)).padStart(11)} | ` +
      `${median(r[which].tbt).toFixed(0).padStart(16)} ms | ${median(r[which].lcp).toFixed(0).padStart(21)} ms | ` +
      `${which === 'page' ? median(r.lcpRatio).toFixed(2).padStart(18) : '1.00'.padStart(18)}`);
  }
}
