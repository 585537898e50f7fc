// The КОРДА-53.2ЛН configuration report in the real program: printed from a new document into
// the print view, and exported into a file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, programFolder, skipUnlessReady, startOrdik, typeFileName, waitForFile, printReport } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_K53_MODULE');
if (!ready) process.exit(77);

// Screenshots to look at, kept when ORDIK_SHOTS names a folder.
const shots = process.env.ORDIK_SHOTS || '';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-report53-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);

// The rich configuration whose report the device tests check line by line.
const richDocument = new URL('../korda53_2ln/reports/rich.oxf', import.meta.url);

const units = ['Модификация', 'Настройки связи', 'Общие настройки', 'Входные модули', 'Выходные модули',
  'Расчетные каналы', 'Внешние каналы', 'Регуляторы', 'Таймеры', 'Тренды', 'Сетевые параметры', 'Циклограмма',
  'Интерфейсные группы', 'Мнемосхемы'];

let program;
let context;
let page;

before(async () => {
  const ordik = programFolder(path.join(work, 'bin'), [process.env.ORDIK_K53_MODULE]);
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

const main = () => page.locator('.window.main');
// The document windows, not the editor window embedded in one.
const child = () => page.locator('.window.child:not(.embedded)');

async function chooseMenu(top, text) {
  await main().locator('menu.menubar > li', { hasText: top }).click();
  await main().locator('menu.menubar menu li', { hasText: text }).first().click();
}

test('a new КОРДА-53.2ЛН document prints its whole report into the print view', async () => {
  await main().locator('menu.menubar').waitFor();
  await page.keyboard.press('Control+n');
  await child().first().waitFor();
  assert.match(await child().first().locator(':scope > .titlebar .title').textContent(), /^КОРДА-53\.2ЛН/);
  const view = await printReport(page);
  const headings = await view.locator('h1').allTextContents();
  assert.deepEqual(headings, units);
  assert.match(await view.locator('h2').first().textContent(), /^КОРДА-53\.2ЛН.* Версия ПО 2\.11$/);
  // The tables take the report's class: their cells are framed.
  const cell = view.locator('table.bord td').first();
  assert.notEqual(await cell.evaluate(td => getComputedStyle(td).borderLeftStyle), 'none');
  await page.emulateMedia({ media: 'print' });
  if (shots) {
    await page.screenshot({ path: path.join(shots, 'report53-top.png') });
    await view.locator('h1', { hasText: 'Общие настройки' }).scrollIntoViewIfNeeded();
    await page.screenshot({ path: path.join(shots, 'report53-general.png') });
    await view.locator('h1', { hasText: 'Регуляторы' }).scrollIntoViewIfNeeded();
    await page.screenshot({ path: path.join(shots, 'report53-regulators.png') });
  }
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});

test('the HTML export of the document writes the same report into the file chosen', async () => {
  await chooseMenu('Конфигурация', 'Экспорт');
  await typeFileName(page, 'k53');
  const file = path.join(work, 'k53.html');
  await waitForFile(file, text => text.includes('</html>'));
  const report = fs.readFileSync(file, 'utf8');
  assert.match(report, /^<html><head><title>КОРДА-53\.2ЛН/);
  assert.deepEqual([...report.matchAll(/<h1>([^<]*)<\/h1>/g)].map(m => m[1]), units);
  assert.match(report, /<\/body>\n<\/html>\n$/);
});

test('the report of a rich document shows its controls, cyclogram and schemes', async () => {
  fs.copyFileSync(richDocument, path.join(work, 'rich.oxf'));
  // The export's dialog is gone before the next command's key: a key on a blocked window is refused.
  await page.locator('.window.dialog').first().waitFor({ state: 'detached' });
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'rich.oxf');
  await child().locator(':scope > .titlebar .title', { hasText: 'rich.oxf' }).waitFor();
  const view = await printReport(page);
  assert.deepEqual(await view.locator('h1').allTextContents(), units);
  assert.equal(await view.locator('h3', { hasText: 'Регулятор 1 - активен' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Регулятор 2' }).count(), 0);
  assert.equal(await view.locator('h4', { hasText: 'Внешний контур' }).count(), 1);
  assert.equal(await view.locator('h3', { hasText: 'Стадия 1 "Нагрев" - включена' }).count(), 1);
  // The colour swatch of the scheme is the page's own markup.
  assert.equal(await view.locator('span[style*="background-color: #403020"]').count(), 1);
  await page.emulateMedia({ media: 'print' });
  if (shots) {
    for (const [name, heading] of [['regulators', 'Регуляторы'], ['cyclogram', 'Циклограмма'], ['schemes', 'Интерфейсные группы']]) {
      await view.locator('h1', { hasText: heading }).scrollIntoViewIfNeeded();
      await page.screenshot({ path: path.join(shots, `report53-rich-${name}.png`) });
    }
  }
  await page.emulateMedia({ media: 'screen' });
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
});
