// Browser tests of the program beside the КОРДА-42.НТМ module alone, against the controller
// simulator on a serial line: its pseudo-terminal stands in the program's port list as the USB
// adapter ttyUSB9. A new document edited on its pages is loaded over korbus at 38400 baud 8N1 and
// over Modbus RTU at 19200 baud, odd parity, two stop bits; the controller's memory then holds what
// the module writes in-process; Verify finds it equal and names the unit changed in the
// controller; Extract gives the document back. Faults on the line show their errors and leave the
// document as it was; a controller gone silent in the middle of a load leaves the window answering.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, chooseMenu, exchangeOverSerial, openModule, passValidation, plugSerialPort, saveDocument, skipUnlessReady,
  startSimulator, tabShown, transferDone, waitText, watchTitles, controllerCommand, writtenImage, settled,
  patience,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, extract: 32778, verify: 32779, params: 32780 };
// The memory of a КОРДА-42 controller.
const memorySize = 8192;
// The calculated channels of firmware 1.02: six records of 81 bytes.
const calcsAt = 3096;

let session;
let page;
let sim;
// What the module writes in-process: the modification record and the memory.
let image;
let original; // the saved document's bytes
let loadBytes = 0; // what a whole load over korbus puts on the line
// The document was extracted from a controller once: its texts are in the controller's letters
// (Cyrillic letters that look Latin are Latin) and the display limits of its trends the
// controller's own.
let extractedOnce = false;

