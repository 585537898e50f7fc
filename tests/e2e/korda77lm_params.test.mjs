// Browser test of the КОРДА-77.ЛМ modification, inputs and general pages in the real program
// (ordik with korda77lm.so alone): boards and a bus module are chosen, an input of that module and
// a general setting edited; the document is saved and reopened with the edits, loaded over TCP
// into the controller simulator, whose memory then holds what the module writes in-process, and
// verified. Looked at by screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { layoutFaults, reopenDocument, saveDocument, simulatorSuite, revealItem } from './harness.mjs';

let page;
let w;
const suite = await simulatorSuite('ordik-korda77lm-params-e2e-', 'korda77lm', {
  device: 'КОРДА-77.ЛМ',
  opened: s => ({ page, w } = s),
});
const memorySize = 129726;

const busSlot = (params, i) => params.locator('[name="ext_k83"] widget[type="select-dropdown"]').nth(i);
// An input of the tree, nested options included.
const item = (inputs, key) => inputs.locator(`.nav :is(option, ordik-option)[value="${key}"]`);

// An input of the tree: its group opened when closed, then the input clicked and shown.
async function pick(inputs, key, name) {
  const option = item(inputs, key);
  await revealItem(option, option.locator('xpath=..').locator('caption').first());
  await option.click();
  await inputs.locator('h1.caption', { hasText: name }).waitFor();
}

test('the boards and a bus module are chosen on the modification page', async () => {
  await suite.newDocument();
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
  // This module's analog panel has no accounting statistics and no coefficient dialog.
  await inputs.locator('[name="analog"]').waitFor();
  assert.equal(await inputs.locator('[name="stat"], #calc_coeffs').count(), 0);
  assert.doesNotMatch(await inputs.textContent(), /Статистика|Рассчитать/);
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
  await saveDocument(page, suite.session.docs, 'k77lmparams');
  await reopenDocument(page, suite.documentWindow(), 'k77lmparams');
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
  await suite.loadAndVerify('k77lmparams', memorySize);
  await w.screenshot('k77lm-params-verified.png');
});
