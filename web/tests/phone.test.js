// SPDX-License-Identifier: MIT
// The page on a phone, 320 and 390 CSS px wide, upright and on its side: Compute in view
// without scrolling, touch targets of 44 by 44 px at least, the table's columns in reach
// with its header row in view, plot text of 11 px at least, keypads with a minus sign
// where the program takes a negative value; screenshots at 390 px.
import { dirname, join } from 'node:path';
import { expect, runProgram, screenshotPath, test } from './support.js';

const VIEWPORTS = [
  { name: '320 upright', width: 320, height: 568 },
  { name: '320 on its side', width: 568, height: 320 },
  { name: '390 upright', width: 390, height: 844 },
  { name: '390 on its side', width: 844, height: 390 },
];

// The sizes of what a finger can press: inputs, selects, buttons and the download.
async function touchTargets(page) {
  return page.evaluate(() => [...document.querySelectorAll('input, select, button, a')]
    .filter((e) => e.getClientRects().length > 0)
    .map((e) => {
      const r = e.getBoundingClientRect();
      return { id: e.id, width: r.width, height: r.height };
    }));
}

// The size on the screen (CSS px) of every text of the plots.
async function plotTextSizes(page) {
  return page.evaluate(() => {
    const texts = [...document.querySelectorAll('#plot-area svg text')].map((t) => {
      const m = t.getScreenCTM();
      const scale = Math.hypot(m.a, m.b);   // rotated text too
      return { text: t.textContent, size: parseFloat(getComputedStyle(t).fontSize) * scale };
    });
    // The texts laid over the drawings, turned or not: the height of a line of text
    // across the direction of its writing, against the font's size.
    const labels = [...document.querySelectorAll('#plot-area .plot-label')].map((e) => {
      const r = e.getBoundingClientRect();
      const across = e.textContent.length > 3 ? Math.min(r.width, r.height) : r.height;
      return { text: e.textContent, size: Math.min(parseFloat(getComputedStyle(e).fontSize), across) };
    });
    return [...texts, ...labels];
  });
}

