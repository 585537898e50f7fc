// Browser test of the КОРДА-77.ЛМ editor pages in the real program (ordik with korda77lm.so alone):
// a new document shows its eleven tabs; a lamp's first priority is typed as a formula and its second
// built in the algorithm dialog; an external device is switched on over the LAN; the document is
// saved and reopened with the edits, loaded over TCP into the controller simulator, whose memory then
// holds what the module writes in-process, and verified. Looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, checkTabStrip, chooseMenu, controllerCommand, editorWindow, exchangeOverTcp, layoutFaults, openModule,
  reopenDocument, saveDocument, skipUnlessReady, startSimulator, tabShown, transferDone, watchTitles, writtenImage,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const command = { load: 32777, verify: 32779, params: 32780 };
const memorySize = 129726;
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['lamps', 'Лампы и звук'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['commands', 'Команды'], ['cycle', 'Циклограмма'], ['msch', 'Мнемосхемы'],
  ['network', 'Настройки связи'], ['extern_device', 'Подчиненные устройства'], ['general', 'Общие']];

let session;
let page;
let sim;
let w;

before(async () => {
  session = await openModule('ordik-korda77lm-pages-e2e-', 'korda77lm');
  page = session.page;
  w = editorWindow(page);
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)').last();
const workFile = name => path.join(session.docs, name);
const prior = (lamps, p) => lamps.locator('[name="prior_group"]').nth(p);
const formula = '(Вход Д1.01 и Вход Д1.02)';

test('a new КОРДА-77.ЛМ document shows its eleven tabs', async () => {
  await page.keyboard.press('Control+n');
  await w.header('params').waitFor();
  await checkTabStrip(w.editor(), tabs);
  await tabShown(page, w.editor(), 'params');
});

test('a lamp is lit by a typed formula and by blocks built in the algorithm dialog', async () => {
  await w.show('lamps');
  const lamps = w.tab('lamps');
  assert.equal(await lamps.locator('.nav option').count(), 25);
  await w.pick(lamps, 0, 'Лампа 01');
  const first = prior(lamps, 0);
  if (!(await w.checked(w.named(first, 'fenabled')))) await w.named(first, 'fenabled').click();
  await w.typeInto(w.named(first, 'formula'), formula);
  await w.until(async () => (await w.named(first, 'fstate').textContent()).trim() === '', 'the formula parses');
  await w.typeInto(w.named(first, 'formula'), '(Вход Д1.01 и');
  await w.until(async () => (await w.named(first, 'fstate').textContent()).trim() === 'ошибка', 'an unfinished one does not');
  await w.typeInto(w.named(first, 'formula'), formula);

  const second = prior(lamps, 1);
  if (!(await w.checked(w.named(second, 'fenabled')))) await w.named(second, 'fenabled').click();
  await w.named(second, 'algo').click();
  await w.until(() => w.disabled(w.named(second, 'br_type')), 'blocks have no formula type');
  await w.named(second, 'fedit').click();
  const d = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Редактирование алгоритма выхода' }) });
  await d.waitFor();
  assert.equal(await d.locator('#algos td[name]').count(), 20);
  const rows = d.locator('#algos tr');
  await rows.nth(20).locator('td[arg="0"]').click();
  await d.locator('#op_list option[value="2"]').click();
  await w.screenshot('k77lm-algo-dialog.png');
  await d.locator('[name="OK"]').click();
  await d.waitFor({ state: 'detached' });
  await w.until(async () => /Алг РЕЗ\(.*Вход Д1\.02/s.test(await w.valueOf(w.named(second, 'formula'))),
    'the priority shows the blocks built');
  assert.deepEqual(await layoutFaults(lamps, '.editor'), []);
  await w.screenshot('k77lm-lamps.png');
  // Leaving the lamp writes it.
  await w.pick(lamps, 1, 'Лампа 02');
});

test('an external device is switched on over the LAN', async () => {
  await w.show('extern_device');
  const devs = w.tab('extern_device');
  const box = devs.locator('[name="ext_dev"]').nth(0);
  if (!(await w.checked(box))) await box.click();
  const net = devs.locator('[name="ext_net_type"]').nth(0);
  await w.choose(net, 1);
  await w.until(async () => !(await w.disabled(devs.locator('[name="ext_protocol_type"]').nth(0))), 'the LAN offers protocols');
  await w.typeInto(devs.locator('[name="ext_net_number"]').nth(0), '17');
  assert.deepEqual(await layoutFaults(devs, '.editor'), []);
  await w.screenshot('k77lm-extern-device.png');
  await w.show('params');
});

test('the document saved and reopened keeps the edits', async () => {
  await saveDocument(page, session.docs, 'k77lmpages');
  const saved = fs.readFileSync(workFile('k77lmpages.oxf'), 'utf8');
  assert.match(saved, /<ordik device="korda77lm"[ >]/);
  assert.match(saved, /Вход Д1\.01 и Вход Д1\.02/);
  assert.match(saved, /Алг РЕЗ\(Вход Д1\.02/);
  await reopenDocument(page, documentWindow(), 'k77lmpages');
  await w.header('params').waitFor();
  await w.show('lamps');
  const lamps = w.tab('lamps');
  await w.pick(lamps, 0, 'Лампа 01');
  assert.match(await w.valueOf(w.named(prior(lamps, 0), 'formula')), /^\(Вход Д1\.01 и Вход Д1\.02\)/);
  await w.show('extern_device');
  assert.ok(await w.checked(w.tab('extern_device').locator('[name="ext_dev"]').nth(0)));
  await w.show('params');
});

test('it loads into the simulator over TCP as the module writes it and verifies', async () => {
  const image = writtenImage(workFile('k77lmpages.oxf'), memorySize);
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    [`--host=${host}`, '--port=23847', '--address=5', `--mod=${image.mod}`, `--memory=${0x90000}`]);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverTcp(page, host);
  assert.match(await controllerCommand(page, command.load), /^Загрузить конфигурацию в КОРДА-77\.ЛМ/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  assert.match(await controllerCommand(page, command.verify), /^Произвести верификацию конфигурации КОРДА-77\.ЛМ/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-77\.ЛМ.* завершена\.$/);
  await w.screenshot('k77lm-pages-verified.png');
});
