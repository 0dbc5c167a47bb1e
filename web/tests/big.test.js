// SPDX-License-Identifier: MIT
// Big tables (tag @big, run by themselves): 10,000,000 lines streamed to the download while
// the browser's memory is measured, the largest table the program allows, and the time of
// a million lines against the native program's on one job.
import { spawn, spawnSync } from 'node:child_process';
import { chromium } from '@playwright/test';
import { closeSync, createReadStream, mkdtempSync, openSync, readFileSync, readdirSync, rmSync, statSync,
         writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromiumPath, expect, programPath, runProgram, test } from './support.js';

// The browser's processes: the Chromium processes below this test's process (Playwright
// starts the browser as a child of the test worker), with their proportional set sizes
// (bytes, shared pages divided among the processes that share them).
function browserProcesses(root = process.pid) {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'latin1');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const within = (pid) => {
    for (let p = pid; p > 1; p = parents.get(p)) if (p === root) return true;
    return false;
  };
  const found = [];
  for (const pid of parents.keys()) {
    if (!within(pid)) continue;
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'latin1');
      const pss = Number(/^Pss:\s+(\d+) kB/m.exec(rollup)[1]) * 1024;
      const command = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (!command.includes('chrom')) continue;
      // Chromium's own interface has a renderer of its own, apart from the page's.
      found.push({ pid, pss, renderer: command.includes('--type=renderer') &&
                                       !command.includes('--top-chrome-webui') });
    } catch { /* gone */ }
  }
  return found;
}

// Samples the memory of a browser every 200 ms: the largest sum over its renderers
// (the page and its workers) and over all its processes.
function memorySampler() {
  const peak = { renderers: 0, all: 0, samples: 0, series: [] };
  const sample = () => {
    const list = browserProcesses();
    const renderers = list.filter((p) => p.renderer).reduce((a, p) => a + p.pss, 0);
    if (renderers > peak.renderers) {
      peak.detail = list.map((p) => `${p.renderer ? 'renderer' : 'other'} ${Math.round(p.pss / 1e6)}`);
    }
    peak.renderers = Math.max(peak.renderers, renderers);
    peak.all = Math.max(peak.all, list.reduce((a, p) => a + p.pss, 0));
    if (peak.samples % 25 === 0) {
      peak.series.push(`${Math.round(renderers / 1e6)}/${Math.round(list.reduce((a, p) => a + p.pss, 0) / 1e6)}`);
    }
    peak.samples += 1;
  };
  sample();
  const timer = setInterval(sample, 200);
  return { peak, stop: () => { clearInterval(timer); sample(); return peak; } };
}

// Compares a downloaded file with the native program's output for the same arguments,
// a line at a time without holding either whole: the number of lines that differ.
async function differingLines(file, args) {
  const native = spawn(programPath, args, { stdio: ['ignore', 'pipe', 'ignore'] });
  const theirs = native.stdout[Symbol.asyncIterator]();
  let pending = Buffer.alloc(0);
  let lines = 0;
  let differ = 0;
  let mineRest = Buffer.alloc(0);
  for await (const piece of createReadStream(file, { highWaterMark: 1 << 22 })) {
    mineRest = Buffer.concat([mineRest, piece]);
    while (pending.length < mineRest.length) {
      const next = await theirs.next();
      if (next.done) break;
      pending = Buffer.concat([pending, next.value]);
    }
    const common = Math.min(pending.length, mineRest.length);
    const end = mineRest.subarray(0, common).lastIndexOf(10) + 1;
    let at = 0;
    while (at < end) {
      const lf = mineRest.indexOf(10, at) + 1;
      if (mineRest.compare(pending, at, lf, at, lf) !== 0) differ += 1;
      lines += 1;
      at = lf;
    }
    mineRest = mineRest.subarray(end);
    pending = pending.subarray(end);
  }
  for (let next = await theirs.next(); !next.done; next = await theirs.next()) {
    pending = Buffer.concat([pending, next.value]);
  }
  expect(mineRest.length + pending.length, 'bytes left over on either side').toBe(0);
  return { lines, differ };
}

