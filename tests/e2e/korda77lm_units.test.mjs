// Browser test of the КОРДА-77.ЛМ outputs, external channels, commands and cyclogram pages in the real
// program (ordik with korda77lm.so alone): an output's trigger is built in the algorithm dialog, an
// output switched to discrete regulation keeps its blocks beyond the twentieth, an
// external channel is put on an external device, a command acts on the output and a stage runs the
// command on the output's event; the document is saved and reopened with the edits, loaded over TCP
// into the controller simulator, whose memory then holds what the module writes in-process, and
// verified. Looked at by screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { layoutFaults, reopenDocument, saveDocument, savedAgain, simulatorSuite, revealItem } from './harness.mjs';

let page;
let w;
const suite = await simulatorSuite('ordik-korda77lm-units-e2e-', 'korda77lm', {
  device: 'КОРДА-77.ЛМ',
  opened: s => ({ page, w } = s),
});
const memorySize = 129726;
const firstOut = 122;

const shownText = el => el.evaluate(e => (e.querySelector(':scope > caption') ?? e).textContent.trim());

// The output's module node is opened when closed, then the output picked.
async function pickOutput(outs, n, caption) {
  const option = outs.locator(`.nav [value="${firstOut + n}"]`);
  await revealItem(option, option.locator('xpath=..').locator(':scope > span'));
  await option.click();
  await outs.locator('h1.caption', { hasText: caption }).waitFor();
}

test('an output is switched on by blocks built in the algorithm dialog', async () => {
  await suite.newDocument();
  await w.show('outputs');
  const outs = w.tab('outputs');
  assert.equal(await outs.locator('.nav > :is(option, ordik-option)').count(), 6);
  await pickOutput(outs, 0, 'Выход W1.01');
  await w.named(outs, 'enabled').click();
  await w.typeInto(w.named(outs, 'pos'), 'Pompa');
  await w.choose(w.named(outs, 'confirm'), 4);
  await w.named(outs, 'is_algo1').click();
  await w.until(() => w.disabled(w.named(outs, 'br_type1')), 'blocks have no formula type');
  await w.named(outs, 'fedit1').click();
  const d = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Редактирование алгоритма выхода' }) });
  await d.waitFor();
  assert.match(await d.locator('.titlebar .title').textContent(), /"Выход W1\.01"/);
  // A signal output has forty blocks, the last the result.
  assert.equal(await d.locator('#algos td[name]').count(), 40);
  const rows = d.locator('#algos tr');
  await rows.nth(40).locator('td[arg="0"]').click();
  await d.locator('#op_list option[value="2"]').click();
  await w.screenshot('k77lm-output-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await w.until(async () => /Алг РЕЗ\(.*Вход Д1\.02/s.test(await w.valueOf(w.named(outs, 'formula1'))),
    'the trigger shows the blocks built');
  assert.equal((await w.named(outs, 'fstate1').textContent()).trim(), '');
  assert.deepEqual(await layoutFaults(outs, '.editor'), []);
  await w.screenshot('k77lm-outputs.png');
  // Leaving the output writes it and marks its module.
  await pickOutput(outs, 1, 'Выход W1.02');
  await outs.locator('.nav [value="122"]', { hasText: 'Выход W1.01 - Pompa' }).waitFor();
});

// Blocks beyond the twentieth, typed as text on a signal output, stay with it when it becomes a
// discrete-regulation output of 20 counted blocks, each at its number: the result of forty blocks
// is block 40 there.
const beyond = 'Алг 30(Вход Д1.01 или 0); Алг РЕЗ(Алг 30 и Вход Д1.02)';
const beyondDiscrete = /^Алг 30\(Вход Д1\.01\s+или 0\);\s*Алг 40\(Алг 30\s+и Вход Д1\.02\s*\)$/;
// Block 20 and the result of forty blocks stay apart when the result is block 20.
const twenty = 'Алг 20(Вход Д1.01 или 0); Алг РЕЗ(Алг 20 и Вход Д1.02)';
const twentyDiscrete = /^Алг РЕЗ\(Вход Д1\.01\s+или 0\);\s*Алг 40\(Алг РЕЗ\s+и Вход Д1\.02\s*\)$/;
const twentySignal = /^Алг 20\(Вход Д1\.01\s+или 0\);\s*Алг РЕЗ\(Алг 20\s+и Вход Д1\.02\s*\)$/;

