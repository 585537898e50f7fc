// A ЗВМ-12/24 document in the real program (ordik with zvm.so alone): New offers the unit in
// mode "Автономный" with neither network tab; the user chooses 24 lamps and two boards, switches
// the connection mode to "Мастер" and sees "Внешние каналы" take the place of "Сетевые
// параметры", sets an input's delay and three external channels, builds a lamp's formula in its
// dialog and switches another lamp by an algorithm; the document is saved and reopened unchanged, loaded over korbus into the controller simulator on a serial line, whose
// memory then holds what the module writes in-process, verified and extracted into a document
// equal to the first. Looked at by screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { answerBox, controllerCommand, documentSuite, editorWindow, layoutFaults, reopenDocument, sameLines, saveDocument, setChecked,
  transferDone, writtenImage } from './harness.mjs';

const suite = await documentSuite('ordik-zvm-e2e-', 'zvm', { serial: true });
// The unit's memory up to past the network list at 3502.
const memorySize = 3758;
const { documentWindow, title, workFile, screenshot } = suite;

async function tabStates(w) {
  return { net: await w.disabled(w.header('net_params')), ext: await w.disabled(w.header('extern_chans')) };
}

test('New offers a ЗВМ-12/24 standing alone, without network tabs', async () => {
  await suite.page.keyboard.press('Control+n');
  await documentWindow().first().waitFor();
  assert.match(await title(), /^ЗВМ-12Б\.Ж-1/);
  const w = editorWindow(suite.page);
  await w.editor().locator('.tabs').waitFor();
  assert.deepEqual(await w.editor().locator('.tabs > .strip > div').allTextContents(),
    ['Модификация', 'Входы', 'Выходы', 'Сетевые параметры', 'Внешние каналы', 'Общие']);
  assert.deepEqual(await tabStates(w), { net: true, ext: true });
  await screenshot('zvm-new.png');
});

test('the pages take 24 lamps and two boards, the master mode, a delay and external channels', async () => {
  const w = editorWindow(suite.page);
  const params = w.tab('params');
  await params.locator('button[type="radio"]', { hasText: 'ЗВМ-24Б.Ж' }).click();
  await params.locator('fieldset[name="inp_count"] button[type="radio"]', { hasText: '24' }).click();
  await w.until(async () => (await params.locator('#mod_str').textContent()) === 'ЗВМ-24Б.Ж-2', 'designation');
  await w.until(async () => /^ЗВМ-24Б\.Ж-2/.test(await title()), 'title');
  await w.screenshot('zvm-params.png');

  await w.show('general');
  const general = w.tab('general');
  await w.choose(w.named(general, 'mode'), 2);
  await w.until(async () => {
    const s = await tabStates(w);
    return s.net && !s.ext;
  }, 'the tabs of a master');
  await w.until(async () => w.disabled(w.named(general, 'addr')), 'no address of its own');
  await w.screenshot('zvm-general-master.png');

  await w.show('inputs');
  const inputs = w.tab('inputs');
  assert.equal(await inputs.locator('.nav option').count(), 24);
  await w.pick(inputs, 2, 'Вход 3');
  await w.typeInto(w.named(inputs, 'del_on'), '7');
  await w.choose(w.named(inputs, 'del_on_sc'), '5.0');
  await w.until(async () => (await w.valueOf(w.named(inputs, 'del_on'))) === '5', 'snapped to steps of 5');
  await w.screenshot('zvm-inputs.png');
  await w.pick(inputs, 0, 'Вход 1');

  await w.show('extern_chans');
  const chans = w.tab('extern_chans');
  await w.typeInto(chans.locator('.nav [name="count"]'), '3');
  await w.until(async () => (await chans.locator('.nav option').count()) === 3, 'three channels');
  await w.pick(chans, 1, 'Внешний 2');
  await setChecked(suite.page, w.named(chans, 'enabled'), true);
  await w.typeInto(w.named(chans, 'devnum'), '4');
  await w.typeInto(w.named(chans, 'devpos'), '12');
  await w.choose(w.named(chans, 'dsc'), 'true');
  await w.screenshot('zvm-extern-chans.png');
  await w.show('params');
});

