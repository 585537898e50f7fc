// Browser test of the validation list of a КОРДА-53.2ЛН document in the real program (ordik with
// korda53_2ln.so alone): a document given several faults by hand on its pages, the list opened
// with F2 as a user does, and each record double-clicked: the page of its unit is shown, the unit
// selected, and the field the record names holds the focus (read from the program's mirror by the
// field's name). Screenshots of the focused fields at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openModule, skipUnlessReady, tabShown, settled, revealItem } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

// Screenshots to look at (kept when ORDIK_SHOTS names a folder).
const shots = process.env.ORDIK_SHOTS || '';

let session;
let page;

before(async () => {
  session = await openModule('ordik-navigate53-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const pageOf = panel => editor().locator(`.tabs > div[name="${panel}"]`);
const named = (panel, name) => pageOf(panel).locator(`[name="${name}"]`).first();
const nav = panel => pageOf(panel).locator('.nav');
const item = (panel, key) => nav(panel).locator(`:is(option, ordik-option)[value="${key}"]`);
const states = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const checked = async box => (await states(box)).includes('checked') || await box.evaluate(e => e.checked === true);
const validation = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });

async function shown(panel) {
  await tabShown(page, editor(), panel);
  assert.ok(await pageOf(panel).isVisible());
}

// An item of a page's list: its group opened when closed, then the item clicked.
async function pick(panel, key) {
  const option = item(panel, key);
  await revealItem(option, option.locator('xpath=..').locator('caption').first());
  await option.click();
  await page.waitForFunction(o => (o.getAttribute('data-state') || '').split(' ').includes('current') || o.selected,
    await option.elementHandle());
}

// A field's text replaced key by key.
async function typeOver(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([el, v]) => (el.value ?? el.textContent) === v, [await field.elementHandle(), text]);
}

// The names of the fields of the page that the program holds focused, its list left out.
const focusedNames = panel => pageOf(panel).evaluate(p => Array.from(p.querySelectorAll('[data-state~="focus"]'))
  .filter(e => !e.closest('.nav') && e.getAttribute('name')).map(e => e.getAttribute('name')));

// The validation list opened with F2; the record whose row (source and text) matches double-clicked.
async function follow(text) {
  await page.keyboard.press('F2');
  const dialog = validation();
  const row = dialog.locator('[type=list-view] .row', { hasText: text }).first();
  await row.waitFor();
  await row.dblclick();
  await dialog.waitFor({ state: 'detached' });
}

// The page shown, the item selected in its list and the one focused field.
async function leadsTo(panel, key, field, shot) {
  await shown(panel);
  await page.waitForFunction(o => (o.getAttribute('data-state') || '').split(' ').includes('current') || o.selected,
    await item(panel, key).elementHandle());
  for (let i = 0; i < 100 && (await focusedNames(panel)).join() !== field; ++i) await page.waitForTimeout(50);
  assert.deepEqual(await focusedNames(panel), [field]);
  if (shots) await page.screenshot({ path: path.join(shots, shot) });
}

test('faults typed on two pages', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  // Input 01.01 with its scale upside down.
  await header('inputs').click();
  await shown('inputs');
  await pick('inputs', 0);
  if (!(await checked(named('inputs', 'enabled')))) await named('inputs', 'enabled').click();
  await typeOver(pageOf('inputs').locator('[name="analog"] [name="low"]'), '100');
  await typeOver(pageOf('inputs').locator('[name="analog"] [name="high"]'), '5');
  // Calculated channel 1 switched on without a formula, channel 2 with its scale upside down.
  await header('calcs').click();
  await shown('calcs');
  const enable = async () => {
    if (!(await checked(named('calcs', 'enabled')))) await named('calcs', 'enabled').click();
    await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
      await named('calcs', 'enabled').elementHandle());
  };
  await item('calcs', 0).click();
  await pageOf('calcs').locator('h1.caption', { hasText: 'Р01' }).waitFor();
  await enable();
  await item('calcs', 1).click();
  await pageOf('calcs').locator('h1.caption', { hasText: 'Р02' }).waitFor();
  await enable();
  await typeOver(named('calcs', 'low'), '100');
  await typeOver(named('calcs', 'high'), '5');
});

test('each record leads to its page, its unit and its field', async () => {
  await follow(/Вход 01\.01\s*Нижний предел шкалы/);
  await leadsTo('inputs', 0, 'low', 'navigate53-low.png');
  await follow('Нет формулы');
  await leadsTo('calcs', 0, 'formula', 'navigate53-formula.png');
  await follow(/Р02\s*Нижний предел шкалы/);
  await leadsTo('calcs', 1, 'low', 'navigate53-calc-low.png');
});

test('the modification\'s record puts the focus in its first own input module, as a user types on', async () => {
  await follow('Если число пассивных токовых каналов');
  await shown('params');
  const first = pageOf('params').locator('[name="inps"] widget[type="select-dropdown"]').first();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('focus') &&
    el.contains(el.getRootNode().activeElement), await first.elementHandle());
  if (shots) await page.screenshot({ path: path.join(shots, 'navigate53-modification.png') });
});
