// SPDX-License-Identifier: MIT
// The date column (the program's --date-column): the box in the five questions' form and
// in the date-and-time form gives the program's CSV, JSON Lines and ECSV byte for byte (UTC
// across the leap second of 2016 December 31, and TT); with the classic table format it
// is refused in the program's words; the link carries it; a table split over helper
// workers is the program's with it.
import { readFileSync } from 'node:fs';
import { computeTable, expect, openPage, runProgram, test } from './support.js';

const BOX = /^Date column/;

// The program's table (standard output as text; it must succeed).
function program(args) {
  const run = runProgram(args);
  expect(run.status, `${args.join(' ')}: ${run.stderr}`).toBe(0);
  return run.stdout.toString('latin1');
}

async function chooseOptions(page, { format, time = 'tt', velocity = false, dateColumn = true }) {
  await page.getByLabel('Format', { exact: true }).selectOption(format);
  await page.getByLabel('Time scale').selectOption(time);
  await page.getByLabel(/^Velocity/).setChecked(velocity);
  await page.getByLabel(BOX).setChecked(dateColumn);
}

// The five answers of the leap second's table: 8 lines from 2016 December 31.99998 (UTC
// 23:59:58.272) every 0.000004 day (0.3456 s), across 23:59:60.
const LEAP = ['2016', '12', '31.99998', '8', '0.000004'];

test('the five questions with the date column: the program\'s CSV, JSON Lines and ECSV, in UTC across the leap second and in TT', async ({ page }) => {
  await openPage(page);
  const cases = [
    { format: 'csv', time: 'utc', answers: LEAP, column: 'date_utc' },
    { format: 'json', time: 'utc', velocity: true, answers: LEAP, column: 'date_utc' },
    { format: 'ecsv', time: 'utc', answers: LEAP, column: 'date_utc' },
    { format: 'csv', time: 'tt', answers: ['1582', '10', '4.5', '3', '1'], column: 'date_tt' },
    { format: 'ecsv', time: 'tt', velocity: true, answers: ['-500', '3', '1', '2', '36525.5'], column: 'date_tt' },
    { format: 'json', time: 'ut', answers: ['1990', '1', '1.0', '4', '-2.5'], column: 'date_ut' },
  ];
  for (const c of cases) {
    await chooseOptions(page, c);
    await computeTable(page, c.answers);
    const expected = program([`--format=${c.format}`, `--time=${c.time}`,
                              ...(c.velocity ? ['--velocity'] : []), '--date-column',
                              '--', ...c.answers]);
    const text = await page.locator('#table').textContent();
    expect(text, JSON.stringify(c)).toBe(expected);
    expect(text, JSON.stringify(c)).toContain(c.column);
    if (c.time === 'utc') {
      // The leap second itself, as UTC writes it.
      expect(text, JSON.stringify(c)).toMatch(/2016-12-31T23:59:60\.\d{3}/);
    }
    // The download holds the same bytes.
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.locator('#download').click()]);
    expect(readFileSync(await download.path()).toString('latin1'), JSON.stringify(c)).toBe(expected);
  }
  // The Julian Day of 1582 October 4.5 of the Julian calendar is 14 October of the
  // proleptic Gregorian one.
  await chooseOptions(page, { format: 'csv' });
  await computeTable(page, ['1582', '10', '4.5', '1', '1']);
  expect((await page.locator('#table').textContent()).split('\n')[1])
    .toMatch(/^2299160(\.0)?,1582-10-14T12:00:00\.000,/);
});

