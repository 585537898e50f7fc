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
  controllerCommand, writtenImage, settled,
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

before(async () => {
  session = await openModule('ordik-korda42tt-e2e-', 'korda42tt', { serial: true });
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const states = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const checked = async el => (await states(el)).includes('checked');
const disabled = async el => (await states(el)).includes('disabled');
const valueOf = field => field.evaluate(e => e.value ?? e.textContent);
const workFile = name => path.join(session.docs, name);

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function until(check, what = '') {
  for (let i = 0; i < 300 && !(await check()); ++i) await page.waitForTimeout(50);
  assert.ok(await check(), typeof what === 'function' ? await what() : what);
}

async function show(panel) {
  await header(panel).click();
  await tabShown(page, editor(), panel);
}

async function pick(scope, key, caption) {
  await scope.locator(`.nav option[value="${key}"]`).click();
  await scope.locator('h1.caption', { hasText: caption }).waitFor();
}

async function typeInto(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
  await until(async () => (await valueOf(field)) === text);
}

const exchange = id => controllerCommand(page, id);

test('a new КОРДА-42.ТТ document shows its eight tabs and its designation', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  assert.match(await documentWindow().locator('.titlebar .title').first().textContent(), /^КОРДА-42\.ТТ/);
  await checkTabStrip(editor(), tabs);
  await tabShown(page, editor(), 'params');
  assert.equal(await tab('params').locator('#mod_str').textContent(), 'КОРДА-42.ТТ.30 0-0');
  await screenshot('k42tt-params.png');
});

async function choose(dropdown, value) {
  await dropdown.click();
  const option = dropdown.locator(`option[value="${value}"]`);
  const caption = await option.textContent();
  await option.click();
  await until(async () => (await dropdown.locator('caption').textContent()) === caption, `${value} chosen`);
}

const offered = select => select.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value')));

test('the modification page offers the external modules of the chosen version', async () => {
  const params = tab('params');
  const version = params.locator('#ver_po');
  const extInp = params.locator('[name="ext_k83"] widget');
  const extOut = params.locator('[name="ext_k84"] widget');
  assert.equal(await params.locator('[name="inps"] widget').count(), 1);
  assert.equal((await version.locator('caption').textContent()).trim(), '1.05');
  assert.deepEqual(await version.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value'))),
    ['2B', '4B', '5B', '6B', '7B', '8B']);
  assert.ok(!(await offered(params.locator('[name="inps"] widget'))).includes('0'), 'the own board stays');

  await choose(extOut, '6');
  await choose(extInp, '41');
  await choose(version, '4B');
  await until(async () => !(await offered(extOut)).includes('6'), '1.01 has no external module 6');
  assert.ok(!(await offered(extInp)).includes('41') && !(await offered(extInp)).includes('42'));
  assert.equal((await extOut.locator('caption').textContent()).trim(), '0 - нет модуля');
  assert.equal((await extInp.locator('caption').textContent()).trim(), '0 - нет модуля');
  await choose(version, '5B');
  assert.ok((await offered(extOut)).includes('6'), '1.02 offers the six relays');
  assert.ok(!(await offered(extInp)).includes('41'), 'the pneumatic modules come with 1.03');

  await choose(version, '8B');
  await choose(extOut, '2');
  await until(async () => (await params.locator('#mod_str').textContent()) === 'КОРДА-42.ТТ.30 0-2');
  await screenshot('k42tt-params-modules.png');
});

test('an input and a regulator are edited on their pages', async () => {
  await show('inputs');
  const inputs = tab('inputs');
  await pick(inputs, 2, 'Вход 03');
  const enabled = named(inputs, 'enabled');
  if (!(await checked(enabled))) await enabled.click();
  await until(() => checked(enabled));
  await typeInto(named(inputs, 'pos'), 'Kotel');
  await screenshot('k42tt-inputs.png');
  await pick(inputs, 3, 'Вход 04');
  assert.equal(await inputs.locator('.nav option[value="2"]').getAttribute('active'), '');

  await show('regs');
  const regs = tab('regs');
  await regs.locator('.nav option[value="0"]').click();
  await until(() => disabled(named(regs, 'schema')), 'a disabled loop greys its scheme');
  await named(regs, 'enabled').click();
  await until(async () => !(await disabled(named(regs, 'schema'))), 'the enabled loop offers its scheme');
  // The loop measures input 3 and drives the board's current output.
  const inner = name => regs.locator(`[name="int_loop"] [name="${name}"]`);
  await inner('chan').click();
  await inner('chan').locator('option[value="3"]').click();
  await named(regs, 'out').click();
  await named(regs, 'out').locator('option[value="1"]').click();
  await typeInto(inner('Tf'), '3');
  await screenshot('k42tt-regs.png');
  await regs.locator('.nav option[value="1"]').click();
  assert.equal(await regs.locator('.nav option[value="0"]').getAttribute('active'), '');
});

const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });

// Picks item VALUE of the popup menu a selector cell of the algorithm dialog opens.
async function pickCell(d, cell, value) {
  await cell.click();
  const menu = await cell.getAttribute('menu');
  await d.locator(`${menu} [value="${value}"]`).click();
  await until(async () => (await cell.getAttribute('value')) === String(value), `cell value ${value}`);
}