for (const viewport of VIEWPORTS) {
  test(`a phone, ${viewport.name}: Compute in view, touch targets, the table's columns, plot text`, async ({ browser }) => {
    const context = await browser.newContext({
      viewport: { width: viewport.width, height: viewport.height }, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await page.goto('./');
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    // Compute can be pressed at once, before any scrolling.
    expect(await page.evaluate(() => window.scrollY)).toBe(0);
    const compute = await page.getByRole('button', { name: 'Compute' }).boundingBox();
    expect(compute.y).toBeGreaterThanOrEqual(0);
    expect(compute.y + compute.height).toBeLessThanOrEqual(viewport.height);
    await page.getByRole('button', { name: 'Compute' }).tap();
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');

    for (const [format, velocity] of [['csv', true], ['table', true], ['table', false]]) {
      await page.goto(`./?year=2000&month=1&day=1.5&lines=60&step=5&format=${format}` +
                      (velocity ? '&velocity=1' : ''));
      await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
      const what = `${viewport.name} ${format}${velocity ? ' velocity' : ''}`;
      // Nothing but the table's own box is wider than the screen.
      expect(await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth), what)
        .toBeLessThanOrEqual(0);
      const table = page.locator('#table');
      const box = await table.evaluate((e) => ({ scroll: e.scrollWidth, client: e.clientWidth }));
      // A table wider than its box says that it scrolls sideways; its last column can be
      // scrolled into view.
      await expect(page.locator('#table-scroll-hint'), what).toBeVisible({ visible: box.scroll > box.client });
      const reach = await table.evaluate((e) => { e.scrollLeft = e.scrollWidth; return e.scrollLeft + e.clientWidth; });
      expect(reach, what).toBe(box.scroll);
      // The header row stays at the top of the box as the table scrolls down.
      await table.evaluate((e) => { e.scrollTop = 400; });
      if (format === 'csv') {
        const head = page.locator('#table .table-head');
        await expect(head).toHaveText(velocity ? 'jd_tt,x,y,z,vx,vy,vz\n' : 'jd_tt,x,y,z\n');
        const [headTop, tableTop] = await Promise.all([
          head.evaluate((e) => e.getBoundingClientRect().top),
          table.evaluate((e) => e.getBoundingClientRect().top + e.clientTop)]);
        expect(Math.abs(headTop - tableTop), what).toBeLessThanOrEqual(1);
      } else {
        const before = await table.evaluate((e) => {
          const style = getComputedStyle(e, '::before');
          return { position: style.position, content: style.content };
        });
        expect(before.position, what).toBe('sticky');
        // Each name ends where its column's numbers end in the program's first line.
        const names = JSON.parse(before.content);
        const first = runProgram([...(velocity ? ['--velocity'] : []), '2000', '1', '1.5', '1', '5'])
          .stdout.toString('latin1').replace('\n', '');
        const ends = [...first.matchAll(/\S+/g)].map((m) => m.index + m[0].length);
        const nameEnds = [...names.matchAll(/\S+/g)].map((m) => m.index + m[0].length);
        expect(nameEnds, what).toEqual(ends);
        expect(names.trim().split(/\s+/), what).toEqual(
          velocity ? ['JD', 'X', 'Y', 'Z', 'dX/dt', 'dY/dt', 'dZ/dt'] : ['JD', 'X', 'Y', 'Z']);
      }
      // Every control a finger can press is at least 44 by 44 CSS px.
      for (const target of await touchTargets(page)) {
        expect(target.width, `${what}: ${target.id}`).toBeGreaterThanOrEqual(44);
        expect(target.height, `${what}: ${target.id}`).toBeGreaterThanOrEqual(44);
      }
      // The plots' text on the screen.
      const sizes = await plotTextSizes(page);
      expect(sizes.length, what).toBeGreaterThan(10);
      for (const s of sizes) expect(s.size, `${what}: '${s.text}'`).toBeGreaterThanOrEqual(11);
    }
    expect(errors).toEqual([]);
    await context.close();
  });
}

test('keypads: a field that takes a negative value offers a keyboard with a minus sign', async ({ page }) => {
  await page.goto('./');
  // Whether the program accepts -1 for each answer; a numeric or decimal keypad has no
  // minus sign on many phones.
  const fields = [
    { id: 'year', args: ['-1', '1', '1', '1', '1'] },
    { id: 'month', args: ['2000', '-1', '1', '1', '1'] },
    { id: 'day', args: ['2000', '1', '-1', '1', '1'] },
    { id: 'lines', args: ['2000', '1', '1', '-1', '1'] },
    { id: 'step', args: ['2000', '1', '1', '1', '-1'] },
    { id: 'jd', args: ['--jd=-1', '1', '1'] },
    { id: 'span-lines', args: ['--start=2000-01-01', '--lines=-1', '--step=1'] },
    { id: 'span-step', args: ['--start=2000-01-01', '--lines=1', '--step=-1'] },
  ];
  const negatives = [];
  for (const f of fields) {
    const run = runProgram(f.args[0].startsWith('--') ? f.args : ['--', ...f.args]);
    const mode = await page.locator(`#${f.id}`).getAttribute('inputmode');
    if (run.status === 0) {
      negatives.push(f.id);
      expect(['numeric', 'decimal', 'tel'], f.id).not.toContain(mode);
    } else {
      expect(mode, f.id).toBe('numeric');
    }
  }
  expect(negatives).toEqual(['year', 'day', 'step', 'jd', 'span-step']);
});

test('screenshots of a phone 390 px wide: the form, the table and the plots', async ({ browser }) => {
  const folder = dirname(screenshotPath);
  for (const colorScheme of ['light']) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true,
                                               hasTouch: true, deviceScaleFactor: 2, colorScheme });
    const page = await context.newPage();
    await page.goto('./');
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    await page.screenshot({ path: join(folder, 'web-phone-form.png') });
    await page.goto('./?year=2000&month=1&day=1.5&lines=74&step=5&format=csv&velocity=1');
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
    await page.locator('#result').evaluate((e) => e.scrollIntoView());
    await page.screenshot({ path: join(folder, 'web-phone-table.png') });
    await page.locator('#plots').evaluate((e) => e.scrollIntoView());
    await page.screenshot({ path: join(folder, 'web-phone-plots.png') });
    await context.close();
  }
});
