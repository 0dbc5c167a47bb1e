// SPDX-License-Identifier: MIT
// The page's numbers against the native program's: the golden transcripts' tables, the
// golden trace days, and a table of 1,000,000 lines. The page's sin, cos and 10^x are the
// library's own, correctly rounded, as the program's are: the figures (docs/web.md) are
// all zero, and the tests hold to them.
import { readFileSync, writeFileSync } from 'node:fs';
import { classicLine, ulps, computeTable, expect, goldenTraceDays, goldenTranscripts, openPage,
         runProgram, sameExceptNanSign, test } from './support.js';

function report(name, figures) {
  console.log(`agreement ${name}: ${JSON.stringify(figures)}`);
  if (process.env.SUNCOORD_WEB_FIGURES) {
    writeFileSync(`${process.env.SUNCOORD_WEB_FIGURES}/${name}.json`, JSON.stringify(figures, null, 1));
  }
}

test('the golden transcripts whose answers the argument form accepts: the same table', async ({ page }) => {
  await openPage(page);
  const accepted = [];
  for (const t of goldenTranscripts()) {
    if (!t.hasFiveAnswers || t.table === null) continue;
    const native = runProgram(['--', ...t.answers]);
    if (native.status !== 0) continue;
    accepted.push(t.name);
    const nativeTable = native.stdout.toString('latin1');
    expect(sameExceptNanSign(nativeTable, t.table), `${t.name}: native program and transcript`).toBe(true);
    await computeTable(page, t.answers);
    await expect(page.locator('#status'), t.name).toHaveText(/computed in/);
    const text = await page.locator('#table').textContent();
    expect(text, `${t.name}: the page and the native program`).toBe(nativeTable);
  }
  report('transcripts', { accepted: accepted.length, equal: accepted.length });
  // The transcripts whose five answers are valid arguments; the others hold answers only
  // the dialogue takes (letters, blanks, an empty line, too few answers, values out of
  // range, months 0 and 13). CR line ends are dropped as a user types the answers.
  expect(accepted).toEqual([
    'basic-1990', 'count-zero', 'crlf-line-ends', 'day-d-exponent', 'epoch-1900', 'far-future',
    'far-past', 'j2000-half-days', 'long-line-real', 'many-lines', 'no-final-newline', 'reform-first-gregorian', 'reform-last-julian', 'reform-skipped-day',
    'step-negative', 'step-quarter', 'step-zero']);
});

// The page's CSV row and table line of each golden trace day (one line at the day's
// Julian Day, TT, classic frame), against the golden X, Y, Z and the native program.
async function traceAgreement(page, file, withNative) {
  const days = goldenTraceDays(file);
  const figures = { days: days.length, xyzDiffer: 0, coordinatesDiffer: 0, maxUlps: 0,
                    tableLinesDiffer: 0, csvDiffersFromProgram: 0, tableDiffersFromProgram: 0,
                    differingDays: [], tableDifferingDays: [] };
  if (!withNative) {
    delete figures.csvDiffersFromProgram;
    delete figures.tableDiffersFromProgram;
  }
  const results = await page.evaluate(async (list) => {
    const out = [];
    for (const jd of list) {
      const answers = { jd, lines: '1', step: '0' };
      const csv = await window.suncoordText(answers, { format: 'csv' });
      const table = await window.suncoordText(answers, { format: 'table' });
      out.push([csv.text, table.text]);
    }
    return out;
  }, days.map((d) => d.jdText));
  days.forEach((day, k) => {
    const [csv, table] = results[k];
    const row = csv.split('\n')[1].split(',').map(Number);
    expect(row[0], `${file} ${day.jdText}`).toBe(day.jd);
    const golden = [day.x, day.y, day.z];
    let differ = false;
    for (let c = 0; c < 3; ++c) {
      const u = ulps(row[c + 1], golden[c]);
      if (u !== 0n) {
        differ = true;
        figures.coordinatesDiffer += 1;
        figures.maxUlps = Math.max(figures.maxUlps, Number(u));
      }
    }
    if (differ) {
      figures.xyzDiffer += 1;
      figures.differingDays.push(day.jdText);
    }
    if (table !== classicLine(day.jd, day.x, day.y, day.z)) {
      figures.tableLinesDiffer += 1;
      figures.tableDifferingDays.push(day.jdText);
    }
    if (withNative) {
      const nativeCsv = runProgram(['--format=csv', `--jd=${day.jdText}`, '1', '0']);
      const nativeTable = runProgram([`--jd=${day.jdText}`, '1', '0']);
      if (csv !== nativeCsv.stdout.toString('latin1')) figures.csvDiffersFromProgram += 1;
      if (table !== nativeTable.stdout.toString('latin1')) figures.tableDiffersFromProgram += 1;
    }
  });
  report(file.replace('.txt', ''), figures);
  return figures;
}

