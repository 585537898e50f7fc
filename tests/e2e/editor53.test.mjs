// Browser tests of the КОРДА-53.2ЛН editor window in the real program beside its module alone: a
// new document shows fourteen tabs on one line; on «Модификация» a changed board shows at once in
// the designation and reaches the configuration when the tab is left, so that the saved inputs and
// outputs follow it; «Общие» takes what is typed and checked, and left at firmware 1.02 it keeps
// six schemes under a doubled-scheme setting that only a newer firmware applies. What the program
// holds is read from its mirror after each step and from the saved document.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openModule, retype, skipUnlessReady, typeFileName, tabShown, waitForFile, checkTabStrip } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

// Screenshots to look at (kept when ORDIK_SHOTS names a folder).
const shots = process.env.ORDIK_SHOTS || '';

const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['regs', 'Регуляторы'], ['timers', 'Таймеры'], ['trends', 'Тренды'],
  ['cycle', 'Циклограмма'], ['net', 'Сетевые параметры'], ['iface', 'Интерфейсные группы'],
  ['msch', 'Мнемосхемы'], ['network', 'Настройки связи'], ['general', 'Общие'],
];

let session;
let page;

before(async () => {
  session = await openModule('ordik-editor53-e2e-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const main = () => page.locator('.window.main');
const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const pageOf = panel => editor().locator(`.tabs > div[name="${panel}"]`);
const params = () => pageOf('params');
const general = () => pageOf('general');
const slot = (fieldset, i) => params().locator(`[name="${fieldset}"] widget[type="select-dropdown"]`).nth(i);
const isChecked = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' ').includes('checked') || e.checked === true);
const isDisabled = el => el.evaluate(e => e.hasAttribute('disabled') || (e.getAttribute('data-state') || '').split(' ').includes('disabled') || e.disabled === true);

// Waits until the program's mirror shows the element in the state (checked, disabled) or not.
async function becomes(el, state, on) {
  await page.waitForFunction(([e, s, want]) => {
    const has = (e.getAttribute('data-state') || '').split(' ').includes(s) || e.hasAttribute(s) || e[s] === true;
    return has === want;
  }, [await el.elementHandle(), state, on]);
}

// The tab the program shows, and its page visible.
async function shown(panel) {
  await tabShown(page, editor(), panel);
  assert.ok(await pageOf(panel).isVisible());
}

// Picks the option of a dropdown by its value, as a user clicks it open and chooses.
async function choose(dropdown, value) {
  await dropdown.click();
  await dropdown.locator(`option[value="${value}"]`).click();
  await page.waitForFunction(([el, v]) => el.querySelector('caption')?.textContent === v,
    [await dropdown.elementHandle(), await dropdown.locator(`option[value="${value}"]`).textContent()]);
}

// The count of TAG records in each module element of the XML section TEXT, in document order.
function perModule(text, tag) {
  return text.split('<module').slice(1).map(chunk => chunk.split(`<${tag} `).length - 1);
}

async function designation() {
  return (await params().locator('#mod_str').textContent()).trim();
}

test('a new КОРДА-53.2ЛН document shows its editor with fourteen tabs on one line', async () => {
  await main().locator('.toolbar button[command="57600"]').click();
  await header('params').waitFor();
  await shown('params');
  await checkTabStrip(editor(), tabs);
  assert.equal(await designation(), 'КОРДА-53.2ЛН-555-000 0.0.0.0.0-000-00000-000');
  assert.equal((await params().locator('#ver_po caption').textContent()).trim(), '2.11');
  if (shots) await page.screenshot({ path: path.join(shots, 'editor53-params.png') });
});

test('a changed board shows in the designation at once and follows into inputs and outputs', async () => {
  // Three universal boards take more than 16 passive current channels.
  assert.match(await params().locator('#modif_info').textContent(), /^Если число пассивных токовых каналов превышает 16/);
  // The third input slot emptied and the third output slot given a board of ten relays.
  await choose(slot('inps', 2), 0);
  assert.equal(await designation(), 'КОРДА-53.2ЛН-550-000 0.0.0.0.0-000-00000-000');
  assert.equal((await params().locator('#modif_info').textContent()).trim(), '');
  await choose(slot('outs', 2), 3);
  assert.equal(await designation(), 'КОРДА-53.2ЛН-550-003 0.0.0.0.0-000-00000-000');
  // "9б" in the second output slot and a board in the second input slot exclude each other.
  const nineB = slot('outs', 1).locator('option[value="5"]');
  assert.ok(await isDisabled(nineB), await nineB.evaluate(o => o.outerHTML));
  await choose(slot('inps', 1), 0);
  await choose(slot('outs', 1), 5);
  assert.ok(await isDisabled(slot('inps', 1)));
  await choose(slot('outs', 1), 0);
  await choose(slot('inps', 1), 5);
  assert.ok(!(await isDisabled(slot('inps', 1))));
  if (shots) await page.screenshot({ path: path.join(shots, 'editor53-params-changed.png') });

  // Leaving the tab hands the modification to the configuration; the general page's alarm lists
  // are built from the rebuilt inputs and outputs.
  await header('general').click();
  await shown('general');
  const ack = general().locator('[name="ack_chan"] option');
  assert.ok(await ack.count() >= 1);
  if (shots) await page.screenshot({ path: path.join(shots, 'editor53-general.png') });
});

test('the general page takes what is typed and checked', async () => {
  await retype(page, general().locator('[name="light_level"]'), '9');
  await retype(page, general().locator('[name="extra_units"] input').nth(0), 'км/ч');
  const blocks = general().locator('[name="blocks"]');
  assert.ok(await isChecked(blocks));
  assert.ok(!(await isDisabled(general().locator('[name="blocks_confirm"]'))));
  await blocks.click();
  await becomes(blocks, 'checked', false);
  await becomes(general().locator('[name="blocks_confirm"]'), 'disabled', true);
  const enabledB = general().locator('[name="buttons"] [name="enabled"]').nth(1);
  const textB = general().locator('[name="buttons"] [name="text"]').nth(1);
  assert.ok(await isDisabled(textB));
  await enabledB.click();
  await becomes(textB, 'disabled', false);
  await retype(page, textB, 'ПУСК');
  await header('params').click();
  await shown('params');
});

test('the saved document holds the boards, the inputs and outputs they give and the general settings', async () => {
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([validation.waitFor(), fileDialog.waitFor()]);
  if (await validation.count()) await validation.locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, 'boards');
  const file = path.join(session.docs, 'boards.oxf');
  await waitForFile(file, text => text.includes('</ordik>'));
  const xml = fs.readFileSync(file, 'utf8');
  const all = (tag, text) => [...text.matchAll(new RegExp(`<${tag}>(\\d+)</${tag}>`, 'g'))].map(m => Number(m[1]));
  assert.deepEqual(all('int_inps', xml), [5, 5, 0]);
  assert.deepEqual(all('int_outs', xml), [1, 0, 0, 3]);
  // The input modules: two universal boards of eight inputs, the third slot empty; ten relays
  // in the fourth output slot.
  const inputs = xml.slice(xml.indexOf('<inputs>'), xml.indexOf('</inputs>'));
  const modules = perModule(inputs, 'input');
  assert.deepEqual(modules.slice(0, 3), [8, 8, 0]);
  const outputs = xml.slice(xml.indexOf('<outputs>'), xml.indexOf('</outputs>'));
  const outModules = perModule(outputs, 'output');
  assert.equal(outModules[3], 10, JSON.stringify(outModules));
  const generalTag = xml.match(/<general [^>]*>/)[0];
  assert.match(generalTag, / light_level="9"/);
  assert.match(generalTag, / blocks="0"/);
  assert.ok(xml.includes('км/ч'), 'the extra unit');
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  // Reopened, the page shows the saved boards.
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'boards.oxf');
  await header('params').waitFor();
  await shown('params');
  assert.equal(await designation(), 'КОРДА-53.2ЛН-550-003 0.0.0.0.0-000-00000-000');
});

