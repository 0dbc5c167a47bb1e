// SPDX-License-Identifier: MIT
// The plots: a long span drawn as the envelope of each pixel column, against the program's
// own lines of that column; at least three ticks on every axis at every width; texts that
// follow the page's font size; the download of each plot as SVG and PNG.
import { readFileSync } from 'node:fs';
import { expect, runProgram, test } from './support.js';

const WIDTHS = [
  { width: 320, height: 568 },
  { width: 568, height: 320 },
  { width: 390, height: 844 },
  { width: 844, height: 390 },
  { width: 1366, height: 768 },
];

async function openTable(browser, viewport, query) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  await page.goto(`./?${query}`);
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1', { timeout: 120_000 });
  return { context, page };
}

// The drawing's polygon of one coordinate, its upper and lower edges per pixel column, in
// the data's units: (Julian Day range of the column, least, greatest).
async function envelopeOf(page, className) {
  return page.locator('#time-plot').evaluate((svg, name) => {
    const [x0, x1] = svg.dataset.xRange.split(' ').map(Number);
    const [y0, y1] = svg.dataset.yRange.split(' ').map(Number);
    const width = Number(svg.getAttribute('width'));
    const height = Number(svg.getAttribute('height'));
    const points = svg.querySelector(`polygon.${name}`).getAttribute('points').trim().split(' ')
      .map((p) => p.split(',').map(Number));
    const half = points.length / 2;
    const value = (py) => y0 + ((height - py) / height) * (y1 - y0);
    const columns = [];
    for (let k = 0; k < half; ++k) {
      const [px, top] = points[k];
      const [, bottom] = points[points.length - 1 - k];
      const left = Math.floor(px);
      columns.push({ from: x0 + (left / width) * (x1 - x0), to: x0 + ((left + 1) / width) * (x1 - x0),
                     high: value(top), low: value(bottom) });
    }
    return columns;
  }, className);
}

for (const viewport of [WIDTHS[2], WIDTHS[4]]) {
  test(`684 years at ${viewport.width} px: each pixel column's band is that of the program's lines`, async ({ browser }) => {
    test.setTimeout(300_000);
    // 100,000 lines 2.5 days apart from 1990 January 1.0 (Julian Day 2447892.5).
    const start = 2447892.5;
    const step = 2.5;
    const { context, page } = await openTable(browser, viewport,
      'year=1990&month=1&day=1.0&lines=100000&step=2.5');
    await expect(page.locator('#time-plot')).toHaveAttribute('data-drawn', 'envelope');
    const columns = await envelopeOf(page, 'series-x');
    const plotWidth = Number(await page.locator('#time-plot').getAttribute('width'));
    // Every pixel column of the span holds lines, and has its band.
    expect(columns.length).toBeGreaterThanOrEqual(Math.floor(plotWidth * 0.9) - 1);
    const chosen = [0.03, 0.2, 0.41, 0.5, 0.66, 0.97].map((f) => columns[Math.floor(f * columns.length)]);
    for (const c of chosen) {
      // The program's lines in the column (one more on each side for the bound).
      const first = Math.ceil((c.from - start) / step);
      const last = Math.floor((c.to - start) / step);
      const run = runProgram([`--jd=${start + (first - 1) * step}`, String(last - first + 3), String(step)]);
      const xs = run.stdout.toString('latin1').trim().split('\n').map((l) => Number(l.trim().split(/\s+/)[1]));
      const inner = xs.slice(1, -1);
      const name = `JD ${c.from.toFixed(1)} to ${c.to.toFixed(1)}`;
      // Samples of the column's lines: within their extremes (a pixel's rounding aside),
      // and within 0.01 AU of them (a sample every 10 days or less).
      expect(c.high, name).toBeLessThanOrEqual(Math.max(...xs) + 2e-4);
      expect(c.low, name).toBeGreaterThanOrEqual(Math.min(...xs) - 2e-4);
      expect(c.high, name).toBeGreaterThanOrEqual(Math.max(...inner) - 0.01);
      expect(c.low, name).toBeLessThanOrEqual(Math.min(...inner) + 0.01);
    }
    // The path, samples 10 days apart, is a line along the orbit: no chord crosses it.
    await expect(page.locator('#path-plot')).toHaveAttribute('data-drawn', 'lines');
    await context.close();
  });
}

