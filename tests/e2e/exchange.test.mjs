// Browser tests of the program with КОРДА-46.Т documents: loaded into, verified against and
// extracted from the controller simulator over TCP (or, with ORDIK_WIRE=serial, over a serial
// line: the simulator's pseudo-terminal as the USB adapter ttyUSB9), a controller that goes off in
// the middle of a load, the FLASH image written into a chosen folder, the document saved and
// opened again, and its HTML report.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { exchangeOverSerial, exchangeOverTcp, launchBrowser, plugSerialPort, prepareFlashImage, patience, skipUnlessReady, transferDone, typeFileName, waitForFile, korda46tProgram, watchTitles, settled } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The identification of the controller a new КОРДА-46.Т document is made for: the newest firmware,
// explosion-proof, internal input board 63, no discrete inputs, no expansion board.
const k46Mod = '56020146003f0000000000';
// korbus over TCP has one port; each run takes its own loopback address for it.
const korbusPort = 23847;
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const serial = process.env.ORDIK_WIRE === 'serial';
// How the exchange question names the way to the controller.
const exchangeTarget = serial ? 'ttyUSB9' : `IP ${host}`;

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-exchange-'));
const configDir = path.join(work, 'config');
const devDir = path.join(work, 'dev');
const usbDir = path.join(work, 'usb');
fs.mkdirSync(configDir);
fs.mkdirSync(usbDir);
// The port is listed before any controller is plugged in.
plugSerialPort(devDir, '/dev/null');

const children = new Set();
process.on('exit', () => { for (const c of children) c.kill('SIGKILL'); });

// A child process whose output lines can be waited for; it ends with the test run at the latest.
function startProcess(file, args, options = {}) {
  const child = spawn(file, args, { stdio: ['pipe', 'pipe', 'inherit'], ...options });
  children.add(child);
  const lines = [];
  const waiters = new Set();
  let code = null;
  const proc = {
    lines,
    waitFor(re, ms = patience) {
      return new Promise((resolve, reject) => {
        const w = {
          check() {
            const line = lines.find(l => re.test(l));
            if (line === undefined && code === null) return false;
            waiters.delete(w);
            clearTimeout(w.timer);
            if (line === undefined) reject(new Error(`${path.basename(file)} ended (${code}) without ${re}; it said:\n${lines.join('\n')}`));
            else resolve(line);
            return true;
          },
        };
        if (w.check()) return;
        w.timer = setTimeout(() => {
          waiters.delete(w);
          reject(new Error(`${path.basename(file)}: no line ${re} in ${ms} ms; it said:\n${lines.join('\n')}`));
        }, ms);
        waiters.add(w);
      });
    },
    write(line) { if (code === null) child.stdin.write(`${line}\n`); },
    exited: new Promise(resolve => child.on('exit', (c, signal) => resolve(c ?? signal))),
    async stop() {
      if (code !== null) return;
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await proc.exited;
      clearTimeout(timer);
    },
  };
  child.stdin.on('error', () => {});
  readline.createInterface({ input: child.stdout }).on('line', line => {
    lines.push(line);
    for (const w of Array.from(waiters)) w.check();
  });
  child.on('exit', c => {
    children.delete(child);
    code = c ?? -1;
    for (const w of Array.from(waiters)) w.check();
  });
  return proc;
}

// The simulated controller on the run's address; `stopAfter` bytes switch it off.
async function startController(stopAfter = 0, silentAfter = 0) {
  const args = ['--address=5', `--mod=${k46Mod}`, ...(serial ? ['--serial'] : [`--host=${host}`, `--port=${korbusPort}`])];
  if (stopAfter) args.push(`--stop-after=${stopAfter}`);
  if (silentAfter) args.push(`--silent-after=${silentAfter}`);
  const sim = startProcess(process.env.ORDIK_CONTROLLER_SIM, args);
  const first = await sim.waitFor(/^(port \d+|tty \S+)$/);
  if (serial) plugSerialPort(devDir, first.slice(4));
  return sim;
}

