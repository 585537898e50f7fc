// A КОРДА-53.Л document of firmware 3.00 on (ordik with korda53l2.so alone): made new with its
// thirteen tabs and five versions; an input named; an output made a block output with its memory;
// a bar graph and a gauge drawn on a scheme with the mouse; saved and opened again; loaded into the
// controller simulator over TCP and verified; then a document of the older КОРДА-53.Л imported
// through the Import command and saved as this device; screenshots at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { checkTabStrip, chooseMenu, editorWindow, layoutFaults, loadAndVerify, openModule, reopenDocument,
  saveDocument, skipUnlessReady, startControllerSim, typeFileName, watchTitles } from './harness.mjs';
import { schemePage } from './scheme53.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// A new document's controller: firmware 4.03 of sign 0x4E and type 1, boards 5-5-5 and the built-in
// discrete board.
const controllerMod = '4e010444' + '05050501' + '00'.repeat(22);
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
// A document of the older КОРДА-53.Л, firmware 1.05, saved by that module (its tests keep it).
const older = new URL('../korda53l2/data/korda53l_1.05.oxf', import.meta.url);

let session;
let page;
let sim;
let w;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openModule('ordik-k53l2-e2e-', 'korda53l2');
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
const shot = name => w.screenshot(`korda53l2-${name}.png`);
const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['timers', 'Таймеры'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'],
  ['net', 'Сетевые параметры'], ['iface', 'Интерфейсные группы'], ['msch', 'Мнемосхемы'],
  ['network', 'Настройки связи'], ['general', 'Общие'],
];

async function enable(scope) {
  if (!(await w.checked(w.named(scope, 'enabled')))) await w.named(scope, 'enabled').click();
  await w.until(() => w.checked(w.named(scope, 'enabled')), 'enabled');
}

async function disable(scope) {
  if (await w.checked(w.named(scope, 'enabled'))) await w.named(scope, 'enabled').click();
  await w.until(async () => !(await w.checked(w.named(scope, 'enabled'))), 'disabled');
}

// Input KEY of the inputs tree: its group opened when closed, then the input clicked and shown.
async function pickInput(key) {
  const inputs = w.tab('inputs');
  const option = inputs.locator(`.nav :is(option, ordik-option)[value="${key}"]`);
  if (!(await option.isVisible())) await option.locator('xpath=..').locator('caption').first().click();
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
  await enable(inputs);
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
  const item = outputs.locator('.nav [value="340"]');
  await item.waitFor({ state: 'attached' });
  if (!(await item.isVisible())) await item.locator('xpath=..').locator(':scope > span').click();
  await item.click();
  await outputs.locator('h1.caption', { hasText: 'W1.01' }).waitFor();
  await enable(outputs);
  assert.equal(await w.named(outputs, 'type').locator('option[value="4"]').count(), 0);
  await w.choose(w.named(outputs, 'type'), '2');
  await w.until(async () => !(await w.disabled(w.named(outputs, 'is_memblock'))), 'memory block');
  await w.named(outputs, 'is_memblock').click();
  await w.until(() => w.checked(w.named(outputs, 'is_memblock')), 'memory block on');
  await shot('outputs');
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
  await w.show('calcs');
  const calcs = w.tab('calcs');
  for (let i = 0; i < 24; ++i) {
    await w.pick(calcs, i, `Р${String(i + 1).padStart(2, '0')}`);
    await disable(calcs);
  }
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53l2"/);
  assert.match(saved, /<version sign="78" type="1" verpo="4" modpo="68"\/>/);
  assert.ok(!saved.includes('<regulators'), 'no regulators');
  assert.match(saved, /type="block"[^>]*mem_block="1"/);
  assert.equal((saved.match(/<element type="(bar|gauge)"/g) || []).length, 2);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await w.show('inputs');
  await pickInput(0);
  assert.equal(await w.valueOf(w.named(w.tab('inputs'), 'pos')), 'Koтeл');
  await shot('reopened');
  const done = await loadAndVerify(page, host, 'КОРДА-53.Л');
  assert.match(done, /^Верификация конфигурации КОРДА-53\.Л.* завершена\.$/);
  await shot('verified');
});

test('Import reads an older КОРДА-53.Л document into one of this device', async () => {
  fs.copyFileSync(older, path.join(session.docs, 'older.oxf'));
  await chooseMenu(page, 'Конфигурация', 32788);
  await typeFileName(page, 'older.oxf');
  await page.locator('.window.child:not(.embedded) > .titlebar .title', { hasText: 'КОРДА-53.Л-1а7а5-000' }).waitFor();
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
