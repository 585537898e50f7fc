// Starts the demonstration program and a headless Chromium for the browser tests.
import { execFileSync, spawn } from 'node:child_process';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { before, after } from 'node:test';

// How long a wait holds before it fails: a slow, loaded machine stays well inside it, and a
// passing test never waits it out.
export const patience = 120000;

export const chromiumPath = process.env.ORDIK_CHROMIUM || '/usr/bin/chromium';

let playwright = null;

// Whether the browser tests can run here. In CI a missing piece is an error, elsewhere a skip.
export async function skipUnlessReady(program = 'ORDIK_WEB_DEMO') {
  const missing = [];
  try {
    playwright = await import('playwright-core');
  } catch {
    missing.push('playwright-core (npm ci in tests/e2e)');
  }
  if (!fs.existsSync(chromiumPath)) missing.push(chromiumPath);
  const demo = process.env[program];
  if (!demo || !fs.existsSync(demo)) missing.push(program);
  if (!missing.length) return true;
  const text = `browser tests cannot run: missing ${missing.join(', ')}`;
  if (process.env.CI) throw new Error(text);
  console.log(`skipped: ${text}`);
  return false;
}

export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-chromium-'));
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1000, height: 700 },
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
  context.setDefaultTimeout(patience);
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return context;
}

// The demonstration program; every event it receives is a line of its output.
export async function startDemo(args = []) {
  return startProgram(process.env.ORDIK_WEB_DEMO, args);
}

