// A КОРДА-77.НФ document in the real program (ordik with korda77nf.so alone): New offers the valve
// controller with one board and pneumatic valves; the user chooses electric valves and two boards,
// enables two inputs with a delay, gives a valve output its terminal switches and bars the remote
// work mode; the document is saved and reopened unchanged, loaded over korbus into the controller
// simulator on a serial line, whose memory then holds what the module writes in-process, verified
// and extracted into a document equal to the first. Looked at by screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { documentSuite, editorWindow, layoutFaults, reopenDocument, sameLines, saveDocument, setChecked,
  writtenImage } from './harness.mjs';

const suite = await documentSuite('ordik-korda77nf-e2e-', 'korda77nf', { serial: true });
// The controller's memory up to past the general settings at 133.
const memorySize = 160;
const { documentWindow, title, workFile, screenshot } = suite;

test('New offers a КОРДА-77.НФ with one board and four tabs', async () => {
  await suite.page.keyboard.press('Control+n');
  await documentWindow().first().waitFor();
  assert.match(await title(), /^КОРДА-77\.НФ-10/);
  const w = editorWindow(suite.page);
  await w.editor().locator('.tabs').waitFor();
  assert.deepEqual(await w.editor().locator('.tabs > .strip > div').allTextContents(),
    ['Модификация', 'Входы', 'Выходы', 'Общие']);
  await screenshot('korda77nf-new.png');
});

test('the pages take electric valves, two boards, inputs, terminal switches and a work mode', async () => {
  const w = editorWindow(suite.page);
  const params = w.tab('params');
  await params.locator('button[type="radio"]', { hasText: 'электроприводной' }).click();
  await w.choose(w.named(params, 'ex_board'), 2);
  await w.until(async () => (await params.locator('#mod_str').textContent()) === 'КОРДА-77.НФ-20-ЭП', 'designation');
  await w.until(async () => /^КОРДА-77\.НФ-20-ЭП/.test(await title()), 'title');
  await w.screenshot('korda77nf-params.png');
  assert.deepEqual(await layoutFaults(params, '.editor'), []);
  assert.equal(await params.locator('.hflow widget, .hflow select').count(), 1, 'one firmware version list');

  await w.show('inputs');
  const inputs = w.tab('inputs');
  assert.equal(await inputs.locator('.nav option').count(), 24);
  await w.pick(inputs, 0, 'Вход 1');
  await setChecked(suite.page, w.named(inputs, 'enabled'), true);
  await w.choose(w.named(inputs, 'del_on'), 2);
  await w.screenshot('korda77nf-inputs.png');
  await w.pick(inputs, 1, 'Вход 2');
  await setChecked(suite.page, w.named(inputs, 'enabled'), true);
  await w.pick(inputs, 0, 'Вход 1');

  await w.show('outputs');
  const outputs = w.tab('outputs');
  assert.equal(await outputs.locator('.nav option').count(), 6);
  await w.pick(outputs, 0, 'Выход 1');
  await setChecked(suite.page, w.named(outputs, 'enabled'), true);
  await w.choose(w.named(outputs, 'term_open'), 1);
  await w.choose(w.named(outputs, 'term_close'), 2);
  assert.ok(await w.checked(w.named(outputs, 'has_delay_alarm')), 'an electric valve watches its switches');
  assert.ok(await w.disabled(w.named(outputs, 'has_delay_alarm')));
  assert.ok(!(await w.disabled(w.named(outputs, 'local_stop'))), 'an electric valve has a stop input');
  await w.screenshot('korda77nf-outputs.png');
  assert.deepEqual(await layoutFaults(outputs, '.editor'), []);
  // The panel scrolls down to the local mode's last field.
  await w.named(outputs, 'local_stop').scrollIntoViewIfNeeded();
  assert.ok(await w.named(outputs, 'local_stop').isVisible());
  await w.screenshot('korda77nf-outputs-local.png');
  await w.pick(outputs, 1, 'Выход 2');

  await w.show('general');
  const general = w.tab('general');
  await setChecked(suite.page, w.named(general, 'type_dist'), false);
  await w.until(async () => w.disabled(w.named(general, 'chan_dist')), 'no channel of a barred mode');
  assert.ok(await w.disabled(w.named(general, 'is_prev_valves')), 'electric valves keep no previous position');
  await w.screenshot('korda77nf-general.png');
  await w.show('params');
});

test('Save and reopen keep the document byte for byte', async () => {
  const file = await saveDocument(suite.page, suite.session.docs, 'nf');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda77nf"[ >]/);
  await reopenDocument(suite.page, documentWindow(), 'nf.oxf');
  await suite.page.locator('.window.child .titlebar .title', { hasText: 'nf.oxf' }).waitFor();
  assert.equal(await suite.saveCopy('nf2'), saved);
  await screenshot('korda77nf-reopened.png');
});

test('the document loads into the simulator over korbus, verifies and extracts as it was', async () => {
  const image = writtenImage(workFile('nf2.oxf'), memorySize);
  // Inputs 1 and 2 from address 1: enabled, input 1 with switch-on delay 3 (index 2).
  assert.deepEqual([...image.memory.subarray(1, 5)], [0x01, 0x02, 0x01, 0x00]);
  // Output 1 at 73: enabled, closing switch input 2, opening switch input 1, travel time 1 s.
  assert.deepEqual([...image.memory.subarray(73, 83)], [0x01, 0, 0, 0, 2, 1, 0, 0, 0, 1]);
  // The general settings at 133: address 16, the local and automatic modes only.
  assert.equal(image.memory[133], 16);
  assert.equal(image.memory[135] & 0x0e, 0x0a);
  await suite.serialSimulator(image);
  const { original, extracted } = await suite.roundTrip('nf2.oxf', image, { device: 'КОРДА-77.НФ', shot: 'korda77nf' });
  sameLines(original, extracted);
});
