// SPDX-License-Identifier: MIT
// The page as a user meets it: the form and its labels, the messages of bad answers, the
// options from the link, the CSV download, the progress and the cancel of a long table,
// the keyboard, phone width and dark colours, and nothing loaded from another site.
import { readFileSync } from 'node:fs';
import { ANSWER_LABELS, computeTable, expect, openPage, runProgram, screenshotPath, test } from './support.js';

test('the answers the program refuses are named beside their fields, in words', async ({ page }) => {
  await openPage(page);
  // One bad answer at a time; the message is the program's own, naming the field.
  const cases = [
    { field: 0, text: '40000', id: 'year', expected: "invalid year '40000': an integer from -32768 to 32767 is needed" },
    { field: 0, text: '1990.5', id: 'year', expected: "invalid year '1990.5': an integer from -32768 to 32767 is needed" },
    { field: 1, text: '13', id: 'month', expected: "invalid month '13': an integer from 1 to 12 is needed" },
    { field: 1, text: 'abc', id: 'month', expected: "invalid month 'abc': an integer from 1 to 12 is needed" },
    { field: 2, text: '1e999', id: 'day', expected: "invalid day '1e999': day must be a finite number" },
    { field: 3, text: '-1', id: 'lines', expected: "invalid lines '-1': a whole number from 0 to 2147483647 is needed" },
    { field: 3, text: '2147483648', id: 'lines', expected: "invalid lines '2147483648': a whole number from 0 to 2147483647 is needed" },
    { field: 4, text: 'nan', id: 'step', expected: "invalid step 'nan': step must be a finite number" },
  ];
  for (const c of cases) {
    const answers = ['2000', '1', '1.5', '3', '1'];
    answers[c.field] = c.text;
    await computeTable(page, answers);
    await expect(page.locator(`#${c.id}-error`)).toHaveText(c.expected);
    await expect(page.getByLabel(ANSWER_LABELS[c.field], { exact: true })).toHaveAttribute('aria-invalid', 'true');
    await expect(page.locator('#table')).toHaveText('');
    // The native program refuses the same argument with the same words, naming it as
    // its argument (MONTH) where the page names its field (month).
    const run = runProgram(['--', ...answers]);
    expect(run.status).toBe(2);
    const argument = c.id.toUpperCase();
    expect(run.stderr).toContain(c.expected.replace(`invalid ${c.id} `, `invalid ${argument} `)
                                           .replace(`: ${c.id} must`, `: ${argument} must`));
  }
  // Corrected, the message goes and the table comes.
  await computeTable(page, ['2000', '1', '1.5', '3', '1']);
  await expect(page.locator('#step-error')).toHaveText('');
  await expect(page.locator('#table')).not.toHaveText('');
});

test('a link with the answers and options fills the form, computes, and downloads the program\'s CSV', async ({ page }) => {
  const query = 'year=2000&month=1&day=1.5&lines=3&step=10&format=csv&frame=b1950&velocity=1&time=ut';
  await openPage(page, query);
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
  await expect(page.getByLabel('計算開始年 start year', { exact: true })).toHaveValue('2000');
  await expect(page.getByLabel('Format', { exact: true })).toHaveValue('csv');
  await expect(page.getByLabel('Frame', { exact: true })).toHaveValue('b1950');
  await expect(page.getByLabel('Time scale', { exact: true })).toHaveValue('ut');
  await expect(page.getByLabel(/^Velocity/)).toBeChecked();
  const native = runProgram(['--format=csv', '--frame=b1950', '--velocity', '--time=ut',
                             '2000', '1', '1.5', '3', '10']);
  expect(native.status).toBe(0);
  const text = await page.locator('#table').textContent();
  // The program's bytes.
  expect(text).toBe(native.stdout.toString('latin1'));
  expect(text.split('\n')[0]).toBe('jd_ut,x,y,z,vx,vy,vz');
  expect(text.split('\n').map((l) => l.split(',')[0]))
    .toEqual(['jd_ut', '2451545.0', '2451555.0', '2451565.0', '']);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.getByRole('button', { name: /^Download CSV/ }).click()]);
  expect(download.suggestedFilename()).toBe('suncoord-2000-1-1.5.csv');
  const bytes = readFileSync(await download.path());
  expect(bytes.toString('latin1')).toBe(text);
  // The page's own link is the query of the table.
  expect(new URL(page.url()).search).toBe(`?${query}`);
});

