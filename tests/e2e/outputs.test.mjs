// Browser tests of the outputs page of the КОРДА-46.Т editor in the real program (ordik with
// korda46t.so): a two-block algorithm built in the algorithm dialog, a three-operand formula
// made by dragging in the formula dialog, an algorithm's blocks beyond the twentieth kept when
// its output becomes a discrete-regulation one, block 20 kept apart from the result there, all
// kept over Save and reopen, loaded into the controller simulator and verified; the page and both
// dialogs looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chooseShown, loadAndVerify, openKorda46t, skipUnlessReady, startControllerSim, typeFileName, waitForFile, settled } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The controller: newest firmware, explosion-proof, board 63, as a new document has it.
const controllerMod = '56020146003f0000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

const shots = process.env.ORDIK_SHOTS || '';

let session;
let page;
let docs;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openKorda46t('ordik-outputs-e2e-');
  ({ page, docs } = session);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const outputs = () => editor().locator('.tabs > div[name="outputs"]');
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const nav = () => outputs().locator('.nav');

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

const checked = box => box.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked') || el.checked === true || el.hasAttribute('checked'));
const disabled = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' ').includes('disabled') || e.disabled === true);

// The text a field holds, whichever way the mirror shows it.
const valueOf = field => field.evaluate(e => e.value ?? e.textContent);
// Waits until the field's text matches the pattern.
async function waitValue(field, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test(e.value ?? e.textContent),
    [await field.elementHandle(), pattern.source]);
}

test('a new document: the outputs page lists the 64 outputs', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('params').waitFor();
  await header('outputs').click();
  await page.waitForFunction(el => el.querySelectorAll('option').length === 64, await nav().elementHandle());
  await nav().locator('option[value="54"]').click();
  await named(outputs(), 'pos').waitFor();
  if (!(await checked(named(outputs(), 'enabled')))) await named(outputs(), 'enabled').click();
  await named(outputs(), 'pos').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Шлюз');
  await settled(page);
  await waitValue(named(outputs(), 'pos'), /^Шлюз$/);
  await screenshot('outputs-page.png');
});

test('a two-block algorithm is built in the algorithm dialog', async () => {
  await named(outputs(), 'is_algo1').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('disabled'),
    await named(outputs(), 'br_type1').elementHandle());
  await named(outputs(), 'fedit1').click();
  const d = dialog('Редактирование алгоритма выхода');
  await d.waitFor();
  const rows = d.locator('#algos tr');
  assert.equal(await d.locator('#algos td[name]').count(), 40);
  const pick = async (row, arg, value) => {
    await rows.nth(row + 1).locator(`td[arg="${arg}"]`).click();
    await d.locator(`#op_list option[value="${value}"]`).click();
  };
  // Алг 1: Сетевой 1 или Сетевой 2; Алг РЕЗ: не Алг 1 и Сетевой 3.
  await pick(0, 0, 119);
  await pick(0, 1, 120);
  await rows.nth(40).locator('td[type]').click();
  await d.locator('#algo_type option[value="1"]').click();
  await pick(39, 0, 247);
  await rows.nth(40).locator('td[inv="0"] button').click();
  await pick(39, 1, 121);
  // A network parameter has no set points.
  assert.ok(await disabled(rows.nth(1).locator('td[lims="0"]')));
  await screenshot('outputs-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await waitValue(named(outputs(), 'formula1'), /Алг 1\(.*Алг РЕЗ\(/s);
  const text = await valueOf(named(outputs(), 'formula1'));
  assert.match(text, /Алг 1\(Сетевой 1\s+или Сетевой 2\s*\)/);
  assert.match(text, /Алг РЕЗ\(не Алг 1\s+и Сетевой 3\s*\)/);
  assert.equal((await named(outputs(), 'fstate1').textContent()).trim(), '');
});

test('a three-operand formula is made by dragging in the formula dialog', async () => {
  await nav().locator('option[value="55"]').click();
  await nav().locator('option[value="54"]', { hasText: 'Шлюз' }).waitFor();
  await outputs().locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
  await named(outputs(), 'enabled').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
    await named(outputs(), 'enabled').elementHandle());
  await named(outputs(), 'fedit1').click();
  const d = dialog('Редактирование формулы выхода');
  await d.waitFor();
  await d.locator('select[name="chan_sel"], [name="chan_sel"]').first().selectOption('4').catch(async () => {
    await d.locator('[name="chan_sel"]').click();
    await d.locator('[name="chan_sel"] option[value="4"]').click();
  });
  const source = d.locator('[name="chans"]');
  const bracket = d.locator('[name="br1"]');
  await source.locator('option').first().waitFor();
  for (const k of [4, 5, 6])
    await source.locator(`option[value="${(118 + k) * 9 + 8}"]`).dragTo(bracket);
  // The same operand dropped again stays single.
  await source.locator(`option[value="${(118 + 4) * 9 + 8}"]`).dragTo(bracket);
  await page.waitForFunction(el => el.querySelectorAll('option').length === 3, await bracket.elementHandle());
  await screenshot('outputs-formula-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await waitValue(named(outputs(), 'formula1'), /Сетевой 6/);
  const text = await valueOf(named(outputs(), 'formula1'));
  assert.match(text, /Сетевой 5\s+и Сетевой 6\s+и Сетевой 7/);
  await nav().locator('option[value="54"]').click();
});

