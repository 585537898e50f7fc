// Browser test of the older КОРДА-53.Л in the real program (ordik with korda53l.so alone): New
// offers the module's document with its eleven tabs; a hand-made ".k53" file of the older program
// opened with File › Open from the dialog's own filter and read into an open document with Import;
// its display groups in its report; a trend group of a new document named on its page, the
// document saved and opened again unchanged, then loaded into the controller simulator on its
// serial line and verified. Looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, chooseMenu, chooseOption, controllerCommand, exchangeOverSerial, openModule, plugSerialPort, printReport,
  reopenDocument, retype, saveDocument, skipUnlessReady, startSimulator, typeFileName, waitForFile, watchTitles,
  noDialog,
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM') || !await skipUnlessReady('ORDIK_CONTROLLER_SIM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { import: 32788, load: 32777, verify: 32779, params: 32780 };
// The modification of a new document: a panel controller, firmware 1.05.
const newMod = '4e0100460505050100000000000000000000000000000000000000000000';
const tabs = ['params', 'inputs', 'calcs', 'outputs', 'exts', 'timers', 'trends', 'cycle', 'net', 'iface', 'general'];
const rich = new URL('../korda53l/data/rich.k53', import.meta.url);

let session;
let page;
let sim;

before(async () => {
  // The controller on a serial line only: the simulator's pseudo-terminal, plugged in as the
  // adapter ttyUSB9 once the documents are saved (a document keeps a port the system lists).
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM, ['--address=5', `--mod=${newMod}`, '--serial']);
  session = await openModule('ordik-korda53l-e2e-', 'korda53l', { serial: true });
  page = session.page;
  await watchTitles(page);
  fs.copyFileSync(rich, path.join(session.docs, 'rich.k53'));
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const title = () => documentWindow().first().locator(':scope > .titlebar .title').textContent();
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const fileDialog = () => page.locator('.window.dialog', { has: page.locator('.file-dialog') });

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `korda53l-${name}.png`) });
}

test('New offers a КОРДА-53.Л with its eleven tabs', async () => {
  await page.keyboard.press('Control+n');
  await header('params').waitFor();
  assert.match(await title(), /^КОРДА-53\.Л-555-000/);
  for (const t of tabs) await header(t).waitFor();
  assert.equal(await editor().locator('.tabs > .strip > [panel]').count(), tabs.length);
  await screenshot('new');
});

test('File › Open lists the ".k53" files under their own filter and opens one', async () => {
  await page.keyboard.press('Control+o');
  await fileDialog().waitFor();
  const types = fileDialog().locator('[ctl="1136"]');
  const options = await types.locator('option').allTextContents();
  const k53 = options.findIndex(t => t.includes('Файлы конфигурации КОРДА-53.Л в формате программы ox'));
  assert.ok(k53 >= 0, options.join(' | '));
  await chooseOption(types, await types.locator('option').nth(k53).getAttribute('value'));
  const row = fileDialog().locator('.row', { hasText: 'rich.k53' });
  await row.waitFor();
  await screenshot('open-filter');
  await row.dblclick();
  await fileDialog().waitFor({ state: 'detached' });
  await documentWindow().nth(1).waitFor();
  await noDialog(page);
  const titles = await documentWindow().locator(':scope > .titlebar .title').allTextContents();
  assert.ok(titles.some(t => /^КОРДА-53\.Л-1а70-/.test(t)), titles.join(' | '));
  await screenshot('opened');
  // The opened document closed unchanged: the new one stays.
  const opened = documentWindow().filter({ has: page.locator(':scope > .titlebar .title', { hasText: /^КОРДА-53\.Л-1а70-/ }) });
  await opened.locator(':scope > .titlebar .close').click();
  await opened.waitFor({ state: 'detached' });
  assert.equal(await documentWindow().count(), 1);
});

test('Import reads the file into the open document; its report shows the four kinds of display groups', async () => {
  await chooseMenu(page, 'Конфигурация', command.import);
  await typeFileName(page, 'rich.k53');
  await page.locator('.window.child:not(.embedded) > .titlebar .title', { hasText: /^КОРДА-53\.Л-1а70-/ }).waitFor();
  await noDialog(page);
  await documentWindow().nth(1).waitFor({ state: 'detached' });
  await header('iface').waitFor();
  await screenshot('imported');
  const view = await printReport(page);
  const kinds = await view.locator('h2', { hasText: /^Группы / }).allTextContents();
  assert.deepEqual(kinds, ['Группы трендов', 'Группы барграфов', 'Группы аналоговых значений', 'Группы сигнализации']);
  assert.equal(await view.locator('h3', { hasText: 'Вид монтажа:  Щитовой' }).count(), 1);
  assert.equal(await view.locator('p', { hasText: 'Номер внешнего устройства : 23' }).count(), 1);
  if (shots) {
    await page.emulateMedia({ media: 'print' });
    await page.screenshot({ path: path.join(shots, 'korda53l-report.png') });
    await page.emulateMedia({ media: 'screen' });
  }
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('a new document with a trend group named on its page, saved and opened again unchanged', async () => {
  await page.keyboard.press('Control+n');
  await documentWindow().nth(1).waitFor();
  const doc = documentWindow().filter({ has: page.locator(':scope > .titlebar .title', { hasText: /^КОРДА-53\.Л-555-000/ }) });
  const iface = doc.locator('.window.embedded .tabs > div[name="iface"]');
  await doc.locator('.window.embedded .tabs > .strip > [panel="iface"]').click();
  const count = iface.locator('.nav [value="1000"] input[name="group_count"]');
  await count.waitFor();
  await retype(page, count, '1');
  await page.keyboard.press('Tab');
  await iface.locator('.nav [value="1001"]').waitFor({ state: 'visible' });
  await iface.locator('.nav [value="1001"]').click();
  const pos = iface.locator('[name="pos"]').first();
  await pos.waitFor({ state: 'visible' });
  await retype(page, pos, 'Котлы');
  await page.keyboard.press('Tab');
  await screenshot('iface');
  const file = await saveDocument(page, session.docs, 'new');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53l"/);
  assert.match(saved, /<version sign="78" type="1" verpo="0" modpo="70"\/>/);
  assert.match(saved, /<trends>\s*<group name="Koтлы" horz="0" offset="0" scale="100" period="1m">/);
  assert.match(saved, /<bars\/>\s*<analog\/>\s*<info\/>|bars="" analog="" info=""/);
  const window = documentWindow().filter({ has: page.locator(':scope > .titlebar .title', { hasText: 'new.oxf' }) });
  await reopenDocument(page, window, 'new.oxf');
  await documentWindow().filter({ has: page.locator(':scope > .titlebar .title', { hasText: 'new.oxf' }) }).waitFor();
  fs.rmSync(file);
  // A new document validates clean: it is saved without a validation report.
  await page.keyboard.press('Control+s');
  await waitForFile(file, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(file, 'utf8'), saved);
  await screenshot('reopened');
});

test('the reopened document loads into the controller on its serial line and verifies', async () => {
  plugSerialPort(session.devices, sim.tty);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, 'ttyUSB9');
  const before = (await sim.status()).requests;
  assert.match(await controllerCommand(page, command.load), /^Загрузить конфигурацию в КОРДА-53\.Л/);
  await noDialog(page);
  assert.ok((await sim.status()).requests > before, 'the load reached the controller');
  // The trend group's name as the controller holds it.
  assert.match((await sim.read(87884, 30)).toString('latin1'), /^K/);
  await controllerCommand(page, command.verify);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации КОРДА-53\.Л.* завершена\.$/);
  await screenshot('verified');
});
