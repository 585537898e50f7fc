// Browser test of fields a user empties and types into, in the real program beside a module of
// each kind of page at 1280 x 800: a byte of «IP-адрес контроллера», «Маска» or «Шлюз» emptied
// (Ctrl+A, Backspace, Tab) takes back its number, and a save writes the address it had; a point
// typed into a decimal field goes in as its comma; Ctrl+A, Backspace empties «Единица измерения».
import { test, before, after, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  editorWindow, newDocumentOfType, openModule, saveDocument, savedAgain, settled, skipUnlessReady,
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-fields-e2e-', ['korda46t', 'korda53_2l', 'korda42ntm', 'korda77', 'korda77l', 'korda77lm']);
  page = session.page;
  w = editorWindow(page);
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });

beforeEach(async () => {
  const doc = documentWindow();
  if (!(await doc.count())) return;
  await doc.first().locator(':scope > .titlebar .close').click();
  await Promise.race([messageBox().locator('.buttons button', { hasText: 'Нет' }).click(), doc.first().waitFor({ state: 'detached' })]);
  await doc.first().waitFor({ state: 'detached' });
});

let saves = 0;
async function newSaved(type) {
  await newDocumentOfType(page, type);
  await documentWindow().first().waitFor();
  return saveDocument(page, session.docs, `fields-${++saves}`);
}

const text = el => el.evaluate(e => e.value ?? e.textContent);

// The types with the controller's own address, mask and gateway, the tab that shows them.
const addressed = [
  { type: 'КОРДА-46.Т', tab: 'network', fields: ['ip_addr', 'ip_mask', 'ip_gate'] },
  { type: 'КОРДА-53.2Л', tab: 'network', fields: ['ip_addr', 'ip_mask', 'ip_gate'] },
  { type: 'КОРДА-77.М', tab: 'general', fields: ['ip_addr'] },
];

for (const t of addressed) {
  test(`${t.type}: an emptied byte of the controller's address, mask or gateway takes back its number`, async () => {
    const file = await newSaved(t.type);
    const saved = fs.readFileSync(file, 'utf8');
    await w.show(t.tab);
    const tab = w.tab(t.tab);
    const before = {};
    for (const name of t.fields) before[name] = await text(w.named(tab, name));
    for (const name of t.fields) {
      const field = w.named(tab, name);
      assert.equal(await w.disabled(field), false, name);
      for (const byte of [0, 3]) {
        const group = field.locator('caption').nth(byte);
        const was = await text(group);
        assert.notEqual(was, '', `${name} ${byte}`);
        await group.click({ force: true });
        await page.keyboard.press('Control+A');
        await page.keyboard.press('Backspace');
        await settled(page);
        assert.equal(await text(group), '', `${name} ${byte} emptied`);
        await page.keyboard.press('Tab');
        await settled(page);
        await w.until(async () => (await text(group)) === was, `${name} ${byte} takes back ${was}`);
      }
    }
    // Shown again, the page has the address it had; a save writes the document as it was.
    await w.show('params');
    await w.show(t.tab);
    for (const name of t.fields) assert.equal(await text(w.named(tab, name)), before[name], name);
    assert.equal(await savedAgain(page, file), saved);
  });
}

test('КОРДА-46.Т: a point typed into Ymin goes in as its comma; Ctrl+A, Backspace empties «Единица измерения»', async () => {
  const file = await newSaved('КОРДА-46.Т');
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pickInGroup(calcs, 0, 'Расчетный канал');
  await w.setEnabled(calcs, true);
  const low = w.named(calcs, 'low');
  await low.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2.5');
  await settled(page);
  await w.until(async () => (await text(low)) === '2,5', async () => `Ymin shows ${await text(low)}`);
  await page.keyboard.press('Tab');
  await settled(page);
  assert.equal(await text(low), '2,5');

  // The editable list: its whole text goes, and a new one is typed in its place.
  const meas = w.named(calcs, 'meas');
  const caption = meas.locator(':scope > caption');
  await caption.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('°C');
  await settled(page);
  await w.until(async () => (await caption.textContent()) === '°C', 'typed over');
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await settled(page);
  await w.until(async () => (await caption.textContent()) === '', async () => `«Единица измерения» shows ${await caption.textContent()}`);
  await page.keyboard.type('л/ч');
  await settled(page);
  await w.until(async () => (await caption.textContent()) === 'л/ч', 'typed in its place');
  await page.keyboard.press('Tab');
  const written = await savedAgain(page, file);
  assert.match(written, /low="2\.5"/);
  assert.ok(written.includes('"л/ч"'));
  // Shown again: what was typed.
  await w.show('params');
  await w.show('calcs');
  assert.equal(await text(w.named(calcs, 'low')), '2,5');
  assert.equal(await w.named(calcs, 'meas').locator(':scope > caption').textContent(), 'л/ч');
});