test('an output switched to discrete regulation keeps its blocks beyond the twentieth', async () => {
  const outs = w.tab('outputs');
  await w.named(outs, 'enabled').click();
  await w.until(() => w.checked(w.named(outs, 'enabled')), 'the output is enabled');
  await w.named(outs, 'is_algo1').click();
  await w.until(() => w.disabled(w.named(outs, 'br_type1')), 'blocks have no formula type');
  await w.typeInto(w.named(outs, 'formula1'), beyond);
  await w.chooseAndWait(w.named(outs, 'type'), 1);
  assert.equal((await w.named(outs, 'fstate1').textContent()).trim(), '');
  assert.match(await w.valueOf(w.named(outs, 'formula1')), beyondDiscrete);
  await w.screenshot('k77lm-output-discrete-beyond.png');
  // Leaving the output takes it without a word.
  await pickOutput(outs, 2, 'Выход W1.03');
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
  await outs.locator('.nav [value="123"][active]').waitFor({ state: 'attached' });
});

test('a kind change keeps block 20 and the result apart', async () => {
  const outs = w.tab('outputs');
  await pickOutput(outs, 3, 'Выход W1.04');
  await w.named(outs, 'enabled').click();
  await w.until(() => w.checked(w.named(outs, 'enabled')), 'the output is enabled');
  await w.named(outs, 'is_algo1').click();
  await w.until(() => w.disabled(w.named(outs, 'br_type1')), 'blocks have no formula type');
  await w.typeInto(w.named(outs, 'formula1'), twenty);
  await w.chooseAndWait(w.named(outs, 'type'), 1);
  await w.until(async () => twentyDiscrete.test(await w.valueOf(w.named(outs, 'formula1'))), 'block 20 is the result');
  assert.equal((await w.named(outs, 'fstate1').textContent()).trim(), '');
  await w.chooseAndWait(w.named(outs, 'type'), 0);
  await w.until(async () => twentySignal.test(await w.valueOf(w.named(outs, 'formula1'))), 'both blocks are back');
  await w.chooseAndWait(w.named(outs, 'type'), 1);
  await w.until(async () => twentyDiscrete.test(await w.valueOf(w.named(outs, 'formula1'))), 'block 20 is the result');
  await pickOutput(outs, 2, 'Выход W1.03');
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
});

test('an external channel is polled from an external device', async () => {
  await w.show('extern_device');
  const devs = w.tab('extern_device');
  const box = devs.locator('[name="ext_dev"]').nth(2);
  if (!(await w.checked(box))) await box.click();
  await w.show('exts');
  const exts = w.tab('exts');
  await w.pick(exts, 0, 'Внешний канал В01');
  await w.named(exts, 'enabled').click();
  await w.choose(w.named(exts, 'devnum'), 2);
  await w.until(async () => (await shownText(w.named(exts, 'devnum'))) === '3', 'the third device is chosen');
  await w.typeInto(w.named(exts, 'kor_chan_number'), '12');
  await w.choose(w.named(exts, 'kor_chan_type'), 1);
  await w.until(async () => await w.named(exts, 'discrete_set').isVisible(), 'a discrete channel shows its block');
  assert.deepEqual(await layoutFaults(exts, '.editor'), []);
  await w.screenshot('k77lm-exts.png');
  await w.pick(exts, 1, 'Внешний канал В02');
  assert.ok((await exts.locator('.nav option[value="0"]').getAttribute('active')) !== null);
});

test('a command inverts the output and a stage runs it on the output\'s event', async () => {
  await w.show('commands');
  const cmds = w.tab('commands');
  await w.pick(cmds, 0, 'Команда с001');
  await w.named(cmds, 'enabled').click();
  await w.choose(w.named(cmds, 'event_type'), 2);
  await w.until(async () => await w.named(cmds, 'detail_out').isVisible(), 'the output action shows');
  await w.choose(w.named(cmds, 'detail_out_type'), 2);
  await w.choose(w.named(cmds, 'out_ev_num'), firstOut);
  await w.until(async () => /Выход W1\.01/.test(await shownText(w.named(cmds, 'out_ev_num'))), 'the output is chosen');
  assert.deepEqual(await layoutFaults(cmds, '.editor'), []);
  await w.screenshot('k77lm-commands.png');
  await w.pick(cmds, 1, 'Команда с002');

  await w.show('cycle');
  const cycle = w.tab('cycle');
  await w.pick(cycle, 0, 'Стадия 1');
  // Without points the table still shows its columns at the width of their cells, not a squeezed strip.
  const heads = await cycle.locator('table[name="point_tbl"] thead th')
    .evaluateAll(ths => ths.map(th => Math.round(th.getBoundingClientRect().width)));
  await w.screenshot('k77lm-cycle-empty.png');
  assert.ok(heads.length === 5 && heads.slice(1).every(px => px >= 70), `the header without points: ${heads} px`);
  await w.named(cycle, 'enabled').click();
  await w.named(cycle, 'point_cnt').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('1');
  const rows = cycle.locator('tbody > tr');
  await rows.nth(0).waitFor();
  const menu = name => cycle.locator(`menu[name="${name}"]`);
  await rows.nth(0).locator('td').nth(0).click();
  await menu('event_type_list').locator('option[value="1"]').click();
  await rows.nth(0).locator('td').nth(2).click();
  await menu('out_list').locator(`option[value="${firstOut}"]`).click();
  await rows.nth(0).locator('td').nth(3).click();
  await menu('command_list').locator('option[value="1"]').click();
  await w.until(async () => (await rows.nth(0).locator('td').nth(3).textContent()).trim() === 'Команда с001', 'the command is set');
  assert.equal((await rows.nth(0).locator('td').nth(2).textContent()).trim(), 'Выход W1.01 - Pompa');
  assert.deepEqual(await layoutFaults(cycle, '.editor'), []);
  await w.screenshot('k77lm-cycle.png');
  await w.pick(cycle, 1, 'Стадия 2');
  await w.show('params');
});

