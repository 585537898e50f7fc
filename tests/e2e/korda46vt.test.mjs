// A КОРДА-46.ВТ document in the real program: made new, saved and opened again, its report in the
// print view, loaded into the controller simulator over TCP and verified, and read back into a new
// document that saves as the same file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { answerBox, chooseMenu, chooseOption, layoutFaults, retype, exchangeOverTcp, loadAndVerify, openModule, passValidation, printReport, reopenDocument,
  saveDocument, skipUnlessReady, startControllerSim, tabShown, transferDone, typeFileName, waitForFile,
  watchTitles } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The controller: firmware 1.02 of type 3, explosion-proof board 60, the 12-input discrete external
// module with its 6 outputs, as the document has it once the module is added.
const vtMod = '5603014300' + '3c0001060000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, extract: 32778, verify: 32779, params: 32780, exportHtml: 32784 };
const units = ['Модификация', 'Входные модули', 'Расчетные каналы', 'Выходные каналы', 'Внешние каналы', 'Команды',
  'Циклограмма', 'Тренды', 'Группы трендов', 'Мнемосхемы', 'Настройки связи', 'Общие настройки'];

let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, vtMod);
  session = await openModule('ordik-k46vt-e2e-', 'korda46vt');
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const child = () => page.locator('.window.child:not(.embedded)');
const title = w => w.locator(':scope > .titlebar .title');
const workFile = name => path.join(session.docs, name);

const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
// Whether the program holds the control disabled.
const held = locator => locator.evaluate(e => (e.getAttribute('data-state') || '').split(' ').includes('disabled'));

