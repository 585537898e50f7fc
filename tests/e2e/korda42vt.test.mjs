// Browser test of the program beside the КОРДА-42.ВТМ and КОРДА-42.ВТ modules: New offers both;
// a new document of each shows its designation and its nine tabs, every tab is looked at, and the
// document is saved and reopened the same. The pages are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { checkTabStrip, openModule, reopenDocument, saveDocument, skipUnlessReady, tabShown, waitForFile } from './harness.mjs';

if (!(await skipUnlessReady('ORDIK_PROGRAM'))) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const tabs = [['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['timers', 'Таймеры'], ['trends', 'Тренды'], ['cycle', 'Циклограмма'], ['iface', 'Интерфейсные группы'],
  ['general', 'Общие']];

let session;
let page;

before(async () => {
  session = await openModule('ordik-korda42vt-e2e-', ['korda42vtm', 'korda42vt']);
  page = session.page;
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const title = async () => documentWindow().locator('.titlebar .title').first().textContent();

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

// Ctrl+N asks for the type; the types offered and the document of the one chosen.
async function create(descr) {
  await page.keyboard.press('Control+n');
  const dialog = page.locator('.window.dialog', { has: page.locator('#devices') });
  await dialog.waitFor();
  const options = dialog.locator('#devices option');
  assert.deepEqual((await options.allTextContents()).sort(), ['КОРДА-42.ВТ', 'КОРДА-42.ВТМ']);
  await screenshot('k42vt-new.png');
  await options.filter({ hasText: new RegExp(`^${descr.replace(/\./g, '\\.')}$`) }).click();
  await dialog.locator('button[ctl="1"]').click();
  await dialog.waitFor({ state: 'detached' });
  await header('params').waitFor();
}

for (const [descr, designation, file] of [
  ['КОРДА-42.ВТМ', 'КОРДА-42.ВТМ.200 0.0', 'vtm'],
  ['КОРДА-42.ВТ', 'КОРДА-42.ВТ.20 0.0-0', 'vt'],
]) {
  test(`New makes a ${descr} document with its designation and nine tabs, saved and reopened the same`, async () => {
    await create(descr);
    assert.equal(await title(), designation);
    await checkTabStrip(editor(), tabs);
    await tabShown(page, editor(), 'params');
    await screenshot(`k42${file}-params.png`);
    for (const [panel] of tabs.slice(1)) {
      await header(panel).click();
      await tabShown(page, editor(), panel);
      await screenshot(`k42${file}-${panel}.png`);
    }
    const saved = await saveDocument(page, session.docs, file);
    const text = fs.readFileSync(saved, 'utf8');
    assert.match(text, new RegExp(`device="korda42${file}"`));
    await reopenDocument(page, documentWindow(), `${file}.oxf`);
    await header('params').waitFor();
    assert.equal(await title(), `${designation} - ${saved}`);
    // Saved again from what was read, the same text.
    fs.unlinkSync(saved);
    await page.keyboard.press('Control+s');
    await waitForFile(saved, t => t.includes('</ordik>'));
    assert.equal(fs.readFileSync(saved, 'utf8'), text);
    await documentWindow().locator(':scope > .titlebar .close').click();
    await documentWindow().waitFor({ state: 'detached' });
  });
}