// A test program that prints "url URL" first and then a line for each event; demo.write
// gives it a line of input.
export async function startProgram(program, args = []) {
  const child = spawn(program, ['--no-browser', ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = [];
  const waiters = new Set();
  readline.createInterface({ input: child.stdout }).on('line', line => {
    lines.push(line);
    for (const w of Array.from(waiters)) w.check();
  });
  const demo = {
    lines,
    url: '',
    cursor: 0,
    // Resolves when a line from index FROM (by default: after the last line waited for) matches RE.
    waitFor(re, from = demo.cursor, ms = patience) {
      return new Promise((resolve, reject) => {
        const w = {
          check() {
            const i = lines.findIndex((l, k) => k >= from && re.test(l));
            if (i < 0) return false;
            waiters.delete(w);
            clearTimeout(w.timer);
            demo.cursor = Math.max(demo.cursor, i + 1);
            resolve(lines[i]);
            return true;
          },
        };
        if (w.check()) return;
        w.timer = setTimeout(() => {
          waiters.delete(w);
          reject(new Error(`no line ${re} from ${from}; got:\n${lines.slice(from).join('\n')}`));
        }, ms);
        waiters.add(w);
      });
    },
    write(line) { child.stdin.write(`${line}\n`); },
    exited: new Promise(resolve => child.on('exit', code => resolve(code))),
    stop() { child.kill('SIGTERM'); },
  };
  child.on('exit', code => {
    for (const w of Array.from(waiters)) w.check();
    if (code) lines.push(`exited ${code}`);
  });
  const first = await demo.waitFor(/^url /);
  demo.url = first.slice(4);
  if (!/^http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{64}\/$/.test(demo.url)) throw new Error(`unexpected URL ${demo.url}`);
  return demo;
}

// A file of the build put into the folder: linked where the file system allows it (the debug
// libraries are large), copied otherwise. A file already there is removed first, never written
// through: it may be a link to the build's own file, or a program that runs.
function placeFile(from, to) {
  fs.rmSync(to, { force: true });
  try {
    fs.linkSync(from, to);
  } catch {
    fs.copyFileSync(from, to);
  }
}

// A folder DIR with the program, its libraries and the given module files beside it; the
// program's path.
export function programFolder(dir, modules) {
  fs.mkdirSync(dir, { recursive: true });
  const bin = path.dirname(process.env.ORDIK_PROGRAM);
  for (const f of ['ordik', 'common.so', 'platform.so']) placeFile(path.join(bin, f), path.join(dir, f));
  fs.chmodSync(path.join(dir, 'ordik'), 0o755);
  for (const m of modules) placeFile(m, path.join(dir, path.basename(m)));
  return path.join(dir, 'ordik');
}

// A folder DIR with the program and only the device module MODULE of the build ('korda46t',
// 'korda53_2ln', ...), so "Создать" makes that document at once whatever other modules the build
// holds, or only the modules of a list MODULE; the program's path.
export function moduleProgram(dir, module) {
  const bin = path.dirname(process.env.ORDIK_PROGRAM);
  return programFolder(dir, [module].flat().map(m => path.join(bin, `${m}.so`)));
}

export const korda46tProgram = dir => moduleProgram(dir, 'korda46t');

// The program started with --no-browser on the settings folder SETTINGS (and the folder of serial
// ports DEVICES, when given); its output lines are kept, the first one is the URL of its window.
export async function startOrdik(program, { cwd, settings, devices, args = [] }) {
  const env = { ...process.env, ORDIK_CONFIG_DIR: settings };
  if (devices) env.ORDIK_DEVICE_DIR = devices;
  const child = spawn(program, ['--no-browser', ...args], { cwd, stdio: ['ignore', 'pipe', 'inherit'], env });
  const lines = [];
  const exited = new Promise(resolve => child.on('exit', code => resolve(code)));
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no URL; output:\n${lines.join('\n')}`)), patience);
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

// Types a file name into the file dialog shown in PAGE, key by key where its name field has the
// focus, and presses Enter.
export async function typeFileName(page, name) {
  const field = page.locator('.window.dialog', { has: page.locator('.file-dialog') }).locator('[ctl="1152"]');
  await field.waitFor();
  await page.waitForFunction(el => el.getRootNode().activeElement === el, await field.elementHandle());
  await page.keyboard.press('End');
  for (let left = (await field.inputValue()).length; left > 0; --left) await page.keyboard.press('Backspace');
  await page.keyboard.type(name);
  await page.waitForFunction(([el, v]) => el.value === v, [await field.elementHandle(), name]);
  await page.keyboard.press('Enter');
}

// A file the program writes: waited for until it is there whole.
export async function waitForFile(file, whole = text => text.length > 0) {
  for (let i = 0; i < 200; ++i) {
    if (fs.existsSync(file) && whole(fs.readFileSync(file, 'utf8'))) return;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  throw new Error(`${file} was not written`);
}

// Waits until the program has answered every input the page sent it.
export async function settled(page) {
  await page.locator('html:not([data-unanswered])').waitFor({ state: 'attached' });
}

// Replaces the text of a field the program filters, key by key as a user would.
export async function retype(page, field, text) {
  await field.click();
  await page.keyboard.press('End');
  for (let left = (await field.inputValue()).length; left > 0; --left) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await settled(page);
  await page.waitForFunction(([el, v]) => el.value === v, [await field.elementHandle(), text]);
}

// In the dialog "Параметры обмена" (open in PAGE): korbus over TCP to HOST, network address 5, kept
// as the defaults; the dialog is closed with OK.
export async function exchangeOverTcp(page, host) {
  const d = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Параметры обмена' }) });
  await d.waitFor();
  await d.locator('[ctl="1018"]').click();
  await d.locator('[ctl="1001"]').click();
  const octets = d.locator('[ctl="1002"] input');
  const parts = host.split('.');
  for (let i = 0; i < 4; ++i) await retype(page, octets.nth(i), parts[i]);
  if (!(await d.locator('[ctl="1015"]').evaluate(el => el.checked || el.classList.contains('checked') || el.hasAttribute('checked'))))
    await d.locator('[ctl="1015"]').click();
  await retype(page, d.locator('[ctl="1023"]'), '5');
  await d.locator('button[ctl="1"]').click();
  await d.waitFor({ state: 'detached' });
}

// The controller simulator PROGRAM on HOST, port 23847, network address 5, answering with the
// modification MOD, once it listens.
export async function startControllerSim(program, host, mod) {
  const child = spawn(program, [`--host=${host}`, '--port=23847', '--address=5', `--mod=${mod}`],
    { stdio: ['pipe', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the controller simulator did not start')), patience);
    readline.createInterface({ input: child.stdout }).on('line', line => {
      if (/^port \d+$/.test(line)) {
        clearTimeout(timer);
        resolve();
      }
    });
    child.on('exit', code => reject(new Error(`the controller simulator ended (${code})`)));
  });
  return child;
}

// A command of the program's menu bar: the top menu by its caption, the item by its command id.
// Prints the active document's report by the menu command "Печать"; the browser's print dialog
// stays closed. The report stays in the view until the page hears 'afterprint'.
export async function printReport(page) {
  await page.evaluate(() => { window.printed = false; window.print = () => { window.printed = true; }; });
  await page.locator('.window.main menu.menubar > li', { hasText: 'Конфигурация' }).click();
  await page.locator('.window.main menu.menubar menu li', { hasText: 'Печать' }).first().click();
  await page.waitForFunction(() => window.printed);
  return page.locator('#print-view');
}

export async function chooseMenu(page, top, id) {
  const main = page.locator('.window.main');
  await main.locator('menu.menubar > li', { hasText: top }).click();
  await main.locator(`menu.menubar menu li[command="${id}"]`).click();
}

// Waits until the editor window EDITOR (a locator) shows the tab PANEL: its header is selected and
// its page expanded, every other one not.
export async function tabShown(page, editor, panel) {
  await page.waitForFunction(([tabs, want]) => {
    const strip = tabs.querySelector(':scope > .strip');
    const selected = [...strip.children].filter(h => h.hasAttribute('selected')).map(h => h.getAttribute('panel'));
    const expanded = [...tabs.querySelectorAll(':scope > div[name]')]
      .filter(p => (p.getAttribute('data-state') || '').split(' ').includes('expanded')).map(p => p.getAttribute('name'));
    return selected.join() === want && expanded.join() === want;
  }, [await editor.locator('.tabs').elementHandle(), panel]);
}

// The tab headers of the editor window EDITOR (a locator) are TABS ([panel, caption] pairs) in
// order, all on one line and none cut: every header on the first one's row (the selected one
// stands a little higher), inside the strip and the 1280-pixel window.
export async function checkTabStrip(editor, tabs) {
  const headers = editor.locator('.tabs > .strip > [panel]');
  assert.equal(await headers.count(), tabs.length);
  for (let i = 0; i < tabs.length; ++i) {
    assert.equal(await headers.nth(i).getAttribute('panel'), tabs[i][0]);
    assert.equal((await headers.nth(i).textContent()).trim(), tabs[i][1]);
  }
  // Measured once the page's fonts are in: a header laid out in a fallback font is wider.
  await editor.page().evaluate(() => document.fonts.ready.then(() => true));
  // On a loaded machine the window may still be taking its size: measured again until the strip
  // holds every header or ten seconds have passed.
  const measure = async () => {
    const strip = await editor.locator('.tabs > .strip').boundingBox();
    const boxes = await headers.evaluateAll(hs => hs.map(h => {
      const r = h.getBoundingClientRect();
      return { top: r.top, right: r.right, fits: h.scrollWidth <= h.clientWidth };
    }));
    const row = await headers.first().boundingBox();
    const faults = [];
    for (const b of boxes) {
      if (!(Math.abs(b.top - boxes[0].top) <= 4 && b.top < row.y + row.height / 2)) faults.push(JSON.stringify(b));
      if (!b.fits) faults.push(`cut: ${JSON.stringify(b)}`);
      if (!(b.right <= strip.x + strip.width + 0.5 && b.right <= 1280)) faults.push(`${b.right} > ${strip.x + strip.width}`);
    }
    return faults;
  };
  let faults = await measure();
  for (const deadline = Date.now() + patience; faults.length && Date.now() < deadline;) {
    await editor.page().waitForTimeout(250);
    faults = await measure();
  }
  assert.deepEqual(faults, []);
}

// Waits for DOC to close, answering with the button captioned BUTTON the question closing it may
// ask. No click is left waiting for a question that does not come: it would answer a later one.
export async function answerClosing(page, doc, button) {
  const target = page.locator('.window.dialog', { has: page.locator('.message-box') }).locator('.buttons button', { hasText: button });
  const asked = await Promise.race([
    target.waitFor().then(() => true, () => false),
    doc.waitFor({ state: 'detached' }).then(() => false, () => false),
  ]);
  if (asked) await target.click();
  await doc.waitFor({ state: 'detached' });
}

// Answers the next message box with the button captioned BUTTON ('OK' for the OK button); its text.
export async function answerBox(page, button) {
  const box = page.locator('.window.dialog', { has: page.locator('.message-box') });
  await box.waitFor({ timeout: patience });
  const text = await box.locator('.message-box .text').textContent();
  const target = button === 'OK' ? box.locator('.buttons button[ctl="1"]') : box.locator('.buttons button', { hasText: button });
  // This box by its window: what the answer starts may show the next box before this one has gone.
  const answered = page.locator(`.window.dialog[data-window="${await box.getAttribute('data-window')}"]`);
  await target.click();
  await answered.waitFor({ state: 'detached' });
  return text;
}

// Goes on past the validation report when one comes.
export async function passValidation(page) {
  await page.locator('.window.dialog:not([hidden])').first().waitFor();
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  if (await validation.count()) {
    await validation.locator('button', { hasText: 'Продолжить' }).click();
    await validation.waitFor({ state: 'detached' });
  }
}

// Saves the shown document as NAME.oxf in FOLDER through the file dialog, past the validation
// report when one comes; the file's path once it is written whole.
export async function saveDocument(page, folder, name) {
  await page.keyboard.press('Control+s');
  await passValidation(page);
  await typeFileName(page, name);
  const file = path.join(folder, `${name}.oxf`);
  await waitForFile(file, text => text.includes('</ordik>'));
  return file;
}

// Closes the document window WINDOW and opens the file NAME of the work folder.
export async function reopenDocument(page, window, name, { unsaved } = {}) {
  await window.locator(':scope > .titlebar .close').click();
  // UNSAVED answers the question about unsaved changes.
  if (unsaved) await answerBox(page, unsaved);
  await window.waitFor({ state: 'detached' });
  await page.keyboard.press('Control+o');
  await typeFileName(page, name);
}

// Waits until no dialog is shown (OPTIONS as of page.waitForFunction).
export async function noDialog(page, options = {}) {
  await page.waitForFunction(() => !document.querySelector('.window.dialog:not([hidden])'), null, options);
}

// Sets the exchange to the simulated controller on HOST, loads the open document of the controller
// DEVICE into it and verifies it; the text of the verification's last message.
export async function loadAndVerify(page, host, device = 'КОРДА-46.Т') {
  await chooseMenu(page, 'Контроллер', 32780);
  await exchangeOverTcp(page, host);
  await chooseMenu(page, 'Контроллер', 32777);
  await passValidation(page);
  const load = await answerBox(page, 'Да');
  if (!load.startsWith(`Загрузить конфигурацию в ${device}`)) throw new Error(`unexpected question: ${load}`);
  await noDialog(page, { timeout: patience });
  await chooseMenu(page, 'Контроллер', 32779);
  await passValidation(page);
  await answerBox(page, 'Да');
  return answerBox(page, 'OK');
}

// The program beside the device module MODULE alone, in a fresh work folder, and a browser page
// on its window at 1280 x 800; close() ends both and removes the folder. With SERIAL the program's
// serial ports are those of the folder `devices` of the session (see plugSerialPort). THROUGH, when
// given, makes the address the page opens from the program's URL (a relay's); INIT is a script the
// page runs before its own.
export async function openModule(prefix, module, { serial = false, through = url => url, init } = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const settings = path.join(work, 'settings');
  fs.mkdirSync(settings);
  const devices = serial ? path.join(work, 'dev') : undefined;
  if (devices) fs.mkdirSync(devices);
  const program = await startOrdik(moduleProgram(path.join(work, 'bin'), module), { cwd: work, settings, devices });
  const context = await launchBrowser();
  const page = context.pages()[0] ?? await context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  if (init) await page.addInitScript(init);
  await page.goto(await through(program.url));
  await page.locator('.window.main menu.menubar').waitFor();
  return {
    page,
    context,
    url: program.url,
    docs: fs.realpathSync(work),
    devices,
    async close() {
      program.child.kill('SIGTERM');
      await context.close();
      fs.rmSync(work, { recursive: true, force: true });
    },
  };
}

export const openKorda46t = prefix => openModule(prefix, 'korda46t');

// Every window PAGE ever shows is noted by title (window.seenTitles): a progress window comes
// and goes quickly.
export async function watchTitles(page) {
  await page.evaluate(() => {
    window.seenTitles = [];
    const note = () => {
      for (const t of document.querySelectorAll('.window .titlebar .title'))
        if (t.textContent && !window.seenTitles.includes(t.textContent)) window.seenTitles.push(t.textContent);
    };
    new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true });
    window.addEventListener('ordik:batch', note);
  });
}

// After watchTitles: a transfer showed its progress window and ended with no window left.
export async function transferDone(page) {
  await page.waitForFunction(() => window.seenTitles.includes('Обмен с контроллером') &&
    !document.querySelector('.window.dialog:not([hidden])'), null, { timeout: 60000 }).catch(async e => {
    const seen = await page.evaluate(() => window.seenTitles);
    const shown = await page.evaluate(() => [...document.querySelectorAll('.window.dialog:not([hidden])')].map(w =>
      `${w.querySelector('.title').textContent}: ${w.querySelector('.content').shadowRoot?.textContent.replace(/\s+/g, ' ')}`));
    throw new Error(`the transfer did not end cleanly; windows seen ${JSON.stringify(seen)}, shown ${JSON.stringify(shown)}`, { cause: e });
  });
}

// Ctrl+S on the shown document over its file FILE, past the validation report when one comes: the
// text written.
export async function savedAgain(page, file) {
  fs.rmSync(file);
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  for (let i = 0; i < 200 && !(fs.existsSync(file) && fs.readFileSync(file, 'utf8').includes('</ordik>')); ++i) {
    // The report may close between the look and the click: the loop looks again.
    if (await validation.count()) await validation.locator('button', { hasText: 'Продолжить' }).click({ timeout: 1000 }).catch(() => {});
    await page.waitForTimeout(50);
  }
  return fs.readFileSync(file, 'utf8');
}

// Ctrl+S on the document shown, past the validation report when one comes, into the file NAME.
export async function saveAs(page, name) {
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([validation.waitFor(), fileDialog.waitFor()]);
  if (await validation.count()) await validation.locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, name);
}

// "Подготовить для загрузки через USB" of the open document: the controller's serial number
// SERIAL typed, the folder FOLDER chosen in the folder dialog (it starts in the program's folder),
// OK, and the passwords the image carries confirmed as they are. The folder the dialog showed;
// SHOT, when given, is a screenshot of the dialog filled in.
export async function prepareFlashImage(page, serial, folder, shot = '') {
  await chooseMenu(page, 'Конфигурация', 32783);
  await passValidation(page);
  const usb = page.locator('.window.dialog', { has: page.locator('[ctl="1076"]') });
  await usb.waitFor();
  await retype(page, usb.locator('[ctl="1079"]'), serial);
  await usb.locator('[ctl="1077"]').click();
  const folders = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await folders.waitFor();
  await folders.locator(`[type="list-view"] >> text=${folder}`).click();
  await folders.locator('.buttons button[ctl="1"]').click();
  await folders.waitFor({ state: 'detached' });
  const chosen = await usb.locator('[ctl="1076"]').inputValue();
  if (shot) await page.screenshot({ path: shot });
  await usb.locator('button[ctl="1"]').click();
  const passwords = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Установка пароля' }) });
  await passwords.waitFor();
  await passwords.locator('button[ctl="1"]').click();
  return chosen;
}

// Waits until the value or the text of the element EL matches PATTERN.
export async function waitText(page, el, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test(e.value ?? e.textContent),
    [await el.elementHandle(), pattern.source]);
}

// Chooses the option of VALUE in the dropdown FIELD as a user does: opens it and clicks the option.
export async function chooseOption(field, value) {
  await field.click();
  await field.locator(`option[value="${value}"]`).click();
}

// The colour at (x, y) of the picture a canvas element shows, as [r, g, b]; null before it has one.
export const canvasPixel = (canvas, x, y) => canvas.evaluate((el, [px, py]) => {
  const picture = el.querySelector(':scope > canvas[data-picture]');
  return picture ? Array.from(picture.getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)) : null;
}, [x, y]);

// A PNG picture (a Buffer) as the page decodes it: its width, height and RGBA bytes.
export const pngPixels = (page, png) => page.evaluate(async src => {
  const img = new Image();
  img.src = src;
  await img.decode();
  const c = document.createElement('canvas');
  c.width = img.width;
  c.height = img.height;
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  return { width: img.width, height: img.height, data: Array.from(g.getImageData(0, 0, img.width, img.height).data) };
}, `data:image/png;base64,${png.toString('base64')}`);

// A loaded machine may take its time to draw: the wait is long, the poll short.
export const drawPatience = 60000;
export async function waitForCanvasPixel(canvas, x, y, want, timeout = drawPatience) {
  const deadline = Date.now() + timeout;
  let got;
  while (Date.now() < deadline) {
    got = await canvasPixel(canvas, x, y);
    if (JSON.stringify(got) === JSON.stringify(want)) return;
    await new Promise(resolve => setTimeout(resolve, 50));
  }
  assert.deepEqual(got, want, `the canvas's pixel at ${x}, ${y}`);
}

// The fields inside WITHIN (a selector below SCOPE) that lie outside the window (unless their
// editor panel scrolls), labels cut short, and pairs of fields over one another.
export async function layoutFaults(scope, within, kinds = ['label', 'widget', 'input', 'button', 'legend']) {
  return scope.evaluate((root, [within, kinds]) => {
    const out = [];
    const boxes = [...root.querySelectorAll(kinds.map(k => `${within} ${k}`).join(', '))]
      .filter(e => e.getClientRects().length).map(e => ({ e, r: e.getBoundingClientRect() }));
    for (const { e, r } of boxes) {
      const panel = e.closest('.editor');
      const scrolls = panel && panel.scrollHeight > panel.clientHeight;
      if (r.right > window.innerWidth + 0.5 || (!scrolls && r.bottom > window.innerHeight + 0.5))
        out.push(`outside: ${e.getAttribute('name') || e.textContent.trim()}`);
      if (e.tagName.toLowerCase() === 'label' && e.scrollWidth > e.clientWidth + 1)
        out.push(`cut: ${e.textContent.trim()}`);
    }
    for (let i = 0; i < boxes.length; ++i)
      for (let j = i + 1; j < boxes.length; ++j) {
        const a = boxes[i].r, b = boxes[j].r;
        if (boxes[i].e.contains(boxes[j].e) || boxes[j].e.contains(boxes[i].e)) continue;
        const overlap = Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1 &&
          Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1;
        if (overlap) out.push(`overlap: ${boxes[i].e.textContent.trim() || boxes[i].e.getAttribute('name')} / ${boxes[j].e.textContent.trim() || boxes[j].e.getAttribute('name')}`);
      }
    return out;
  }, [within, kinds]);
}

// The controller simulator PROGRAM started with ARGS; resolves once it is there ("port N" on TCP,
// "tty PATH" on a serial line). It answers commands on its input (see the program) and ends with
// the test run at the latest.
export async function startSimulator(program, args) {
  const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  child.stdin.on('error', () => {});
  const lines = [];
  const waiters = new Set();
  let code = null;
  const exited = new Promise(resolve => child.on('exit', (c, signal) => resolve(c ?? signal)));
  process.on('exit', () => child.kill('SIGKILL'));
  readline.createInterface({ input: child.stdout }).on('line', line => {
    lines.push(line);
    for (const w of Array.from(waiters)) w();
  });
  child.on('exit', c => {
    code = c ?? -1;
    for (const w of Array.from(waiters)) w();
  });
  // The first line from index FROM on that matches RE.
  const waitFor = (re, from = 0, ms = patience) => new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      waiters.delete(check);
      reject(new Error(`controller simulator: no line ${re} in ${ms} ms; it said:\n${lines.join('\n')}`));
    }, ms);
    function check() {
      const line = lines.slice(from).find(l => re.test(l));
      if (line === undefined && code === null) return;
      waiters.delete(check);
      clearTimeout(timer);
      if (line === undefined) reject(new Error(`the controller simulator ended (${code}); it said:\n${lines.join('\n')}`));
      else resolve(line);
    }
    waiters.add(check);
    check();
  });
  const first = await waitFor(/^(port \d+|tty \S+)$/);
  const sim = {
    lines,
    waitFor,
    exited,
    tty: first.startsWith('tty ') ? first.slice(4) : '',
    // A command line; with RE, the answer line it gives.
    async command(text, re) {
      const from = lines.length;
      if (code === null) child.stdin.write(`${text}\n`);
      return re ? waitFor(re, from, 5000) : undefined;
    },
    async status() {
      const [, requests, bytes] = (await sim.command('status', /^requests /)).match(/^requests (\d+) bytes (\d+)$/);
      return { requests: Number(requests), bytes: Number(bytes) };
    },
    async read(addr, len) {
      return Buffer.from((await sim.command(`read ${addr} ${len}`, /^memory /)).slice(7), 'hex');
    },
    async write(addr, bytes) {
      assert.equal(await sim.command(`write ${addr} ${Buffer.from(bytes).toString('hex')}`, /^(not )?written/), 'written');
    },
    // The next COUNT replies to memory requests suffer the fault KIND.
    fault: (kind, count = 1) => sim.command(`fault ${kind} ${count}`),
    async stop() {
      if (code !== null) return;
      child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
    },
  };
  return sim;
}

