// Browser test of what leaves a document and what it keeps, in the real program beside КОРДА-46.Т
// and КОРДА-77.ЛМ at 1280 x 800: «Экспорт…» offers the document's name with ".html" and refuses a
// configuration's name, so the document's file stays as it was; a report or other file that is
// no configuration opened with Ctrl+O is refused in Russian, naming the file; a time-out changed
// in «Параметры обмена» and taken with OK makes the window's × ask, and "Да" writes it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerClosing, answerBox, chooseMenu, newDocumentOfType, openModule, retype, saveDocument, settled, skipUnlessReady,
  waitForFile,
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openModule('ordik-export-e2e-', ['korda46t', 'korda77lm']);
  page = session.page;
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const fileDialog = () => page.locator('.window.dialog', { has: page.locator('.file-dialog') });
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });
const work = name => path.join(session.docs, name);

// The file NAME of the work folder typed into the file dialog's name field and taken with its
// first button.
async function takeFile(name) {
  const field = fileDialog().locator('[ctl="1152"]');
  await field.waitFor();
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(name);
  await page.waitForFunction(([el, v]) => el.value === v, [await field.elementHandle(), name]);
  await settled(page);
  await fileDialog().locator('.buttons button[ctl="1"]').click();
}

// «Экспорт…» into the file NAME.
async function exportAs(name) {
  await chooseMenu(page, 'Конфигурация', 32784);
  await takeFile(name);
}

async function closeUnsaved() {
  const doc = documentWindow().first();
  await doc.locator(':scope > .titlebar .close').click();
  await answerClosing(page, doc, 'Нет');
}

const types = [
  { module: 'korda46t', type: 'КОРДА-46.Т', shot: 'k46t' },
  { module: 'korda77lm', type: 'КОРДА-77.ЛМ', shot: 'k77lm' },
];

for (const t of types) {
  test(`${t.type}: the export offers the document's name as a report and never writes over a configuration`, async () => {
    await newDocumentOfType(page, t.type);
    await documentWindow().first().waitFor();
    const file = await saveDocument(page, session.docs, `ex-${t.shot}`);
    const saved = fs.readFileSync(file, 'utf8');

    await chooseMenu(page, 'Конфигурация', 32784);
    const name = fileDialog().locator('[ctl="1152"]');
    await name.waitFor();
    assert.equal(await name.inputValue(), `ex-${t.shot}.html`);
    if (shots) await page.screenshot({ path: path.join(shots, `export-${t.shot}-name.png`) });
    await fileDialog().locator('.buttons button[ctl="2"]').click();
    await fileDialog().waitFor({ state: 'detached' });
    // The configuration's own name, its overwrite taken: refused, the file as it was.
    await exportAs(`ex-${t.shot}.oxf`);
    const replace = await answerBox(page, 'Да');
    assert.match(replace, /уже существует/);
    const refused = await answerBox(page, 'OK');
    assert.match(refused, new RegExp(`^Файл ".*ex-${t.shot}\\.oxf" является файлом конфигурации`));
    assert.equal(fs.readFileSync(file, 'utf8'), saved);
    await settled(page);
    // Another configuration by a name of no configuration's extension: refused as well.
    fs.copyFileSync(file, work(`copy-${t.shot}.txt`));
    await exportAs(`copy-${t.shot}.txt`);
    await answerBox(page, 'Да');
    assert.match(await answerBox(page, 'OK'), /является файлом конфигурации/);
    assert.equal(fs.readFileSync(work(`copy-${t.shot}.txt`), 'utf8'), saved);
    await settled(page);

    // The name offered: the report is written beside the document.
    await chooseMenu(page, 'Конфигурация', 32784);
    await name.waitFor();
    await page.keyboard.press('Enter');
    await waitForFile(work(`ex-${t.shot}.html`), text => text.includes('</html>'));
    assert.equal(fs.readFileSync(file, 'utf8'), saved);
    await closeUnsaved();
  });
}

test('a file that is no configuration opened with Ctrl+O is refused in Russian, naming it', async () => {
  fs.writeFileSync(work('report.oxf'), '<html><head><title>x</title></head>\n<body>\n<p>a<br>\n</body></html>\n');
  await page.keyboard.press('Control+o');
  await takeFile('report.oxf');
  const text = await answerBox(page, 'OK');
  assert.match(text, /^Файл ".*report\.oxf" не является файлом конфигурации/);
  // No word of the XML parser's.
  assert.doesNotMatch(text.replace(/".*"/, ''), /[A-Za-z]/);
  assert.equal(await documentWindow().count(), 0);
});

const exchangeDialog = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Параметры обмена' }) });

for (const t of types) {
  test(`${t.type}: a time-out taken with OK in «Параметры обмена» is a change the × asks about`, async () => {
    await newDocumentOfType(page, t.type);
    await documentWindow().first().waitFor();
    const file = await saveDocument(page, session.docs, `params-${t.shot}`);
    assert.match(fs.readFileSync(file, 'utf8'), /timeout="500"/);

    // Cancelled: nothing changes, the × asks nothing.
    await chooseMenu(page, 'Контроллер', 32780);
    await exchangeDialog().waitFor();
    await retype(page, exchangeDialog().locator('[ctl="1003"]'), '777');
    await exchangeDialog().locator('button[ctl="2"]').click();
    await exchangeDialog().waitFor({ state: 'detached' });

    await chooseMenu(page, 'Контроллер', 32780);
    await exchangeDialog().waitFor();
    assert.equal(await exchangeDialog().locator('[ctl="1003"]').inputValue(), '500');
    await retype(page, exchangeDialog().locator('[ctl="1003"]'), '501');
    if (shots) await page.screenshot({ path: path.join(shots, `params-${t.shot}.png`) });
    await exchangeDialog().locator('button[ctl="1"]').click();
    await exchangeDialog().waitFor({ state: 'detached' });
    await settled(page);

    const doc = documentWindow().first();
    await doc.locator(':scope > .titlebar .close').click();
    assert.match(await answerBox(page, 'Да'), new RegExp(`^Сохранить конфигурацию ${t.type.replace(/\./g, '\\.')}`));
    await doc.waitFor({ state: 'detached' });
    await waitForFile(file, text => text.includes('timeout="501"'));

    // Opened again: the dialog shows it; the × asks nothing.
    await page.keyboard.press('Control+o');
    await takeFile(`params-${t.shot}.oxf`);
    await documentWindow().first().waitFor();
    await chooseMenu(page, 'Контроллер', 32780);
    await exchangeDialog().waitFor();
    assert.equal(await exchangeDialog().locator('[ctl="1003"]').inputValue(), '501');
    await exchangeDialog().locator('button[ctl="2"]').click();
    await exchangeDialog().waitFor({ state: 'detached' });
    await documentWindow().first().locator(':scope > .titlebar .close').click();
    await documentWindow().waitFor({ state: 'detached' });
    assert.equal(await messageBox().count(), 0);
  });
}