before(async () => {
  session = await openModule('ordik-exchange42-e2e-', 'korda42ntm', { serial: true });
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const checked = async el => (await el.evaluate(e => (e.getAttribute('data-state') || '').split(' '))).includes('checked');
const workFile = name => path.join(session.docs, name);
const progress = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Обмен с контроллером' }) });
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function show(panel) {
  await editor().locator(`.tabs > .strip > [panel="${panel}"]`).click();
  await tabShown(page, editor(), panel);
}

async function pick(scope, key, caption) {
  await scope.locator(`.nav option[value="${key}"]`).click();
  await scope.locator('h1.caption', { hasText: caption }).waitFor();
}

// An exchange command answered "Да"; its question.
const exchange = id => controllerCommand(page, id);

// The simulated controller on the serial line with ARGS, plugged in as ttyUSB9.
async function startController(args = []) {
  await sim?.stop();
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`, ...args]);
  return plugSerialPort(session.devices, sim.tty);
}

// The document saved again over its file, past the validation report when one comes: its bytes.
async function savedAgain() {
  const file = workFile('k42.oxf');
  fs.rmSync(file);
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  for (let i = 0; i < 200 && !(fs.existsSync(file) && fs.readFileSync(file, 'utf8').includes('</ordik>')); ++i) {
    if (await validation.count()) await validation.locator('button', { hasText: 'Продолжить' }).click();
    await page.waitForTimeout(50);
  }
  return fs.readFileSync(file);
}

test('a new document edited on its pages is written by the module in-process', async () => {
  await page.keyboard.press('Control+n');
  await editor().locator('.tabs > .strip > [panel="inputs"]').waitFor();
  await show('inputs');
  const inputs = tab('inputs');
  await pick(inputs, 2, 'Вход 03');
  if (!(await checked(named(inputs, 'enabled')))) await named(inputs, 'enabled').click();
  await named(inputs, 'pos').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Kotel');
  await show('calcs');
  const calcs = tab('calcs');
  await pick(calcs, 0, 'Р1');
  if (!(await checked(named(calcs, 'enabled')))) await named(calcs, 'enabled').click();
  await named(calcs, 'formula').click();
  await page.keyboard.type('i3+i3');
  await settled(page);
  await waitText(page, named(calcs, 'formula_state'), /^Формула верна/);
  await pick(calcs, 1, 'Р2');
  await saveDocument(page, session.docs, 'k42');
  image = writtenImage(workFile('k42.oxf'), memorySize);
  // The edits are in what the module writes: the formula among the calculated channels.
  assert.notDeepEqual(image.memory.subarray(calcsAt, calcsAt + 81), Buffer.alloc(81));
});

for (const wire of [
  { name: 'korbus at 38400 8N1', args: [], dialog: {}, shot: 'korbus' },
  { name: 'Modbus RTU at 19200, odd parity, two stop bits', args: ['--modbus', '--baud=19200', '--parity=odd', '--stop-bits=2'],
    dialog: { modbus: true, baud: 19200, parity: 'odd', stopBits: 2 }, shot: 'modbus' },
]) {
  test(`over ${wire.name}: Load, Verify, a changed unit, Extract`, async () => {
    const port = await startController(wire.args);
    await chooseMenu(page, 'Контроллер', command.params);
    await exchangeOverSerial(page, port, { ...wire.dialog, shot: shots && path.join(shots, `exchange42-params-${wire.shot}.png`) });
    original = await savedAgain();

    const question = await exchange(command.load);
    assert.match(question, /^Загрузить конфигурацию в КОРДА-42\.НТМ/);
    assert.ok(question.includes(`Параметры обмена: ${port}, сетевой адрес 5`), question);
    await transferDone(page);
    assert.deepEqual(await sim.read(0, memorySize), image.memory);
    if (!wire.dialog.modbus) loadBytes = (await sim.status()).bytes;

    assert.match(await exchange(command.verify), /^Произвести верификацию конфигурации КОРДА-42\.НТМ/);
    assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-42\.НТМ.* завершена\.$/);

    // A byte of the first calculated channel changed in the controller.
    const byte = calcsAt + 2;
    await sim.write(byte, [image.memory[byte] ^ 0x01]);
    await exchange(command.verify);
    await messageBox().waitFor();
    await screenshot(`exchange42-verify-${wire.shot}.png`);
    const difference = await answerBox(page, 'OK');
    assert.equal(difference, 'Расчетные каналы: ошибка верификации. Расчетный канал Р1 не совпадает');
    await sim.write(byte, [image.memory[byte]]);

    assert.match(await exchange(command.extract), /^Извлечь конфигурацию из КОРДА-42\.НТМ/);
    await transferDone(page);
    const extracted = await savedAgain();
    // The document read back writes what the original wrote, edits included.
    assert.deepEqual(writtenImage(workFile('k42.oxf'), memorySize).memory, image.memory);
    assert.match(extracted.toString(), /pos="Kotel"/);
    assert.match(extracted.toString(), /formula="i3\+i3"/i);
    const lines = b => b.toString().split('\n');
    if (extractedOnce) assert.deepEqual(lines(extracted), lines(original));
    extractedOnce = true;
  });
}

// The faults on the line and the error the user gets for each, on both protocols.
const faults = [
  { kind: 'silence', korbus: 'Контроллер не отвечает', modbus: 'Контроллер не отвечает' },
  { kind: 'cut', korbus: 'Контроллер не отвечает', modbus: 'Несовпадение контрольной суммы данных' },
  { kind: 'garbage', korbus: 'Контроллер не отвечает', modbus: 'Неверный формат команды контроллера' },
  { kind: 'length', korbus: 'Неверный формат команды контроллера', modbus: 'Команда не выполнена' },
];

test('faults on the line give their errors and leave the document as it was', async () => {
  for (const dialect of ['korbus', 'modbus']) {
    const port = await startController(dialect === 'modbus' ? ['--modbus', '--baud=19200', '--parity=odd', '--stop-bits=2'] : []);
    await chooseMenu(page, 'Контроллер', command.params);
    await exchangeOverSerial(page, port, dialect === 'modbus' ? { modbus: true, baud: 19200, parity: 'odd', stopBits: 2 } : {});
    const before = await savedAgain();
    for (const f of faults) {
      // Every attempt of the request fails.
      await sim.fault(f.kind, 1000);
      await exchange(command.extract);
      await messageBox().locator('.icon.error').waitFor({ state: 'attached', timeout: patience });
      if (f.kind === 'silence') await screenshot(`exchange42-error-${dialect}.png`);
      const error = await answerBox(page, 'OK').catch(async e => {
        const shown = await page.locator('.window.dialog .message-box .text').allTextContents();
        throw new Error(`${dialect} ${f.kind}: boxes shown ${JSON.stringify(shown)}`, { cause: e });
      });
      assert.match(error, new RegExp(`^Общие настройки: ошибка извлечения конфигурации\\. ${f[dialect]}$`), `${dialect} ${f.kind}: ${error}`);
      await sim.fault('none');
      assert.deepEqual(await savedAgain(), before, `${dialect} ${f.kind}`);
    }
  }
});

test('a controller gone silent in the middle of a load leaves the window answering and the document whole', async () => {
  assert.ok(loadBytes > 0);
  const port = await startController([`--silent-after=${Math.floor(loadBytes / 2)}`]);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port);
  const before = await savedAgain();
  await exchange(command.load);
  await progress().waitFor();
  // Half-way the controller leaves a request unanswered; the exchange waits for it.
  await sim.waitFor(/^silent after \d+ bytes$/, 0, patience);
  const silentFrom = (await sim.status()).requests;
  // The exchange waits for the controller, and the page's requests are answered meanwhile.
  const answered = await fetch(new URL('client.css', page.url()), { signal: AbortSignal.timeout(patience) });
  assert.equal(answered.status, 200);
  assert.equal(await progress().count(), 1);
  await screenshot('exchange42-silent.png');
  // The program gives up on its own with the error, asking the controller again meanwhile.
  await messageBox().locator('.icon.error').waitFor({ state: 'attached', timeout: patience });
  assert.ok((await sim.status()).requests > silentFrom);
  assert.match(await answerBox(page, 'OK'), /Контроллер не отвечает$/);
  await progress().waitFor({ state: 'detached' });
  assert.equal(await documentWindow().count(), 1);
  assert.deepEqual(await savedAgain(), before);
  // A controller that answers again takes the whole load.
  await startController();
  await exchange(command.load);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
});