test('the date-and-time form with the date column: the program\'s table across the leap second', async ({ browser }) => {
  const context = await browser.newContext({ timezoneId: 'UTC' });
  const page = await context.newPage();
  await page.goto('./');
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  await page.getByLabel('a date and time, local or UTC').check();
  await page.getByLabel('Time zone of the dates').selectOption('utc');
  await page.getByLabel('Start', { exact: true }).fill('2016-12-31T23:59:59');
  await page.getByLabel('The table ends').selectOption('lines');
  await page.getByLabel('Number of lines', { exact: true }).fill('4');
  await page.getByLabel('Step', { exact: true }).fill('0.5');
  await page.getByLabel('Unit of the step').selectOption('s');
  for (const format of ['csv', 'json', 'ecsv']) {
    await page.getByLabel('Format', { exact: true }).selectOption(format);
    await page.getByLabel(BOX).check();
    const before = (await page.locator('body').getAttribute('data-answered')) || '0';
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('body')).toHaveAttribute('data-answered', String(Number(before) + 1));
    const text = await page.locator('#table').textContent();
    expect(text, format).toBe(program(['--time=utc', '--start=2016-12-31T23:59:59Z', '--lines=4',
                                       '--step=0.5s', `--format=${format}`, '--date-column']));
    // 23:59:59, 59.5, 60 and 60.5: the leap second's two halves.
    for (const time of ['23:59:59.000', '23:59:59.500', '23:59:60.000', '23:59:60.500']) {
      expect(text, format).toContain(`2016-12-31T${time}`);
    }
  }
  // The link of this table carries the box.
  expect(new URL(page.url()).searchParams.get('date_column')).toBe('1');
  await context.close();
});

// The program's message for the field, as the page words a field: "--date-column" is
// the field date_column, "--format=table" is format 'table'.
function fieldWords(stderr) {
  const line = stderr.split('\n').find((l) => l.includes('--date-column'));
  return line.replace(/^suncoord: /, '').replace('--date-column', 'date_column')
    .replace(/--format=(\w+)/, "format '$1'");
}

test('the date column with the classic table format is refused beside the box, in the program\'s words', async ({ page }) => {
  const refused = runProgram(['--date-column', '--format=table', '--', '1990', '1', '1.0', '4', '1']);
  expect(refused.status).toBe(2);
  expect(refused.stdout.length).toBe(0);
  const words = fieldWords(refused.stderr.toString());
  expect(words).toMatch(/^date_column is refused with format 'table' \(use .*csv.*\)$/);
  await openPage(page);
  await chooseOptions(page, { format: 'table' });
  await computeTable(page, ['1990', '1', '1.0', '4', '1']);
  await expect(page.locator('#date_column-error')).toHaveText(words);
  await expect(page.getByLabel(BOX)).toHaveAttribute('aria-invalid', 'true');
  await expect(page.locator('#table')).toHaveText('');
  // Another format, and the same answers are the program's table.
  await page.getByLabel('Format', { exact: true }).selectOption('csv');
  await computeTable(page, ['1990', '1', '1.0', '4', '1']);
  await expect(page.locator('#date_column-error')).toHaveText('');
  await expect(page.getByLabel(BOX)).not.toHaveAttribute('aria-invalid', 'true');
  expect(await page.locator('#table').textContent())
    .toBe(program(['--date-column', '--format=csv', '--', '1990', '1', '1.0', '4', '1']));
  // The date-and-time form refuses it the same way.
  await page.getByLabel('Format', { exact: true }).selectOption('table');
  await page.getByLabel('a date and time, local or UTC').check();
  await page.getByLabel('Time zone of the dates').selectOption('utc');
  await page.getByLabel('Start', { exact: true }).fill('2000-01-01T12:00:00');
  await page.getByLabel('The table ends').selectOption('lines');
  await page.getByLabel('Number of lines', { exact: true }).fill('2');
  await page.getByLabel('Step', { exact: true }).fill('1');
  const before = await page.locator('body').getAttribute('data-answered');
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('body')).toHaveAttribute('data-answered', String(Number(before) + 1));
  await expect(page.locator('#date_column-error')).toHaveText(words);
  await expect(page.locator('#table')).toHaveText('');
});

