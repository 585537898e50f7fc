// A КОРДА-46.ЛТ document in the real program: made new with its ten tabs, the discrete board switched
// on, an input, a calculated channel, an output formula (in its dialog) and a scheme edited, a number
// field emptied and left; saved and opened again, loaded into the controller simulator over TCP and
// verified, and read back into a new document that holds what was loaded.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { answerBox, chooseMenu, editorWindow, exchangeOverTcp, layoutFaults, loadAndVerify, openModule, passValidation, printReport,
  reopenDocument, saveDocument, skipUnlessReady, startControllerSim, transferDone, typeFileName, waitForCanvasPixel,
  waitForFile, watchTitles, settled,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The controller: firmware 1.02 of type 1, intrinsically safe, board 60 with the discrete board, as
// the document has it once the board is switched on.
const ltMod = '5601014300' + '3c0100000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const command = { extract: 32778, verify: 32779, params: 32780 };

let session;
let page;
let sim;
let w;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, ltMod);
  session = await openModule('ordik-k46lt-e2e-', 'korda46lt');
  page = session.page;
  w = editorWindow(page);
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const child = () => page.locator('.window.child:not(.embedded)');
const title = win => win.locator(':scope > .titlebar .title');
const workFile = name => path.join(session.docs, name);
const fields = ['label', 'widget', 'input', 'button', 'legend'];
const shot = name => w.screenshot(`korda46lt-${name}.png`);

test('New makes a КОРДА-46.ЛТ document with ten tabs', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-46\.ЛТ-22Ex/);
  await w.header('params').waitFor();
  assert.deepEqual(await w.editor().locator('.tabs > .strip > [panel]').allTextContents(), ['Модификация', 'Входы',
    'Расчетные каналы', 'Выходы', 'Внешние каналы', 'Тренды', 'Группы трендов', 'Мнемосхемы', 'Настройки связи',
    'Общие']);
  for (const absent of ['regs', 'commands', 'cycle'])
    assert.equal(await w.tab(absent).count(), 0, absent);
  const params = w.tab('params');
  assert.deepEqual(await params.locator('[name="itype"]').allTextContents(),
    ['4 универсальных входа', '8 универсальных входов']);
  assert.deepEqual(await layoutFaults(params, '.editor', fields), []);
  await shot('params');
});

test('the discrete board brings inputs 10-17', async () => {
  const params = w.tab('params');
  await w.named(params, 'discr_inps').click();
  await page.locator('#mod_str', { hasText: 'КОРДА-46.ЛТ-22Ex-Д' }).waitFor();
  await w.show('inputs');
  const nav = w.tab('inputs').locator('.nav');
  await nav.locator('option[value="17"]').waitFor();
  const values = await nav.locator('option[value]').evaluateAll(os => os.map(o => Number(o.getAttribute('value'))));
  assert.deepEqual(values, [0, 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17]);
  // An analog input: its position typed; "Дискретный" is never offered to it.
  const inputs = w.tab('inputs');
  await w.enableItem(inputs, 0, 'Вход I01');
  await w.typeInto(w.named(inputs, 'pos'), 'Котел');
  await w.named(inputs, 'type').click();
  const discrete = w.named(inputs, 'type').locator('option[value="6"]');
  assert.ok((await w.states(discrete)).includes('disabled'));
  await page.keyboard.press('Escape');
  assert.deepEqual(await layoutFaults(inputs, '.editor', fields), []);
  // The panel's blocks are padded in em: at the sides, above the first and below the last.
  const pads = await inputs.locator('.expl > .editor').evaluate(e => {
    const px = (el, side) => parseFloat(getComputedStyle(el)[`padding${side}`]) / parseFloat(getComputedStyle(el).fontSize);
    const first = e.firstElementChild, last = e.lastElementChild;
    return [px(first, 'Top'), px(first, 'Left'), px(first, 'Right'), px(last, 'Bottom')];
  });
  assert.deepEqual(pads, [1, 1, 1, 1]);
  await shot('inputs');
  await w.pick(inputs, 12, 'Вход Д03');
  await shot('inputs-discrete');
});

test('a calculated channel takes a formula', async () => {
  await w.show('calcs');
  const calcs = w.tab('calcs');
  assert.equal(await calcs.locator('.nav option').count(), 4);
  await w.enableItem(calcs, 0, 'Р1');
  await w.typeInto(w.named(calcs, 'formula'), 'I1+Д3');
  await w.until(async () => (await w.named(calcs, 'formula_state').textContent()).trim() !== 'Нет формулы', 'state');
  assert.deepEqual(await layoutFaults(calcs, '[name="formula_set"]', fields), []);
  await shot('calcs');
});

