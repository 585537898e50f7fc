// Browser test of the main window of the real program (beside the КОРДА-46.Т module alone) at
// 1280 x 800: four documents tiled from the «Окно» menu lie as strips inside the window, one under
// another in the order of the window list; the kind list of the formula dialog is the program's
// own drop-down list, chosen from with the mouse as the others are.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chooseMenu, editorWindow, openKorda46t, settled, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openKorda46t('ordik-windows-e2e-');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const documents = () => page.locator('.window.child:not(.embedded)');

test('four documents tiled lie inside the window in the order of the window list', async () => {
  for (let i = 1; i <= 4; ++i) {
    await page.keyboard.press('Control+n');
    await page.waitForFunction(n => document.querySelectorAll('.window.child:not(.embedded)').length === n, i);
    await settled(page);
  }
  // The second document made the active one, so that the active one is not the list's first.
  await chooseMenu(page, 'Окно', 65281);
  await settled(page);
  await chooseMenu(page, 'Окно', 57651);
  await settled(page);
  await page.waitForFunction(() => [...document.querySelectorAll('.window.child:not(.embedded)')].every(w => !w.classList.contains('maximized')));
  if (shots) await page.screenshot({ path: `${shots}/windows-tiled.png` });
  const boxes = await page.evaluate(() => {
    const area = document.querySelector('.window.main').shadowRoot?.querySelector('.mdi-client') ??
      document.querySelector('.window.main .content').shadowRoot.querySelector('.mdi-client');
    const a = area.getBoundingClientRect();
    return {
      area: { left: a.left, top: a.top, right: a.right, bottom: a.bottom },
      strips: [...document.querySelectorAll('.window.child:not(.embedded)')].map(w => {
        const r = w.getBoundingClientRect();
        return { id: Number(w.getAttribute('data-window')), left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }),
    };
  });
  const strips = boxes.strips.sort((x, y) => x.top - y.top);
  assert.equal(strips.length, 4);
  // The window list names the documents in the order they were made.
  const made = [...strips].sort((x, y) => x.id - y.id).map(s => s.id);
  assert.deepEqual(strips.map(s => s.id), made, 'one under another in the order of the window list');
  for (const s of strips) {
    assert.ok(s.left >= boxes.area.left - 0.5 && s.right <= boxes.area.right + 0.5, `strip ${s.id} within the window's width: ${JSON.stringify(s)} in ${JSON.stringify(boxes.area)}`);
    assert.ok(Math.abs(s.right - s.left - (boxes.area.right - boxes.area.left)) <= 1, `strip ${s.id} as wide as the window`);
  }
  for (let i = 1; i < strips.length; ++i) assert.ok(Math.abs(strips[i].top - strips[i - 1].bottom) <= 1, 'the strips touch');
  assert.ok(strips[0].top >= boxes.area.top - 0.5 && strips[3].bottom <= boxes.area.bottom + 1, 'the strips fill the window\'s height');
  // Back to one document, maximised as it opens.
  for (let i = 4; i > 1; --i) {
    await documents().last().locator(':scope > .titlebar .close').click();
    await page.waitForFunction(n => document.querySelectorAll('.window.child:not(.embedded)').length === n, i - 1);
  }
});

test('the kind list of the formula dialog is a drop-down list of the program', async () => {
  const w = editorWindow(page, shots);
  await w.show('outputs');
  const outputs = w.tab('outputs');
  await w.pickInGroup(outputs, 54, 'Выход W01');
  await w.setEnabled(outputs, true);
  await outputs.locator('[name="fedit1"]').first().click();
  const d = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Редактирование формулы выхода' }) });
  await d.waitFor();
  const kind = d.locator('[name="chan_sel"]');
  assert.equal(await kind.evaluate(e => e.localName), 'widget', 'not the browser\'s own select');
  assert.equal(await kind.getAttribute('type'), 'select-dropdown');
  const source = d.locator('[name="chans"]');
  await source.locator('option').first().waitFor({ state: 'attached' });
  const before = await source.locator('option').first().textContent();
  await w.chooseAndWait(kind, '4');
  await page.waitForFunction(([el, was]) => el.querySelector('option')?.textContent !== was, [await source.elementHandle(), before]);
  const caption = await kind.locator(':scope > caption').boundingBox();
  const box = await d.boundingBox();
  assert.ok(caption.x >= box.x && caption.x + caption.width <= box.x + box.width, 'the list inside the dialog');
  if (shots) await page.screenshot({ path: `${shots}/windows-formula-kind.png` });
  await d.locator('[name="CANCEL"]').click();
  await d.waitFor({ state: 'detached' });
});
