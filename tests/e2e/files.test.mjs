// Browser test of the window system's file-open dialog: the user goes into a folder, picks a
// file among those the filter lets through, and the program opens it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startProgram, launchBrowser, skipUnlessReady } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_FILES_DEMO');
if (!ready) process.exit(77);

const root = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-files-'));
fs.mkdirSync(path.join(root, 'docs'));
fs.writeFileSync(path.join(root, 'docs', 'plant.oxf'), 'configuration of the plant\n');
fs.writeFileSync(path.join(root, 'docs', 'notes.txt'), 'notes\n');
fs.writeFileSync(path.join(root, 'top.oxf'), 'top\n');

let app;
let context;
let page;

before(async () => {
  app = await startProgram(process.env.ORDIK_FILES_DEMO, [root]);
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.goto(app.url);
});

after(async () => {
  await context?.close();
  app?.stop();
  fs.rmSync(root, { recursive: true, force: true });
});

const dialog = () => page.locator('.window.dialog');
const row = name => dialog().locator('.row', { hasText: name });

test('a file-open dialog opens the file chosen in it', async () => {
  await row('docs').dblclick();
  await row('plant.oxf').waitFor();
  // The filter lets only configurations through.
  assert.deepEqual(await dialog().locator('.row .cell.icon').allTextContents(), ['plant.oxf']);
  await row('plant.oxf').click();
  await page.waitForFunction(() => {
    const d = document.querySelector('.window.dialog .content');
    const field = d && d.shadowRoot.querySelector('input[type=text]');
    return field && field.value === 'plant.oxf';
  });
  await dialog().locator('button', { hasText: 'Открыть' }).click();
  const line = await app.waitFor(/^opened /);
  assert.equal(line, `opened ${path.join(fs.realpathSync(root), 'docs', 'plant.oxf')}: configuration of the plant`);
});
