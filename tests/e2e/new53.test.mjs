// Browser test of new КОРДА-53 documents in the real program with seven КОРДА-53 modules beside
// it: each type chosen from New shows its modification page in Russian letters; a new КОРДА-53.2Л
// and КОРДА-53.ТТ 1.00 document is saved at once with Ctrl+S: no list of configuration errors comes
// first. Looked at by screenshot at
// 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { editorWindow, openModule, skipUnlessReady, tabShown, typeFileName, waitForFile } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
// The types as the New dialog lists them, a pattern each, the name a document is saved under, and
// whether it is saved at once.
const types = [
  [/^КОРДА-53\.2ЛН$/, 'new_2ln', false], [/^КОРДА-53\.2Л$/, 'new_2l', true], [/^КОРДА-53\.Л$/, 'new_l', false],
  [/^КОРДА-53\.ТТ, версия ПО 1\.00$/, 'new_tt', true], [/^КОРДА-53\.ЛТ$/, 'new_lt', false],
  [/^КОРДА-53\.2ЛТ$/, 'new_2lt', false], [/^КОРДА-53\.ЛТ, версия ПО \S+$/, 'new_lt100', false],
];
const modules = ['korda53_2ln', 'korda53_2l', 'korda53l2', 'korda53tt', 'korda53lt2', 'korda53_2lt', 'korda53lt'];

let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-new53-e2e-', modules);
  page = session.page;
  w = editorWindow(page, shots);
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const validationList = () =>
  page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
const fileDialog = () => page.locator('.window.dialog', { has: page.locator('.file-dialog') });

// The row of the New dialog whose text matches PATTERN chosen.
async function newDocument(pattern) {
  await page.keyboard.press('Control+n');
  const choice = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Создание новой конфигурации' }) });
  await choice.waitFor();
  const rows = choice.locator('[ctl="1025"] :is(option, ordik-option)');
  const texts = (await rows.allTextContents()).map(t => t.trim());
  const at = texts.findIndex(t => pattern.test(t));
  assert.ok(at >= 0, `${pattern} among ${texts.join(' | ')}`);
  await rows.nth(at).click();
  await choice.locator('button[ctl="1"]').click();
  await choice.waitFor({ state: 'detached' });
}

for (const [type, name, saved] of types) {
  test(`a new ${type.source} document: its own boards in Russian letters${saved ? ', saved at once' : ''}`, async () => {
    await newDocument(type);
    await w.header('params').waitFor();
    await tabShown(page, w.editor(), 'params');
    const params = w.tab('params');
    // The captions of the board groups, Cyrillic throughout.
    const legends = (await params.locator('[name="inps"] > legend, [name="outs"] > legend').allTextContents())
      .map(t => t.trim());
    assert.deepEqual(legends, ['Собственные входные модули', 'Собственные выходные модули']);
    for (const text of legends) assert.doesNotMatch(text, /[A-Za-z]/, text);
    await w.screenshot(`new53-${name}.png`);
    if (!saved) {
      await documentWindow().first().locator(':scope > .titlebar .close').click();
      await documentWindow().first().waitFor({ state: 'detached' });
      return;
    }

    await page.keyboard.press('Control+s');
    // The file dialog comes first: a new document has no error to list.
    await fileDialog().first().waitFor();
    assert.equal(await validationList().count(), 0);
    await typeFileName(page, name);
    const file = path.join(session.docs, `${name}.oxf`);
    await waitForFile(file, text => text.includes('</ordik>'));
    assert.equal(await validationList().count(), 0);
    // Its calculated channels are kept switched off.
    const text = fs.readFileSync(file, 'utf8');
    const calcs = text.slice(text.indexOf('<calcs'), text.indexOf('</calcs>'));
    assert.ok(calcs.includes('<calc_input'), name);
    assert.doesNotMatch(calcs, /<calc_input[^>]*\benabled="1"/, name);

    await documentWindow().first().locator(':scope > .titlebar .close').click();
    await documentWindow().first().waitFor({ state: 'detached' });
  });
}
