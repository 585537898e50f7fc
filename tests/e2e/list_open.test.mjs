// Browser test of list pages of the real program (ordik beside the КОРДА-46.Т and КОРДА-77.ЛМ
// modules alone) in a new document: each opens on its first item, shown in its panel, a grouped
// list with that item's group open; looking at them leaves the document unchanged, so it closes
// with no question. Looked at by screenshot at 1280 x 800.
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
  page.setDefaultTimeout(30000);
  w = editorWindow(page, shots, { patience: 400 });
});

after(async () => {
  await session?.close();
});

const documents = () => page.locator('.window.child:not(.embedded)');

// The first option of the list in TAB that names an item the user can choose, and the one current.
const options = tab => tab.locator('.nav').first().evaluate(nav => {
  const all = Array.from(nav.querySelectorAll(':is(option, ordik-option)[value]'));
  const states = o => (o.getAttribute('data-state') || '').split(' ');
  const first = all.find(o => !states(o).includes('disabled'));
  const current = all.find(o => states(o).includes('current'));
  return { first: first?.getAttribute('value') ?? null, current: current?.getAttribute('value') ?? null };
});

test('list pages open on their first item and leave the document unchanged', async () => {
  const cases = [
    { type: 'КОРДА-46.Т', tabs: ['inputs', 'calcs'] },
    { type: 'КОРДА-77.ЛМ', tabs: ['inputs', 'outputs'] },
  ];
  for (const c of cases) {
    await newDocumentOfType(page, c.type);
    await w.until(async () => (await documents().count()) === 1, `${c.type}: a document`);
    for (const name of c.tabs) {
      const what = `${c.type} ${name}`;
      await w.show(name);
      const tab = w.tab(name);
      await settled(page);
      const { first, current } = await options(tab);
      assert.ok(first, `${what}: an item in the list`);
      assert.equal(current, first, `${what}: the item opened`);
      const option = tab.locator(`.nav :is(option, ordik-option)[value="${first}"]`).first();
      assert.ok(await option.isVisible(), `${what}: the item opened is seen in its list`);
      const caption = tab.locator('h1.caption').first();
      assert.ok(await caption.isVisible(), `${what}: the panel shows the item`);
      assert.notEqual((await caption.textContent()).trim(), '', `${what}: the panel names the item`);
      await w.screenshot(`list-open-${c.type.replace(/[^0-9А-Яа-я]+/g, '')}-${name}.png`);
    }
    // Nothing changed: the document closes without asking to be saved.
    await documents().first().locator(':scope > .titlebar .close').click();
    await documents().first().waitFor({ state: 'detached', timeout: 10000 }).catch(() => {});
    assert.equal(await page.locator('.window.dialog .message-box').count(), 0, `${c.type}: no question on closing`);
    assert.equal(await documents().count(), 0, `${c.type}: the document closed`);
  }
});
