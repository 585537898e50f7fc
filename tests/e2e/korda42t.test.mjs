// Browser test of the program beside the КОРДА-42.Т module alone: a new document shows its seven
// tabs and its designation; a track regulator takes the own board's analog output; a regulator is
// made a cascade with its outer loop, an output is given an algorithm in the algorithm dialog, an
// input emulates a contact input and a trend records the loop's variable, taking the input's
// settings by its button; the document is saved and reopened, then loaded over korbus into the
// controller simulator on a serial line and verified; the controller's memory then holds what the
// module writes in-process. The pages are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, checkTabStrip, chooseMenu, exchangeOverSerial, openModule, plugSerialPort, reopenDocument,
  saveDocument, skipUnlessReady, startSimulator, tabShown, transferDone, watchTitles, controllerCommand,
  editorWindow, writtenImage,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, verify: 32779, params: 32780 };
const memorySize = 4096;
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['general', 'Общие']];

let session;
let page;
let sim;
let w;

before(async () => {
  session = await openModule('ordik-korda42t-e2e-', 'korda42t', { serial: true });
  page = session.page;
  w = editorWindow(page, shots);
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const disabled = async el => (await w.states(el)).includes('disabled') || await el.evaluate(e => e.hasAttribute('disabled'));
const workFile = name => path.join(session.docs, name);

// Picks item VALUE of the popup menu a selector cell of the algorithm dialog opens.
async function pickCell(d, cell, value) {
  await cell.click();
  const menu = await cell.getAttribute('menu');
  await d.locator(`${menu} [value="${value}"]`).click();
}

const exchange = id => controllerCommand(page, id);

test('a new КОРДА-42.Т document shows its seven tabs and its designation', async () => {
  await page.keyboard.press('Control+n');
  await w.header('params').waitFor();
  assert.match(await documentWindow().locator('.titlebar .title').first().textContent(), /^КОРДА-42\.Т-31/);
  await checkTabStrip(w.editor(), tabs);
  await tabShown(page, w.editor(), 'params');
  const params = w.tab('params');
  assert.equal(await params.locator('#mod_str').textContent(), 'КОРДА-42.Т-31 0');
  assert.ok(await disabled(params.locator('[name="inps"] widget')), 'one own board');
  await w.chooseAndWait(params.locator('[name="ext_k83"] widget'), '42');
  await w.until(async () => (await params.locator('#mod_str').textContent()) === 'КОРДА-42.Т-31 42');
  await w.screenshot('k42t-params.png');
});

test('a track regulator takes the current output of the own board', async () => {
  await w.show('regs');
  const regs = w.tab('regs');
  await regs.locator('.nav option[value="0"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
  const out = w.named(regs, 'out');
  const caption = el => el.locator(':scope > caption').textContent();
  // A new loop drives the own board's current output.
  assert.equal(await caption(out), await out.locator('option[value="1"]').textContent());
  await w.named(regs, 'enabled').click();
  await w.until(async () => !(await disabled(w.named(regs, 'schema'))), 'the enabled loop offers its scheme');
  await w.chooseAndWait(w.named(regs, 'schema'), '2');
  const analog = await out.locator('option[value="1"]').textContent();
  await w.until(async () => (await caption(out)) === analog, 'the analog output chosen');
  assert.equal(await caption(w.named(regs, 'pwm')), 'Токовый');
  assert.ok(await disabled(w.named(regs, 'pwm')), 'the track loop keeps its output kind');
  assert.ok(await disabled(regs.locator('[name="int_loop"] [name="Tf"]')));
  await w.screenshot('k42t-regs-track.png');
  // Back to a simple loop, off, for the cascade that follows.
  await w.chooseAndWait(w.named(regs, 'schema'), '0');
  await w.until(async () => !(await disabled(w.named(regs, 'pwm'))));
  await w.named(regs, 'enabled').click();
  await w.until(async () => await disabled(w.named(regs, 'schema')));
});

test('a regulator made a cascade edits its partner as the outer loop', async () => {
  await w.show('inputs');
  const inputs = w.tab('inputs');
  await inputs.locator('.nav option[value="1"]').click();
  await inputs.locator('h1.caption', { hasText: 'Вход 02' }).waitFor();
  const enabled = w.named(inputs, 'enabled');
  if (!(await w.checked(enabled))) await enabled.click();
  await w.until(() => w.checked(enabled));
  await w.typeInto(w.named(inputs, 'pos'), 'TI-02');
  await inputs.locator('.nav option[value="2"]').click();
  await inputs.locator('h1.caption', { hasText: 'Вход 03' }).waitFor();
  if (!(await w.checked(w.named(inputs, 'enabled')))) await w.named(inputs, 'enabled').click();
  await w.until(() => w.checked(w.named(inputs, 'enabled')));
  await inputs.locator('.nav option[value="1"]').click();

  await w.show('regs');
  const regs = w.tab('regs');
  assert.equal(await regs.locator('.nav option').count(), 1, 'the loop alone is listed');
  await regs.locator('.nav option[value="0"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
  await w.named(regs, 'enabled').click();
  await w.until(async () => !(await disabled(w.named(regs, 'schema'))), 'the enabled loop offers its scheme');
  await w.chooseAndWait(w.named(regs, 'schema'), '1');
  await w.named(regs, 'ext_loop').waitFor({ state: 'visible' });
  const inner = name => regs.locator(`[name="int_loop"] [name="${name}"]`);
  const outer = name => regs.locator(`[name="ext_loop"] [name="${name}"]`);
  await w.chooseAndWait(inner('chan'), '2');
  await w.chooseAndWait(outer('chan'), '3');
  await w.typeInto(inner('Tf'), '3');
  await w.typeInto(outer('Tf'), '4');
  await w.chooseAndWait(w.named(regs, 'out'), '1');
  await w.screenshot('k42t-regs.png');
});

test('an output takes an algorithm built in the dialog', async () => {
  await w.show('outputs');
  const outputs = w.tab('outputs');
  const nav = outputs.locator('.nav');
  assert.equal(await nav.locator('option').count(), 9);
  await nav.locator('option').first().click();
  await outputs.locator('h1.caption', { hasText: 'Выход W01' }).waitFor();
  await w.named(outputs, 'is_algo1').click();
  await w.until(() => w.checked(w.named(outputs, 'is_algo1')));
  await w.named(outputs, 'fedit1').click();
  const d = dialog('Редактирование алгоритма выхода');
  await d.waitFor();
  assert.equal(await d.locator('#algos td[name]').count(), 20);
  const result = d.locator('#algos tr').nth(20);
  assert.equal((await result.locator('td[name]').textContent()).trim(), 'Алг РЕЗ');
  await pickCell(d, result.locator('td[type]'), 1);
  await pickCell(d, result.locator('td[arg="0"]'), 55);
  await pickCell(d, result.locator('td[arg="1"]'), 56);
  await w.screenshot('k42t-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await w.until(async () => /Алг РЕЗ\(Сетевой 1 и Сетевой 2\)/.test(await w.valueOf(w.named(outputs, 'formula1'))));
  await w.screenshot('k42t-outputs.png');
  await nav.locator('option').nth(1).click();
  await outputs.locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
  assert.equal(await nav.locator('option').first().getAttribute('active'), '');
});

test('a universal input made current keeps its emulated contact input', async () => {
  await w.show('inputs');
  const inputs = w.tab('inputs');
  await inputs.locator('.nav option[value="3"]').click();
  await inputs.locator('h1.caption', { hasText: 'Вход 04' }).waitFor();
  if (!(await w.checked(w.named(inputs, 'enabled')))) await w.named(inputs, 'enabled').click();
  await w.until(() => w.checked(w.named(inputs, 'enabled')));
  await w.chooseAndWait(w.named(inputs, 'type'), '3');
  await w.until(async () => !(await disabled(w.named(inputs, 'dsc'))), 'a current input offers the contact input');
  await w.named(inputs, 'dsc').click();
  await w.named(inputs, 'discr').waitFor({ state: 'visible' });
  await w.screenshot('k42t-inputs-dsc.png');
  await inputs.locator('.nav option[value="1"]').click();
  await inputs.locator('h1.caption', { hasText: 'Вход 02' }).waitFor();
  await inputs.locator('.nav option[value="3"]').click();
  await inputs.locator('h1.caption', { hasText: 'Вход 04' }).waitFor();
  await w.until(() => w.checked(w.named(inputs, 'dsc')), 'kept when the input is shown again');
  assert.ok(await w.named(inputs, 'discr').isVisible());
});

test('a trend records the loop variable and shows its memory', async () => {
  await w.show('trends');
  const trends = w.tab('trends');
  await trends.locator('.nav option[value="0"]').click();
  await trends.locator('h1.caption', { hasText: 'Тренд 1' }).waitFor();
  if (!(await w.checked(w.named(trends, 'enabled')))) await w.named(trends, 'enabled').click();
  await w.until(() => w.checked(w.named(trends, 'enabled')));
  await w.chooseAndWait(w.named(trends, 'chan'), '1');
  await w.chooseAndWait(w.named(trends, 'period'), '0');
  await w.chooseAndWait(w.named(trends, 'length'), '4');
  await w.until(async () => (await trends.locator('[name="trends_mem"]').textContent()) === '8.0');
  assert.equal(await trends.locator('[name="lbl_trends_mem"]').getAttribute('invalid'), null);
  // The name, unit and storage limits of the channel, Вход 02.
  await w.typeInto(w.named(trends, 'pos'), 'TR');
  await w.typeInto(w.named(trends, 'low'), '5');
  await w.typeInto(w.named(trends, 'high'), '50');
  await trends.locator('#copy_settings').click();
  await w.until(async () => (await w.valueOf(w.named(trends, 'pos'))) === 'TI-02', 'the input\'s name copied');
  assert.deepEqual([await w.valueOf(w.named(trends, 'low')), await w.valueOf(w.named(trends, 'high'))], ['0', '100']);
  await w.screenshot('k42t-trends.png');
  await trends.locator('.nav option[value="1"]').click();
  await trends.locator('h1.caption', { hasText: 'Тренд 2' }).waitFor();
});

test('the document saved and reopened keeps the edits', async () => {
  await saveDocument(page, session.docs, 'k42t');
  const saved = fs.readFileSync(workFile('k42t.oxf'), 'utf8');
  assert.match(saved, /<ordik device="korda42t"/);
  assert.match(saved, /cascad/);
  assert.match(saved, /Сетевой 1/);
  assert.doesNotMatch(saved, /<cycle/);
  assert.equal((saved.match(/<fileversion>/g) || []).length, 2);
  assert.match(saved, /<dsc[ >]/);
  await reopenDocument(page, documentWindow(), 'k42t');
  await w.header('params').waitFor();
  await w.show('regs');
  await w.tab('regs').locator('.nav option[value="0"]').click();
  await w.named(w.tab('regs'), 'ext_loop').waitFor({ state: 'visible' });
  assert.equal(await w.valueOf(w.tab('regs').locator('[name="ext_loop"] [name="Tf"]')), '4');
  await w.show('outputs');
  await w.tab('outputs').locator('.nav option').first().click();
  await w.until(async () => /Алг РЕЗ/.test(await w.valueOf(w.named(w.tab('outputs'), 'formula1'))));
});

test('the document loads into the simulator over korbus on a serial line and verifies', async () => {
  const image = writtenImage(workFile('k42t.oxf'), memorySize);
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`]);
  const port = await plugSerialPort(session.devices, sim.tty);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port, {});
  const question = await exchange(command.load);
  assert.match(question, /^Загрузить конфигурацию в КОРДА-42\.Т/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  // The loop record of firmware 1.02 at 1640: enabled, a cascade.
  assert.equal(image.memory[1640] & 0x13, 0x11);
  assert.match(await exchange(command.verify), /^Произвести верификацию конфигурации КОРДА-42\.Т/);
  const done = await answerBox(page, 'OK');
  assert.match(done, /^Верификация конфигурации КОРДА-42\.Т.* завершена\.$/);
  await w.screenshot('k42t-verified.png');
});
