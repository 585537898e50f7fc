// Browser tests of keys in a document's page and of the validation dialog's columns: the
// program with a test module whose page has fields, on a settings folder of its own.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, skipUnlessReady, programFolder, startOrdik } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-keys-e2e-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);
const ordik = programFolder(path.join(work, 'bin'), [process.env.ORDIK_PAGE_MODULE]);

let context;
let page;
let program;

before(async () => {
  program = await startOrdik(ordik, { cwd: work, settings });
  const url = program.url;
  context = await launchBrowser();
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
  page = context.pages()[0] ?? await context.newPage();
  await page.goto(url);
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await doc().locator('#name').waitFor();
});

after(async () => {
  program?.child.kill('SIGTERM');
  await context?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const doc = () => page.locator('.window.child');
const dialog = () => page.locator('.window.dialog', { has: page.locator('.title', { hasText: 'Ошибки конфигурации' }) });
const systemClipboard = () => page.evaluate(() => navigator.clipboard.readText());
const setSystemClipboard = text => page.evaluate(t => navigator.clipboard.writeText(t), text);

// Waits until the value read is the one wanted; the last value read otherwise.
async function settle(read, wanted) {
  let last;
  for (let i = 0; i < 100; ++i) {
    last = await read();
    if (last === wanted) return last;
    await page.waitForTimeout(50);
  }
  return last;
}

// The element's box; the page may put a new element in its place meanwhile.
async function box(locator) {
  for (let i = 0; i < 100; ++i) {
    const b = await locator.boundingBox().catch(() => null);
    if (b) return b;
    await page.waitForTimeout(50);
  }
  throw new Error('the element has no box');
}

async function inField(selector, keys) {
  const field = doc().locator(selector);
  await field.click();
  for (const k of keys) await page.keyboard.press(k);
  return field;
}

test('copy, paste, cut and undo in a page field act on the field through the system clipboard', async () => {
  // The program's own copy command first, with the focus outside the fields.
  await doc().locator('#flag').click();
  await page.keyboard.press('Control+C');

  await inField('#name', ['Control+A', 'Control+C']);
  assert.equal(await settle(systemClipboard, 'Первый'), 'Первый');

  await setSystemClipboard('Второй');
  const name = await inField('#name', ['Control+A', 'Control+V']);
  assert.equal(await settle(() => name.inputValue(), 'Второй'), 'Второй');
  assert.equal(await doc().locator('p', { hasText: 'Вставлен блок' }).count(), 0, 'the program did not paste its block');

  await page.keyboard.press('Control+Z');
  assert.equal(await settle(() => name.inputValue(), 'Первый'), 'Первый');

  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+X');
  assert.equal(await settle(() => name.inputValue(), ''), '');
  assert.equal(await settle(systemClipboard, 'Первый'), 'Первый');

  // A number field refuses text it cannot hold.
  await setSystemClipboard('abc');
  const count = await inField('#count', ['Control+A', 'Control+V']);
  await setSystemClipboard('42');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
  assert.equal(await settle(() => count.textContent(), '42'), '42');

  // Outside the fields Ctrl+V is the program's paste of its block.
  await doc().locator('#flag').click();
  await page.keyboard.press('Control+V');
  await doc().locator('p', { hasText: 'Вставлен блок' }).waitFor();
});

test('a column widened in the validation dialog keeps its width the next time', async () => {
  await doc().locator('p').first().click();
  await page.keyboard.press('F2');
  await dialog().waitFor();
  const column = () => dialog().locator('.column').nth(1);
  // The dialog is filled: three records, the column at the width the program gave it.
  await dialog().locator('.row').nth(2).waitFor();
  assert.equal(await settle(async () => Math.round((await box(column())).width), 120), 120);
  const before = await box(column());
  // The column's resize grip is its lower right corner.
  await page.mouse.move(before.x + before.width - 3, before.y + before.height - 3);
  await page.mouse.down();
  await page.mouse.move(before.x + before.width + 77, before.y + before.height - 3, { steps: 5 });
  await page.mouse.up();
  const widened = Math.round((await box(column())).width);
  assert.ok(widened > Math.round(before.width) + 40, `the column was dragged wider: ${before.width} -> ${widened}`);
  // The program has the width when its rows follow it.
  const cell = () => dialog().locator('.row .cell').nth(1);
  assert.equal(await settle(async () => Math.round((await box(cell())).width), widened), widened);

  await dialog().locator('button', { hasText: 'Закрыть' }).click();
  await dialog().waitFor({ state: 'detached' });
  await doc().locator('p').first().click();
  await page.keyboard.press('F2');
  await dialog().locator('.row').nth(2).waitFor();
  assert.equal(await settle(async () => Math.round((await box(column())).width), widened), widened);
  await dialog().locator('button', { hasText: 'Закрыть' }).click();
});