// The serial port NAME of the folder DEV (the program's ORDIK_DEVICE_DIR) leads to the terminal
// TTY, as a USB adapter plugged in would show; a port of that name already there is replaced.
export function plugSerialPort(dev, tty, name = 'ttyUSB9') {
  fs.mkdirSync(dev, { recursive: true });
  fs.rmSync(path.join(dev, name), { force: true });
  fs.symlinkSync(tty, path.join(dev, name));
  return name;
}

// In the dialog "Параметры обмена" (open in PAGE): the serial port PORT with the protocol
// (korbus, or Modbus at BAUD with PARITY 'no' | 'even' | 'odd' and STOPBITS 1 | 2), network
// address 5, kept as the defaults; SHOT, when given, is a screenshot of the dialog filled in. The
// dialog is closed with OK.
export async function exchangeOverSerial(page, port, { modbus = false, baud = 38400, parity = 'no', stopBits = 1, shot = '' } = {}) {
  const d = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Параметры обмена' }) });
  await d.waitFor();
  await d.locator(`[ctl="${modbus ? 1019 : 1018}"]`).click();
  if (await d.locator('[ctl="1000"]').count()) await d.locator('[ctl="1000"]').click();
  const choose = async (ctl, text) => {
    await d.locator(`[ctl="${ctl}"]`).click();
    await d.locator(`[ctl="${ctl}"] option`, { hasText: new RegExp(`^${text}$`) }).click();
    await d.locator(`[ctl="${ctl}"] > caption`, { hasText: new RegExp(`^${text}$`) }).waitFor();
  };
  await choose(1011, port);
  if (modbus) {
    await choose(1012, String(baud));
    await choose(1013, { no: 'нет', even: 'чет', odd: 'нечет' }[parity]);
    await choose(1014, String(stopBits));
  }
  if (!(await d.locator('[ctl="1015"]').evaluate(el => el.checked || el.classList.contains('checked') || el.hasAttribute('checked'))))
    await d.locator('[ctl="1015"]').click();
  await retype(page, d.locator('[ctl="1023"]'), '5');
  if (shot) await page.screenshot({ path: shot });
  await d.locator('button[ctl="1"]').click();
  await d.waitFor({ state: 'detached' });
}

