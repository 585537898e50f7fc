// A КОРДА-77.М document in the real program (ordik with korda77l.so alone): New offers the
// controller with its designation; on its pages the user chooses 24 lamps and two boards, types
// the controller's IP address, a delay and an IP device and puts an external channel on it, and
// gives a lamp's third priority a formula built in the formula dialog and its two delays; the
// document is saved and reopened unchanged; its report is printed into the print view; it is
// loaded over TCP into the controller simulator, whose memory then holds what the module writes
// in-process, verified and extracted into a document equal to the first. Looked at by screenshot
// at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { answerBox, documentSuite, printReport, reopenDocument, sameLines, saveDocument, writtenImage, editorWindow,
  setChecked, until, layoutFaults } from './harness.mjs';

const suite = await documentSuite('ordik-korda77l-e2e-', 'korda77l');
const shots = process.env.ORDIK_SHOTS || '';
const units = ['Модификация', 'Настройки связи', 'Входы', 'Выходы', 'Сетевые параметры', 'Внешние каналы'];
// The controller's memory up to past the eight IP devices.
const memorySize = 20840;
const { documentWindow, title, workFile, screenshot } = suite;

// An IP address typed group by group, as a user does: each group clicked (a caption the page
// edits in place, which Playwright does not count as visible), emptied and typed.
async function typeAddress(field, address) {
  const parts = address.split('.');
  for (let i = 0; i < 4; ++i) {
    await field.locator('caption').nth(i).click({ force: true });
    await suite.page.keyboard.press('Control+A');
    await suite.page.keyboard.type(parts[i]);
  }
}

// Lamp 24's third priority: its formula and delays as the outputs page gives them.
const lampFormula = '(Вход 1 и Вход 24)';
const lampRecord = 684 + 804 * 23 + 268 * 2;

// The document saved again over its file: its text.

test('New offers a КОРДА-77.М with its designation', async () => {
  await suite.page.keyboard.press('Control+n');
  await documentWindow().first().waitFor();
  assert.match(await title(), /^КОРДА-77\.М-12-10/);
  await suite.page.locator('.window.embedded .tabs').waitFor();
  await screenshot('korda77l-new.png');
});

test('the pages take 24 lamps and two boards, an IP address, a delay and a channel on an IP device', async () => {
  const w = editorWindow(suite.page);
  const params = w.tab('params');
  const lamps24 = params.locator('button[type="radio"]', { hasText: '24 светодиодных элемента' });
  await lamps24.click();
  await w.until(async () => w.checked(lamps24), '24 lamps checked');
  await w.choose(w.named(params, 'us_boards'), 1);
  await w.until(async () => /^КОРДА-77\.М-24-11/.test(await params.locator('#mod_str').textContent()), 'designation');
  await w.until(async () => /^КОРДА-77\.М-24-11/.test(await title()), 'title');
  assert.equal(await w.disabled(w.header('inputs')), false);
  await w.screenshot('korda77l-params.png');

  await w.show('inputs');
  const inputs = w.tab('inputs');
  assert.equal(await inputs.locator('.nav option').count(), 24);
  // Input 23 off: a disabled input the document keeps.
  await w.pick(inputs, 22, 'Вход 23');
  await setChecked(suite.page, w.named(inputs, 'enabled'), false);
  await w.pick(inputs, 23, 'Вход 24');
  await w.screenshot('korda77l-inputs.png');

  await w.show('general');
  const general = w.tab('general');
  await typeAddress(w.named(general, 'ip_addr'), '10.1.1.5');
  const delay = general.locator('fieldset[name="delays_on"] input[name="on"]').first();
  await w.typeInto(delay, '1,5');
  await typeAddress(general.locator('[name="links"] [name="ip"]').first(), '10.0.0.7');
  await w.typeInto(general.locator('[name="links"] [name="addr"]').first(), '3');
  await w.screenshot('korda77l-general.png');

  await w.show('extern_chans');
  const chans = w.tab('extern_chans');
  await w.pick(chans, 0, 'Внешний канал В1');
  await setChecked(suite.page, w.named(chans, 'enabled'), true);
  await w.choose(w.named(chans, 'itype'), 0);
  await w.until(async () => !(await w.disabled(w.named(chans, 'ip_addr'))), 'the IP device list');
  await w.choose(w.named(chans, 'ip_addr'), 256);
  await w.screenshot('korda77l-extern-chans.png');
  await w.show('params');
});

