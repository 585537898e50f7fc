// A КОРДА-53.2Л document in the real program (ordik with korda53_2l.so alone): made new with its
// thirteen tabs; an input named; a timed calculated channel given two points, their durations typed
// in the scale each cell shows and kept by the point's rule; an output made a block output; the
// doubled scheme elements switched on; a bar graph and a gauge drawn on a scheme with the mouse;
// saved and opened again; loaded into the controller simulator
// over TCP and verified; the report printed; screenshots at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { checkTabStrip, editorWindow, layoutFaults, loadAndVerify, openModule, passValidation, printReport,
  reopenDocument, saveDocument, skipUnlessReady, startControllerSim, waitForFile, watchTitles, revealItem } from './harness.mjs';
import { schemePage } from './scheme53.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// A new document's controller: firmware 2.07 of sign 110 and type 1, boards 5-5-5 and the built-in
// discrete board.
const controllerMod = '6e010248' + '05050501' + '00'.repeat(22);
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

let session;
let page;
let sim;
let w;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openModule('ordik-k53l-e2e-', 'korda53_2l');
  page = session.page;
  w = editorWindow(page);
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const child = () => page.locator('.window.child:not(.embedded)');
const title = win => win.locator(':scope > .titlebar .title');
const shot = name => w.screenshot(`korda53_2l-${name}.png`);
const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['timers', 'Таймеры'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'],
  ['net', 'Сетевые параметры'], ['iface', 'Интерфейсные группы'], ['msch', 'Мнемосхемы'],
  ['network', 'Настройки связи'], ['general', 'Общие'],
];

// Input KEY of the inputs tree: its group opened when closed, then the input clicked and shown.
async function pickInput(key) {
  const inputs = w.tab('inputs');
  const option = inputs.locator(`.nav :is(option, ordik-option)[value="${key}"]`);
  await revealItem(option, option.locator('xpath=..').locator('caption').first());
  await option.click();
  await inputs.locator('h1.caption', { hasText: 'Вход 01.01' }).waitFor();
}

// The cells of the task grid's row R (from 1).
const taskRow = (calcs, r) => w.named(calcs, 'task_points').locator('tr').nth(r);
const cellText = async cell => (await w.valueOf(cell)).trim();

// The user opens the scale cell of row R and chooses the scale CAPTION.
async function chooseScale(calcs, r, caption) {
  await taskRow(calcs, r).locator('td.popupsel').click();
  await w.editor().locator('#scale_selection option', { hasText: caption }).click();
  await w.until(async () => (await cellText(taskRow(calcs, r).locator('td.popupsel'))) === caption, caption);
}

test('New makes a КОРДА-53.2Л document of firmware 2.07 with thirteen tabs', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-53\.2Л-555-000 0\.0/);
  await w.header('params').waitFor();
  await checkTabStrip(w.editor(), tabs);
  assert.equal(await w.header('regs').count(), 0);
  assert.equal((await w.tab('params').locator('#ver_po > caption').textContent()).trim(), '2.07');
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
  // The controller's characters: Latin letters for the Cyrillic ones that look alike.
  assert.equal(await w.valueOf(w.named(inputs, 'pos')), 'Koтeл');
  await shot('inputs');
});

test('a timed calculated channel takes its points in the scale of each cell', async () => {
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pick(calcs, 0, 'Р01');
  await w.setEnabled(calcs, true);
  await w.choose(w.named(calcs, 'type'), '1');
  await w.named(calcs, 'task_set').waitFor({ state: 'visible' });
  for (const gone of ['task_start', 'task_stop', 'task_loop'])
    assert.equal(await calcs.locator(`[name="${gone}"]`).count(), 0, gone);
  assert.deepEqual((await taskRow(calcs, 0).locator('th').allTextContents()).map(t => t.trim()),
    ['Точка', 'Масштаб', 'Длительность этапа, с', 'Значение']);
  await w.typeInto(w.named(calcs, 'task_points_cnt'), '2');
  await taskRow(calcs, 2).waitFor({ state: 'visible' });
  // Point 1: 20 s typed in the 5 s scale; point 2: 30 s in the 5 s scale.
  await chooseScale(calcs, 1, '5 c');
  await w.typeInto(taskRow(calcs, 1).locator('td').nth(1), '20');
  await w.typeInto(taskRow(calcs, 1).locator('td').nth(2), '10');
  await chooseScale(calcs, 2, '5 c');
  await w.typeInto(taskRow(calcs, 2).locator('td').nth(1), '30');
  await w.typeInto(taskRow(calcs, 2).locator('td').nth(2), '50');
  await shot('calcs-typed');
  await calcs.locator('.nav option[value="1"]').click();
  await w.pick(calcs, 0, 'Р01');
  // 20 s is kept in 0.1 s steps, 30 s in 5 s steps.
  await w.until(async () => (await cellText(taskRow(calcs, 1).locator('td.popupsel'))) === '0,1 c', 'scale 1');
  assert.equal(await cellText(taskRow(calcs, 1).locator('td').nth(1)), '20');
  assert.equal(await cellText(taskRow(calcs, 2).locator('td.popupsel')), '5 c');
  assert.equal(await cellText(taskRow(calcs, 2).locator('td').nth(1)), '30');
  assert.deepEqual(await layoutFaults(calcs, '[name="task_set"]'), []);
  await shot('calcs');
});

