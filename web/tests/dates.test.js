// SPDX-License-Identifier: MIT
// The date-and-time form: a table across the leap second of 2016 December 31 against the
// program's bytes; local times across the changes of summer time in Berlin becoming the
// UTC instants of the European rule (01:00 UTC on the last Sundays of March and
// October); Now against the test's clock; the link's round trip; the phone's first form.
import { expect, runProgram, test } from './support.js';

// Opens the page (in a context of a time zone when given) and waits for the library.
async function openDated(browser, { timezoneId, viewport, query = '' } = {}) {
  const context = await browser.newContext({ timezoneId, viewport });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(query === '' ? './' : `./?${query}`);
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  return { context, page, errors };
}

// Fills the dated form as a user does and presses Compute; waits for the answer.
async function computeDated(page, { start, stop, lines, step, unit, zone, format = 'table',
                                    velocity = false }) {
  await page.getByLabel('a date and time, local or UTC').check();
  await page.getByLabel('Time zone of the dates').selectOption(zone);
  await page.getByLabel('Start', { exact: true }).fill(start);
  await page.getByLabel('The table ends').selectOption(stop !== undefined ? 'stop' : 'lines');
  if (stop !== undefined) await page.getByLabel('Stop', { exact: true }).fill(stop);
  else await page.getByLabel('Number of lines', { exact: true }).fill(lines);
  await page.getByLabel('Step', { exact: true }).fill(step);
  await page.getByLabel('Unit of the step').selectOption(unit);
  await page.getByLabel('Format').selectOption(format);
  await page.getByLabel(/^Velocity/).setChecked(velocity);
  const before = (await page.locator('body').getAttribute('data-answered')) || '0';
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('body')).toHaveAttribute('data-answered', String(Number(before) + 1));
}

// The program's table for the same fields (standard output as text; it must succeed).
function program(args) {
  const run = runProgram(['--time=utc', ...args]);
  expect(run.status, `${args.join(' ')}: ${run.stderr}`).toBe(0);
  return run.stdout.toString('latin1');
}

test('a table across the leap second of 2016 December 31, in UTC, is the program\'s, byte for byte', async ({ browser }) => {
  const { context, page, errors } = await openDated(browser, { timezoneId: 'Asia/Tokyo' });
  const cases = [
    { format: 'csv', velocity: false, step: '1', unit: 's' },
    { format: 'json', velocity: true, step: '0.5', unit: 's' },
    { format: 'table', velocity: false, step: '1', unit: 's' },
    { format: 'ecsv', velocity: false, step: '0.25', unit: 's' },
  ];
  for (const c of cases) {
    await computeDated(page, { zone: 'utc', start: '2016-12-31T23:59:57', stop: '2017-01-01T00:00:02', ...c });
    const expected = program(['--start=2016-12-31T23:59:57Z', '--stop=2017-01-01T00:00:02Z',
                              `--step=${c.step}${c.unit}`, `--format=${c.format}`,
                              ...(c.velocity ? ['--velocity'] : [])]);
    expect(await page.locator('#table').textContent(), JSON.stringify(c)).toBe(expected);
  }
  // The table is in UTC, and says so.
  await computeDated(page, { zone: 'utc', start: '2016-12-31T23:59:57', stop: '2017-01-01T00:00:02',
                             step: '1', unit: 's', format: 'csv' });
  expect((await page.locator('#table').textContent()).split('\n')[0]).toBe('jd_utc,x,y,z');
  await expect(page.locator('.plot:has(#time-plot) .axis-label').first()).toHaveText('Julian Day (days, UTC)');
  await expect(page.locator('#download')).toHaveAttribute('download', 'suncoord-2016-12-31T235957Z.csv');
  await expect(page.getByLabel('Time scale')).toHaveValue('utc');
  await expect(page.getByLabel('Time scale')).toBeDisabled();
  expect(errors).toEqual([]);
  await context.close();
});

test('a dated table split over helper workers is the program\'s', async ({ browser }) => {
  const { context, page, errors } = await openDated(browser, { timezoneId: 'UTC' });
  await page.addInitScript(() => { window.suncoordSplit = { workers: 3, lines: 0, rangeLines: 3 }; });
  await page.reload();
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  await computeDated(page, { zone: 'utc', start: '2016-12-31T23:59:50', stop: '2017-01-01T00:00:10',
                             step: '0.75', unit: 's', format: 'csv', velocity: true });
  expect(await page.locator('#table').textContent())
    .toBe(program(['--start=2016-12-31T23:59:50Z', '--stop=2017-01-01T00:00:10Z', '--step=0.75s',
                   '--format=csv', '--velocity']));
  expect(errors).toEqual([]);
  await context.close();
});