test('a CSV download chosen in the form: the program\'s bytes', async ({ page }) => {
  await openPage(page);
  await page.getByLabel('Format', { exact: true }).selectOption('csv');
  await computeTable(page, ['1990', '1', '1.0', '40', '9.25']);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.getByRole('button', { name: /^Download CSV/ }).click()]);
  const bytes = readFileSync(await download.path());
  const native = runProgram(['--format=csv', '1990', '1', '1.0', '40', '9.25']);
  const text = bytes.toString('latin1');
  expect(await page.locator('#table').textContent()).toBe(text);
  // The program's header and rows, every one.
  const mine = text.split('\n');
  const theirs = native.stdout.toString('latin1').split('\n');
  expect(mine).toHaveLength(42);
  expect(theirs).toHaveLength(42);
  const differing = mine.map((line, k) => (line === theirs[k] ? -1 : k)).filter((k) => k >= 0);
  expect(differing).toEqual(CSV_DOWNLOAD_ROWS_DIFFER);
});
// Measured: none (with the platform's sin and cos, row 35 differed by one unit in the last
// place).
const CSV_DOWNLOAD_ROWS_DIFFER = [];

test('every frame and format the program offers: the program\'s bytes', async ({ page }) => {
  await openPage(page);
  const frames = await page.getByLabel('Frame', { exact: true }).locator('option').evaluateAll((o) => o.map((e) => e.value));
  const formats = await page.getByLabel('Format', { exact: true }).locator('option').evaluateAll((o) => o.map((e) => e.value));
  expect(frames).toEqual(['classic', 'j2000', 'ecliptic-j2000', 'b1950', 'date', 'ecliptic-date']);
  expect(formats).toEqual(expect.arrayContaining(['table', 'csv', 'json']));
  // The time scales of the program's table (the binding's), each offered by the page's
  // select of web/index.html.
  const timeScales = (await page.locator('body').getAttribute('data-time-scales')).split(' ');
  const offered = await page.getByLabel('Time scale', { exact: true }).locator('option').evaluateAll((o) => o.map((e) => e.value));
  expect(offered, 'the time scales of the select of web/index.html').toEqual(timeScales);
  expect(timeScales).toEqual(expect.arrayContaining(['tt', 'ut']));
  const numbers = /-?\d[\d.e+-]*|null|nan|-?inf/g;
  let differing = 0;
  let compared = 0;
  let maxPosition = 0;
  let maxVelocity = 0;
  const csvText = {};
  for (const frame of frames) {
    for (const format of formats) {
      for (const time of timeScales) {
        const answers = { year: '1987', month: '4', day: '10', lines: '8', step: '45.625' };
        const { text } = await page.evaluate(([a, o]) => window.suncoordText(a, o),
                                             [answers, { frame, format, time, velocity: true }]);
        const native = runProgram([`--frame=${frame}`, `--format=${format}`, `--time=${time}`,
                                   '--velocity', '1987', '4', '10', '8', '45.625']).stdout.toString('latin1');
        const name = `${frame} ${format} ${time}`;
        if (format === 'table') {
          // Seven and nine decimals: the same bytes.
          expect(text, name).toBe(native);
          continue;
        }
        if (format === 'csv') csvText[`${frame} ${time}`] = text;
        if (format === 'ecsv') {
          // The commented header is the program's, byte for byte; the rest is the page's CSV.
          const header = (t) => t.split('\n').filter((l) => l.startsWith('#')).join('\n');
          const body = (t) => t.split('\n').filter((l) => !l.startsWith('#')).join('\n');
          expect(header(text), name).toBe(header(native));
          expect(header(text).length, name).toBeGreaterThan(100);
          expect(body(text), name).toBe(body(csvText[`${frame} ${time}`]));
          expect(text, name).toBe(native);
          continue;
        }
        // Records: the program's bytes, every number to its last digit.
        expect(text, name).toBe(native);
        expect(text.replace(numbers, '#'), name).toBe(native.replace(numbers, '#'));
        const mine = text.match(numbers);
        const theirs = native.match(numbers);
        mine.forEach((value, k) => {
          compared += 1;
          if (value !== theirs[k]) {
            differing += 1;
            // Each line: the Julian Day, X, Y, Z (AU), then the rates (AU/day).
            const column = k % 7;
            const difference = Math.abs(Number(value) - Number(theirs[k]));
            expect(column, `${name}: the Julian Day`).not.toBe(0);
            if (column <= 3) maxPosition = Math.max(maxPosition, difference);
            else maxVelocity = Math.max(maxVelocity, difference);
          }
        });
      }
    }
  }
  // Measured: none of the numbers of these records (8 lines of 7 in CSV and JSON, 112 a
  // frame) in each time scale differs (with the platform's sin and cos, 136 of the 560 of
  // the first five frames in tt and ut did, by at most 2^-53 AU and 2.7e-16 AU/day).
  console.log(`records: ${differing} of ${compared} numbers differ, at most ${maxPosition} AU, ${maxVelocity} AU/day`);
  expect(compared).toBe(112 * frames.length * timeScales.length);
  expect(differing).toBe(RECORD_NUMBERS_DIFFER);
  expect(maxPosition).toBe(RECORD_MAX_POSITION_DIFFERENCE);
  expect(maxVelocity).toBe(RECORD_MAX_VELOCITY_DIFFERENCE);
});
const RECORD_NUMBERS_DIFFER = 0;
const RECORD_MAX_POSITION_DIFFERENCE = 0;
const RECORD_MAX_VELOCITY_DIFFERENCE = 0;

