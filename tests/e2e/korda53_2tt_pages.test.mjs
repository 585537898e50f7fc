// Browser test of the КОРДА-53.2ТТ editor pages in the real program (ordik with korda53_2tt.so
// alone): a new document in its eleven tabs; the firmware version changed on the modification page
// with the "Мнемосхемы" tab following at once; an input named, a regulator set up and a stage
// parameter driving it in hand mode with a target, the regulator copied onto another loop, an
// output formula built in the formula dialog by keys and mouse (a press in a bracket selecting
// there only); kept over Save and reopen; loaded into the controller simulator over TCP and
// verified; every page looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  checkTabStrip, chooseShown, layoutFaults, loadAndVerify, openModule, reopenDocument, saveDocument, setChecked as setBox,
  skipUnlessReady, startControllerSim, stateOf, tabShown, until as untilHolds, settled,
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM') || !await skipUnlessReady('ORDIK_CONTROLLER_SIM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
// The controller: firmware 2.08 of sign 112 and type 2, boards 5-5-5, and 1-0-0-4 (current outputs
// in the last own output slot, as the document is given below).
const ttMod = '70020249' + '050505' + '01000004' + '0000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, ttMod);
  session = await openModule('ordik-k53tt-pages-e2e-', 'korda53_2tt');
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
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const checked = async el => (await stateOf(el)).includes('checked');
const disabled = async el => (await stateOf(el)).includes('disabled');
const valueOf = el => el.evaluate(e => e.value ?? e.textContent);
const captionOf = el => el.locator(':scope > caption').textContent();

