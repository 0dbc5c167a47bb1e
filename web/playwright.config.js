// SPDX-License-Identifier: MIT
// The page's tests in Debian's Chromium, headless, against the site of make web (or the
// folder in SUNCOORD_SITE), served by serve.mjs. No browser is downloaded: the Chromium
// is SUNCOORD_CHROMIUM, else `chromium` on PATH, else /usr/bin/chromium.
import { defineConfig } from '@playwright/test';
import { chromiumPath, sitePath } from './tests/support.js';

// One port for this run, the same in every worker (they inherit the environment).
process.env.SUNCOORD_WEB_PORT ??= String(41000 + (process.pid % 8000));
const port = Number(process.env.SUNCOORD_WEB_PORT);

export default defineConfig({
  testDir: './tests',
  testMatch: '*.test.js',
  outputDir: process.env.SUNCOORD_WEB_RESULTS || './test-results',
  timeout: 180_000,
  expect: { timeout: 20_000 },
  workers: Number(process.env.SUNCOORD_WEB_WORKERS || 4),
  reporter: [['list']],
  use: {
    baseURL: `http://localhost:${port}/`,
    browserName: 'chromium',
    headless: true,
    acceptDownloads: true,
    launchOptions: {
      executablePath: chromiumPath(),
      args: ['--no-sandbox', '--disable-dev-shm-usage'],
    },
  },
  webServer: {
    command: `node serve.mjs "${sitePath()}" ${port}`,
    url: `http://localhost:${port}/`,
    reuseExistingServer: false,
    stdout: 'ignore',
  },
});
