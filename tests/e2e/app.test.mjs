// Browser tests of the program itself: started with --no-browser on a settings folder of its
// own, with the two test device modules beside it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, skipUnlessReady, typeFileName, waitForFile, programFolder as harnessProgramFolder, startOrdik } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-app-e2e-'));
const settings = path.join(work, 'settings');
const docs = path.join(work, 'documents');
fs.mkdirSync(settings);
fs.mkdirSync(docs);

const testModule = m => path.join(process.env.ORDIK_APP_MODULES, `test_${m}.so`);
const programFolder = (name, modules) => harnessProgramFolder(path.join(work, name), modules.map(testModule));

const single = programFolder('single', ['korda46_app']);
const both = programFolder('both', ['korda46_app', 'korda53_app']);
const docsPath = fs.realpathSync(docs);
const docFile = name => path.join(docsPath, name);

// Hand-written documents: a configuration with the number 42, and files that are none.
const configuration = (type, value) => `<?xml version="1.0" encoding="utf-8"?>
<ordik device="${type}" value="${value}" warnings="0" errors="0"/>
`;
fs.writeFileSync(docFile('plant.oxf'), configuration('korda46_app', 42));
fs.writeFileSync(docFile('truncated.oxf'), '<?xml version="1.0"?>\n<ordik><device>korda46_app</device>');
fs.writeFileSync(docFile('foreign.oxf'), '<?xml version="1.0"?>\n<config><device>korda46_app</device></config>');
fs.writeFileSync(docFile('unknown.oxf'), configuration('korda99', 1));

const start = (program, args = []) => startOrdik(program, { cwd: docs, settings, args });

let context;
let page;
let program;

async function open(programPath, args = []) {
  program = await start(programPath, args);
  await page.goto(program.url);
  await main().locator('menu.menubar').waitFor();
}

const main = () => page.locator('.window.main');
const child = title => page.locator('.window.child', { has: page.locator('.title', { hasText: title }) });
const children = () => page.locator('.window.child');
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });
const fileDialog = () => page.locator('.window.dialog', { has: page.locator('.file-dialog') });
const programTitle = 'Конфигурирование устройств серии КОРДА';

// The one message box shown: its caption and text; it is answered with the button of that text.
async function answerBox(button = 'ОК') {
  const box = messageBox();
  await box.waitFor();
  const caption = await box.locator('.titlebar .title').textContent();
  const text = await box.locator('.message-box .text').textContent();
  await box.locator('.buttons button', { hasText: button }).click();
  await box.waitFor({ state: 'detached' });
  return { caption, text };
}

async function closeDocument(doc) {
  await doc.locator('.titlebar .close').click();
  await doc.waitFor({ state: 'detached' });
}

const escape = text => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A click on a menu of the menu bar opens it; submenus open under the mouse. Items are named
// by the start of their own text as the menu resource has it ("&Открыть…").
const menuItem = (menu, text) => menu.locator(':scope > li', { hasText: new RegExp(`^${escape(text.replace(/&(.)/g, '$1'))}`) });

// The menu bar shows the document menu while a document is open, the main menu otherwise; it
// follows a document that opens or closes a moment later than the document's window.
async function menuBarSettled() {
  const open = (await children().count()) > 0;
  await main().locator('menu.menubar > li', { hasText: /^Правка/ }).waitFor({ state: open ? 'attached' : 'detached' });
}

// Opens the menus along the path and returns the last one.
async function openMenu(...path) {
  await menuBarSettled();
  let item = menuItem(main().locator('menu.menubar'), path[0]);
  await item.click();
  for (let i = 1; i < path.length; ++i) {
    await item.locator(':scope > menu').waitFor();
    item = menuItem(item.locator(':scope > menu'), path[i]);
    await item.hover();
  }
  const menu = item.locator(':scope > menu');
  await menu.waitFor();
  return menu;
}

// Escape closes the open menus one level at a time, from MENU up to the bar.
async function closeMenus(menu) {
  for (let m = menu; !(await m.evaluate(e => e.matches('menu.menubar'))); m = m.locator('xpath=../..')) {
    await page.keyboard.press('Escape');
    await m.waitFor({ state: 'hidden' });
  }
}

async function chooseMenu(...path) {
  const menu = await openMenu(...path.slice(0, -1));
  await menuItem(menu, path.at(-1)).click();
}

async function quit() {
  await chooseMenu('&Конфигурация', 'В&ыход');
  assert.equal(await program.exited, 1);
  program = null;
}

before(async () => {
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
});

