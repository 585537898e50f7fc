// Browser test of list pages of the real program (ordik beside the КОРДА-46.Т and КОРДА-77.ЛМ
// modules alone) in a new document: each opens on its first item, shown in its panel, a grouped
// list with that item's group open; looking at every tab leaves the document unchanged, so it
// closes with no question. Looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { editorWindow, newDocumentOfType, openModule, settled, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-list-open-e2e-', ['korda46t', 'korda77lm']);
  page = session.page;
  w = editorWindow(page, shots);
});

after(async () => {
  await session?.close();
});

const documents = () => page.locator('.window.child:not(.embedded)');

// The first option of the list in TAB that names an item the user can choose (not a group, not
// disabled, not left out of the list), and the one current.
const options = tab => tab.locator('.nav').first().evaluate(nav => {
  const all = Array.from(nav.querySelectorAll(':is(option, ordik-option)[value]'));
  const states = o => (o.getAttribute('data-state') || '').split(' ');
  const first = all.find(o => !states(o).includes('disabled') && o.style.display !== 'none' &&
    !o.querySelector('option, ordik-option'));
  const current = all.find(o => states(o).includes('current'));
  return { first: first?.getAttribute('value') ?? null, current: current?.getAttribute('value') ?? null };
});

// The tabs of the document's editor, in order.
const tabNames = () => w.editor().locator('.tabs > .strip > [panel]').evaluateAll(els => els.map(e => e.getAttribute('panel')));

test('list pages open on their first item and leave the document unchanged', async () => {
  // Every tab is looked at; the list pages named are those that must have an item to open on.
  const cases = [
    { type: 'КОРДА-46.Т', lists: ['inputs', 'calcs', 'outputs', 'commands', 'trends'] },
    { type: 'КОРДА-77.ЛМ', lists: ['inputs', 'outputs', 'commands'] },
  ];
  for (const c of cases) {
    await newDocumentOfType(page, c.type);
    await w.until(async () => (await documents().count()) === 1, `${c.type}: a document`);
    const seen = [];
    for (const name of await tabNames()) {
      const what = `${c.type} ${name}`;
      await w.show(name);
      const tab = w.tab(name);
      await settled(page);
      if (!(await tab.locator('.nav').count())) continue;
      const { first, current } = await options(tab);
      if (!first) continue;
      seen.push(name);
      assert.equal(current, first, `${what}: the item opened`);
      const option = tab.locator(`.nav :is(option, ordik-option)[value="${first}"]`).first();
      assert.ok(await option.isVisible(), `${what}: the item opened is seen in its list`);
      const caption = tab.locator('h1.caption').first();
      if (await caption.count()) {
        assert.ok(await caption.isVisible(), `${what}: the panel shows the item`);
        assert.notEqual((await caption.textContent()).trim(), '', `${what}: the panel names the item`);
      }
      if (c.lists.includes(name)) await w.screenshot(`list-open-${c.type.replace(/[^0-9А-Яа-я]+/g, '')}-${name}.png`);
    }
    for (const name of c.lists) assert.ok(seen.includes(name), `${c.type} ${name}: a list page with items`);
    // Nothing changed: the document closes without asking to be saved.
    await documents().first().locator(':scope > .titlebar .close').click();
    await documents().first().waitFor({ state: 'detached', timeout: 10000 }).catch(() => {});
    assert.equal(await page.locator('.window.dialog .message-box').count(), 0, `${c.type}: no question on closing`);
    assert.equal(await documents().count(), 0, `${c.type}: the document closed`);
  }
});
