// Browser tests of the КОРДА-46.Т editor window in the real program (ordik with korda46t.so): a
// new document shows the strip of thirteen tabs on one line, tabs switch by mouse and keyboard,
// a real-number field on «Входы» refuses letters and a sixth digit before the point, a double click
// on a validation record opens the page and focuses the field,
// and the editor comes back after Save, close and reopen. What the program holds is read from its
// mirror after each step: the selected header and the expanded page are the program's state.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, skipUnlessReady, korda46tProgram, startOrdik, typeFileName, tabShown, waitForFile, checkTabStrip, settled } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-editor-e2e-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);
const docs = fs.realpathSync(work);
// Screenshots to look at (kept when ORDIK_SHOTS names a folder).
const shots = process.env.ORDIK_SHOTS || '';

const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['regs', 'Регуляторы'], ['commands', 'Команды'], ['cycle', 'Циклограмма'],
  ['trends', 'Тренды'], ['trends_groups', 'Группы трендов'], ['msch', 'Мнемосхемы'],
  ['network', 'Настройки связи'], ['general', 'Общие'],
];

let context;
let page;
let program;

before(async () => {
  program = await startOrdik(korda46tProgram(path.join(work, 'bin')), { cwd: work, settings });
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(program.url);
  await page.locator('.window.main menu.menubar').waitFor();
});

after(async () => {
  program?.child.kill('SIGTERM');
  await context?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const main = () => page.locator('.window.main');
const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const pageOf = panel => editor().locator(`.tabs > div[name="${panel}"]`);

// The tab the program shows, and its page visible.
async function shown(panel) {
  await tabShown(page, editor(), panel);
  assert.ok(await pageOf(panel).isVisible());
}

async function newDocument() {
  await main().locator('.toolbar button[command="57600"]').click();
  await header('params').waitFor();
}

test('a new КОРДА-46.Т document shows its editor with thirteen tabs on one line', async () => {
  await newDocument();
  await shown('params');
  await checkTabStrip(editor(), tabs);
  // The editor fills its document window under the title bar.
  const doc = await documentWindow().boundingBox();
  const ed = await editor().locator('.tabs').boundingBox();
  assert.ok(ed.width >= doc.width - 16 && ed.height >= doc.height - 48, JSON.stringify({ doc, ed }));
  if (shots) await page.screenshot({ path: path.join(shots, 'editor.png') });
});

test('tabs switch by mouse', async () => {
  for (const panel of ['outputs', 'general', 'inputs', 'params']) {
    await header(panel).click();
    await shown(panel);
  }
});

test('tabs switch by keyboard: Ctrl+Tab goes round, with Shift backwards', async () => {
  await header('trends_groups').click();
  await shown('trends_groups');
  const steps = [
    ['Control+Tab', 'msch'], ['Control+Tab', 'network'], ['Control+Tab', 'general'], ['Control+Tab', 'params'],
    ['Control+Shift+Tab', 'general'], ['Control+Shift+Tab', 'network'],
  ];
  for (const [key, panel] of steps) {
    await page.keyboard.press(key);
    await shown(panel);
  }
  if (shots) await page.screenshot({ path: path.join(shots, 'editor-network.png') });
});

const inputs = () => pageOf('inputs');
const inputField = name => inputs().locator(`[name="${name}"]`).first();
const isChecked = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' ').includes('checked') || e.checked === true);

// Clears a field with the keyboard and types TEXT; waits until it shows SHOWN.
async function typeOver(field, text, shown) {
  await field.click();
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([el, v]) => el.value === v, [await field.elementHandle(), shown]).catch(async e => {
    throw new Error(`shows "${await field.inputValue()}", not "${shown}"`, { cause: e });
  });
}