const lampFormula = '(Вход 3 и Вход 9 и Внеш 2) л (Вход 9 и Внеш 2)';
const lampAlgorithm = 'Алг РЕЗ(Вход 1 или Внеш 2)';

test('a lamp formula is built in its dialog, another lamp switches by an algorithm', async () => {
  const w = editorWindow(suite.page);
  await w.show('outputs');
  const outputs = w.tab('outputs');
  assert.equal(await outputs.locator('.nav option').count(), 25);
  assert.equal(await outputs.locator('.nav option').nth(24).textContent(), 'Звук');
  await w.pick(outputs, 8, 'Лампа Б1');
  assert.equal(await w.valueOf(w.named(outputs, 'formula')), '(Вход 9) л (Вход 9)');

  await w.named(outputs, 'fedit').click();
  const fd = suite.page.locator('.window.dialog', { has: suite.page.locator('.titlebar .title', { hasText: 'Редактирование формулы выхода' }) });
  await fd.waitFor();
  assert.match(await fd.locator('.titlebar .title').textContent(), /"Лампа Б1"/);
  assert.deepEqual(await fd.locator('[name="chan_sel"] option').allTextContents(), ['Входные каналы', 'Внешние каналы']);
  const group = async value => {
    await fd.locator('select[name="chan_sel"], [name="chan_sel"]').first().selectOption(String(value)).catch(async () => {
      await fd.locator('[name="chan_sel"]').click();
      await fd.locator(`[name="chan_sel"] option[value="${value}"]`).click();
    });
    // Inputs are coded below 24, network operands from 24.
    await w.until(async () => {
      const first = Number(await fd.locator('[name="chans"] option').first().getAttribute('value'));
      return value ? first >= 24 : first < 24;
    }, 'the operands of the group');
  };
  // The enabled discrete channel into both brackets in step, then input 3 into the first alone.
  await group(1);
  await fd.locator('[name="chans"] option[value="28"]').click();
  await fd.locator('[name="add1"]').click();
  await fd.locator('[name="br2"] option[value="28"]').waitFor();
  await fd.locator('[name="sync"]').click();
  await group(0);
  await fd.locator('[name="chans"] option[value="2"]').click();
  await fd.locator('[name="add1"]').click();
  await fd.locator('[name="br1"] option[value="2"]').waitFor();
  assert.equal(await fd.locator('[name="br2"] option[value="2"]').count(), 0);
  assert.deepEqual(await layoutFaults(fd, '.dlg_content'), []);
  assert.equal((await fd.locator('#active_only').textContent()).trim(), 'Только активные');
  await w.screenshot('zvm-formula-dialog.png');
  await fd.locator('[name="OK"]').click();
  await fd.waitFor({ state: 'detached' });
  await w.until(async () => (await w.valueOf(w.named(outputs, 'formula'))) === lampFormula, 'the page shows the formula built');
  assert.equal((await w.named(outputs, 'fstate').textContent()).trim(), '');

  await w.pick(outputs, 23, 'Лампа В8');
  await w.named(outputs, 'algo').click();
  await w.until(() => w.disabled(w.named(outputs, 'br_type')), 'an algorithm has no formula type');
  await w.choose(w.named(outputs, 'alarm'), 2);
  await w.named(outputs, 'fedit').click();
  const ad = suite.page.locator('.window.dialog', { has: suite.page.locator('.titlebar .title', { hasText: 'Редактирование алгоритма выхода' }) });
  await ad.waitFor();
  assert.equal(await ad.locator('#algos td[name]').count(), 32);
  const rows = ad.locator('#algos tr');
  const operand = async (arg, value) => {
    await rows.nth(32).locator(`td[arg="${arg}"]`).click();
    await ad.locator(`#op_list option[value="${value}"]`).click();
  };
  // Only the active channels while the box is checked, as it is at first; "<нет>" always.
  const box = ad.locator('#active_only');
  assert.equal((await box.textContent()).trim(), 'Только активные каналы');
  assert.ok(await w.checked(box));
  const shown = () => ad.locator('#op_list option').evaluateAll(os =>
    os.filter(o => getComputedStyle(o).display !== 'none').map(o => o.textContent));
  const channels = list => list.filter(t => t.startsWith('Внешний') || t === '<нет>');
  assert.deepEqual(channels(await shown()), ['<нет>', 'Внешний 2']);
  await box.click();
  await w.until(async () => channels(await shown()).length === 4, 'every channel once the box is cleared');
  await box.click();
  await w.until(async () => channels(await shown()).length === 2, 'the active ones again');
  // Turned by the wheel, the table stops with a row whole under its header, none cut by it.
  const content = ad.locator('.dlg_content');
  const underHeader = () => content.evaluate(e => {
    const head = e.querySelector('#algos th').getBoundingClientRect();
    const rows = [...e.querySelectorAll('#algos tr')].slice(1).map(r => r.getBoundingClientRect());
    return { scrolled: e.scrollTop, head: head.top - e.getBoundingClientRect().top - e.clientTop,
      cut: rows.filter(r => r.top < head.bottom - 0.5 && r.bottom > head.bottom + 0.5).length };
  });
  await content.hover();
  await suite.page.mouse.wheel(0, 37);
  await w.until(async () => {
    const s = await underHeader();
    return s.scrolled > 0 && Math.abs(s.head) < 0.5 && s.cut === 0;
  }, async () => `the rows at the header: ${JSON.stringify(await underHeader())}`);
  await w.screenshot('zvm-algo-scrolled.png');
  await operand(0, 1);
  await operand(1, 26);
  assert.ok(await w.disabled(rows.nth(32).locator('td[lims="1"]')), 'a discrete channel has no set point');
  await w.screenshot('zvm-algo-dialog.png');
  await ad.locator('[name="OK"]').click();
  await ad.waitFor({ state: 'detached' });
  await w.until(async () => (await w.valueOf(w.named(outputs, 'formula'))) === lampAlgorithm, 'the page shows the algorithm built');
  assert.deepEqual(await layoutFaults(outputs, '.editor'), []);
  await w.screenshot('zvm-outputs.png');
  // Leaving the lamp writes it; coming back shows what it holds.
  await w.pick(outputs, 8, 'Лампа Б1');
  assert.equal(await w.valueOf(w.named(outputs, 'formula')), lampFormula);
  await w.screenshot('zvm-outputs-formula.png');
  // The formula field's menu is the plain-text one, and its items edit the text in the program.
  const formula = w.named(outputs, 'formula');
  const menu = suite.page.locator('menu.plaintext-context');
  const fromMenu = async (item, shot) => {
    await formula.click({ button: 'right', position: { x: 30, y: 10 } });
    await menu.waitFor({ state: 'visible' });
    assert.deepEqual((await menu.locator('li').allTextContents()).map(t => t.trim()),
      ['Отменить', 'Вырезать', 'Копировать', 'Вставить', 'Выделить все']);
    if (shot) await w.screenshot(shot);
    await menu.locator('li', { hasText: item }).click();
    await menu.waitFor({ state: 'hidden' });
  };
  await fromMenu('Выделить все', 'zvm-formula-menu.png');
  await fromMenu('Вырезать');
  await w.until(async () => (await w.valueOf(formula)) === '', 'the text cut');
  await fromMenu('Отменить');
  await w.until(async () => (await w.valueOf(formula)) === lampFormula, 'the cut taken back');
  await fromMenu('Выделить все');
  await fromMenu('Вырезать');
  await fromMenu('Вставить');
  await w.until(async () => (await w.valueOf(formula)) === lampFormula, 'the text pasted back');
  await w.pick(outputs, 23, 'Лампа В8');
  assert.equal(await w.valueOf(w.named(outputs, 'formula')), lampAlgorithm);
  assert.ok(await w.checked(w.named(outputs, 'algo')));
  await w.show('params');
});

