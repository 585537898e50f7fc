// Browser test of the calculated channels page of the КОРДА-46.Т editor in the real program:
// a formula typed into a channel changes its status line as it is typed; the page looked at by
// screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openKorda46t, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openKorda46t('ordik-calcs-e2e-');
  page = session.page;
});

after(async () => session?.close());

const editor = () => page.locator('.window.embedded');
const calcs = () => editor().locator('.tabs > div[name="calcs"]');
const named = name => calcs().locator(`[name="${name}"]`).first();

async function waitText(el, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test(e.textContent), [await el.elementHandle(), pattern.source]);
}

test('a formula typed into a calculated channel changes its status as it is typed', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  const header = editor().locator('.tabs > .strip > [panel="calcs"]');
  await header.waitFor();
  await header.click();
  const nav = calcs().locator('.nav');
  await page.waitForFunction(el => el.querySelectorAll('option').length === 16, await nav.elementHandle());
  await nav.locator('option[value="0"]').click();
  const enabled = named('enabled');
  const isChecked = await enabled.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'));
  if (!isChecked) await enabled.click();
  await waitText(named('formula_state'), /^Нет формулы/);
  await named('formula').click();
  await page.keyboard.type('I2+(');
  await waitText(named('formula_state'), /^Ошибка в формуле/);
  await page.keyboard.type('I3)');
  await waitText(named('formula_state'), /^Формула верна/);
  await waitText(named('memory_state'), /^Использовано памяти формулы: \d+\.\d%$/);
  assert.match(await named('memory_state').textContent(), /памяти/);
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-page.png') });
});
