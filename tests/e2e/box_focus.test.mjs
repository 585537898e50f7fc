// Browser test of the keys a user types as a box of the real program (beside the КОРДА-46.Т
// module alone) closes: they go to the window beneath it. The validation report closed with Enter
// and Ctrl+N pressed at once opens a new document.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { editorWindow, openKorda46t, settled, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let w;

before(async () => {
  session = await openKorda46t('ordik-box-focus-e2e-');
  page = session.page;
  page.setDefaultTimeout(30000);
  w = editorWindow(page, shots, { patience: 400 });
});

after(async () => {
  await session?.close();
});

const documents = () => page.locator('.window.child:not(.embedded)');
const dialogs = () => page.locator('.window.dialog');
// The field that has the focus in the page, by its name and window.
const focused = () => page.evaluate(() => {
  let a = document.activeElement;
  while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
  const frame = a?.getRootNode()?.host?.closest('.window');
  return { name: a?.getAttribute('name') ?? a?.tagName ?? '', window: frame?.getAttribute('data-window') ?? '' };
});

// The name field of calculated channel 1 of the active document, holding TEXT, with the focus.
async function nameField(text) {
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pickInGroup(calcs, 0, 'Р1');
  await w.setEnabled(calcs, true);
  const pos = w.named(calcs, 'pos');
  await w.typeInto(pos, text);
  const at = await focused();
  assert.equal(at.name, 'pos');
  return { pos, at };
}

test('Ctrl+N pressed as the validation report closes opens a new document', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await nameField('Котел');
  await page.keyboard.press('F2');
  const report = dialogs().filter({ has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  await report.waitFor();
  if (shots) await w.screenshot('box-focus-report.png');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Control+n');
  await report.waitFor({ state: 'detached' });
  await w.until(async () => (await documents().count()) === 2, 'a second document opened');
  await settled(page);
  await documents().last().locator(':scope > .titlebar .close').click();
  await w.until(async () => (await documents().count()) === 1, 'the new document closed');
});