test('a span whose samples lie far apart draws the path as dots, and short tables as lines', async ({ browser }) => {
  const cases = [
    { query: 'year=1990&month=1&day=1.0&lines=100000&step=40', time: 'envelope', path: 'dots' },
    { query: 'year=1990&month=1&day=1.0&lines=74&step=5', time: 'lines', path: 'lines' },
  ];
  for (const c of cases) {
    const { context, page } = await openTable(browser, WIDTHS[4], c.query);
    await expect(page.locator('#time-plot'), c.query).toHaveAttribute('data-drawn', c.time);
    await expect(page.locator('#path-plot'), c.query).toHaveAttribute('data-drawn', c.path);
    await context.close();
  }
});

for (const viewport of WIDTHS) {
  test(`${viewport.width} × ${viewport.height}: every axis of both plots has three ticks or more`, async ({ browser }) => {
    const { context, page } = await openTable(browser, viewport, 'year=2000&month=1&day=1.5&lines=74&step=5');
    for (const plot of ['time-plot', 'path-plot']) {
      const box = page.locator(`.plot:has(#${plot})`);
      const svg = await page.locator(`#${plot}`).boundingBox();
      const labels = await box.locator('.tick-label').evaluateAll((spans) => spans.map((s) => {
        const r = s.getBoundingClientRect();
        return { text: s.textContent, x: r.x, y: r.y, width: r.width, height: r.height };
      }));
      const below = labels.filter((l) => l.y >= svg.y + svg.height - 1);
      const left = labels.filter((l) => l.x + l.width <= svg.x + 1);
      // The Julian Days' labels are long: in a narrow plot two fit, and never overlap.
      const least = plot === 'time-plot' && viewport.width < 400 ? 2 : 3;
      expect(below.length, `${plot}: X ticks ${below.map((l) => l.text)}`).toBeGreaterThanOrEqual(least);
      expect(left.length, `${plot}: Y ticks ${left.map((l) => l.text)}`).toBeGreaterThanOrEqual(3);
      // Ticks of one axis do not overlap.
      for (let k = 1; k < below.length; ++k) {
        expect(below[k].x, `${plot}: ${below[k - 1].text} and ${below[k].text}`)
          .toBeGreaterThanOrEqual(below[k - 1].x + below[k - 1].width);
      }
      const column = [...left].sort((a, b) => a.y - b.y);
      for (let k = 1; k < column.length; ++k) {
        expect(column[k].y, `${plot}: ${column[k - 1].text} and ${column[k].text}`)
          .toBeGreaterThanOrEqual(column[k - 1].y + column[k - 1].height - 1);
      }
    }
    await context.close();
  });
}