test('an output algorithm is built in the dialog from input 3 and a network parameter', async () => {
  await show('outputs');
  const outputs = tab('outputs');
  const nav = outputs.locator('.nav');
  assert.deepEqual(await nav.locator('option').evaluateAll(os => os.map(o => [o.getAttribute('value'), o.textContent])),
    [...Array(19).keys()].map(i => [String(30 + i),
      i < 8 ? `Выход W0${i + 1}` : i === 8 ? 'Выход ЗВ' : `Выход W${String(i).padStart(2, '0')}`]));
  await nav.locator('[value="30"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход W01' }).waitFor();
  await named(outputs, 'is_algo1').click();
  await until(() => checked(named(outputs, 'is_algo1')));
  assert.ok(await disabled(named(outputs, 'br_type1')), 'an algorithm has no bracket type');

  await named(outputs, 'fedit1').click();
  const d = dialog('Редактирование алгоритма выхода');
  await d.waitFor();
  assert.equal(await d.locator('#algos td[name]').count(), 20, 'twenty blocks');
  const result = d.locator('#algos tr').nth(20);
  assert.equal((await result.locator('td[name]').textContent()).trim(), 'Алг РЕЗ');
  // Алг РЕЗ: input 3 and network parameter 1.
  await pickCell(d, result.locator('td[type]'), 1);
  await pickCell(d, result.locator('td[arg="0"]'), 3);
  await pickCell(d, result.locator('td[arg="1"]'), 55);
  await screenshot('k42tt-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await until(async () => /Алг РЕЗ/.test(await valueOf(named(outputs, 'formula1'))), 'the algorithm text');
  const algorithm = await valueOf(named(outputs, 'formula1'));
  assert.match(algorithm, /Вход 03/);
  assert.match(algorithm, /Сетевой 1/);
  await screenshot('k42tt-outputs.png');
  // Leaving the output writes it; its entry keeps the name and shows it in use.
  await nav.locator('[value="38"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход ЗВ' }).waitFor();
  assert.ok(await disabled(named(outputs, 'type')), 'the sound output keeps its kind');
  assert.equal(await nav.locator('[value="30"]').getAttribute('active'), '');
  assert.equal(await nav.locator('[value="30"]').textContent(), 'Выход W01');
});

test('the calculated channels, trends, cyclogram and general pages', async () => {
  await show('calcs');
  const calcs = tab('calcs');
  await calcs.locator('.nav option[value="0"]').click();
  await calcs.locator('h1.caption', { hasText: 'Р1' }).waitFor();
  const enabled = named(calcs, 'enabled');
  if (!(await checked(enabled))) await enabled.click();
  await until(() => checked(enabled));
  const formula = named(calcs, 'formula');
  await formula.click();
  await page.keyboard.type('i3*2+z1');
  // Each key is judged in turn: the figure of the whole formula comes last.
  const memory = 'Использовано памяти формулы: 30.0%';
  await until(async () => (await named(calcs, 'memory_state').textContent()) === memory,
    async () => `memory ${await named(calcs, 'memory_state').textContent()}, text ${await valueOf(formula)}`);
  assert.equal(await named(calcs, 'formula_state').textContent(), 'Формула верна');
  await screenshot('k42tt-calcs.png');

  await show('trends');
  const trends = tab('trends');
  await trends.locator('.nav option[value="0"]').click();
  await trends.locator('h1.caption', { hasText: 'Тренд 1' }).waitFor();
  await screenshot('k42tt-trends.png');

  await show('cycle');
  const cycle = tab('cycle');
  const on = cycle.locator('[name="settings"] [name="enabled"]');
  assert.ok(!(await disabled(on)), 'firmware "B" has the cyclogram');
  await on.click();
  await until(async () => !(await disabled(cycle.locator('[name="settings"] [name="arch"]'))));
  await cycle.locator('.nav option[value="1"]').click();
  await cycle.locator('h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await screenshot('k42tt-cycle.png');
  await on.click();
  await until(() => disabled(cycle.locator('[name="settings"] [name="arch"]')), 'off again');

  await show('general');
  const general = tab('general');
  assert.equal(await general.locator('[name="buttons"]').count(), 0, 'no user buttons');
  assert.equal(await general.getByText('Пользовательские кнопки').count(), 0);
  await screenshot('k42tt-general.png');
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
  await header('params').waitFor();
  await show('inputs');
  await pick(tab('inputs'), 2, 'Вход 03');
  assert.equal(await valueOf(named(tab('inputs'), 'pos')), 'Kotel');
  await show('regs');
  await tab('regs').locator('.nav option[value="0"]').click();
  await until(() => checked(named(tab('regs'), 'enabled')));
  assert.equal(await valueOf(tab('regs').locator('[name="int_loop"] [name="Tf"]')), '3');
  await show('outputs');
  await tab('outputs').locator('.nav [value="30"]').click();
  await until(async () => /Сетевой 1/.test(await valueOf(named(tab('outputs'), 'formula1'))));
  assert.ok(await checked(named(tab('outputs'), 'is_algo1')));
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
  await screenshot('k42tt-verified.png');
});
