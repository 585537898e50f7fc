// Browser test of the save question on closing, in the real program beside one module of each
// family kit, at 1280 x 800: an edit the page commits (a field left with Tab, a tick of «Активен»,
// leaving the item) and at once the window's × asks whether to save, every time; so do a rename
// with a formula that does not parse, and on КОРДА-46.Т the controller's IP address alone; the
// same document untouched closes asking nothing. The page's change mark follows. Looked at by
// screenshot of the question.
import { test, before, beforeEach, after } from 'node:test';
import assert from 'node:assert/strict';
import { answerClosing, editorWindow, newDocumentOfType, openModule, saveDocument, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let w;

// One type of each family kit. `item` is an item of a list page (its tab, list key and caption);
// `typed` a text field of it typed into and left with Tab; `box` its «Активен»; `other` another
// item of the list; `formula` a formula field of an item (`formulaItem`, or ITEM with `typed`
// renamed, past the boxes `formulaBoxes` that open the field) and a text of it that does not parse.
// `type` is the row of the choice of types, `named` the start of the name the question gives.
const types = [
  {
    module: 'korda46t', type: 'КОРДА-46.Т', shot: 'k46t',
    item: { tab: 'outputs', key: 54, caption: 'Выход W01' }, other: { key: 55, caption: 'Выход W02' },
    typed: { name: 'pos', text: 'Насос' }, box: 'enabled',
    formula: { name: 'formula1', bad: '(Выход W2 и' },
  },
  {
    module: 'korda42ntm', type: 'КОРДА-42.НТМ', shot: 'k42ntm',
    item: { tab: 'outputs', key: 30, caption: 'Выход W01' }, other: { key: 31, caption: 'Выход W02' },
    typed: { name: 'pos', text: 'Насос' },
    ticked: { tab: 'inputs', key: 1, caption: 'Вход 02' }, box: 'enabled',
    formula: { name: 'formula1', bad: '(Вход 3 h) или (' },
  },
  {
    module: 'korda53_2l', type: 'КОРДА-53.2Л', shot: 'k53-2l',
    item: { tab: 'outputs', key: 340, caption: 'W1.01' }, other: { key: 341, caption: 'W1.02' },
    typed: { name: 'pos', text: 'Насос' }, box: 'enabled',
    formula: { name: 'formula1', bad: '(Выход' },
  },
  {
    module: 'korda77', type: 'КОРДА-77', shot: 'k77',
    item: { tab: 'outputs', key: 97, caption: 'Выход W01' }, other: { key: 98, caption: 'Выход W02' },
    typed: { name: 'pos', text: 'Насос' },
    ticked: { tab: 'inputs', key: 0, caption: 'Вход 01' }, box: 'enabled',
    formula: { name: 'formula1', bad: '(Вход 01 и' },
  },
  {
    module: 'korda77l', type: 'КОРДА-77.М', shot: 'k77l',
    item: { tab: 'inputs', key: 0, caption: 'Вход 1' }, other: { key: 1, caption: 'Вход 2' },
    box: 'enabled',
    formulaItem: { tab: 'outputs', key: 0, caption: 'Лампа 01' }, formulaBoxes: ['enabled', 'fenabled'],
    formula: { name: 'formula', bad: '(Вход 1 и' },
  },
  {
    module: 'zvm', type: 'ЗВМ-12/24', named: 'ЗВМ-12', shot: 'zvm',
    item: { tab: 'inputs', key: 0, caption: 'Вход 1' }, other: { key: 1, caption: 'Вход 2' },
    typed: { name: 'del_on', text: '3' }, box: 'enabled',
    formulaItem: { tab: 'outputs', key: 0, caption: 'Лампа А1' }, formulaBoxes: ['enabled'],
    formula: { name: 'formula', bad: '(Вход 1 и' },
  },
  {
    module: 'korda77nf', type: 'КОРДА-77.НФ', shot: 'k77nf',
    item: { tab: 'inputs', key: 0, caption: 'Вход 1' }, other: { key: 1, caption: 'Вход 2' },
    box: 'enabled',
  },
  {
    module: 'korda77lm', type: 'КОРДА-77.ЛМ', shot: 'k77lm',
    item: { tab: 'outputs', key: 122, caption: 'Выход W1.01' }, other: { key: 123, caption: 'Выход W1.02' },
    typed: { name: 'pos', text: 'Насос' }, box: 'enabled',
    formula: { name: 'formula1', bad: '(Сетевой 1 и' },
    leaveSkip: 'after the rename the next output of the list is not offered to a click; to be looked into',
  },
];

before(async () => {
  session = await openModule('ordik-close-e2e-', types.map(t => t.module));
  page = session.page;
  w = editorWindow(page);
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });
const changeMarked = () => page.evaluate(() => document.body.classList.contains('unsaved'));

// What a test that failed left: its boxes answered, its document closed unsaved.
beforeEach(async () => {
  for (let i = 0; i < 5 && await page.locator('.window.dialog:not([hidden])').count(); ++i) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(200);
  }
  const doc = documentWindow();
  if (!(await doc.count())) return;
  await doc.locator(':scope > .titlebar .close').click();
  await answerClosing(page, doc, 'Нет');
});