after(async () => {
  program?.child.kill('SIGTERM');
  await context?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

test('the main window shows its menu, toolbar and status bar; one type gives a plain New', async () => {
  await open(single);
  assert.equal(await page.title(), 'Конфигурирование устройств серии КОРДА');
  assert.equal(await main().locator('menu.menubar > li').count(), 3);
  await main().locator('menu.menubar > li', { hasText: 'Справка' }).waitFor();
  await main().locator('.toolbar button[command="57600"]').waitFor();
  assert.equal(await main().locator('.toolbar button[command="57600"][dropdown]').count(), 0);
  await main().locator('.statusbar').waitFor();

  await chooseMenu('&Конфигурация', '&Создать');
  await child('Контроллер korda46_app').waitFor();
  await quit();
});

// The items of a shown popup menu: the texts of its commands, "-" for a separator.
async function popupItems(menu) {
  return menu.locator(':scope > li, :scope > hr').evaluateAll(list => list.map(e => (e.tagName === 'HR' ? '-' : e.textContent)));
}

test('New with several types: the New menu and the New button list them by group, each item makes its type', async () => {
  await open(both);
  const toolbarNew = main().locator('.toolbar button[command="57600"]');
  assert.equal(await toolbarNew.getAttribute('dropdown'), '');
  // korda46 and korda53 types make groups of their own, parted by a separator.
  const types = ['Тест korda46_app', '-', 'Тест korda53_app'];
  await chooseMenu('&Конфигурация', '&Создать', 'Тест korda53_app');
  const first = child('Контроллер korda53_app');
  await first.waitFor();
  // The button drops down the same list, now of the document's menu.
  await menuBarSettled();
  await toolbarNew.click();
  const dropped = main().locator('menu[data-popup]');
  await dropped.waitFor();
  assert.deepEqual(await popupItems(dropped), types);
  await dropped.locator('li', { hasText: 'Тест korda46_app' }).click();
  const second = child('Контроллер korda46_app');
  await second.waitFor();
  // The document's menu has its own New popup.
  const create = await openMenu('&Конфигурация', '&Создать');
  assert.deepEqual(await popupItems(create), types);
  await closeMenus(create);
  await closeDocument(second);
  await closeDocument(first);
});

test('Ctrl+N with several types installed asks for the type; the document is of the type chosen', async () => {
  await page.keyboard.press('Control+n');
  const dialog = page.locator('.window.dialog', { has: page.locator('#devices') });
  await dialog.waitFor();
  assert.equal(await dialog.locator('.titlebar .title').textContent(), 'Создание новой конфигурации');
  // korda46 and korda53 types are in groups of their own: the second starts a group.
  const options = dialog.locator('#devices option');
  assert.deepEqual(await options.allTextContents(), ['Тест korda46_app', 'Тест korda53_app']);
  assert.deepEqual(await options.evaluateAll(list => list.map(o => o.classList.contains('group-start'))), [false, true]);
  await options.nth(1).click();
  await dialog.locator('button[ctl="1"]').click();
  await dialog.waitFor({ state: 'detached' });
  const doc = child('Контроллер korda53_app');
  await doc.waitFor();
  // "Отмена" in the dialog creates nothing.
  await page.keyboard.press('Control+n');
  await dialog.waitFor();
  await dialog.locator('button[ctl="2"]').click();
  await dialog.waitFor({ state: 'detached' });
  assert.equal(await children().count(), 1);
  await closeDocument(doc);
});

test('Open: a missing name, a broken file and files that are no configuration give errors and the program goes on', async () => {
  await page.keyboard.press('Control+o');
  await fileDialog().waitFor();
  // The dialog itself refuses a name that is not there and stays open.
  await typeFileName(page, 'missing.oxf');
  assert.deepEqual(await answerBox(), { caption: 'Открыть', text: 'Файл "missing.oxf" не найден.\nПроверьте имя файла.' });
  await typeFileName(page, 'truncated.oxf');
  await fileDialog().waitFor({ state: 'detached' });
  // A file broken off is named, in the program's words rather than the reader's.
  const broken = await answerBox();
  assert.equal(broken.caption, programTitle);
  assert.match(broken.text, /^Файл ".*truncated\.oxf" не является файлом конфигурации или повреждён$/);
  for (const [file, text] of [
    ['foreign.oxf', 'Неизвестный формат файла конфигурации "config"'],
    ['unknown.oxf', 'Неизвестный тип контроллера "korda99"'],
  ]) {
    await page.keyboard.press('Control+o');
    await typeFileName(page, file);
    assert.deepEqual(await answerBox(), { caption: programTitle, text });
  }
  assert.equal(await children().count(), 0);
});

test('Save as, close and reopen give the same document; Save writes the same bytes again', async () => {
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'plant.oxf');
  const plant = child(`Контроллер korda46_app - ${docFile('plant.oxf')}`);
  await plant.waitFor();
  // The browser tab keeps the program's title while a document is open and after it closes.
  assert.equal(await page.title(), programTitle);
  await chooseMenu('&Конфигурация', 'Сохранить &как');
  await typeFileName(page, 'copy');
  await plant.waitFor({ state: 'detached' });
  const copy = child(`Контроллер korda46_app - ${docFile('copy.oxf')}`);
  await copy.waitFor();
  const saved = fs.readFileSync(docFile('copy.oxf'));
  assert.match(saved.toString(), /<ordik device="korda46_app"[^>]* value="42"/);
  // Nothing changed: closing asks nothing.
  await closeDocument(copy);
  assert.equal(await messageBox().count(), 0);
  assert.equal(await page.title(), programTitle);

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'copy.oxf');
  await copy.waitFor();
  fs.rmSync(docFile('copy.oxf'));
  await page.keyboard.press('Control+s');
  await waitForFile(docFile('copy.oxf'));
  assert.deepEqual(fs.readFileSync(docFile('copy.oxf')), saved);
});

