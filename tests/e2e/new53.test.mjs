// Browser test of new КОРДА-53 documents in the real program with seven КОРДА-53 modules beside
// it: each type chosen from New shows its modification page in Russian letters; its check lists
// only the ventilation warning of its three universal boards, and it is saved at once with Ctrl+S:
// no list of configuration errors comes first, and its one warning reads whole. Documents that show
// one designation are told apart in «Окно», in their title bars and in the save question; «О
// программе» lists the modules as New does, their descriptions whole. Looked at by screenshot at 1280 x 800.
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
  [/^КОРДА-53\.2ЛН$/, 'new_2ln', true], [/^КОРДА-53\.2Л$/, 'new_2l', true], [/^КОРДА-53\.Л$/, 'new_l', true],
  [/^КОРДА-53\.ТТ, версия ПО 1\.00$/, 'new_tt', true], [/^КОРДА-53\.ЛТ$/, 'new_lt', true],
  [/^КОРДА-53\.2ЛТ$/, 'new_2lt', true], [/^КОРДА-53\.ЛТ, версия ПО 2\.00$/, 'new_lt100', true],
];
const ventilation = 'Если число пассивных токовых каналов превышает 16, то требуется корпус с вентиляционными отверстиями';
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
    // The version the New dialog named.
    const version = type.source.match(/ПО (\d)\\\.(\d\d)/);
    if (version) assert.equal((await params.locator('#ver_po > caption').textContent()).trim(), `${version[1]}.${version[2]}`);
    await w.screenshot(`new53-${name}.png`);

    // The check lists the warning alone: nothing stops a load into the controller.
    await page.keyboard.press('F2');
    await validationList().locator('[type=list-view] .row').first().waitFor();
    const rows = (await validationList().locator('[type=list-view] .row').allTextContents()).map(t => t.trim());
    assert.equal(rows.length, 1, rows.join(' | '));
    assert.ok(rows[0].includes(ventilation), rows[0]);
    // Its whole text is read inside the dialog: the record wraps.
    const record = validationList().locator('[type=list-view] .row').first().locator('.cell').last();
    const shown = await record.evaluate(c => {
      const r = c.getBoundingClientRect();
      const frame = c.getRootNode().host.getBoundingClientRect();
      return { whole: c.scrollWidth <= c.clientWidth && c.scrollHeight <= c.clientHeight + 1, inside: r.right <= frame.right + 0.5 && r.right <= innerWidth };
    });
    assert.deepEqual(shown, { whole: true, inside: true });
    await w.screenshot(`new53-${name}-check.png`);
    await validationList().locator('button', { hasText: 'Закрыть' }).click();
    await validationList().waitFor({ state: 'detached' });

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

// The rows of «Окно» as they read.
async function windowList() {
  const main = page.locator('.window.main');
  await main.locator('menu.menubar > li', { hasText: 'Окно' }).click();
  const items = main.locator('menu.menubar li.window-list');
  await items.first().waitFor({ state: 'visible' });
  const texts = (await items.allTextContents()).map(t => t.trim());
  await page.keyboard.press('Escape');
  return texts;
}

