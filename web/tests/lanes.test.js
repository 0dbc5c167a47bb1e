// SPDX-License-Identifier: MIT
// The module's paths of vector lanes: SIMD128 by its own choice, scalar where the
// worker's name forces it (as the same-bytes check does), and on each the program's bytes:
// tables of every kind of date (the far past and future, where the sines' arguments are
// largest), split over helper workers too, which take the same path.
import { expect, openPage, runProgram, test } from './support.js';

// Run in the page: a worker of the page's script named as `name` (none: the default), its
// path, and the bytes of each table asked for, split as asked.
function tablesOnPath({ name, tables }) {
  return new Promise((resolve, reject) => {
    const worker = new Worker('worker.js', name ? { name } : undefined);
    const texts = [];
    let path = null;
    let parts = [];
    const next = () => {
      const k = texts.length;
      if (k === tables.length) {
        worker.terminate();
        resolve({ path, texts });
        return;
      }
      parts = [];
      worker.postMessage({ type: 'compute', id: `t${k}`, plot: false, shownBytes: 0, ...tables[k] });
    };
    worker.onmessage = async (event) => {
      const m = event.data;
      if (m.type === 'ready') {
        path = m.simd;
        next();
      } else if (m.type === 'chunk') {
        parts.push(m.bytes);
      } else if (m.type === 'done') {
        texts.push(await (m.file ? m.file.text() : new Blob(parts).text()));
        next();
      } else if (m.type === 'invalid' || m.type === 'failed-table' || m.type === 'failed') {
        worker.terminate();
        reject(new Error(JSON.stringify(m)));
      }
    };
  });
}

const TABLES = [
  { year: '1990', month: '1', day: '1.0', lines: '40', step: '61.3', format: 'table', velocity: false },
  { year: '-30000', month: '3', day: '1.5', lines: '30', step: '1000', format: 'csv', velocity: true },
  { year: '30000', month: '12', day: '31.25', lines: '30', step: '100000', format: 'json', velocity: true },
  { year: '2024', month: '6', day: '15.125', lines: '60', step: '0.37', format: 'ecsv', velocity: true,
    split: { workers: 3, lines: 0, rangeLines: 7 } },
];

function request(t) {
  return {
    answers: { year: t.year, month: t.month, day: t.day, jd: '', lines: t.lines, step: t.step },
    options: { format: t.format, frame: 'classic', time: 'tt', velocity: t.velocity },
    ...(t.split ? { split: t.split } : {}),
  };
}

function programArgs(t) {
  return [`--format=${t.format}`, ...(t.velocity ? ['--velocity'] : []),
          t.year, t.month, t.day, t.lines, t.step];
}

test('every path of vector lanes writes the program\'s bytes', async ({ page }) => {
  await openPage(page);
  const expected = TABLES.map((t) => runProgram(programArgs(t)).stdout.toString('latin1'));
  for (const { name, path } of [{ name: '', path: 'simd128' }, { name: 'simd=scalar', path: 'scalar' },
                                { name: 'simd=simd128', path: 'simd128' },
                                { name: 'simd=avx2', path: 'simd128' }]) {
    const got = await page.evaluate(tablesOnPath, { name, tables: TABLES.map(request) });
    expect(got.path, `the worker named '${name}'`).toBe(path);
    got.texts.forEach((text, k) => {
      expect(text, `table ${k} on ${path} (worker named '${name}')`).toBe(expected[k]);
    });
  }
});
