// SPDX-License-Identifier: MIT
// Lighthouse (pinned in package-lock.json) on Debian's Chromium, as the web
// stage's test and the bench run it: a Chromium of its own per run, with a
// fresh profile and nothing of Google's services, which this network
// refuses; desktop with Lighthouse's desktop settings, mobile with its
// default (a mid-range phone, its processor slowed 4 times, a slow 4G
// network simulated).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

export const kFormFactors = ['desktop', 'mobile'];

async function startChromium() {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'zmr-lighthouse-'));
  const chromium = spawn(process.env.ZMR_CHROMIUM || '/usr/bin/chromium', [
    '--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-features=Translate,MediaRouter,OptimizationHints', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const port = await new Promise((resolve, reject) => {
    let said = '';
    chromium.stderr.on('data', (chunk) => {
      said += chunk;
      const listening = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(said);
      if (listening) resolve(Number(listening[1]));
    });
    chromium.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${said.slice(-500)}`)));
  });
  return {
    port,
    close: async () => {
      // The browser with its helper processes, which share its process
      // group and may write into the profile until they end.
      const ended = chromium.exitCode !== null || chromium.signalCode !== null ? Promise.resolve()
        : new Promise((resolve) => chromium.once('exit', resolve));
      try {
        process.kill(-chromium.pid, 'SIGKILL');
      } catch {
        chromium.kill('SIGKILL');
      }
      await ended;
      rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    },
  };
}

// One Lighthouse run of `url`: { scores: {category: 0..100}, failing:
// {category: ['audit id: title (score)']}, audits (the report's own) }.
export async function runLighthouse(url, { formFactor, categories }) {
  const chromium = await startChromium();
  try {
    const flags = { port: chromium.port, output: 'json', logLevel: 'error', onlyCategories: categories };
    const result = await lighthouse(url, flags, formFactor === 'desktop' ? desktopConfig : undefined);
    const { lhr } = result;
    if (lhr.runtimeError) throw new Error(`lighthouse: ${lhr.runtimeError.code}: ${lhr.runtimeError.message}`);
    const scores = {};
    const failing = {};
    for (const [id, category] of Object.entries(lhr.categories)) {
      scores[id] = category.score === null ? null : Math.round(category.score * 100);
      failing[id] = category.auditRefs
        .filter((ref) => ref.weight > 0 || id !== 'performance')
        .map((ref) => lhr.audits[ref.id])
        .filter((audit) => audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative' &&
          audit.scoreDisplayMode !== 'manual' && audit.scoreDisplayMode !== 'notApplicable')
        .map((audit) => `${audit.id}: ${audit.title} (${audit.score})`);
    }
    return { scores, failing, audits: lhr.audits, warnings: lhr.runWarnings };
  } finally {
    await chromium.close();
  }
}
