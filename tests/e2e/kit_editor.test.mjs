// Browser tests of the editor kit in the real program: a test module whose editor is the kit's
// window with a list page (names, a real-number field under "myinput", a hexadecimal field) and
// an empty tab. What the program holds is read back from the page after the program showed it
// again: an item is applied when another is chosen and shown afresh when chosen again.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, skipUnlessReady, programFolder, startOrdik, typeFileName, waitForFile, settled } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready || !process.env.ORDIK_EDITOR_MODULE) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-kit-editor-e2e-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);
const docs = fs.realpathSync(work);
const ordik = programFolder(path.join(work, 'bin'), [process.env.ORDIK_EDITOR_MODULE]);
const shots = process.env.ORDIK_SHOTS || '';

let context;
let page;
let program;

before(async () => {
  program = await startOrdik(ordik, { cwd: work, settings });
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.goto(program.url);
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await option(0).waitFor();
});

after(async () => {
  program?.child.kill('SIGTERM');
  await context?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const editor = () => page.locator('.window.embedded');
const documentWindow = () => page.locator('.window.child:not(.embedded)');
const option = key => editor().locator(`.nav > option[value="${key}"]`);
const field = name => editor().locator(`[name="${name}"]`).first();
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);

// Waits until the element shows TEXT.
async function shows(locator, text) {
  const el = await locator.elementHandle();
  await page.waitForFunction(([e, t]) => e.textContent === t, [el, text]).catch(async e => {
    throw new Error(`shows "${await el.evaluate(x => x.textContent)}", not "${text}"`, { cause: e });
  });
}

// Chooses an item; the program shows it with its name in the panel's caption.
async function choose(key, name) {
  await option(key).click();
  await shows(editor().locator('h1.caption'), name);
}

// Replaces the text of a field key by key and waits until the program shows SHOWN (the keys
// have all reached it).
async function retype(name, text, shown = text) {
  await field(name).click();
  await page.keyboard.press('End');
  const old = await field(name).textContent();
  for (let i = 0; i < old.length; ++i) await page.keyboard.press('Backspace');
  await shows(field(name), '');
  await page.keyboard.type(text);
  await settled(page);
  await shows(field(name), shown);
}

async function showTab(panel) {
  await header(panel).click();
  await page.waitForFunction(h => h.hasAttribute('selected'), await header(panel).elementHandle());
}

test('a real-number field refuses letters and a sixth digit before the point', async () => {
  await choose(1, 'Печь');
  await shows(field('real'), '21');
  await retype('real', '12a3456', '12345');
  await retype('real', '-1a2,5x7', '-12,57');
  // The program holds what the field shows: applied on leaving the item, shown on coming back.
  await choose(0, 'Котёл');
  await choose(1, 'Печь');
  await shows(field('real'), '-12,57');
  if (shots) await page.screenshot({ path: path.join(shots, 'kit-editor.png') });
});

test('a hexadecimal field steps with the arrow keys', async () => {
  const text = () => field('addr').locator('caption');
  await shows(text(), '0020');
  await text().click({ force: true });
  for (const [key, want] of [['ArrowUp', '0021'], ['ArrowUp', '0022'], ['ArrowDown', '0021']]) {
    await page.keyboard.press(key);
    await shows(text(), want);
  }
  await choose(2, 'Насос');
  await choose(1, 'Печь');
  await shows(text(), '0021');
});

test('an edited name follows to the list, survives a tab switch, Save, close and reopen', async () => {
  await choose(0, 'Котёл');
  await retype('pos', 'Горелка');
  await showTab('other');
  await showTab('items');
  await shows(option(0), 'Горелка');

  await page.keyboard.press('Control+s');
  await typeFileName(page, 'items');
  const file = path.join(docs, 'items.oxf');
  await waitForFile(file);
  assert.match(fs.readFileSync(file, 'utf8'), /Горелка/);
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'items.oxf');
  await shows(option(0), 'Горелка');
  await choose(0, 'Горелка');
  await shows(field('pos'), 'Горелка');
});

test('a double click on a validation record opens the page and focuses the field', async () => {
  await choose(2, 'Насос');
  await retype('pos', '');
  await showTab('other');
  await page.keyboard.press('F2');
  const dialog = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  const row = dialog.locator('.row', { hasText: 'Элемент 3: нет названия' });
  await row.dblclick();
  await dialog.waitFor({ state: 'detached' });
  await page.waitForFunction(h => h.hasAttribute('selected'), await header('items').elementHandle());
  await page.waitForFunction(el => el.getRootNode().activeElement === el, await field('pos').elementHandle());
  assert.equal(await option(2).evaluate(o => o.selected || (o.getAttribute('data-state') || '').includes('current')), true);
});
