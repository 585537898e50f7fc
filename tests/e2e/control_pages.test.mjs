// Browser tests of the КОРДА-46.Т editor's control pages in the real program (ordik with
// korda46t.so): general settings, network, commands and cyclogram. The user edits fields by mouse
// and keys, reorders points by dragging, saves, closes and reopens the document and finds the
// edits; every page is looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, layoutFaults, patience, skipUnlessReady, korda46tProgram, startOrdik, typeFileName, waitForFile, settled } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-control-e2e-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);
const docs = fs.realpathSync(work);
const shots = process.env.ORDIK_SHOTS || '';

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
const documentWindow = () => page.locator('.window.child', { has: page.locator(':scope > .titlebar .title', { hasText: 'КОРДА-46.Т' }) });
const editor = () => page.locator('.window', { has: page.locator('.tabs > .strip > [panel="params"]') }).last();
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const pageOf = panel => editor().locator(`.tabs > div[name="${panel}"]`);
const field = (panel, name) => pageOf(panel).locator(`[name="${name}"]`);

async function showTab(panel) {
  await header(panel).click();
  await page.waitForFunction(p => (p.getAttribute('data-state') || '').split(' ').includes('expanded'),
    await pageOf(panel).elementHandle());
}


// Waits until the element's state (as the program sends it) is on or off.
async function waitState(locator, state, want) {
  await page.waitForFunction(([e, state, want]) => (e.getAttribute('data-state') || '').split(' ').includes(state) === want,
    [await locator.elementHandle(), state, want]);
}
const waitDisabled = (locator, want) => waitState(locator, 'disabled', want);

// Nothing on the page is cut off or overlaps a neighbour: every label and field lies inside the
// window (below it only where the panel scrolls), and the labels of a form do not run into their fields.
async function checkLayout(panel) {
  const bad = await layoutFaults(pageOf(panel), '.editor');
  if (shots) await page.screenshot({ path: path.join(shots, `page-${panel}.png`) });
  assert.deepEqual(bad, []);
}

test('the general page takes edits by mouse and keys', async () => {
  await main().locator('.toolbar button[command="57600"]').click();
  await header('params').waitFor();
  await showTab('general');
  await checkLayout('general');
  await field('general', 'light_level').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('9');
  await field('general', 'shift_duration').click();
  await field('general', 'shift_duration').locator('option[value="12"]').click();
  await field('general', 'shift_duration').locator('caption', { hasText: '12 часов' }).waitFor();
  await field('general', 'time_wrap').click();
  await waitState(field('general', 'time_wrap'), 'checked', true);
});

test('the network page greys out what the chosen protocols do not use', async () => {
  await showTab('network');
  await checkLayout('network');
  await waitDisabled(field('network', 'master_baud'), true);
  await field('network', 'mtype').nth(1).click();
  await waitDisabled(field('network', 'master_baud'), false);
  await waitDisabled(field('network', 'net_sync'), true);
  await field('network', 'net_number_modbus').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('123');
  await field('network', 'ext_dev').first().click();
  await waitDisabled(field('network', 'ext_form').first(), false);
  if (shots) await page.screenshot({ path: path.join(shots, 'page-network-modbus.png') });
});

// Chooses an item of the page's list; its panel shows.
async function chooseItem(panel, key) {
  await pageOf(panel).locator(`.nav option[value="${key}"]`).click();
  await pageOf(panel).locator('.editor').waitFor();
}

async function choose(panel, name, value) {
  await field(panel, name).click();
  await field(panel, name).locator(`option[value="${value}"]`).click();
}

// The points of the shown stage as the table holds them: kind and command of each shown row.
const points = () => pageOf('cycle').locator('tbody > tr').evaluateAll(rows => rows
  .filter(r => getComputedStyle(r).display !== 'none')
  .map(r => `${r.children[1].textContent.trim()}/${r.children[4].textContent.trim()}`));

// Waits until the shown points are these (the page shows what the program sends a moment later).
async function expectPoints(want) {
  for (const end = Date.now() + patience; Date.now() < end; await page.waitForTimeout(50))
    if (JSON.stringify(await points()) === JSON.stringify(want)) return;
  assert.deepEqual(await points(), want);
}

test('a command is added on its page', async () => {
  await showTab('commands');
  await chooseItem('commands', 0);
  await field('commands', 'enabled').click();
  await field('commands', 'pos').click();
  await page.keyboard.type('Pusk');
  await choose('commands', 'event_type', 4);
  await pageOf('commands').locator('[name="detail_cycl"]').waitFor();
  await choose('commands', 'cycl_ev_num', 0);
  await chooseItem('commands', 1);
  await field('commands', 'enabled').click();
  await choose('commands', 'event_type', 2);
  await chooseItem('commands', 0);
  await pageOf('commands').locator('.nav option[value="0"]', { hasText: 'Команда с001 - Pusk' }).waitFor();
  await checkLayout('commands');
});

