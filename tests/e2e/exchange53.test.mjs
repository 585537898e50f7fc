// Browser tests of the program beside the КОРДА-53.2ЛН module alone, against the controller
// simulator over TCP (or, with ORDIK_WIRE=serial, over a serial line: the simulator's
// pseudo-terminal as the USB adapter ttyUSB9): a new document with a calculated channel switched on
// without a formula is refused a load by the validation window, which offers no way on; a document that validates (the
// module's own save of a new configuration made loadable) is loaded, verified, extracted, written
// as a FLASH image and exported as HTML.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, chooseMenu, editorWindow, exchangeOverSerial, exchangeOverTcp, openModule, passValidation, plugSerialPort, prepareFlashImage,
  skipUnlessReady, startSimulator, transferDone, typeFileName, waitForFile, watchTitles, controllerCommand, noDialog,
  patience,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The modification a new КОРДА-53.2ЛН document is made for.
const k53Mod = '6f01024c0505050100000000000000000000000000000000000000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const serial = process.env.ORDIK_WIRE === 'serial';
// How the exchange question names the way to the controller.
const exchangeTarget = serial ? 'ttyUSB9' : `IP ${host}`;
// The loadable document, written by the module's own save in the device tests.
const loadable = new URL('../korda53_2ln/reports/loadable.oxf', import.meta.url);
const shots = process.env.ORDIK_SHOTS || '';
const command = { usb: 32783, load: 32777, extract: 32778, verify: 32779, params: 32780, exportHtml: 32784 };

let session;
let page;
let sim;

before(async () => {
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--address=5', `--mod=${k53Mod}`, ...(serial ? ['--serial'] : [`--host=${host}`, '--port=23847'])]);
  session = await openModule('ordik-exchange53-e2e-', 'korda53_2ln', { serial });
  if (serial) plugSerialPort(session.devices, sim.tty);
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

// The exchange set to the simulator in the open dialog "Параметры обмена".
const exchangeToSimulator = () => (serial ? exchangeOverSerial(page, exchangeTarget) : exchangeOverTcp(page, host));

const child = () => page.locator('.window.child:not(.embedded)');
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const workFile = name => path.join(session.docs, name);

// The simulator's count of requests so far.
const requests = async () => (await sim.status()).requests;


// An exchange command answered "Да"; its question.
const exchange = id => controllerCommand(page, id);


test('New makes a КОРДА-53.2ЛН document at once', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await child().first().locator(':scope > .titlebar .title').textContent(), /^КОРДА-53\.2ЛН/);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeToSimulator();
});

test('a calculated channel switched on without a formula stops a load in the validation window', async () => {
  const w = editorWindow(page, shots);
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pickInGroup(calcs, 0, 'Р01');
  await w.setBox(w.named(calcs, 'enabled'), true);
  await chooseMenu(page, 'Контроллер', command.load);
  const validation = dialog('Ошибки конфигурации');
  await validation.waitFor();
  await validation.locator('.row', { hasText: 'Нет формулы' }).first().waitFor();
  // With errors there is no way on: only "Перейти" and "Закрыть".
  assert.equal(await validation.locator('button:visible', { hasText: 'Продолжить' }).count(), 0);
  if (shots) await page.screenshot({ path: path.join(shots, 'exchange53-validation.png') });
  await validation.locator('button', { hasText: 'Закрыть' }).click();
  await validation.waitFor({ state: 'detached' });
  assert.equal(await page.locator('.window.dialog:not([hidden])').count(), 0);
  assert.equal(await requests(), 0);
  await child().first().locator(':scope > .titlebar .close').click();
  assert.match(await answerBox(page, 'Нет'), /^Сохранить конфигурацию/);
  await child().first().waitFor({ state: 'detached' });
});