test('the link carries the date column and restores it; a link without it has none', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await openPage(page);
  await chooseOptions(page, { format: 'ecsv', time: 'utc' });
  await computeTable(page, LEAP);
  const expected = program(['--format=ecsv', '--time=utc', '--date-column', '--', ...LEAP]);
  expect(await page.locator('#table').textContent()).toBe(expected);
  await page.getByRole('button', { name: 'Copy link' }).click();
  const link = await page.evaluate(() => navigator.clipboard.readText());
  expect(Object.fromEntries(new URL(link).searchParams)).toEqual({
    year: '2016', month: '12', day: '31.99998', lines: '8', step: '0.000004', format: 'ecsv',
    time: 'utc', date_column: '1' });
  const opened = await context.newPage();
  await opened.goto(link);
  await expect(opened.locator('body')).toHaveAttribute('data-answered', '1');
  await expect(opened.getByLabel(BOX)).toBeChecked();
  expect(await opened.locator('#table').textContent()).toBe(expected);
  // Without it, and with it off: the table as before.
  const query = 'year=2016&month=12&day=31.99998&lines=8&step=0.000004&format=ecsv&time=utc';
  const plain = program(['--format=ecsv', '--time=utc', '--', ...LEAP]);
  for (const extra of ['', '&date_column=0', '&date_column=no']) {
    await opened.goto(`./?${query}${extra}`);
    await expect(opened.locator('body')).toHaveAttribute('data-answered', '1');
    await expect(opened.getByLabel(BOX), extra).not.toBeChecked();
    expect(await opened.locator('#table').textContent(), extra).toBe(plain);
  }
  // Another value waits for the box to be set.
  await opened.goto(`./?${query}&date_column=maybe`);
  await expect(opened.locator('body')).toHaveAttribute('data-ready', 'true');
  await expect(opened.locator('#date_column-error')).toHaveText(
    "invalid date_column 'maybe' in the link: 1, true, yes or on adds the date column, " +
    '0, false, no or off leaves it out');
  await expect(opened.locator('#table')).toHaveText('');
  await opened.getByLabel(BOX).check();
  await opened.getByRole('button', { name: 'Compute' }).click();
  await expect(opened.locator('body')).toHaveAttribute('data-answered', '2');
  expect(await opened.locator('#table').textContent()).toBe(expected);
});

// Run in the page: the bytes of a table from a worker of the page's script, split as asked.
function splitText({ answers, options, split }) {
  return new Promise((resolve, reject) => {
    const worker = new Worker('worker.js');
    const parts = [];
    worker.onmessage = (event) => {
      const m = event.data;
      if (m.type === 'ready') {
        worker.postMessage({ type: 'compute', id: 't', plot: false, chunkBytes: 4096,
                             answers, options, split, shownBytes: 0 });
      } else if (m.type === 'chunk') {
        parts.push(m.bytes);
      } else if (m.type === 'done') {
        new Blob(parts).text().then((text) => { worker.terminate(); resolve(text); });
      } else if (m.type === 'invalid' || m.type === 'failed-table' || m.type === 'failed') {
        worker.terminate();
        reject(new Error(JSON.stringify(m)));
      }
    };
  });
}

test('a table with the date column split over helper workers is the program\'s, its header once', async ({ page }) => {
  await openPage(page);
  // 9 lines over 3 workers, a range of 2 lines: joints inside the leap second's minute.
  const answers = { year: '2016', month: '12', day: '31.99998', jd: '', lines: '9', step: '0.000004' };
  for (const format of ['csv', 'json', 'ecsv']) {
    for (const velocity of [false, true]) {
      const text = await page.evaluate(splitText, {
        answers, options: { format, frame: 'classic', time: 'utc', velocity, date_column: true },
        split: { workers: 3, lines: 0, rangeLines: 2 },
      });
      expect(text, `${format}${velocity ? ' with velocity' : ''}`).toBe(
        program([`--format=${format}`, '--time=utc', ...(velocity ? ['--velocity'] : []),
                 '--date-column', '--', '2016', '12', '31.99998', '9', '0.000004']));
    }
  }
  // Through the form, split as the page splits it, with the dated form's fields.
  await page.addInitScript(() => { window.suncoordSplit = { workers: 3, lines: 0, rangeLines: 3 }; });
  await openPage(page, 'start=2016-12-31T23:59:50&stop=2017-01-01T00:00:10&step=0.75s&zone=utc' +
                       '&format=csv&date_column=1');
  await expect(page.locator('#table')).toHaveAttribute('data-complete', 'true');
  expect(await page.locator('#table').textContent())
    .toBe(program(['--time=utc', '--start=2016-12-31T23:59:50Z', '--stop=2017-01-01T00:00:10Z',
                   '--step=0.75s', '--format=csv', '--date-column']));
});
