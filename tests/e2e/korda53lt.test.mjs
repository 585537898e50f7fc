// Browser test of the older КОРДА-53.ЛТ (firmware bytes 1.00, shown "2.00") in the real program beside
// the module of the newer КОРДА-53.ЛТ: New КОРДА-53.ЛТ chosen from the list of types, its eight tabs
// and its modification; an input named and made a resistance thermometer, an output given a formula,
// a trend group named and turned horizontal; the document saved and opened again with File › Open,
// loaded over korbus into the controller simulator on a serial line and verified; then imported into
// a document of the newer КОРДА-53.ЛТ, which shows the same channels. Screenshots at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, checkTabStrip, chooseMenu, controllerCommand, editorWindow, exchangeOverSerial, layoutFaults, newDocumentOfType, openModule,
  plugSerialPort, reopenDocument, retype, saveDocument, skipUnlessReady, startSimulator, tabShown, transferDone,
  typeFileName, watchTitles, writtenImage, noDialog,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { import: 32788, load: 32777, verify: 32779, params: 32780 };
// The memory map past the board codes at 14656.
const memorySize = 16384;
const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['trends', 'Тренды'], ['iface', 'Интерфейсные группы'], ['general', 'Общие'],
];
const formula = '(вход 01.01H)';
// A name as typed, and as the document keeps it: the Cyrillic "е" as the Latin one of the same look.
const furnace = 'Печь';
const furnaceKept = 'П\u0065чь';
// A group name of letters the controller keeps as typed.
const group = 'Щит';

let session;
let page;
let sim;
let w;