test('Save and reopen keep the document byte for byte', async () => {
  const file = await saveDocument(suite.page, suite.session.docs, 'zvm');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="zvm2"[ >]/);
  assert.match(saved, /<net_inputs[ >]/);
  assert.ok(saved.includes(`fml="${lampFormula}"`), 'the lamp\'s formula');
  assert.ok(saved.includes(`alg="${lampAlgorithm}"`), 'the other lamp\'s algorithm');
  await reopenDocument(suite.page, documentWindow(), 'zvm.oxf');
  await suite.page.locator('.window.child .titlebar .title', { hasText: 'zvm.oxf' }).waitFor();
  const w = editorWindow(suite.page);
  await w.until(async () => {
    const s = await tabStates(w);
    return s.net && !s.ext;
  }, 'the reopened master keeps its tabs');
  assert.equal(await suite.saveCopy('zvm2'), saved);
  await screenshot('zvm-reopened.png');
});

test('the document loads into the simulator over korbus, verifies and extracts as it was', async () => {
  const image = writtenImage(workFile('zvm2.oxf'), memorySize);
  // Input 3 at 3 + 2 x 3: enabled with a coarse switch-on delay of one step of 5 s; the general
  // settings at 75: address 16 in mode 2, quiet, the front panel allowed.
  assert.deepEqual([...image.memory.subarray(9, 12)], [0x42, 1, 0]);
  assert.deepEqual([...image.memory.subarray(75, 77)], [0x90, 0x02]);
  // Lamp Б1, the ninth record at 77: enabled, warning, formula type а; bracket 1 from record
  // byte 3 holds inputs 3 and 9 and channel 2 discrete, bracket 2 from bit 536 input 9 and channel 2.
  const b1 = image.memory.subarray(77 + 8 * 137, 77 + 9 * 137);
  assert.deepEqual([b1[0], ...b1.subarray(3, 7)], [0x48, 0x04, 0x01, 0x00, 0x10]);
  assert.deepEqual([...b1.subarray(3 + 67, 3 + 71)], [0x00, 0x01, 0x00, 0x10]);
  // Lamp В8: an alarm switched by its algorithm; the result block (record byte 3 + 4 x 31) reads
  // input 1 or channel 2 (code 25 + 1).
  const v8 = image.memory.subarray(77 + 23 * 137, 77 + 24 * 137);
  assert.equal(v8[0], 0x8C);
  assert.deepEqual([...v8.subarray(127, 131)], [0, 0, 1, 26]);
  await suite.serialSimulator(image);
  const { original, extracted } = await suite.roundTrip('zvm2.oxf', image,
    { device: 'ЗВМ', extractedTitle: /ЗВМ-24Б\.Ж-2|zvm2/, shot: 'zvm' });
  sameLines(original, extracted);
});