test('a real-number field of the inputs page refuses letters and a sixth digit before the point', async () => {
  await header('inputs').click();
  await shown('inputs');
  await inputs().locator('.nav option[value="1"]').click();
  await inputField('pos').waitFor();
  if (!(await isChecked(inputField('enabled')))) await inputField('enabled').click();
  await typeOver(inputField('low'), '12a3456', '12345');
  await typeOver(inputField('low'), '-1x2,5', '-12,5');
  // The program holds the value: it is shown again after another input was chosen.
  await inputs().locator('.nav option[value="2"]').click();
  await inputs().locator('.nav option[value="1"]').click();
  await page.waitForFunction(el => /^-12,5/.test(el.value), await inputField('low').elementHandle());
});

test('a double click on a validation record opens its page and focuses its field', async () => {
  // A thermocouple input whose scale starts below absolute zero.
  const type = inputField('type');
  await type.click();
  await type.locator('option[value="0"]').click();
  await typeOver(inputField('low'), '-500', '-500');
  await header('general').click();
  await shown('general');

  await page.keyboard.press('F2');
  const dialog = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  const row = dialog.locator('.row', { hasText: 'абсолютный нуль' });
  await row.dblclick();
  await dialog.waitFor({ state: 'detached' });
  await shown('inputs');
  await page.waitForFunction(el => el.getRootNode().activeElement === el, await inputField('low').elementHandle());
  assert.match(await inputField('low').inputValue(), /^-500/);
});

test('trend groups: with none the page says how one is added; an added group is highlighted and editable', async () => {
  await header('trends_groups').click();
  await shown('trends_groups');
  const groups = pageOf('trends_groups');
  const nav = groups.locator('.nav');
  const hint = groups.locator('[name="add_hint"]');
  const count = nav.locator('input[name="group_count"]');
  const name = groups.locator('.editor [name="pos"]');
  const current = () => nav.evaluate(n => [...n.querySelectorAll('ordik-option, option')]
    .filter(o => o.matches('[data-state~="current"]')).map(o => o.getAttribute('value')).join());
  await hint.waitFor({ state: 'visible' });
  assert.match(await hint.textContent(), /добавить группу.*«Группы трендов»/);
  assert.equal(await count.inputValue(), '0');
  assert.equal(await name.isVisible(), false);
  assert.equal(await current(), '');
  if (shots) await page.screenshot({ path: path.join(shots, 'editor-trend-groups-empty.png') });

  // The user types a count of 1 and opens the group.
  await count.click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('1');
  await page.keyboard.press('Tab');
  await nav.locator('ordik-option[value="0"]').waitFor({ state: 'visible' });
  await nav.locator('ordik-option[value="0"]').click();
  await name.waitFor({ state: 'visible' });
  await page.waitForFunction(n => [...n.querySelectorAll('ordik-option, option')]
    .filter(o => o.matches('[data-state~="current"]')).map(o => o.getAttribute('value')).join() === '0',
    await nav.elementHandle());
  assert.equal(await hint.isVisible(), false);
  await name.click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('Котел');
  await page.waitForFunction(e => (e.value ?? e.textContent) === 'Котел', await name.elementHandle());
  if (shots) await page.screenshot({ path: path.join(shots, 'editor-trend-groups-one.png') });

  // Back to none: the group's fields go and the hint is shown again.
  await count.click();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('0');
  await page.keyboard.press('Tab');
  await hint.waitFor({ state: 'visible' });
  assert.equal(await name.isVisible(), false);
});

test('Save, close and reopen bring the editor back', async () => {
  await page.keyboard.press('Control+s');
  // A new configuration is validated first; its records are shown and saving goes on.
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([validation.waitFor(), fileDialog.waitFor()]);
  if (await validation.count()) {
    await validation.locator('button', { hasText: 'Продолжить' }).click();
  }
  await typeFileName(page, 'plant');
  const file = path.join(docs, 'plant.oxf');
  await waitForFile(file);
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'plant.oxf');
  await header('params').waitFor();
  await shown('params');
  assert.equal(await editor().locator('.tabs > .strip > [panel]').count(), 13);
  await header('regs').click();
  await shown('regs');
});
