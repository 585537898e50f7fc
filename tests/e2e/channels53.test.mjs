// Browser test of the КОРДА-53.2ЛН editor in the real program (ordik with korda53_2ln.so alone):
// a calculated channel switched to a table and given a formula channel beside it, an output
// formula built in the formula dialog with both brackets in step, an algorithm looked at in the
// algorithm dialog; all kept over Save and reopen; the reopened document, its calculated channels
// without a formula switched off, loaded into the controller simulator and verified; the pages and
// dialogs looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { loadAndVerify, openModule, retype, skipUnlessReady, startControllerSim, typeFileName, waitForFile, settled, revealItem } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM') || !await skipUnlessReady('ORDIK_CONTROLLER_SIM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
// The modification a new КОРДА-53.2ЛН document is made for.
const controllerMod = '6f01024c0505050100000000000000000000000000000000000000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openModule('ordik-channels53-e2e-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const stateOf = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const checked = async el => (await stateOf(el)).includes('checked');
const valueOf = field => field.evaluate(e => e.value ?? e.textContent);

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function waitText(el, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test(e.value ?? e.textContent),
    [await el.elementHandle(), pattern.source]);
}

// Chooses the option of VALUE in the dropdown FIELD as a user does: opens it and clicks the option.
async function choose(field, value) {
  await field.click();
  await field.locator(`option[value="${value}"]`).click();
}

// Selects the output of KEY in the outputs list, opening its module's node first.
async function openOutput(outputs, key) {
  const item = outputs.locator(`.nav [value="${key}"]`);
  await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
  await item.click();
  await outputs.locator('h1.caption', { hasText: await item.textContent() }).waitFor();
}

async function enable(scope) {
  if (!(await checked(named(scope, 'enabled')))) await named(scope, 'enabled').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
    await named(scope, 'enabled').elementHandle());
}

test('a new КОРДА-53 document: a formula channel and a table channel', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('calcs').waitFor();
  await header('calcs').click();
  const calcs = tab('calcs');
  const nav = calcs.locator('.nav');
  await page.waitForFunction(el => el.querySelectorAll('option').length === 24, await nav.elementHandle());

  // Р01: a formula, its status and memory line following the typing.
  await nav.locator('[value="0"]').click();
  await calcs.locator('h1.caption', { hasText: 'Р01' }).waitFor();
  await enable(calcs);
  await waitText(named(calcs, 'formula_state'), /^Нет формулы/);
  await named(calcs, 'formula').click();
  await page.keyboard.type('P2*(');
  await settled(page);
  await waitText(named(calcs, 'formula_state'), /^Ошибка в формуле/);
  await page.keyboard.type('1,5)');
  await waitText(named(calcs, 'formula_state'), /^Формула верна/);
  await waitText(named(calcs, 'memory_state'), /^Использовано памяти формулы: \d+\.\d%$/);
  await screenshot('k53-calcs-formula.png');

  // Р02: switched to a table over 0..100 of five points.
  await nav.locator('[value="1"]').click();
  await calcs.locator('h1.caption', { hasText: 'Р02' }).waitFor();
  await enable(calcs);
  await choose(named(calcs, 'type'), '2');
  await named(calcs, 'table_set').waitFor({ state: 'visible' });
  await retype(page, named(calcs, 'xmax'), '100');
  // The count is put back in range at every key, so the user replaces it whole.
  await named(calcs, 'table_points_cnt').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('5');
  await settled(page);
  await waitText(named(calcs, 'table_points_cnt'), /^5$/);
  const rows = named(calcs, 'table_points').locator('tr');
  await page.waitForFunction(el => [...el.querySelectorAll('tr')].filter(r => r.style.display !== 'none').length === 6,
    await named(calcs, 'table_points').elementHandle());
  assert.equal((await rows.nth(5).locator('td').first().textContent()).trim(), '100.0');
  await screenshot('k53-calcs-table.png');

  // Р03 as a time function: its point grid follows the count. The set point H given while it
  // was a formula stays with it, although a time function does not show its set points.
  await nav.locator('[value="2"]').click();
  await calcs.locator('h1.caption', { hasText: 'Р03' }).waitFor();
  await enable(calcs);
  const limitH = calcs.locator('[name="limits"] [name="lim_butt"]').nth(2);
  await limitH.click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
    await limitH.elementHandle());
  await retype(page, calcs.locator('[name="limits"] [name="lim"]').nth(2), '40');
  await choose(named(calcs, 'type'), '1');
  await named(calcs, 'task_set').waitFor({ state: 'visible' });
  await named(calcs, 'task_points_cnt').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('4');
  await settled(page);
  await page.waitForFunction(el => [...el.querySelectorAll('tr')].filter(r => r.style.display !== 'none').length === 5,
    await named(calcs, 'task_points').elementHandle());
  await screenshot('k53-calcs-task.png');
  await nav.locator('[value="0"]').click();
});

