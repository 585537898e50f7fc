// Browser test of the older КОРДА-53.ТТ (firmware 1.00) in the real program beside the module of the
// newer firmware: New КОРДА-53.ТТ chosen from the list of types, its nine tabs and its modification;
// an input named and made a resistance thermometer, a calculated channel's formula in the older
// language, an output made PWM and a cascade regulator on it; the document saved and opened again
// with File › Open, loaded over korbus into the controller simulator on a serial line and verified;
// then imported into a document of the newer firmware. Looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, checkTabStrip, chooseMenu, controllerCommand, editorWindow, exchangeOverSerial, layoutFaults, newDocumentOfType, openModule,
  plugSerialPort, reopenDocument, retype, saveDocument, skipUnlessReady, startSimulator, tabShown, transferDone,
  typeFileName, watchTitles, writtenImage, settled, noDialog,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { import: 32788, load: 32777, verify: 32779, params: 32780 };
// A new document's modification record: firmware 1.00 of sign 80 and type 2, universal input boards
// 5-5-5, the base board of five relays and no plug-in boards, no external modules.
const newMod = '50020141' + '050505' + '01000000' + '0000';
// The memory map up to the modification's tail at 26588.
const memorySize = 32768;
const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['iface', 'Интерфейсные группы'],
  ['general', 'Общие'],
];
const newerTabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['iface', 'Интерфейсные группы'],
  ['msch', 'Мнемосхемы'], ['network', 'Настройки связи'], ['general', 'Общие'],
];
const formula = 'max(i1.1;k1)*2,5-p2';
// A name as typed, and as the document keeps it: in the controller's letters, the Cyrillic "е" as
// the Latin one of the same look.
const furnace = 'Печь';
const furnaceKept = 'П\u0065чь';

let session;
let page;
let sim;
let w;