test('an output is made a block output', async () => {
  await w.show('outputs');
  const outputs = w.tab('outputs');
  const item = outputs.locator('.nav [value="340"]');
  await item.waitFor({ state: 'attached' });
  await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
  await item.click();
  await outputs.locator('h1.caption', { hasText: 'W1.01' }).waitFor();
  await w.setEnabled(outputs, true);
  assert.equal(await w.named(outputs, 'type').locator('option[value="4"]').count(), 0);
  await w.choose(w.named(outputs, 'type'), '2');
  await w.until(async () => !(await w.disabled(w.named(outputs, 'is_memblock'))), 'memory block');
  await shot('outputs');
});

test('the doubled scheme elements are switched on', async () => {
  await w.show('general');
  const general = w.tab('general');
  assert.equal(await general.locator('[name="reg_setup"]').count(), 0);
  await w.named(general, 'double_msch').click();
  await w.until(() => w.checked(w.named(general, 'double_msch')), 'double_msch');
  assert.deepEqual(await layoutFaults(general, '.editor'), []);
  await shot('general');
});

test('a scheme gets a bar graph and a gauge drawn with the mouse', async () => {
  const s = schemePage(page);
  await s.showTab();
  await s.msch().locator('[name="add_msch_butt"]').click();
  await s.nav().locator('[value="1000"]').first().click();
  await s.msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  // Seven kinds: no regulator faceplate on a controller without regulators.
  assert.equal(await s.msch().locator('.tb-button[kind="element"]').count(), 7);
  assert.equal(await s.msch().locator('.tb-button[kind="element"][value="8"]').count(), 0);
  await s.drawBarAndGauge();
  await shot('msch');
});

test('the channels without a formula switched off, the document saved and opened again holds the edits', async () => {
  const calcs = await w.calcsOff(1);
  await w.pick(calcs, 0, 'Р01');
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53_2l"/);
  assert.match(saved, /<version sign="110" type="1" verpo="2" modpo="72"\/>/);
  assert.ok(!saved.includes('<regulators'), 'no regulators');
  assert.equal((saved.match(/<element type="(bar|gauge)"/g) || []).length, 2);
  const p01 = saved.slice(saved.indexOf('<calcs')).split('<calc_input')[1];
  assert.match(p01, /<point time="20" value="10"\/>/);
  assert.match(p01, /<point time="30" value="50"\/>/);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await w.show('calcs');
  await w.pick(w.tab('calcs'), 0, 'Р01');
  await w.named(w.tab('calcs'), 'task_set').waitFor({ state: 'visible' });
  assert.equal(await cellText(taskRow(w.tab('calcs'), 2).locator('td').nth(1)), '30');
  await w.show('inputs');
  await pickInput(0);
  assert.equal(await w.valueOf(w.named(w.tab('inputs'), 'pos')), 'Koтeл');
  await w.show('general');
  assert.ok(await w.checked(w.named(w.tab('general'), 'double_msch')));
  await shot('reopened');
});

test('it loads into the simulator over TCP and verifies', async () => {
  const done = await loadAndVerify(page, host, 'КОРДА-53.2Л');
  assert.match(done, /^Верификация конфигурации КОРДА-53\.2Л.* завершена\.$/);
  await shot('verified');
});

test('the report window prints the reopened document', async () => {
  const view = await printReport(page);
  const sections = await view.locator('h1').allTextContents();
  for (const s of ['Модификация', 'Общие настройки', 'Расчетные каналы', 'Мнемосхемы'])
    assert.ok(sections.includes(s), s);
  assert.ok(!sections.includes('Регуляторы'), 'no regulators');
  assert.match(await view.locator('h2').first().textContent(), /^КОРДА-53\.2Л-555-000 .*Версия ПО 2\.07$/);
  await page.emulateMedia({ media: 'print' });
  await view.locator('h1', { hasText: 'Расчетные каналы' }).scrollIntoViewIfNeeded();
  await shot('report');
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await waitForFile(path.join(session.docs, 'plant.oxf'), text => text.includes('</ordik>'));
});