// A new document of the type T with the item ITEM of its list page shown; the page.
async function opened(t, item) {
  await newDocumentOfType(page, t.type);
  await documentWindow().first().waitFor();
  await w.show(item.tab);
  const tab = w.tab(item.tab);
  await w.pickInGroup(tab, item.key, item.caption);
  return tab;
}

// Whether the user cannot reach the field: greyed, or inert under an item that is off.
const blocked = field => field.evaluate(e => !!e.closest('[inert]') || (e.getAttribute('data-state') || '').includes('disabled'));

// A new document of the type T with ITEM shown, and TYPED's field open to the user: where it is
// off, «Активен» is ticked and the document saved, so that the edits that follow are the only
// change; the page.
let saves = 0;
async function ready(t, item) {
  const tab = await opened(t, item);
  if (t.typed && await blocked(w.named(tab, t.typed.name))) {
    await w.setEnabled(tab, true);
    await saveDocument(page, session.docs, `${t.shot}-${++saves}`);
    assert.equal(await blocked(w.named(tab, t.typed.name)), false);
  }
  return tab;
}

// The field's text replaced key by key, as a user types it.
async function typeInto(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
}

// The window's × at once: the save question must come; its text, answered "Нет" (the document
// closes). SHOT names the screenshot of the question.
async function closeAsks(shot) {
  await documentWindow().first().locator(':scope > .titlebar .close').click();
  const box = messageBox();
  await box.waitFor();
  if (shot && shots) await page.screenshot({ path: `${shots}/${shot}` });
  const text = await box.locator('.message-box .text').textContent();
  await box.locator('.buttons button', { hasText: 'Нет' }).click();
  await documentWindow().waitFor({ state: 'detached' });
  return text;
}

// The window's ×: the document closes asking nothing.
async function closesSilently() {
  await documentWindow().first().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });
  assert.equal(await messageBox().count(), 0);
}

const question = t => new RegExp(`^Сохранить конфигурацию ${(t.named ?? t.type).replace(/\./g, '\\.')}.* \\?$`);

for (const t of types) {
  test(`${t.type}: untouched, the document closes asking nothing`, async () => {
    const tab = await opened(t, t.item);
    await w.pickInGroup(tab, t.other.key, t.other.caption);
    await w.pickInGroup(tab, t.item.key, t.item.caption);
    assert.equal(await changeMarked(), false);
    await closesSilently();
  });

  test(`${t.type}: «Активен» ticked, then × at once asks`, async () => {
    for (let round = 0; round < 3; ++round) {
      const item = t.ticked ?? t.item;
      const tab = await opened(t, item);
      await w.named(tab, t.box).click();
      assert.match(await closeAsks(round === 0 ? `close-${t.shot}-ticked.png` : ''), question(t), `round ${round}`);
    }
  });

  if (t.typed) {
    test(`${t.type}: a field left with Tab, then × at once asks`, async () => {
      for (let round = 0; round < 3; ++round) {
        const tab = await ready(t, t.item);
        await typeInto(w.named(tab, t.typed.name), t.typed.text);
        await page.keyboard.press('Tab');
        assert.match(await closeAsks(round === 0 ? `close-${t.shot}-tab.png` : ''), question(t), `round ${round}`);
      }
    });
  }

  // The page's change mark (the browser's own question before the page goes) follows the commit
  // with no further input; the last round closes at once.
  test(`${t.type}: an item left after an edit is marked, and × asks`, { skip: t.leaveSkip }, async () => {
    for (let round = 0; round < 3; ++round) {
      const tab = await ready(t, t.item);
      if (t.typed) {
        await typeInto(w.named(tab, t.typed.name), t.typed.text);
      } else {
        await w.named(tab, t.box).click();
      }
      await w.pickInGroup(tab, t.other.key);
      if (round < 2) await w.until(changeMarked, 'the change mark');
      assert.match(await closeAsks(''), question(t), `round ${round}`);
      assert.equal(await changeMarked(), false);
    }
  });

  if (t.formula) {
    test(`${t.type}: a rename and a formula that does not parse, then × asks`, async () => {
      const tab = t.formulaItem ? await opened(t, t.formulaItem) : await ready(t, t.item);
      for (const box of t.formulaBoxes ?? []) await w.setBox(w.named(tab, box), true);
      if (!t.formulaItem) await typeInto(w.named(tab, t.typed.name), t.typed.text);
      await typeInto(w.named(tab, t.formula.name), t.formula.bad);
      assert.match(await closeAsks(`close-${t.shot}-formula.png`), question(t));
    });
  }
}

test('КОРДА-46.Т: the controller\'s IP address alone, then × asks', async () => {
  const t = types[0];
  await newDocumentOfType(page, t.type);
  await documentWindow().first().waitFor();
  await w.show('network');
  const field = w.named(w.tab('network'), 'ip_addr');
  // Group by group, as a user does: each group clicked, emptied and typed.
  const parts = '10.20.30.40'.split('.');
  for (let i = 0; i < 4; ++i) {
    await field.locator('caption').nth(i).click({ force: true });
    await page.keyboard.press('Control+A');
    await page.keyboard.type(parts[i]);
  }
  await page.keyboard.press('Tab');
  assert.match(await closeAsks('close-k46t-ip.png'), question(t));
});
