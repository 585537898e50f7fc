// Browser tests of the inputs and external channels pages of the КОРДА-53.2ЛН editor in the real
// program (ordik with korda53_2ln.so alone): boards chosen on «Модификация» fill the input tree; an
// analog, a pulse and a discrete input and an external channel are edited, saved, closed and
// reopened; the pages are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openModule, retype, skipUnlessReady, typeFileName, waitForFile, settled, revealItem } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openModule('ordik-inputs53-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const params = () => editor().locator('.tabs > div[name="params"]');
const inputs = () => editor().locator('.tabs > div[name="inputs"]');
const exts = () => editor().locator('.tabs > div[name="exts"]');
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const nav = scope => scope.locator('.nav');
const block = name => inputs().locator(`[name="${name}"]`).first();
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });

// A number field: its text replaced key by key, and read back.
async function typeNumber(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([el, v]) => (el.value ?? el.textContent) === v, [await field.elementHandle(), text]);
}
const numberOf = field => field.evaluate(el => el.value ?? el.textContent);
// Waits until the check holds (the page's updates come a moment after the click).
async function until(check) {
  for (let i = 0; i < 100 && !(await check()); ++i) await page.waitForTimeout(50);
  assert.ok(await check());
}
// Waits until the text field shows TEXT.
async function untilText(field, text) {
  for (let i = 0; i < 100 && (await field.inputValue()) !== text; ++i) await page.waitForTimeout(50);
  assert.equal(await field.inputValue(), text);
}

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

// Picks the option of a dropdown by its value, as a user clicks it open and chooses.
async function choose(dropdown, value) {
  const option = dropdown.locator(`option[value="${value}"]`);
  const text = (await option.textContent()).trim();
  await dropdown.click();
  await option.click();
  await page.waitForFunction(([el, t]) => el.querySelector('caption')?.textContent.trim() === t,
    [await dropdown.elementHandle(), text]);
}

const caption = async dropdown => (await dropdown.locator('caption').first().textContent()).trim();
const states = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const checked = box => box.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked') || el.checked === true || el.hasAttribute('checked'));
const disabled = async el => (await states(el)).includes('disabled');
const untilEnabled = async el => page.waitForFunction(e => !(e.getAttribute('data-state') || '').split(' ').includes('disabled'), await el.elementHandle());

// The item of KEY in a list or tree.
const item = (scope, key) => nav(scope).locator(`:is(option, ordik-option)[value="${key}"]`);

// An input of the tree: its group opened when closed, then the input clicked and shown.
async function pick(key) {
  const option = item(inputs(), key);
  await revealItem(option, option.locator('xpath=..').locator('caption').first());
  await option.click();
  const name = (await option.textContent()).trim().split(' ').slice(0, 2).join(' ');
  await inputs().locator('h1.caption', { hasText: name }).waitFor();
}

// A board on a slot of «Собственные входные модули».
async function setBoard(slot, code) {
  await choose(params().locator('fieldset[name="inps"] widget.module').nth(slot), code);
}

test('boards chosen on «Модификация» fill the tree of «Входы»', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  // Slot 0 holds the universal board: inputs 0-7.
  await setBoard(1, 1); // 16 contact inputs: 16-31
  await setBoard(2, 21); // 8 pulse inputs: 32-39
  await header('inputs').click();
  await item(inputs(), 32).waitFor({ state: 'attached' });
  const groups = await nav(inputs()).locator(':scope > :is(option, ordik-option) > caption').allTextContents();
  assert.equal(groups.length, 4, groups.join('\n'));
  assert.match(groups[0], /\(У1\)/);
  assert.match(groups[1], /\(ДД\)/);
  assert.match(groups[2], /\(И\)/);
  await pick(0);
  await inputs().locator('h1.caption', { hasText: 'Вход 01.01' }).waitFor();
  await screenshot('inputs53-list.png');
});

test('an analog input takes a kind, calibration, scale and set points', async () => {
  await pick(1);
  await inputs().locator('h1.caption', { hasText: 'Вход 01.02' }).waitFor();
  if (!(await checked(named(inputs(), 'enabled')))) await named(inputs(), 'enabled').click();
  await retype(page, named(inputs(), 'pos'), 'Котел');
  await choose(named(inputs(), 'type'), 3);
  assert.equal(await caption(named(inputs(), 'type')), 'Токовый');
  assert.ok(!(await disabled(named(inputs(), 'dsc'))));
  await choose(named(block('analog'), 'calibr'), 1);
  assert.ok(await disabled(named(block('analog'), 'oversize_set')));
  await typeNumber(named(block('analog'), 'low'), '0');
  await typeNumber(named(block('analog'), 'high'), '250');
  const boxes = block('analog').locator('[name="limits"] [name="lim_butt"]');
  const values = block('analog').locator('[name="limits"] [name="lim"]');
  assert.ok(await disabled(values.nth(2)));
  await boxes.nth(2).click(); // H
  await untilEnabled(values.nth(2));
  await typeNumber(values.nth(2), '200');
  // The tree names the kind at once.
  await item(inputs(), 1).filter({ hasText: /^Вход 01\.02 Т$/ }).waitFor();
  await screenshot('inputs53-analog.png');
  // Used as discrete, the analog block gives way to the discrete one.
  await named(inputs(), 'dsc').click();
  await block('discr').waitFor();
  assert.ok(!(await block('analog').isVisible()));
  assert.ok(await disabled(named(inputs(), 'type')));
  await screenshot('inputs53-emulated.png');
  await named(inputs(), 'dsc').click();
  await block('analog').waitFor();
});