test('standing alone, the unit keeps no network term of a lamp, and the write verifies', async () => {
  const w = editorWindow(suite.page);
  const general = w.tab('general');
  const outputs = w.tab('outputs');
  await w.show('general');
  await w.choose(w.named(general, 'mode'), 0);
  await w.show('outputs');
  await w.pick(outputs, 0, 'Лампа А1');
  const formula = w.named(outputs, 'formula');
  await w.typeInto(formula, '(Вход 1 и Сеть 3) л (Вход 2)');
  await w.until(async () => (await w.named(outputs, 'fstate').textContent()).trim() === '', 'a slave takes the network term');
  await w.pick(outputs, 1, 'Лампа А2');
  await w.pick(outputs, 0, 'Лампа А1');
  assert.equal(await w.valueOf(formula), '(Вход 1 и Сеть 3) л (Вход 2)');

  await w.show('general');
  await w.choose(w.named(general, 'mode'), 1);
  await w.until(async () => (await tabStates(w)).net, 'no network tab standing alone');
  await w.show('outputs');
  await w.pick(outputs, 0, 'Лампа А1');
  assert.equal(await w.valueOf(formula), '(Вход 1) л (Вход 2)');
  assert.equal((await w.named(outputs, 'fstate').textContent()).trim(), '');
  await w.screenshot('zvm-single-outputs.png');
  await w.show('params');

  const saved = await suite.savedOver('zvm2.oxf');
  assert.match(saved, /<net [^>]*mode="single"/);
  assert.ok(saved.includes('fml="(Вход 1) л (Вход 2)"'));
  assert.doesNotMatch(saved, /Сеть|Внеш/);
  // Loaded into the simulator the master wrote before: lamp А1 as written in-process, and the
  // verify passes.
  const image = writtenImage(workFile('zvm2.oxf'), memorySize);
  assert.match(await controllerCommand(suite.page, 32777), /^Загрузить конфигурацию в ЗВМ/);
  await transferDone(suite.page);
  assert.deepEqual(await suite.sim.read(77, 137), image.memory.subarray(77, 77 + 137));
  assert.match(await controllerCommand(suite.page, 32779), /^Произвести верификацию конфигурации ЗВМ/);
  assert.match(await answerBox(suite.page, 'OK'), /^Верификация конфигурации ЗВМ.* завершена\.$/);
});