// Berlin: CET (UTC+1) until 2025 March 30 01:00 UTC, CEST (UTC+2) until October 26
// 01:00 UTC. A local time the clocks skip (02:00 to 03:00 in March) is read with the offset
// before the change; one that comes twice (02:00 to 03:00 in October) is the first.
const BERLIN = [
  { local: '2025-03-30T01:59:59', utc: '2025-03-30T00:59:59Z', note: /^2025-03-30T00:59:59 UTC$/ },
  { local: '2025-03-30T02:30:00', utc: '2025-03-30T01:30:00Z', note: /does not exist here.*read as 2025-03-30 03:30:00, 2025-03-30T01:30:00 UTC$/ },
  { local: '2025-03-30T03:00:00', utc: '2025-03-30T01:00:00Z', note: /^2025-03-30T01:00:00 UTC$/ },
  { local: '2025-10-26T02:30:00', utc: '2025-10-26T00:30:00Z', note: /comes twice here.*the first, 2025-10-26T00:30:00 UTC$/ },
  { local: '2025-10-26T03:00:00', utc: '2025-10-26T02:00:00Z', note: /^2025-10-26T02:00:00 UTC$/ },
  { local: '2025-07-01T12:00:00', utc: '2025-07-01T10:00:00Z', note: /^2025-07-01T10:00:00 UTC$/ },
];

test('local times in Berlin across the changes of summer time become the right UTC instants', async ({ browser }) => {
  const { context, page, errors } = await openDated(browser, { timezoneId: 'Europe/Berlin' });
  await expect(page.getByLabel('Time zone of the dates').locator('option[value="local"]'))
    .toHaveText('local time (Europe/Berlin)');
  for (const c of BERLIN) {
    await computeDated(page, { zone: 'local', start: c.local, lines: '1', step: '1', unit: 'd', format: 'csv' });
    await expect(page.locator('#start-utc'), c.local).toHaveText(c.note);
    expect(await page.locator('#table').textContent(), c.local)
      .toBe(program([`--start=${c.utc}`, '--lines=1', '--format=csv']));
  }
  // A table over the night of the change: 01:00 CET to 04:00 CEST are two hours.
  await computeDated(page, { zone: 'local', start: '2025-03-30T01:00:00', stop: '2025-03-30T04:00:00',
                             step: '30', unit: 'min' });
  expect(await page.locator('#table').textContent())
    .toBe(program(['--start=2025-03-30T00:00:00Z', '--stop=2025-03-30T02:00:00Z', '--step=30min']));
  expect((await page.locator('#table').textContent()).split('\n').length - 1).toBe(5);
  await expect(page.locator('#stop-utc')).toHaveText('2025-03-30T02:00:00 UTC');
  expect(errors).toEqual([]);
  await context.close();
});

test('Now sets the start to the test\'s clock, to the second, in the chosen zone', async ({ browser }) => {
  const context = await browser.newContext({ timezoneId: 'Asia/Kolkata' });
  const page = await context.newPage();
  // 12:34:56.789 UTC is 18:04:56.789 in India (UTC+5:30).
  await page.clock.setFixedTime(new Date('2024-02-29T12:34:56.789Z'));
  await page.goto('./');
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  await page.getByLabel('a date and time, local or UTC').check();
  const start = page.getByLabel('Start', { exact: true });
  for (const [zone, expected] of [['local', '2024-02-29T18:04:56'], ['utc', '2024-02-29T12:34:56']]) {
    await page.getByLabel('Time zone of the dates').selectOption(zone);
    await page.getByRole('button', { name: 'Now' }).click();
    await expect(start, zone).toHaveValue(expected);
  }
  await page.getByLabel('Time zone of the dates').selectOption('local');
  await page.getByRole('button', { name: 'Now' }).click();
  await expect(page.locator('#start-utc')).toHaveText('2024-02-29T12:34:56 UTC');
  // Enter in the date computes, as in an answer: the form's stop, 2000 December 31, is
  // before it, which the program's parser says beside the stop.
  await start.press('Enter');
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
  await expect(page.locator('#stop-error')).toHaveText('stop is before start');
  await expect(page.locator('#stop')).toHaveAttribute('aria-invalid', 'true');
  await context.close();
});

