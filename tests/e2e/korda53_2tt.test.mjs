// A КОРДА-53.2ТТ document in the real program: made new, its report printed, saved and opened again
// as the same file; a document that validates (the module's own save of a new configuration made
// loadable) opened, loaded into the controller simulator over TCP and verified.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { chooseMenu, loadAndVerify, openModule, passValidation, reopenDocument, saveDocument, skipUnlessReady,
  startControllerSim, typeFileName, waitForFile, watchTitles, printReport } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// A new document's controller: firmware 2.08 of sign 112 and type 2, boards 5-5-5 and 1-0-0-0.
const ttMod = '70020249' + '050505' + '01000000' + '0000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const shots = process.env.ORDIK_SHOTS || '';
// The loadable document, written by the module's own save in the device tests.
const loadable = new URL('../korda53_2tt/data/loadable.oxf', import.meta.url);

let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, ttMod);
  session = await openModule('ordik-k53tt-e2e-', 'korda53_2tt');
  page = session.page;
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const child = () => page.locator('.window.child:not(.embedded)');
const title = w => w.locator(':scope > .titlebar .title');

async function shot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda53_2tt-${name}.png`) });
}

test('New makes a КОРДА-53.2ТТ document of firmware 2.08', async () => {
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-53\.2ТТ-555-000 0\.0/);
  await shot('new');
});

test('the new document prints its report of ten sections', async () => {
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), ['Модификация', 'Настройки связи', 'Общие настройки',
    'Входные модули', 'Выходные модули', 'Расчетные каналы', 'Регуляторы', 'Тренды', 'Циклограмма',
    'Интерфейсные группы']);
  assert.match(await view.locator('h2').first().textContent(), /^КОРДА-53\.2ТТ-555-000 0\.0 Версия ПО 2\.08$/);
  await page.emulateMedia({ media: 'print' });
  await view.locator('h1', { hasText: 'Общие настройки' }).scrollIntoViewIfNeeded();
  await shot('report');
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('the document saved and opened again is the same file', async () => {
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53_2tt"/);
  assert.match(saved, /<version sign="112" type="2" verpo="2" modpo="73"\/>/);
  for (const absent of ['<extern_chans', '<timers', '<ext_outs', '<ext_etu'])
    assert.ok(!saved.includes(absent), absent);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await page.keyboard.press('Control+s');
  await passValidation(page).catch(() => {});
  await waitForFile(file, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(file, 'utf8'), saved);
});

test('a loadable document opens, loads into the simulator over TCP and verifies', async () => {
  fs.copyFileSync(loadable, path.join(session.docs, 'loadable.oxf'));
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'loadable.oxf');
  await page.locator('.window.child:not(.embedded) > .titlebar .title', { hasText: 'loadable.oxf' }).waitFor();
  await shot('loadable');
  const done = await loadAndVerify(page, host, 'КОРДА-53.2ТТ');
  assert.match(done, /^Верификация конфигурации КОРДА-53\.2ТТ.* завершена\.$/);
  await shot('verified');
});
