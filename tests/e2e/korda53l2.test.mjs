// A КОРДА-53.Л document of firmware 3.00 on (ordik with korda53l2.so alone): made new with its
// thirteen tabs and five versions; an input named; an output made a block output with its memory
// and given an algorithm built in the algorithm dialog; a bar graph and a gauge drawn on a scheme
// with the mouse; saved and opened again; loaded into the controller simulator over TCP and
// verified; then a document of the older КОРДА-53.Л imported through the Import command, saved as
// this device, opened again, loaded into a simulator of its modification and verified; screenshots
// at 1280 x 800; beside the older КОРДА-53.Л module, New lists both types in Cyrillic letters.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { checkTabStrip, chooseMenu, editorWindow, layoutFaults, loadAndVerify, openModule, reopenDocument,
  saveDocument, skipUnlessReady, startControllerSim, typeFileName, watchTitles, revealItem } from './harness.mjs';
import { schemePage } from './scheme53.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// A new document's controller: firmware 4.03 of sign 0x4E and type 1, boards 5-5-5 and the built-in
// discrete board.
const controllerMod = '4e010444' + '05050501' + '00'.repeat(22);
const someHost = () => `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const host = someHost();
// A document of the older КОРДА-53.Л, firmware 1.05, saved by that module (its tests keep it), and
// the controller it was made for: firmware 4.03 once imported, boards 1а-7а-7а and the built-in
// discrete board, the output board 1, expansion boards 1 and 2.
const older = new URL('../korda53l2/data/korda53l_1.05.oxf', import.meta.url);
const olderMod = '4e0104440108080100000001020000000100000100000000000000000000';
const olderHost = someHost();

let session;
let page;
let sim;
let olderSim;
let w;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  olderSim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, olderHost, olderMod);
  session = await openModule('ordik-k53l2-e2e-', 'korda53l2');
  page = session.page;
  w = editorWindow(page);
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  olderSim?.kill('SIGTERM');
  await session?.close();
});

const child = () => page.locator('.window.child:not(.embedded)');
const title = win => win.locator(':scope > .titlebar .title');
const shot = name => w.screenshot(`korda53l2-${name}.png`);
const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['timers', 'Таймеры'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'],
  ['net', 'Сетевые параметры'], ['iface', 'Интерфейсные группы'], ['msch', 'Мнемосхемы'],
  ['network', 'Настройки связи'], ['general', 'Общие'],
];

const dialog = text => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: text }) });

// Output KEY of the outputs tree: its module opened when closed, then the output clicked and shown.
async function openOutput(outputs, key, caption) {
  const item = outputs.locator(`.nav [value="${key}"]`);
  await item.waitFor({ state: 'attached' });
  await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
  await item.click();
  await outputs.locator('h1.caption', { hasText: caption }).waitFor();
}

// Input KEY of the inputs tree: its group opened when closed, then the input clicked and shown.
async function pickInput(key) {
  const inputs = w.tab('inputs');
  const option = inputs.locator(`.nav :is(option, ordik-option)[value="${key}"]`);
  await revealItem(option, option.locator('xpath=..').locator('caption').first());
  await option.click();
  await inputs.locator('h1.caption', { hasText: 'Вход 01.01' }).waitFor();
}

test('New makes a КОРДА-53.Л document of firmware 4.03 with thirteen tabs', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-53\.Л-555-000 0\.0/);
  await w.header('params').waitFor();
  await checkTabStrip(w.editor(), tabs);
  assert.equal((await w.tab('params').locator('#ver_po > caption').textContent()).trim(), '4.03');
  const versions = await w.tab('params').locator('#ver_po option').allTextContents();
  assert.deepEqual(versions.map(t => t.trim()), ['3.00', '3.01', '3.02', '3.03', '4.03']);
  await shot('new');
});

test('an input is named', async () => {
  await w.show('inputs');
  const inputs = w.tab('inputs');
  await pickInput(0);
  await w.setEnabled(inputs, true);
  await w.named(inputs, 'pos').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Котел');
  await inputs.locator('.nav :is(option, ordik-option)[value="1"]').click();
  await inputs.locator('h1.caption', { hasText: 'Вход 01.02' }).waitFor();
  await pickInput(0);
  assert.equal(await w.valueOf(w.named(inputs, 'pos')), 'Koтeл');
  await shot('inputs');
});

test('an output is made a block output with its memory', async () => {
  await w.show('outputs');
  const outputs = w.tab('outputs');
  await openOutput(outputs, 340, 'W1.01');
  await w.setEnabled(outputs, true);
  assert.equal(await w.named(outputs, 'type').locator('option[value="4"]').count(), 0);
  await w.choose(w.named(outputs, 'type'), '2');
  await w.until(async () => !(await w.disabled(w.named(outputs, 'is_memblock'))), 'memory block');
  await w.named(outputs, 'is_memblock').click();
  await w.until(() => w.checked(w.named(outputs, 'is_memblock')), 'memory block on');
  await shot('outputs');
});

test('the output gets an algorithm built in the algorithm dialog', async () => {
  const outputs = w.tab('outputs');
  await w.named(outputs, 'is_algo1').click();
  await w.until(() => w.checked(w.named(outputs, 'is_algo1')), 'algorithm on');
  await w.until(() => w.disabled(w.named(outputs, 'br_type1')), 'an algorithm has no formula kind');
  await w.named(outputs, 'fedit1').click();
  const d = dialog('Редактирование алгоритма выхода');
  await d.waitFor();
  const rows = d.locator('#algos tr');
  const blocks = await d.locator('#algos td[name]').count();
  const last = rows.nth(blocks);
  assert.equal((await last.locator('td[name]').textContent()).trim(), 'Алг РЕЗ');
  const cell = (row, arg) => row.locator(`td[arg="${arg}"]`);
  const menu = d.locator('#op_list');
  // The operand menu: no network group, the timers, and the blocks from operand value 495.
  await cell(rows.nth(1), 0).click();
  await menu.waitFor();
  assert.equal(await menu.locator('caption', { hasText: 'Сетевые' }).count(), 0);
  assert.equal((await menu.locator('option[value="495"]').textContent()).trim(), 'Алг 1');
  assert.equal((await menu.locator('option[value="476"]').textContent()).trim(), 'Таймер 1');
  // Escape closes the menu and leaves the operand and the dialog as they were.
  await page.keyboard.press('Escape');
  await menu.waitFor({ state: 'hidden' });
  assert.ok(await d.isVisible());
  assert.equal((await cell(rows.nth(1), 0).textContent()).trim(), 'нет');
  // Алг 1: Вход 01.01 above its set point H, or Таймер 1, which has no set points.
  await cell(rows.nth(1), 0).click();
  await menu.locator('option[value="1"]').click();
  await w.until(async () => !(await w.disabled(rows.nth(1).locator('td[lims="0"]'))), 'set points of the input');
  await rows.nth(1).locator('td[lims="0"] button').nth(2).click();
  await cell(rows.nth(1), 1).click();
  await menu.locator('option[value="476"]').click();
  await w.until(() => w.disabled(rows.nth(1).locator('td[lims="1"]')), 'a timer has no set points');
  await shot('algo-dialog-first');
  // Алг РЕЗ: the first block inverted, or nothing.
  await cell(last, 0).click();
  await menu.locator('option[value="495"]').click();
  await last.locator('td[inv="0"] button').click();
  await w.until(() => w.checked(last.locator('td[inv="0"] button')), 'inverted');
  await shot('algo-dialog');
  // Enter in the table takes the dialog's OK.
  await last.locator('td[name]').click();
  await page.keyboard.press('Enter');
  await d.waitFor({ state: 'detached' });
  await w.until(async () => /Алг РЕЗ\(/.test(await w.valueOf(w.named(outputs, 'formula1'))), 'the slot shows the algorithm');
  const text = await w.valueOf(w.named(outputs, 'formula1'));
  assert.match(text, /Алг 1\(Вход 01\.01 \[H\]\s+или Таймер 1\s*\)/);
  assert.match(text, /Алг РЕЗ\(не Алг 1\s+или 0\s*\)/);
  assert.equal((await w.named(outputs, 'fstate1').textContent()).trim(), '');
  await shot('outputs-algo');
  // The memory flag is as it was.
  assert.ok(await w.checked(w.named(outputs, 'is_memblock')));
});

test('a scheme gets a bar graph and a gauge drawn with the mouse on its 640 x 452 plan', async () => {
  const s = schemePage(page);
  await s.showTab();
  await s.msch().locator('[name="add_msch_butt"]').click();
  await s.nav().locator('[value="1000"]').first().click();
  await s.msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  const plan = await s.msch().locator('.plan').boundingBox();
  assert.equal(Math.round(plan.width), 640);
  assert.equal(Math.round(plan.height), 452);
  await s.drawBarAndGauge();
  await shot('msch');
});

test('the document saved and opened again holds the edits, loads into the simulator and verifies', async () => {
  await w.calcsOff();
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53l2"/);
  assert.match(saved, /<version sign="78" type="1" verpo="4" modpo="68"\/>/);
  assert.ok(!saved.includes('<regulators'), 'no regulators');
  assert.match(saved, /type="block"[^>]*mem_block="1"/);
  assert.match(saved, /<formula1 is_algo="1" alg="Алг 1\(Вход 01\.01 \[H\] или Таймер 1\s*\); Алг РЕЗ\(не Алг 1 или 0\)"/);
  assert.equal((saved.match(/<element type="(bar|gauge)"/g) || []).length, 2);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await w.show('inputs');
  await pickInput(0);
  assert.equal(await w.valueOf(w.named(w.tab('inputs'), 'pos')), 'Koтeл');
  await shot('reopened');
  await w.show('outputs');
  await openOutput(w.tab('outputs'), 340, 'W1.01');
  await w.until(async () => /Алг 1\(Вход 01\.01 \[H\]/.test(await w.valueOf(w.named(w.tab('outputs'), 'formula1'))),
    'the reopened output keeps its algorithm');
  assert.ok(await w.checked(w.named(w.tab('outputs'), 'is_algo1')));
  const done = await loadAndVerify(page, host, 'КОРДА-53.Л');
  assert.match(done, /^Верификация конфигурации КОРДА-53\.Л.* завершена\.$/);
  await shot('verified');
});

test('Import reads an older КОРДА-53.Л document into one of this device', async () => {
  fs.copyFileSync(older, path.join(session.docs, 'older.oxf'));
  // The exchange settings the load took are an edit of the document: saved first, so that the
  // import asks nothing.
  await page.keyboard.press('Control+s');
  await chooseMenu(page, 'Конфигурация', 32788);
  await typeFileName(page, 'older.oxf');
  await page.locator('.window.child:not(.embedded) > .titlebar .title', { hasText: 'КОРДА-53.Л-1а7а7а-000' }).waitFor();
  await page.waitForFunction(() => !document.querySelector('.window.dialog:not([hidden])'));
  await w.header('params').waitFor();
  assert.equal((await w.tab('params').locator('#ver_po > caption').textContent()).trim(), '4.03');
  await w.show('iface');
  assert.deepEqual(await layoutFaults(w.tab('iface'), '.editor'), []);
  await shot('imported');
  const file = await saveDocument(page, session.docs, 'imported');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53l2"/);
  assert.match(saved, /<version sign="78" type="1" verpo="4" modpo="68"\/>/);
  assert.ok(!saved.includes('is_box'), 'no box flag');
});

test('the imported document opened again holds the older one\'s outputs, loads into its controller and verifies', async () => {
  await reopenDocument(page, child().first(), 'imported.oxf');
  await title(child().first()).filter({ hasText: 'imported.oxf' }).waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-53\.Л-1а7а7а-000/);
  await w.show('outputs');
  const outputs = w.tab('outputs');
  // W1.04 of the older document: a block output with its memory, indicated on a trend group.
  await openOutput(outputs, 343, 'W1.04');
  assert.ok(await w.checked(w.named(outputs, 'enabled')));
  assert.equal((await w.named(outputs, 'type').locator(':scope > caption').textContent()).trim(), 'Блокировочный');
  assert.ok(await w.checked(w.named(outputs, 'is_memblock')));
  assert.equal((await w.named(outputs, 'alarm_type').locator(':scope > caption').textContent()).trim(), 'Тренды');
  assert.match(await w.valueOf(w.named(outputs, 'formula1')), /Вход 01\.10.*Таймер 4/s);
  await shot('imported-reopened');
  const done = await loadAndVerify(page, olderHost, 'КОРДА-53.Л');
  assert.match(done, /^Верификация конфигурации КОРДА-53\.Л.* завершена\.$/);
  await shot('imported-verified');
});

test('beside the older КОРДА-53.Л module New lists both types in Cyrillic letters alone', async () => {
  const both = await openModule('ordik-k53l2-both-e2e-', ['korda53l', 'korda53l2']);
  try {
    await both.page.keyboard.press('Control+n');
    const choice = both.page.locator('.window.dialog', { has: both.page.locator('.titlebar .title', { hasText: 'Создание новой конфигурации' }) });
    await choice.waitFor();
    const rows = (await choice.locator('[ctl="1025"] :is(option, ordik-option)').allTextContents()).map(t => t.trim());
    assert.deepEqual([...rows].sort(), ['КОРДА-53.Л', 'КОРДА-53.Л, версия ПО 1.ХХ']);
    for (const row of rows) assert.doesNotMatch(row, /[A-Za-z]/, row);
    if (process.env.ORDIK_SHOTS) await both.page.screenshot({ path: path.join(process.env.ORDIK_SHOTS, 'korda53l2-new-both.png') });
  } finally {
    await both.close();
  }
});