test('an output formula is built in the formula dialog with both brackets in step', async () => {
  await header('outputs').click();
  const outputs = tab('outputs');
  const nav = outputs.locator('.nav');
  await nav.locator('[value="340"]').waitFor({ state: 'attached' });
  // The first module's node opens on its first output.
  await openOutput(outputs, 340);
  await outputs.locator('h1.caption', { hasText: 'W1.01' }).waitFor();
  await enable(outputs);
  await screenshot('k53-outputs-page.png');

  await named(outputs, 'fedit1').click();
  const d = dialog('Редактирование формулы выхода');
  await d.waitFor();
  const source = d.locator('[name="chans"]');
  await source.locator('option').first().waitFor();
  // Set point L of the first analog input, by "Добавить" with "Синхронно" on: into both brackets.
  await source.locator('option[value="1"]').click();
  await d.locator('[name="add1"]').click();
  await page.waitForFunction(([a, b]) => a.querySelectorAll('option').length === 1 && b.querySelectorAll('option').length === 1,
    [await d.locator('[name="br1"]').elementHandle(), await d.locator('[name="br2"]').elementHandle()]);
  await screenshot('k53-formula-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await waitText(named(outputs, 'formula1'), /\S/);
  assert.equal((await named(outputs, 'fstate1').textContent()).trim(), '');
  const formula = await valueOf(named(outputs, 'formula1'));

  // The algorithm dialog of the switch-off slot once "Алгоблоки" is on: a hundred blocks.
  await choose(named(outputs, 'type'), '1');
  await named(outputs, 'is_algo2').click();
  await named(outputs, 'fedit2').click();
  const a = dialog('Редактирование алгоритма выхода');
  await a.waitFor();
  assert.equal(await a.locator('#algos td[name]').count(), 50);
  // Its table fits the dialog's width beside a vertical scroll bar: nothing cut at the right.
  const fit = await a.locator('.dlg_content').evaluate(el => ({
    table: el.querySelector('#algos').getBoundingClientRect().width, room: el.clientWidth - (el.clientWidth === el.offsetWidth ? 17 : 0),
  }));
  assert.ok(fit.table <= fit.room, `the algorithm table is wider than its dialog: ${JSON.stringify(fit)}`);
  await screenshot('k53-algo-dialog.png');
  await a.locator('[name="CANCEL"]').click();
  await a.waitFor({ state: 'detached' });
  await named(outputs, 'is_algo2').click();
  assert.equal(await valueOf(named(outputs, 'formula1')), formula);
  await nav.locator('[value="341"]').click();
});

test('Save, close and reopen keep the channels and the formula', async () => {
  await page.keyboard.press('Control+s');
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([dialog('Ошибки конфигурации').waitFor(), fileDialog.waitFor()]);
  if (await dialog('Ошибки конфигурации').count())
    await dialog('Ошибки конфигурации').locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, 'k53');
  await waitForFile(path.join(session.docs, 'k53.oxf'));
  const saved = fs.readFileSync(path.join(session.docs, 'k53.oxf'), 'utf8');
  const p03 = saved.slice(saved.indexOf('<calcs')).split('<calc_input')[3];
  assert.match(p03, /type="task"|<type>task</);
  assert.match(p03, /<H enabled="1" value="40"\/>/);
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'k53.oxf');
  await header('calcs').click();
  const calcs = tab('calcs');
  await calcs.locator('.nav [value="0"]').click();
  await waitText(named(calcs, 'formula'), /^P2\*\(1,5\)$/i);
  await calcs.locator('.nav [value="1"]').click();
  await named(calcs, 'table_set').waitFor({ state: 'visible' });
  assert.equal(await valueOf(named(calcs, 'table_points_cnt')), '5');
  await calcs.locator('.nav [value="2"]').click();
  await named(calcs, 'task_set').waitFor({ state: 'visible' });
  await screenshot('k53-calcs-task-reopened.png');
  await calcs.locator('.nav [value="0"]').click();
  await waitText(named(calcs, 'formula'), /^P2\*\(1,5\)$/i);
  // Channels looked at change nothing: the document closes without a question.
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'k53.oxf');
  await header('calcs').click();

  await header('outputs').click();
  const outputs = tab('outputs');
  await openOutput(outputs, 340);
  await waitText(named(outputs, 'formula1'), /\S/);
  assert.ok(await checked(named(outputs, 'enabled')));
});

test('with the channels left without a formula switched off, the document loads and verifies', async () => {
  await header('calcs').click();
  const calcs = tab('calcs');
  const nav = calcs.locator('.nav');
  // Р04 to Р24 are enabled without a formula, which the controller refuses.
  for (let i = 3; i < 24; ++i) {
    await nav.locator(`[value="${i}"]`).click();
    await calcs.locator('h1.caption', { hasText: `Р${String(i + 1).padStart(2, '0')}` }).waitFor();
    if (await checked(named(calcs, 'enabled'))) await named(calcs, 'enabled').click();
    await page.waitForFunction(el => !(el.getAttribute('data-state') || '').split(' ').includes('checked'),
      await named(calcs, 'enabled').elementHandle());
  }
  // Р01 reads the table channel Р02, which a formula may not: it is given Р03 instead.
  await nav.locator('[value="0"]').click();
  await waitText(named(calcs, 'formula'), /^P2\*\(1,5\)$/i);
  await named(calcs, 'formula').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('P3*(1,5)');
  await settled(page);
  await waitText(named(calcs, 'formula'), /^P3\*\(1,5\)$/i);
  await waitText(named(calcs, 'formula_state'), /^Формула верна/);
  await nav.locator('[value="1"]').click();
  await calcs.locator('h1.caption', { hasText: 'Р02' }).waitFor();
  assert.match(await loadAndVerify(page, host, 'КОРДА-53.2ЛН'), /^Верификация конфигурации КОРДА-53\.2ЛН.* завершена\.$/);
});