test('documents of one designation are told apart in the window list, their titles and the save question', async () => {
  // Two of one type, the first with a change; then КОРДА-53.ЛТ of both lines.
  await newDocument(/^КОРДА-53\.2ЛН$/);
  await w.header('params').waitFor();
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pickInGroup(calcs, 0, 'Р01');
  await w.setBox(w.named(calcs, 'enabled'), true);
  const made = [/^КОРДА-53\.2ЛН$/, /^КОРДА-53\.ЛТ$/, /^КОРДА-53\.ЛТ, версия ПО 2\.00$/];
  for (const [i, type] of made.entries()) {
    await newDocument(type);
    await page.waitForFunction(n => document.querySelectorAll('.window.child:not(.embedded)').length === n, i + 2);
  }
  const shownTitles = () => documentWindow().evaluateAll(ws => ws.map(x => x.querySelector(':scope > .titlebar .title').textContent.trim()));
  await page.waitForFunction(() => [...document.querySelectorAll('.window.child:not(.embedded) > .titlebar .title')]
    .every(t => / \(.+\)$/.test(t.textContent)));
  const titles = await shownTitles();
  // Each title bar tells its window apart as «Окно» does: the pair of one type by a small number
  // after the designation, the two КОРДА-53.ЛТ by their types.
  const designation = titles[0].replace(/ \(1\)$/, '');
  const lt = titles[2].replace(/ \(КОРДА-53\.ЛТ\)$/, '');
  assert.deepEqual(titles, [`${designation} (1)`, `${designation} (2)`, `${lt} (КОРДА-53.ЛТ)`,
    `${lt} (КОРДА-53.ЛТ, версия ПО 2.00)`]);
  const rows = await windowList();
  if (shots) {
    await page.locator('.window.main menu.menubar > li', { hasText: 'Окно' }).click();
    await page.screenshot({ path: path.join(shots, 'new53-window-list.png') });
    await page.keyboard.press('Escape');
  }
  assert.deepEqual(rows, titles.map((t, i) => `${i + 1} ${t}`));

  // Closing the changed one asks about it by the number its row gives.
  const main = page.locator('.window.main');
  await main.locator('menu.menubar > li', { hasText: 'Окно' }).click();
  await main.locator('menu.menubar li.window-list').first().click();
  const first = documentWindow().first();
  await page.waitForFunction(el => [...document.querySelectorAll('.window.child:not(.embedded)')]
    .every(x => x === el || Number(x.style.zIndex) < Number(el.style.zIndex)), await first.elementHandle());
  await first.locator(':scope > .titlebar .close').click();
  const box = page.locator('.window.dialog', { has: page.locator('.message-box') });
  await box.waitFor();
  if (shots) await page.screenshot({ path: path.join(shots, 'new53-save-question.png') });
  const question = (await box.locator('.message-box .text').textContent()).trim();
  assert.equal(question, `Сохранить конфигурацию ${titles[0]} ?`);
  await box.locator('.buttons button', { hasText: 'Нет' }).click();
  await page.waitForFunction(() => document.querySelectorAll('.window.child:not(.embedded)').length === 3);
  // Alone with its designation now: its row and its title bar show the designation alone.
  assert.equal((await windowList())[0], `1 ${designation}`);
  await page.waitForFunction(t => document.querySelector('.window.child:not(.embedded) > .titlebar .title').textContent.trim() === t,
    designation);
  for (let i = 3; i > 0; --i) {
    await documentWindow().last().locator(':scope > .titlebar .close').click();
    await page.waitForFunction(n => document.querySelectorAll('.window.child:not(.embedded)').length === n, i - 1);
  }
});

test('«О программе» lists the modules in the New dialog\'s order, each description whole', async () => {
  await page.keyboard.press('Control+n');
  const choice = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Создание новой конфигурации' }) });
  await choice.waitFor();
  const types = (await choice.locator('[ctl="1025"] :is(option, ordik-option)').allTextContents()).map(t => t.trim());
  await page.keyboard.press('Escape');
  await choice.waitFor({ state: 'detached' });
  const main = page.locator('.window.main');
  await main.locator('menu.menubar > li', { hasText: 'Справка' }).click();
  await main.locator('menu.menubar menu li[command="57664"]').click();
  const about = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'О программе' }) });
  await about.waitFor();
  const cells = await about.locator('[ctl="1071"] .row').evaluateAll(rows => rows.map(r => [...r.children].map(c => ({
    text: c.textContent.trim(), whole: c.scrollWidth <= c.clientWidth && c.getBoundingClientRect().right <= innerWidth }))));
  if (shots) await page.screenshot({ path: path.join(shots, 'new53-about.png') });
  const described = cells.filter(r => /^Модуль контроллеров/.test(r[2]?.text ?? ''));
  assert.equal(described.length, modules.length, JSON.stringify(cells));
  // Each module at the row of New that names its type as its description does.
  const at = r => types.indexOf(r[2].text.replace(/^Модуль контроллеров /, ''));
  const places = described.map(at);
  assert.ok(places.every(p => p >= 0), JSON.stringify([types, described.map(r => r[2].text)]));
  assert.deepEqual(places, [...places].sort((a, b) => a - b), JSON.stringify(described.map(r => r[2].text)));
  for (const r of cells) for (const c of r) assert.ok(c.whole, `${c.text} is cut`);
  await about.locator('button[ctl="1"]').click();
  await about.waitFor({ state: 'detached' });
});
