// SPDX-License-Identifier: MIT
// What the page's tests share: the paths they are given, the native program, the golden
// files, and a page that fails the test on any console error.
import { test as base, expect } from '@playwright/test';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const projectRoot = resolve(here, '..', '..');

export function sitePath() {
  return resolve(process.env.SUNCOORD_SITE || join(projectRoot, 'build-web', 'site'));
}

export function chromiumPath() {
  if (process.env.SUNCOORD_CHROMIUM) return process.env.SUNCOORD_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = join(folder, 'chromium');
    if (folder !== '' && existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

export const dataPath = resolve(process.env.SUNCOORD_TEST_DATA || join(projectRoot, 'tests', 'data'));
export const programPath = resolve(process.env.SUNCOORD_PROGRAM || join(projectRoot, 'build', 'suncoord'));
export const screenshotPath = resolve(process.env.SUNCOORD_SCREENSHOT ||
                                      join(projectRoot, 'docs', 'web-screenshot.png'));

// The native program's standard output (bytes) and exit status for these arguments.
export function runProgram(args) {
  const run = spawnSync(programPath, args, { maxBuffer: 1 << 30 });
  if (run.error) throw run.error;
  return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString() };
}

// The golden transcripts: name, the five answers as typed (line ends dropped) and the
// table the program printed after its five prompts (bytes, as latin1 text).
export function goldenTranscripts() {
  const folder = join(dataPath, 'pins', 'dialogues');
  return readdirSync(folder).filter((f) => f.endsWith('.in')).sort().map((file) => {
    const name = file.slice(0, -3);
    const input = readFileSync(join(folder, file), 'latin1');
    const answers = input.split('\n').map((l) => l.replace(/\r$/, ''));
    const output = readFileSync(join(folder, `${name}.out`), 'latin1');
    let at = 0;
    for (let k = 0; k < 5 && at >= 0; ++k) {
      at = output.indexOf('-----> ', at);
      if (at >= 0) at += '-----> '.length;
    }
    return { name, answers: answers.slice(0, 5), hasFiveAnswers: answers.length >= 5,
             table: at >= 0 ? output.slice(at) : null };
  });
}

// The Julian Days and the golden X, Y, Z of a trace file (text of the Julian Day kept).
export function goldenTraceDays(file) {
  const lines = readFileSync(join(dataPath, 'pins', file), 'latin1').split('\n');
  const names = lines[0].replace(/^#\s*/, '').split(/\s+/);
  const ix = names.indexOf('x');
  return lines.slice(1).filter((l) => l.trim() !== '' && !l.startsWith('#')).map((l) => {
    const f = l.trim().split(/\s+/);
    return { jdText: f[0], jd: Number(f[0]), x: Number(f[ix]), y: Number(f[ix + 1]),
             z: Number(f[ix + 2]) };
  });
}

// printf("%*.*f") of a double, exact (BigInt), ties to even; nan, -nan, inf, -inf as the
// program writes them. An implementation of the C library's rule, apart from the page.
export function printfFixed(value, width, decimals) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, value);
  const bits = view.getBigUint64(0);
  const negative = (bits >> 63n) === 1n;
  let text;
  if (Number.isNaN(value)) {
    text = negative ? '-nan' : 'nan';
  } else if (!Number.isFinite(value)) {
    text = value < 0 ? '-inf' : 'inf';
  } else {
    const biased = Number((bits >> 52n) & 0x7ffn);
    let m = bits & ((1n << 52n) - 1n);
    let e = -1074;
    if (biased !== 0) { m |= 1n << 52n; e = biased - 1075; }
    let scaled = m * 10n ** BigInt(decimals);
    if (e >= 0) {
      scaled <<= BigInt(e);
    } else {
      const shift = BigInt(-e);
      const q = scaled >> shift;
      const r = scaled - (q << shift);
      const half = 1n << (shift - 1n);
      scaled = r > half || (r === half && (q & 1n) === 1n) ? q + 1n : q;
    }
    let digits = scaled.toString().padStart(decimals + 1, '0');
    if (decimals > 0) digits = `${digits.slice(0, -decimals)}.${digits.slice(-decimals)}`;
    text = (negative ? '-' : '') + digits;
  }
  return text.padStart(width, ' ');
}

