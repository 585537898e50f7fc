// Browser test of a КОРДА-77 document in the real program (ordik with korda77.so alone): New shows
// the five tabs and the default designation; the document is saved and reopened unchanged; its
// report is printed into the print view; it is loaded over korbus into the controller simulator on
// a serial line, verified and extracted into a document equal to the first. Looked at by
// screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { answerBox, checkTabStrip, chooseMenu, controllerCommand, exchangeOverSerial, openModule, passValidation,
  plugSerialPort, reopenDocument, saveDocument, skipUnlessReady, startSimulator, transferDone, typeFileName, waitForFile, savedAgain,
  watchTitles, writtenImage, printReport } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['outputs', 'Выходы'], ['timers', 'Таймеры'],
  ['general', 'Общие']];
const units = ['Модификация', 'Общие настройки', 'Входные модули', 'Выходы', 'Таймеры'];
const command = { load: 32777, extract: 32778, verify: 32779, params: 32780 };
// The controller's memory up to past the last output record.
const memorySize = 20480;
let session;
let page;
let sim;

before(async () => {
  session = await openModule('ordik-korda77-e2e-', 'korda77', { serial: true });
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const title = () => documentWindow().first().locator(':scope > .titlebar .title').textContent();

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}


test('New offers a КОРДА-77 with its designation and five tabs', async () => {
  await page.keyboard.press('Control+n');
  await documentWindow().first().waitFor();
  assert.match(await title(), /^КОРДА-77\.20-000/);
  await editor().locator('.tabs').waitFor();
  await checkTabStrip(editor(), tabs);
  await screenshot('korda77-new.png');
});

test('Save and reopen keep the document byte for byte', async () => {
  const file = await saveDocument(page, session.docs, 'k77');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda77">/);
  assert.equal((saved.match(/<fileversion>/g) || []).length, 2);
  await reopenDocument(page, documentWindow(), 'k77.oxf');
  await page.locator('.window.child .titlebar .title', { hasText: 'k77.oxf' }).waitFor();
  assert.match(await title(), /^КОРДА-77\.20-000/);
  // "Сохранить как" under another name.
  await chooseMenu(page, 'Конфигурация', 57604);
  await passValidation(page);
  await typeFileName(page, 'k77b');
  const again = path.join(session.docs, 'k77b.oxf');
  await waitForFile(again, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(again, 'utf8'), saved);
});

test('the report window shows the sections of the document', async () => {
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), units);
  assert.equal(await view.locator('h2').first().textContent(), 'КОРДА-77.20-000 Версия ПО 3.05');
  assert.equal(await view.locator('h3', { hasText: 'Вход 24 Д - активен' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Таймер 10 - неактивен' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: /^ЛАМПА В08 - активен$/ }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: /^Выход W45 - неактивен$/ }).count(), 1);
  if (shots) {
    await page.emulateMedia({ media: 'print' });
    await page.screenshot({ path: path.join(shots, 'korda77-report.png') });
    await page.emulateMedia({ media: 'screen' });
  }
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

const workFile = name => path.join(session.docs, name);

// An exchange command answered "Да"; its question.
const exchange = id => controllerCommand(page, id);

// The document saved again over its file: its text.
const savedOver = name => savedAgain(page, workFile(name));

test('the document loads into the simulator over korbus, verifies and extracts as it was', async () => {
  const image = writtenImage(workFile('k77b.oxf'), memorySize);
  // The lamps' and the sound output's records are in what the module writes.
  assert.notDeepEqual(image.memory.subarray(11100, 11100 + 113), Buffer.alloc(113));
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`]);
  const port = await plugSerialPort(session.devices, sim.tty);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port, {});
  const original = await savedOver('k77b.oxf');

  assert.match(await exchange(command.load), /^Загрузить конфигурацию в КОРДА-77/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);

  assert.match(await exchange(command.verify), /^Произвести верификацию конфигурации КОРДА-77/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-77.* завершена\.$/);
  await screenshot('korda77-verified.png');

  assert.match(await exchange(command.extract), /^Извлечь конфигурацию из КОРДА-77/);
  await transferDone(page);
  assert.match(await title(), /^КОРДА-77\.20-000/);
  assert.equal(await savedOver('k77b.oxf'), original);
  await screenshot('korda77-extracted.png');
});