// The controller command ID of the "Контроллер" menu, past the validation report, its question
// answered "Да"; the question. The titles seen are forgotten first.
export async function controllerCommand(page, id) {
  await page.evaluate(() => { window.seenTitles = []; });
  await chooseMenu(page, 'Контроллер', id);
  await passValidation(page);
  return answerBox(page, 'Да');
}

// What the module beside ORDIK_PROGRAM writes in-process (ORDIK_DEVICE_IMAGE) for the document
// FILE into a controller of SIZE bytes: { mod, memory }.
export function writtenImage(file, size) {
  const out = execFileSync(process.env.ORDIK_DEVICE_IMAGE,
    [path.dirname(process.env.ORDIK_PROGRAM), file, String(size)], { encoding: 'utf8' });
  const written = Object.fromEntries(out.trim().split('\n').map(l => l.split(' ')));
  written.memory = Buffer.from(written.memory, 'hex');
  return written;
}

// Waits until CHECK (an async predicate) holds; the page's updates come a moment after the input,
// later on a busy machine.
export async function until(page, check) {
  for (let i = 0; i < 300 && !(await check()); ++i) await page.waitForTimeout(50);
  assert.ok(await check());
}

// The state names of an element ("checked", "disabled", ...).
export const stateOf = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));

// Sets the check box EL as a user does and waits until it shows so.
export async function setChecked(page, el, on) {
  if ((await stateOf(el)).includes('checked') !== on) await el.click();
  await until(page, async () => (await stateOf(el)).includes('checked') === on);
}