test('a document that validates loads into the controller and verifies', async () => {
  fs.copyFileSync(loadable, workFile('plant.oxf'));
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'plant.oxf');
  await child().first().locator(':scope > .titlebar .title', { hasText: 'plant.oxf' }).waitFor();
  // The document keeps the exchange parameters it was saved with: they are set to the simulator.
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeToSimulator();
  const question = await exchange(command.load);
  assert.match(question, /^Загрузить конфигурацию в КОРДА-53\.2ЛН/);
  assert.ok(question.includes(`Параметры обмена: ${exchangeTarget}, сетевой адрес 5`), question);
  await transferDone(page);
  assert.ok(await requests() > 10);
  assert.match(await exchange(command.verify), /^Произвести верификацию конфигурации КОРДА-53\.2ЛН/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-53\.2ЛН.* завершена\.$/);
});

test('Extract reads the controller back into a document that verifies and reports the same', async () => {
  await chooseMenu(page, 'Конфигурация', command.exportHtml);
  await typeFileName(page, 'plant');
  await waitForFile(workFile('plant.html'), text => text.includes('</html>'));
  assert.match(await exchange(command.extract), /^Извлечь конфигурацию из КОРДА-53\.2ЛН/);
  await transferDone(page);
  assert.match(await exchange(command.verify), /^Произвести верификацию/);
  assert.match(await answerBox(page, 'OK'), /завершена\.$/);
  // The document read holds the formulas the load wrote: its report shows the loaded one's units.
  await chooseMenu(page, 'Конфигурация', command.exportHtml);
  await typeFileName(page, 'extracted');
  await waitForFile(workFile('extracted.html'), text => text.includes('</html>'));
  const report = fs.readFileSync(workFile('extracted.html'), 'utf8');
  assert.match(report, /^<html><head><title>КОРДА-53\.2ЛН/);
  assert.match(report, /P1\*2-1/);
  const section = (text, heading) => text.slice(text.indexOf(`<h1>${heading}</h1>`), text.indexOf('<h1>', text.indexOf(`<h1>${heading}</h1>`) + 1));
  const loaded = fs.readFileSync(workFile('plant.html'), 'utf8');
  for (const heading of ['Модификация', 'Расчетные каналы', 'Входные модули', 'Общие настройки'])
    assert.equal(section(report, heading), section(loaded, heading), heading);
  assert.deepEqual([...report.matchAll(/<h1>([^<]*)<\/h1>/g)].map(m => m[1]),
    ['Модификация', 'Настройки связи', 'Общие настройки', 'Входные модули', 'Выходные модули', 'Расчетные каналы',
      'Внешние каналы', 'Регуляторы', 'Таймеры', 'Тренды', 'Сетевые параметры', 'Циклограмма',
      'Интерфейсные группы', 'Мнемосхемы']);
});

test('the FLASH image is written into a chosen folder', async () => {
  const usbDir = workFile('usb');
  fs.mkdirSync(usbDir);
  const shot = shots ? path.join(shots, 'exchange53-usb.png') : '';
  assert.equal(await prepareFlashImage(page, '53', 'usb', shot), usbDir);
  await noDialog(page, { timeout: patience });
  assert.deepEqual(fs.readdirSync(usbDir), ['eepr0053.dat']);
  assert.ok(fs.statSync(path.join(usbDir, 'eepr0053.dat')).size > 512);
});

test('the FLASH image opened as a document verifies against the controller', async () => {
  const opened = await child().count();
  await page.keyboard.press('Control+o');
  const files = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await files.locator('[type="list-view"] >> text=usb').dblclick();
  await files.locator('.file-dialog', { hasText: 'usb' }).first().waitFor();
  await files.locator('[ctl="1152"]').click();
  await typeFileName(page, 'eepr0053.dat');
  // The image opens as a new document without a file of its own.
  await child().nth(opened).waitFor();
  assert.match(await child().nth(opened).locator(':scope > .titlebar .title').textContent(), /^КОРДА-53\.2ЛН[^/]*$/);
  // It takes the exchange parameters set as the defaults at the start.
  const question = await exchange(command.verify);
  assert.match(question, /^Произвести верификацию конфигурации КОРДА-53\.2ЛН/);
  assert.ok(question.includes(`Параметры обмена: ${exchangeTarget}, сетевой адрес 5`), question);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-53\.2ЛН.* завершена\.$/);
});
