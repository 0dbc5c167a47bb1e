// SPDX-License-Identifier: MIT
// Links: a name given twice is refused beside its field, as an unknown name is refused;
// Copy link copies the address of the table shown, which opens the same table; Share
// hands it to the browser's sharing where there is one.
import { computeTable, expect, openPage, runProgram, test } from './support.js';

test('a link that gives a name twice computes nothing and says so beside the field', async ({ page }) => {
  const base = { year: '2000', month: '1', day: '1.5', lines: '3', step: '10' };
  const cases = [
    { field: 'lines', extra: 'lines=5', values: "'3', '5'" },
    { field: 'day', extra: 'day=1.5', values: "'1.5', '1.5'" },
    { field: 'frame', extra: 'frame=b1950&frame=j2000', values: "'b1950', 'j2000'" },
    { field: 'velocity', extra: 'velocity=1&velocity=0', values: "'1', '0'" },
  ];
  for (const c of cases) {
    const query = `${new URLSearchParams(base)}&${c.extra}`;
    await page.goto(`./?${query}`);
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    const times = query.split('&').filter((p) => p.startsWith(`${c.field}=`)).length;
    await expect(page.locator(`#${c.field}-error`), query).toHaveText(
      `the link gives ${c.field} ${times} times (${c.values}): a link gives each name once; ` +
      'nothing was computed, and Compute computes the form as it is');
    await expect(page.locator(`#${c.field}`), query).toHaveAttribute('aria-invalid', 'true');
    await expect(page.locator('#table'), query).toHaveText('');
    expect(await page.locator('body').getAttribute('data-answered'), query).toBeNull();
    expect(new URL(page.url()).search, query).toBe(`?${query}`);
  }
  // Compute computes the form as the link filled it.
  await page.goto('./?year=2000&month=1&day=1.5&lines=3&lines=5&step=10');
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
  await expect(page.locator('#lines-error')).toHaveText('');
  await expect(page.locator('#table')).toHaveText(
    runProgram(['2000', '1', '1.5', '3', '10']).stdout.toString('latin1'));
});

test('Copy link copies the address of the table shown, and it opens the same table', async ({ page, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  await openPage(page);
  await expect(page.getByRole('button', { name: 'Copy link' })).toBeDisabled();
  // No sharing in this browser: no Share button.
  await expect(page.getByRole('button', { name: 'Share link' })).toBeHidden();
  await page.getByLabel('Format', { exact: true }).selectOption('csv');
  await page.getByLabel('Frame', { exact: true }).selectOption('b1950');
  await page.getByLabel('Velocity: add dX/dt, dY/dt, dZ/dt (AU/day)').check();
  await computeTable(page, ['1990', '1', '1.0', '4', '-2.5']);
  const expected = runProgram(['--format=csv', '--frame=b1950', '--velocity', '--', '1990', '1', '1.0', '4', '-2.5']);
  await expect(page.locator('#table')).toHaveText(expected.stdout.toString('latin1'));
  await page.getByRole('button', { name: 'Copy link' }).click();
  await expect(page.locator('#copy-status')).toHaveText('Link copied.');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  expect(link).toBe(page.url());
  const opened = await context.newPage();
  await opened.goto(link);
  await expect(opened.locator('body')).toHaveAttribute('data-answered', '1');
  await expect(opened.locator('#table')).toHaveText(expected.stdout.toString('latin1'));
  // Refused answers leave no link to copy.
  await computeTable(page, ['1990', '13', '1.0', '4', '1']);
  await expect(page.getByRole('button', { name: 'Copy link' })).toBeDisabled();
});

test('where the browser can share, Share link hands it the address of the table shown', async ({ page }) => {
  await page.addInitScript(() => {
    window.shared = [];
    navigator.share = async (data) => { window.shared.push(data); };
  });
  await openPage(page);
  const share = page.getByRole('button', { name: 'Share link' });
  await expect(share).toBeVisible();
  await expect(share).toBeDisabled();
  await computeTable(page, ['2000', '1', '1.5', '3', '10']);
  await share.click();
  await expect.poll(() => page.evaluate(() => window.shared.length)).toBe(1);
  const data = (await page.evaluate(() => window.shared))[0];
  expect(data.url).toBe(page.url());
  expect(new URL(data.url).search).toBe('?year=2000&month=1&day=1.5&lines=3&step=10');
});