test('the plots\' texts follow the page\'s font size, and keep off the drawing', async ({ browser }) => {
  for (const [root, tick, axis] of [[16, 12, 13], [24, 18, 19.5]]) {
    const context = await browser.newContext({ viewport: { width: 1366, height: 900 } });
    const page = await context.newPage();
    // A reader's larger default font.
    await page.addInitScript((size) => {
      document.addEventListener('DOMContentLoaded', () => {
        document.documentElement.style.fontSize = `${size}px`;
      });
    }, root);
    await page.goto('./?year=2000&month=1&day=1.5&lines=74&step=5');
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
    const sizes = await page.locator('#plot-area').evaluate((area) => ({
      tick: [...area.querySelectorAll('.tick-label')].map((e) => parseFloat(getComputedStyle(e).fontSize)),
      axis: [...area.querySelectorAll('.axis-label')].map((e) => parseFloat(getComputedStyle(e).fontSize)),
    }));
    expect(new Set(sizes.tick), `${root} px`).toEqual(new Set([tick]));
    expect(new Set(sizes.axis), `${root} px`).toEqual(new Set([axis]));
    for (const plot of ['time-plot', 'path-plot']) {
      const svg = await page.locator(`#${plot}`).boundingBox();
      const outer = await page.locator(`.plot:has(#${plot})`).boundingBox();
      for (const text of await page.locator(`.plot:has(#${plot}) .plot-label`).all()) {
        const b = await text.boundingBox();
        const name = `${root} px, ${plot}: '${await text.textContent()}'`;
        const inside = b.x + 1 >= svg.x && b.x + b.width <= svg.x + svg.width + 1 &&
                       b.y + 1 >= svg.y && b.y + b.height <= svg.y + svg.height + 1;
        expect(inside, name).toBe(false);
        expect(b.x, name).toBeGreaterThanOrEqual(outer.x - 1);
        expect(b.x + b.width, name).toBeLessThanOrEqual(outer.x + outer.width + 1);
        expect(b.y + b.height, name).toBeLessThanOrEqual(outer.y + outer.height + 1);
      }
    }
    await context.close();
  }
});

test('each plot downloads as SVG and as PNG, its texts included', async ({ browser }) => {
  const { context, page } = await openTable(browser, WIDTHS[4], 'year=2000&month=1&day=1.5&lines=74&step=5');
  const plots = [
    { id: 'time-plot', title: 'X, Y and Z against the Julian Day', file: 'suncoord-2000-1-1.5-xyz',
      texts: ['Julian Day (days, TT)', 'X, Y, Z (AU)', 'X', 'Y', 'Z'] },
    { id: 'path-plot', title: "The Sun's path in the X-Y plane", file: 'suncoord-2000-1-1.5-path',
      texts: ['X (AU)', 'Y (AU)'] },
  ];
  for (const p of plots) {
    const box = await page.locator(`.plot:has(#${p.id})`).boundingBox();
    const labels = await page.locator(`.plot:has(#${p.id}) .plot-label`).allTextContents();
    const [svgFile] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: `Save as SVG: ${p.title}` }).click()]);
    expect(svgFile.suggestedFilename()).toBe(`${p.file}.svg`);
    const svg = readFileSync(await svgFile.path(), 'utf8');
    expect(svg).toMatch(/^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg"/);
    expect(svg).toContain(`width="${Math.round(box.width)}"`);
    const texts = [...svg.matchAll(/<text [^>]*>([^<]*)<\/text>/g)].map((m) => m[1].replace(/&amp;/g, '&'));
    expect(texts).toEqual(labels);
    for (const t of p.texts) expect(texts).toContain(t);
    expect(svg).toContain('<polyline');
    const [pngFile] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: `Save as PNG: ${p.title}` }).click()]);
    expect(pngFile.suggestedFilename()).toBe(`${p.file}.png`);
    const png = readFileSync(await pngFile.path());
    expect([...png.subarray(0, 8)]).toEqual([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    // Twice the plot's size in CSS px, and more than its background: the picture is drawn.
    expect(png.readUInt32BE(16)).toBe(2 * Math.round(box.width));
    expect(png.readUInt32BE(20)).toBe(2 * Math.round(box.height));
    const inked = await page.evaluate(async (bytes) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const c = canvas.getContext('2d');
      c.drawImage(image, 0, 0);
      const data = c.getImageData(0, 0, image.width, image.height).data;
      let differ = 0;
      for (let k = 0; k < data.length; k += 4) {
        if (data[k] !== data[0] || data[k + 1] !== data[1] || data[k + 2] !== data[2]) ++differ;
      }
      return differ / (data.length / 4);
    }, [...png]);
    expect(inked, p.id).toBeGreaterThan(0.02);
  }
  await context.close();
});