test('a stage gets points, and dragging a row reorders them', async () => {
  await showTab('cycle');
  await chooseItem('cycle', 0);
  await field('cycle', 'enabled').click();
  await field('cycle', 'point_cnt').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('3');
  await settled(page);
  await page.waitForFunction(t => [...t.querySelectorAll('tr')].filter(r => getComputedStyle(r).display !== 'none').length === 3,
    await pageOf('cycle').locator('tbody').elementHandle());
  const rows = pageOf('cycle').locator('tbody > tr');
  const menu = name => pageOf('cycle').locator(`menu[name="${name}"]`);
  // Row 1: a time point of command 1; row 2: the end of the stage runs command 2; row 3: command 1 again.
  await rows.nth(0).locator('td').nth(3).click();
  await menu('command_list').locator('option[value="1"]').click();
  await rows.nth(1).locator('td').nth(0).click();
  await menu('event_type_list').locator('option[value="2"]').click();
  await rows.nth(1).locator('td').nth(3).click();
  await menu('command_list').locator('option[value="2"]').click();
  await rows.nth(2).locator('td').nth(3).click();
  await menu('command_list').locator('option[value="1"]').click();
  await expectPoints(['Временная/Команда с001 - Pusk', 'Окончание/Команда с002', 'Временная/Команда с001 - Pusk']);
  await checkLayout('cycle');
  // The end point dragged onto the upper half of the first row goes before it.
  await rows.nth(1).locator('th').dragTo(rows.nth(0).locator('th'), { targetPosition: { x: 3, y: 2 } });
  await expectPoints(['Окончание/Команда с002', 'Временная/Команда с001 - Pusk', 'Временная/Команда с001 - Pusk']);
  if (shots) await page.screenshot({ path: path.join(shots, 'page-cycle-dragged.png') });
});

test('the trends page shows the memory share as the period changes; the trend groups page shows its list', async () => {
  await showTab('trends');
  await chooseItem('trends', 0);
  await field('trends', 'enabled').click();
  await waitDisabled(field('trends', 'period'), false);
  // A longer sampling period takes less memory, shown before the trend is applied.
  const before = await field('trends', 'trends_mem').textContent();
  await choose('trends', 'period', 7);
  await page.waitForFunction(([e, before]) => e.textContent !== before,
    [await field('trends', 'trends_mem').elementHandle(), before]);
  assert.ok(Number((await field('trends', 'trends_mem').textContent()).replace(',', '.')) < Number(before.replace(',', '.')));
  await checkLayout('trends');
  await showTab('trends_groups');
  await checkLayout('trends_groups');
});

// Types text into a number field in place of what it holds.
async function typeInto(locator, text) {
  await locator.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

const outer = name => pageOf('regs').locator(`[name="ext_loop"] [name="${name}"]`);
const inner = name => pageOf('regs').locator(`[name="int_loop"] [name="${name}"]`);

test('the regulators page sets up a cascade with its outer loop', async () => {
  await showTab('regs');
  await chooseItem('regs', 0);
  await waitDisabled(field('regs', 'schema'), true);
  await field('regs', 'enabled').click();
  await waitDisabled(field('regs', 'schema'), false);
  await choose('regs', 'schema', 1);
  await outer('chan').waitFor({ state: 'visible' });
  assert.equal(await field('regs', 'SA').isVisible(), false);
  // The current output of the board drives the valve; the loop measures its first input.
  await choose('regs', 'out', 1);
  await inner('chan').click();
  await inner('chan').locator('option[value="2"]').click();
  await typeInto(inner('Tf'), '4');
  await outer('chan').click();
  await outer('chan').locator('option[value="3"]').click();
  await typeInto(outer('Tf'), '7');
  await outer('Kp').nth(1).click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2,5');
  await checkLayout('regs');
  if (shots) {
    await pageOf('regs').locator('.editor').evaluate(e => { e.scrollTop = e.scrollHeight; });
    await page.screenshot({ path: path.join(shots, 'page-regs-bottom.png') });
    await pageOf('regs').locator('.editor').evaluate(e => { e.scrollTop = 0; });
  }
});

test('Save, close and reopen keep the edits of every page', async () => {
  await showTab('general');
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([validation.waitFor(), fileDialog.waitFor()]);
  if (await validation.count()) await validation.locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, 'plant');
  const file = path.join(docs, 'plant.oxf');
  await waitForFile(file);
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'plant.oxf');
  await header('params').waitFor();
  await showTab('general');
  await field('general', 'shift_duration').locator('caption', { hasText: '12 часов' }).waitFor();
  await waitState(field('general', 'time_wrap'), 'checked', true);
  assert.match(await field('general', 'light_level').evaluate(e => e.value ?? e.textContent), /9/);
  await showTab('network');
  await waitState(field('network', 'mtype').nth(1), 'checked', true);
  await waitDisabled(field('network', 'master_baud'), false);
  assert.match(await field('network', 'net_number_modbus').evaluate(e => e.value ?? e.textContent), /123/);
  await waitState(field('network', 'ext_dev').first(), 'checked', true);
  await showTab('commands');
  await pageOf('commands').locator('.nav option[value="0"]', { hasText: 'Команда с001 - Pusk' }).waitFor();
  await chooseItem('commands', 0);
  await field('commands', 'cycl_ev_num').locator('caption', { hasText: 'Стадия 1' }).waitFor();
  await showTab('cycle');
  await chooseItem('cycle', 0);
  await expectPoints(['Окончание/Команда с002', 'Временная/Команда с001 - Pusk', 'Временная/Команда с001 - Pusk']);
  if (shots) await page.screenshot({ path: path.join(shots, 'page-cycle-reopened.png') });
  await showTab('regs');
  await chooseItem('regs', 0);
  await field('regs', 'schema').locator('caption', { hasText: 'Каскадный' }).waitFor();
  await outer('chan').waitFor({ state: 'visible' });
  assert.match(await outer('Tf').evaluate(e => e.value ?? e.textContent), /7/);
  assert.match(await outer('Kp').nth(1).evaluate(e => e.value ?? e.textContent), /2,5/);
  assert.match(await inner('Tf').evaluate(e => e.value ?? e.textContent), /4/);
  await waitState(field('regs', 'enabled'), 'checked', true);
  if (shots) await page.screenshot({ path: path.join(shots, 'page-regs-reopened.png') });
});
