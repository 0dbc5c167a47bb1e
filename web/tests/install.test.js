// SPDX-License-Identifier: MIT
// What an installed page needs: a manifest with an id and PNG icons of 192 and 512 px (one
// maskable) and an apple-touch-icon, each the project's icon.svg as this browser draws it;
// big tables' files kept to the latest, and a "Clear stored tables" that says their size.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { expect, openPage, sitePath, test } from './support.js';

test('the manifest has an id and PNG icons, one maskable, and the page an apple-touch-icon', async ({ page }) => {
  await openPage(page);
  const manifest = JSON.parse(readFileSync(join(sitePath(), 'manifest.webmanifest'), 'utf8'));
  expect(manifest.id).toBe('./');
  const pngs = manifest.icons.filter((i) => i.type === 'image/png');
  expect(pngs.map((i) => i.sizes).sort()).toEqual(['192x192', '512x512', '512x512']);
  expect(pngs.filter((i) => i.purpose === 'maskable')).toHaveLength(1);
  expect(await page.locator('link[rel="apple-touch-icon"]').getAttribute('href')).toBe('apple-touch-icon.png');
  // Each PNG against Chromium's own drawing of icon.svg: on the icon's background colour
  // for the maskable one (the drawing at 80 %) and the apple-touch-icon.
  const cases = [
    { file: 'icon-192.png', size: 192, scale: 1, square: false },
    { file: 'icon-512.png', size: 512, scale: 1, square: false },
    { file: 'icon-maskable-512.png', size: 512, scale: 0.8, square: true },
    { file: 'apple-touch-icon.png', size: 180, scale: 1, square: true },
  ];
  for (const c of cases) {
    const result = await page.evaluate(async ({ file, size, scale, square }) => {
      const load = async (name) => createImageBitmap(await (await fetch(name)).blob());
      const png = await load(file);
      const drawn = new OffscreenCanvas(size, size);
      const d = drawn.getContext('2d');
      if (square) {
        d.fillStyle = '#0b3d73';
        d.fillRect(0, 0, size, size);
      }
      const image = new Image();
      image.src = 'icon.svg';
      await image.decode();
      // (On a square of the background, the rounded corners are filled.)
      const inset = (size * (1 - scale)) / 2;
      d.drawImage(image, inset, inset, size * scale, size * scale);
      const mine = new OffscreenCanvas(size, size).getContext('2d');
      mine.drawImage(png, 0, 0);
      const a = mine.getImageData(0, 0, size, size).data;
      const b = d.getImageData(0, 0, size, size).data;
      let sum = 0;
      let far = 0;
      for (let k = 0; k < a.length; ++k) {
        const diff = Math.abs(a[k] - b[k]);
        sum += diff;
        if (diff > 64) ++far;
      }
      return { width: png.width, height: png.height, mean: sum / a.length, far: far / a.length };
    }, c);
    expect([result.width, result.height], c.file).toEqual([c.size, c.size]);
    // The same picture: the two drawings differ only along edges, in their smoothing.
    expect(result.mean, c.file).toBeLessThan(2);
    expect(result.far, c.file).toBeLessThan(0.005);
  }
});

test('big tables\' files are kept to the latest, and Clear stored tables removes it', async ({ page }) => {
  await openPage(page);
  // Three files of earlier big tables, oldest first, as earlier visits left them.
  await page.evaluate(async () => {
    const directory = await navigator.storage.getDirectory();
    for (const [name, size] of [['table-1-1000.txt', 1000], ['table-2-2000.txt', 2000],
                                ['table-3-3000.txt', 3456]]) {
      const handle = await directory.getFileHandle(name, { create: true });
      const writable = await handle.createWritable();
      await writable.write(new Uint8Array(size).fill(32));
      await writable.close();
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    // A file of another kind stays.
    const other = await directory.getFileHandle('notes.txt', { create: true });
    const writable = await other.createWritable();
    await writable.write('kept');
    await writable.close();
  });
  const names = () => page.evaluate(async () => {
    const list = [];
    for await (const name of (await navigator.storage.getDirectory()).keys()) list.push(name);
    return list.sort();
  });
  await page.reload();
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  const clear = page.getByRole('button', { name: /^Clear stored tables/ });
  await expect(clear).toHaveText('Clear stored tables (3,456 bytes)');
  expect(await names()).toEqual(['notes.txt', 'table-3-3000.txt']);
  await clear.click();
  await expect(clear).toBeHidden();
  expect(await names()).toEqual(['notes.txt']);
});