test('a lamp\'s priority takes a formula built in its dialog and two delays', async () => {
  const w = editorWindow(suite.page);
  await w.show('outputs');
  const outputs = w.tab('outputs');
  assert.equal(await outputs.locator('.nav option').count(), 25);
  assert.equal(await outputs.locator('.nav option').nth(24).textContent(), 'Звук');
  await w.pick(outputs, 23, 'Лампа 24');
  const third = outputs.locator('[name="prior_group"]').nth(2);
  assert.ok(await w.disabled(w.named(third, 'fedit')));
  await w.named(third, 'fenabled').click();
  await w.until(async () => !(await w.disabled(w.named(third, 'fedit'))), 'the third priority is on');
  await w.choose(w.named(third, 'br_type'), 1);
  await w.until(async () => (await w.valueOf(w.named(third, 'formula'))) === '(Вход 24)', 'the formula in type и');

  await w.named(third, 'fedit').click();
  const d = suite.page.locator('.window.dialog', { has: suite.page.locator('.titlebar .title', { hasText: 'Редактирование формулы выхода' }) });
  await d.waitFor();
  assert.match(await d.locator('.titlebar .title').textContent(), /"Лампа 24"/);
  await d.locator('[name="chans"] option[value="0"]').click();
  await d.locator('[name="add1"]').click();
  await d.locator('[name="br1"] option[value="0"]').waitFor();
  await w.screenshot('korda77l-formula-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await w.until(async () => (await w.valueOf(w.named(third, 'formula'))) === lampFormula, 'the page shows the formula built');
  assert.equal((await w.named(third, 'fstate').textContent()).trim(), '');

  await w.typeInto(w.named(third, 'del_on'), '2,5');
  await w.choose(w.named(third, 'del_off_sc'), '5.0');
  // Above 25,5 s, so that the controller's tenths read back in 5 s steps.
  await w.typeInto(w.named(third, 'del_off'), '30');
  assert.deepEqual(await layoutFaults(outputs, '.editor'), []);
  await w.screenshot('korda77l-outputs.png');
  // Leaving the lamp writes it; coming back shows what it holds.
  await w.pick(outputs, 22, 'Лампа 23');
  await w.pick(outputs, 23, 'Лампа 24');
  assert.equal(await w.valueOf(w.named(third, 'formula')), lampFormula);
  assert.ok(await w.checked(w.named(third, 'fenabled')));
  assert.equal((await w.named(third, 'del_on').textContent()).trim(), '2,5');
  assert.equal((await w.named(third, 'del_off').textContent()).trim(), '30');
  await w.show('params');
});

test('Save and reopen keep the document byte for byte, the communication keys in its own node', async () => {
  const file = await saveDocument(suite.page, suite.session.docs, 'k77l');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda77l"[ >]/);
  for (const unit of ['modif', 'inputs', 'outputs', 'net_inputs', 'ext_chans', 'links'])
    assert.match(saved, new RegExp(`<${unit}[ >]`), unit);
  for (const typed of ['10.1.1.5', '10.0.0.7'])
    assert.ok(saved.includes(typed), typed);
  assert.match(saved, /<extern_chan enabled="1" arch="0" is_rs="0" dev_num="0" ip="256">/);
  assert.ok(saved.includes(`fml="${lampFormula}"`), 'the lamp\'s formula');
  assert.doesNotMatch(saved, /<general[ >]/);
  await reopenDocument(suite.page, documentWindow(), 'k77l.oxf');
  await suite.page.locator('.window.child .titlebar .title', { hasText: 'k77l.oxf' }).waitFor();
  assert.match(await title(), /КОРДА-77\.М-24-11|k77l/);
  // "Сохранить как" under another name.
  assert.equal(await suite.saveCopy('k77l2'), saved);
  await screenshot('korda77l-reopened.png');
});

test('an edit of a disabled input is a change: closing asks, and the save keeps it', async () => {
  const w = editorWindow(suite.page);
  await w.show('inputs');
  const inputs = w.tab('inputs');
  await w.pick(inputs, 22, 'Вход 23');
  assert.equal(await w.checked(w.named(inputs, 'enabled')), false);
  await setChecked(suite.page, w.named(inputs, 'enabled'), true);
  await setChecked(suite.page, w.named(inputs, 'arch'), true);
  await setChecked(suite.page, w.named(inputs, 'enabled'), false);
  await documentWindow().first().locator(':scope > .titlebar .close').click();
  assert.match(await answerBox(suite.page, 'Отмена'), /^Сохранить конфигурацию/);
  assert.equal(await documentWindow().count(), 1);
  const saved = await suite.savedOver('k77l2.oxf');
  assert.match(saved, /<input enabled="0" arch="1" self="0" nz="0"/);
  await w.show('params');
});

test('the sound output\'s long formula wraps inside its box, the two priorities side by side', async () => {
  const w = editorWindow(suite.page);
  await w.show('outputs');
  const outputs = w.tab('outputs');
  await w.pick(outputs, 24, 'Звук');
  const first = outputs.locator('[name="prior_group"]').nth(0);
  assert.ok((await w.valueOf(w.named(first, 'formula'))).length > 100, 'a long formula');
  assert.deepEqual(await layoutFaults(outputs, '.editor', ['label', 'widget', 'input', 'button', 'legend', 'fieldset']), []);
  for (let p = 0; p < 3; ++p) {
    const box = await w.named(outputs.locator('[name="prior_group"]').nth(p), 'formula').evaluate(e => {
      const r = e.getBoundingClientRect(), column = e.closest('[name="prior_group"]').getBoundingClientRect();
      return { scroll: e.scrollWidth, client: e.clientWidth, right: r.right, column: column.right };
    });
    assert.ok(box.scroll <= box.client + 1 && box.right <= box.column + 0.5 && box.right <= 1280,
      `priority ${p + 1}: ${JSON.stringify(box)}`);
  }
  await w.screenshot('korda77l-sound.png');
  await w.show('params');
});

test('a formula that does not parse stops the save at its field, and the message names the lamp', async () => {
  const w = editorWindow(suite.page);
  await w.show('outputs');
  const outputs = w.tab('outputs');
  await w.pick(outputs, 23, 'Лампа 24');
  const third = outputs.locator('[name="prior_group"]').nth(2);
  const formula = w.named(third, 'formula');
  await w.typeInto(formula, '(Вход 1 и Вход 24');
  await w.until(async () => (await w.named(third, 'fstate').textContent()).trim() === 'ошибка', 'marked');
  const before = fs.readFileSync(workFile('k77l2.oxf'), 'utf8');
  await suite.page.keyboard.press('Control+s');
  // The program puts the focus into the refused formula as it tells why.
  await suite.page.locator('.window.dialog .message-box').waitFor();
  assert.ok((await w.states(formula)).includes('focus'), 'the focus in the refused formula');
  assert.equal(await answerBox(suite.page, 'OK'),
    'Лампа 24, III приоритет: Синтаксическая ошибка в формуле: "(Вход 1 и Вход 24"');
  // The save went no further: the lamp as typed, the file as it was.
  assert.equal(await w.valueOf(formula), '(Вход 1 и Вход 24');
  await w.screenshot('korda77l-refused-save.png');
  assert.equal(fs.readFileSync(workFile('k77l2.oxf'), 'utf8'), before);
  await w.typeInto(formula, lampFormula);
  const saved = await suite.savedOver('k77l2.oxf');
  assert.equal(saved, before);
  await w.show('params');
});

test('the report window shows the sections of the document', async () => {
  const view = await printReport(suite.page);
  assert.deepEqual(await view.locator('h1').allTextContents(), units);
  assert.equal(await view.locator('h2').first().textContent(), 'КОРДА-77.М-24-11 Версия ПО 2.00');
  assert.equal(await view.locator('h3', { hasText: /^Вход 24 - активен$/ }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: /^Лампа 24 - / }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: /^Внешний канал В128 - неактивен$/ }).count(), 1);
  if (shots) {
    await suite.page.emulateMedia({ media: 'print' });
    await suite.page.screenshot({ path: path.join(shots, 'korda77l-report.png') });
    await suite.page.emulateMedia({ media: 'screen' });
  }
  await suite.page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('the document loads into the simulator over TCP, verifies and extracts as it was', async () => {
  const image = writtenImage(workFile('k77l2.oxf'), memorySize);
  // The lamps' records and the IP address are in what the module writes.
  assert.notDeepEqual(image.memory.subarray(684, 684 + 804), Buffer.alloc(804));
  assert.deepEqual([...image.memory.subarray(20784, 20788)], [10, 1, 1, 5]);
  assert.deepEqual([...image.memory.subarray(20792, 20797)], [10, 0, 0, 7, 3]);
  // Lamp 24's third priority: on, formula type и, 2.5 s and 30 s in tenths.
  assert.equal(image.memory.readUInt16LE(lampRecord + 262) & 1, 1);
  assert.equal(image.memory.readUInt16LE(lampRecord + 262) >> 9 & 3, 1);
  assert.deepEqual([image.memory.readUInt16LE(lampRecord + 264), image.memory.readUInt16LE(lampRecord + 266)], [25, 300]);
  await suite.tcpSimulator(image);
  const { original, extracted } = await suite.roundTrip('k77l2.oxf', image,
    { device: 'КОРДА-77.М', extractedTitle: /КОРДА-77\.М-24-11|k77l2/, shot: 'korda77l' });
  sameLines(original, extracted);
});
