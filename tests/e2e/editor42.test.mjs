// Browser test of the КОРДА-42.НТМ editor in the real program (ordik with korda42ntm.so alone): a
// new document shows its eight tabs; an input is edited with keys and mouse and the list follows;
// a calculated channel's formula shows its status; the document is saved and reopened with both;
// the pages are looked at by screenshot at 1280 x 800. The КОРДА-42.НТМ is reached over its serial
// port only, which the controller simulator program does not serve: the page-edited document is
// written to a simulated controller and verified by the module's own tests.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { checkTabStrip, editorWindow, openModule, reopenDocument, saveDocument, skipUnlessReady, tabShown, settled } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['general', 'Общие']];
let session;
let page;
let editor, header, tab, named, checked, disabled, valueOf, until, screenshot, choose, typeInto, show, pick;

before(async () => {
  session = await openModule('ordik-editor42-e2e-', 'korda42ntm');
  page = session.page;
  ({ editor, header, tab, named, checked, disabled, valueOf, until, screenshot, choose, typeInto, show, pick } =
    editorWindow(page, shots));
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');

async function waitText(el, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test(e.value ?? e.textContent),
    [await el.elementHandle(), pattern.source]);
}

test('a new КОРДА-42.НТМ document shows its editor with eight tabs', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  assert.match(await documentWindow().locator('.titlebar .title').first().textContent(), /^КОРДА-42\.НТМ/);
  await checkTabStrip(editor(), tabs);
  await tabShown(page, editor(), 'params');
  assert.match(await tab('params').locator('#mod_str').textContent(), /^КОРДА-42\.НТМ\.300 0/);
  await screenshot('k42-params.png');
});

test('the boards chosen on the modification page show at once and exclude each other', async () => {
  const params = tab('params');
  const [, discrete] = await params.locator('[name="inps"] widget').all();
  const external = params.locator('[name="ext_k83"] widget').first();
  await choose(discrete, '1');
  await until(async () => /^КОРДА-42\.НТМ\.301 0/.test(await params.locator('#mod_str').textContent()));
  await until(() => disabled(external));
  assert.match(await documentWindow().locator(':scope > .titlebar .title').textContent(), /^КОРДА-42\.НТМ\.301 0/);
  await choose(discrete, '0');
  await until(async () => !(await disabled(external)));
  await until(async () => /^КОРДА-42\.НТМ\.300 0/.test(await params.locator('#mod_str').textContent()));
});

test('the general page unlocks the line settings for MODBUS and the toggle of an active button', async () => {
  await show('general');
  const general = tab('general');
  await until(() => disabled(named(general, 'net_baud')));
  await choose(named(general, 'net_type'), '2');
  await until(async () => !(await disabled(named(general, 'net_baud'))));
  const toggle = general.locator('[name="buttons"] [name="tumbler"]').first();
  assert.ok(await disabled(toggle));
  await general.locator('[name="buttons"] [name="enabled"]').first().click();
  await until(async () => !(await disabled(toggle)));
  await screenshot('k42-general.png');
  await choose(named(general, 'net_type'), '1');
  await until(() => disabled(named(general, 'net_baud')));
});

test('an input is edited with keys and mouse and the list follows at once', async () => {
  await show('inputs');
  const inputs = tab('inputs');
  await pick(inputs, 2, 'Вход 03');
  const enabled = named(inputs, 'enabled');
  if (!(await checked(enabled))) await enabled.click();
  await until(() => checked(enabled));
  await typeInto(named(inputs, 'pos'), 'Котел');
  await choose(named(inputs, 'type'), '3');
  // Its ranges under «Градуировка» read «мА» in Cyrillic letters.
  const ranges = async () => (await named(inputs, 'calibr').locator('option').allTextContents()).map(t => t.trim()).join();
  await until(async () => (await ranges()) === '4-20 мА,0-20 мА,1-5 мА,0-5 мА', ranges);
  // A current input may carry a contact input; its list entry shows the kind at once.
  await until(async () => !(await disabled(named(inputs, 'dsc'))));
  await until(async () => /Вход 03 Т, ТА/.test(await inputs.locator('.nav option[value="2"]').textContent()));
  const high = inputs.locator('button[limit="H"]');
  await high.click();
  await until(() => checked(high));
  await typeInto(inputs.locator('input[limit="H"]'), '80');
  await screenshot('k42-inputs.png');
  // The next input takes the panel; the edited one keeps its entry, bold as enabled.
  await pick(inputs, 3, 'Вход 04');
  assert.equal(await inputs.locator('.nav option[value="2"]').getAttribute('active'), '');
  await pick(inputs, 2, 'Вход 03');
  // The controller's character set has no letters that look Latin: they are kept as Latin ones.
  assert.match(await valueOf(named(inputs, 'pos')), /^[KК][oо]т[eе]л$/);
  assert.equal(await valueOf(inputs.locator('input[limit="H"]')), '80');
  // A contact input of the external slot.
  await pick(inputs, 20, 'Вход 21');
  await named(inputs, 'discr').waitFor({ state: 'visible' });
  await screenshot('k42-inputs-contact.png');
});

test('a calculated channel shows its formula status as it is typed', async () => {
  await show('calcs');
  const calcs = tab('calcs');
  await pick(calcs, 0, 'Р1');
  const enabled = named(calcs, 'enabled');
  if (!(await checked(enabled))) await enabled.click();
  await until(() => checked(enabled));
  await until(async () => !(await disabled(named(calcs, 'formula_set'))));
  await named(calcs, 'formula').click();
  await page.keyboard.type('i3+');
  await settled(page);
  await waitText(named(calcs, 'formula_state'), /^Ошибка в формуле/);
  await page.keyboard.type('i3');
  await waitText(named(calcs, 'formula_state'), /^Формула верна/);
  assert.match(await named(calcs, 'memory_state').textContent(), /^Использовано памяти формулы: \d+\.\d%$/);
  await screenshot('k42-calcs.png');
  await pick(calcs, 1, 'Р2');
});

test('Save and reopen keep the input and the formula', async () => {
  await saveDocument(page, session.docs, 'k42');
  await reopenDocument(page, documentWindow(), 'k42.oxf');
  await header('inputs').waitFor();
  await show('inputs');
  const inputs = tab('inputs');
  await pick(inputs, 2, 'Вход 03');
  assert.ok(await checked(named(inputs, 'enabled')));
  assert.equal((await named(inputs, 'type').locator('caption').first().textContent()).trim(), 'Токовый');
  assert.equal(await valueOf(inputs.locator('input[limit="H"]')), '80');
  await show('calcs');
  await pick(tab('calcs'), 0, 'Р1');
  assert.match(await valueOf(named(tab('calcs'), 'formula')), /^i3\+i3$/i);
});