// The classic table line of a Julian Day and X, Y, Z: " %12.1f %10.7f %10.7f %10.7f\n".
export function classicLine(jd, x, y, z) {
  return ` ${printfFixed(jd, 12, 1)} ${printfFixed(x, 10, 7)} ${printfFixed(y, 10, 7)} ` +
         `${printfFixed(z, 10, 7)}\n`;
}

// A page that records console errors and uncaught exceptions; each test ends with none.
export const test = base.extend({
  page: async ({ page }, use) => {
    const errors = [];
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    await use(page);
    expect(errors, 'console errors of the page').toEqual([]);
  },
});
export { expect };

// Opens the page and waits for the library; the page then has window.suncoordText.
export async function openPage(page, query = '') {
  await page.goto(query === '' ? './' : `./?${query}`);
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  await page.evaluate(installTextHelper);
}

// Run in the page: window.suncoordText(answers, options), the bytes of a table from the
// page's own worker script, in a worker of the test's, one table after the other; resolves
// with { text, elapsed } or rejects with the program's messages.
function installTextHelper() {
  if (window.suncoordText) return;
  const requests = new Map();
  let worker = null;
  let next = 1;
  window.suncoordText = (answers, options) => {
    if (worker === null) {
      worker = new Worker('worker.js');
      worker.onmessage = (event) => {
        const m = event.data;
        const request = requests.get(m.id);
        if (request === undefined) return;
        if (m.type === 'chunk') {
          request.parts.push(m.bytes);
        } else if (m.type === 'invalid') {
          requests.delete(m.id);
          request.reject(new Error(JSON.stringify(m.errors)));
        } else if (m.type === 'done') {
          requests.delete(m.id);
          new Blob(request.parts).text().then((text) => request.resolve({ text, elapsed: m.elapsed }));
        }
      };
    }
    const id = `text-${next++}`;
    return new Promise((resolve, reject) => {
      requests.set(id, { parts: [], resolve, reject });
      worker.postMessage({ type: 'compute', id, plot: false,
                           answers: { year: '', month: '', day: '', jd: '', ...answers },
                           options: { format: 'table', frame: 'classic', time: 'tt',
                                      velocity: false, ...options } });
    });
  };
}

// The five questions' fields by their labels, Japanese and English.
export const ANSWER_LABELS = ['計算開始年 start year', '月 month', '日（dd.dddd････） day (dd.dddd…)',
                              '計算回数 number of lines',
                              '計算間隔（日の小数で） step (days, with a decimal fraction)'];

// Types the five answers as a user does and presses Compute; waits until the page has
// the table or has refused the answers, for as long as the test may run (a million lines
// on a busy machine of two cores takes longer than an expectation's 20 s).
export async function computeTable(page, answers) {
  for (let k = 0; k < 5; ++k) {
    const field = page.getByLabel(ANSWER_LABELS[k], { exact: true });
    await field.fill('');
    await field.pressSequentially(answers[k]);
  }
  const before = (await page.locator('body').getAttribute('data-answered')) || '0';
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('body')).toHaveAttribute('data-answered', String(Number(before) + 1),
                                                    { timeout: 0 });
}

export function sameExceptNanSign(a, b) {
  return a.replace(/-nan/g, ' nan') === b.replace(/-nan/g, ' nan');
}

// Units in the last place between two doubles of the same sign (0 when equal).
export function ulps(a, b) {
  if (Object.is(a, b) || (Number.isNaN(a) && Number.isNaN(b))) return 0n;
  const view = new DataView(new ArrayBuffer(16));
  view.setFloat64(0, a);
  view.setFloat64(8, b);
  const key = (bits) => (bits >> 63n ? -(bits & ((1n << 63n) - 1n)) : bits);
  const d = key(view.getBigUint64(0)) - key(view.getBigUint64(8));
  return d < 0n ? -d : d;
}