async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda46vt-${name}.png`) });
}

test('New makes a КОРДА-46.ВТ document of the newest firmware', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-46\.ВТ-22Ex/);
  await shot('new');
});

test('the document shows twelve tabs without "Регуляторы", and the general page its lock flags', async () => {
  await header('params').waitFor();
  assert.deepEqual(await editor().locator('.tabs > .strip > [panel]').allTextContents(), ['Модификация', 'Входы',
    'Расчетные каналы', 'Выходы', 'Внешние каналы', 'Команды', 'Циклограмма', 'Тренды', 'Группы трендов',
    'Мнемосхемы', 'Настройки связи', 'Общие']);
  assert.equal(await editor().locator('.tabs > div[name="regs"]').count(), 0);
  await shot('params');
  await header('general').click();
  await tabShown(page, editor(), 'general');
  const blocks = editor().locator('[name="blocks"]');
  const confirm = editor().locator('[name="blocks_confirm"]');
  assert.equal(await held(confirm), false);
  await blocks.click();
  await page.waitForFunction(e => (e.getAttribute('data-state') || '').includes('disabled'), await confirm.elementHandle());
  await shot('general');
  await blocks.click();
  await page.waitForFunction(e => !(e.getAttribute('data-state') || '').includes('disabled'), await confirm.elementHandle());
  await header('params').click();
  await tabShown(page, editor(), 'params');
});

const panelOf = name => editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const checked = box => box.evaluate(e => (e.getAttribute('data-state') || '').split(' ').includes('checked'));
async function waitState(field, state, on = true) {
  await page.waitForFunction(([e, s, want]) => (e.getAttribute('data-state') || '').split(' ').includes(s) === want,
    [await field.elementHandle(), state, on]);
}
// Opens the item of value KEY in the list page PANEL and ticks its "Активен" box.
async function enableItem(panel, key, caption) {
  await panel.locator(`.nav option[value="${key}"]`).click();
  await panel.locator('h1.caption', { hasText: caption }).waitFor();
  if (!(await checked(named(panel, 'enabled')))) await named(panel, 'enabled').click();
  await waitState(named(panel, 'enabled'), 'checked');
}
const fields = ['label', 'widget', 'input', 'button', 'legend'];

test('the external discrete module brings its twelve inputs 18-29 to the inputs page', async () => {
  const params = panelOf('params');
  await chooseOption(params.locator('[name="ext_k83"] widget'), 1);
  await page.locator('#mod_str', { hasText: /КОРДА-46\.ВТ/ }).waitFor();
  await header('inputs').click();
  await tabShown(page, editor(), 'inputs');
  const nav = panelOf('inputs').locator('.nav');
  await nav.locator('option[value="29"]').waitFor();
  const values = await nav.locator('option[value]').evaluateAll(os => os.map(o => Number(o.getAttribute('value'))));
  assert.deepEqual(values.filter(v => v >= 18 && v < 30), [18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29]);
  await nav.locator('option[value="23"]').click();
  await panelOf('inputs').locator('h1.caption', { hasText: 'Вход Ш06' }).waitFor();
  await shot('inputs-external');
});

test('a table channel is made and edited on the calculated channels page', async () => {
  await header('calcs').click();
  await tabShown(page, editor(), 'calcs');
  const calcs = panelOf('calcs');
  await enableItem(calcs, 1, 'Р2');
  assert.deepEqual(await named(calcs, 'type').locator('option').allTextContents(), ['Формула', 'Таблица', 'Ручной ввод']);
  await chooseOption(named(calcs, 'type'), 1);
  await page.waitForFunction(e => !!(e.offsetWidth || e.offsetHeight), await named(calcs, 'table_set').elementHandle());
  assert.equal(await calcs.locator('[name="task_set"]').count(), 0);
  // Three points over 0..50: the X column follows.
  await named(calcs, 'table_points_cnt').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('3');
  await retype(page, named(calcs, 'xmax'), '50');
  const x = named(calcs, 'table_points').locator('tr').nth(2).locator('td').first();
  await page.waitForFunction(e => /^25[,.]0000$/.test(e.textContent), await x.elementHandle());
  assert.deepEqual(await layoutFaults(calcs, '[name="table_set"]', fields), []);
  await shot('calcs-table');
});

test('a blocking output keeps its state with the memory-block box', async () => {
  await header('outputs').click();
  await tabShown(page, editor(), 'outputs');
  const outputs = panelOf('outputs');
  await enableItem(outputs, 56, 'Выход W03');
  assert.equal(await outputs.locator('[name="aout"]').count(), 0);
  const box = named(outputs, 'is_memblock');
  await waitState(box, 'disabled');
  await chooseOption(named(outputs, 'type'), 2);
  await waitState(box, 'disabled', false);
  await waitState(named(outputs, 'off_val'), 'disabled');
  await box.click();
  await waitState(box, 'checked');
  assert.deepEqual(await layoutFaults(outputs, '[name="dout"]', fields), []);
  await shot('outputs-block');
});

test('the trends and network pages of the module', async () => {
  await header('trends').click();
  await tabShown(page, editor(), 'trends');
  const trends = panelOf('trends');
  await enableItem(trends, 0, 'Тренд 1');
  await chooseOption(named(trends, 'chan'), 23);
  assert.deepEqual(await layoutFaults(trends, '.editor', fields), []);
  await shot('trends');
  await header('trends_groups').click();
  await tabShown(page, editor(), 'trends_groups');
  await shot('trends-groups');
  await header('network').click();
  await tabShown(page, editor(), 'network');
  assert.deepEqual(await layoutFaults(panelOf('network'), '', fields), []);
  await shot('network');
  await header('params').click();
  await tabShown(page, editor(), 'params');
});

test('the document saved and opened again is the same file', async () => {
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda46vt"/);
  assert.ok(!saved.includes('<regulators'), 'no regulator list');
  assert.ok(!saved.includes('invalid_formula'), 'no kept formula text');
  assert.match(saved, /ext_inp="1"/);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  // What was edited is shown again.
  await header('outputs').click();
  await tabShown(page, editor(), 'outputs');
  await panelOf('outputs').locator('.nav option[value="56"]').click();
  await panelOf('outputs').locator('h1.caption', { hasText: 'Выход W03' }).waitFor();
  await waitState(named(panelOf('outputs'), 'is_memblock'), 'checked');
  await header('calcs').click();
  await tabShown(page, editor(), 'calcs');
  await panelOf('calcs').locator('.nav option[value="1"]').click();
  await page.waitForFunction(e => !!(e.offsetWidth || e.offsetHeight),
    await named(panelOf('calcs'), 'table_set').elementHandle());
  const x = named(panelOf('calcs'), 'table_points').locator('tr').nth(3).locator('td').first();
  await page.waitForFunction(e => /^50[,.]0000$/.test(e.textContent), await x.elementHandle());
  await header('params').click();
  await tabShown(page, editor(), 'params');
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await waitForFile(file, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(file, 'utf8'), saved);
});

test('the report of the document has its twelve sections in the print view', async () => {
  const view = await printReport(page);
  // The general section opens with a heading of its own.
  assert.deepEqual(await view.locator('h1').allTextContents(), [...units, 'Общие настройки']);
  await page.emulateMedia({ media: 'print' });
  await shot('report');
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('it loads into the simulator over TCP and verifies', async () => {
  const done = await loadAndVerify(page, host, 'КОРДА-46.ВТ');
  assert.match(done, /^Верификация конфигурации КОРДА-46\.ВТ.* завершена\.$/);
  await page.keyboard.press('Control+s');
  await waitForFile(workFile('plant.oxf'), text => text.includes('</ordik>'));
});

test('Extract reads the controller into a new document that verifies and holds what was loaded', async () => {
  await page.keyboard.press('Control+n');
  await child().nth(1).waitFor();
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverTcp(page, host);
  await chooseMenu(page, 'Контроллер', command.extract);
  await passValidation(page).catch(() => {});
  assert.match(await answerBox(page, 'Да'), /^Извлечь конфигурацию из КОРДА-46\.ВТ/);
  await transferDone(page);
  await shot('extracted');
  await chooseMenu(page, 'Контроллер', command.verify);
  await passValidation(page).catch(() => {});
  await answerBox(page, 'Да');
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-46\.ВТ.* завершена\.$/);
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await typeFileName(page, 'extracted');
  await waitForFile(workFile('extracted.oxf'), text => text.includes('</ordik>'));
  // The units the controller keeps whole come back as they were written; it keeps units of measure
  // in its own letters ("°С" comes back with a Latin C), and no field of a command or an external channel that is off.
  const part = (name, unit) => {
    const text = fs.readFileSync(workFile(name), 'utf8').replace(/ meas="[^"]*"/g, '');
    return text.slice(text.indexOf(`<${unit}`), text.indexOf(`</${unit}>`));
  };
  for (const unit of ['modif', 'general', 'inputs', 'outputs', 'calcs', 'trends', 'cycle'])
    assert.equal(part('extracted.oxf', unit), part('plant.oxf', unit), unit);
});
