// Browser test of the КОРДА-77.ЛМ modification, inputs and general pages in the real program
// (ordik with korda77lm.so alone): boards and a bus module are chosen, an input of that module and
// a general setting edited; the document is saved and reopened with the edits, loaded over TCP
// into the controller simulator, whose memory then holds what the module writes in-process, and
// verified. Looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  answerBox, controllerCommand, editorWindow, exchangeOverTcp, chooseMenu, layoutFaults, openModule, reopenDocument,
  saveDocument, skipUnlessReady, startSimulator, transferDone, watchTitles, writtenImage,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const command = { load: 32777, verify: 32779, params: 32780 };
const memorySize = 129726;
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

let session;
let page;
let sim;
let w;

before(async () => {
  session = await openModule('ordik-korda77lm-params-e2e-', 'korda77lm');
  page = session.page;
  w = editorWindow(page);
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)').last();
const workFile = name => path.join(session.docs, name);
const busSlot = (params, i) => params.locator('[name="ext_k83"] widget[type="select-dropdown"]').nth(i);
// An input of the tree, nested options included.
const item = (inputs, key) => inputs.locator(`.nav :is(option, ordik-option)[value="${key}"]`);

// An input of the tree: its group opened when closed, then the input clicked and shown.
async function pick(inputs, key, name) {
  const option = item(inputs, key);
  if (!(await option.isVisible())) await option.locator('xpath=..').locator('caption').first().click();
  await option.click();
  await inputs.locator('h1.caption', { hasText: name }).waitFor();
}

test('the boards and a bus module are chosen on the modification page', async () => {
  await page.keyboard.press('Control+n');
  await w.header('params').waitFor();
  const params = w.tab('params');
  const designation = params.locator('#mod_str');
  await w.until(async () => (await designation.textContent()).trim() === 'КОРДА-77.ЛМ-20', 'a new document has two boards');
  await w.choose(w.named(params, 'us_board'), 1);
  await w.until(async () => (await designation.textContent()).trim() === 'КОРДА-77.ЛМ-21', 'the designation follows');
  await w.until(async () => (await w.named(params, 'ex_board').locator('option[value="4"]').getAttribute('disabled')) !== null,
    'three boards leave room for one more');
  await w.choose(busSlot(params, 0), 5);
  assert.deepEqual(await layoutFaults(params, '.editor'), []);
  await w.screenshot('k77lm-params.png');
  // Leaving the page commits the bus module.
  await w.show('inputs');
});

test('an input of the bus module is edited on the inputs page', async () => {
  const inputs = w.tab('inputs');
  const groups = await inputs.locator('.nav > :is(option, ordik-option) > caption').allTextContents();
  assert.deepEqual(groups.map(t => t.trim()), ['Входной модуль 01', 'Входной модуль 02', 'Входной модуль 03',
    'Внешний входной модуль 01']);
  await pick(inputs, 50, 'Вход Ш1.01');
  const enabled = w.named(inputs, 'enabled');
  if (!(await w.checked(enabled))) await enabled.click();
  await w.until(async () => !(await w.disabled(w.named(inputs, 'type'))), 'a universal input offers its type');
  await w.choose(w.named(inputs, 'type'), 1);
  await w.typeInto(w.named(inputs, 'pos'), 'PECH');
  assert.deepEqual(await layoutFaults(inputs, '.editor'), []);
  await w.screenshot('k77lm-inputs.png');
  await inputs.locator('[name="analog"] [name="self"]').scrollIntoViewIfNeeded();
  await w.screenshot('k77lm-inputs-end.png');
  // Leaving the input writes it.
  await pick(inputs, 51, 'Вход Ш1.02');
  await w.until(async () => /Вход Ш1\.01 - PECH/.test(await item(inputs, 50).textContent()),
    'its list entry shows the position');
});

test('a general setting is edited on the general page', async () => {
  await w.show('general');
  const general = w.tab('general');
  await w.typeInto(w.named(general, 'light_level'), '7');
  const wrap = w.named(general, 'time_wrap');
  const wrapped = await w.checked(wrap);
  await wrap.click();
  await w.until(async () => (await w.checked(wrap)) !== wrapped, 'the box follows the click');
  assert.deepEqual(await layoutFaults(general, '.editor'), []);
  await w.screenshot('k77lm-general.png');
  await w.show('params');
});

test('the document saved and reopened keeps the edits', async () => {
  await saveDocument(page, session.docs, 'k77lmparams');
  await reopenDocument(page, documentWindow(), 'k77lmparams');
  await w.header('params').waitFor();
  const params = w.tab('params');
  await w.until(async () => (await params.locator('#mod_str').textContent()).trim() === 'КОРДА-77.ЛМ-21', 'the boards');
  assert.match(await busSlot(params, 0).textContent(), /151 - 8 универсальных температурных/);
  await w.show('inputs');
  const inputs = w.tab('inputs');
  assert.match(await item(inputs, 50).textContent(), /Вход Ш1\.01 - PECH/);
  await w.show('general');
  assert.equal(await w.valueOf(w.named(w.tab('general'), 'light_level')), '7');
  await w.show('params');
});

test('it loads into the simulator over TCP as the module writes it and verifies', async () => {
  const image = writtenImage(workFile('k77lmparams.oxf'), memorySize);
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    [`--host=${host}`, '--port=23847', '--address=5', `--mod=${image.mod}`, `--memory=${0x90000}`]);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverTcp(page, host);
  assert.match(await controllerCommand(page, command.load), /^Загрузить конфигурацию в КОРДА-77\.ЛМ/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  assert.match(await controllerCommand(page, command.verify), /^Произвести верификацию конфигурации КОРДА-77\.ЛМ/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-77\.ЛМ.* завершена\.$/);
  await w.screenshot('k77lm-params-verified.png');
});
