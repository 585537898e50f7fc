// The КОРДА-42.НТМ configuration report in the real program: a new document printed into the print
// view, its HTML export, and the print view of the rich document the device tests check.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, programFolder, skipUnlessReady, startOrdik, typeFileName, waitForFile, printReport } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_K42_MODULE');
if (!ready) process.exit(77);

// Screenshots to look at, kept when ORDIK_SHOTS names a folder.
const shots = process.env.ORDIK_SHOTS || '';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-report42-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);

const richDocument = new URL('../korda42ntm/reports/rich.oxf', import.meta.url);
const units = ['Модификация', 'Общие настройки', 'Входные модули', 'Выходные модули', 'Расчетные каналы', 'Регуляторы',
  'Тренды', 'Циклограмма'];

let program;
let context;
let page;

before(async () => {
  const ordik = programFolder(path.join(work, 'bin'), [process.env.ORDIK_K42_MODULE]);
  program = await startOrdik(ordik, { cwd: work, settings });
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(program.url);
});

after(async () => {
  await context?.close().catch(() => {});
  program?.child.kill('SIGTERM');
  await program?.exited;
  fs.rmSync(work, { recursive: true, force: true });
});

// The document window, not the editor window embedded in it.
const child = () => page.locator('.window.child:not(.embedded)');


async function lookAt(view, name, headings) {
  if (!shots) return;
  await page.emulateMedia({ media: 'print' });
  for (const heading of headings) {
    await view.locator('h1', { hasText: heading }).scrollIntoViewIfNeeded();
    await page.screenshot({ path: path.join(shots, `report42-${name}-${heading}.png`) });
  }
  await page.emulateMedia({ media: 'screen' });
}

test('a new КОРДА-42.НТМ document prints its whole report into the print view', async () => {
  await page.locator('.window.main menu.menubar').waitFor();
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await child().first().locator(':scope > .titlebar .title').textContent(), /^КОРДА-42\.НТМ/);
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), units);
  assert.equal(await view.locator('h2').first().textContent(), 'КОРДА-42.НТМ.300 0 Версия ПО 1.02');
  const cell = view.locator('table.bord td').first();
  assert.notEqual(await cell.evaluate(td => getComputedStyle(td).borderLeftStyle), 'none');
  await lookAt(view, 'new', ['Модификация']);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('the HTML export of the document writes the same report into the file chosen', async () => {
  await page.locator('.window.main menu.menubar > li', { hasText: 'Конфигурация' }).click();
  await page.locator('.window.main menu.menubar menu li', { hasText: 'Экспорт' }).first().click();
  await typeFileName(page, 'k42');
  const file = path.join(work, 'k42.html');
  await waitForFile(file, text => text.includes('</html>'));
  // The next test's keys go to the main window only once the file dialog has gone.
  await page.locator('.window.dialog', { has: page.locator('.file-dialog') }).waitFor({ state: 'detached' });
  const report = fs.readFileSync(file, 'utf8');
  assert.match(report, /^<html><head><title>КОРДА-42\.НТМ\.300 0<\/title>/);
  assert.deepEqual([...report.matchAll(/<h1>([^<]*)<\/h1>/g)].map(m => m[1]), units);
  assert.match(report, /<\/body>\n<\/html>\n$/);
});

test('the report of a rich document shows its channels, loops, trends and stages', async () => {
  fs.copyFileSync(richDocument, path.join(work, 'rich.oxf'));
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'rich.oxf');
  await page.locator('.window.child .titlebar .title', { hasText: 'rich.oxf' }).waitFor();
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), units);
  assert.equal(await view.locator('p', { hasText: 'Протокол: MODBUS (скорость: 19200' }).count(), 1);
  assert.equal(await view.locator('p', { hasText: 'Тип входа: КН2' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Лампа 04 - активен' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Регулятор 1 - активен' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Регулятор 3' }).count(), 0);
  assert.equal(await view.locator('h4', { hasText: 'Внешний контур' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Стадия 1 - включена' }).count(), 1);
  assert.equal(await view.locator('table.bord').count(), 5);
  await lookAt(view, 'rich', ['Общие настройки', 'Выходные модули', 'Расчетные каналы', 'Регуляторы', 'Циклограмма']);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});
