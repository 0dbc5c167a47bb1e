// SPDX-License-Identifier: MIT
// The page's speed on a big table: node web/bench.mjs SITE [BASELINE_SITE] [RUNS] [LINES].
// In Debian's Chromium, headless, the page of SITE computes LINES lines (1,000,000) over
// every core (navigator.hardwareConcurrency workers) and, interleaved with it, the page
// of BASELINE_SITE (another build, such as one made before a change; without it, SITE's
// page held to one worker), RUNS times each (9). A run is the time from Compute to the
// table shown, plotted and ready to download (the page's data-total-ms). Prints every
// run, the medians, the spread and the ratio of the medians. A benchmark: it asserts
// nothing about time.
import { spawn } from 'node:child_process';
import { cpus, loadavg } from 'node:os';
import { resolve } from 'node:path';
import { chromium } from '@playwright/test';
import { chromiumPath } from './tests/support.js';

const site = resolve(process.argv[2] || 'build-web/site');
const baseline = process.argv[3] && process.argv[3] !== '-' ? resolve(process.argv[3]) : null;
const runs = Number(process.argv[4] || 9);
const lines = String(process.argv[5] || 1000000);
const here = new URL('.', import.meta.url).pathname;

// A server of a folder on a free port: its URL and the process.
function serve(folder) {
  return new Promise((done, failed) => {
    const server = spawn(process.execPath, [`${here}serve.mjs`, folder, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.once('data', (data) => done({ url: data.toString().trim(), server }));
    server.once('error', failed);
  });
}

// One run of a page: milliseconds from Compute to the table ready.
async function run(page, url) {
  await page.goto(url);
  await page.locator('body[data-ready="true"]').waitFor();
  for (const [id, answer] of [['#year', '1990'], ['#month', '1'], ['#day', '1.0'],
                              ['#lines', lines], ['#step', '0.25']]) {
    await page.locator(id).fill(answer);
  }
  await page.getByRole('button', { name: 'Compute' }).click();
  await page.locator('body[data-answered="1"]').waitFor({ timeout: 600_000 });
  const status = await page.locator('#status').textContent();
  if (!status.startsWith(`${Number(lines).toLocaleString('en-US')} lines`)) {
    throw new Error(`the page said: ${status}`);
  }
  return Number(await page.locator('body').getAttribute('data-total-ms'));
}

const median = (list) => {
  const sorted = [...list].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const served = await serve(site);
const servedBaseline = baseline ? await serve(baseline) : served;
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true,
                                        args: ['--no-sandbox', '--disable-dev-shm-usage'] });
try {
  const context = await browser.newContext();
  const split = await context.newPage();
  const single = await context.newPage();
  // Without a baseline build: the same page held to one worker.
  if (!baseline) await single.addInitScript(() => { window.suncoordSplit = { workers: 1 }; });
  const times = { split: [], baseline: [] };
  for (let k = 0; k < runs; ++k) {
    // Interleaved, the order alternating.
    const order = k % 2 === 0 ? ['split', 'baseline'] : ['baseline', 'split'];
    for (const which of order) {
      times[which].push(which === 'split' ? await run(split, served.url)
                                          : await run(single, servedBaseline.url));
    }
  }
  const cores = await split.evaluate(() => navigator.hardwareConcurrency);
  const cpu = cpus();
  console.log(`machine: ${cpu.length} cores (${cpu[0]?.model ?? 'unknown'}), ` +
              `navigator.hardwareConcurrency ${cores}, load ${loadavg()[0].toFixed(2)}`);
  console.log(`page of ${site}, ${lines} lines, every core: ${times.split.join(' ')} ms`);
  console.log(`${baseline ? `page of ${baseline}` : 'the same page on one worker'}: ` +
              `${times.baseline.join(' ')} ms`);
  for (const which of ['split', 'baseline']) {
    const list = times[which];
    console.log(`${which}: median ${median(list)} ms, from ${Math.min(...list)} to ${Math.max(...list)} ms`);
  }
  console.log(`ratio of the medians, every core / baseline: ${(median(times.split) / median(times.baseline)).toFixed(3)}`);
} finally {
  await browser.close();
  served.server.kill();
  if (baseline) servedBaseline.server.kill();
}
