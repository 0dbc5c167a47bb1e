// SPDX-License-Identifier: MIT
// Where things are on the screen, on phones upright and on their side and on a laptop:
// a field that takes the focus is never under the bar of Compute and Cancel; while a
// table is computed Cancel stays in view wherever the page is scrolled.
import { expect, test } from './support.js';

const LAYOUTS = [
  { name: '320 upright', width: 320, height: 568 },
  { name: '390 upright', width: 390, height: 844 },
  { name: '390 on its side', width: 844, height: 390 },
  { name: '1366 laptop', width: 1366, height: 768 },
];

// The focused element's box and the bar's, in CSS px of the screen.
function focusAndBar() {
  const bar = document.querySelector('.actions').getBoundingClientRect();
  const focused = document.activeElement;
  const box = focused.getBoundingClientRect();
  return { id: focused.id || focused.tagName, top: box.top, bottom: box.bottom,
           inBar: focused.closest('.actions') !== null, barTop: bar.top,
           viewport: window.innerHeight };
}

// The fields Tab reaches in each form, from the choice of the form to Compute: the dated
// form's (the time scale is UTC there, not a choice), and the five questions' with the
// options and the Julian Day.
const WALKS = {
  dated: ['mode-dated', 'start', 'now', 'zone', 'end', 'stop', 'span-step', 'step-unit',
          'format', 'frame', 'velocity', 'date_column', 'compute'],
  classic: ['mode-classic', 'year', 'month', 'day', 'lines', 'step', 'format', 'frame', 'time',
            'velocity', 'date_column', 'jd', 'compute'],
};

// Tab to Compute, from the top of the page or from the focused choice of the form, and back
// with Shift+Tab: every field on the way wholly in view above the bar; the fields met, in
// order (a date's parts, each a stop of Tab, count once).
async function walk(page, name, fromTop) {
  const seen = [];
  let presses = 0;
  for (let k = 0; k < 40; ++k) {
    if (k > 0 || fromTop) {
      await page.keyboard.press('Tab');
      ++presses;
    }
    const at = await page.evaluate(focusAndBar);
    if (seen[seen.length - 1] !== at.id) seen.push(at.id);
    if (at.id === 'compute') break;
    expect(at.inBar, `${name}: ${at.id}`).toBe(false);
    expect(at.top, `${name}: ${at.id}`).toBeGreaterThanOrEqual(0);
    expect(at.bottom, `${name}: ${at.id} under the bar`).toBeLessThanOrEqual(at.barTop + 0.5);
  }
  for (let k = 0; k < presses - 1; ++k) {
    await page.keyboard.press('Shift+Tab');
    const at = await page.evaluate(focusAndBar);
    expect(at.top, `${name} back: ${at.id}`).toBeGreaterThanOrEqual(0);
    expect(at.bottom, `${name} back: ${at.id} under the bar`).toBeLessThanOrEqual(at.barTop + 0.5);
  }
  return seen;
}

for (const layout of LAYOUTS) {
  test(`${layout.name}: every field that Tab reaches is wholly in view above the bar`, async ({ browser }) => {
    const context = await browser.newContext({ viewport: { width: layout.width, height: layout.height } });
    const page = await context.newPage();
    await page.goto('./');
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    // A phone upright opens the dated form, a wider screen the five questions; then the other.
    const first = layout.width < 704 ? 'dated' : 'classic';
    const second = first === 'dated' ? 'classic' : 'dated';
    expect(await walk(page, `${layout.name}, ${first}`, true)).toEqual(WALKS[first]);
    await page.locator(`#mode-${second}`).check();
    await expect(page.locator(`#mode-${second}`)).toBeFocused();
    expect(await walk(page, `${layout.name}, ${second}`, false)).toEqual(WALKS[second]);
    await context.close();
  });

  test(`${layout.name}: Cancel stays in the bar at the foot of the screen while a long table is computed`, async ({ browser }) => {
    const context = await browser.newContext({ viewport: { width: layout.width, height: layout.height } });
    const page = await context.newPage();
    await page.goto('./?year=2000&month=1&day=1.5&lines=40&step=10&velocity=1');
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
    await page.locator('#lines').fill('2147483647');
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('#status')).toHaveText('Computing 2,147,483,647 lines…');
    for (const where of ['the foot of the page', 'the table', 'the top of the page']) {
      await page.evaluate((w) => {
        const y = w === 'the top of the page' ? 0
          : w === 'the table' ? document.getElementById('result').offsetTop
            : document.documentElement.scrollHeight;
        window.scrollTo(0, y);
      }, where);
      const cancel = await page.getByRole('button', { name: 'Cancel' }).boundingBox();
      expect(cancel.y, `${layout.name}, ${where}`).toBeGreaterThanOrEqual(0);
      expect(cancel.y + cancel.height, `${layout.name}, ${where}`).toBeLessThanOrEqual(layout.height);
    }
    await page.getByRole('button', { name: 'Cancel' }).click();
    await expect(page.locator('#status')).toHaveText('Cancelled.');
    // The bar goes back to its place at the end of the form.
    const bar = await page.locator('.actions').evaluate((e) => getComputedStyle(e).position);
    expect(bar).toBe('sticky');
    await context.close();
  });
}

// The pinned header row, scrolled sideways with the lines and down over them, looks as it
// does over no line at all: nothing shows through it.
for (const layout of LAYOUTS) {
  test(`${layout.name}: the pinned header hides the lines under it when the table scrolls both ways; the box fits the screen`, async ({ browser }) => {
    const context = await browser.newContext({ viewport: { width: layout.width, height: layout.height } });
    const page = await context.newPage();
    for (const format of ['table', 'csv']) {
      await page.goto(`./?year=2000&month=1&day=1.5&lines=200&step=1&velocity=1&format=${format}`);
      await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
      const table = page.locator('#table');
      // The scroll bar's thumb moves as the table scrolls: out of the picture.
      await table.evaluate((e) => { e.style.scrollbarWidth = 'none'; });
      await table.scrollIntoViewIfNeeded();
      const what = `${layout.name}, ${format}`;
      const band = await table.evaluate((e) => {
        const box = e.getBoundingClientRect();
        const head = e.querySelector('.table-head');
        const style = getComputedStyle(e, '::before');
        const height = head ? head.getBoundingClientRect().height
          : parseFloat(style.height) + parseFloat(style.paddingTop);
        return { x: box.left + e.clientLeft, y: box.top + e.clientTop, width: e.clientWidth,
                 height: Math.floor(height) - 1, wide: e.scrollWidth - e.clientWidth,
                 boxHeight: box.height, viewport: window.innerHeight };
      });
      const shot = async (top, left) => {
        await table.evaluate((e, [t, l]) => { e.scrollTop = t; e.scrollLeft = l; }, [top, left]);
        // (The box's rounded corners, 6 px, drawn with what is beneath them, left out.)
        return page.screenshot({ clip: { x: band.x + 6, y: band.y, width: band.width - 12, height: band.height } });
      };
      for (const left of [0, 300]) {
        expect(await shot(600, left), `${what}, scrolled down and ${left} px right`)
          .toEqual(await shot(0, left));
      }
      // The box is never taller than most of the screen.
      expect(band.boxHeight, what).toBeLessThanOrEqual(0.75 * band.viewport + 1);
    }
    await context.close();
  });
}
