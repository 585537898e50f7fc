// Browser test of the КОРДА-42.НТМ editor in the real program (ordik with korda42ntm.so alone): a
// new document shows its eight tabs; an input is edited with keys and mouse and the list follows;
// a calculated channel's formula shows its status; the document is saved and reopened with both;
// the pages are looked at by screenshot at 1280 x 800. The КОРДА-42.НТМ is reached over its serial
// port only, which the controller simulator program does not serve: the page-edited document is
// written to a simulated controller and verified by the module's own tests.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { checkTabStrip, openModule, reopenDocument, saveDocument, skipUnlessReady, tabShown } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['regs', 'Регуляторы'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['general', 'Общие']];
let session;
let page;

before(async () => {
  session = await openModule('ordik-editor42-e2e-', 'korda42ntm');
  page = session.page;
});

after(async () => {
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

async function waitText(el, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test(e.value ?? e.textContent),
    [await el.elementHandle(), pattern.source]);
}

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function until(check, what = '') {
  for (let i = 0; i < 100 && !(await check()); ++i) await page.waitForTimeout(50);
  assert.ok(await check(), typeof what === 'function' ? await what() : what);
}

// Picks the option of a dropdown by its value, as a user clicks it open and chooses.
async function choose(dropdown, value) {
  await dropdown.click();
  await dropdown.locator(`option[value="${value}"]`).click();
}

// A field's text replaced key by key.
async function typeInto(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await until(async () => (await valueOf(field)) === text);
}

async function show(panel) {
  await header(panel).click();
  await tabShown(page, editor(), panel);
}

async function pick(scope, key, caption) {
  await scope.locator(`.nav option[value="${key}"]`).click();
  await scope.locator('h1.caption', { hasText: caption }).waitFor();
}

test('a new КОРДА-42.НТМ document shows its editor with eight tabs', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  assert.match(await documentWindow().locator('.titlebar .title').first().textContent(), /^КОРДА-42\.НТМ/);
  await checkTabStrip(editor(), tabs);
  await tabShown(page, editor(), 'params');
  assert.match(await tab('params').locator('#mod_str').textContent(), /^КОРДА-42\.НТМ\.300 0/);
  await screenshot('k42-params.png');
  await show('general');
  await screenshot('k42-general.png');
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
