// SPDX-License-Identifier: MIT
// What the page shows follows the table shown: the counts and the download's label, an
// empty table; the focus after Cancel; Space on Download; the live status announcing the
// start, the end and errors only; the table's accessible name; axe-core at a phone's and
// a desktop's width, in light and dark colours.
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { ANSWER_LABELS, computeTable, expect, openPage, runProgram, test } from './support.js';

const require = createRequire(import.meta.url);

test('the counts and the download\'s label are those of the table shown; an empty table says so', async ({ page }) => {
  await openPage(page);
  const cases = [
    { answers: ['2000', '1', '1.5', '1', '1'], format: 'table', lines: '1 line' },
    { answers: ['2000', '1', '1.5', '2', '1'], format: 'table', lines: '2 lines' },
    { answers: ['2000', '1', '1.5', '0', '1'], format: 'table', lines: '0 lines',
      note: 'The table is empty: it has no lines.' },
    { answers: ['2000', '1', '1.5', '0', '1'], format: 'csv', lines: '0 lines',
      note: 'The table has no lines: only its header.' },
    { answers: ['2000', '1', '1.5', '1', '1'], format: 'csv', lines: '1 line' },
  ];
  for (const c of cases) {
    await page.getByLabel('Format', { exact: true }).selectOption(c.format);
    await computeTable(page, c.answers);
    const bytes = runProgram([`--format=${c.format}`, '--', ...c.answers]).stdout.length;
    const byteText = `${bytes.toLocaleString('en-US')} ${bytes === 1 ? 'byte' : 'bytes'}`;
    const name = `${c.format} ${c.answers.join(' ')}`;
    await expect(page.locator('#status'), name).toHaveText(
      new RegExp(`^${c.lines}, ${byteText}, computed in (\\d{1,3} ms|[1-9]\\d*\\.\\d\\d s)\\.$`));
    // Below a second the time is in whole milliseconds, those the page measured.
    const ms = Number(await page.locator('body').getAttribute('data-elapsed-ms'));
    if (ms < 1000) await expect(page.locator('#status'), name).toHaveText(new RegExp(` computed in ${ms} ms\\.$`));
    const label = c.format === 'csv' ? 'CSV' : 'table';
    await expect(page.locator('#download'), name).toHaveText(`Download ${label} (${byteText})`);
    if (c.note) {
      await expect(page.locator('#table-note'), name).toHaveText(c.note);
      await expect(page.locator('#plot-area'), name).toHaveText('Nothing to plot: the table has no lines.');
    } else {
      await expect(page.locator('#table-note'), name).toBeHidden();
      await expect(page.locator('#time-plot'), name).toBeVisible();
    }
  }
  // Refused answers: no count and no download of a table that is gone.
  await computeTable(page, ['2000', '13', '1.5', '1', '1']);
  await expect(page.locator('#download')).toHaveText('Download');
  await expect(page.locator('#download')).toHaveAttribute('aria-disabled', 'true');
  await expect(page.locator('#download')).not.toHaveAttribute('href', /./);
  await expect(page.locator('#status')).toHaveText('The answers need correcting: see the messages beside them.');
  await expect(page.locator('#table')).toHaveAttribute('aria-label', "The table's text: none yet");
});

test('Cancel and Escape give the focus back to Compute; Space presses Download', async ({ page }) => {
  await openPage(page);
  for (const how of ['button', 'Escape']) {
    await page.getByLabel(ANSWER_LABELS[3], { exact: true }).fill('2147483647');
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('#status')).toHaveText('Computing 2,147,483,647 lines…');
    if (how === 'button') {
      await page.getByRole('button', { name: 'Cancel' }).click();
    } else {
      await page.keyboard.press('Escape');
    }
    await expect(page.locator('#status'), how).toHaveText('Cancelled.');
    await expect(page.getByRole('button', { name: 'Compute' }), how).toBeFocused();
  }
  await computeTable(page, ['1990', '1', '1.0', '5', '10']);
  const downloadButton = page.getByRole('button', { name: /^Download/ });
  await downloadButton.focus();
  const scrolled = await page.evaluate(() => window.scrollY);
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Space')]);
  expect(readFileSync(await download.path())).toEqual(runProgram(['1990', '1', '1.0', '5', '10']).stdout);
  // The Space pressed the button and did not scroll the page.
  expect(await page.evaluate(() => window.scrollY)).toBe(scrolled);
});

