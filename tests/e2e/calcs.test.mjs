// Browser test of the calculated channels page of the КОРДА-46.Т editor in the real program:
// a formula typed into a channel changes its status line as it is typed, is kept over Save,
// close and reopen, and loads into the controller simulator and verifies; the table, hand-input
// and task kinds show their own blocks and grids; each kind looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  chooseOption, layoutFaults, loadAndVerify, openKorda46t, retype, saveAs, skipUnlessReady, startControllerSim, typeFileName,
  waitForFile, settled,
} from './harness.mjs';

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
  await settled(page);
  await waitText(named('formula_state'), /^Ошибка в формуле/);
  await page.keyboard.type('I3)');
  await waitText(named('formula_state'), /^Формула верна/);
  await waitText(named('memory_state'), /^Использовано памяти формулы: \d+\.\d%$/);
  assert.match(await named('memory_state').textContent(), /памяти/);
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-page.png') });
  // The lower part of the formula block, with the function list and its description.
  await named('formula_nav').locator('option[value="abs"]').click();
  await waitText(named('fml_descr'), /ABS/);
  await named('fml_legend').scrollIntoViewIfNeeded();
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-formula.png') });
});

test('the formula is kept over Save, close and reopen', async () => {
  // Leaving the channel applies it.
  const nav = calcs().locator('.nav');
  await nav.locator('option[value="1"]').click();
  await nav.locator('option[value="0"]').click();
  await page.waitForFunction(el => /^I2\+\(I3\)$/.test(el.value ?? el.textContent), await named('formula').elementHandle());
  await saveAs(page, 'calcs');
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

const visible = el => el.evaluate(e => !!(e.offsetWidth || e.offsetHeight || e.getClientRects().length));
const shownRows = grid => grid.evaluate(t => [...t.querySelectorAll('tr')].slice(1).filter(r => r.getClientRects().length).length);
async function waitRows(grid, n) {
  await page.waitForFunction(([t, want]) => [...t.querySelectorAll('tr')].slice(1).filter(r => r.getClientRects().length).length === want,
    [await grid.elementHandle(), n]);
}

// A count field: its text selected and typed over; it then shows the count the page keeps.
async function typeCount(field, text, kept = text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([el, v]) => el.value === v, [await field.elementHandle(), kept]);
}

test('the table, hand-input and task kinds show their own blocks and grids', async () => {
  const nav = calcs().locator('.nav');
  await nav.locator('option[value="2"]').click();
  await calcs().locator('h1.caption', { hasText: 'Р3' }).waitFor();
  await named('enabled').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
    await named('enabled').elementHandle());

  // A table of five points over 0..100, then 0..50: the X column follows the domain as it is typed.
  await chooseOption(named('type'), 1);
  await page.waitForFunction(el => !!(el.offsetWidth || el.offsetHeight), await named('table_set').elementHandle());
  assert.ok(!(await visible(named('formula_set'))));
  await typeCount(named('table_points_cnt'), '5');
  const table = named('table_points');
  await waitRows(table, 5);
  const x = r => table.locator('tr').nth(r).locator('td').first();
  await waitText(x(2), /^25[,.]0000$/);
  await waitText(x(5), /^100[,.]0000$/);
  await retype(page, named('xmax'), '50');
  await waitText(x(2), /^12[,.]5000$/);
  await waitText(x(5), /^50[,.]0000$/);
  // A value typed over in a grid cell, as the page shows it once the cell is left.
  const y = r => table.locator('tr').nth(r).locator('td').nth(1);
  await y(2).click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('-7,25');
  await y(3).click();
  await settled(page);
  await waitText(y(2), /^-7,25$/);
  assert.deepEqual(await layoutFaults(calcs(), '[name="table_set"]', ['label', 'input', 'button', 'legend']), []);
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-table.png') });

  // Hand input chosen from a list of three constants.
  await chooseOption(named('type'), 2);
  await page.waitForFunction(el => !!(el.offsetWidth || el.offsetHeight), await named('const_set').elementHandle());
  assert.ok(!(await visible(named('table_set'))));
  await named('is_const_points').click();
  await page.waitForFunction(el => !(el.getAttribute('data-state') || '').split(' ').includes('disabled'),
    await named('const_points_cnt').elementHandle());
  await typeCount(named('const_points_cnt'), '3');
  await waitRows(named('const_tbl'), 3);
  // A name takes 16 characters at most and shows whole in its cell.
  const name = named('const_tbl').locator('tr').nth(1).locator('td').first();
  await name.click();
  await page.keyboard.type('Открыт полностью12');
  await settled(page);
  await waitText(name, /^Открыт полностью$/);
  assert.ok(await name.evaluate(e => e.scrollWidth <= e.clientWidth + 1));
  assert.deepEqual(await layoutFaults(calcs(), '[name="const_set"]', ['label', 'input', 'button', 'legend']), []);
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-const.png') });

  // A time task: more points than the grid holds give its 21.
  await chooseOption(named('type'), 3);
  await page.waitForFunction(el => !!(el.offsetWidth || el.offsetHeight), await named('task_set').elementHandle());
  await typeCount(named('task_points_cnt'), '25', '21');
  await waitRows(named('task_points'), 21);
  assert.deepEqual(await layoutFaults(calcs(), '[name="task_set"]', ['label', 'input', 'button', 'legend']), []);
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-task.png') });

  // Back to the table: what was typed under it is still there, also once the channel was left.
  await chooseOption(named('type'), 1);
  await waitRows(table, 5);
  assert.equal(await shownRows(table), 5);
  await waitText(y(2), /^-7,25$/);
  await nav.locator('option[value="1"]').click();
  await nav.locator('option[value="2"]').click();
  await calcs().locator('h1.caption', { hasText: 'Р3' }).waitFor();
  await waitRows(table, 5);
  await waitText(y(2), /^-7,25$/);
});