test('the golden trace days: X, Y, Z and the table line', async ({ page }) => {
  await openPage(page);
  const chosen = await traceAgreement(page, 'trace_sun.txt', true);
  expect(chosen).toEqual(TRACE_FIGURES);
  const wide = await traceAgreement(page, 'trace_sun_wide.txt', false);
  const { differingDays, ...wideCounts } = wide;
  expect(differingDays).toHaveLength(WIDE_TRACE_FIGURES.xyzDiffer);
  expect(wideCounts).toEqual(WIDE_TRACE_FIGURES);
});

// The page's sin, cos and 10^x are the library's own, correctly rounded: on every golden
// trace day the page's X, Y, Z are the golden doubles, and its CSV row and table line are
// the program's.
const TRACE_FIGURES = {
  "days": 60,
  "xyzDiffer": 0,
  "coordinatesDiffer": 0,
  "maxUlps": 0,
  "tableLinesDiffer": 0,
  "csvDiffersFromProgram": 0,
  "tableDiffersFromProgram": 0,
  "differingDays": [],
  "tableDifferingDays": []
};
// The same for the 4000 wide days, out to 4e8 days from Julian Day 0.
const WIDE_TRACE_FIGURES = {
  "days": 4000,
  "xyzDiffer": 0,
  "coordinatesDiffer": 0,
  "maxUlps": 0,
  "tableLinesDiffer": 0,
  "tableDifferingDays": []
};

test('1,000,000 lines: completed, downloaded whole in chunks, against the native program', async ({ page }) => {
  test.setTimeout(600_000);
  await openPage(page);
  const answers = ['1990', '1', '1.0', '1000000', '0.25'];
  await computeTable(page, answers);
  await expect(page.locator('#status')).toHaveText(/^1,000,000 lines, 47,000,000 bytes, computed in/);
  const elapsed = Number(await page.locator('body').getAttribute('data-elapsed-ms'));
  // The text shown is the table's first lines up to the limit, and the page says so.
  const shown = await page.locator('#table').textContent();
  await expect(page.locator('#table')).toHaveAttribute('data-complete', 'false');
  await expect(page.locator('#table-note')).toBeVisible();
  // docs/web.md: up to 1 MiB of the table is shown.
  const limit = 1024 * 1024;
  expect(shown.length).toBeLessThanOrEqual(limit);
  expect(shown.length).toBeGreaterThan(limit - 100);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.getByRole('button', { name: /^Download/ }).click()]);
  const bytes = readFileSync(await download.path());
  expect(bytes.length).toBe(47_000_000);
  expect(bytes.subarray(0, shown.length).toString('latin1')).toBe(shown);
  const native = runProgram(['--', ...answers]).stdout;
  expect(native.length).toBe(47_000_000);
  let differ = 0;
  const first = [];
  for (let at = 0; at < native.length; at += 47) {
    if (native.compare(bytes, at, at + 47, at, at + 47) !== 0) {
      differ += 1;
      if (first.length < 5) first.push(bytes.subarray(at, at + 47).toString('latin1'));
    }
  }
  report('million', { elapsedMs: elapsed, linesDiffer: differ, first });
  expect(differ).toBe(MILLION_LINES_DIFFER);
});

// Measured: every one of the 1,000,000 lines is the native program's.
const MILLION_LINES_DIFFER = 0;

// Far Julian Days: from 1e5 Julian centuries from JD 2415020.0 on (3654915020.0 and
// -3650084980.0) every frame gives NaN throughout, the rates too, as the program does;
// the line before holds numbers.
test('far dates: NaN throughout from the threshold on, in every frame, as the program', async ({ page }) => {
  await openPage(page);
  const sides = [['3654915019.75', '0.25'], ['-3650084979.75', '-0.25']];
  for (const [jd, step] of sides) {
    for (const frame of ['classic', 'j2000', 'ecliptic-j2000', 'b1950', 'date', 'ecliptic-date']) {
      for (const format of ['table', 'csv', 'json']) {
        const options = { format, frame, velocity: true };
        const { text } = await page.evaluate(([a, o]) => window.suncoordText(a, o),
          [{ jd, lines: '3', step }, options]);
        const native = runProgram(['-q', `--format=${format}`, `--frame=${frame}`, '--velocity',
                                   `--jd=${jd}`, '3', step]);
        expect(text, `${jd} ${frame} ${format}`).toBe(native.stdout.toString('latin1'));
        const rows = text.trim().split('\n').filter((l) => !l.startsWith('jd_'));
        const nan = { table: '-nan', csv: 'nan', json: 'null' }[format];
        const values = (row) => row.replace(/[{}]/g, '').split(format === 'table' ? / +/ : ',')
          .filter((f) => f !== '').slice(1).map((f) => f.split(':').pop());
        expect(rows.length).toBe(3);
        expect(values(rows[0]).every((v) => Number.isFinite(Number(v))), rows[0]).toBe(true);
        expect(values(rows[1]), rows[1]).toEqual(Array(6).fill(nan));
        expect(values(rows[2]), rows[2]).toEqual(Array(6).fill(nan));
      }
    }
  }
});