test('the link carries the dated form and brings it back; the table is the same', async ({ browser }) => {
  const { context, page, errors } = await openDated(browser, { timezoneId: 'America/New_York' });
  // 2024 November 3: New York leaves summer time (EDT, UTC-4) at 06:00 UTC.
  await computeDated(page, { zone: 'local', start: '2024-11-02T22:00:00', stop: '2024-11-03T04:00:00',
                             step: '1.5', unit: 'h', format: 'csv', velocity: true });
  const first = await page.locator('#table').textContent();
  expect(first).toBe(program(['--start=2024-11-03T02:00:00Z', '--stop=2024-11-03T09:00:00Z',
                              '--step=1.5h', '--format=csv', '--velocity']));
  const query = new URL(page.url()).searchParams;
  expect(Object.fromEntries(query)).toEqual({
    start: '2024-11-02T22:00', stop: '2024-11-03T04:00', step: '1.5h', zone: 'local',
    format: 'csv', velocity: '1',
  });
  const again = await context.newPage();
  await again.goto(page.url());
  await expect(again.locator('body')).toHaveAttribute('data-answered', '1');
  expect(await again.locator('#table').textContent()).toBe(first);
  await expect(again.getByLabel('a date and time, local or UTC')).toBeChecked();
  await expect(again.getByLabel('Start', { exact: true })).toHaveValue('2024-11-02T22:00');
  await expect(again.getByLabel('Stop', { exact: true })).toHaveValue('2024-11-03T04:00');
  await expect(again.getByLabel('Step', { exact: true })).toHaveValue('1.5');
  await expect(again.getByLabel('Unit of the step')).toHaveValue('h');
  // Links typed by hand: lines instead of a stop, a step of each unit, a bare step in days.
  const links = [
    ['start=2016-12-31T23:59:59&lines=3&step=10min&zone=utc', ['--start=2016-12-31T23:59:59Z', '--lines=3', '--step=10min']],
    ['start=2000-01-01T12:00&lines=4&step=2.5&zone=utc&format=json', ['--start=2000-01-01T12:00Z', '--lines=4', '--step=2.5', '--format=json']],
    ['start=2000-01-01T12:00&stop=2000-01-01T12:00:10&step=2s&zone=utc', ['--start=2000-01-01T12:00Z', '--stop=2000-01-01T12:00:10Z', '--step=2s']],
  ];
  for (const [link, args] of links) {
    await again.goto(`./?${link}`);
    await expect(again.locator('body')).toHaveAttribute('data-answered', '1');
    expect(await again.locator('#table').textContent(), link).toBe(program(args));
  }
  // What the link gives that the form cannot take is said beside its field.
  const refused = [
    ['start=2025-02-30T00:00&lines=3&step=1h&zone=utc', '#start-error', /invalid start '2025-02-30T00:00' in the link/],
    ['start=2025-01-01T00:00&lines=3&step=1h&zone=mars', '#zone-error', /invalid zone 'mars' in the link/],
    ['start=2025-01-01T00:00&lines=3&step=1fortnight&zone=utc', '#span-step-error', /^invalid step '1fortnight': a number with a unit/],
    ['start=2025-01-01T00:00&lines=3&step=&zone=utc', '#span-step-error', /^invalid step 'd': a number with a unit/],
    ['start=2025-01-01T00:00&stop=2024-01-01T00:00&step=1d&zone=utc', '#stop-error', /^stop is before start$/],
    ['start=2025-01-01T00:00&lines=3&step=1d&year=2000', '#form-error', /start with 'year'/],
    ['start=2025-01-01T00:00&lines=3&step=1d&zone=utc&time=tt', '#time-error', /time 'tt' goes with the five questions/],
  ];
  for (const [link, where, message] of refused) {
    await again.goto(`./?${link}`);
    await expect(again.locator('body')).toHaveAttribute('data-ready', 'true');
    if (where.startsWith('#span-step') || where === '#stop-error') {
      await expect(again.locator('body')).toHaveAttribute('data-answered', '1');
    }
    await expect(again.locator(where), link).toHaveText(message);
    await expect(again.locator('#table'), link).toHaveText('');
  }
  // The time scale is no choice in this form: Compute computes the form as it is, in UTC.
  await again.getByRole('button', { name: 'Compute' }).click();
  await expect(again.locator('body')).toHaveAttribute('data-answered', '1');
  expect(await again.locator('#table').textContent())
    .toBe(program(['--start=2025-01-01T00:00Z', '--lines=3', '--step=1d']));
  await expect(again.locator('#time-error')).toHaveText('');
  expect(errors).toEqual([]);
  await context.close();
});

for (const viewport of [{ width: 320, height: 568 }, { width: 390, height: 844 }]) {
  test(`a phone ${viewport.width} px wide opens the date-and-time form; the five questions are one tap away`, async ({ browser }) => {
    const context = await browser.newContext({ viewport, isMobile: true, hasTouch: true, timezoneId: 'UTC' });
    const page = await context.newPage();
    await page.goto('./');
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    await expect(page.getByLabel('a date and time, local or UTC')).toBeChecked();
    await expect(page.getByLabel('Start', { exact: true })).toBeVisible();
    await expect(page.locator('#year')).toBeHidden();
    // Compute in view at once, and the form's own table: 2000 January 1, 12:00, to
    // December 31, 12:00, every 10 days.
    const compute = await page.getByRole('button', { name: 'Compute' }).boundingBox();
    expect(compute.y + compute.height).toBeLessThanOrEqual(viewport.height);
    await page.getByRole('button', { name: 'Compute' }).tap();
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
    expect(await page.locator('#table').textContent())
      .toBe(program(['--start=2000-01-01T12:00:00Z', '--stop=2000-12-31T12:00:00Z', '--step=10d']));
    // Nothing is wider than the screen; every control of the form is 44 by 44 px at least.
    expect(await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth)).toBeLessThanOrEqual(0);
    const small = await page.evaluate(() => [...document.querySelectorAll('#questions input, #questions select, #questions button')]
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => ({ id: e.id, ...e.getBoundingClientRect().toJSON() }))
      .filter((r) => r.width < 44 || r.height < 44));
    expect(small).toEqual([]);
    await page.getByLabel('the five questions (the day with a decimal fraction)').tap();
    await expect(page.locator('#year')).toBeVisible();
    await expect(page.getByLabel('Start', { exact: true })).toBeHidden();
    await expect(page.getByLabel('Time scale')).toBeEnabled();
    await context.close();
  });
}
