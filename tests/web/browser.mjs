// SPDX-License-Identifier: MIT
// What the page tests share: Debian's Chromium driven by playwright-core
// (no browser of its own downloaded), the site served on the loopback
// address, and the page's controls found as a screen reader finds them, by
// their roles and names.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const require = createRequire(import.meta.url);
export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.ZMR_WEB_SITE || path.join(root, 'out/web');
const { serve } = require(path.join(root, 'tools/serve-web'));

export async function launch() {
  return chromium.launch({
    executablePath: process.env.ZMR_CHROMIUM || '/usr/bin/chromium',
    // As root, without the sandbox; nothing of Google's services, which
    // this machine's network refuses.
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-features=Translate,MediaRouter,OptimizationHints'],
  });
}

export async function serveSite(dir = site) {
  const server = await serve(dir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    // The bytes sent since the last call.
    takeBytesSent: () => {
      const sent = server.bytesSent;
      server.bytesSent = 0;
      return sent;
    },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// A fresh browser context in the locale given, with what a test asks.
export async function openPage(browser, url, options = {}) {
  const { locale = 'ru-RU', ...rest } = options;
  const context = await browser.newContext({ locale, ...rest });
  const page = await context.newPage();
  const problems = watch(page);
  await page.goto(url);
  await page.waitForSelector('.calculator[data-ready="true"]');
  return { context, page, problems };
}

// Requests to another origin, policy violations and errors the page meets.
export function watch(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || /Content.Security.Policy|Refused/i.test(message.text())) {
      problems.push(`console: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  return problems;
}

// The nine inputs, the rating and the buttons, by role and accessible name.
export function controls(page) {
  return {
    shipClass: page.getByRole('combobox', { name: 'Тип корабля', exact: true }),
    hull: page.getByRole('textbox', { name: 'Корпус', exact: true }),
    speed: page.getByRole('textbox', { name: 'Скорость', exact: true }),
    manoeuvrability: page.getByRole('textbox', { name: 'Маневренность', exact: true }),
    closeHauled: page.getByRole('textbox', { name: 'Бейдевинд', exact: true }),
    hold: page.getByRole('textbox', { name: 'Трюм', exact: true }),
    crew1: page.getByRole('textbox', { name: 'Команда м/о, слева', exact: true }),
    crew2: page.getByRole('textbox', { name: 'Команда м/о, справа', exact: true }),
    calibre: page.getByRole('combobox', { name: 'Вооружение', exact: true }),
    rating: page.getByRole('status', { name: 'Рейтинг', exact: true }),
    clear: page.getByRole('button', { name: 'Очистить', exact: true }),
    exit: page.getByRole('button', { name: 'Выход', exact: true }),
  };
}

export const kFieldOrder = ['hull', 'speed', 'manoeuvrability', 'closeHauled', 'hold', 'crew1', 'crew2'];

export const kWorkedExamples = [
  { texts: ['Фрегат', '3000', '14,5', '35,2', '0,45', '2000', '150', '450', '24'], label: '122.60' },
  { texts: ['Баркас', '800', '13,2', '50,5', '0,6', '300', '40', '60', '12'], label: '40.27' },
  { texts: ['Мановар', '12000', '11,7', '22,1', '0,3', '5000', '800', '999', '42'], label: '194.83' },
];

// The decimal mark typed as the user of `locale` types it: a full stop,
// which the filter turns into the separator.
export function typed(text) {
  return text.replace(',', '.');
}

// Chooses a box's item as a person does: opens the list and clicks it.
export async function choose(page, box, item) {
  await box.click();
  await page.keyboard.press('Alt+ArrowDown');
  await page.getByRole('option', { name: item, exact: true }).click();
}