// The validation list of the next Save (Ctrl+S on a document with a file): its text, then
// "Продолжить" and the file written whole.
async function saveThroughValidation(file) {
  const before = fs.statSync(file).mtimeMs;
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  await validation.locator('[type=list-view] .row').first().waitFor();
  const text = await validation.evaluate(w => w.querySelector('.content').shadowRoot.textContent);
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-validation.png') });
  await validation.locator('button', { hasText: 'Продолжить' }).click();
  await validation.waitFor({ state: 'detached' });
  for (let i = 0; i < 200 && fs.statSync(file).mtimeMs === before; ++i) await new Promise(r => setTimeout(r, 50));
  await waitForFile(file, t => t.includes('</ordik>'));
  return text;
}

test('a formula that does not parse is stored as typed, saved, reopened and named by validation', async () => {
  const nav = calcs().locator('.nav');
  await nav.locator('option[value="3"]').click();
  await calcs().locator('h1.caption', { hasText: 'Р4' }).waitFor();
  await named('enabled').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
    await named('enabled').elementHandle());
  await named('formula').click();
  await page.keyboard.type('I5+(');
  await settled(page);
  await waitText(named('formula_state'), /^Ошибка в формуле/);
  // Leaving the channel asks nothing: the next one is shown.
  await nav.locator('option[value="4"]').click();
  await calcs().locator('h1.caption', { hasText: 'Р5' }).waitFor();
  assert.equal(await page.locator('.window.dialog', { has: page.locator('.message-box') }).count(), 0);

  const file = path.join(session.docs, 'calcs.oxf');
  assert.match(await saveThroughValidation(file), /Расчетный канал Р4\s*Ошибка в формуле/);
  assert.match(fs.readFileSync(file, 'utf8'), /I5\+\(/);
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'calcs.oxf');
  await editor().locator('.tabs > .strip > [panel="calcs"]').click();
  await calcs().locator('.nav option[value="3"]').click();
  await page.waitForFunction(el => (el.value ?? el.textContent) === 'I5+(', await named('formula').elementHandle());
  await waitText(named('formula_state'), /^Ошибка в формуле/);
  if (shots) await page.screenshot({ path: path.join(shots, 'calcs-unparsed.png') });
  assert.match(await saveThroughValidation(file), /Расчетный канал Р4\s*Ошибка в формуле/);
});
