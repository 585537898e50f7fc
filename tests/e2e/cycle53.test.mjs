// Browser test of the cyclogram page of the КОРДА-53.2ЛН editor in the real program (ordik with
// korda53_2ln.so alone): in a new document the cyclogram is switched on and stage 1 set up with a
// duration, a jump on an output and a parameter acting on an input, by keys and mouse; kept over
// Save and reopen; loaded into the controller simulator and verified; the page looked at by
// screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  layoutFaults, loadAndVerify, openModule, reopenDocument, saveDocument, skipUnlessReady, startControllerSim, settled, revealItem
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM') || !await skipUnlessReady('ORDIK_CONTROLLER_SIM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
// The modification a new КОРДА-53.2ЛН document is made for.
const controllerMod = '6f01024c0505050100000000000000000000000000000000000000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openModule('ordik-cycle53-e2e-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);
const cycle = () => tab('cycle');
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const field = name => named(cycle().locator('.editor'), name);
const flag = name => cycle().locator(`[name="settings"] [name="${name}"]`);
const menu = name => cycle().locator(`menu[name="${name}"]`);
const jumpCell = (row, cell) => field('jumps').locator('tr').nth(row).locator('td').nth(cell);
const mapCell = (row, cell) => field('map').locator('tr').nth(row).locator('td').nth(cell);
const stateOf = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const checked = async el => (await stateOf(el)).includes('checked');
const valueOf = el => el.evaluate(e => e.value ?? e.textContent);

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

// Waits until the check holds (the page's updates come a moment after the input, later on a
// busy machine).
async function until(check) {
  for (let i = 0; i < 300 && !(await check()); ++i) await page.waitForTimeout(50);
  assert.ok(await check());
}

async function setChecked(el, on) {
  if ((await checked(el)) !== on) await el.click();
  await until(async () => (await checked(el)) === on);
}

// Opens the dropdown EL and clicks its option of VALUE; waits for the dropdown to show it.
async function choose(el, value) {
  await el.click();
  const option = el.locator(`option[value="${value}"]`);
  const text = (await option.textContent()).trim();
  await option.click();
  await until(async () => (await captionOf(el)).trim() === text);
  await el.locator(':scope > popup').waitFor({ state: 'hidden' });
}

// Opens a selector cell's menu and clicks its item of VALUE; waits for the cell to hold it.
async function pick(cell, menuName, value) {
  await cell.click();
  await menu(menuName).locator(`option[value="${value}"]`).click();
  await until(async () => (await cell.getAttribute('value')) === String(value));
  // The next click goes to the page, not to closing the menu.
  await menu(menuName).waitFor({ state: 'hidden' });
}

// A time field: the caret put at its start and the six digits typed over it.
async function typeTime(el, digits) {
  await el.click();
  await page.keyboard.press('Home');
  await page.keyboard.type(digits);
  await settled(page);
}

// Nothing of the page lies outside the window or over another field.
async function checkLayout() {
  assert.deepEqual(await layoutFaults(cycle(), '.expl2', ['label', 'widget', 'input', 'button', 'legend', 'table']), []);
}

// Output W1.02 (341) in use: only outputs in use can make a jump.
const output = 341;
// The first input of the first board.
const input = 1;
// Its name as the parameter's channel list shows it.
let inputName = '';
const captionOf = el => el.locator(':scope > caption').textContent();

test('a new КОРДА-53 document: an output in use, the calculated channels without formulas off', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('outputs').waitFor();
  await header('outputs').click();
  const outputs = tab('outputs');
  const item = outputs.locator(`.nav [value="${output}"]`);
  await item.waitFor({ state: 'attached' });
  await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
  await item.click();
  await outputs.locator('h1.caption', { hasText: 'W1.02' }).waitFor();
  await setChecked(named(outputs, 'enabled'), true);

  // Calculated channels without a formula are refused by the controller.
  await header('calcs').click();
  const calcs = tab('calcs');
  for (let i = 0; i < 24; ++i) {
    await calcs.locator(`.nav [value="${i}"]`).click();
    await calcs.locator('h1.caption', { hasText: `Р${String(i + 1).padStart(2, '0')}` }).waitFor();
    await setChecked(named(calcs, 'enabled'), false);
  }
  await calcs.locator('.nav [value="0"]').click();
});

