// SPDX-License-Identifier: MIT
// The page without its server: after one visit it loads and computes from the service
// worker's cache, a reload included; an update of the site replaces that cache whole; a
// worker whose files cannot be loaded says so; the server keeps to its folder.
import { test as base } from '@playwright/test';
import { execFileSync, spawn } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request as httpRequest } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { expect, projectRoot, runProgram, sitePath, test } from './support.js';

// A copy of the site served by serve.mjs on a port of its own, which the test can stop.
async function serveCopy(prepare = () => {}) {
  const folder = mkdtempSync(join(tmpdir(), 'suncoord-site-'));
  const site = join(folder, 'site');
  cpSync(sitePath(), site, { recursive: true });
  prepare(site);
  const server = spawn(process.execPath, [join(projectRoot, 'web', 'serve.mjs'), site, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(data.toString().trim()));
    server.once('exit', (code) => reject(new Error(`serve.mjs ended: ${code}`)));
  });
  const stopped = new Promise((resolve) => server.once('exit', resolve));
  return {
    folder, site, url,
    stop: async () => { server.kill(); await stopped; },
    remove: () => rmSync(folder, { recursive: true, force: true }),
  };
}

// The version the build wrote into a site's service worker.
function siteVersion(site) {
  return /const VERSION = '([0-9a-f]+)'/.exec(readFileSync(join(site, 'sw.js'), 'latin1'))[1];
}

async function waitForServiceWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

async function waitAnswered(page, count) {
  await expect(page.locator('body')).toHaveAttribute('data-answered', String(count));
}

test('after one visit the page loads, computes and cancels with the server gone, a reload included', async ({ page }) => {
  const served = await serveCopy();
  try {
    await page.goto(served.url);
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    await waitForServiceWorker(page);
    expect(await page.evaluate(() => caches.keys())).toEqual([`suncoord-${siteVersion(served.site)}`]);
    await served.stop();
    await page.context().setOffline(true);
    // A reload with a link's answers: the page, its worker and the module from the cache.
    await page.goto(`${served.url}?year=2000&month=1&day=1.5&lines=3&step=10`);
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    await waitAnswered(page, 1);
    const native = runProgram(['2000', '1', '1.5', '3', '10']).stdout.toString('latin1');
    await expect(page.locator('#table')).toHaveText(native);
    // A long table cancelled, then another table: no request needs the network.
    await page.getByLabel('計算回数 number of lines', { exact: true }).fill('2147483647');
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('#status')).toHaveText(/^Computing 2,147,483,647 lines…$/);
    await page.getByRole('button', { name: 'Cancel' }).click();
    await expect(page.locator('#status')).toHaveText('Cancelled.');
    await page.getByLabel('計算回数 number of lines', { exact: true }).fill('3');
    await page.getByRole('button', { name: 'Compute' }).click();
    await waitAnswered(page, 2);
    await expect(page.locator('#table')).toHaveText(native);
    await expect(page.locator('#status')).toHaveText(/^3 lines, /);
    // The manifest and the icon are kept too: the page can be installed.
    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    expect(manifest.icons.map((i) => i.src)).toEqual(
      ['icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png']);
    const icon = await page.evaluate(async () => (await fetch('icon.svg')).text());
    expect(icon).toContain('<svg');
    for (const png of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png']) {
      const type = await page.evaluate(async (name) => (await fetch(name)).headers.get('content-type'), png);
      expect(type, png).toBe('image/png');
    }
  } finally {
    await served.stop();
    served.remove();
  }
});

test('an update of the site replaces the cache whole: the old cache is dropped', async ({ page }) => {
  const served = await serveCopy();
  try {
    const first = siteVersion(served.site);
    await page.goto(served.url);
    await waitForServiceWorker(page);
    await expect.poll(() => page.evaluate(() => caches.keys())).toEqual([`suncoord-${first}`]);
    // A new release: one file changes, and the build writes the service worker again.
    appendFileSync(join(served.site, 'style.css'), '\n:root { --site-release: 2; }\n');
    execFileSync('cmake', [`-DSITE=${served.site}`, `-DTEMPLATE=${join(projectRoot, 'web', 'sw.js')}`,
                           '-P', join(projectRoot, 'web', 'service_worker.cmake')]);
    const second = siteVersion(served.site);
    expect(second).not.toBe(first);
    await page.reload();
    await expect.poll(() => page.evaluate(() => caches.keys()), { timeout: 30_000 })
      .toEqual([`suncoord-${second}`]);
    // Without the server, the new files come from the new cache.
    await served.stop();
    await page.reload();
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    expect(await page.evaluate(() => getComputedStyle(document.documentElement)
      .getPropertyValue('--site-release').trim())).toBe('2');
  } finally {
    await served.stop();
    served.remove();
  }
});

