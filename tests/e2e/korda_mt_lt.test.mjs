// A КОРДА-МТ.ЛТ document in the real program: made new with its ten tabs, a pneumatic input with its
// kind and calibration, a calculated formula, an output formula (in its dialog) and a scheme
// edited; saved and opened again, reported, loaded into the controller simulator over TCP and
// verified.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { editorWindow, layoutFaults, loadAndVerify, openModule, printReport, reopenDocument, saveDocument,
  skipUnlessReady, startControllerSim, waitForFile, watchTitles } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The controller: firmware 1.01 of sign 118, type 1, the pneumatic board 0x42.
const mtltMod = '7601014200' + '420000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

let session;
let page;
let sim;
let w;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, mtltMod);
  session = await openModule('ordik-kmtlt-e2e-', 'korda_mt_lt');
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
const shot = name => w.screenshot(`korda_mt_lt-${name}.png`);

test('New makes a КОРДА-МТ.ЛТ document with ten tabs', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-МТ\.ЛТ/);
  await w.header('params').waitFor();
  assert.deepEqual(await w.editor().locator('.tabs > .strip > [panel]').allTextContents(), ['Модификация', 'Входы',
    'Расчетные каналы', 'Выходы', 'Внешние каналы', 'Тренды', 'Группы трендов', 'Мнемосхемы', 'Настройки связи',
    'Общие']);
  const params = w.tab('params');
  assert.deepEqual(await params.locator('[name="itype"]').allTextContents(), ['4 пневмовхода']);
  assert.equal(await params.locator('[name="discr_inps"]').count(), 0);
  assert.deepEqual(await layoutFaults(params, '.editor', fields), []);
  await shot('params');
});

test('a pneumatic input shows its kind and calibration', async () => {
  await w.show('inputs');
  const inputs = w.tab('inputs');
  const nav = inputs.locator('.nav');
  await nav.locator('option[value="9"]').waitFor();
  const values = await nav.locator('option[value]').evaluateAll(os => os.map(o => Number(o.getAttribute('value'))));
  assert.deepEqual(values, [0, 1, 2, 3, 8, 9]);
  await w.enableItem(inputs, 0, 'Вход I01');
  await w.typeInto(w.named(inputs, 'pos'), 'PT-1');
  assert.equal((await w.named(inputs, 'type').locator('caption, :scope').first().textContent()).includes('Пневматический'), true);
  assert.ok((await w.states(w.named(inputs, 'type'))).includes('disabled'));
  assert.match(await w.named(inputs, 'calibr').textContent(), /20-100 кПа/);
  assert.equal(await inputs.locator('[name="dsc"]').count(), 0);
  assert.deepEqual(await layoutFaults(inputs, '.editor', fields), []);
  await shot('inputs');
});

test('a calculated channel takes a formula', async () => {
  await w.show('calcs');
  const calcs = w.tab('calcs');
  assert.equal(await calcs.locator('.nav option').count(), 4);
  await w.enableItem(calcs, 0, 'Р1');
  await w.typeInto(w.named(calcs, 'formula'), 'I1+Ф2');
  await w.until(async () => (await w.named(calcs, 'formula_state').textContent()).trim() !== 'Нет формулы', 'state');
  assert.deepEqual(await layoutFaults(calcs, '[name="formula_set"]', fields), []);
  await shot('calcs');
});

test('an output formula made in its dialog', async () => {
  await w.show('outputs');
  const outputs = w.tab('outputs');
  assert.equal(await outputs.locator('.nav option').count(), 8);
  await w.enableItem(outputs, 38, 'Выход W01');
  await w.networkFormulaByDialog(outputs, () => shot('formula-dialog'));
  assert.deepEqual(await layoutFaults(outputs, '[name="dout"]', fields), []);
  await shot('outputs');
});

test('the general page has no alarm channels or regulator setup', async () => {
  await w.show('general');
  const general = w.tab('general');
  for (const absent of ['regulator_setup', 'ack_chan', 'sound_chan'])
    assert.equal(await general.locator(`[name="${absent}"]`).count(), 0, absent);
  assert.deepEqual(await layoutFaults(general, '.editor', fields), []);
  await shot('general');
});

test('a scheme with a value element on output 38', async () => {
  await w.valueElementScheme(38, 74);
  await page.mouse.move(1, 1);
  await shot('msch');
});

test('the document saved and opened again holds the edits', async () => {
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda_mt_lt"/);
  assert.match(saved, /<element type="value" chan="38"/);
  assert.match(saved, /I1\+Ф2/);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await w.show('outputs');
  await w.pick(w.tab('outputs'), 38, 'Выход W01');
  await w.until(async () => /Сетевой 1/.test(await w.valueOf(w.named(w.tab('outputs'), 'formula1'))), 'formula');
  await w.show('calcs');
  await w.pick(w.tab('calcs'), 0, 'Р1');
  await w.until(async () => /I1\+Ф2/.test(await w.valueOf(w.named(w.tab('calcs'), 'formula'))), 'calc formula');
  await w.show('inputs');
  await w.pick(w.tab('inputs'), 0, 'Вход I01');
  await w.until(async () => (await w.valueOf(w.named(w.tab('inputs'), 'pos'))).trim() === 'PT-1', 'position');
  await shot('reopened');
  await w.show('params');
});

test('the report window prints every section of the reopened document', async () => {
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), ['Модификация', 'Настройки связи', 'Общие настройки',
    'Общие настройки', 'Входные модули', 'Выходные каналы', 'Расчетные каналы', 'Внешние каналы', 'Тренды',
    'Группы трендов', 'Мнемосхемы']);
  assert.equal(await view.locator('h2').first().textContent(), 'КОРДА-МТ.ЛТ Версия ПО 1.01');
  assert.ok(await view.getByText('Градуировка: 20-100 кПа').count() > 0, 'the pneumatic calibration');
  assert.ok(await view.getByText(/I1\+Ф2/).count() > 0, 'the calculated formula in the report');
  await w.printedShot('korda_mt_lt-report.png');
});

test('it loads into the simulator over TCP and verifies', async () => {
  const done = await loadAndVerify(page, host, 'КОРДА-МТ.ЛТ');
  assert.match(done, /^Верификация конфигурации КОРДА-МТ\.ЛТ.* завершена\.$/);
  await page.keyboard.press('Control+s');
  await waitForFile(workFile('plant.oxf'), text => text.includes('</ordik>'));
});
