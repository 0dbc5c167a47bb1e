// SPDX-License-Identifier: MIT
// The sha256 of each table of a list as the page's WebAssembly module writes it, run in
// Debian's Chromium by Playwright (the page's worker script, as the page runs it): the
// form of .ci/same-bytes/program.sh, one line per table (the optional tenth field
// date-column asks for the date column, as the program's --date-column). With
// SUNCOORD_SIMD set (scalar or simd128), the worker's module takes that path of vector
// lanes (the worker's name) and must say it does.
//   [SUNCOORD_SIMD=PATH] node web/tests/print_tables.mjs TABLES [SITE]
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from '@playwright/test';
import { chromiumPath, sitePath } from './support.js';

const here = dirname(fileURLToPath(import.meta.url));
const tables = readFileSync(process.argv[2], 'ascii').split('\n').filter((l) => l.trim() !== '');
const site = resolve(process.argv[3] || sitePath());
const simd = process.env.SUNCOORD_SIMD || '';

// The site on a free port: serve.mjs prints its URL first.
const server = spawn(process.execPath, [join(here, '..', 'serve.mjs'), site, '0'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolveUrl, reject) => {
  let seen = '';
  server.stdout.on('data', (data) => {
    seen += data;
    const match = seen.match(/https?:\/\/\S+/);
    if (match) resolveUrl(match[0]);
  });
  server.on('exit', () => reject(new Error('serve.mjs ended')));
});

const browser = await chromium.launch({ executablePath: chromiumPath(),
                                        args: ['--no-sandbox', '--disable-dev-shm-usage'] });
let status = 0;
try {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
  const requests = tables.map((line) => {
    const [format, frame, velocity, time, year, month, day, lines, step, extra] =
      line.trim().split(/\s+/);
    return { answers: { year, month, day, jd: '', lines, step },
             options: { format, frame, time, velocity: velocity === '1',
                        date_column: extra === 'date-column' } };
  });
  // One table after the other in a worker of the page's own worker script.
  const { path, texts } = await page.evaluate(async ({ list, simd }) => {
    const worker = new Worker('worker.js', simd ? { name: `simd=${simd}` } : undefined);
    const path = await new Promise((done) => {
      worker.onmessage = (event) => { if (event.data.type === 'ready') done(event.data.simd); };
    });
    const out = [];
    for (let k = 0; k < list.length; ++k) {
      out.push(await new Promise((done, fail) => {
        const parts = [];
        worker.onmessage = (event) => {
          const m = event.data;
          if (m.id !== `t${k}`) return;
          if (m.type === 'chunk') parts.push(m.bytes);
          else if (m.type === 'invalid') fail(new Error(JSON.stringify(m.errors)));
          else if (m.type === 'done') new Blob(parts).text().then(done);
        };
        worker.postMessage({ type: 'compute', id: `t${k}`, plot: false, ...list[k] });
      }));
    }
    worker.terminate();
    return { path, texts: out };
  }, { list: requests, simd });
  if (simd && path !== simd) throw new Error(`the module runs the path ${path}, not ${simd}`);
  tables.forEach((line, k) => {
    const digest = createHash('sha256').update(texts[k], 'utf8').digest('hex');
    console.log(`${digest}\t${line.trim().split(/\s+/).join(' ')}`);
  });
} catch (error) {
  console.error(`print_tables.mjs: ${error.message}`);
  status = 1;
} finally {
  await browser.close();
  server.kill();
}
process.exit(status);
