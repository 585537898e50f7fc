// A КОРДА-МТ.Т document in the real program: made new, saved and opened again, its report in the
// print view, loaded into the controller simulator over TCP and verified.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { loadAndVerify, openModule, passValidation, reopenDocument, saveDocument, skipUnlessReady,
  startControllerSim, waitForFile, watchTitles } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// A new document's controller: sign 118, type 2, firmware 1.03, the pneumatic board 65.
const mtMod = '7602014400' + '410000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const shots = process.env.ORDIK_SHOTS || '';
const units = ['Модификация', 'Входные модули', 'Расчетные каналы', 'Выходные каналы', 'Внешние каналы', 'Регуляторы',
  'Команды', 'Циклограмма', 'Тренды', 'Группы трендов', 'Мнемосхемы', 'Настройки связи', 'Общие настройки'];

let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, mtMod);
  session = await openModule('ordik-kmtt-e2e-', 'korda_mt_t');
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const child = () => page.locator('.window.child:not(.embedded)');
const title = w => w.locator(':scope > .titlebar .title');
const workFile = name => path.join(session.docs, name);

async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda_mt_t-${name}.png`) });
}

test('New makes a КОРДА-МТ.Т document of firmware 1.03', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-МТ\.Т/);
  await shot('new');
});

test('the document saved and opened again is the same file', async () => {
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda_mt_t"/);
  assert.match(saved, /analog_out_sens/);
  assert.match(saved, /pneumo/);
  assert.ok(!saved.includes('ack_chan'), 'no alarm-duplicating channels');
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await waitForFile(file, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(file, 'utf8'), saved);
});

test('the report of the document is in the print view without what the controller lacks', async () => {
  await page.evaluate(() => { window.printed = false; window.print = () => { window.printed = true; }; });
  await page.locator('.window.main menu.menubar > li', { hasText: 'Конфигурация' }).click();
  await page.locator('.window.main menu.menubar menu li', { hasText: 'Печать' }).first().click();
  await page.waitForFunction(() => window.printed);
  const view = page.locator('#print-view');
  assert.deepEqual(await view.locator('h1').allTextContents(), [...units, 'Общие настройки']);
  const text = [...await view.locator('p').allTextContents(), ...await view.locator('h2').allTextContents()].join('\n');
  assert.match(text, /Исполнение:\s+1\s+пневмовыход,\s+2\s+пневмовхода/);
  assert.ok(!text.includes('Дублирование средств сигнализации'));
  await page.emulateMedia({ media: 'print' });
  await shot('report');
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('it loads into the simulator over TCP and verifies', async () => {
  const done = await loadAndVerify(page, host, 'КОРДА-МТ.Т');
  assert.match(done, /^Верификация конфигурации КОРДА-МТ\.Т.* завершена\.$/);
  await shot('verified');
  await page.keyboard.press('Control+s');
  await waitForFile(workFile('plant.oxf'), text => text.includes('</ordik>'));
});
