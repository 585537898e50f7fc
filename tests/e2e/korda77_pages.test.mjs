// Browser test of the КОРДА-77 editor pages in the real program (ordik with korda77.so alone): a
// new document shows its five tabs; a narrow case and an expansion module are chosen on the
// modification page; an analog input, an output algorithm in its dialog and a timer are edited; the document is saved and reopened,
// loaded over korbus into the controller simulator on a serial line, verified and extracted into a
// new document that holds the same units. The pages are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, checkTabStrip, chooseMenu, exchangeOverSerial, layoutFaults, openModule, passValidation, plugSerialPort,
  reopenDocument, saveDocument, skipUnlessReady, startSimulator, tabShown, transferDone, typeFileName, waitForFile,
  watchTitles, settled,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, extract: 32778, verify: 32779, params: 32780 };
// The output records end near 19000.
const memorySize = 24576;
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['outputs', 'Выходы'], ['timers', 'Таймеры'],
  ['general', 'Общие']];

let session;
let page;
let sim;

before(async () => {
  session = await openModule('ordik-korda77-pages-e2e-', 'korda77', { serial: true });
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const child = () => page.locator('.window.child:not(.embedded)');
const documentWindow = () => child().last();
const editor = () => documentWindow().locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const states = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const checked = async el => (await states(el)).includes('checked');
const disabled = async el => (await states(el)).includes('disabled');
const valueOf = field => field.evaluate(e => e.value ?? e.textContent);
const captionOf = select => select.locator(':scope > caption').textContent();
const workFile = name => path.join(session.docs, name);

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function until(check, what = '') {
  for (let i = 0; i < 100 && !(await check()); ++i) await page.waitForTimeout(50);
  assert.ok(await check(), what);
}

async function show(panel) {
  await header(panel).click();
  await tabShown(page, editor(), panel);
}

async function pick(scope, key, caption) {
  await scope.locator(`.nav option[value="${key}"]`).click();
  await scope.locator('h1.caption', { hasText: caption }).waitFor();
}

// Opens the dropdown by the mouse and picks the option of VALUE.
async function choose(select, value, caption) {
  await select.click();
  await select.locator(`option[value="${value}"]`).click();
  if (caption) await until(async () => (await captionOf(select)) === caption, caption);
}

async function typeInto(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
  await until(async () => (await valueOf(field)) === text, text);
}

async function noLayoutFaults(scope) {
  assert.deepEqual(await layoutFaults(scope, '.editor'), []);
}

function writtenImage(file) {
  const out = execFileSync(process.env.ORDIK_DEVICE_IMAGE,
    [path.dirname(process.env.ORDIK_PROGRAM), file, String(memorySize)], { encoding: 'utf8' });
  const written = Object.fromEntries(out.trim().split('\n').map(l => l.split(' ')));
  written.memory = Buffer.from(written.memory, 'hex');
  return written;
}

async function exchange(id) {
  await page.evaluate(() => { window.seenTitles = []; });
  await chooseMenu(page, 'Контроллер', id);
  await passValidation(page).catch(() => {});
  return answerBox(page, 'Да');
}

test('a new КОРДА-77 document shows five tabs and the modification page', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  await checkTabStrip(editor(), tabs);
  await tabShown(page, editor(), 'params');
  const params = tab('params');
  assert.equal(await params.locator('#mod_str').textContent(), 'КОРДА-77.20-000');
  assert.equal(await params.locator('#outs_info').textContent(), 'Количество выходов: 5 из 45');
  await noLayoutFaults(params);
  await screenshot('k77-params.png');
});

test('a narrow case greys the last own output modules and a bus module adds inputs', async () => {
  const params = tab('params');
  const outs = params.locator('[name="outs"] widget');
  await choose(outs.nth(1), 2);
  await choose(outs.nth(2), 3);
  await until(async () => (await params.locator('#mod_str').textContent()) === 'КОРДА-77.20-230');
  await choose(named(params, 'case_type'), 1, 'Узкий');
  await until(() => disabled(outs.nth(2)), `module №2 greyed: ${await states(outs.nth(2))}`);
  assert.ok(await disabled(outs.nth(3)), `№3: ${await states(outs.nth(3))}`);
  assert.ok(await disabled(outs.nth(0)), `№0: ${await states(outs.nth(0))}`);
  assert.equal(await captionOf(outs.nth(2)), '0 - нет модуля');
  await until(async () => (await params.locator('#mod_str').textContent()) === 'КОРДА-77.У-20-2');
  assert.match(await documentWindow().locator(':scope > .titlebar .title').textContent(), /^КОРДА-77\.У-20-2/);
  // Eight current inputs on the bus, position №0.
  await choose(params.locator('[name="ext_k83"] widget').first(), 9, '9, 9а - 8 токовых (Т, ТА)');
  await screenshot('k77-params-narrow.png');
});

test('an analog input is edited by keys and mouse and reaches the model when left', async () => {
  await show('inputs');
  const inputs = tab('inputs');
  assert.equal(await inputs.locator('.nav option').count(), 32);
  await pick(inputs, 48, 'Вход 49');
  assert.equal(await captionOf(named(inputs, 'type')), 'Токовый');
  const enabled = named(inputs, 'enabled');
  if (!(await checked(enabled))) await enabled.click();
  await until(() => checked(enabled));
  await typeInto(named(inputs, 'pos'), 'Davl');
  await choose(named(inputs, 'led'), 2, '3');
  const box = inputs.locator('button[limit="H"]');
  if (!(await checked(box))) await box.click();
  const h = inputs.locator('input[limit="H"]');
  await until(async () => !(await disabled(h)), 'the set point value opens with its box');
  await typeInto(h, '12,5');
  await named(inputs, 'square').click();
  await until(() => disabled(named(inputs, 'm')), 'the square root scale greys m');
  await noLayoutFaults(inputs);
  await screenshot('k77-inputs.png');
  await pick(inputs, 49, 'Вход 50');
  assert.equal(await inputs.locator('.nav option[value="48"]').getAttribute('active'), '');
  await pick(inputs, 48, 'Вход 49');
  assert.equal(await valueOf(named(inputs, 'pos')), 'Davl');
  assert.equal(await valueOf(h), '12,5');
});

test('a timer is started by the analog input and its time snaps to the scale', async () => {
  await show('timers');
  const timers = tab('timers');
  await pick(timers, 0, 'Таймер 1');
  await named(timers, 'enabled').click();
  await until(() => checked(named(timers, 'enabled')));
  assert.equal(await timers.locator('.nav option[value="0"]').getAttribute('active'), '');
  await choose(named(timers, 'chnum'), 3);
  await until(() => disabled(named(timers, 'chlim')), 'a contact input has no set point');
  await choose(named(timers, 'chnum'), 48);
  await until(async () => !(await disabled(named(timers, 'chlim'))), 'an analog input has set points');
  await choose(named(timers, 'chlim'), 1, 'H');
  await typeInto(named(timers, 'len_val'), '12');
  await choose(named(timers, 'len_sc'), 5, '5 c');
  await until(async () => (await valueOf(named(timers, 'len_val'))) === '10', 'the time snaps to 5 s steps');
  await noLayoutFaults(timers);
  await screenshot('k77-timers.png');
  await pick(timers, 1, 'Таймер 2');
});

test('an output algorithm is built in its dialog', async () => {
  await show('outputs');
  const outputs = tab('outputs');
  // Narrow case: eight lamps, the sound output, W01-W45.
  assert.equal(await outputs.locator('.nav option').count(), 54);
  await pick(outputs, 98, 'Выход W02');
  await typeInto(named(outputs, 'pos'), 'Nasos');
  await named(outputs, 'is_algo1').click();
  await until(() => disabled(named(outputs, 'br_type1')), 'an algorithm has no formula type');
  await named(outputs, 'fedit1').click();
  const d = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Редактирование алгоритма выхода' }) });
  await d.waitFor();
  assert.equal(await d.locator('#algos td[name]').count(), 36);
  const rows = d.locator('#algos tr');
  const operand = async (row, arg, value) => {
    await rows.nth(row + 1).locator(`td[arg="${arg}"]`).click();
    await d.locator(`#op_list option[value="${value}"]`).click();
  };
  // Алг РЕЗ: Вход 49 above its upper set point, or Таймер 1.
  await operand(35, 0, 49);
  await rows.nth(36).locator('td[lims="0"] button').nth(1).click();
  await operand(35, 1, 143);
  assert.ok(await disabled(rows.nth(36).locator('td[lims="1"]')), 'a timer has no set point');
  await screenshot('k77-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await until(async () => /Алг РЕЗ\(Вход 49.*Таймер 1/s.test(await valueOf(named(outputs, 'formula1'))),
    'the slot shows the algorithm built');
  assert.equal((await named(outputs, 'fstate1').textContent()).trim(), '');
  await noLayoutFaults(outputs);
  await screenshot('k77-outputs.png');
  await pick(outputs, 99, 'Выход W03');
  assert.equal(await outputs.locator('.nav option[value="98"]').getAttribute('active'), '');
});

// A discrete output's 18 blocks end in block 18: block 18 and the result of a signal output's 36 stay
// two blocks, the old result beyond the new count instead of merged into block 18; a signal output
// again, both are where they were.
test('a kind change keeps block 18 and the result apart', async () => {
  const outputs = tab('outputs');
  await named(outputs, 'is_algo1').click();
  await until(() => disabled(named(outputs, 'br_type1')), 'an algorithm has no formula type');
  await typeInto(named(outputs, 'formula1'), 'Алг 18(Таймер 1 или 0); Алг РЕЗ(Алг 18 и 0)');
  await choose(named(outputs, 'type'), 3, 'Дискретное регулирование');
  await until(async () => /^Алг РЕЗ\(Таймер 1\s+или 0\);\s*Алг 36\(Алг РЕЗ\s+и 0\)$/.test(await valueOf(named(outputs, 'formula1'))),
    'block 18 is the result, the old result block 36');
  await choose(named(outputs, 'type'), 0, 'Сигнальный');
  await until(async () => /^Алг 18\(Таймер 1\s+или 0\);\s*Алг РЕЗ\(Алг 18\s+и 0\)$/.test(await valueOf(named(outputs, 'formula1'))),
    'both blocks are back');
  assert.equal((await named(outputs, 'fstate1').textContent()).trim(), '');
  await pick(outputs, 100, 'Выход W04');
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
});

test('the general page shows its settings and commits on leaving', async () => {
  await show('general');
  const general = tab('general');
  await typeInto(general.locator('fieldset[name="extra_units"] input').first(), 'kPa');
  await choose(named(general, 'net_type'), 2, 'MODBUS');
  await until(async () => !(await disabled(named(general, 'net_baud'))));
  await choose(named(general, 'net_type'), 1, 'КОРБАС');
  await until(() => disabled(named(general, 'net_baud')), 'КОРБАС fixes the line');
  await noLayoutFaults(general);
  await screenshot('k77-general.png');
  await show('params');
});

test('the document saved and reopened keeps the edits', async () => {
  await saveDocument(page, session.docs, 'k77pages');
  const saved = fs.readFileSync(workFile('k77pages.oxf'), 'utf8');
  assert.match(saved, /<ordik device="korda77">/);
  assert.match(saved, /Davl/);
  assert.match(saved, /kPa/);
  assert.match(saved, /Nasos/);
  await reopenDocument(page, documentWindow(), 'k77pages');
  await header('params').waitFor();
  assert.equal(await tab('params').locator('#mod_str').textContent(), 'КОРДА-77.У-20-2');
  await show('inputs');
  await pick(tab('inputs'), 48, 'Вход 49');
  assert.equal(await valueOf(named(tab('inputs'), 'pos')), 'Davl');
  await show('timers');
  await pick(tab('timers'), 0, 'Таймер 1');
  assert.equal(await valueOf(named(tab('timers'), 'len_val')), '10');
});

test('it loads into the simulator on a serial line, verifies and extracts the same units', async () => {
  const image = writtenImage(workFile('k77pages.oxf'));
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`]);
  const port = await plugSerialPort(session.devices, sim.tty);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port, {});
  assert.match(await exchange(command.load), /^Загрузить конфигурацию в КОРДА-77/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  assert.match(await exchange(command.verify), /^Произвести верификацию конфигурации КОРДА-77/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-77.* завершена\.$/);

  await page.keyboard.press('Control+n');
  await child().nth(1).waitFor();
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port, {});
  assert.match(await exchange(command.extract), /^Извлечь конфигурацию из КОРДА-77/);
  await transferDone(page);
  await header('params').waitFor();
  assert.equal(await tab('params').locator('#mod_str').textContent(), 'КОРДА-77.У-20-2');
  await screenshot('k77-extracted.png');
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await typeFileName(page, 'extracted');
  await waitForFile(workFile('extracted.oxf'), text => text.includes('</ordik>'));
  const part = (name, unit) => {
    const text = fs.readFileSync(workFile(name), 'utf8');
    return text.slice(text.indexOf(`<${unit}`), text.indexOf(`</${unit}>`));
  };
  for (const unit of ['modif', 'inputs', 'outputs', 'timers'])
    assert.equal(part('extracted.oxf', unit), part('k77pages.oxf', unit), unit);
});
