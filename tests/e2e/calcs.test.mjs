// Browser test of the calculated channels page of the КОРДА-46.Т editor in the real program:
// a formula typed into a channel changes its status line as it is typed, is kept over Save,
// close and reopen, and loads into the controller simulator and verifies; the page looked at by
// screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { loadAndVerify, openKorda46t, skipUnlessReady, startControllerSim, typeFileName, waitForFile } from './harness.mjs';

if (!(await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM'))) process.exit(77);

// The controller: newest firmware, explosion-proof, board 63, as a new document has it.
const controllerMod = '56020146003f0000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openKorda46t('ordik-calcs-e2e-');
  page = session.page;
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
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

test('the formula is kept over Save, close and reopen', async () => {
  // Leaving the channel applies it.
  const nav = calcs().locator('.nav');
  await nav.locator('option[value="1"]').click();
  await nav.locator('option[value="0"]').click();
  await page.waitForFunction(el => /^I2\+\(I3\)$/.test(el.value ?? el.textContent), await named('formula').elementHandle());
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([validation.waitFor(), fileDialog.waitFor()]);
  if (await validation.count()) await validation.locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, 'calcs');
  const file = path.join(session.docs, 'calcs.oxf');
  await waitForFile(file);
  assert.match(fs.readFileSync(file, 'utf8'), /I2\+\(I3\)/);
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'calcs.oxf');
  await editor().locator('.tabs > .strip > [panel="calcs"]').click();
  await calcs().locator('.nav option[value="0"][active]').click();
  await page.waitForFunction(el => /^I2\+\(I3\)$/.test(el.value ?? el.textContent), await named('formula').elementHandle());
  await waitText(named('formula_state'), /^Формула верна/);
});

test('the document loads into the controller simulator and verifies', async () => {
  assert.match(await loadAndVerify(page, host), /^Верификация конфигурации КОРДА-46\.Т.* завершена\.$/);
});
