// Browser test of the program beside the КОРДА-42.ТТ module alone: a new document shows its
// eight tabs and its designation; the modification page offers the external modules of the chosen
// version and takes an external output module; an input, a regulator and an output's algorithm are
// edited on their pages, and every other page is looked at; the document
// is saved and reopened, then loaded over korbus into the controller simulator on a serial line and
// verified; the controller's memory then holds what the module writes in-process. The pages are
// looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, checkTabStrip, chooseMenu, exchangeOverSerial, openModule, passValidation, plugSerialPort,
  reopenDocument, saveDocument, skipUnlessReady, startSimulator, tabShown, transferDone, watchTitles,
  controllerCommand, editorWindow, writtenImage,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, verify: 32779, params: 32780 };
const memorySize = 8192;
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['general', 'Общие']];

let session;
let page;
let sim;
let w;

before(async () => {
  session = await openModule('ordik-korda42tt-e2e-', 'korda42tt', { serial: true });
  page = session.page;
  w = editorWindow(page, shots);
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const workFile = name => path.join(session.docs, name);

const exchange = id => controllerCommand(page, id);

test('a new КОРДА-42.ТТ document shows its eight tabs and its designation', async () => {
  await page.keyboard.press('Control+n');
  await w.header('params').waitFor();
  assert.match(await documentWindow().locator('.titlebar .title').first().textContent(), /^КОРДА-42\.ТТ/);
  await checkTabStrip(w.editor(), tabs);
  await tabShown(page, w.editor(), 'params');
  assert.equal(await w.tab('params').locator('#mod_str').textContent(), 'КОРДА-42.ТТ.30 0-0');
  await w.screenshot('k42tt-params.png');
});

const offered = select => select.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value')));

test('the modification page offers the external modules of the chosen version', async () => {
  const params = w.tab('params');
  const version = params.locator('#ver_po');
  const extInp = params.locator('[name="ext_k83"] widget');
  const extOut = params.locator('[name="ext_k84"] widget');
  assert.equal(await params.locator('[name="inps"] widget').count(), 1);
  assert.equal((await version.locator('caption').textContent()).trim(), '1.05');
  assert.deepEqual(await version.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value'))),
    ['2B', '4B', '5B', '6B', '7B', '8B']);
  assert.ok(!(await offered(params.locator('[name="inps"] widget'))).includes('0'), 'the own board stays');

  await w.chooseAndWait(extOut, '6');
  await w.chooseAndWait(extInp, '41');
  await w.chooseAndWait(version, '4B');
  await w.until(async () => !(await offered(extOut)).includes('6'), '1.01 has no external module 6');
  assert.ok(!(await offered(extInp)).includes('41') && !(await offered(extInp)).includes('42'));
  assert.equal((await extOut.locator('caption').textContent()).trim(), '0 - нет модуля');
  assert.equal((await extInp.locator('caption').textContent()).trim(), '0 - нет модуля');
  await w.chooseAndWait(version, '5B');
  assert.ok((await offered(extOut)).includes('6'), '1.02 offers the six relays');
  assert.ok(!(await offered(extInp)).includes('41'), 'the pneumatic modules come with 1.03');

  await w.chooseAndWait(version, '8B');
  await w.chooseAndWait(extOut, '2');
  await w.until(async () => (await params.locator('#mod_str').textContent()) === 'КОРДА-42.ТТ.30 0-2');
  await w.screenshot('k42tt-params-modules.png');
});

test('an input and a regulator are edited on their pages', async () => {
  await w.show('inputs');
  const inputs = w.tab('inputs');
  await w.pick(inputs, 2, 'Вход 03');
  const enabled = w.named(inputs, 'enabled');
  if (!(await w.checked(enabled))) await enabled.click();
  await w.until(() => w.checked(enabled));
  await w.typeInto(w.named(inputs, 'pos'), 'Kotel');
  await w.screenshot('k42tt-inputs.png');
  await w.pick(inputs, 3, 'Вход 04');
  assert.equal(await inputs.locator('.nav option[value="2"]').getAttribute('active'), '');

  await w.show('regs');
  const regs = w.tab('regs');
  await regs.locator('.nav option[value="0"]').click();
  await w.until(() => w.disabled(w.named(regs, 'schema')), 'a disabled loop greys its scheme');
  await w.named(regs, 'enabled').click();
  await w.until(async () => !(await w.disabled(w.named(regs, 'schema'))), 'the enabled loop offers its scheme');
  // The loop measures input 3 and drives the board's current output.
  const inner = name => regs.locator(`[name="int_loop"] [name="${name}"]`);
  await inner('chan').click();
  await inner('chan').locator('option[value="3"]').click();
  await w.named(regs, 'out').click();
  await w.named(regs, 'out').locator('option[value="1"]').click();
  await w.typeInto(inner('Tf'), '3');
  await w.screenshot('k42tt-regs.png');
  await regs.locator('.nav option[value="1"]').click();
  assert.equal(await regs.locator('.nav option[value="0"]').getAttribute('active'), '');
});

const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });

