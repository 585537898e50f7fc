// Browser test of the older КОРДА-53.Л in the real program (ordik with korda53l.so alone): New
// offers the module's document with its eleven tabs; a hand-made ".k53" file of the older program
// opened with File › Open from the dialog's own filter and read into an open document with Import;
// its display groups in its report; a trend group of a new document named on its page, the
// document saved and opened again unchanged. Looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  chooseMenu, chooseOption, openModule, passValidation, printReport, reopenDocument, retype, saveDocument,
  skipUnlessReady, typeFileName, waitForFile, watchTitles,
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { import: 32788 };
const tabs = ['params', 'inputs', 'calcs', 'outputs', 'exts', 'timers', 'trends', 'cycle', 'net', 'iface', 'general'];
const rich = new URL('../korda53l/data/rich.k53', import.meta.url);

let session;
let page;

before(async () => {
  session = await openModule('ordik-korda53l-e2e-', 'korda53l');
  page = session.page;
  await watchTitles(page);
  fs.copyFileSync(rich, path.join(session.docs, 'rich.k53'));
});

after(async () => {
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

// The document windows' progress dialogs have gone.
const settled = () => page.waitForFunction(() => !document.querySelector('.window.dialog:not([hidden])'));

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
  await settled();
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
  await settled();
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

// Loading into the controller waits for the calculated channels' formulas: a new document's
// validation stops the load until they have a grammar.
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
  await page.keyboard.press('Control+s');
  await passValidation(page);
  await waitForFile(file, text => text.includes('</ordik>'));
  assert.equal(fs.readFileSync(file, 'utf8'), saved);
  await screenshot('reopened');
});