// Switches the shown output on, its first condition to an algorithm, and selects the text.
async function startAlgorithm() {
  await named(outputs(), 'enabled').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
    await named(outputs(), 'enabled').elementHandle());
  await named(outputs(), 'is_algo1').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('disabled'),
    await named(outputs(), 'br_type1').elementHandle());
  await named(outputs(), 'formula1').click();
  await page.keyboard.press('Control+A');
}

// Blocks 21-40 of a signal output's algorithm, typed as text, stay with it when it becomes a
// discrete-regulation output of 20 counted blocks.
const beyond = 'Алг 25(Сетевой 1 или Сетевой 2); Алг 40(Алг 25 и Сетевой 3)';

test('an output switched to discrete regulation keeps its blocks beyond the twentieth', async () => {
  await nav().locator('option[value="56"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W03' }).waitFor();
  await startAlgorithm();
  await page.keyboard.type(beyond);
  await settled(page);
  await waitValue(named(outputs(), 'formula1'), /Алг 40\(Алг 25 и Сетевой 3\)$/);
  await chooseShown(page, named(outputs(), 'type'), 1);
  await settled(page);
  assert.equal((await named(outputs(), 'fstate1').textContent()).trim(), '');
  assert.equal(await valueOf(named(outputs(), 'formula1')), beyond);
  await screenshot('outputs-discrete-beyond.png');
  // Leaving the output takes it without a word.
  await nav().locator('option[value="55"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
});

// Block 20 and the result of a signal output's algorithm stay two blocks when the result of 20
// counted blocks is block 20: the text is printed again, its blocks kept by number.
const signalTwenty = 'Алг 20(Сетевой 1 или Сетевой 2); Алг РЕЗ(Алг 20 и Сетевой 3)';
const asDiscrete = /^Алг РЕЗ\(Сетевой 1\s+или Сетевой 2\s*\);\s*Алг 40\(Алг РЕЗ\s+и Сетевой 3\s*\)$/;
const asSignal = /^Алг 20\(Сетевой 1\s+или Сетевой 2\s*\);\s*Алг РЕЗ\(Алг 20\s+и Сетевой 3\s*\)$/;

test('a kind change keeps block 20 and the result apart', async () => {
  await nav().locator('option[value="57"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W04' }).waitFor();
  await startAlgorithm();
  await page.keyboard.type(signalTwenty);
  await settled(page);
  await chooseShown(page, named(outputs(), 'type'), 1);
  await settled(page);
  await waitValue(named(outputs(), 'formula1'), asDiscrete);
  assert.equal((await named(outputs(), 'fstate1').textContent()).trim(), '');
  // Back to a signal output on the page: both blocks where they were.
  await chooseShown(page, named(outputs(), 'type'), 0);
  await settled(page);
  await waitValue(named(outputs(), 'formula1'), asSignal);
  await chooseShown(page, named(outputs(), 'type'), 1);
  await settled(page);
  await waitValue(named(outputs(), 'formula1'), asDiscrete);
  await nav().locator('option[value="55"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
});

test('Save, close and reopen keep both conditions', async () => {
  await page.keyboard.press('Control+s');
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([dialog('Ошибки конфигурации').waitFor(), fileDialog.waitFor()]);
  if (await dialog('Ошибки конфигурации').count())
    await dialog('Ошибки конфигурации').locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, 'alarms');
  await waitForFile(path.join(docs, 'alarms.oxf'));
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'alarms.oxf');
  await header('outputs').click();
  await nav().locator('option[value="54"]', { hasText: 'Шлюз' }).click();
  await waitValue(named(outputs(), 'formula1'), /Алг РЕЗ\(/);
  assert.ok(await checked(named(outputs(), 'is_algo1')));
  await nav().locator('option[value="55"]').click();
  await waitValue(named(outputs(), 'formula1'), /Сетевой 7/);
  assert.ok(!(await checked(named(outputs(), 'is_algo1'))));

  // The discrete output reopens with its blocks; a signal output again, they count once more.
  await nav().locator('option[value="56"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W03' }).waitFor();
  await waitValue(named(outputs(), 'formula1'), /Алг 25\(/);
  assert.equal((await named(outputs(), 'type').locator(':scope > caption').textContent()).trim(), 'Дискретное регулирование');
  const kept = await valueOf(named(outputs(), 'formula1'));
  assert.match(kept, /Алг 25\(Сетевой 1\s+или Сетевой 2\s*\)/);
  assert.match(kept, /Алг 40\(Алг 25\s+и Сетевой 3\s*\)/);
  await chooseShown(page, named(outputs(), 'type'), 0);
  await settled(page);
  assert.equal((await named(outputs(), 'fstate1').textContent()).trim(), '');
  await nav().locator('option[value="55"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);

  // The output made discrete reopens with block 20 and the result apart, and gets both back as a
  // signal output, which the controller then holds.
  await nav().locator('option[value="57"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W04' }).waitFor();
  await waitValue(named(outputs(), 'formula1'), asDiscrete);
  await chooseShown(page, named(outputs(), 'type'), 0);
  await settled(page);
  await waitValue(named(outputs(), 'formula1'), asSignal);
  await nav().locator('option[value="55"]').click();
  await outputs().locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
});

test('the document loads into the controller simulator and verifies', async () => {
  assert.match(await loadAndVerify(page, host), /^Верификация конфигурации КОРДА-46\.Т.* завершена\.$/);
});