test('a pulse input enables its set point and reset with the running total', async () => {
  await pick(32);
  await block('pulse').waitFor();
  assert.equal(await caption(named(inputs(), 'type')), 'Импульсный');
  const lim = block('pulse').locator('[name="special"] [name="lim"]');
  assert.ok(await disabled(lim));
  await named(block('pulse'), 'total').click();
  await untilEnabled(lim);
  await typeNumber(lim, '500');
  await typeNumber(named(block('pulse'), 'freq'), '12,5');
  await screenshot('inputs53-pulse.png');
});

test('a discrete input takes its contacts, set-point text and button', async () => {
  await pick(16);
  await block('discr').waitFor();
  assert.equal(await caption(named(inputs(), 'type')), 'Дискретный');
  await choose(named(block('discr'), 'nz'), 'true');
  await retype(page, named(block('discr'), 'limit_val'), 'АВАР');
  await screenshot('inputs53-discrete.png');
  await choose(named(block('discr'), 'butt'), 2);
  assert.ok(await disabled(named(inputs(), 'alarm_field')));
  await choose(named(block('discr'), 'butt'), 0);
  assert.ok(!(await disabled(named(inputs(), 'alarm_field'))));
});

test('an external channel goes in use on a bus device', async () => {
  await header('exts').click();
  await item(exts(), 3).click();
  await exts().locator('h1.caption', { hasText: 'Внешний канал В4' }).waitFor();
  assert.ok(!(await checked(named(exts(), 'enabled'))));
  await named(exts(), 'enabled').click();
  await choose(named(exts(), 'devnum'), 22);
  await typeNumber(named(exts(), 'devpos'), '7');
  await retype(page, named(exts(), 'pos'), 'Уровень');
  await choose(named(exts(), 'type'), 1);
  assert.ok(await disabled(named(exts(), 'Umin')));
  assert.ok(!(await disabled(named(exts(), 'inv'))));
  await screenshot('extern53.png');
  await item(exts(), 4).click();
  await page.waitForFunction(el => el.hasAttribute('active'), await item(exts(), 3).elementHandle());
});

test('Save, close and reopen keep the edited inputs and channel', async () => {
  // The texts as the model keeps them (in the controller's letters).
  await header('inputs').click();
  await pick(1);
  await inputs().locator('h1.caption', { hasText: 'Вход 01.02' }).waitFor();
  const name = await named(inputs(), 'pos').inputValue();
  assert.notEqual(name, '');
  await pick(16);
  await inputs().locator('h1.caption', { hasText: 'Вход 02.01' }).waitFor();
  const limitText = await named(block('discr'), 'limit_val').inputValue();
  assert.notEqual(limitText, '');
  await header('exts').click();
  await item(exts(), 3).click();
  await until(async () => (await named(exts(), 'pos').inputValue()) !== '');
  const channelName = await named(exts(), 'pos').inputValue();
  await page.keyboard.press('Control+s');
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([dialog('Ошибки конфигурации').waitFor(), fileDialog.waitFor()]);
  if (await dialog('Ошибки конфигурации').count())
    await dialog('Ошибки конфигурации').locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, 'plant53');
  await waitForFile(path.join(session.docs, 'plant53.oxf'));
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'plant53.oxf');
  await header('inputs').click();
  await pick(1);
  await inputs().locator('h1.caption', { hasText: 'Вход 01.02' }).waitFor();
  await screenshot('inputs53-reopened.png');
  await untilText(named(inputs(), 'pos'), name);
  await until(async () => (await caption(named(inputs(), 'type'))) === 'Токовый');
  await until(async () => (await numberOf(named(block('analog'), 'high'))) === '250');
  await until(() => checked(block('analog').locator('[name="limits"] [name="lim_butt"]').nth(2)));
  await until(async () => (await numberOf(block('analog').locator('[name="limits"] [name="lim"]').nth(2))) === '200');
  await pick(32);
  await until(() => checked(named(block('pulse'), 'total')));
  await until(async () => (await numberOf(block('pulse').locator('[name="special"] [name="lim"]'))) === '500');
  await pick(16);
  await untilText(named(block('discr'), 'limit_val'), limitText);
  await until(async () => (await caption(named(block('discr'), 'nz'))) === 'НЗ');

  await header('exts').click();
  await item(exts(), 3).click();
  await untilText(named(exts(), 'pos'), channelName);
  await until(() => checked(named(exts(), 'enabled')));
  await until(async () => (await caption(named(exts(), 'devnum'))) === '22');
  await until(async () => (await numberOf(named(exts(), 'devpos'))) === '7');
});