function report(name, figures) {
  console.log(`big ${name}: ${JSON.stringify(figures)}`);
  if (process.env.SUNCOORD_WEB_FIGURES) {
    writeFileSync(`${process.env.SUNCOORD_WEB_FIGURES}/${name}.json`, JSON.stringify(figures, null, 1));
  }
}

// A browser with a profile on disk, as a user's: a browser context of Playwright's own
// keeps the origin's private file system in memory, as a private window does.
async function persistentPage(baseURL) {
  const profile = mkdtempSync(join(tmpdir(), 'suncoord-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, acceptDownloads: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage'],
  });
  const page = context.pages()[0] || await context.newPage();
  await page.goto(baseURL);
  return { page, close: async () => { await context.close(); rmSync(profile, { recursive: true, force: true }); } };
}

test('10,000,000 lines @big: the first lines shown, the rest streamed to the download, the memory flat', async ({ baseURL }) => {
  test.setTimeout(900_000);
  const { page, close } = await persistentPage(baseURL);
  try {
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    const idle = memorySampler();
    await page.waitForTimeout(1000);
    const before = idle.stop();
    const sampler = memorySampler();
    const args = ['1990', '1', '1.0', '10000000', '0.25'];
    for (const [k, answer] of args.entries()) {
      await page.locator(['#year', '#month', '#day', '#lines', '#step'][k]).fill(answer);
    }
    await page.getByRole('button', { name: 'Compute' }).click();
    // The first lines are shown while the rest is computed.
    await expect(page.locator('#table')).not.toHaveText('', { timeout: 60_000 });
    const firstShown = await page.locator('#table').textContent();
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1', { timeout: 600_000 });
    await expect(page.locator('#status')).toHaveText(/^10,000,000 lines, 470,000,000 bytes, computed in/);
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.getByRole('button', { name: /^Download/ }).click()]);
    const file = await download.path();
    const peak = sampler.stop();
    expect(statSync(file).size).toBe(470_000_000);
    const shown = await page.locator('#table').textContent();
    expect(shown).toBe(firstShown);
    expect(readFileSync(file).subarray(0, shown.length).toString('latin1')).toBe(shown);
    await expect(page.locator('#time-plot')).toBeVisible();
    const compared = await differingLines(file, args);
    const figures = {
      idleRenderersMB: Math.round(before.renderers / 1e6), idleAllMB: Math.round(before.all / 1e6),
      peakRenderersMB: Math.round(peak.renderers / 1e6), peakAllMB: Math.round(peak.all / 1e6),
      samples: peak.samples, elapsedMs: Number(await page.locator('body').getAttribute('data-total-ms')),
      lines: compared.lines, linesDiffer: compared.differ, store: await page.locator('body').getAttribute('data-store'),
      atPeak: peak.detail, renderersEvery5s: peak.series,
    };
    report('ten-million', figures);
    expect(compared.lines).toBe(10_000_000);
    expect(compared.differ).toBe(0);
    // The page and its worker, and the browser's processes in all.
    expect(peak.renderers).toBeLessThanOrEqual(300e6);
    expect(peak.all).toBeLessThanOrEqual(BROWSER_PEAK_LIMIT);
    await download.delete();
  } finally {
    await close();
  }
});
// The whole browser (its own process, its services, its interface's renderer and the
// page's) at most this much: measured at 556 MB at the peak, 437 MB of it the idle browser.
const BROWSER_PEAK_LIMIT = 700e6;

