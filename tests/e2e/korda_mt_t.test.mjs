// A КОРДА-МТ.Т document in the real program: made new, its analog output's sensitivity and leak
// check and a loop's dead zone edited, saved and opened again, its report in the print view,
// loaded into the controller simulator over TCP and verified.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { chooseOption, layoutFaults, loadAndVerify, openModule, passValidation, reopenDocument, retype, saveDocument,
  skipUnlessReady, startControllerSim, tabShown, waitForFile, watchTitles, printReport, settled,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// A new document's controller: sign 118, type 2, firmware 1.03, the pneumatic board 65.
const mtMod = '7602014400' + '410000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const shots = process.env.ORDIK_SHOTS || '';
const units = ['Модификация', 'Входные модули', 'Расчетные каналы', 'Выходные каналы', 'Внешние каналы', 'Регуляторы',
  'Команды', 'Циклограмма', 'Тренды', 'Группы трендов', 'Мнемосхемы', 'Настройки связи', 'Общие настройки'];

let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, mtMod);
  session = await openModule('ordik-kmtt-e2e-', 'korda_mt_t');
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

async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda_mt_t-${name}.png`) });
}

const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const panelOf = name => editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const states = field => field.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
async function waitState(field, state, on = true) {
  await page.waitForFunction(([e, s, want]) => (e.getAttribute('data-state') || '').split(' ').includes(s) === want,
    [await field.elementHandle(), state, on]);
}
async function waitText(field, want) {
  await page.waitForFunction(([e, t]) => e.textContent === t, [await field.elementHandle(), want]);
}
// The user types TEXT over the whole of FIELD; the field then shows it.
async function typeOver(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([e, t]) => (e.value ?? e.textContent) === t, [await field.elementHandle(), text]);
}
async function openTab(name) {
  await header(name).click();
  await tabShown(page, editor(), name);
}
// Opens the item of value KEY in the list page PANEL, whose caption reads CAPTION.
async function openItem(panel, key, caption) {
  await panel.locator(`.nav option[value="${key}"]`).click();
  await panel.locator('h1.caption', { hasText: caption }).waitFor();
}
const fields = ['label', 'widget', 'input', 'button', 'legend'];

test('New makes a КОРДА-МТ.Т document of firmware 1.03', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-МТ\.Т/);
  await shot('new');
});

test('the analog output takes a valve sensitivity and the leak check with keys and mouse', async () => {
  await openTab('inputs');
  const inputs = panelOf('inputs');
  assert.equal(await inputs.locator('[name="dsc"]').count(), 0);
  await openItem(inputs, 0, 'Аналоговый выход V01');
  const sens = named(inputs, 'sensitive');
  const leak = named(inputs, 'leak');
  await sens.waitFor();
  assert.equal(await sens.inputValue(), '0,3');
  await waitState(leak, 'checked');
  // The field refuses a text below 0,3 on the way: the user types over all of it.
  await typeOver(sens, '2,5');
  await leak.click();
  await waitState(leak, 'checked', false);
  // The pressure input gets its scale, for the loop's variable below.
  await openItem(inputs, 1, 'Вход I02');
  if (!(await states(named(inputs, 'enabled'))).includes('checked')) await named(inputs, 'enabled').click();
  await waitState(named(inputs, 'enabled'), 'checked');
  assert.equal(await named(inputs, 'oversize_set').isVisible(), false);
  await retype(page, named(inputs, 'high'), '250');
  await retype(page, named(inputs, 'pos'), 'PT-201');
  // Back on the output, what the program holds is shown again.
  await openItem(inputs, 0, 'Аналоговый выход V01');
  await page.waitForFunction(e => e.value === '2,5', await sens.elementHandle());
  await waitState(leak, 'checked', false);
  assert.deepEqual(await layoutFaults(inputs, '[name="aout"]', fields), []);
  await shot('inputs-aout');
  await openItem(inputs, 1, 'Вход I02');
  assert.deepEqual(await layoutFaults(inputs, '.editor', fields), []);
  await shot('inputs');
});

test('a loop takes its variable and dead zone; the share beside it turns red out of range', async () => {
  await openTab('regs');
  const regs = panelOf('regs');
  await openItem(regs, 0, 'Регулятор');
  if (!(await states(named(regs, 'enabled'))).includes('checked')) await named(regs, 'enabled').click();
  await waitState(named(regs, 'enabled'), 'checked');
  assert.deepEqual(await named(regs, 'out_type').locator('option').allTextContents(), ['Пневматический']);
  for (const gone of ['out1', 'out2', 'dsc_out', 'dreg', 'valve_control'])
    assert.equal(await regs.locator(`[name="${gone}"]`).count(), 0, gone);
  const loop = named(regs, 'int_loop');
  const dead = named(loop, 'dead_space');
  const perc = named(loop, 'dead_perc');
  await chooseOption(named(loop, 'chan'), 2);
  await waitText(perc, '(0.20%)');
  await page.waitForFunction(e => /^0[,.]5/.test(e.value ?? e.textContent), await dead.elementHandle());
  await typeOver(dead, '0,1');
  await waitText(perc, '(0.04%)');
  await page.waitForFunction(e => e.style.color === 'red', await perc.elementHandle());
  await shot('regs-red');
  await typeOver(dead, '2,5');
  await waitText(perc, '(1.00%)');
  await page.waitForFunction(e => e.style.color === '', await perc.elementHandle());
  await chooseOption(named(regs, 'out'), 1);
  assert.deepEqual(await layoutFaults(regs, '.editor', fields), []);
  await shot('regs');
});

test('the general, commands, network, parameters and scheme pages of the module', async () => {
  await openTab('general');
  const general = panelOf('general');
  assert.equal(await general.locator('[name="ack_chan"]').count(), 0);
  assert.deepEqual(await layoutFaults(general, '.editor', fields), []);
  await shot('general');
  await openTab('commands');
  await shot('commands');
  await openTab('network');
  const network = panelOf('network');
  assert.equal((await states(named(network, 'sntp_fieldset'))).includes('disabled'), false);
  assert.equal((await states(named(network, 'ip_mask'))).includes('disabled'), false);
  assert.deepEqual(await layoutFaults(network, '.editor', fields), []);
  await shot('network');
  await openTab('msch');
  const msch = panelOf('msch');
  await msch.locator('[name="add_msch_butt"]').click();
  await msch.locator('.nav :is(option, ordik-option)[value="1000"]').click();
  await msch.locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  // All fifteen kinds but "none", the regulator element among them.
  assert.equal(await msch.locator('[name="msch_toolbar"] .tb-button[kind="element"]').count(), 14);
  // A pictogram dropped on the plan takes the first discrete input, the first button.
  await msch.locator('.tb-button[kind="element"][value="2"]').dragTo(named(msch, 'plan'),
    { targetPosition: { x: 40, y: 60 } });
  await page.waitForFunction(e => e.getAttribute('value') === '8', await named(msch, 'chans').elementHandle());
  await shot('msch');
  await openTab('params');
  const params = panelOf('params');
  assert.deepEqual(await params.locator('#ver_po option').allTextContents(), ['1.00', '1.01', '1.02', '1.03']);
  assert.deepEqual(await params.locator('[name="itype"]').allTextContents(), ['1 пневмовыход, 2 пневмовхода']);
  assert.equal(await params.locator('[name="discr_inps"], #ex, [name="ext_k83"]').count(), 0);
  assert.deepEqual(await layoutFaults(params, '.editor', fields), []);
  await shot('params');
});

test('the document saved and opened again is the same file', async () => {
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda_mt_t"/);
  assert.match(saved, /analog_out_sens/);
  assert.match(saved, /pneumo/);
  assert.ok(!saved.includes('ack_chan'), 'no alarm-duplicating channels');
  assert.match(saved, /analog_out_sens="2\.5"/);
  assert.match(saved, /analog_out_leak="0"/);
  assert.match(saved, /dead_space="2\.5"/);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  // What was edited is shown again.
  await openTab('inputs');
  await openItem(panelOf('inputs'), 0, 'Аналоговый выход V01');
  await page.waitForFunction(e => e.value === '2,5', await named(panelOf('inputs'), 'sensitive').elementHandle());
  await waitState(named(panelOf('inputs'), 'leak'), 'checked', false);
  await openTab('regs');
  await openItem(panelOf('regs'), 0, 'Регулятор');
  const loop = named(panelOf('regs'), 'int_loop');
  await page.waitForFunction(e => /^2[,.]5/.test(e.value ?? e.textContent),
    await named(loop, 'dead_space').elementHandle());
  await waitText(named(loop, 'dead_perc'), '(1.00%)');
  await openTab('params');
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await waitForFile(file, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(file, 'utf8'), saved);
});

test('the report of the document is in the print view without what the controller lacks', async () => {
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), [...units, 'Общие настройки']);
  const text = [...await view.locator('p').allTextContents(), ...await view.locator('h2').allTextContents()].join('\n');
  assert.match(text, /Исполнение:\s+1\s+пневмовыход,\s+2\s+пневмовхода/);
  assert.ok(!text.includes('Дублирование средств сигнализации'));
  await page.emulateMedia({ media: 'print' });
  await shot('report');
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('it loads into the simulator over TCP and verifies', async () => {
  const done = await loadAndVerify(page, host, 'КОРДА-МТ.Т');
  assert.match(done, /^Верификация конфигурации КОРДА-МТ\.Т.* завершена\.$/);
  await shot('verified');
  await page.keyboard.press('Control+s');
  await waitForFile(workFile('plant.oxf'), text => text.includes('</ordik>'));
});
