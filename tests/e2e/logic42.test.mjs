// Browser test of the КОРДА-42.НТМ editor in the real program (ordik with korda42ntm.so alone): an
// output's switch-on algorithm built in the algorithm dialog, a regulator made a cascade with its
// outer loop; both kept over Save and reopen; the pages and the dialog looked at by screenshot at
// 1280 x 800. A КОРДА-42 talks over RS-485 only, so the controller exchange of what these pages
// edit is tested in-process (korda42ntm logic_exchange_test).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openModule, reopenDocument, retype, saveDocument, skipUnlessReady, settled } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openModule('ordik-logic42-e2e-', 'korda42ntm');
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
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const stateOf = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const checked = async el => (await stateOf(el)).includes('checked');
const disabled = async el => (await stateOf(el)).includes('disabled') || await el.evaluate(e => e.hasAttribute('disabled'));
const valueOf = field => field.evaluate(e => e.value ?? e.textContent);

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function waitText(el, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test(e.value ?? e.textContent),
    [await el.elementHandle(), pattern.source]);
}

async function waitState(el, state, on) {
  await page.waitForFunction(([e, s, want]) => ((e.getAttribute('data-state') || '').split(' ').includes(s)) === want,
    [await el.elementHandle(), state, on]);
}

// Chooses the option of VALUE in the dropdown FIELD as a user does: opens it and clicks the option.
async function choose(field, value) {
  await field.click();
  await field.locator(`option[value="${value}"]`).click();
  await page.waitForFunction(([el, v]) => el.querySelector('caption')?.textContent === v,
    [await field.elementHandle(), await field.locator(`option[value="${value}"]`).textContent()]);
}

// Replaces the text of FIELD by TEXT from the keyboard.
async function typeInto(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([el, v]) => (el.value ?? el.textContent) === v, [await field.elementHandle(), text]);
}

// Picks item VALUE of the popup menu a selector cell opens.
async function pick(d, cell, value) {
  await cell.click();
  const menu = await cell.getAttribute('menu');
  await d.locator(`${menu} [value="${value}"]`).click();
}

test('a new КОРДА-42.НТМ document: an output algorithm built in the dialog', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('outputs').waitFor();
  await header('outputs').click();
  const outputs = tab('outputs');
  const nav = outputs.locator('.nav');
  await nav.locator('[value="30"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход W01' }).waitFor();
  await retype(page, named(outputs, 'pos'), 'Насос');
  await named(outputs, 'is_algo1').click();
  await waitState(named(outputs, 'is_algo1'), 'checked', true);
  assert.ok(await disabled(named(outputs, 'br_type1')));

  await named(outputs, 'fedit1').click();
  const d = dialog('Редактирование алгоритма выхода');
  await d.waitFor();
  const rows = d.locator('#algos td[name]');
  assert.equal(await rows.count(), 22);
  // Алг РЕЗ: network parameter 1 and not network parameter 2.
  const result = d.locator('#algos tr').nth(22);
  assert.equal((await result.locator('td[name]').textContent()).trim(), 'Алг РЕЗ');
  await pick(d, result.locator('td[type]'), 1);
  await pick(d, result.locator('td[arg="0"]'), 55);
  await pick(d, result.locator('td[arg="1"]'), 56);
  await result.locator('td[inv="1"] button').click();
  // A network parameter has no set point: its radio buttons are off.
  assert.ok(await disabled(result.locator('td[lims="0"]')));
  await screenshot('k42-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await waitText(named(outputs, 'formula1'), /Алг РЕЗ/);
  const text = await valueOf(named(outputs, 'formula1'));
  assert.match(text, /Сетевой 1/);
  assert.match(text, /Сетевой 2/);
  assert.equal((await named(outputs, 'fstate1').textContent()).trim(), '');
  await screenshot('k42-outputs-page.png');

  // Leaving the output writes it: its list entry takes the name and shows it in use.
  await nav.locator('[value="31"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
  const w01 = nav.locator('[value="30"]');
  await page.waitForFunction(el => /^Выход W01 - /.test(el.textContent), await w01.elementHandle());
  assert.equal(await w01.getAttribute('active'), '');
});

test('a regulator made a cascade shows its outer loop and greys its partner', async () => {
  await header('regs').click();
  const regs = tab('regs');
  const nav = regs.locator('.nav');
  await nav.locator('[value="0"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
  await named(regs, 'enabled').click();
  await waitState(named(regs, 'enabled'), 'checked', true);
  await choose(named(regs, 'schema'), '1');
  await named(regs, 'ext_loop').waitFor({ state: 'visible' });
  assert.equal(await nav.locator('[value="2"]').getAttribute('disabled'), '');
  const inner = named(regs, 'int_loop');
  await typeInto(inner.locator('[name="Tf"]'), '3');
  await typeInto(named(regs, 'ext_loop').locator('[name="Tf"]'), '4');
  await screenshot('k42-regs-page.png');
  // Leaving the loop writes both loops.
  await nav.locator('[value="1"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 2' }).waitFor();
  await screenshot('k42-regs-page-2.png');
  await nav.locator('[value="0"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
  assert.equal(await valueOf(named(regs, 'ext_loop').locator('[name="Tf"]')), '4');
});

test('Save, close and reopen keep the algorithm and the cascade', async () => {
  const file = await saveDocument(page, session.docs, 'k42');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /cascad/);
  await reopenDocument(page, documentWindow(), 'k42.oxf');

  await header('outputs').click();
  const outputs = tab('outputs');
  await outputs.locator('.nav [value="30"]').click();
  await waitText(named(outputs, 'formula1'), /Алг РЕЗ/);
  assert.ok(await checked(named(outputs, 'is_algo1')));

  await header('regs').click();
  const regs = tab('regs');
  await regs.locator('.nav [value="0"]').click();
  await named(regs, 'ext_loop').waitFor({ state: 'visible' });
  assert.equal(await valueOf(named(regs, 'int_loop').locator('[name="Tf"]')), '3');
  assert.equal(await valueOf(named(regs, 'ext_loop').locator('[name="Tf"]')), '4');
});

test('the trends and cyclogram pages: the memory figure and a stage of steps', async () => {
  await header('trends').click();
  const trends = tab('trends');
  await trends.locator('.nav [value="0"]').click();
  await trends.locator('h1.caption', { hasText: 'Тренд 1' }).waitFor();
  await named(trends, 'enabled').click();
  await waitState(named(trends, 'enabled'), 'checked', true);
  // Four trends of "1 с" for "30 сут" and the rest of "60 с" for "1 сут": 24.6 % of the memory.
  await choose(named(trends, 'period'), '1');
  await choose(named(trends, 'length'), '6');
  await waitText(named(trends, 'trends_mem'), /^24\.6$/);
  await screenshot('k42-trends-page.png');

  await header('cycle').click();
  const cycle = tab('cycle');
  await cycle.locator('[name="settings"] [name="enabled"]').click();
  await cycle.locator('.nav [value="1"]').click();
  await cycle.locator('h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await named(cycle, 'enabled').nth(0).waitFor();
  await cycle.locator('.editor [name="unit"] [name="enabled"]').click();
  await named(cycle, 'durable').click();
  await typeInto(named(cycle, 'step_count'), '12');
  await screenshot('k42-cycle-page.png');
});