before(async () => {
  // The controller answers with a new document's modification; the document keeps it.
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${newMod}`, `--memory=${memorySize}`]);
  session = await openModule('ordik-korda53tt-e2e-', ['korda53tt', 'korda53tt2'], { serial: true });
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
const inner = name => tab('regs').locator(`[name="int_loop"] [name="${name}"]`).first();
const outer = name => tab('regs').locator(`[name="ext_loop"] [name="${name}"]`).first();
const until = (check, what) => w.until(check, what);
const screenshot = name => w.screenshot(`korda53tt-${name}.png`);
const show = panel => w.show(panel);
const workFile = name => path.join(session.docs, name);
const captionOf = async el => (await el.locator(':scope > caption').textContent()).trim();
const offered = select => select.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value')));

test('New КОРДА-53.ТТ: nine tabs, one firmware version and the older boards', async () => {
  await newDocumentOfType(page, 'КОРДА-53.ТТ, версия ПО 1.00');
  await w.header('params').waitFor();
  await tabShown(page, w.editor(), 'params');
  assert.deepEqual(await titles(), [(await titles())[0]]);
  assert.match((await titles())[0], /^КОРДА-53\.ТТ-555-000 0\.0/);
  await checkTabStrip(w.editor(), tabs);
  const params = tab('params');
  assert.equal((await params.locator('#mod_str').textContent()).trim(), 'КОРДА-53.ТТ-555-000 0.0');
  assert.deepEqual(await offered(params.locator('#ver_po')), ['1A']);
  assert.equal(await captionOf(params.locator('#ver_po')), '1.00');
  const slots = params.locator('[name="inps"] widget[type="select-dropdown"]');
  assert.equal(await slots.count(), 3);
  // Board "1" is never offered, board "V" in the third slot only.
  for (let i = 0; i < 3; ++i) {
    const values = await offered(slots.nth(i));
    assert.ok(!values.includes('99'), `slot ${i}: ${values}`);
    assert.equal(values.includes('81'), i === 2, `slot ${i}: ${values}`);
  }
  assert.equal(await params.locator('[name="outs"] widget[type="select-dropdown"]').count(), 3);
  assert.equal(await params.locator('[name="ext_k83"] widget[type="select-dropdown"]').count(), 2);
  assert.deepEqual(await layoutFaults(params, '.editor'), []);
  await screenshot('new');
});

test('an input named and switched to a resistance thermometer', async () => {
  await show('inputs');
  const inputs = tab('inputs');
  await w.pickInGroup(inputs, 0, 'Вход 01.01');
  await w.setBox(named(inputs, 'enabled'), true);
  const calibrations = async () => (await offered(named(inputs, 'calibr'))).join();
  const thermocouple = await calibrations();
  await w.chooseAndWait(named(inputs, 'type'), 1);
  await until(async () => (await calibrations()) !== thermocouple, 'the calibrations of a resistance thermometer');
  assert.equal(await captionOf(named(inputs, 'calibr')),
    (await named(inputs, 'calibr').locator('option').first().textContent()).trim());
  await w.typeInto(named(inputs, 'pos'), furnace);
  assert.equal(await inputs.locator('[name="led"], [name="stat"]').count(), 0);
  assert.deepEqual(await layoutFaults(inputs, '.editor'), []);
  await screenshot('inputs');
});

test('a calculated channel takes a formula of the older language; the others are off', async () => {
  await show('calcs');
  const calcs = tab('calcs');
  const state = () => named(calcs, 'formula_state').textContent();
  await w.pickInGroup(calcs, 0, 'Р01');
  await w.setBox(named(calcs, 'enabled'), true);
  for (const [text, want] of [['1.5*i1.1', 'Ошибка в формуле'], ['i13.1', 'Ошибка в формуле'],
    ['if(i1.1;1;0)', 'Ошибка в формуле'], ['', 'Нет формулы'], [formula, 'Формула верна']]) {
    if (text) await w.typeInto(named(calcs, 'formula'), text);
    else {
      await named(calcs, 'formula').click();
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Delete');
    }
    await until(async () => (await state()).trim() === want, async () => `${text}: ${await state()}`);
  }
  assert.match((await named(calcs, 'memory_state').textContent()).trim(), /^Использовано памяти формулы: \d+[.,]\d%$/);
  await screenshot('calcs');
  // A new document's channels are off: the second, named in the formula, is switched on and gets
  // one; the others stay off.
  await w.pickInGroup(calcs, 1, 'Р02');
  assert.ok(!(await w.checked(named(calcs, 'enabled'))));
  await w.setBox(named(calcs, 'enabled'), true);
  await w.typeInto(named(calcs, 'formula'), '10');
  await until(async () => (await state()).trim() === 'Формула верна', 'a constant');
  for (let n = 2; n < 24; ++n) {
    await w.pickInGroup(calcs, n, `Р${String(n + 1).padStart(2, '0')}`);
    assert.ok(!(await w.checked(named(calcs, 'enabled'))), `Р${n + 1}`);
  }
  await w.pickInGroup(calcs, 0, 'Р01');
  assert.equal(await w.valueOf(named(calcs, 'formula')), formula);
});

test('an output of the base board made PWM', async () => {
  await show('outputs');
  const outputs = tab('outputs');
  await w.pickInGroup(outputs, 104, 'W1.01');
  await w.setBox(named(outputs, 'enabled'), true);
  assert.equal(await outputs.locator('[name="is_memblock"]').count(), 0);
  await w.chooseAndWait(named(outputs, 'type'), 4);
  await screenshot('outputs');
});

test('a cascade regulator on the PWM output, its outer loop on the calculated channel', async () => {
  await show('regs');
  const regs = tab('regs');
  assert.deepEqual((await regs.locator('.nav option').allTextContents()).map(t => t.trim()),
    ['Регулятор 1', 'Регулятор 2', 'Регулятор 3', 'Регулятор 4']);
  await w.pickInGroup(regs, 0, 'Регулятор 1');
  await until(() => w.disabled(named(regs, 'casc')), 'no cascade while switched off');
  await w.setBox(named(regs, 'enabled'), true);
  await until(async () => !(await w.disabled(named(regs, 'casc'))), 'a cascade once switched on');
  // No current outputs on these boards: the loop is PWM.
  assert.equal(await captionOf(named(regs, 'pwm')), 'ШИМ');
  assert.ok(await w.disabled(named(regs, 'pwm').locator('option[value="false"]')));
  assert.ok(await w.disabled(inner('type')));
  // The PWM outputs only, after "нет".
  assert.deepEqual(await offered(named(regs, 'out')), ['0', '105']);
  await w.chooseAndWait(named(regs, 'out'), 105);
  await w.chooseAndWait(inner('chan'), 1);
  const measured = await captionOf(inner('chan'));
  assert.ok(measured.includes(furnace) || measured.includes(furnaceKept), measured);
  // Keys typed past the decimals a field takes: two for the limits and "Fвкл", one for Ti, three
  // for Kp; the field keeps what it takes, also when the regulator is shown again.
  const typed = [[inner('Umin'), '12,456', '12,45'], [named(regs, 'Fon'), '120,127', '120,12'],
    [inner('Ti'), '25,26', '25,2'], [inner('Kp'), '1,2346', '1,234']];
  for (const [field, keys, held] of typed) {
    await field.click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type(keys);
    await settled(page);
    await until(async () => (await w.valueOf(field)) === held, async () => `${keys}: ${await w.valueOf(field)}`);
  }

  await w.setBox(named(regs, 'casc'), true);
  await outer('Umax').waitFor({ state: 'visible' });
  assert.equal(await named(regs, 'SA').isVisible(), false);
  assert.ok(await w.disabled(inner('task')));
  assert.equal(await regs.locator('[name="ext_loop"] [name="Td"]').count(), 0);
  await w.chooseAndWait(outer('chan'), 81);
  await retype(page, outer('Umax'), '80');
  await page.keyboard.press('Tab');
  await screenshot('regs');
  for (const absent of ['restore_auto', 'valve_ind', 'hand_prec', 'net_num', 'is_ratio_task', 'valve_control'])
    assert.ok(!(await regs.locator(`[name="${absent}"]`).first().isVisible()), absent);
  assert.deepEqual(await layoutFaults(regs, '.editor'), []);
  await regs.locator('.editor').evaluate(e => { e.scrollTop = e.scrollHeight; });
  await screenshot('regs-bottom');
  await regs.locator('.editor').evaluate(e => { e.scrollTop = 0; });
  // Another regulator applies the pair; back on the first both loops are as set.
  await w.pickInGroup(regs, 2, 'Регулятор 2');
  assert.ok(!(await w.checked(named(regs, 'enabled'))));
  await w.pickInGroup(regs, 0, 'Регулятор 1');
  assert.ok(await w.checked(named(regs, 'casc')));
  assert.equal(await w.valueOf(outer('Umax')), '80');
  assert.match(await captionOf(outer('chan')), /Р01/);
  assert.deepEqual(await Promise.all(typed.map(([field]) => w.valueOf(field))), typed.map(([, , held]) => held));
});

// The attributes and children of the element TAG number INDEX in TEXT.
function elementOf(text, tag, index = 0) {
  const chunks = text.split(new RegExp(`<${tag}(?=[\\s>/])`)).slice(1);
  return chunks[index] ?? '';
}
const fieldOf = (chunk, name) => chunk.match(new RegExp(`\\b${name}="([^"]*)"`))?.[1] ??
  chunk.match(new RegExp(`<${name}>([^<]*)</${name}>`))?.[1];