test('the largest table allowed @big: its first lines at once, the memory flat, and a cancel', async ({ page }) => {
  test.setTimeout(300_000);
  {
    await page.goto('./');
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    const sampler = memorySampler();
    await page.locator('#lines').fill('2147483647');
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('#table')).not.toHaveText('', { timeout: 60_000 });
    // Its first lines are the program's.
    const shown = await page.locator('#table').textContent();
    const lines = shown.split('\n').length - 1;
    expect(lines).toBeGreaterThan(20_000);
    expect(shown).toBe(runProgram(['2000', '1', '1.5', String(lines), '10']).stdout.toString('latin1'));
    await expect(page.locator('#table-note')).toHaveText(
      `The first ${lines.toLocaleString('en-US')} lines are shown here while the rest is computed; ` +
      'the download will hold the whole table.');
    // Twenty seconds on, more than a million lines later, the memory is as it was.
    await page.waitForTimeout(20_000);
    const done = Number((await page.locator('#progress-text').textContent()).split(' ')[0].replace(/,/g, ''));
    expect(done).toBeGreaterThan(1_000_000);
    await page.getByRole('button', { name: 'Cancel' }).click();
    await expect(page.locator('#status')).toHaveText('Cancelled.');
    const peak = sampler.stop();
    report('largest', { linesIn20s: done, peakRenderersMB: Math.round(peak.renderers / 1e6),
                        peakAllMB: Math.round(peak.all / 1e6) });
    expect(peak.renderers).toBeLessThanOrEqual(300e6);
  }
});

// The processor time (ms) of the browser's processes so far: user and system, in clock
// ticks of 10 ms.
function browserCpuMs() {
  let ticks = 0;
  for (const p of browserProcesses()) {
    try {
      const stat = readFileSync(`/proc/${p.pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch { /* gone */ }
  }
  return ticks * 10;
}

// The native program on one job, its table to /dev/null: its wall time and its processor
// time (ms; a shell's children's user and system ticks).
function nativeRun(args) {
  const sink = openSync('/dev/null', 'w');
  const started = process.hrtime.bigint();
  const run = spawnSync('/bin/sh', ['-c', '"$0" "$@" >&3; cat /proc/$$/stat', programPath, '--jobs=1', '--', ...args],
                        { stdio: ['ignore', 'pipe', 'ignore', sink] });
  const wall = Number(process.hrtime.bigint() - started) / 1e6;
  closeSync(sink);
  expect(run.status).toBe(0);
  const stat = run.stdout.toString('latin1');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return { wall, cpu: (Number(fields[13]) + Number(fields[14])) * 10 };
}

// The page's million lines beside the native program's on one job: the test holds the
// table's words, and reports the wall and processor times of both (the whole browser's:
// the page, its workers, the browser's own processes) with their ratios. Bounds of time
// belong to the benchmarks (make web-bench, docs/performance.md), not to a test on a
// shared machine.
test('a million lines @big: the page against the native program on one job', async ({ page }) => {
  test.setTimeout(600_000);
  await page.goto('./');
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  const args = ['1990', '1', '1.0', '1000000', '0.25'];
  const native = [];
  const pageRuns = [];
  for (let run = 0; run < 3; ++run) {
    native.push(nativeRun(args));
    // The page: from Compute to the table shown, plotted and ready to download.
    for (const [k, answer] of args.entries()) {
      await page.locator(['#year', '#month', '#day', '#lines', '#step'][k]).fill(answer);
    }
    const before = Number((await page.locator('body').getAttribute('data-answered')) || '0');
    const cpuBefore = browserCpuMs();
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('body')).toHaveAttribute('data-answered', String(before + 1), { timeout: 120_000 });
    const cpu = browserCpuMs() - cpuBefore;
    await expect(page.locator('#status')).toHaveText(/^1,000,000 lines, 47,000,000 bytes/);
    pageRuns.push({ wall: Number(await page.locator('body').getAttribute('data-total-ms')), cpu });
  }
  const best = (list, key) => Math.min(...list.map((r) => r[key]));
  const figures = {
    native: native.map((r) => `${Math.round(r.wall)} ms wall, ${r.cpu} ms cpu`),
    page: pageRuns.map((r) => `${r.wall} ms wall, ${r.cpu} ms cpu`),
    wallRatio: Number((best(pageRuns, 'wall') / best(native, 'wall')).toFixed(3)),
    cpuRatio: Number((best(pageRuns, 'cpu') / best(native, 'cpu')).toFixed(3)),
    load: readFileSync('/proc/loadavg', 'latin1').split(' ')[0],
  };
  report('speed', figures);
});