test('the cyclogram is switched on and stage 1 set up with a jump and a parameter', async () => {
  await header('cycle').click();
  await flag('enabled').waitFor();
  assert.equal(await checked(flag('enabled')), false);
  assert.ok((await stateOf(cycle().locator('.expl'))).includes('disabled'));
  // The list of a cyclogram switched off takes no click.
  assert.ok(await cycle().locator('.nav [value="0"]').isDisabled());
  await screenshot('k53-cycle-off.png');
  await setChecked(flag('enabled'), true);
  await until(async () => !(await stateOf(cycle().locator('.expl'))).includes('disabled'));
  // Pause waits for control from the front panel.
  assert.ok((await stateOf(flag('pause'))).includes('disabled'));
  await setChecked(flag('control'), true);
  await until(async () => !(await stateOf(flag('pause'))).includes('disabled'));

  await cycle().locator('.nav [value="1"]').click();
  await cycle().locator('.editor h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await setChecked(cycle().locator('.editor [name="unit"] [name="enabled"]'), true);
  await field('pos').click();
  await page.keyboard.type('Нагрев');
  await settled(page);
  await until(async () => (await field('pos').inputValue()) === 'Нагрев');
  await setChecked(field('durable'), true);
  await until(async () => !(await stateOf(field('length'))).includes('disabled'));
  await typeTime(field('length'), '001000');
  await until(async () => /^0?0:10:00$/.test(await valueOf(field('length'))));
  await choose(field('next'), 0);

  // Jump 1: output W1.02 switches to the stage "Стадия ОЖ".
  await pick(jumpCell(1, 0), 'chan_list', output + 1);
  await pick(jumpCell(1, 1), 'stage_list', 0);
  assert.match(await jumpCell(1, 0).textContent(), /W1\.02/);
  assert.equal((await jumpCell(1, 1).textContent()).trim(), 'Стадия ОЖ');

  // Parameter 2: the first input, taken out of the blockings 10 seconds into the stage.
  await choose(field('map_num'), 1);
  await choose(field('map_chan'), input);
  inputName = (await captionOf(field('map_chan'))).trim();
  assert.notEqual(inputName, 'нет');
  await until(async () => (await mapCell(1, 0).getAttribute('menu')) === "menu.popup[name='inp_act']");
  await pick(mapCell(1, 0), 'inp_act', 1);
  assert.equal((await mapCell(1, 0).textContent()).trim(), 'Исключить из блокировок');
  await typeTime(mapCell(1, 1), '000010');
  await until(async () => /^0?0:00:10$/.test((await mapCell(1, 1).textContent()).trim()));
  await until(async () => (await field('map_num').locator('option[value="1"]').getAttribute('active')) !== null);
  await screenshot('k53-cycle-stage.png');
  await checkLayout();

  // Another stage shown and stage 1 again: the model kept what the panel showed.
  await cycle().locator('.nav [value="2"]').click();
  await cycle().locator('.editor h1.caption', { hasText: 'Стадия 2' }).waitFor();
  await cycle().locator('.nav [value="1"]').click();
  await cycle().locator('.editor h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await until(async () => (await field('pos').inputValue()) === 'Нагрев');
  await until(async () => /W1\.02/.test(await jumpCell(1, 0).textContent()));
  await until(async () => (await field('map_num').locator('option[value="1"]').getAttribute('active')) === '');
  assert.equal(await cycle().locator('.nav [value="1"]').getAttribute('active'), '');
});

test('Save and reopen keep the cyclogram and its stage', async () => {
  await saveDocument(page, session.docs, 'cycle53');
  await reopenDocument(page, documentWindow(), 'cycle53.oxf');
  await header('cycle').click();
  await until(async () => checked(flag('enabled')));
  assert.ok(await checked(flag('control')));
  await cycle().locator('.nav [value="1"]').click();
  await cycle().locator('.editor h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await until(async () => (await field('pos').inputValue()) === 'Нагрев');
  await until(async () => checked(field('durable')));
  await until(async () => /^0?0:10:00$/.test(await valueOf(field('length'))));
  await until(async () => /W1\.02/.test(await jumpCell(1, 0).textContent()));
  await choose(field('map_num'), 1);
  await until(async () => (await captionOf(field('map_chan'))).trim() === inputName);
  await until(async () => (await mapCell(1, 0).textContent()).trim() === 'Исключить из блокировок');
  await screenshot('k53-cycle-reopened.png');
});

test('the reopened document loads into the controller and verifies', async () => {
  assert.match(await loadAndVerify(page, host, 'КОРДА-53.2ЛН'), /^Верификация конфигурации КОРДА-53\.2ЛН.* завершена\.$/);
});
