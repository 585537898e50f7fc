// A КОРДА-77.ЛМ document in the real program (ordik with korda77lm.so alone): New offers the
// controller with its designation; the document is saved and reopened unchanged; it is loaded over
// TCP into the controller simulator, whose memory then holds what the module writes in-process,
// verified and extracted into a document equal to the first. Looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { answerBox, chooseMenu, controllerCommand, exchangeOverTcp, openModule, passValidation, reopenDocument,
  saveDocument, skipUnlessReady, savedAgain, startSimulator, transferDone, typeFileName, waitForFile, watchTitles,
  writtenImage } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, extract: 32778, verify: 32779, params: 32780 };
// The controller's memory up to past the two zero bytes after the modification.
const memorySize = 129726;
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
let session;
let page;
let sim;

before(async () => {
  session = await openModule('ordik-korda77lm-e2e-', 'korda77lm');
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const title = () => documentWindow().first().locator(':scope > .titlebar .title').textContent();
const workFile = name => path.join(session.docs, name);

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

// The document saved again over its file: its text.
const savedOver = name => savedAgain(page, workFile(name));

test('New offers a КОРДА-77.ЛМ with its designation', async () => {
  await page.keyboard.press('Control+n');
  await documentWindow().first().waitFor();
  assert.match(await title(), /^КОРДА-77\.ЛМ-20/);
  await page.locator('.window.embedded').waitFor();
  await screenshot('korda77lm-new.png');
});

test('Save and reopen keep the document byte for byte', async () => {
  const file = await saveDocument(page, session.docs, 'k77lm');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda77lm"[ >]/);
  for (const unit of ['modif', 'general', 'inputs', 'lamps', 'outputs', 'extern_chans'])
    assert.match(saved, new RegExp(`<${unit}[ >]`), unit);
  await reopenDocument(page, documentWindow(), 'k77lm.oxf');
  await page.locator('.window.child .titlebar .title', { hasText: 'k77lm.oxf' }).waitFor();
  assert.match(await title(), /КОРДА-77\.ЛМ-20|k77lm/);
  // "Сохранить как" under another name.
  await chooseMenu(page, 'Конфигурация', 57604);
  await passValidation(page);
  await typeFileName(page, 'k77lm2');
  const again = workFile('k77lm2.oxf');
  await waitForFile(again, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(again, 'utf8'), saved);
  await screenshot('korda77lm-reopened.png');
});

test('the document loads into the simulator over TCP, verifies and extracts as it was', async () => {
  const image = writtenImage(workFile('k77lm2.oxf'), memorySize);
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    [`--host=${host}`, '--port=23847', '--address=5', `--mod=${image.mod}`, `--memory=${0x90000}`]);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverTcp(page, host);
  const original = await savedOver('k77lm2.oxf');

  assert.match(await controllerCommand(page, command.load), /^Загрузить конфигурацию в КОРДА-77\.ЛМ/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);

  assert.match(await controllerCommand(page, command.verify), /^Произвести верификацию конфигурации КОРДА-77\.ЛМ/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-77\.ЛМ.* завершена\.$/);
  await screenshot('korda77lm-verified.png');

  assert.match(await controllerCommand(page, command.extract), /^Извлечь конфигурацию из КОРДА-77\.ЛМ/);
  await transferDone(page);
  assert.match(await title(), /КОРДА-77\.ЛМ-20|k77lm2/);
  const extracted = await savedOver('k77lm2.oxf');
  // An external channel's record keeps only the Modbus spaces of its kind: the first space a new
  // analog channel holds in the document reads back as the input registers. A command's "chan_on"
  // shares its bit with the first set point and means something only for a discrete cause.
  const comparable = text => text.replace(/ addr_space="0x\d"/g, '').replace(/ chan_on="\d"(.* discr="0")/g, '$1');
  const a = comparable(original).split('\n'), b = comparable(extracted).split('\n');
  const at = a.findIndex((l, i) => l !== b[i]);
  assert.equal(at, -1, `line ${at + 1}: ${a[at]} | ${b[at]}`);
  await screenshot('korda77lm-extracted.png');
});
