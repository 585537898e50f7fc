// Browser test of the КОРДА-77.ЛМ editor pages in the real program (ordik with korda77lm.so alone):
// a new document shows its eleven tabs; a lamp's first priority is typed as a formula and its second
// built in the algorithm dialog; an external device is switched on over the LAN; the document is
// saved and reopened with the edits, loaded over TCP into the controller simulator, whose memory then
// holds what the module writes in-process, and verified. Looked at by screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { checkTabStrip, layoutFaults, reopenDocument, saveDocument, simulatorSuite, tabShown } from './harness.mjs';

let page;
let w;
const suite = await simulatorSuite('ordik-korda77lm-pages-e2e-', 'korda77lm', {
  device: 'КОРДА-77.ЛМ',
  opened: s => ({ page, w } = s),
});
const memorySize = 129726;
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['lamps', 'Лампы и звук'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['commands', 'Команды'], ['cycle', 'Циклограмма'], ['msch', 'Мнемосхемы'],
  ['network', 'Настройки связи'], ['extern_device', 'Подчиненные устройства'], ['general', 'Общие']];

const prior = (lamps, p) => lamps.locator('[name="prior_group"]').nth(p);
const formula = '(Вход Д1.01 и Вход Д1.02)';

test('a new КОРДА-77.ЛМ document shows its eleven tabs', async () => {
  await suite.newDocument();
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
  await saveDocument(page, suite.session.docs, 'k77lmpages');
  const saved = fs.readFileSync(suite.workFile('k77lmpages.oxf'), 'utf8');
  assert.match(saved, /<ordik device="korda77lm"[ >]/);
  assert.match(saved, /Вход Д1\.01 и Вход Д1\.02/);
  assert.match(saved, /Алг РЕЗ\(Вход Д1\.02/);
  await reopenDocument(page, suite.documentWindow(), 'k77lmpages');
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
  await suite.loadAndVerify('k77lmpages', memorySize);
  await w.screenshot('k77lm-pages-verified.png');
});