async function status(sim) {
  const from = sim.lines.length;
  sim.write('status');
  for (let i = 0; i < 100; ++i) {
    const line = sim.lines.slice(from).find(l => l.startsWith('requests '));
    if (line) {
      const [, requests, bytes] = line.match(/^requests (\d+) bytes (\d+)$/);
      return { requests: Number(requests), bytes: Number(bytes) };
    }
    await new Promise(r => setTimeout(r, 50));
  }
  throw new Error('the controller gave no status');
}

let program;
let sim;
let loadBytes = 0; // what a whole load puts on the wire
let context;
let page;

before(async () => {
  program = startProcess(korda46tProgram(path.join(work, 'bin')), ['--no-browser'], {
    cwd: work,
    env: { ...process.env, ORDIK_CONFIG_DIR: configDir, ORDIK_DEVICE_DIR: devDir },
  });
  const url = (await program.waitFor(/http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{64}\//)).match(/http:\/\/\S+/)[0];
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.goto(url);
  await watchTitles(page);
});

after(async () => {
  await context?.close().catch(() => {});
  await sim?.stop();
  await program?.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

const main = () => page.locator('.window.main');
// Document windows, not the editor windows embedded in them.
const child = () => page.locator('.window.child:not(.embedded)');
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });

const command = { new: 57600, usb: 32783, load: 32777, extract: 32778, verify: 32779, params: 32780, exportHtml: 32784 };

// A menu command: its popup of the menu bar, then the item.
async function chooseMenu(top, id) {
  await main().locator('menu.menubar > li', { hasText: top }).click();
  await main().locator(`menu.menubar menu li[command="${id}"]`).click();
}

// Replaces the text of a field the program filters, key by key as a user would.
async function retype(field, text) {
  await field.click();
  await page.keyboard.press('End');
  const old = await field.inputValue();
  for (let i = 0; i < old.length; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([el, v]) => el.value === v, [await field.elementHandle(), text]);
}

async function forgetTitles() {
  await page.evaluate(() => { window.seenTitles = []; });
}

async function seenTitles() {
  return page.evaluate(() => window.seenTitles);
}

// The one message box shown: its caption and text, then it is answered with BUTTON.
async function answerBox(button) {
  await messageBox().first().waitFor({ timeout: patience });
  // This box alone: another may follow it at once.
  const box = page.locator(`.window.dialog[data-window="${await messageBox().first().getAttribute('data-window')}"]`);
  const caption = await box.locator('.titlebar .title').textContent();
  const text = await box.locator('.message-box .text').textContent();
  // "OK" is the box's button 1 (its caption is Cyrillic).
  const target = button === 'OK' ? box.locator('.buttons button[ctl="1"]') : box.locator('.buttons button', { hasText: button });
  await target.click();
  await box.waitFor({ state: 'detached' });
  return { caption, text };
}

const shownDialogs = () => page.locator('.window.dialog:not([hidden])');

// Goes on past the validation dialog when the command shows it first.
async function passValidation() {
  await shownDialogs().first().waitFor();
  const validation = dialog('Ошибки конфигурации');
  if (await validation.count()) {
    await validation.locator('button', { hasText: 'Продолжить' }).click();
    await validation.waitFor({ state: 'detached' });
  }
}

// An exchange command: the question is answered "Да"; returns it.
async function exchange(id) {
  await forgetTitles();
  await chooseMenu('Контроллер', id);
  await passValidation();
  return answerBox('Да');
}


async function newDocument() {
  const before = await child().count();
  await main().locator('menu.menubar > li', { hasText: 'Конфигурация' }).click();
  const single = main().locator(`menu.menubar menu li[command="${command.new}"]`);
  if (await single.count()) {
    await single.click();
  } else {
    // With several types installed "Создать" opens a list of them.
    await main().locator('menu.menubar menu li', { hasText: 'Создать' }).first().hover();
    await main().locator('menu.menubar menu li', { hasText: 'КОРДА-46.Т' }).first().click();
  }
  await child().nth(before).waitFor();
  return child().nth(before);
}

test('New creates a КОРДА-46.Т document', async () => {
  await main().locator('menu.menubar').waitFor();
  const doc = await newDocument();
  assert.match(await doc.locator(':scope > .titlebar .title').textContent(), /^КОРДА-46\.Т/);
});

test('the exchange parameters go to the simulator and become the defaults', async () => {
  await chooseMenu('Контроллер', command.params);
  if (serial) await exchangeOverSerial(page, exchangeTarget);
  else await exchangeOverTcp(page, host);
  // The defaults are in the program's settings file at once.
  const settings = fs.readdirSync(configDir).map(f => fs.readFileSync(path.join(configDir, f), 'utf8')).join('\n');
  const stored = serial ? exchangeTarget : host;
  assert.ok(settings.includes(stored), `no ${stored} in the settings:\n${settings}`);
  // A new document starts with them: its load question names the simulator; "Нет" stops it.
  const second = await newDocument();
  await chooseMenu('Контроллер', command.load);
  await passValidation();
  const question = await answerBox('Нет');
  assert.ok(question.text.includes(`Параметры обмена: ${exchangeTarget}, сетевой адрес 5`), question.text);
  await second.locator(':scope > .titlebar .close').click();
  await second.waitFor({ state: 'detached' });
});

test('Load writes the configuration into the controller with the progress window', async () => {
  sim = await startController();
  const question = await exchange(command.load);
  assert.match(question.text, /^Загрузить конфигурацию в КОРДА-46\.Т/);
  assert.ok(question.text.includes(`Параметры обмена: ${exchangeTarget}, сетевой адрес 5`), question.text);
  await transferDone(page);
  const done = await status(sim);
  assert.ok(done.requests > 10);
  loadBytes = done.bytes;
});

test('Verify finds the controller equal to the document', async () => {
  const question = await exchange(command.verify);
  assert.match(question.text, /^Произвести верификацию конфигурации КОРДА-46\.Т/);
  const done = await answerBox('OK');
  assert.match(done.text, /^Верификация конфигурации КОРДА-46\.Т.* завершена\.$/);
  assert.ok((await seenTitles()).includes('Обмен с контроллером'));
});

// The last document's editor: its tab pages and their fields.
const editor = () => page.locator('.window', { has: page.locator('.tabs > .strip > [panel="params"]') }).last();
const tabPage = panel => editor().locator(`.tabs > div[name="${panel}"]`);
const pageField = (panel, name) => tabPage(panel).locator(`[name="${name}"]`);

async function showTab(panel) {
  await editor().locator(`.tabs > .strip > [panel="${panel}"]`).click();
  await page.waitForFunction(p => (p.getAttribute('data-state') || '').split(' ').includes('expanded'),
    await tabPage(panel).elementHandle());
}

async function chooseOption(panel, name, value) {
  await pageField(panel, name).click();
  await pageField(panel, name).locator(`option[value="${value}"]`).click();
}

// The shown points of the shown stage: kind and command of each row.
async function stagePoints(want) {
  const read = () => tabPage('cycle').locator('tbody > tr').evaluateAll(rows => rows
    .filter(r => getComputedStyle(r).display !== 'none')
    .map(r => `${r.children[1].textContent.trim()}/${r.children[4].textContent.trim()}`));
  for (const end = Date.now() + patience; Date.now() < end; await page.waitForTimeout(50))
    if (JSON.stringify(await read()) === JSON.stringify(want)) return;
  assert.deepEqual(await read(), want);
}

const wantedPoints = ['Окончание/Команда с001 - Stop', 'Временная/Команда с001 - Stop'];

test('a command and a stage with points set up on the pages of a new document go into the controller', async () => {
  const doc = await newDocument();
  await showTab('commands');
  await tabPage('commands').locator('.nav option[value="0"]').click();
  await pageField('commands', 'enabled').click();
  await pageField('commands', 'pos').click();
  await page.keyboard.type('Stop');
  await chooseOption('commands', 'event_type', 4);
  await chooseOption('commands', 'detail_cycl_type', 1);
  await showTab('cycle');
  await tabPage('cycle').locator('.nav option[value="0"]').click();
  await pageField('cycle', 'enabled').click();
  await pageField('cycle', 'point_cnt').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2');
  const rows = tabPage('cycle').locator('tbody > tr');
  const menu = name => tabPage('cycle').locator(`menu[name="${name}"]`);
  for (const r of [0, 1]) {
    await rows.nth(r).locator('td').nth(3).click();
    await menu('command_list').locator('option[value="1"]').click();
  }
  await rows.nth(1).locator('td').nth(0).click();
  await menu('event_type_list').locator('option[value="2"]').click();
  await rows.nth(1).locator('th').dragTo(rows.nth(0).locator('th'), { targetPosition: { x: 3, y: 2 } });
  await stagePoints(wantedPoints);
  await exchange(command.load);
  await transferDone(page);
  await exchange(command.verify);
  assert.match((await answerBox('OK')).text, /завершена\.$/);
  // Closed without saving: the first document is the one the next tests use.
  await doc.locator(':scope > .titlebar .close').click();
  await answerBox('Нет');
  await doc.waitFor({ state: 'detached' });
});

test('Extract reads the controller back and the document counts as modified', async () => {
  const question = await exchange(command.extract);
  assert.match(question.text, /^Извлечь конфигурацию из КОРДА-46\.Т/);
  await transferDone(page);
  // What was read verifies against the controller.
  await exchange(command.verify);
  assert.match((await answerBox('OK')).text, /завершена\.$/);
  // Closing the document asks to save it; "Отмена" keeps it open.
  await child().first().locator(':scope > .titlebar .close').click();
  const ask = await answerBox('Отмена');
  assert.match(ask.text, /КОРДА-46\.Т/);
  assert.equal(await child().count(), 1);
});

test('the extracted document holds the command and the stage the load wrote', async () => {
  await showTab('commands');
  await tabPage('commands').locator('.nav option[value="0"]', { hasText: 'Команда с001 - Stop' }).waitFor();
  await showTab('cycle');
  await tabPage('cycle').locator('.nav option[value="0"]').click();
  await stagePoints(wantedPoints);
});

test("a controller that goes off in the middle of a load gives an error box and the program goes on", async () => {
  await sim.stop();
  assert.ok(loadBytes > 0);
  sim = await startController(Math.floor(loadBytes / 2));
  await exchange(command.load);
  await messageBox().locator('.icon.error').waitFor({ state: 'attached' });
  const error = await answerBox('OK');
  // The general edition captions every error box with the program's title.
  assert.equal(error.caption, 'Конфигурирование устройств серии КОРДА');
  assert.ok(error.text.length > 0);
  await sim.waitFor(/^stopped after \d+ bytes$/);
  // The program goes on: a controller that is back takes the whole load.
  await sim.stop();
  sim = await startController();
  await exchange(command.load);
  await transferDone(page);
  await exchange(command.verify);
  assert.match((await answerBox('OK')).text, /завершена\.$/);
});

test('the FLASH image is prepared into a chosen folder', async () => {
  await forgetTitles();
  // The image carries the controller's passwords: they are asked for before it is written.
  assert.equal(await prepareFlashImage(page, '17', 'usb'), fs.realpathSync(usbDir));
  await transferDone(page);
  const image = path.join(usbDir, 'eepr0017.dat');
  assert.ok(fs.existsSync(image), `no ${image}: ${fs.readdirSync(usbDir)}`);
  assert.deepEqual(fs.readdirSync(usbDir), ['eepr0017.dat']);
});



const workFile = name => path.join(fs.realpathSync(work), name);

test('the extracted document saved, closed and opened again is the same document', async () => {
  // The document read from the controller has no file yet: Save asks for one.
  const doc = child().first();
  await page.keyboard.press('Control+s');
  await typeFileName(page, 'plant');
  await doc.locator(':scope > .titlebar .title', { hasText: workFile('plant.oxf') }).waitFor();
  const saved = fs.readFileSync(workFile('plant.oxf'));
  assert.match(saved.toString(), /<ordik device="korda46t"/);
  // Saved: closing asks nothing.
  await doc.locator(':scope > .titlebar .close').click();
  await doc.waitFor({ state: 'detached' });
  assert.equal(await messageBox().count(), 0);

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'plant.oxf');
  const reopened = page.locator('.window.child', { has: page.locator('.titlebar .title', { hasText: workFile('plant.oxf') }) });
  await reopened.waitFor();
  // The document opened verifies against the controller it was read from.
  await exchange(command.verify);
  assert.match((await answerBox('OK')).text, /завершена\.$/);
  // Saved again it gives the same bytes.
  fs.rmSync(workFile('plant.oxf'));
  await page.keyboard.press('Control+s');
  await waitForFile(workFile('plant.oxf'));
  assert.deepEqual(fs.readFileSync(workFile('plant.oxf')), saved);
});

test('the HTML export writes the configuration report', async () => {
  await chooseMenu('Конфигурация', command.exportHtml);
  // The saved document offers its own name as a report.
  const name = page.locator('.window.dialog .file-dialog [ctl="1152"]');
  await name.waitFor();
  assert.equal(await name.inputValue(), 'plant.html');
  await typeFileName(page, 'plant');
  await waitForFile(workFile('plant.html'), text => text.includes('</html>'));
  const report = fs.readFileSync(workFile('plant.html'), 'utf8');
  assert.match(report, /^<html><head><title>КОРДА-46\.Т-32Ex<\/title>/);
  assert.match(report, /<h1>Модификация<\/h1>\s*<h2>КОРДА-46\.Т-32Ex Версия ПО /);
  assert.match(report, /<\/body>\s*<\/html>\s*$/);
});

test('a controller that goes silent in the middle of a load leaves the window answering', async () => {
  await sim.stop();
  sim = await startController(0, Math.floor(loadBytes / 2));
  await exchange(command.load);
  const progress = page.locator('.window.dialog', { has: page.locator('.title', { hasText: 'Обмен с контроллером' }) });
  await progress.waitFor();
  // The controller has left a request unanswered: the exchange waits for it.
  await sim.waitFor(/^silent after \d+ bytes$/, patience);
  // The page's requests are answered meanwhile (a page load asks for the client's files), and
  // the exchange is still waiting.
  const answered = await fetch(new URL('client.css', page.url()), { signal: AbortSignal.timeout(patience) });
  assert.equal(answered.status, 200);
  assert.equal(await progress.count(), 1);
  // The controller goes off: the load ends with an error and the program goes on.
  await sim.stop();
  await messageBox().locator('.icon.error').waitFor({ state: 'attached', timeout: patience });
  await answerBox('OK');
  await progress.waitFor({ state: 'detached' });
  sim = await startController();
});

test('closing the page with a modified document asks first; accepted, the program ends without writing it', async () => {
  const before = fs.readFileSync(workFile('plant.oxf'));
  // Extracted again, the document counts as modified. The controller started afresh holds zeros
  // where a write gives blanks and defaults: the read names what the next write would change.
  await exchange(command.extract);
  const told = await answerBox('OK');
  assert.match(told.text, /в контроллере 00, при записи будет 20/);
  await transferDone(page);
  await page.waitForFunction(() => document.body.classList.contains('unsaved'), null, { timeout: 10000 }).catch(async () => {
    // The program notices the change when it is idle.
    await page.mouse.move(20, 300);
    await page.waitForFunction(() => document.body.classList.contains('unsaved'));
  });
  const dialogs = [];
  page.on('dialog', d => { dialogs.push(d.type()); d.accept(); });
  await page.close({ runBeforeUnload: true });
  assert.equal(await program.exited, 0);
  assert.deepEqual(dialogs, ['beforeunload']);
  assert.deepEqual(fs.readFileSync(workFile('plant.oxf')), before);
  assert.ok(fs.readdirSync(configDir).length > 0);
});
