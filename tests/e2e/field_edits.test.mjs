// Browser test of fields a user empties and types into, in the real program beside a module of
// each kind of page at 1280 x 800: a byte of «IP-адрес контроллера», «Маска» or «Шлюз» emptied
// (Ctrl+A, Backspace, Tab) takes back its number, and a save writes the address it had; a point
// typed into a decimal field goes in as its comma; Ctrl+A, Backspace empties «Единица измерения»;
// an emptied output or lamp formula takes back its text when left by Tab, by Ctrl+S or for another
// item; Ctrl+S leaves a list's branches open and its item chosen.
import { test, before, after, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  answerClosing, editorWindow, newDocumentOfType, openModule, saveDocument, savedAgain, settled, skipUnlessReady, typeFileName,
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
  await answerClosing(page, doc.first(), 'Нет');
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


// An output or lamp of a type of each kit, its formula typed past the boxes that open its field;
// OTHER is another item of the same list.
const formulas = [
  { type: 'КОРДА-46.Т', tab: 'outputs', key: 54, caption: 'Выход W01', other: 55, name: 'formula1', boxes: ['enabled'],
    text: '(Сетевой 1 и Сетевой 2)' },
  { type: 'КОРДА-53.2Л', tab: 'outputs', key: 340, caption: 'W1.01', other: 341, name: 'formula1', boxes: ['enabled'],
    text: '(Вход 01.01 или Вход 01.02) и (Вход 01.03 или Вход 01.04)' },
  { type: 'КОРДА-42.НТМ', tab: 'outputs', key: 30, caption: 'Выход W01', other: 31, name: 'formula1', boxes: [],
    text: '(Вход 01 и Вход 02) или (Вход 03 и Вход 04)' },
  { type: 'КОРДА-77', tab: 'outputs', key: 97, caption: 'Выход W01', other: 98, name: 'formula1', boxes: [],
    text: '(Вход 01 и Вход 02) или (Вход 03 и Вход 04)' },
  { type: 'КОРДА-77.М', tab: 'outputs', key: 0, caption: 'Лампа 01', other: 1, name: 'formula', boxes: ['enabled', 'fenabled'],
    text: '(Вход 2)' },
  { type: 'КОРДА-77.ЛМ', tab: 'outputs', key: 122, caption: 'Выход W1.01', other: 123, name: 'formula1', boxes: ['enabled'],
    text: '(Сетевой 1 и Сетевой 2)' },
  { type: 'КОРДА-77.ЛМ', tab: 'lamps', key: 0, caption: 'Лампа 01', other: 1, name: 'formula', boxes: ['fenabled'],
    text: '(Сетевой 1 и Сетевой 2)' },
];

for (const t of formulas) {
  test(`${t.type} ${t.tab}: an emptied formula left by Tab, by Ctrl+S or for another item takes back its text`, async () => {
    const file = await newSaved(t.type);
    await w.show(t.tab);
    const tab = w.tab(t.tab);
    await w.pickInGroup(tab, t.key, t.caption);
    for (const box of t.boxes) await w.setBox(w.named(tab, box), true);
    const formula = w.named(tab, t.name);
    await w.typeInto(formula, t.text);
    await page.keyboard.press('Tab');
    await settled(page);
    const saved = await savedAgain(page, file);
    const shown = (await text(formula)).trimEnd();
    assert.notEqual(shown, '');
    const emptied = async () => {
      await formula.click();
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Backspace');
      await settled(page);
      assert.equal(await text(formula), '');
    };
    const showsIt = left => w.until(async () => (await text(formula)).trimEnd() === shown,
      async () => `left ${left}, the formula shows ${JSON.stringify(await text(formula))}, not ${JSON.stringify(shown)}`);

    await emptied();
    await page.keyboard.press('Tab');
    await settled(page);
    await showsIt('by Tab');
    assert.equal(await savedAgain(page, file), saved, 'left by Tab, the document keeps the formula');

    // Saved with the focus still in the emptied field.
    await emptied();
    assert.equal(await savedAgain(page, file), saved, 'saved emptied, the document keeps the formula');
    await showsIt('by Ctrl+S');

    await emptied();
    await w.pickInGroup(tab, t.other);
    await w.pickInGroup(tab, t.key, t.caption);
    await showsIt('for another item');
    assert.equal(await savedAgain(page, file), saved, 'left for another item, the document keeps the formula');

    // Emptied and typed into at once: the keys make the text, nothing comes back before them.
    await emptied();
    await page.keyboard.type(t.text);
    await page.keyboard.press('Tab');
    await settled(page);
    await showsIt('typed into again');
    assert.equal(await savedAgain(page, file), saved, 'typed again, the document holds the same formula');
  });
}

// A list's branch holding the item of KEY, open when its items show.
const branchOf = (scope, key) => scope.locator(`.nav :is(option, ordik-option)[value="${key}"]`).locator('xpath=..');
const isOpen = async branch => {
  const states = await w.states(branch);
  return states.includes('expanded') && !states.includes('collapsed');
};

// The branches opened by the user (OPENED, by an item of each), the item KEY shown and its name
// edited; after each Ctrl+S every one stays open and the item chosen, and a click on a branch
// still closes and opens it. A document opened again starts as a new one does.
const lists = [
  { type: 'КОРДА-77.ЛМ', tab: 'outputs', key: 122, caption: 'Выход W1.01', opened: [130, 146], closed: 138 },
  { type: 'КОРДА-53.2Л', tab: 'inputs', key: 1, caption: 'Вход 01.02', opened: [16], closed: null },
];

for (const t of lists) {
  test(`${t.type} ${t.tab}: Ctrl+S leaves the list's branches open and its item chosen`, async () => {
    const file = await newSaved(t.type);
    await w.show(t.tab);
    const tab = w.tab(t.tab);
    const startOpen = [];
    for (const key of [t.key, ...t.opened]) startOpen.push(await isOpen(branchOf(tab, key)));
    for (const key of t.opened) await w.pickInGroup(tab, key);
    await w.pickInGroup(tab, t.key, t.caption);
    await w.setEnabled(tab, true);
    await w.named(tab, 'pos').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('Насос');
    const item = tab.locator(`.nav :is(option, ordik-option)[value="${t.key}"]`);
    for (let round = 0; round < 2; ++round) {
      await savedAgain(page, file);
      await settled(page);
      for (const key of [t.key, ...t.opened])
        assert.ok(await isOpen(branchOf(tab, key)), `round ${round}: the branch of ${key} stays open`);
      if (t.closed !== null) assert.ok(!(await isOpen(branchOf(tab, t.closed))), `round ${round}: the branch of ${t.closed} stays closed`);
      assert.ok((await w.states(item)).includes('current'), `round ${round}: the item stays chosen`);
      await tab.locator('h1.caption', { hasText: t.caption }).waitFor();
      assert.ok(await item.isVisible(), `round ${round}: the item shows`);
    }
    await w.screenshot(`field-edits-${t.tab}-saved.png`);
    // A click on a branch's caption closes it and another opens it again.
    const branch = branchOf(tab, t.opened[0]);
    const caption = branch.locator(':scope > :is(caption, span)').first();
    await caption.click();
    await w.until(async () => !(await isOpen(branch)), 'closed by a click');
    await caption.click();
    await w.until(() => isOpen(branch), 'opened by a click');

    // Opened again, the list starts as it did for the new document.
    await savedAgain(page, file);
    await documentWindow().first().locator(':scope > .titlebar .close').click();
    await documentWindow().first().waitFor({ state: 'detached' });
    await page.keyboard.press('Control+o');
    await typeFileName(page, file.split('/').pop());
    await documentWindow().first().waitFor();
    await w.show(t.tab);
    await item.waitFor({ state: 'attached' });
    const reopened = [];
    for (const key of [t.key, ...t.opened]) reopened.push(await isOpen(branchOf(tab, key)));
    assert.deepEqual(reopened, startOpen);
  });
}
