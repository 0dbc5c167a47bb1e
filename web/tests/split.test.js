// SPDX-License-Identifier: MIT
// A big table split over several workers: contiguous ranges of lines, joined in order,
// are the program's bytes in every format, with and without velocity, at every joint;
// streamed to the private file system too; and Cancel stops every worker. The worker
// count and the split are forced (window.suncoordSplit, the compute's split), so that the
// tests split on a machine of any size.
import { readFileSync } from 'node:fs';
import { ANSWER_LABELS, computeTable, expect, openPage, runProgram, test } from './support.js';

// Run in the page: the bytes of a table from a worker of the page's script, split as
// asked; resolves with { text, store, elapsed }.
function splitText({ answers, options, split, streamLines }) {
  return new Promise((resolve, reject) => {
    const worker = new Worker('worker.js');
    const parts = [];
    let store = null;
    worker.onmessage = async (event) => {
      const m = event.data;
      if (m.type === 'ready') {
        worker.postMessage({ type: 'compute', id: 't', plot: false, chunkBytes: 4096,
                             answers, options, split, streamLines, shownBytes: 0 });
      } else if (m.type === 'start') {
        store = m.store;
      } else if (m.type === 'chunk' && streamLines === undefined) {
        parts.push(m.bytes);
      } else if (m.type === 'done') {
        const text = await (m.file ? m.file.text() : new Blob(parts).text());
        worker.terminate();
        resolve({ text, store, elapsed: m.elapsed });
      } else if (m.type === 'invalid' || m.type === 'failed-table' || m.type === 'failed') {
        worker.terminate();
        reject(new Error(JSON.stringify(m)));
      }
    };
  });
}

const ANSWERS = { year: '1990', month: '1', day: '1.0', jd: '', step: '0.37' };
const FORMATS = ['table', 'csv', 'ecsv', 'json'];
// Lines, workers and most lines of a range: joints after every line, at uneven ranges
// (ceil(lines / ranges) with a short last one), and one range a worker (the most lines of
// a range not reached).
const SPLITS = [
  { lines: 7, workers: 3, rangeLines: 1 },
  { lines: 23, workers: 3, rangeLines: 5 },
  { lines: 50, workers: 4, rangeLines: 1000 },
];

function programArgs(lines, format, velocity) {
  return [`--format=${format}`, ...(velocity ? ['--velocity'] : []),
          ANSWERS.year, ANSWERS.month, ANSWERS.day, String(lines), ANSWERS.step];
}

test('split tables are the program\'s bytes in every format, with and without velocity', async ({ page }) => {
  await openPage(page);
  for (const format of FORMATS) {
    for (const velocity of [false, true]) {
      for (const { lines, workers, rangeLines } of SPLITS) {
        const expected = runProgram(programArgs(lines, format, velocity)).stdout.toString('latin1');
        const { text } = await page.evaluate(splitText, {
          answers: { ...ANSWERS, lines: String(lines) },
          options: { format, frame: 'classic', time: 'tt', velocity },
          split: { workers, lines: 0, rangeLines },
        });
        expect(text, `${format}${velocity ? ' with velocity' : ''}, ${lines} lines over ` +
                     `${workers} workers, ranges of ${rangeLines}`).toBe(expected);
      }
    }
  }
});

test('a table above 20,000 lines is split by default and streamed to a file: the program\'s bytes', async ({ page }) => {
  await openPage(page);
  // 20,001 lines over 4 workers, the ranges of the page's own size; streamed above 10
  // lines, to the private file system.
  for (const format of ['ecsv', 'json']) {
    const lines = 20001;
    const expected = runProgram(programArgs(lines, format, true)).stdout.toString('latin1');
    const { text, store } = await page.evaluate(splitText, {
      answers: { ...ANSWERS, lines: String(lines) },
      options: { format, frame: 'classic', time: 'tt', velocity: true },
      split: { workers: 4 }, streamLines: 10,
    });
    expect(store).toBe('file');
    expect(text.length).toBe(expected.length);
    expect(text === expected, `${format}: the streamed split table`).toBe(true);
  }
});

test('the page splits a table over the workers it is given: shown and downloaded as the program writes it', async ({ page }) => {
  const workers = [];
  page.on('worker', (worker) => workers.push(worker.url()));
  await page.addInitScript(() => { window.suncoordSplit = { workers: 3, lines: 0, rangeLines: 4 }; });
  await openPage(page, 'year=2000&month=1&day=1.5&lines=30&step=0.25&format=csv&velocity=1');
  await expect(page.locator('#table')).toHaveAttribute('data-complete', 'true');
  // The page's worker and its three helpers.
  expect(workers.filter((url) => url.endsWith('/worker.js')).length).toBe(4);
  const expected = runProgram(['--format=csv', '--velocity', '2000', '1', '1.5', '30', '0.25']).stdout;
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#download').click()]);
  expect(readFileSync(await download.path()).equals(expected)).toBe(true);
  expect(await page.locator('#table').textContent()).toBe(expected.toString('latin1'));
});

test('Cancel stops every worker of a split table; the next table is the program\'s', async ({ page }) => {
  await openPage(page);
  const states = await page.evaluate(() => new Promise((resolve) => {
    const worker = new Worker('worker.js');
    const seen = { before: null, after: null, chunksAfterCancel: 0, cancelled: false };
    worker.onmessage = (event) => {
      const m = event.data;
      if (m.type === 'ready') {
        worker.postMessage({ type: 'compute', id: 'long', plot: false, chunkBytes: 4096,
                             answers: { year: '2000', month: '1', day: '1.5', jd: '',
                                        lines: '2147483647', step: '0.01' },
                             options: { format: 'json', frame: 'classic', time: 'tt', velocity: true },
                             split: { workers: 3, lines: 0, rangeLines: 50000 } });
      } else if (m.type === 'progress' || m.type === 'chunk') {
        if (m.id !== 'long') return;
        if (seen.before === null) {
          seen.before = 'asked';
          worker.postMessage({ type: 'helpers', id: 'before' });
        } else if (seen.cancelled) {
          seen.chunksAfterCancel += 1;
        }
      } else if (m.type === 'helpers' && m.id === 'before') {
        seen.before = m;
        worker.postMessage({ type: 'cancel', id: 'long' });
      } else if (m.type === 'cancelled') {
        seen.cancelled = true;
        worker.postMessage({ type: 'helpers', id: 'after' });
      } else if (m.type === 'helpers' && m.id === 'after') {
        seen.after = m;
        setTimeout(() => { worker.terminate(); resolve(seen); }, 300);
      }
    };
  }));
  expect(states.before).toEqual({ type: 'helpers', id: 'before', count: 3, busy: 3 });
  expect(states.after).toEqual({ type: 'helpers', id: 'after', count: 3, busy: 0 });
  expect(states.chunksAfterCancel).toBe(0);

  // Through the form: Cancel, then a table of the same workers.
  await page.addInitScript(() => { window.suncoordSplit = { workers: 3, lines: 0, rangeLines: 2 }; });
  await openPage(page);
  await page.getByLabel(ANSWER_LABELS[3], { exact: true }).fill('2147483647');
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect.poll(() => page.locator('#progress').evaluate((p) => p.value)).toBeGreaterThan(0);
  await page.getByRole('button', { name: 'Cancel' }).click();
  await expect(page.locator('#status')).toHaveText('Cancelled.');
  await computeTable(page, ['1990', '1', '1.0', '9', '10']);
  await expect(page.locator('#table')).toHaveText(
      runProgram(['1990', '1', '1.0', '9', '10']).stdout.toString('latin1'));
});
