// SPDX-License-Identifier: MIT
// Answers of any length reach the module whole, in its own memory: millions of characters
// give the program's table or its message, and the next table is right; an answer with a
// NUL character is refused with Python's words; a worker whose module fails is replaced.
import { computeTable, expect, openPage, runProgram, test } from './support.js';

// Puts `text` into a field at once (typing millions of characters would take hours), and
// presses Compute; waits for the page's answer.
async function computeWith(page, field, text) {
  const before = Number((await page.locator('body').getAttribute('data-answered')) || '0');
  await page.evaluate(([id, value]) => { document.getElementById(id).value = value; }, [field, text]);
  await page.getByRole('button', { name: 'Compute' }).click();
  await expect(page.locator('body')).toHaveAttribute('data-answered', String(before + 1),
                                                       { timeout: 120_000 });
}

test('answers of 1, 2 and 10 million characters: the program\'s table or its message, then the next table', async ({ page }) => {
  test.setTimeout(600_000);
  await openPage(page);
  // The program reads 1.000…0001 as 1.0 and 000…0003 as 3, whatever the count of zeros: an
  // argument of 100,000 bytes (below the system's limit for one argument) shows it.
  const zeros = '0'.repeat(100_000);
  const short = runProgram(['2000', '1', '1.0', '3', '10']);
  expect(runProgram(['2000', '1', `1.${zeros}1`, '3', '10']).stdout).toEqual(short.stdout);
  expect(runProgram(['2000', '1', '1.0', `${zeros}3`, '10']).stdout).toEqual(short.stdout);
  const next = runProgram(['2000', '1', '1.5', '3', '10']).stdout.toString('latin1');
  // A refused answer's message quotes its start and gives its length in bytes.
  const refused = runProgram(['2000', '1', '1.0', '3', 'x'.repeat(100_000)]);
  expect(refused.status).toBe(2);
  const cases = [
    { field: 'day', text: `1.${'0'.repeat(1_310_500)}1` },   // where the stack gave way
    { field: 'day', text: `1.${'0'.repeat(999_998)}1` },
    { field: 'lines', text: `${'0'.repeat(1_999_999)}3` },
    { field: 'day', text: `1.${'0'.repeat(9_999_998)}1` },
    { field: 'step', text: 'x'.repeat(2_000_000), bytes: 2_000_000 },
    { field: 'day', text: `１．${'1'.repeat(1_000_000)}`, bytes: 1_000_006 },
  ];
  for (const c of cases) {
    const name = `${c.field}: ${c.text.length.toLocaleString('en-US')} characters`;
    await page.locator('#lines').fill('3');
    await page.locator('#step').fill('10');
    await page.locator('#day').fill('1.0');
    await computeWith(page, c.field, c.text);
    if (c.bytes === undefined) {
      await expect(page.locator('#status'), name).toHaveText(/^3 lines, /);
      expect(await page.locator('#table').textContent(), name).toBe(short.stdout.toString('latin1'));
    } else {
      await expect(page.locator('#status'), name).toHaveText(
        'The answers need correcting: see the messages beside them.');
      const message = await page.locator(`#${c.field}-error`).textContent();
      expect(message, name).toMatch(new RegExp(
        `^invalid ${c.field} '.{1,240}'\\.\\.\\. \\(${c.bytes} bytes\\): `));
      // The words after the length are the program's.
      const words = (text) => text.slice(text.indexOf(' bytes): ')).split('\n')[0];
      if (c.field === 'step') expect(words(message), name).toBe(words(refused.stderr));
    }
    // The next table, an ordinary one, is the program's.
    await page.locator('#lines').fill('3');
    await page.locator('#step').fill('10');
    await computeWith(page, 'day', '1.5');
    expect(await page.locator('#table').textContent(), `after ${name}`).toBe(next);
  }
});

test('an answer with a NUL character is refused with Python\'s message, in a link and in the form', async ({ page }) => {
  // Python's suncoord.table(year=2000, month=1, day=1.5, lines=3, step=10) with the one
  // answer replaced raises ValueError("table: " + these words).
  const cases = [
    { field: 'lines', query: 'lines=3%000000', text: '3\u00000000',
      message: "lines holds a NUL character: '3\\x000000'" },
    { field: 'step', query: 'step=10%00e5', text: '10\u0000e5',
      message: "step holds a NUL character: '10\\x00e5'" },
    { field: 'day', query: 'day=1.5%00junk', text: '1.5\u0000junk',
      message: "day holds a NUL character: '1.5\\x00junk'" },
    { field: 'year', query: 'year=2000%00', text: '2000\u0000',
      message: "year holds a NUL character: '2000\\x00'" },
  ];
  const answers = { year: '2000', month: '1', day: '1.5', lines: '3', step: '10' };
  for (const c of cases) {
    const query = Object.entries(answers).map(([k, v]) => (k === c.field ? c.query : `${k}=${v}`)).join('&');
    await openPage(page, query);
    await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
    await expect(page.locator(`#${c.field}-error`), c.query).toHaveText(c.message);
    await expect(page.locator('#table'), c.query).toHaveText('');
    // The same typed into the form, and checked when the field is left.
    await page.goto('./');
    await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
    await page.locator(`#${c.field}`).fill(c.text);
    await page.locator(`#${c.field}`).blur();
    await expect(page.locator(`#${c.field}-error`), `${c.field} left`).toHaveText(c.message);
    await page.getByRole('button', { name: 'Compute' }).click();
    await expect(page.locator('#status')).toHaveText('The answers need correcting: see the messages beside them.');
    await expect(page.locator(`#${c.field}-error`), `${c.field} typed`).toHaveText(c.message);
  }
  // An option a link carries with a NUL character is no name of the program's.
  await openPage(page, 'year=2000&month=1&day=1.5&lines=3&step=10&frame=b1950%00x');
  await expect(page.locator('body')).toHaveAttribute('data-answered', '1');
  await expect(page.locator('#frame-error')).toHaveText("frame holds a NUL character: 'b1950\\x00x'");
});

test('a worker whose module fails is replaced: the next table is the program\'s', async ({ browser }) => {
  // The site's files straight from the server (no service worker), the first worker's
  // script made to fail inside its first table as a broken module does.
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  let workers = 0;
  await page.route('**/worker.js', async (route) => {
    const response = await route.fetch();
    let body = await response.text();
    if (++workers === 1) {
      // Where the worker's script makes its module.
      const hook = /createSuncoordModule\([^)]*\)(?= :)/;
      expect(body).toMatch(hook);
      body = `function breakModule(loaded) {
  const ccall = loaded.ccall;
  loaded.ccall = (name, ...rest) => {
    if (name === 'sc_write_part') throw new WebAssembly.RuntimeError('memory access out of bounds');
    return ccall(name, ...rest);
  };
  return loaded;
}
${body.replace(hook, '$&.then(breakModule)')}`;
    }
    await route.fulfill({ response, body });
  });
  await page.goto('./');
  await expect(page.locator('body')).toHaveAttribute('data-ready', 'true');
  await computeTable(page, ['2000', '1', '1.5', '3', '10']);
  await expect(page.locator('#status')).toHaveText(
    'The table could not be computed: RuntimeError: memory access out of bounds.');
  await expect(page.locator('#table')).toHaveText('');
  for (const answers of [['2000', '1', '1.5', '3', '10'], ['1990', '1', '1.0', '5', '0.25']]) {
    await computeTable(page, answers);
    await expect(page.locator('#table')).toHaveText(runProgram(answers).stdout.toString('latin1'));
  }
  expect(workers).toBe(2);
  await context.close();
});
