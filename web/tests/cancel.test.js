// SPDX-License-Identifier: MIT
// Cancel ends a table inside the worker, between two parts of the table: the worker and
// its WebAssembly module stay, no file is fetched or compiled again, and the next table
// is whole and the program's.
import { ANSWER_LABELS, computeTable, expect, openPage, runProgram, test } from './support.js';

// The worker's script and the module's files, as the page requests them.
const MODULE_FILES = /\/(worker\.js|suncoord\.js|suncoord\.wasm)$/;

test('Cancel keeps the worker and its module; the next table is the program\'s', async ({ page }) => {
  const workers = [];
  page.on('worker', (worker) => workers.push(worker.url()));
  const fetched = [];
  page.on('request', (request) => {
    if (MODULE_FILES.test(new URL(request.url()).pathname)) fetched.push(request.url());
  });
  await openPage(page);
  const workersAtStart = workers.length;
  expect(workersAtStart).toBe(1);

  // A table this long is split over the helper workers of the page's worker: the first
  // one starts them (each loads the module once); the tables after it start none.
  let workersOfFirst = null;
  let fetchedOfFirst = null;
  for (let round = 0; round < 3; ++round) {
    await page.getByLabel(ANSWER_LABELS[3], { exact: true }).fill('2147483647');
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect.poll(() => page.locator('#progress').evaluate((p) => p.value)).toBeGreaterThan(0);
    await page.getByRole('button', { name: 'Cancel' }).click();
    await expect(page.locator('#status')).toHaveText('Cancelled.');
    // The next table comes from the same worker, at once.
    const begun = Date.now();
    await computeTable(page, ['1990', '1', '1.0', '3', '10']);
    expect(Date.now() - begun).toBeLessThan(5000);
    await expect(page.locator('#table')).toHaveText(
        runProgram(['1990', '1', '1.0', '3', '10']).stdout.toString('latin1'));
    if (round === 0) {
      workersOfFirst = workers.length;
      fetchedOfFirst = fetched.length;
      const cores = await page.evaluate(() => navigator.hardwareConcurrency);
      expect(workersOfFirst).toBeLessThanOrEqual(workersAtStart + cores);
    }
  }
  expect(workers.length).toBe(workersOfFirst);
  expect(fetched.length).toBe(fetchedOfFirst);
});

test('the worker stops a cancelled table within a part and computes the next in the same module', async ({ page }) => {
  await openPage(page);
  const result = await page.evaluate(() => new Promise((resolve) => {
    const worker = new Worker('worker.js');
    const seen = { chunksAfterCancel: 0, doneOfLong: false, cancelledAfter: null, text: '' };
    let cancelledAt = null;
    const parts = [];
    const options = { format: 'json', frame: 'classic', time: 'tt', velocity: true };
    const answers = { year: '2000', month: '1', day: '1.5', jd: '', step: '0.01' };
    worker.onmessage = (event) => {
      const m = event.data;
      if (m.type === 'ready') {
        worker.postMessage({ type: 'compute', id: 'long', chunkBytes: 1 << 16, plot: false,
                             answers: { ...answers, lines: '2147483647' }, options });
      } else if (m.id === 'long' && m.type === 'chunk') {
        if (cancelledAt === null) {
          cancelledAt = performance.now();
          worker.postMessage({ type: 'cancel', id: 'long' });
        } else if (seen.cancelledAfter !== null) {
          seen.chunksAfterCancel += 1;
        }
      } else if (m.id === 'long' && m.type === 'done') {
        seen.doneOfLong = true;
      } else if (m.id === 'long' && m.type === 'cancelled') {
        seen.cancelledAfter = performance.now() - cancelledAt;
        worker.postMessage({ type: 'compute', id: 'short', plot: false,
                             answers: { ...answers, lines: '5' }, options });
      } else if (m.id === 'short' && m.type === 'chunk') {
        parts.push(m.bytes);
      } else if (m.id === 'short' && m.type === 'done') {
        new Blob(parts).text().then((text) => {
          seen.text = text;
          // Nothing more of the long table comes after a while.
          setTimeout(() => { worker.terminate(); resolve(seen); }, 300);
        });
      }
    };
  }));
  expect(result.doneOfLong).toBe(false);
  expect(result.chunksAfterCancel).toBe(0);
  // A part is 40 ms of work; the cancel waits for the one under way.
  expect(result.cancelledAfter).toBeLessThan(1000);
  expect(result.text).toBe(runProgram(['--format=json', '--velocity', '2000', '1', '1.5', '5',
                                       '0.01']).stdout.toString('latin1'));
});

test('a table written in parts is the program\'s, byte for byte', async ({ page }) => {
  await openPage(page);
  // Many parts of 40 ms: 40,000 CSV rows with the rates, 100,000 lines of the table.
  for (const args of [['--format=csv', '--velocity', '1990', '1', '1.0', '40000', '0.25'],
                      ['2000', '1', '1.5', '100000', '-0.5']]) {
    const options = { format: args[0] === '--format=csv' ? 'csv' : 'table', frame: 'classic',
                      time: 'tt', velocity: args.includes('--velocity') };
    const [year, month, day, lines, step] = args.slice(-5);
    const { text } = await page.evaluate(
        ([answers, opts]) => window.suncoordText(answers, opts),
        [{ year, month, day, lines, step }, options]);
    expect(text === runProgram(args).stdout.toString('latin1')).toBe(true);
  }
});