test('the HTML export writes the report of the document into the file chosen', async () => {
  const copy = child(`Контроллер korda46_app - ${docFile('copy.oxf')}`);
  await chooseMenu('&Конфигурация', '&Экспорт');
  // A saved document offers its own name as a report.
  assert.equal(await fileDialog().locator('[ctl="1152"]').inputValue(), 'copy.html');
  await typeFileName(page, 'report');
  await fileDialog().waitFor({ state: 'detached' });
  await waitForFile(docFile('report.html'), text => text.includes('</html>'));
  const report = fs.readFileSync(docFile('report.html'), 'utf8');
  assert.match(report, /<h1>Конфигурация korda46_app<\/h1>/);
  assert.match(report, /<p>Значение 42<\/p>/);
  await closeDocument(copy);
});

test('after a restart the recent files are listed; a file that is gone gives an error and leaves the list', async () => {
  await quit();
  // A file named on the command line that is not there: the error, and the program goes on.
  await open(both, [docFile('gone.oxf')]);
  assert.deepEqual(await answerBox(), { caption: programTitle, text: `Не удалось открыть файл "${docFile('gone.oxf')}"` });
  const recent = ['1 ' + docFile('copy.oxf'), '2 ' + docFile('plant.oxf')];
  // The menu and the drop-down of the Open button list the files opened last, newest first.
  const reopen = await openMenu('&Конфигурация', 'Открыть &заново');
  assert.deepEqual(await popupItems(reopen), recent);
  await closeMenus(reopen);
  await main().locator('.toolbar button[command="57601"]').click();
  const dropped = main().locator('menu[data-popup]');
  await dropped.waitFor();
  assert.deepEqual(await popupItems(dropped), recent);
  await page.keyboard.press('Escape');
  await dropped.waitFor({ state: 'detached' });

  fs.rmSync(docFile('plant.oxf'));
  await chooseMenu('&Конфигурация', 'Открыть &заново', recent[1]);
  assert.deepEqual(await answerBox(), { caption: programTitle, text: `Не удалось открыть файл "${docFile('plant.oxf')}"` });
  assert.equal(await children().count(), 0);
  const registry = fs.readdirSync(settings).map(f => fs.readFileSync(path.join(settings, f), 'utf8')).join('\n');
  assert.ok(registry.includes(docFile('copy.oxf')) && !registry.includes(docFile('plant.oxf')), registry);
  // The one left opens.
  await chooseMenu('&Конфигурация', 'Открыть &заново', recent[0]);
  await child(`Контроллер korda46_app - ${docFile('copy.oxf')}`).waitFor();
  await quit();
});