test('a long table shows its progress and can be cancelled; the page answers on', async ({ page }) => {
  await openPage(page);
  await computeTable(page, ['2000', '1', '1.5', '1', '1']);
  const answered = await page.locator('body').getAttribute('data-answered');
  await page.getByLabel(ANSWER_LABELS[3], { exact: true }).fill('2147483647');
  await page.getByRole('button', { name: 'Compute' }).click();
  const progress = page.locator('#progress');
  await expect(progress).toBeVisible();
  await expect.poll(() => progress.evaluate((p) => p.value)).toBeGreaterThan(0);
  await expect(page.locator('#status')).toHaveText('Computing 2,147,483,647 lines…');
  await expect(page.locator('#progress-text')).toHaveText(/^[\d,]+ of 2,147,483,647 lines$/);
  // The page stays responsive while the worker computes.
  const typed = page.getByLabel('Start Julian Day (optional, instead of year, month, day)');
  await typed.fill('123');
  await expect(typed).toHaveValue('123');
  await typed.fill('');
  await page.getByRole('button', { name: 'Cancel' }).click();
  await expect(page.locator('#status')).toHaveText('Cancelled.');
  await expect(progress).toBeHidden();
  await expect(page.getByRole('button', { name: 'Cancel' })).toBeDisabled();
  await expect(page.locator('#table')).toHaveText('');
  expect(await page.locator('body').getAttribute('data-answered')).toBe(answered);
  // A new table after the cancel.
  await computeTable(page, ['2000', '1', '1.5', '2', '1']);
  await expect(page.locator('#table')).toHaveText(
    '    2451545.0  0.1771348 -0.8874285 -0.3847435\n    2451546.0  0.1943145 -0.8843919 -0.3834272\n');
});