test('the live status announces the start, the end and errors only; the table has a name', async ({ page }) => {
  await openPage(page);
  await page.evaluate(() => {
    window.statusTexts = [];
    const status = document.getElementById('status');
    new MutationObserver(() => window.statusTexts.push(status.textContent))
      .observe(status, { childList: true, characterData: true, subtree: true });
  });
  // 400,000 lines: 18,800,000 bytes, many chunks.
  await computeTable(page, ['1990', '1', '1.0', '400000', '0.25']);
  await computeTable(page, ['1990', '0', '1.0', '4', '0.25']);
  const texts = await page.evaluate(() => window.statusTexts);
  expect(texts).toHaveLength(3);
  expect(texts[0]).toBe('Computing 400,000 lines…');
  expect(texts[1]).toMatch(/^400,000 lines, 18,800,000 bytes, computed in (\d{1,3} ms|[1-9]\d*\.\d\d s)\.$/);
  expect(texts[2]).toBe('The answers need correcting: see the messages beside them.');
  // The progress is shown apart from the live status, and the status is the live region.
  await expect(page.getByRole('status')).toHaveCount(1);
  await expect(page.locator('#progress-text')).not.toHaveAttribute('aria-live', /./);
  // The text's name says what it holds.
  await computeTable(page, ['1990', '1', '1.0', '37', '10']);
  await expect(page.getByRole('region', { name: "The table's text: 37 lines, table (the classic line)" }))
    .toHaveAttribute('id', 'table');
  await computeTable(page, ['1990', '1', '1.0', '1', '10']);
  await expect(page.locator('#table')).toHaveAccessibleName("The table's text: 1 line, table (the classic line)");
});

for (const width of [390, 1366]) {
  for (const colorScheme of ['light', 'dark']) {
    test(`axe-core: no violation and nothing left to check, ${width} px, ${colorScheme}`, async ({ browser }) => {
      // The page's policy allows its own scripts only; axe-core is put in past it.
      const context = await browser.newContext({ viewport: { width, height: 900 }, colorScheme,
                                                 bypassCSP: true });
      const page = await context.newPage();
      const states = [
        ['the form', './'],
        ['a CSV table with velocity and the span warning', './?year=1700&month=1&day=1.5&lines=60&step=5&format=csv&velocity=1'],
        ['refused answers', './?year=2000&month=13&day=1.5&lines=3&step=x'],
        ['a link\'s unknown frame', './?year=2000&month=1&day=1.5&lines=3&step=1&frame=nonsense'],
        ['an empty table', './?year=2000&month=1&day=1.5&lines=0&step=1'],
        ['the date-and-time form, a stop date', './?start=2000-01-01T12:00&zone=local', false],
        ['a table in UTC across a leap second', './?start=2016-12-31T23:59:58&stop=2017-01-01T00:00:02&step=1s&zone=utc&format=csv'],
        ['a dated form refused', './?start=2025-01-01T00:00&stop=2024-01-01T00:00&step=1x&zone=utc'],
        ['a dated link refused', './?start=2025-02-30T00:00&lines=3&step=1h&zone=mars', false],
      ];
      for (const [what, url, computes = url !== './'] of states) {
        await page.goto(url);
        await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
        if (computes) await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
        await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
        // At the foot of the page the bar of Compute and Cancel is in its own place, over
        // nothing (while the form is in view it stays at the foot of the screen, over the
        // fields, and axe-core cannot tell the colours beneath).
        await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
        const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations', 'incomplete'] }));
        const summary = (list) => list.map((r) => ({ id: r.id, nodes: r.nodes.map((n) => `${n.target.join(' ')}: ${[...n.any, ...n.all, ...n.none].map((c) => c.message).join('; ')}`) }));
        expect(summary(result.violations), `${what}: violations`).toEqual([]);
        expect(summary(result.incomplete), `${what}: incomplete`).toEqual([]);
        expect(result.passes.length, what).toBeGreaterThan(10);
      }
      await context.close();
    });
  }
}
