// SPDX-License-Identifier: MIT
// The page says what the program says: the warning of a table that leaves the span where
// the theory's error is known, the messages of options a link carries that the program
// refuses; the address bar follows finished tables only; a link's jd= empties the date.
import { ANSWER_LABELS, computeTable, expect, openPage, runProgram, test } from './support.js';

test('a table that leaves the span of known error: the program\'s warning beside it, word for word', async ({ page }) => {
  await openPage(page);
  const cases = [
    { answers: ['-4000', '1', '1', '3', '1'] },
    { answers: ['32767', '12', '31', '2', '1'] },
    { answers: ['1799', '12', '31.5', '3', '0.25'] },      // from outside into the span
    { answers: ['2199', '12', '31', '3', '1'] },           // leaves it at the third line
    { answers: ['2000', '1', '1.5', '3', '10'] },          // within: no warning
    { answers: ['2000', '1', '1.5', '0', '10'] },          // no lines: no warning
    { answers: ['1800', '1', '1', '2', '-1'] },            // leaves it at the second line
  ];
  for (const c of cases) {
    await computeTable(page, c.answers);
    const native = runProgram(['--', ...c.answers]);
    expect(native.status).toBe(0);
    const name = c.answers.join(' ');
    await expect(page.locator('#table'), name).toHaveText(native.stdout.toString('latin1'));
    const warning = page.locator('#span-warning');
    if (native.stderr === '') {
      await expect(warning, name).toBeHidden();
    } else {
      expect(native.stderr).toMatch(/^suncoord: warning: JD .* is outside 1800-2200 .*\n$/);
      await expect(warning, name).toBeVisible();
      expect(await warning.textContent(), name).toBe(native.stderr.replace(/\n$/, ''));
    }
  }
  expect(cases.filter((c) => runProgram(['--', ...c.answers]).stderr !== '')).toHaveLength(5);
  // The same with the options: UT, a start Julian Day.
  await page.getByLabel('Time scale', { exact: true }).selectOption('ut');
  await page.getByLabel('Start Julian Day (optional, instead of year, month, day)').fill('2524593');
  await computeTable(page, ['2000', '1', '1', '3', '1']);
  const native = runProgram(['--time=ut', '--jd=2524593', '3', '1']);
  expect(native.stderr).toContain('2200 January 1.5');
  expect(await page.locator('#span-warning').textContent()).toBe(native.stderr.replace(/\n$/, ''));
});

test('a link\'s options that the program refuses: the field\'s message, nothing computed until fixed', async ({ page }) => {
  const base = 'year=2000&month=1&day=1.5&lines=3&step=10';
  const cases = [
    { query: 'frame=nonsense', field: 'frame', option: '--frame=nonsense', fix: 'b1950', label: 'Frame' },
    { query: 'format=xml', field: 'format', option: '--format=xml', fix: 'csv', label: 'Format' },
    { query: 'time=tai', field: 'time', option: '--time=tai', fix: 'ut', label: 'Time scale' },
  ];
  for (const c of cases) {
    await openPage(page, `${base}&${c.query}`);
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
    const run = runProgram([c.option, '2000', '1', '1.5', '3', '10']);
    expect(run.status).toBe(2);
    const message = await page.locator(`#${c.field}-error`).textContent();
    expect(message.length, c.query).toBeGreaterThan(10);
    // The program's words, naming the field where the program names its option.
    expect(message, c.query).toMatch(new RegExp(`^invalid ${c.field} '`));
    expect(run.stderr, c.query).toContain(message.replace(`invalid ${c.field} `, `invalid --${c.field} `));
    await expect(page.getByLabel(c.label, { exact: true })).toHaveAttribute('aria-invalid', 'true');
    await expect(page.locator('#table')).toHaveText('');
    // The address bar keeps the link as it was.
    expect(new URL(page.url()).search).toBe(`?${base}&${c.query}`);
    // Compute again: still nothing.
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('body')).toHaveAttribute('data-answered', '2');
    await expect(page.locator('#table')).toHaveText('');
    await expect(page.locator(`#${c.field}-error`)).toHaveText(message);
    // Fixed in the form: the table, and the address bar gets its query.
    await page.getByLabel(c.label, { exact: true }).selectOption(c.fix);
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('body')).toHaveAttribute('data-answered', '3');
    await expect(page.locator(`#${c.field}-error`)).toHaveText('');
    const fixed = runProgram([`--${c.field}=${c.fix}`, '2000', '1', '1.5', '3', '10']);
    await expect(page.locator('#table')).toHaveText(fixed.stdout.toString('latin1'));
    expect(new URL(page.url()).searchParams.get(c.field)).toBe(c.fix);
    // The value the list did not know has left it.
    const values = await page.getByLabel(c.label, { exact: true }).locator('option')
      .evaluateAll((o) => o.map((e) => e.value));
    expect(values).not.toContain(c.option.split('=')[1]);
  }

  // A velocity that is neither yes nor no: its message until the box is set.
  await openPage(page, `${base}&velocity=maybe`);
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
  await expect(page.locator('#velocity-error')).toHaveText(/^invalid velocity 'maybe' in the link/);
  await expect(page.locator('#table')).toHaveText('');
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('body')).toHaveAttribute('data-answered', '2');
  await expect(page.locator('#table')).toHaveText('');
  await page.getByLabel(/^Velocity/).check();
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('body')).toHaveAttribute('data-answered', '3');
  await expect(page.locator('#velocity-error')).toHaveText('');
  await expect(page.locator('#table')).toHaveText(
    runProgram(['--velocity', '2000', '1', '1.5', '3', '10']).stdout.toString('latin1'));

  // A name the page does not know: said, and the link computes nothing.
  await openPage(page, `${base}&frmae=b1950`);
  await expect(page.locator('#form-error')).toHaveText(/^The link's 'frmae' is not a name the page knows/);
  await expect(page.locator('#table')).toHaveText('');
  expect(await page.locator('body').getAttribute('data-answered')).toBeNull();
  expect(new URL(page.url()).search).toBe(`?${base}&frmae=b1950`);
});

test('the address bar changes only when a table has finished; a link\'s jd= empties the date', async ({ page }) => {
  await openPage(page, 'jd=2451545&lines=2&step=1');
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
  for (const k of [0, 1, 2]) {
    await expect(page.getByLabel(ANSWER_LABELS[k], { exact: true })).toHaveValue('');
  }
  await expect(page.locator('#table')).toHaveText(runProgram(['--jd=2451545', '2', '1']).stdout.toString('latin1'));
  await page.getByLabel('Start Julian Day (optional, instead of year, month, day)').fill('');
  await computeTable(page, ['1990', '1', '1.0', '5', '10']);
  const query = '?year=1990&month=1&day=1.0&lines=5&step=10';
  expect(new URL(page.url()).search).toBe(query);
  // Refused answers, a cancelled table: the address bar keeps the last table's query.
  await computeTable(page, ['1990', '13', '1.0', '5', '10']);
  expect(new URL(page.url()).search).toBe(query);
  await page.getByLabel(ANSWER_LABELS[1], { exact: true }).fill('2');
  await page.getByLabel(ANSWER_LABELS[3], { exact: true }).fill('2147483647');
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('#status')).toHaveText('Computing 2,147,483,647 lines…');
  await expect.poll(() => page.locator('#progress').evaluate((p) => p.value)).toBeGreaterThan(0);
  expect(new URL(page.url()).search).toBe(query);
  await page.getByRole('button', { name: 'Cancel' }).click();
  await expect(page.locator('#status')).toHaveText('Cancelled.');
  expect(new URL(page.url()).search).toBe(query);
});
