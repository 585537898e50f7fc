// The validation walk of a КОРДА-46.Т document in the real program (ordik with korda46t.so): a
// document made on its pages with several errors, the validation list opened with F2, each record
// double-clicked; the page of the record's unit is shown, its item chosen in the page's list and the
// field the record names focused, both as the program holds it and in the browser. Screenshots at
// 1280 x 800 of the focused fields.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openKorda46t, patience, skipUnlessReady, tabShown, chooseOption, settled } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';

let session;
let page;

before(async () => {
  session = await openKorda46t('ordik-navigate46-e2e-');
  ({ page } = session);
});

after(async () => {
  await session?.close();
});

const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const pageOf = panel => editor().locator(`.tabs > div[name="${panel}"]`);
const field = (panel, name) => pageOf(panel).locator(`[name="${name}"]`).first();
const validation = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
const checked = box => box.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked') || el.checked === true);

async function showTab(panel) {
  await header(panel).click();
  await tabShown(page, editor(), panel);
}

// The panel already shows the page's first item: the item chosen is waited for.
async function chooseItem(panel, key) {
  const option = pageOf(panel).locator(`.nav option[value="${key}"]`);
  await option.click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('current'), await option.elementHandle());
  await settled(page);
  await pageOf(panel).locator('.editor').first().waitFor();
}

async function switchOn(panel) {
  if (!(await checked(field(panel, 'enabled')))) await field(panel, 'enabled').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked') || el.checked === true,
    await field(panel, 'enabled').elementHandle());
}

async function typeOver(f, text) {
  await f.click();
  await page.keyboard.press('Control+a');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await settled(page);
}

// The focus on the page shown: the names of the fields the program holds focused, and the name of
// the field around the browser's focused element.
const focusOf = panel => pageOf(panel).evaluate(root => {
  const named = e => e?.closest?.('[name]')?.getAttribute('name') ?? '';
  const program = Array.from(root.querySelectorAll('[data-state~="focus"]'))
    .filter(e => !e.closest('.nav'))
    .map(named);
  let a = document.activeElement;
  while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
  const mark = root.contains(a) ? getComputedStyle(a).outlineStyle : 'none';
  return { program, browser: root.contains(a) ? named(a) : '', mark };
});

// The errors made: on each page, an item switched on and what is then done to it.
const errors = [
  // A thermocouple input whose scale starts below absolute zero.
  { panel: 'inputs', item: 1, act: async () => {
    await chooseOption(field('inputs', 'type'), 0);
    await typeOver(field('inputs', 'low'), '-500');
  } },
  // An output switched on without its on formula.
  { panel: 'outputs', item: 54 },
  // A command that runs itself next.
  { panel: 'commands', item: 0, act: () => chooseOption(field('commands', 'next_cmd'), 1) },
  // A regulator switched on without its output.
  { panel: 'regs', item: 0 },
  // A stage switched on that no command starts.
  { panel: 'cycle', item: 0 },
];

test('a КОРДА-46.Т document gets several errors on its pages', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('params').waitFor();
  for (const e of errors) {
    await showTab(e.panel);
    await chooseItem(e.panel, e.item);
    await switchOn(e.panel);
    await e.act?.();
  }
  await showTab('general');
});

// Each record: its text in the list, the page, the item chosen and the field focused ('' none).
const records = [
  { text: 'абсолютный нуль', panel: 'inputs', item: '1', field: 'low', shot: 'navigate46-inputs.png' },
  { text: 'Формула срабатывания: Формула не задана', panel: 'outputs', item: '54', field: 'formula1', shot: 'navigate46-outputs.png' },
  { text: 'создает бесконечный цикл', panel: 'commands', item: '0', field: 'next_cmd', shot: 'navigate46-commands.png' },
  { text: 'Выход не задан', panel: 'regs', item: '0', field: 'out', shot: 'navigate46-regs.png' },
  { text: 'Запускающее событие не задано', panel: 'cycle', item: '0', field: '' },
];

for (const r of records) {
  test(`a double click on «${r.text}» leads to ${r.panel}${r.field ? ` and its field ${r.field}` : ''}`, async () => {
    // Away from the record's page first, so that the program has to bring it.
    await showTab(r.panel === 'general' ? 'network' : 'general');
    await page.keyboard.press('F2');
    const row = validation().locator('.row', { hasText: r.text }).first();
    await row.waitFor();
    await row.dblclick();
    await validation().waitFor({ state: 'detached' });
    await tabShown(page, editor(), r.panel);
    await page.waitForFunction(([nav, want]) => nav.getAttribute('value') === want,
      [await pageOf(r.panel).locator('.nav').first().elementHandle(), r.item]);
    const want = r.field ? [r.field] : [];
    for (const end = Date.now() + patience; Date.now() < end; await page.waitForTimeout(50)) {
      const f = await focusOf(r.panel);
      if (JSON.stringify(f.program) === JSON.stringify(want) && (!r.field || f.browser === r.field)) break;
    }
    const f = await focusOf(r.panel);
    assert.deepEqual(f.program, want);
    if (r.field) {
      assert.equal(f.browser, r.field);
      // The focused field shows it, a drop-down list too.
      assert.notEqual(f.mark, 'none', `${r.field} shows no focus mark`);
      await field(r.panel, r.field).scrollIntoViewIfNeeded();
    }
    if (shots && r.shot) await page.screenshot({ path: path.join(shots, r.shot) });
  });
}