test('the document saved and reopened keeps the edits', async () => {
  await saveDocument(page, suite.session.docs, 'k77lmunits');
  const saved = fs.readFileSync(suite.workFile('k77lmunits.oxf'), 'utf8');
  assert.match(saved, /<ordik device="korda77lm"[ >]/);
  assert.match(saved, /Алг РЕЗ\(Вход Д1\.02/);
  await reopenDocument(page, suite.documentWindow(), 'k77lmunits');
  await w.header('params').waitFor();

  await w.show('outputs');
  const outs = w.tab('outputs');
  await pickOutput(outs, 0, 'Выход W1.01');
  assert.match(await w.valueOf(w.named(outs, 'formula1')), /^Алг РЕЗ\(.*Вход Д1\.02/s);
  assert.ok(await w.checked(w.named(outs, 'is_algo1')));
  assert.equal(await shownText(w.named(outs, 'confirm')), 'Квитировать вторым нажатием (гаснет)');
  // The discrete output reopens with its blocks; a signal output again, it is as it was.
  await pickOutput(outs, 1, 'Выход W1.02');
  assert.equal(await shownText(w.named(outs, 'type')), 'Дискретное регулирование');
  assert.match(await w.valueOf(w.named(outs, 'formula1')), beyondDiscrete);
  await w.chooseAndWait(w.named(outs, 'type'), 0);
  assert.equal((await w.named(outs, 'fstate1').textContent()).trim(), '');
  await pickOutput(outs, 2, 'Выход W1.03');
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
  // The output made discrete from block 20 and the result reopens with both, and gets them back as
  // a signal output.
  await pickOutput(outs, 3, 'Выход W1.04');
  assert.match(await w.valueOf(w.named(outs, 'formula1')), twentyDiscrete);
  await w.chooseAndWait(w.named(outs, 'type'), 0);
  await w.until(async () => twentySignal.test(await w.valueOf(w.named(outs, 'formula1'))), 'both blocks are back');
  await pickOutput(outs, 2, 'Выход W1.03');
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
  const again = await savedAgain(page, suite.workFile('k77lmunits.oxf'));
  assert.match(again, /Алг РЕЗ\(Алг 30/);
  assert.match(again, /Алг РЕЗ\(Алг 20/);

  await w.show('exts');
  const exts = w.tab('exts');
  await w.pick(exts, 0, 'Внешний канал В01');
  assert.equal(await shownText(w.named(exts, 'devnum')), '3');
  assert.equal(await w.valueOf(w.named(exts, 'kor_chan_number')), '12');

  await w.show('commands');
  const cmds = w.tab('commands');
  await w.pick(cmds, 0, 'Команда с001');
  assert.match(await shownText(w.named(cmds, 'out_ev_num')), /Выход W1\.01/);
  assert.equal(await shownText(w.named(cmds, 'detail_out_type')), 'Инвертировать');

  await w.show('cycle');
  const cycle = w.tab('cycle');
  await w.pick(cycle, 0, 'Стадия 1');
  const row = cycle.locator('tbody > tr').nth(0);
  assert.equal((await row.locator('td').nth(0).textContent()).trim(), 'Событийная');
  assert.equal((await row.locator('td').nth(3).textContent()).trim(), 'Команда с001');
  await w.show('params');
});

test('it loads into the simulator over TCP as the module writes it and verifies', async () => {
  await suite.loadAndVerify('k77lmunits', memorySize, async memory => {
    // The output's record: enabled with its algorithm flag, the acknowledgement in byte 23.
    const out0 = 18892;
    assert.equal(memory[out0 + 17] & 0x24, 0x24);
    assert.equal(memory[out0 + 23], 4);
    // The command inverts output 0; the stage's point runs command 1 on output 0.
    const cmd0 = 37900;
    assert.deepEqual([...memory.slice(cmd0 + 20, cmd0 + 24)], [2, 2, 0, 0]);
    const stage0 = 125244;
    assert.deepEqual([...memory.slice(stage0 + 16, stage0 + 19)], [1, 0x40, 0]);
  });
  await w.screenshot('k77lm-units-verified.png');
});
