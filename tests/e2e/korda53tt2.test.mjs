// Browser test of the КОРДА-53.ТТ module in the real program (ordik with korda53tt2.so alone):
// configuration files of the older КОРДА-53.ТТ of firmware 1.00 imported into an open document
// through the Import command; the eleven tabs, the four regulators and the pages of an imported
// document looked at; an imported document that validates saved, loaded into the controller
// simulator over TCP and verified; screenshots at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, checkTabStrip, chooseMenu, layoutFaults, loadAndVerify, openModule, saveDocument, skipUnlessReady,
  startControllerSim, tabShown, typeFileName, watchTitles, revealItem
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM') || !await skipUnlessReady('ORDIK_CONTROLLER_SIM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
// The controller of the loadable document: firmware 4.06 of sign 80 and type 2, boards 5-5-5 and
// 1-0-0-0, no expansion modules.
const ttMod = '50020447' + '050505' + '01000000' + '0000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
// Documents of the older controller type: one with trend and bar groups, a cascade regulator and a
// cyclogram; one that validates (written by the module's tests).
const rich = new URL('../korda53tt2/data/korda53tt_rich.oxf', import.meta.url);
const loadable = new URL('../korda53tt2/data/korda53tt_loadable.oxf', import.meta.url);

let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, ttMod);
  session = await openModule('ordik-k53tt2-e2e-', 'korda53tt2');
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const title = () => documentWindow().first().locator(':scope > .titlebar .title');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);

const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['iface', 'Интерфейсные группы'],
  ['msch', 'Мнемосхемы'], ['network', 'Настройки связи'], ['general', 'Общие'],
];

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda53tt2-${name}.png`) });
}

async function show(panel) {
  await header(panel).click();
  await tabShown(page, editor(), panel);
}

// Imports the file FROM of the older type into the document shown; waits for the window titled TITLE.
async function importFile(from, name, title) {
  fs.copyFileSync(from, path.join(session.docs, name));
  await chooseMenu(page, 'Конфигурация', 32788);
  await typeFileName(page, name);
  await page.locator('.window.child:not(.embedded) > .titlebar .title', { hasText: title }).waitFor();
  await header('params').waitFor();
  // The progress window of the import has gone, and with it the document replaced.
  await page.waitForFunction(() => !document.querySelector('.window.dialog:not([hidden])'));
  await documentWindow().nth(1).waitFor({ state: 'detached' });
}

test('a new КОРДА-53.ТТ document opens at firmware 4.06', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  assert.match(await title().textContent(), /^КОРДА-53\.ТТ-555-000 0\.0/);
  await checkTabStrip(editor(), tabs);
  const versions = await tab('params').locator('#ver_po option').allTextContents();
  assert.deepEqual(versions.map(t => t.trim()), ['3.00', '3.01', '3.02', '3.03', '3.04', '3.05', '3.06', '4.06']);
  await screenshot('new');
});

test('Import reads the older file into a document of its own', async () => {
  await importFile(rich, 'rich.oxf', 'КОРДА-53.ТТ-251а-300 1.0');
  assert.equal(await documentWindow().count(), 1, 'the imported document replaces the open one');
  await checkTabStrip(editor(), tabs);
  assert.equal((await tab('params').locator('#ver_po > caption').textContent()).trim(), '4.06');
  await screenshot('imported');
});

test('the regulator page lists the four regulators, the external loop on its regulator', async () => {
  await show('regs');
  const nav = tab('regs').locator('.nav');
  assert.deepEqual((await nav.locator('option').allTextContents()).map(t => t.trim()),
    ['Регулятор 1', 'Регулятор 2', 'Регулятор 3', 'Регулятор 4']);
  await nav.locator('option[value="0"]').click();
  await tab('regs').locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
  // The imported regulator 1 is a cascade: its external loop's panel is shown.
  await tab('regs').locator('[name="ext_loop"]').waitFor({ state: 'visible' });
  assert.deepEqual(await layoutFaults(tab('regs'), '.editor'), []);
  await screenshot('regulators');
});

test('the pages of the imported document: no user buttons, groups of 8 trends and 4 bars', async () => {
  await show('general');
  assert.equal(await tab('general').locator('[name="mode"], [name="buttons"]').count(), 0);
  assert.deepEqual(await layoutFaults(tab('general'), '.editor'), []);
  await screenshot('general');

  await show('iface');
  const iface = tab('iface');
  assert.equal(await iface.locator('[name="trend_mode"], [name="bar_orient"]').count(), 0);
  for (const [value, rows] of [[3001, 9], [1002, 5]]) {
    const item = iface.locator(`.nav [value="${value}"]`);
    await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
    await item.click();
    await page.waitForFunction(([table, n]) => table.querySelectorAll('tr').length === n,
      [await iface.locator('[name="data"]').elementHandle(), rows]);
    await screenshot(`iface-${value}`);
  }
});

test('a document that validates imported into a new one, with its one scheme on a 640 x 452 plan', async () => {
  // The imported document is closed unsaved.
  const window = documentWindow().first();
  await window.locator(':scope > .titlebar .close').click();
  const question = page.locator('.window.dialog', { has: page.locator('.message-box') });
  await Promise.race([question.waitFor(), window.waitFor({ state: 'detached' })]);
  if (await question.count()) await answerBox(page, 'Нет');
  await window.waitFor({ state: 'detached' });
  await page.keyboard.press('Control+n');
  await page.locator('.window.child:not(.embedded) > .titlebar .title', { hasText: 'КОРДА-53.ТТ-555-000 0.0' })
    .waitFor();
  await importFile(loadable, 'loadable.oxf', 'КОРДА-53.ТТ-555-000 0.0');
  await show('msch');
  const msch = tab('msch');
  await msch.locator('.nav [value="1000"]').click();
  await msch.locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  const plan = await msch.locator('.plan').boundingBox();
  assert.equal(Math.round(plan.width), 640);
  assert.equal(Math.round(plan.height), 452);
  await screenshot('msch');
});

test('the imported document saved, loaded into the simulator over TCP and verified', async () => {
  const file = await saveDocument(page, session.docs, 'imported');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53tt2"/);
  assert.match(saved, /<version sign="80" type="2" verpo="4" modpo="71"\/>/);
  for (const dropped of ['butts_enabled', 'shift_start'])
    assert.ok(!saved.includes(dropped), dropped);
  const done = await loadAndVerify(page, host, 'КОРДА-53.ТТ');
  assert.match(done, /^Верификация конфигурации КОРДА-53\.ТТ.* завершена\.$/);
  await screenshot('verified');
});
