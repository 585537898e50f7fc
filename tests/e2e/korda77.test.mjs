// Browser test of a КОРДА-77 document in the real program (ordik with korda77.so alone): New shows
// the five tabs and the default designation; the document is saved and reopened unchanged; its
// report is printed into the print view and looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { checkTabStrip, chooseMenu, openModule, passValidation, reopenDocument, saveDocument, skipUnlessReady, typeFileName,
  waitForFile } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['outputs', 'Выходы'], ['timers', 'Таймеры'],
  ['general', 'Общие']];
const units = ['Модификация', 'Общие настройки', 'Входные модули', 'Таймеры'];
let session;
let page;

before(async () => {
  session = await openModule('ordik-korda77-e2e-', 'korda77');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const title = () => documentWindow().first().locator(':scope > .titlebar .title').textContent();

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

// The menu command by its caption; the print dialog of the browser stays closed.
async function printReport() {
  await page.evaluate(() => { window.printed = false; window.print = () => { window.printed = true; }; });
  await page.locator('.window.main menu.menubar > li', { hasText: 'Конфигурация' }).click();
  await page.locator('.window.main menu.menubar menu li', { hasText: 'Печать' }).first().click();
  await page.waitForFunction(() => window.printed);
  return page.locator('#print-view');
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
  const view = await printReport();
  assert.deepEqual(await view.locator('h1').allTextContents(), units);
  assert.equal(await view.locator('h2').first().textContent(), 'КОРДА-77.20-000 Версия ПО 3.05');
  assert.equal(await view.locator('h3', { hasText: 'Вход 24 Д - активен' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Таймер 10 - неактивен' }).count(), 1);
  if (shots) {
    await page.emulateMedia({ media: 'print' });
    await page.screenshot({ path: path.join(shots, 'korda77-report.png') });
    await page.emulateMedia({ media: 'screen' });
  }
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});