test('saved and opened again with File › Open, the edits kept', async () => {
  const file = await saveDocument(page, session.docs, 'k53tt');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53tt"/);
  assert.match(saved, /<version sign="80" type="2" verpo="1" modpo="65"\/>/);
  // No schemes, external channels, timers or network parameters of the newer firmware.
  const units = [...saved.matchAll(/^ {2}<(\w+)/gm)].map(m => m[1]);
  assert.deepEqual(units, ['params', 'modif', 'general', 'inputs', 'outputs', 'calcs',
    'regulators', 'trends', 'cycle', 'ifaces']);
  assert.ok(saved.includes(`pos="${furnaceKept}"`), 'the input\'s name');
  assert.ok(saved.includes(formula), 'the formula');
  const main = elementOf(saved, 'regulator', 0);
  const ext = elementOf(saved, 'regulator', 1);
  assert.equal(fieldOf(main, 'enabled'), '1', main);
  assert.equal(fieldOf(main, 'casc'), '1', main);
  assert.equal(fieldOf(main, 'pwm'), '1', main);
  assert.equal(fieldOf(main, 'chan'), '1', main);
  assert.equal(fieldOf(main, 'out1'), '105', main);
  assert.equal(Number(fieldOf(main, 'Umin')), 12.45, main);
  assert.equal(Number(fieldOf(main, 'Fon')), 120.12, main);
  assert.equal(fieldOf(ext, 'chan'), '81', ext);
  assert.equal(Number(fieldOf(ext, 'Umax')), 80, ext);
  // The document keeps the modification the controller is made with.
  assert.equal(writtenImage(file, memorySize).mod, newMod);

  await reopenDocument(page, documentWindow(), 'k53tt.oxf');
  await documentWindow().locator(':scope > .titlebar .title', { hasText: 'k53tt.oxf' }).waitFor();
  await w.header('params').waitFor();
  await checkTabStrip(w.editor(), tabs);
  await show('inputs');
  await w.pickInGroup(tab('inputs'), 0, 'Вход 01.01');
  assert.equal(await w.valueOf(named(tab('inputs'), 'pos')), furnaceKept);
  assert.equal(await captionOf(named(tab('inputs'), 'type')), 'Термопреобр. сопр. 3-х пров.');
  await show('calcs');
  await w.pickInGroup(tab('calcs'), 0, 'Р01');
  assert.equal(await w.valueOf(named(tab('calcs'), 'formula')), formula);
  await show('regs');
  await w.pickInGroup(tab('regs'), 0, 'Регулятор 1');
  assert.ok(await w.checked(named(tab('regs'), 'casc')));
  await outer('Umax').waitFor({ state: 'visible' });
  assert.equal(await w.valueOf(outer('Umax')), '80');
  assert.match(await captionOf(named(tab('regs'), 'out')), /W1\.01/);
  await screenshot('reopened');
});