test('the keyboard alone: answers, options, compute, copy', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await openPage(page);
  await page.locator('body').focus();
  // First the way the start is given (the five questions, at a desktop's width), then the year.
  await page.keyboard.press('Tab');
  await expect(page.getByLabel('the five questions (the day with a decimal fraction)')).toBeFocused();
  await expect(page.getByLabel('the five questions (the day with a decimal fraction)')).toBeChecked();
  await page.keyboard.press('Tab');
  await expect(page.getByLabel(ANSWER_LABELS[0], { exact: true })).toBeFocused();
  for (const answer of ['1990', '1', '1.0', '5', '10']) {
    await page.keyboard.press('Control+A');
    await page.keyboard.type(answer);
    await page.keyboard.press('Tab');
  }
  await expect(page.getByLabel('Format', { exact: true })).toBeFocused();
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Enter');   // Enter in an answer submits the form
  await expect(page.locator('#table')).toHaveText(
    readFileSync(new URL('../../tests/data/pins/dialogues/basic-1990.out', import.meta.url), 'latin1').split('-----> ').pop());
  await page.getByRole('button', { name: 'Copy', exact: true }).focus();
  await page.keyboard.press('Enter');
  await expect(page.locator('#copy-status')).toHaveText('Copied.');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied).toBe(await page.locator('#table').textContent());
  await page.getByRole('button', { name: /^Download/ }).focus();
  await expect(page.getByRole('button', { name: /^Download/ })).toBeFocused();
});

test('phone width and dark colours', async ({ browser }) => {
  for (const colorScheme of ['light', 'dark']) {
    const context = await browser.newContext({ viewport: { width: 360, height: 740 }, colorScheme });
    const page = await context.newPage();
    await openPage(page, 'year=2000&month=1&day=1.5&lines=40&step=9.13');
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
    // Nothing wider than the phone but the table, which scrolls in its own box.
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    expect(overflow).toBeLessThanOrEqual(0);
    const colours = await page.evaluate(() => [getComputedStyle(document.body).backgroundColor,
                                               getComputedStyle(document.body).color]);
    if (colorScheme === 'dark') {
      expect(colours).toEqual(['rgb(21, 23, 26)', 'rgb(232, 232, 230)']);
    } else {
      expect(colours).toEqual(['rgb(255, 255, 255)', 'rgb(27, 27, 27)']);
    }
    await expect(page.locator('#time-plot')).toBeVisible();
    await context.close();
  }
});

test('the plot has axes with units and the X-Y path; nothing is loaded from another site; a screenshot', async ({ page }) => {
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.setViewportSize({ width: 1200, height: 1400 });
  await openPage(page, 'year=2000&month=1&day=1.5&lines=74&step=5');
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
  const time = page.getByRole('img', { name: 'X, Y and Z against the Julian Day' });
  const path = page.getByRole('img', { name: "The Sun's path in the X-Y plane" });
  await expect(time).toBeVisible();
  await expect(path).toBeVisible();
  // The texts of each plot are laid over its drawing, in the same box.
  const timeTexts = page.locator('.plot:has(#time-plot)');
  const pathTexts = page.locator('.plot:has(#path-plot)');
  await expect(timeTexts.locator('.axis-label')).toHaveText(['Julian Day (days, TT)', 'X, Y, Z (AU)']);
  await expect(pathTexts.locator('.axis-label')).toHaveText(['X (AU)', 'Y (AU)']);
  await expect(time.locator('polyline')).toHaveCount(3);
  expect(await timeTexts.locator('.tick-label').count()).toBeGreaterThan(6);
  // Every text lies within its plot's box.
  for (const box of [timeTexts, pathTexts]) {
    const outer = await box.boundingBox();
    for (const text of await box.locator('.plot-label').all()) {
      const b = await text.boundingBox();
      expect(b.x).toBeGreaterThanOrEqual(outer.x - 1);
      expect(b.y).toBeGreaterThanOrEqual(outer.y - 1);
      expect(b.x + b.width).toBeLessThanOrEqual(outer.x + outer.width + 1);
      expect(b.y + b.height).toBeLessThanOrEqual(outer.y + outer.height + 1);
    }
  }
  // The path's points: 74 lines, one a line.
  const points = await path.locator('polyline').getAttribute('points');
  expect(points.trim().split(' ')).toHaveLength(74);
  const origin = new URL(page.url()).origin;
  const foreign = requests.filter((url) => !url.startsWith(origin) && !url.startsWith('data:') && !url.startsWith('blob:'));
  expect(foreign).toEqual([]);
  await page.screenshot({ path: screenshotPath, fullPage: true });
});