const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['iface', 'Интерфейсные группы'],
  ['msch', 'Мнемосхемы'], ['network', 'Настройки связи'], ['general', 'Общие'],
];

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda53_2tt-${name}.png`) });
}

const until = check => untilHolds(page, check);
const setChecked = (el, on) => setBox(page, el, on);
const choose = (el, value) => chooseShown(page, el, value);

async function showItem(scope, value, caption) {
  const item = scope.locator(`.nav [value="${value}"]`);
  await item.waitFor({ state: 'attached' });
  if (!(await item.isVisible())) {
    // A closed branch hides its items: a click on its mark opens it.
    const box = await item.locator('xpath=..').boundingBox();
    await page.mouse.click(box.x + 4, box.y + 7);
    await item.waitFor();
  }
  await item.click();
  await scope.locator('h1.caption', { hasText: caption }).waitFor();
}

// The text a field holds after typing TEXT over it with the keyboard.
async function typeOver(el, text) {
  await el.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
}

test('New makes a КОРДА-53.2ТТ document in eleven tabs', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('params').waitFor();
  await tabShown(page, editor(), 'params');
  await checkTabStrip(editor(), tabs);
  assert.match(await documentWindow().locator(':scope > .titlebar .title').textContent(), /^КОРДА-53\.2ТТ-/);
  const versions = await tab('params').locator('#ver_po option').evaluateAll(os => os.map(o => o.textContent.trim()));
  assert.deepEqual(versions, ['1.00', '1.01', '1.02', '1.03', '1.04', '1.05', '1.06', '1.07', '1.08', '2.08']);
  assert.equal(await tab('params').locator('[name="ext_k84"], [name="ext_etu"]').count(), 0);
});

test('the version chosen on the modification page switches the scheme tab at once', async () => {
  const version = tab('params').locator('#ver_po');
  for (const [value, on] of [['1C', false], ['1D', true], ['1B', false], ['2I', true]]) {
    await choose(version, value);
    await until(async () => (await disabled(header('msch'))) === !on);
  }
  await choose(version, '1C');
  await until(() => disabled(header('msch')));
  await screenshot('params-1.02');
  // A switched-off tab takes no click.
  await header('msch').click({ force: true });
  await tabShown(page, editor(), 'params');
  await choose(version, '2I');
  await until(async () => !(await disabled(header('msch'))));
  // "4 - 8 токовых выходов" in the last own output slot gives the regulators current outputs.
  await choose(tab('params').locator('[name="outs"] widget[type="select-dropdown"]').nth(2), 4);
  await screenshot('params');
});

test('an input is named and has no LED or accounting fields', async () => {
  await header('inputs').click();
  await tabShown(page, editor(), 'inputs');
  const inputs = tab('inputs');
  await showItem(inputs, 0, 'Вход 01.01');
  await setChecked(named(inputs, 'enabled'), true);
  await typeOver(named(inputs, 'pos'), 'Шлюз');
  await until(async () => (await valueOf(named(inputs, 'pos'))) === 'Шлюз');
  assert.equal(await inputs.locator('[name="led"], [name="stat"]').count(), 0);
  await screenshot('inputs');
});

test('a regulator measures the input and drives a current output', async () => {
  await header('regs').click();
  await tabShown(page, editor(), 'regs');
  const regs = tab('regs');
  await showItem(regs, 0, 'Регулятор 1');
  await setChecked(named(regs, 'enabled'), true);
  await choose(named(regs, 'out'), 139);
  await choose(regs.locator('[name="int_loop"] [name="chan"]').first(), 1);
  assert.equal(await regs.locator('[name="net_num"]').count(), 0);
  await screenshot('regs');
});

test('a regulator copied onto another loop keeps that loop\'s number', async () => {
  const regs = tab('regs');
  const chan = () => regs.locator('[name="int_loop"] [name="chan"]').first();
  await page.locator('.window.main .toolbar button[command="57634"]').click();
  await showItem(regs, 2, 'Регулятор 3');
  assert.ok(!(await checked(named(regs, 'enabled'))));
  await page.locator('.window.main .toolbar button[command="57637"]').click();
  await until(async () => (await checked(named(regs, 'enabled'))) && /Вход 01\.01/.test(await captionOf(chan())));
  await regs.locator('h1.caption', { hasText: 'Регулятор 3' }).waitFor();
  // Its own output, so that the two loops do not share one.
  await choose(named(regs, 'out'), 140);
  await screenshot('regs-pasted');
  await showItem(regs, 0, 'Регулятор 1');
  await showItem(regs, 2, 'Регулятор 3');
  await until(async () => (await checked(named(regs, 'enabled'))) && /Вход 01\.01/.test(await captionOf(chan())));
});

test('a stage parameter drives the regulator in hand mode with a target', async () => {
  await header('cycle').click();
  await tabShown(page, editor(), 'cycle');
  const cycle = tab('cycle');
  const field = name => named(cycle.locator('.editor'), name);
  await setChecked(cycle.locator('[name="settings"] [name="enabled"]'), true);
  await showItem(cycle, 1, 'Стадия 1');
  await setChecked(cycle.locator('.editor [name="unit"] [name="enabled"]'), true);
  await choose(field('map_num'), 2);
  await choose(field('map_chan'), 155);
  // The mode "Нет": only the mode is open.
  assert.ok(!(await disabled(field('map_mode'))));
  assert.ok(await disabled(field('map_set_target')));
  await choose(field('map_mode'), 1);
  await until(async () => !(await disabled(field('map_set_target'))));
  await setChecked(field('map_set_target'), true);
  await until(async () => !(await disabled(field('map_target'))));
  await typeOver(field('map_target'), '42,5');
  await until(async () => /^42,50?$/.test(await valueOf(field('map_target'))));
  assert.equal((await field('map_target_value').textContent()).trim(), '');
  // In auto mode the target shows in the units of the regulator's channel (0 to 100 here).
  await choose(field('map_mode'), 2);
  await until(async () => (await field('map_target_value').textContent()).trim() === '(42.50)');
  assert.ok(await disabled(field('map_func')));
  await choose(field('map_mode'), 1);
  await until(async () => (await field('map_target_value').textContent()).trim() === '');
  await screenshot('cycle');
  assert.deepEqual(await layoutFaults(cycle, '.expl2', ['label', 'widget', 'input', 'button', 'legend', 'table']), []);
});

test('an output formula is built in the formula dialog by keys and mouse', async () => {
  await header('outputs').click();
  await tabShown(page, editor(), 'outputs');
  const outputs = tab('outputs');
  await showItem(outputs, 104, 'W1.01');
  await setChecked(named(outputs, 'enabled'), true);
  assert.equal(await outputs.locator('[name="is_memblock"]').count(), 0);
  const kinds = await named(outputs, 'type').locator('option').evaluateAll(os => os.map(o => o.textContent.trim()));
  assert.deepEqual(kinds, ['Сигнальный', 'Дискретное регулирование', 'ШИМ']);
  await screenshot('outputs');
  await named(outputs, 'fedit1').click();
  const d = dialog('Редактирование формулы выхода');
  await d.waitFor();
  const groups = await d.locator('[name="chan_sel"] option').evaluateAll(os => os.map(o => o.textContent.trim()));
  assert.deepEqual(groups, ['Входные каналы', 'Расчетные каналы', 'Дискретные выходы']);
  const source = d.locator('[name="chans"]');
  await source.locator('option').first().waitFor();
  // The mouse picks the first input's L; the keyboard moves on to its H, added by a double click.
  await source.locator('option[value="1"]').click();
  await d.locator('[name="add1"]').click();
  await source.locator('option[value="1"]').click();
  await page.keyboard.press('ArrowDown');
  await until(async () => (await source.locator('option[value="2"]').evaluate(o =>
    (o.getAttribute('data-state') || '').split(' ').includes('current'))));
  await source.locator('option[value="2"]').dblclick();
  const br1 = d.locator('[name="br1"]');
  const br2 = d.locator('[name="br2"]');
  await page.waitForFunction(el => el.querySelectorAll('option').length === 2, await br1.elementHandle());
  // A plain press in a bracket selects there and nowhere else: nothing is added or removed.
  const currentIn = list => list.evaluate(l => [...l.querySelectorAll('option')]
    .findIndex(o => (o.getAttribute('data-state') || '').split(' ').includes('current')));
  const values = list => list.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value')));
  const second = await values(br2);
  const secondCurrent = await currentIn(br2);
  assert.notEqual(await currentIn(br1), 0);
  await br1.locator('option[value="1"]').click();
  await until(async () => (await currentIn(br1)) === 0);
  assert.deepEqual(await values(br1), ['1', '2']);
  assert.deepEqual(await values(br2), second);
  assert.equal(await currentIn(br2), secondCurrent);
  assert.ok(!(await disabled(d.locator('[name="del1"]'))));
  await screenshot('formula-dialog');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await until(async () => /Вход 01\.01/.test(await valueOf(named(outputs, 'formula1'))));
  assert.equal((await named(outputs, 'fstate1').textContent()).trim(), '');
});

test('the calculated channels without a formula are switched off', async () => {
  await header('calcs').click();
  await tabShown(page, editor(), 'calcs');
  const calcs = tab('calcs');
  for (let i = 0; i < 24; ++i) {
    await showItem(calcs, i, `Р${String(i + 1).padStart(2, '0')}`);
    await setChecked(named(calcs, 'enabled'), false);
  }
  assert.equal(await calcs.locator('[name="led"], [name="stat"]').count(), 0);
  await screenshot('calcs');
  // A table channel: its grid's header cells carry no tooltip.
  await showItem(calcs, 23, 'Р24');
  await setChecked(named(calcs, 'enabled'), true);
  await choose(named(calcs, 'type'), 2);
  const grid = named(calcs, 'table_points');
  await grid.waitFor({ state: 'visible' });
  const cells = await grid.locator('th').evaluateAll(ths => ths.slice(0, 3).map(th => [th.textContent.trim(),
    th.getAttribute('title')]));
  assert.deepEqual(cells, [['Точка', null], ['Значение X', null], ['Значение Y', null]]);
  await screenshot('calcs-table');
  await choose(named(calcs, 'type'), 0);
  await setChecked(named(calcs, 'enabled'), false);
});

test('every page fits the window', async () => {
  for (const [name] of tabs) {
    await header(name).click();
    await tabShown(page, editor(), name);
    await page.waitForTimeout(200);
    await screenshot(`tab-${name}`);
  }
  await header('params').click();
  await tabShown(page, editor(), 'params');
});

test('Save and reopen keep the input, the regulators, the stage parameter and the formula', async () => {
  const file = await saveDocument(page, session.docs, 'k53tt');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /Шлюз/);
  assert.match(saved, /mode="hand"|<mode>hand</);
  assert.match(saved, /target="42\.5"|<target>42\.5</);
  await reopenDocument(page, documentWindow(), 'k53tt.oxf');
  await header('cycle').click();
  await tabShown(page, editor(), 'cycle');
  const cycle = tab('cycle');
  const field = name => named(cycle.locator('.editor'), name);
  await showItem(cycle, 1, 'Стадия 1');
  await choose(field('map_num'), 2);
  await until(async () => /Регулятор 1/.test(await captionOf(field('map_chan'))));
  await until(async () => (await captionOf(field('map_mode'))).trim() === 'Р');
  assert.ok(await checked(field('map_set_target')));
  assert.match(await valueOf(field('map_target')), /^42,50?$/);
  await header('outputs').click();
  await tabShown(page, editor(), 'outputs');
  await showItem(tab('outputs'), 104, 'W1.01');
  await until(async () => /Вход 01\.01/.test(await valueOf(named(tab('outputs'), 'formula1'))));
  await header('regs').click();
  await tabShown(page, editor(), 'regs');
  const regs = tab('regs');
  await showItem(regs, 2, 'Регулятор 3');
  await until(async () => (await checked(named(regs, 'enabled')))
    && /Вход 01\.01/.test(await captionOf(regs.locator('[name="int_loop"] [name="chan"]').first())));
});

test('the reopened document loads into the controller over TCP and verifies', async () => {
  assert.match(await loadAndVerify(page, host, 'КОРДА-53.2ТТ'), /^Верификация конфигурации КОРДА-53\.2ТТ.* завершена\.$/);
});
