// Browser tests of the program itself: started with --no-browser on a settings folder of its
// own, with the two test device modules beside it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { launchBrowser, skipUnlessReady } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-app-e2e-'));
const settings = path.join(work, 'settings');
const docs = path.join(work, 'документы');
fs.mkdirSync(settings);
fs.mkdirSync(docs);

// A folder with the program, its libraries and the given test modules.
function programFolder(name, modules) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir);
  const bin = path.dirname(process.env.ORDIK_PROGRAM);
  for (const f of ['ordik', 'common.so', 'platform.so']) fs.copyFileSync(path.join(bin, f), path.join(dir, f));
  fs.chmodSync(path.join(dir, 'ordik'), 0o755);
  for (const m of modules) fs.copyFileSync(path.join(process.env.ORDIK_APP_MODULES, `test_${m}.so`), path.join(dir, `test_${m}.so`));
  return path.join(dir, 'ordik');
}

const single = programFolder('single', ['korda46_app']);
const both = programFolder('both', ['korda46_app', 'korda53_app']);

// The program; its output lines are kept, the first one is the URL of its window.
async function start(program, args = []) {
  const child = spawn(program, ['--no-browser', ...args], {
    stdio: ['ignore', 'pipe', 'inherit'],
    env: { ...process.env, ORDIK_CONFIG_DIR: settings },
  });
  const lines = [];
  const exited = new Promise(resolve => child.on('exit', code => resolve(code)));
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no URL; output:\n${lines.join('\n')}`)), 20000);
    readline.createInterface({ input: child.stdout }).on('line', line => {
      lines.push(line);
      if (/^http:\/\/127\.0\.0\.1:\d+\//.test(line)) {
        clearTimeout(timer);
        resolve(line);
      }
    });
    child.on('exit', code => reject(new Error(`exited ${code}; output:\n${lines.join('\n')}`)));
  });
  return { child, lines, exited, url };
}

let context;
let page;
let program;

async function open(programPath, args = []) {
  program = await start(programPath, args);
  await page.goto(program.url);
  await main().locator('menu.menubar').waitFor();
}

const main = () => page.locator('.window.main');
const dialog = () => page.locator('.window.dialog');
const child = title => page.locator('.window.child', { has: page.locator('.title', { hasText: title }) });

// A click on a menu of the menu bar opens it; submenus open under the mouse.
async function chooseMenu(...path) {
  const top = main().locator('menu.menubar > li', { hasText: path[0] }).first();
  await top.click();
  await top.locator(':scope > menu').waitFor({ state: 'visible' });
  for (let i = 1; i < path.length; ++i) {
    const item = main().locator('menu li:visible', { hasText: path[i] }).last();
    if (i < path.length - 1) {
      await item.hover();
      await item.locator(':scope > menu').waitFor({ state: 'visible' });
    } else {
      await item.click();
    }
  }
}

// Types a path into the file dialog and confirms it.
async function choosePath(file) {
  const box = dialog().filter({ has: page.locator('input') }).last();
  // The program edits the field: the keys go to it.
  const field = box.locator('input').first();
  await field.click();
  await field.press('Control+A');
  await field.pressSequentially(file);
  await page.waitForFunction(([el, want]) => el.value === want, [await field.elementHandle(), file]);
  await box.locator('button', { hasText: 'OK' }).click();
  await box.waitFor({ state: 'detached' });
}

// The message box's text, answered with its button.
async function answerBox(button) {
  const box = dialog().filter({ has: page.locator('p.text') }).last();
  await box.waitFor();
  const text = await box.locator('p.text').textContent();
  await box.locator('button', { hasText: button }).click();
  await box.waitFor({ state: 'detached' });
  return text;
}

async function quit() {
  await chooseMenu('Конфигурация', 'Выход');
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

  await chooseMenu('Конфигурация', 'Создать');
  await child('Контроллер korda46_app').waitFor();
  await quit();
});

test('several types: New lists them grouped and makes the chosen one', async () => {
  await open(both);
  await main().locator('.toolbar button[command="57600"][dropdown]').waitFor();
  await chooseMenu('Конфигурация', 'Создать', 'Тест korda53_app');
  await child('Контроллер korda53_app').waitFor();
  await chooseMenu('Конфигурация', 'Создать', 'Тест korda46_app');
  await child('Контроллер korda46_app').waitFor();
  await quit();
});

test('open of a missing and of a corrupt file shows the error and the program goes on', async () => {
  await open(both);
  const missing = path.join(docs, 'нет такого.oxf');
  await chooseMenu('Конфигурация', 'Открыть');
  await choosePath(missing);
  assert.equal(await answerBox('ОК'), `Не удалось открыть файл "${missing}"`);

  const corrupt = path.join(docs, 'битый.oxf');
  fs.writeFileSync(corrupt, '<ordik><device>korda46_app</devi');
  await chooseMenu('Конфигурация', 'Открыть');
  await choosePath(corrupt);
  assert.ok((await answerBox('ОК')).length > 0);

  // Still working: a new document opens.
  await chooseMenu('Конфигурация', 'Создать', 'Тест korda46_app');
  await child('Контроллер korda46_app').waitFor();
  await quit();
});

test('save, close, reopen; the recent list after a restart; HTML export', async () => {
  const file = path.join(docs, 'первая.oxf');
  await open(both);
  await chooseMenu('Конфигурация', 'Создать', 'Тест korda53_app');
  await child('Контроллер korda53_app').waitFor();
  await chooseMenu('Конфигурация', 'Сохранить как');
  await choosePath(file);
  await child(`Контроллер korda53_app - ${file}`).waitFor();
  assert.match(fs.readFileSync(file, 'utf8'), /<device>korda53_app<\/device>/);

  const report = path.join(docs, 'отчёт.html');
  await chooseMenu('Конфигурация', 'Экспорт');
  await choosePath(report);
  await page.waitForFunction(() => true);
  for (let i = 0; i < 100 && !fs.existsSync(report); ++i) await page.waitForTimeout(50);
  assert.match(fs.readFileSync(report, 'utf8'), /Конфигурация korda53_app/);

  await chooseMenu('Окно', 'Закрыть все');
  await child('Контроллер korda53_app').waitFor({ state: 'detached' });
  await chooseMenu('Конфигурация', 'Открыть');
  await choosePath(file);
  await child(`Контроллер korda53_app - ${file}`).waitFor();
  await quit();

  await open(both);
  await chooseMenu('Конфигурация', 'Открыть заново', file);
  await child(`Контроллер korda53_app - ${file}`).waitFor();
  await quit();
});
