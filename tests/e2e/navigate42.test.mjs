// Browser test of the validation list of a КОРДА-42.НТМ document in the real program (ordik with
// korda42ntm.so alone): a document is given several errors on its pages with keys and mouse, the
// list is opened with F2 as a user does, and each record double-clicked opens the page of its
// unit with the unit selected and the field it names focused, looked at by screenshot at
// 1280 x 800. The walk needs no controller: validation is the document's own.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { editorWindow, openModule, skipUnlessReady, tabShown } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

let session;
let page;
let editor, header, tab, named, states, checked, until, screenshot, choose, typeInto, show, pick;

before(async () => {
  session = await openModule('ordik-navigate42-e2e-', 'korda42ntm');
  page = session.page;
  ({ editor, header, tab, named, states, checked, until, screenshot, choose, typeInto, show, pick } = editorWindow(page));
});

after(async () => {
  await session?.close();
});

const validation = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });

async function enable(scope) {
  const box = named(scope, 'enabled');
  if (!(await checked(box))) await box.click();
  await until(() => checked(box));
}

// The fields of a page that hold the program's focus and the page's, outside its list: each by
// its name, a set point's field by "limit=" and its set point.
const focusedFields = scope => scope.evaluate(root => {
  const deep = () => {
    let a = document.activeElement;
    while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
    return a;
  };
  const label = e => e.getAttribute('name') ?? `limit=${e.getAttribute('limit')}`;
  const program = [...root.querySelectorAll('[name], [limit]')]
    .filter(e => !e.closest('.nav') && (e.getAttribute('data-state') || '').split(' ').includes('focus'))
    .map(label);
  // The page's focus on the field or on a part of it.
  const active = deep()?.closest('[name], [limit]');
  return { program, page: active && root.contains(active) ? label(active) : '' };
});

// The key of the item the page's list holds as current.
const currentItem = scope => scope.locator('.nav').evaluate(nav => {
  const o = [...nav.querySelectorAll('option')].find(e => e.selected || (e.getAttribute('data-state') || '').split(' ').includes('current'));
  return o ? o.getAttribute('value') : null;
});

test('a new document is given errors on four pages', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();

  // Input 3 a thermocouple whose scale starts below absolute zero and whose set point L lies
  // beyond the scale.
  await show('inputs');
  const inputs = tab('inputs');
  await pick(inputs, 2, 'Вход 03');
  await enable(inputs);
  await choose(named(inputs, 'type'), '0');
  await typeInto(named(inputs, 'low'), '-500');
  const low = inputs.locator('button[limit="L"]');
  await low.click();
  await until(() => checked(low));
  await typeInto(inputs.locator('input[limit="L"]'), '5000');

  // Calculated channel 2 switched on without a formula.
  await show('calcs');
  const calcs = tab('calcs');
  await pick(calcs, 1, 'Р2');
  await enable(calcs);

  // Loop 2 switched on with neither output nor variable.
  await show('regs');
  const regs = tab('regs');
  await pick(regs, 1, 'Регулятор 2');
  await enable(regs);
  await show('general');
});

// Each record: the start of its text, the page it opens, the item selected, the field focused
// (greyed: the unit is switched off, so the field is marked but the browser keeps its focus
// elsewhere).
const records = [
  ['Значение нижнего предела шкалы должно быть больше -273,15', 'inputs', '2', 'low', 'k42-nav-low.png'],
  ['Уставка L 5000', 'inputs', '2', 'limit=L', 'k42-nav-limit.png'],
  ['Нет формулы', 'calcs', '1', 'formula', 'k42-nav-formula.png'],
  ['Выход не задан', 'regs', '1', 'out', 'k42-nav-out.png'],
  ['Переменная  не задана', 'regs', '1', 'chan', ''],
  ['Не задан тренд переменной регулятора 2', 'trends', '0', 'chan', 'k42-nav-trend.png', 'greyed'],
];

for (const [text, panel, item, field, shot, greyed] of records) {
  test(`a double click on "${text}" opens ${panel} and focuses ${field}`, async () => {
    await page.keyboard.press('F2');
    const dialog = validation();
    await dialog.waitFor();
    const row = dialog.locator('.row', { hasText: text }).first();
    await row.waitFor();
    await row.dblclick();
    await dialog.waitFor({ state: 'detached' });
    await tabShown(page, editor(), panel);
    const scope = tab(panel);
    await until(async () => (await currentItem(scope)) === item, async () => `item ${await currentItem(scope)}`);
    await until(async () => {
      const f = await focusedFields(scope);
      return f.program.join() === field && f.page === (greyed ? '' : field);
    }, async () => `focus ${JSON.stringify(await focusedFields(scope))}`);
    if (greyed) assert.ok(await named(scope, field).evaluate(e => !!e.closest('[data-state~="disabled"]')), 'greyed');
    if (shot) await screenshot(shot);
  });
}