test('a formula that does not parse stops the save at its field, and the message names the lamp', async () => {
  const w = editorWindow(suite.page);
  const outputs = w.tab('outputs');
  await w.show('outputs');
  await w.pick(outputs, 1, 'Лампа А2');
  const formula = w.named(outputs, 'formula');
  const bad = '(Вход 1) л (Вход 2) л (Вход 3)';
  await w.typeInto(formula, bad);
  await w.until(async () => (await w.named(outputs, 'fstate').textContent()).trim() === 'ошибка', 'marked');
  const before = fs.readFileSync(workFile('zvm2.oxf'), 'utf8');
  await suite.page.keyboard.press('Control+s');
  // The program puts the focus into the refused formula as it tells why.
  await suite.page.locator('.window.dialog .message-box').waitFor();
  assert.ok((await w.states(formula)).includes('focus'), 'the focus in the refused formula');
  assert.equal(await answerBox(suite.page, 'OK'), 'Лампа А2: Синтаксическая ошибка в формуле: "л (Вход 3)"');
  // The save went no further: the lamp shown as typed, the file as it was.
  assert.equal(await w.valueOf(formula), bad);
  assert.equal(await outputs.locator('h1.caption').textContent(), 'Лампа А2');
  await w.screenshot('zvm-refused-save.png');
  assert.equal(fs.readFileSync(workFile('zvm2.oxf'), 'utf8'), before);
  await w.typeInto(formula, '(Вход 1) л (Вход 2)');
  const saved = await suite.savedOver('zvm2.oxf');
  assert.ok(saved.includes('fml="(Вход 1) л (Вход 2)"'));
});

test('a long formula wraps inside its box, within the window', async () => {
  const w = editorWindow(suite.page);
  const outputs = w.tab('outputs');
  await w.show('outputs');
  await w.pick(outputs, 24, 'Звук');
  const formula = w.named(outputs, 'formula');
  const terms = Array.from({ length: 24 }, (_, i) => `Вход ${i + 1}`).join(' и ');
  await w.typeInto(formula, `(${terms}) л (${terms})`);
  assert.deepEqual(await layoutFaults(outputs, '.editor', ['label', 'widget', 'input', 'button', 'legend', 'fieldset']), []);
  const box = await formula.evaluate(e => ({ scroll: e.scrollWidth, client: e.clientWidth, right: e.getBoundingClientRect().right }));
  assert.ok(box.scroll <= box.client + 1, `the text wraps: ${JSON.stringify(box)}`);
  assert.ok(box.right <= 1280, `inside the window: ${JSON.stringify(box)}`);
  await w.screenshot('zvm-long-formula.png');
  await w.show('params');
});