test('an output formula made in its dialog', async () => {
  await w.show('outputs');
  const outputs = w.tab('outputs');
  assert.equal(await outputs.locator('.nav option').count(), 8);
  assert.equal(await outputs.locator('[name="off_fml"]').count(), 0);
  await w.enableItem(outputs, 38, 'Выход W01');
  await w.networkFormulaByDialog(outputs, () => shot('formula-dialog'));
  assert.equal((await w.named(outputs, 'fstate1').textContent()).trim(), '');
  assert.deepEqual(await layoutFaults(outputs, '[name="dout"]', fields), []);
  await shot('outputs');
});

test('an emptied number field takes its value back when it is left', async () => {
  await w.show('general');
  const general = w.tab('general');
  assert.equal(await general.locator('[name="regulator_setup"]').count(), 0);
  const level = w.named(general, 'light_level');
  const before = (await w.valueOf(level)).trim();
  await level.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await settled(page);
  await w.until(async () => (await w.valueOf(level)).trim() === '', 'emptied');
  await w.named(general, 'light_delay').click();
  await w.until(async () => (await w.valueOf(level)).trim() === before, 'value back');
  assert.deepEqual(await layoutFaults(general, '.editor', fields), []);
  await shot('general');
});

test('a scheme with a value element on output 38', async () => {
  const { msch, plan } = await w.valueElementScheme(38, 74);
  assert.equal((await msch.locator('[name="chan_caption"]').textContent()).trim(), 'Канал');
  await page.mouse.move(1, 1);
  // The lamp of the signal output: its ring 13 points below the box's centre (77, 75).
  await waitForCanvasPixel(plan, 77, 88, [0, 0, 0]).catch(() => {});
  await shot('msch');
});

test('the document saved and opened again holds the edits', async () => {
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda46lt"/);
  assert.ok(!saved.includes('formula2'), 'one trigger');
  assert.match(saved, /<element type="value" chan="38"/);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await w.show('outputs');
  await w.pick(w.tab('outputs'), 38, 'Выход W01');
  await w.until(async () => /Сетевой 1/.test(await w.valueOf(w.named(w.tab('outputs'), 'formula1'))), 'formula');
  await w.show('calcs');
  await w.pick(w.tab('calcs'), 0, 'Р1');
  await w.until(async () => /I1\+Д3/.test(await w.valueOf(w.named(w.tab('calcs'), 'formula'))), 'calc formula');
  await w.show('inputs');
  await w.tab('inputs').locator('.nav option[value="17"]').waitFor();
  await shot('reopened');
  await w.show('params');
});

test('the report window prints every section of the reopened document', async () => {
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), ['Модификация', 'Настройки связи', 'Общие настройки',
    'Общие настройки', 'Входные модули', 'Выходные каналы', 'Расчетные каналы', 'Внешние каналы', 'Тренды',
    'Группы трендов', 'Мнемосхемы']);
  // The discrete board switched on above names the controller "-Д".
  assert.equal(await view.locator('h2').first().textContent(), 'КОРДА-46.ЛТ-22Ex-Д Версия ПО 1.02');
  assert.ok(await view.getByText(/I1\+Д3/).count() > 0, 'the calculated formula in the report');
  await w.printedShot('korda46lt-report.png');
});

test('it loads into the simulator over TCP and verifies', async () => {
  const done = await loadAndVerify(page, host, 'КОРДА-46.ЛТ');
  assert.match(done, /^Верификация конфигурации КОРДА-46\.ЛТ.* завершена\.$/);
  await page.keyboard.press('Control+s');
  await waitForFile(workFile('plant.oxf'), text => text.includes('</ordik>'));
});

test('Extract reads the controller into a new document that holds what was loaded', async () => {
  await page.keyboard.press('Control+n');
  await child().nth(1).waitFor();
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverTcp(page, host);
  await chooseMenu(page, 'Контроллер', command.extract);
  await passValidation(page).catch(() => {});
  assert.match(await answerBox(page, 'Да'), /^Извлечь конфигурацию из КОРДА-46\.ЛТ/);
  await transferDone(page);
  await shot('extracted');
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await typeFileName(page, 'extracted');
  await waitForFile(workFile('extracted.oxf'), text => text.includes('</ordik>'));
  const part = (name, unit) => {
    const text = fs.readFileSync(workFile(name), 'utf8').replace(/ meas="[^"]*"/g, '');
    return text.slice(text.indexOf(`<${unit}`), text.indexOf(`</${unit}>`));
  };
  for (const unit of ['modif', 'general', 'inputs', 'outputs', 'calcs', 'trends', 'mschs'])
    assert.equal(part('extracted.oxf', unit), part('plant.oxf', unit), unit);
});