// Opens the dropdown EL, clicks its option of VALUE and waits until the dropdown shows it, closed.
export async function chooseShown(page, el, value) {
  await el.click();
  const option = el.locator(`option[value="${value}"]`);
  const text = (await option.textContent()).trim();
  await option.click();
  await until(page, async () => (await el.locator(':scope > caption').textContent()).trim() === text);
  await el.locator(':scope > popup').waitFor({ state: 'hidden' });
}

// What the tests of one document's editor window on PAGE do as a user: the window, its tabs and
// pages, a page's fields by name and their states, and the steps of choosing, typing, switching
// tabs and picking a list item, each waited for; SHOTS the folder of screenshots, when set.
export function editorWindow(page, shots = process.env.ORDIK_SHOTS || '') {
  const editor = () => page.locator('.window.embedded');
  const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
  const states = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
  const valueOf = field => field.evaluate(e => e.value ?? e.textContent);
  const until = async (check, what = '') => {
    for (const end = Date.now() + patience; Date.now() < end && !(await check());) await page.waitForTimeout(50);
    assert.ok(await check(), typeof what === 'function' ? await what() : what);
  };
  const checked = async el => (await states(el)).includes('checked');
  return {
    editor,
    header,
    tab: name => editor().locator(`.tabs > div[name="${name}"]`),
    named: (scope, name) => scope.locator(`[name="${name}"]`).first(),
    states,
    checked,
    disabled: async el => (await states(el)).includes('disabled'),
    valueOf,
    until,
    async screenshot(name) {
      if (shots) await page.screenshot({ path: path.join(shots, name) });
    },
    // Picks the option of a dropdown by its value, as a user clicks it open and chooses.
    async choose(dropdown, value) {
      await dropdown.click();
      await dropdown.locator(`option[value="${value}"]`).click();
    },
    // A field's text replaced key by key.
    async typeInto(field, text) {
      await field.click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type(text);
      await settled(page);
      await until(async () => (await valueOf(field)) === text);
    },
    async show(panel) {
      await header(panel).click();
      await tabShown(page, editor(), panel);
    },
    // The check box "enabled" of the item shown in SCOPE set to ON as a user clicks it.
    async setEnabled(scope, on) {
      const box = scope.locator('[name="enabled"]').first();
      if ((await checked(box)) !== on) await box.click();
      await until(async () => (await checked(box)) === on, on ? 'enabled' : 'disabled');
    },
    async pick(scope, key, caption) {
      await scope.locator(`.nav option[value="${key}"]`).click();
      await scope.locator('h1.caption', { hasText: caption }).waitFor();
    },
    // Picks the option of a dropdown by its value as choose does and waits until the dropdown's
    // caption shows it.
    async chooseAndWait(dropdown, value) {
      const caption = (await dropdown.locator(`option[value="${value}"]`).textContent()).trim();
      await this.choose(dropdown, value);
      await until(async () => (await dropdown.locator(':scope > caption').textContent()).trim() === caption, `${value} chosen`);
    },
    // The check box EL set to ON as a user clicks it.
    async setBox(el, on) {
      if ((await checked(el)) !== on) await el.click();
      await until(async () => (await checked(el)) === on, on ? 'checked' : 'unchecked');
    },
    // The item of value KEY of the list in SCOPE, its group opened first where the list is grouped
    // (by boards, by kinds) and the item hidden in it; waits until the panel's caption names it,
    // when CAPTION is given.
    async pickInGroup(scope, key, caption) {
      const option = scope.locator(`.nav :is(option, ordik-option)[value="${key}"]`);
      await option.waitFor({ state: 'attached' });
      if (!(await option.isVisible())) {
        const group = option.locator('xpath=..');
        if (await group.locator(':scope > caption').count()) await group.locator(':scope > caption').first().click();
        else await group.locator(':scope > span').click();
      }
      await option.click();
      if (caption) await scope.locator('h1.caption', { hasText: caption }).waitFor();
    },
    // The calculated channels page shown and its channels from FROM on switched off; the page.
    async calcsOff(from = 0) {
      await this.show('calcs');
      const calcs = this.tab('calcs');
      for (let i = from; i < 24; ++i) {
        await this.pickInGroup(calcs, i, `Р${String(i + 1).padStart(2, '0')}`);
        await this.setBox(this.named(calcs, 'enabled'), false);
      }
      return calcs;
    },
    // Opens the item of value KEY in the list page SCOPE (its caption CAPTION) and ticks its
    // "enabled" box.
    async enableItem(scope, key, caption) {
      await this.pick(scope, key, caption);
      await this.setEnabled(scope, true);
    },
    // The first formula of the output shown in OUTPUTS made in its dialog "Редактирование формулы
    // выхода": the channel group 4 chosen, its operand 422 ("Сетевой 1") dragged into the first
    // bracket, OK; SHOT (when given) is taken of the dialog filled in. Waits until the formula field
    // shows it.
    async networkFormulaByDialog(outputs, shot = async () => {}) {
      await outputs.locator('[name="fedit1"]').first().click();
      const d = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Редактирование формулы выхода' }) });
      await d.waitFor();
      await d.locator('select[name="chan_sel"], [name="chan_sel"]').first().selectOption('4').catch(async () => {
        await d.locator('[name="chan_sel"]').click();
        await d.locator('[name="chan_sel"] option[value="4"]').click();
      });
      const source = d.locator('[name="chans"]');
      await source.locator('option[value="422"]').waitFor();
      await source.locator('option[value="422"]').dragTo(d.locator('[name="br1"]'));
      await page.waitForFunction(el => el.querySelectorAll('option').length === 1,
        await d.locator('[name="br1"]').elementHandle());
      await shot();
      await d.locator('[name="OK"]').click();
      await d.waitFor({ state: 'detached' });
      await until(async () => /Сетевой 1/.test(await valueOf(outputs.locator('[name="formula1"]').first())), 'formula');
    },
    // On the tab "msch": a new scheme 1 with a value element of the eleven on the toolbar dropped
    // on its plan and bound to the channel CHAN; waits until the element's width is WIDTH. The
    // tab and its plan.
    async valueElementScheme(chan, width) {
      await this.show('msch');
      const msch = this.tab('msch');
      await msch.locator('[name="add_msch_butt"]').click();
      await msch.locator('.nav :is(option, ordik-option)[value="1000"]').click();
      await msch.locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
      assert.equal(await msch.locator('[name="msch_toolbar"] .tb-button[kind="element"]').count(), 11);
      const plan = msch.locator('[name="plan"]');
      await msch.locator('.tb-button[kind="element"][value="1"]').dragTo(plan, { targetPosition: { x: 40, y: 60 } });
      await msch.locator('.nav [value="1000"] [el]').first().waitFor({ state: 'attached' });
      const prop = name => msch.locator(`[name="props"] [name="${name}"]`);
      await prop('chans').click();
      const list = editor().locator('menu.popup[name="chan_list"]');
      await list.locator(`option[value="${chan}"]`).waitFor();
      await list.locator(`option[value="${chan}"]`).click();
      await page.waitForFunction(([el, v]) => el.getAttribute('value') === v, [await prop('chans').elementHandle(), String(chan)]);
      await page.waitForFunction(([el, v]) => el.textContent.trim() === v, [await prop('size_x').elementHandle(), String(width)]);
      return { msch, plan };
    },
    // The report in the view looked at as printed, in the screenshot NAME; then the printing ends.
    async printedShot(name) {
      await page.emulateMedia({ media: 'print' });
      await this.screenshot(name);
      await page.emulateMedia({ media: 'screen' });
      await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    },
  };
}