test('a fatal signal leaves only a raw stack; the next start shows its report once the page is there', async () => {
  const reports = fs.mkdtempSync(path.join(work, 'reports-'));
  const oldTmp = process.env.TMPDIR;
  process.env.TMPDIR = reports;
  try {
    await open(single);
    program.child.kill('SIGSEGV');
    await program.exited;
    program = null;
    const stacks = () => fs.readdirSync(reports).filter(f => /^ordik-crash-[a-z0-9]{12}\.stack$/.test(f));
    const logs = () => fs.readdirSync(reports).filter(f => /^ordik-crash-[A-Za-z0-9]{6}\.log$/.test(f));
    assert.equal(stacks().length, 1, fs.readdirSync(reports).join(' '));
    assert.equal(logs().length, 0);
    assert.equal(fs.statSync(path.join(reports, stacks()[0])).mode & 0o777, 0o600);

    await open(single);
    const report = page.locator('.window.dialog', { has: page.locator('[ctl="1005"]') });
    await report.waitFor();
    assert.equal(await report.locator('.titlebar .title').textContent(), 'ordik');
    await report.locator('[ctl="2"]').click();
    await report.waitFor({ state: 'detached' });
    assert.equal(stacks().length, 0);
    assert.equal(logs().length, 1);
    const log = fs.readFileSync(path.join(reports, logs()[0]), 'utf8');
    assert.match(log, /^Exception Information\nSignal: 11 \(SIGSEGV\)/);
    assert.match(log, /\nStack\n#0 /);
    await quit();
  } finally {
    if (oldTmp === undefined) delete process.env.TMPDIR;
    else process.env.TMPDIR = oldTmp;
  }
});

test('a damaged settings file is set aside and told once', async () => {
  const file = path.join(settings, 'registry.xml');
  fs.writeFileSync(file, '<registry version="1"><key');
  await open(single);
  const { caption, text } = await answerBox();
  assert.equal(caption, programTitle);
  assert.match(text, /^Файл настроек «.*registry\.xml» повреждён \(.*\); он переименован в «registry\.xml\.damaged-[0-9-]+», настройки начаты заново\.$/);
  await chooseMenu('&Вид', '&Панель инструментов');
  await chooseMenu('&Вид', '&Панель инструментов');
  assert.equal(await messageBox().count(), 0);
  await quit();
  for (const f of fs.readdirSync(settings)) if (f.includes('damaged')) fs.rmSync(path.join(settings, f));
});

// The browser window is the program's main window: closing it ends the program.
const settingsText = () => fs.readdirSync(settings).map(f => fs.readFileSync(path.join(settings, f), 'utf8')).join('\n');

async function freshPage() {
  page = await context.newPage();
}

test('closing the page with nothing modified ends the program with code 0 and its settings saved', async () => {
  for (const f of fs.readdirSync(settings)) fs.rmSync(path.join(settings, f), { recursive: true });
  await open(single);
  const dialogs = [];
  page.on('dialog', d => { dialogs.push(d.type()); d.dismiss(); });
  await page.close({ runBeforeUnload: true });
  assert.equal(await program.exited, 0);
  program = null;
  assert.deepEqual(dialogs, []);
  assert.match(settingsText(), /MainWindow/);
  await freshPage();
});

test('a reload within a few seconds keeps the program and its documents', async () => {
  fs.writeFileSync(docFile('kept.oxf'), configuration('korda46_app', 7));
  await open(single, [docFile('kept.oxf')]);
  const kept = child(`Контроллер korda46_app - ${docFile('kept.oxf')}`);
  await kept.waitFor();
  await page.reload();
  await kept.waitFor();
  // Longer than the program waits for a page.
  await new Promise(resolve => setTimeout(resolve, 4500));
  assert.equal(program.child.exitCode, null);
  await kept.waitFor();
  await main().locator('menu.menubar').waitFor();
});

test('"Выход" ends the program and the page says so instead of looking for it again', async () => {
  await quit();
  const note = page.locator('#offline');
  await note.waitFor();
  assert.match(await note.textContent(), /Программа завершила работу/);
  await new Promise(resolve => setTimeout(resolve, 2000));
  assert.match(await note.textContent(), /Программа завершила работу/);
  assert.equal(await page.locator('.window').count(), 0);
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.screenshot({ path: path.join(work, 'ended.png') });
});

test('the window has the program\'s icon: nothing the page asks for as it opens is refused', async () => {
  program = await start(single);
  const fresh = await context.newPage();
  const refused = [];
  fresh.on('response', r => { if (r.status() >= 400) refused.push(`${r.status()} ${r.url()}`); });
  const icon = fresh.waitForResponse(r => /\/icon\.png$/.test(r.url()));
  await fresh.goto(program.url);
  await fresh.locator('.window.main menu.menubar').waitFor();
  const answer = await icon;
  assert.equal(answer.status(), 200);
  assert.equal(answer.headers()['content-type'], 'image/png');
  assert.equal(new URL(answer.url()).pathname, `${new URL(program.url).pathname}icon.png`);
  assert.deepEqual((await answer.body()).subarray(1, 4).toString(), 'PNG');
  assert.deepEqual(refused, []);
  await fresh.close();
  program.child.kill('SIGTERM');
  await program.exited;
  program = null;
});