before(async () => {
  session = await openModule('ordik-korda53lt-e2e-', ['korda53lt', 'korda53lt2'], { serial: true });
  page = session.page;
  w = editorWindow(page, shots);
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const titles = () => documentWindow().locator(':scope > .titlebar .title').allTextContents();
const tab = name => w.tab(name);
const named = (scope, name) => w.named(scope, name);
const until = (check, what) => w.until(check, what);
const screenshot = name => w.screenshot(`korda53lt-${name}.png`);
const show = panel => w.show(panel);
const workFile = name => path.join(session.docs, name);
const captionOf = async el => (await el.locator(':scope > caption').textContent()).trim();
const offered = select => select.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value')));
const countField = kind => tab('iface').locator(`.nav [value="${kind * 1000}"] input[name="group_count"]`);
// Disabled as the page marks it: the attribute of a list's option or the state of a control.
const off = el => el.evaluate(e => e.hasAttribute('disabled') || (e.getAttribute('data-state') || '').split(' ').includes('disabled'));
// The interface groups page numbers its items by display type: trend groups are type 2.
const trendGroups = 2;

// The trend group 1 of the interface groups page shown; the count of trend groups raised to one
// when none is in use.
async function showTrendGroup() {
  await show('iface');
  const iface = tab('iface');
  await countField(trendGroups).waitFor();
  if (Number(await countField(trendGroups).inputValue()) < 1) {
    await retype(page, countField(trendGroups), '1');
    await page.keyboard.press('Tab');
  }
  await w.pickInGroup(iface, trendGroups * 1000 + 1);
  await named(iface, 'pos').waitFor({ state: 'visible' });
  return iface;
}

test('New КОРДА-53.ЛТ: eight tabs, one firmware version and its boards', async () => {
  await newDocumentOfType(page, 'КОРДА-53.ЛТ, версия ПО 2.00');
  await w.header('params').waitFor();
  await tabShown(page, w.editor(), 'params');
  assert.equal((await titles()).length, 1);
  assert.match((await titles())[0], /^КОРДА-53\.ЛТ-/);
  await checkTabStrip(w.editor(), tabs);
  const params = tab('params');
  assert.match((await params.locator('#mod_str').textContent()).trim(), /^КОРДА-53\.ЛТ-/);
  assert.deepEqual(await offered(params.locator('#ver_po')), ['1A']);
  const slots = params.locator('[name="inps"] widget[type="select-dropdown"]');
  assert.equal(await slots.count(), 3);
  for (let i = 0; i < 3; ++i) assert.ok(!(await offered(slots.nth(i))).includes('99'), `slot ${i}`);
  const outs = params.locator('[name="outs"] widget[type="select-dropdown"]');
  assert.equal(await outs.count(), 3);
  // ВЫХ2 a relay board only; the "9б" input board never on ВЫХ6.
  assert.ok(!(await offered(outs.nth(0))).some(v => v === '4' || v === '5'));
  assert.ok(!(await offered(outs.nth(2))).includes('5'));
  assert.equal(await params.locator('[name="ext_k83"] widget[type="select-dropdown"]').count(), 5);
  assert.deepEqual(await layoutFaults(params, '.editor'), []);
  await screenshot('new');
});

test('an input named and switched to a resistance thermometer', async () => {
  await show('inputs');
  const inputs = tab('inputs');
  await w.pickInGroup(inputs, 0, 'Вход 01.01');
  await w.setBox(named(inputs, 'enabled'), true);
  // No pulse or voltage inputs; pneumatic and discrete offered disabled.
  const type = named(inputs, 'type');
  assert.deepEqual(await offered(type), ['0', '1', '2', '3', '4', '-1']);
  assert.ok(await off(type.locator('option[value="4"]')));
  assert.ok(await off(type.locator('option[value="-1"]')));
  await w.chooseAndWait(type, 1);
  await w.typeInto(named(inputs, 'pos'), furnace);
  assert.equal(await inputs.locator('[name="pulse"], [name="modbus"]').count(), 0);
  assert.deepEqual(await layoutFaults(inputs, '.editor'), []);
  await screenshot('inputs');
});

test('an output of the first board given a switch-on formula on the input', async () => {
  await show('outputs');
  const outputs = tab('outputs');
  await w.pickInGroup(outputs, 164, 'W1.01');
  await w.setBox(named(outputs, 'enabled'), true);
  // One kind of output, shown and never changed; one program and no memory block.
  const kind = named(outputs, 'dtype').locator('widget[type="select-dropdown"], select').first();
  assert.equal(await captionOf(kind), 'Сигнальный');
  assert.ok(await off(kind));
  assert.equal(await outputs.locator('[name="is_memblock"]').count(), 0);
  assert.equal(await named(outputs, 'off_fml').isVisible(), false);
  await w.typeInto(named(outputs, 'formula1'), formula);
  await until(async () => (await named(outputs, 'fstate1').textContent()) === '', 'the formula parses');
  assert.deepEqual(await layoutFaults(outputs, '.editor'), []);
  await screenshot('outputs');
});

test('a trend group named and turned horizontal', async () => {
  const iface = await showTrendGroup();
  await w.typeInto(named(iface, 'pos'), group);
  await w.chooseAndWait(named(iface, 'orient'), 'true');
  await until(async () => (await named(iface, 'tr_dir1').textContent()).trim() === 'горизонтали', 'shift across');
  assert.equal((await named(iface, 'tr_dir2').textContent()).trim(), 'горизонтали');
  assert.equal(await iface.locator('[name="data"] td[menu]').count(), 8);
  assert.deepEqual(await layoutFaults(iface, '.editor'), []);
  await screenshot('iface');
  // The trends page shown and back: the group keeps what was typed.
  await show('trends');
  const back = await showTrendGroup();
  assert.equal(await w.valueOf(named(back, 'pos')), group);
  assert.equal(await captionOf(named(back, 'orient')), 'Горизонтальная');
});

test('saved and opened again with File › Open, the edits kept', async () => {
  // The calculated channels a new document has on, without formulas, switched off.
  await w.calcsOff();
  await show('params');
  const file = await saveDocument(page, session.docs, 'k53lt');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53lt"/);
  assert.match(saved, /<version sign="77" type="1" verpo="1" modpo="65"\/>/);
  assert.ok(!saved.includes('<cycle'), 'no cyclogram');
  assert.ok(saved.includes(`pos="${furnaceKept}"`), 'the input\'s name');
  assert.ok(saved.includes(group), 'the group\'s name');

  await reopenDocument(page, documentWindow(), 'k53lt.oxf');
  await documentWindow().locator(':scope > .titlebar .title', { hasText: 'k53lt.oxf' }).waitFor();
  await w.header('params').waitFor();
  await checkTabStrip(w.editor(), tabs);
  await show('inputs');
  await w.pickInGroup(tab('inputs'), 0, 'Вход 01.01');
  assert.equal(await w.valueOf(named(tab('inputs'), 'pos')), furnaceKept);
  assert.equal(await captionOf(named(tab('inputs'), 'type')), 'Термопреобр. сопр. 3-х пров.');
  await show('outputs');
  await w.pickInGroup(tab('outputs'), 164, 'W1.01');
  await until(async () => /Вход 01\.01/i.test(await w.valueOf(named(tab('outputs'), 'formula1'))), 'the formula kept');
  const iface = await showTrendGroup();
  assert.equal(await w.valueOf(named(iface, 'pos')), group);
  assert.equal(await captionOf(named(iface, 'orient')), 'Горизонтальная');
  await screenshot('reopened');
});

test('loaded over korbus into the controller on its serial line and verified', async () => {
  const image = writtenImage(workFile('k53lt.oxf'), memorySize);
  // The controller answers with the saved document's modification.
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`]);
  plugSerialPort(session.devices, sim.tty);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, 'ttyUSB9');
  assert.match(await controllerCommand(page, command.load), /^Загрузить конфигурацию в КОРДА-53\.ЛТ/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  assert.match(await controllerCommand(page, command.verify), /^Произвести верификацию конфигурации/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-53\.ЛТ.* завершена\.$/);
  await screenshot('verified');
});

test('the saved document imported into a document of the newer КОРДА-53.ЛТ', async () => {
  // The exchange settings the load took are an edit: saved first, so that closing asks nothing.
  await page.keyboard.press('Control+s');
  await documentWindow().first().locator(':scope > .titlebar .close').click();
  await documentWindow().first().waitFor({ state: 'detached' });
  await newDocumentOfType(page, 'КОРДА-53.ЛТ');
  await w.header('network').waitFor();
  await chooseMenu(page, 'Конфигурация', command.import);
  await typeFileName(page, 'k53lt.oxf');
  await noDialog(page);
  await until(async () => (await documentWindow().count()) === 1, 'the imported document replaces the new one');
  await w.header('params').waitFor();
  assert.equal(await captionOf(tab('params').locator('#ver_po')), '4.04');
  await screenshot('imported');
  await show('inputs');
  await w.pickInGroup(tab('inputs'), 0, 'Вход 01.01');
  assert.equal(await w.valueOf(named(tab('inputs'), 'pos')), furnaceKept);
  assert.equal(await captionOf(named(tab('inputs'), 'type')), 'Термопреобр. сопр. 3-х пров.');
  await show('outputs');
  await w.pickInGroup(tab('outputs'), 164, 'W1.01');
  await until(async () => /Вход 01\.01/i.test(await w.valueOf(named(tab('outputs'), 'formula1'))), 'the formula imported');
  await screenshot('imported-outputs');
  await show('iface');
  await w.pickInGroup(tab('iface'), trendGroups * 1000 + 1);
  await named(tab('iface'), 'pos').waitFor({ state: 'visible' });
  assert.equal(await w.valueOf(named(tab('iface'), 'pos')), group);
  await screenshot('imported-iface');
  const file = await saveDocument(page, session.docs, 'imported');
  assert.match(fs.readFileSync(file, 'utf8'), /<ordik device="korda53lt2"/);
});