// A new document (Ctrl+N) of the type whose row in the choice of types reads TYPE, once the
// choice has gone.
export async function newDocumentOfType(page, type) {
  await page.keyboard.press('Control+n');
  const choice = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Создание новой конфигурации' }) });
  await choice.waitFor();
  const row = choice.locator('[ctl="1025"] :is(option, ordik-option)', { hasText: new RegExp(`^\\s*${type.replace(/\./g, '\\.')}\\s*$`) });
  await row.click();
  await choice.locator('button[ctl="1"]').click();
  await choice.waitFor({ state: 'detached' });
}

// The opening of a browser test file that edits new documents of the module MODULE in the real
// program and loads them over TCP into the controller simulator. The file is skipped (exit 77)
// unless the program, the simulator and the image tool are there; before its tests the program is
// opened beside MODULE alone (openModule, work folder PREFIX...) and its window titles watched;
// after them the simulator and the program are stopped. DEVICE is the controller's name in the
// program's questions, FIRST_TAB the tab a new document opens on. The suite's session, page and
// editor window (w) are set once the program is open, and OPENED is then called with the suite
// (a file's own before hook may run first: root hooks of node:test keep no order).
export async function simulatorSuite(prefix, module, { device, firstTab = 'params', opened = () => {} }) {
  const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
    await skipUnlessReady('ORDIK_DEVICE_IMAGE');
  if (!ready) process.exit(77);
  const command = { load: 32777, verify: 32779, params: 32780 };
  const named = device.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const suite = {
    session: null,
    page: null,
    w: null,
    sim: null,
    // A loopback address of the file's own, so that files run side by side never meet.
    host: `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`,
    documentWindow: () => suite.page.locator('.window.child:not(.embedded)').last(),
    workFile: name => path.join(suite.session.docs, name),
    // A new document (Ctrl+N), shown on its first tab.
    async newDocument() {
      await suite.page.keyboard.press('Control+n');
      await suite.w.header(firstTab).waitFor();
    },
    // The saved document NAME (.oxf in the work folder) loaded over TCP into a simulator that holds
    // SIZE bytes of memory: the simulator's memory is then what the module writes for it in-process,
    // which CHECK may look into further; then the document is verified against the controller.
    async loadAndVerify(name, size, check = async () => {}) {
      const image = writtenImage(suite.workFile(`${name}.oxf`), size);
      suite.sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
        [`--host=${suite.host}`, '--port=23847', '--address=5', `--mod=${image.mod}`, `--memory=${0x90000}`]);
      await chooseMenu(suite.page, 'Контроллер', command.params);
      await exchangeOverTcp(suite.page, suite.host);
      assert.match(await controllerCommand(suite.page, command.load), new RegExp(`^Загрузить конфигурацию в ${named}`));
      await transferDone(suite.page);
      const memory = await suite.sim.read(0, size);
      assert.deepEqual(memory, image.memory);
      await check(memory);
      assert.match(await controllerCommand(suite.page, command.verify),
        new RegExp(`^Произвести верификацию конфигурации ${named}`));
      assert.match(await answerBox(suite.page, 'OK'), new RegExp(`^Верификация конфигурации ${named}.* завершена\\.$`));
    },
  };
  before(async () => {
    suite.session = await openModule(prefix, module);
    suite.page = suite.session.page;
    suite.w = editorWindow(suite.page);
    await watchTitles(suite.page);
    await opened(suite);
  });
  after(async () => {
    await suite.sim?.stop();
    await suite.session?.close();
  });
  return suite;
}