test('a page of the old release says when the new one is installed, and reloads into it', async ({ page }) => {
  const served = await serveCopy();
  try {
    await page.goto(served.url);
    await waitForServiceWorker(page);
    const release = () => page.evaluate(() => getComputedStyle(document.documentElement)
      .getPropertyValue('--site-release').trim());
    const notice = page.getByRole('button', { name: 'A new version is ready: reload' });
    // The first visit installs the site: nothing to say.
    await page.reload();
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    await expect(notice).toBeHidden();
    appendFileSync(join(served.site, 'style.css'), '\n:root { --site-release: 2; }\n');
    execFileSync('cmake', [`-DSITE=${served.site}`, `-DTEMPLATE=${join(projectRoot, 'web', 'sw.js')}`,
                           '-P', join(projectRoot, 'web', 'service_worker.cmake')]);
    // The load after the deploy runs the kept release, and says when the new one is in.
    await page.reload();
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    expect(await release()).toBe('');
    await expect(notice).toBeVisible({ timeout: 30_000 });
    await notice.click();
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    await expect.poll(release).toBe('2');
    await expect(notice).toBeHidden();
    // The page still computes the program's table.
    await page.goto(`${served.url}?year=2000&month=1&day=1.5&lines=3&step=10`);
    await waitAnswered(page, 1);
    await expect(page.locator('#table')).toHaveText(runProgram(['2000', '1', '1.5', '3', '10']).stdout.toString('latin1'));
  } finally {
    await served.stop();
    served.remove();
  }
});

// A page whose files are missing logs the failed requests, so the console is not checked.
base('a worker whose files cannot be loaded says what failed, and computes nothing', async ({ browser }) => {
  // In plain words, with the server's status: never the loader's own advice on how it
  // was built.
  const cases = [
    { missing: 'worker.js', says: "The library could not be loaded: the worker's script worker.js could not be loaded (HTTP 404 Not Found)." },
    { missing: 'suncoord.js', says: "The library could not be loaded: the module's loader suncoord.js could not be loaded (HTTP 404 Not Found)." },
    { missing: 'suncoord.wasm', says: 'The library could not be loaded: the WebAssembly module suncoord.wasm could not be loaded (HTTP 404 Not Found).' },
    { missing: 'suncoord.wasm', spoilt: 'not a module\n',
      says: /^The library could not be loaded: the WebAssembly module suncoord\.wasm could not be loaded \(its 13 bytes are not a WebAssembly module that this browser can run: .+\)\.$/ },
  ];
  for (const c of cases) {
    const served = await serveCopy((site) => {
      rmSync(join(site, c.missing));
      if (c.spoilt) writeFileSync(join(site, c.missing), c.spoilt);
    });
    const context = await browser.newContext({ serviceWorkers: 'block' });
    try {
      const page = await context.newPage();
      await page.goto(served.url);
      await expect(page.locator('body'), c.missing).toHaveAttribute('data-ready', 'failed');
      await expect(page.locator('#status'), c.missing).toHaveText(c.says);
      await expect(page.locator('#status'), c.missing).not.toHaveText(/ASSERTIONS|CompileError|abort/);
      await page.getByRole('button', { name: 'Compute' }).click();
      await expect(page.locator('#status'), c.missing).toHaveText(/could not be/);
      await expect(page.locator('#table')).toHaveText('');
    } finally {
      await context.close();
      await served.stop();
      served.remove();
    }
  }
});

function get(url, path) {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    // The path is sent as it is written, dot segments and escapes included.
    httpRequest({ host: u.hostname, port: u.port, path }, (response) => {
      let body = '';
      response.on('data', (d) => { body += d; });
      response.on('end', () => resolve({ status: response.statusCode, body }));
    }).on('error', reject).end();
  });
}

base('the server serves its folder only: a sibling folder whose name begins the same is refused', async () => {
  const served = await serveCopy((site) => {
    mkdirSync(`${site}2`);
    writeFileSync(join(`${site}2`, 'secret.txt'), 'not for the web\n');
    writeFileSync(join(parentOf(site), 'secret.txt'), 'not for the web\n');
  });
  try {
    for (const path of ['/../site2/secret.txt', '/%2e%2e/site2/secret.txt', '/..%2fsite2%2fsecret.txt',
                        '/%2e%2e/secret.txt', '/%2e%2e%2fsecret.txt']) {
      const answer = await get(served.url, path);
      expect(answer.status, path).not.toBe(200);
      expect(answer.body, path).not.toContain('not for the web');
    }
    const index = await get(served.url, '/');
    expect(index.status).toBe(200);
    expect(index.body).toContain('<title>suncoord');
    expect((await get(served.url, '/style.css')).status).toBe(200);
  } finally {
    await served.stop();
    served.remove();
  }
});

function parentOf(site) {
  return join(site, '..');
}