test('a doubled-scheme setting kept for a newer firmware leaves six schemes alone at 1.02', async () => {
  const msch = pageOf('msch');
  const schemes = () => msch.locator('.nav > :is(option, ordik-option)');
  // At 2.11 the setting is on, with no scheme to lose.
  await header('general').click();
  await shown('general');
  const doubled = general().locator('[name="double_msch"]');
  await doubled.click();
  await becomes(doubled, 'checked', true);
  // At 1.02 the setting does not apply: eight schemes may be added.
  await header('params').click();
  await shown('params');
  await choose(params().locator('#ver_po'), '1C');
  await header('msch').click();
  await shown('msch');
  for (let n = 1; n <= 6; ++n) {
    await msch.locator('[name="add_msch_butt"]').click();
    await page.waitForFunction(([nav, want]) => nav.querySelectorAll(':scope > :is(option, ordik-option)').length === want,
      [await msch.locator('.nav').elementHandle(), n]);
  }
  // "Общие" opened and left: the flag is kept, disabled, and no scheme goes.
  await header('general').click();
  await shown('general');
  assert.ok(await isChecked(doubled));
  assert.ok(await isDisabled(doubled));
  if (shots) await page.screenshot({ path: path.join(shots, 'editor53-general-1.02.png') });
  await header('msch').click();
  await shown('msch');
  assert.equal(await schemes().count(), 6);
  assert.equal(await page.locator('.window.dialog', { has: page.locator('.message-box') }).count(), 0);
});