// Picks item VALUE of the popup menu a selector cell of the algorithm dialog opens.
async function pickCell(d, cell, value) {
  await cell.click();
  const menu = await cell.getAttribute('menu');
  await d.locator(`${menu} [value="${value}"]`).click();
  await w.until(async () => (await cell.getAttribute('value')) === String(value), `cell value ${value}`);
}

test('an output algorithm is built in the dialog from input 3 and a network parameter', async () => {
  await w.show('outputs');
  const outputs = w.tab('outputs');
  const nav = outputs.locator('.nav');
  assert.deepEqual(await nav.locator('option').evaluateAll(os => os.map(o => [o.getAttribute('value'), o.textContent])),
    [...Array(19).keys()].map(i => [String(30 + i),
      i < 8 ? `Выход W0${i + 1}` : i === 8 ? 'Выход ЗВ' : `Выход W${String(i).padStart(2, '0')}`]));
  await nav.locator('[value="30"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход W01' }).waitFor();
  await w.named(outputs, 'is_algo1').click();
  await w.until(() => w.checked(w.named(outputs, 'is_algo1')));
  assert.ok(await w.disabled(w.named(outputs, 'br_type1')), 'an algorithm has no bracket type');

  await w.named(outputs, 'fedit1').click();
  const d = dialog('Редактирование алгоритма выхода');
  await d.waitFor();
  assert.equal(await d.locator('#algos td[name]').count(), 20, 'twenty blocks');
  const result = d.locator('#algos tr').nth(20);
  assert.equal((await result.locator('td[name]').textContent()).trim(), 'Алг РЕЗ');
  // Алг РЕЗ: input 3 and network parameter 1.
  await pickCell(d, result.locator('td[type]'), 1);
  await pickCell(d, result.locator('td[arg="0"]'), 3);
  await pickCell(d, result.locator('td[arg="1"]'), 55);
  await w.screenshot('k42tt-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await w.until(async () => /Алг РЕЗ/.test(await w.valueOf(w.named(outputs, 'formula1'))), 'the algorithm text');
  const algorithm = await w.valueOf(w.named(outputs, 'formula1'));
  assert.match(algorithm, /Вход 03/);
  assert.match(algorithm, /Сетевой 1/);
  await w.screenshot('k42tt-outputs.png');
  // Leaving the output writes it; its entry keeps the name and shows it in use.
  await nav.locator('[value="38"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход ЗВ' }).waitFor();
  assert.ok(await w.disabled(w.named(outputs, 'type')), 'the sound output keeps its kind');
  assert.equal(await nav.locator('[value="30"]').getAttribute('active'), '');
  assert.equal(await nav.locator('[value="30"]').textContent(), 'Выход W01');
});