// The opening of a browser test file that edits a document of the module MODULE in the real
// program and exchanges it with the controller simulator. The file is skipped (exit 77) unless the
// program, the simulator and the image tool are there; before its tests the program is opened
// beside MODULE alone (openModule, work folder PREFIX..., SERIAL as there) and its window titles
// watched; after them the simulator (suite.sim, once a test sets it) and the program are stopped.
export async function documentSuite(prefix, module, { serial = false } = {}) {
  const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
    await skipUnlessReady('ORDIK_DEVICE_IMAGE');
  if (!ready) process.exit(77);
  const shots = process.env.ORDIK_SHOTS || '';
  const suite = {
    session: null,
    page: null,
    sim: null,
    documentWindow: () => suite.page.locator('.window.child:not(.embedded)'),
    title: () => suite.documentWindow().first().locator(':scope > .titlebar .title').textContent(),
    workFile: name => path.join(suite.session.docs, name),
    // The document saved again over its file NAME of the work folder: its text.
    savedOver: name => savedAgain(suite.page, suite.workFile(name)),
    async screenshot(name) {
      if (shots) await suite.page.screenshot({ path: path.join(shots, name) });
    },
    // "Сохранить как" of the shown document under NAME.oxf of the work folder, past the validation
    // report when one comes: the text written.
    async saveCopy(name) {
      await chooseMenu(suite.page, 'Конфигурация', 57604);
      await passValidation(suite.page);
      await typeFileName(suite.page, name);
      const file = suite.workFile(`${name}.oxf`);
      await waitForFile(file, text => text.includes('</ordik>'));
      return fs.readFileSync(file, 'utf8');
    },
    // The simulator on a serial line holding IMAGE ({ mod, memory } of writtenImage) in a memory of
    // its size, plugged in as the program's port and set in "Параметры обмена" (korbus).
    async serialSimulator(image) {
      suite.sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
        ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${image.memory.length}`]);
      const port = plugSerialPort(suite.session.devices, suite.sim.tty);
      await chooseMenu(suite.page, 'Контроллер', 32780);
      await exchangeOverSerial(suite.page, port, {});
    },
    // The simulator on the TCP port 23847 of a loopback address of the file's own, holding IMAGE's
    // modification, set in "Параметры обмена".
    async tcpSimulator(image) {
      const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
      suite.sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
        [`--host=${host}`, '--port=23847', '--address=5', `--mod=${image.mod}`, `--memory=${0x90000}`]);
      await chooseMenu(suite.page, 'Контроллер', 32780);
      await exchangeOverTcp(suite.page, host);
    },
    // The document of the file NAME shown, saved over it, loaded into the simulator, whose memory
    // is then IMAGE's, verified and extracted; DEVICE is the controller's name in the program's
    // questions, EXTRACTED_TITLE what the title matches after the extraction, SHOT the beginning
    // of the screenshots' names. The texts saved before the load and after the extraction.
    async roundTrip(name, image, { device, extractedTitle, shot }) {
      const named = device.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
      const original = await suite.savedOver(name);
      assert.match(await controllerCommand(suite.page, 32777), new RegExp(`^Загрузить конфигурацию в ${named}`));
      await transferDone(suite.page);
      assert.deepEqual(await suite.sim.read(0, image.memory.length), image.memory);
      assert.match(await controllerCommand(suite.page, 32779), new RegExp(`^Произвести верификацию конфигурации ${named}`));
      assert.match(await answerBox(suite.page, 'OK'), new RegExp(`^Верификация конфигурации ${named}.* завершена\\.$`));
      await suite.screenshot(`${shot}-verified.png`);
      assert.match(await controllerCommand(suite.page, 32778), new RegExp(`^Извлечь конфигурацию из ${named}`));
      await transferDone(suite.page);
      if (extractedTitle) assert.match(await suite.title(), extractedTitle);
      const extracted = await suite.savedOver(name);
      await suite.screenshot(`${shot}-extracted.png`);
      return { original, extracted };
    },
  };
  before(async () => {
    suite.session = await openModule(prefix, module, { serial });
    suite.page = suite.session.page;
    await watchTitles(suite.page);
  });
  after(async () => {
    await suite.sim?.stop();
    await suite.session?.close();
  });
  return suite;
}

// The texts A and B line for line the same; the first line that differs is named.
export function sameLines(a, b) {
  const x = a.split('\n'), y = b.split('\n');
  const at = x.findIndex((l, i) => l !== y[i]);
  assert.equal(at, -1, `line ${at + 1}: ${x[at]} | ${y[at]}`);
  assert.equal(x.length, y.length);
}

// Makes ITEM of a list tree visible as a user would: a list page opens on its first item, so
// once the list holds a chosen item, a click on TOGGLE (in the item's group) opens the group
// when the item is still hidden.
export async function revealItem(item, toggle) {
  const nav = item.locator('xpath=ancestor::*[contains(concat(" ", normalize-space(@class), " "), " nav ")][1]');
  await nav.locator('[selected], [data-state~="current"]').first().waitFor({ state: 'attached' });
  if (!(await item.isVisible())) await toggle.click();
}
