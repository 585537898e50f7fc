// The mimic-scheme page of a КОРДА-46.ВТ document in the real program: the toolbar of the module's
// thirteen kinds, a value element dropped on the canvas and put on a start-permission output,
// drawn as the start button; the document saved, opened again with the element as it was, loaded
// into the controller simulator over TCP and verified.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { canvasPixel, loadAndVerify, openModule, passValidation, reopenDocument, saveDocument, skipUnlessReady, startControllerSim,
  tabShown, waitForCanvasPixel, waitForFile } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// A new document's controller: firmware 1.02 of type 3, explosion-proof board 60.
const vtMod = '5603014300' + '3c0000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const shots = process.env.ORDIK_SHOTS || '';

let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, vtMod);
  session = await openModule('ordik-k46vt-msch-e2e-', 'korda46vt');
  page = session.page;
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)').first();
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const msch = () => editor().locator('.tabs > div[name="msch"]');
const plan = () => msch().locator('[name="plan"]');
const elementOptions = () => msch().locator('.nav [value="1000"] [el]');
const prop = name => msch().locator(`[name="props"] [name="${name}"]`);
const workFile = name => path.join(session.docs, name);

async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda46vt-msch-${name}.png`) });
}

async function openScheme() {
  await header('msch').click();
  await tabShown(page, editor(), 'msch');
  await msch().locator('.nav [value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
}

// The value element at (40, 60) on the start output is 74 x 30, centred on (77, 75): the box
// white, "ПУСК" green from x 57, the frame from (54, 65) to (100, 85) in the element's colour.
async function startButtonShown() {
  await page.mouse.move(1, 1);
  // Where nothing is drawn the picture is clear, which reads as black: the white box comes first.
  await waitForCanvasPixel(plan(), 42, 62, [255, 255, 255]);
  assert.deepEqual(await canvasPixel(plan(), 54, 75), [0, 0, 0]);
  assert.deepEqual(await canvasPixel(plan(), 70, 82), [255, 255, 255]);
  let green = 0;
  for (let x = 58; x < 94; ++x)
    for (let y = 66; y < 80; ++y) {
      const [r, g, b] = await canvasPixel(plan(), x, y);
      if (r < 90 && g > 80 && b < 90) ++green;
    }
  assert.ok(green > 20, `"ПУСК" is green (${green} pixels)`);
}

test('a new document whose first output permits the start', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  const file = await saveDocument(page, session.docs, 'new');
  // The first output made a start-permission output, as its page would store it.
  const text = fs.readFileSync(file, 'utf8');
  const first = text.match(/<output [^>]*>/)[0];
  const start = first.replace(/ enabled="[^"]*"/, ' enabled="1"').replace(/ type="[^"]*"/, ' type="start"');
  assert.notEqual(start, first);
  fs.writeFileSync(workFile('scheme.oxf'), text.replace(first, start));
  await reopenDocument(page, documentWindow(), 'scheme.oxf');
  await documentWindow().locator(':scope > .titlebar .title', { hasText: 'scheme.oxf' }).waitFor();
  await header('params').waitFor();
});

test('the toolbar has the thirteen kinds of the module and no regulator element', async () => {
  await header('msch').click();
  await tabShown(page, editor(), 'msch');
  await msch().locator('[name="add_msch_butt"]').click();
  await msch().locator('.nav :is(option, ordik-option)[value="1000"]').click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  const buttons = msch().locator('[name="msch_toolbar"] .tb-button[kind="element"]');
  assert.equal(await buttons.count(), 13);
  const values = await buttons.evaluateAll(list => list.map(b => b.getAttribute('value')));
  assert.deepEqual(values, Array.from({ length: 13 }, (_, i) => String(i + 1)));
  assert.deepEqual(await buttons.evaluateAll(list => list.map(b => b.getAttribute('title'))), ['Значение',
    'Пиктограмма', 'Транспарант', 'Барграф', 'Стрелочный индикатор', 'Анимированная линия', 'Тренд', 'Состояние',
    'Барграф комплексный', 'Кнопка', 'Параметр канала', 'Стадия циклограммы', 'Команда']);
  assert.equal(await msch().locator('[name="msch_toolbar"] img[src="res:msch_control.png"]').count(), 0);
  await shot('empty');
});

test('a value element dropped and put on the start output shows the start button', async () => {
  await msch().locator('.tb-button[kind="element"][value="1"]').dragTo(plan(), { targetPosition: { x: 40, y: 60 } });
  await elementOptions().first().waitFor({ state: 'attached' });
  await page.waitForFunction(el => el.textContent.trim() === '40', await prop('pos_x').elementHandle());
  // The channel list has no regulators and ends with the outputs, the start output among them.
  await prop('chans').click();
  const list = editor().locator('menu.popup[name="chan_list"]');
  await list.locator('option[value="54"]').waitFor();
  assert.deepEqual(await list.locator('caption').allTextContents(),
    ['Входы', 'Расчетные каналы', 'Внешние каналы', 'Выходы']);
  await shot('channels');
  await list.locator('option[value="54"]').click();
  await page.waitForFunction(el => el.getAttribute('value') === '54', await prop('chans').elementHandle());
  await list.waitFor({ state: 'hidden' });
  // The element takes the size of an output's value.
  await page.waitForFunction(el => el.textContent.trim() === '74', await prop('size_x').elementHandle());
  assert.equal((await prop('size_y').textContent()).trim(), '30');
  await startButtonShown();
  await shot('start');
});

test('the document saved and opened again keeps the element, and loads into the controller and verifies', async () => {
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await waitForFile(workFile('scheme.oxf'), text => text.includes('<element type="value"') && text.includes('</ordik>'));
  const saved = fs.readFileSync(workFile('scheme.oxf'), 'utf8');
  assert.match(saved, /<element type="value" chan="54"[^>]* left="40" top="60"/);
  const output = saved.match(/<output [^>]*>/)[0];
  assert.match(output, / type="start"/);
  assert.match(output, / enabled="1"/);
  await reopenDocument(page, documentWindow(), 'scheme.oxf');
  await header('params').waitFor();
  await openScheme();
  assert.equal(await elementOptions().count(), 1);
  await startButtonShown();
  await shot('reopened');
  await plan().click({ position: { x: 60, y: 70 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1001', await msch().locator('.nav').elementHandle());
  assert.equal(await prop('chans').getAttribute('value'), '54');
  await shot('selected');
  assert.match(await loadAndVerify(page, host, 'КОРДА-46.ВТ'), /^Верификация конфигурации КОРДА-46\.ВТ.* завершена\.$/);
  await page.keyboard.press('Control+s');
  await waitForFile(workFile('scheme.oxf'), text => text.includes('</ordik>'));
});