test('the calculated channels, trends, cyclogram and general pages', async () => {
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await calcs.locator('.nav option[value="0"]').click();
  await calcs.locator('h1.caption', { hasText: 'Р1' }).waitFor();
  const enabled = w.named(calcs, 'enabled');
  if (!(await w.checked(enabled))) await enabled.click();
  await w.until(() => w.checked(enabled));
  const formula = w.named(calcs, 'formula');
  await formula.click();
  await page.keyboard.type('i3*2+z1');
  // Each key is judged in turn: the figure of the whole formula comes last.
  const memory = 'Использовано памяти формулы: 30.0%';
  await w.until(async () => (await w.named(calcs, 'memory_state').textContent()) === memory,
    async () => `memory ${await w.named(calcs, 'memory_state').textContent()}, text ${await w.valueOf(formula)}`);
  assert.equal(await w.named(calcs, 'formula_state').textContent(), 'Формула верна');
  await w.screenshot('k42tt-calcs.png');

  await w.show('trends');
  const trends = w.tab('trends');
  await trends.locator('.nav option[value="0"]').click();
  await trends.locator('h1.caption', { hasText: 'Тренд 1' }).waitFor();
  await w.screenshot('k42tt-trends.png');

  await w.show('cycle');
  const cycle = w.tab('cycle');
  const on = cycle.locator('[name="settings"] [name="enabled"]');
  assert.ok(!(await w.disabled(on)), 'firmware "B" has the cyclogram');
  await on.click();
  await w.until(async () => !(await w.disabled(cycle.locator('[name="settings"] [name="arch"]'))));
  await cycle.locator('.nav option[value="1"]').click();
  await cycle.locator('h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await w.screenshot('k42tt-cycle.png');
  await on.click();
  await w.until(() => w.disabled(cycle.locator('[name="settings"] [name="arch"]')), 'off again');

  await w.show('general');
  const general = w.tab('general');
  assert.equal(await general.locator('[name="buttons"]').count(), 0, 'no user buttons');
  assert.equal(await general.getByText('Пользовательские кнопки').count(), 0);
  await w.screenshot('k42tt-general.png');
});

test('the document saved and reopened keeps the edits', async () => {
  await saveDocument(page, session.docs, 'k42tt');
  const saved = fs.readFileSync(workFile('k42tt.oxf'), 'utf8');
  assert.match(saved, /<ordik device="korda42tt"/);
  assert.match(saved, /pos="Kotel"/);
  assert.match(saved, /<modif[^>]* ext_out="2"/);
  assert.match(saved, /Алг РЕЗ\(Вход 03[^"]*Сетевой 1/);
  assert.match(saved, /<regulator[^>]* Tf="3"/, 'the loop keeps its filter time');
  await reopenDocument(page, documentWindow(), 'k42tt');
  await w.header('params').waitFor();
  await w.show('inputs');
  await w.pick(w.tab('inputs'), 2, 'Вход 03');
  assert.equal(await w.valueOf(w.named(w.tab('inputs'), 'pos')), 'Kotel');
  await w.show('regs');
  await w.tab('regs').locator('.nav option[value="0"]').click();
  await w.until(() => w.checked(w.named(w.tab('regs'), 'enabled')));
  assert.equal(await w.valueOf(w.tab('regs').locator('[name="int_loop"] [name="Tf"]')), '3');
  await w.show('outputs');
  await w.tab('outputs').locator('.nav [value="30"]').click();
  await w.until(async () => /Сетевой 1/.test(await w.valueOf(w.named(w.tab('outputs'), 'formula1'))));
  assert.ok(await w.checked(w.named(w.tab('outputs'), 'is_algo1')));
});

test('the document loads into the simulator over korbus on a serial line and verifies', async () => {
  const image = writtenImage(workFile('k42tt.oxf'), memorySize);
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`]);
  const port = await plugSerialPort(session.devices, sim.tty);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port, {});
  const question = await exchange(command.load);
  assert.match(question, /^Загрузить конфигурацию в КОРДА-42\.ТТ/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  // The input record of the own board at 1, the loop records of firmware 1.05 from 2620.
  assert.notDeepEqual(image.memory.subarray(81, 121), Buffer.alloc(40));
  assert.match(await exchange(command.verify), /^Произвести верификацию конфигурации КОРДА-42\.ТТ/);
  const done = await answerBox(page, 'OK');
  assert.match(done, /^Верификация конфигурации КОРДА-42\.ТТ.* завершена\.$/);
  await w.screenshot('k42tt-verified.png');
});