test('loaded over korbus into the controller on its serial line and verified', async () => {
  const image = writtenImage(workFile('k53tt.oxf'), memorySize);
  plugSerialPort(session.devices, sim.tty);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, 'ttyUSB9');
  assert.match(await controllerCommand(page, command.load), /^Загрузить конфигурацию в КОРДА-53\.ТТ/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  // The cascade's main loop as the controller holds it: enabled, PWM, cascaded, on input 1.
  const loop = await sim.read(26208, 92);
  assert.equal(loop[0] & 0x15, 0x15);
  assert.equal(loop.readUInt16LE(38), 1);
  assert.equal(loop[47], 1);
  assert.equal((await sim.read(25936, 68)).readUInt16LE(38), 81);
  assert.match(await controllerCommand(page, command.verify), /^Произвести верификацию конфигурации/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-53\.ТТ.* завершена\.$/);
  await screenshot('verified');
});

test('the saved document imported into a document of the newer firmware', async () => {
  // The exchange settings the load took are an edit: saved first, so that closing asks nothing.
  await page.keyboard.press('Control+s');
  await documentWindow().first().locator(':scope > .titlebar .close').click();
  await documentWindow().first().waitFor({ state: 'detached' });
  await newDocumentOfType(page, 'КОРДА-53.ТТ');
  await w.header('msch').waitFor();
  await chooseMenu(page, 'Конфигурация', command.import);
  await typeFileName(page, 'k53tt.oxf');
  await noDialog(page);
  await until(async () => (await documentWindow().count()) === 1, 'the imported document replaces the new one');
  await w.header('params').waitFor();
  await checkTabStrip(w.editor(), newerTabs);
  assert.match((await titles())[0], /^КОРДА-53\.ТТ-555-000 0\.0/);
  // The newer module takes the older document at its newest firmware.
  assert.equal(await captionOf(tab('params').locator('#ver_po')), '4.06');
  await screenshot('imported');
  await show('inputs');
  await w.pickInGroup(tab('inputs'), 0, 'Вход 01.01');
  assert.equal(await w.valueOf(named(tab('inputs'), 'pos')), furnaceKept);
  await show('calcs');
  await w.pickInGroup(tab('calcs'), 0, 'Р01');
  assert.match(await w.valueOf(named(tab('calcs'), 'formula')), /^max\(i1\.1;k1\)\*2,5-p2$/i);
  await show('regs');
  await w.pickInGroup(tab('regs'), 0, 'Регулятор 1');
  assert.ok(await w.checked(named(tab('regs'), 'casc')));
  await outer('Umax').waitFor({ state: 'visible' });
  assert.equal(await w.valueOf(outer('Umax')), '80');
  await screenshot('imported-regs');
  const file = await saveDocument(page, session.docs, 'imported');
  assert.match(fs.readFileSync(file, 'utf8'), /<ordik device="korda53tt2"/);
});
