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
const docs = path.join(work, 'documents');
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

// The program; its output lines are kept, the first one is the URL of its window.
async function start(program, args = []) {
  const child = spawn(program, ['--no-browser', ...args], {
    cwd: docs,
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
const child = title => page.locator('.window.child', { has: page.locator('.title', { hasText: title }) });

const escape = text => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A click on a menu of the menu bar opens it; submenus open under the mouse. Items are named
// by the start of their own text as the menu resource has it ("&Открыть…").
async function chooseMenu(...path) {
  const named = (scope, text) => scope.locator('li:visible', { hasText: new RegExp(`^${escape(text)}`) }).last();
  const top = named(main().locator('menu.menubar'), path[0]);
  await top.click();
  await top.locator(':scope > menu').waitFor({ state: 'visible' });
  for (let i = 1; i < path.length; ++i) {
    const item = named(main().locator('menu.menubar menu:visible').last(), path[i]);
    if (i < path.length - 1) {
      await item.hover();
      await item.locator(':scope > menu').waitFor({ state: 'visible' });
    } else {
      await item.click();
    }
  }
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
