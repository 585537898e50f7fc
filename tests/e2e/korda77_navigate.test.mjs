// Browser walk of a КОРДА-77 document's validation in the real program (ordik with korda77.so
// alone): a document with records on every page (saved by the module's tests) is opened, the
// validation list is opened with F2 and each record is double-clicked as a user does; the page
// shown, the item chosen in its list and the field holding the focus are checked after each. Three
// of the focused fields are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { openModule, skipUnlessReady, tabShown, typeFileName } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const fixture = path.join(path.dirname(fileURLToPath(import.meta.url)), '../korda77/reports/faults.oxf');
// Each record by the start of its text: the page, the item of its list and the field it leads to.
const records = [
  { text: 'Нижний предел шкалы должен быть меньше верхнего', panel: 'inputs', item: 50, field: '[name="low"]',
    shot: 'korda77-navigate-low.png' },
  { text: 'Уставка L 500', panel: 'inputs', item: 50, field: 'input[limit="L"]', shot: 'korda77-navigate-limit.png' },
  { text: 'Поправочный коэффициент m', panel: 'inputs', item: 50, field: '[name="m"]' },
  { text: 'Счетчик моточасов уже задан', panel: 'inputs', item: 16, field: '[name="moto"]' },
  { text: 'Формула включения: Скобка 2 не задана', panel: 'outputs', item: 112, field: '[name="formula1"]',
    shot: 'korda77-navigate-formula.png' },
  { text: 'Вход 40 не существует', panel: 'timers', item: 3, field: '[name="chnum"]' },
  { text: 'Значение яркости индикатора', panel: 'general', field: '[name="light_value"]',
    shot: 'korda77-navigate-brightness.png' },
];

let session;
let page;

before(async () => {
  session = await openModule('ordik-korda77-navigate-e2e-', 'korda77');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const editor = () => page.locator('.window.child:not(.embedded) .window.embedded').last();
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);
const validation = () =>
  page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });

test('the document with records on every page opens', async () => {
  fs.copyFileSync(fixture, path.join(session.docs, 'faults.oxf'));
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'faults.oxf');
  await header('params').waitFor();
  await tabShown(page, editor(), 'params');
});

test('F2 lists every record of the document', async () => {
  await header('params').click();
  await page.keyboard.press('F2');
  const rows = validation().locator('.row');
  await rows.first().waitFor();
  const texts = await rows.allTextContents();
  assert.equal(texts.length, records.length, texts.join('\n'));
  for (const r of records) assert.ok(texts.some(t => t.includes(r.text)), r.text);
  await page.keyboard.press('Escape');
  await validation().waitFor({ state: 'detached' });
});

for (const r of records) {
  test(`a double click on "${r.text}" opens ${r.panel} and focuses ${r.field}`, async () => {
    // From another page than the record's, as a user comes to the list.
    await header(r.panel === 'params' ? 'general' : 'params').click();
    await page.keyboard.press('F2');
    await validation().locator('.row', { hasText: r.text }).dblclick();
    await validation().waitFor({ state: 'detached' });
    await tabShown(page, editor(), r.panel);
    if (r.item !== undefined) {
      const option = tab(r.panel).locator(`.nav option[value="${r.item}"]`);
      await page.waitForFunction(o => o.selected || (o.getAttribute('data-state') || '').includes('current'),
        await option.elementHandle());
    }
    const field = tab(r.panel).locator(r.field).first();
    await page.waitForFunction(el => el.getRootNode().activeElement === el, await field.elementHandle());
    assert.ok(await field.isVisible(), `${r.field} is shown`);
    if (shots && r.shot) await page.screenshot({ path: path.join(shots, r.shot) });
  });
}
