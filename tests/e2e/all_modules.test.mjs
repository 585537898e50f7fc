// Browser tests of the program with every device module of the build beside it, at 1280 x 800: the
// choice of New shows each of its rows whole with room below the last, in a lower window too where
// the list scrolls; «О программе» names each module's type as New does; the loop pages and their
// tooltips write the regulator symbols in Cyrillic; the КОРДА-53.ЛТ inputs page shows its input
// groups whole. Each is looked at by screenshot.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chooseMenu, editorWindow, openModule, pngPixels, patience, settled, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);
const modules = (process.env.ORDIK_ALL_MODULES || '').split(',').filter(Boolean);
if (!modules.length) {
  if (process.env.CI) throw new Error('ORDIK_ALL_MODULES names no module');
  console.log('skipped: ORDIK_ALL_MODULES names no module');
  process.exit(77);
}

const shots = process.env.ORDIK_SHOTS || '';

// Every module file with the name of its type, in the order New lists them.
const types = [
  ['korda42vtm.so', 'КОРДА-42.ВТМ'], ['korda42vt.so', 'КОРДА-42.ВТ'], ['korda42ntm.so', 'КОРДА-42.НТМ'],
  ['korda42t.so', 'КОРДА-42.Т'], ['korda42tt.so', 'КОРДА-42.ТТ'],
  ['korda46vt.so', 'КОРДА-46.ВТ'], ['korda46t.so', 'КОРДА-46.Т'], ['korda46lt.so', 'КОРДА-46.ЛТ'],
  ['korda_mt_lt.so', 'КОРДА-МТ.ЛТ'], ['korda_mt_t.so', 'КОРДА-МТ.Т'],
  ['korda53tt2.so', 'КОРДА-53.ТТ'], ['korda53l2.so', 'КОРДА-53.Л'], ['korda53lt2.so', 'КОРДА-53.ЛТ'],
  ['korda53_2lt.so', 'КОРДА-53.2ЛТ'], ['korda53_2tt.so', 'КОРДА-53.2ТТ'], ['korda53_2ln.so', 'КОРДА-53.2ЛН'],
  ['korda53_2l.so', 'КОРДА-53.2Л'],
  ['korda77lm.so', 'КОРДА-77.ЛМ'], ['korda77l.so', 'КОРДА-77.М'], ['korda77.so', 'КОРДА-77'],
  ['korda77nf.so', 'КОРДА-77.НФ'], ['zvm.so', 'ЗВМ-12/24'],
  ['korda53l.so', 'КОРДА-53.Л, версия ПО 1.ХХ'], ['korda53tt.so', 'КОРДА-53.ТТ, версия ПО 1.00'],
  ['korda53lt.so', 'КОРДА-53.ЛТ, версия ПО 2.00'],
];
// What a module file's description says before its type.
const kind = file => ({ 'korda77nf.so': 'Модуль контроллеров клапанов', 'zvm.so': 'Модуль сигнализаторов' })[file]
  ?? 'Модуль контроллеров';

let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-all-modules-e2e-', modules);
  page = session.page;
  w = editorWindow(page, shots);
});

after(async () => {
  await session?.close();
});

const choice = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Создание новой конфигурации' }) });
const rowsOf = win => win.locator('[ctl="1025"] :is(option, ordik-option)');

// Each row of the New list as it shows: its text, whether it holds its text, and whether it lies
// inside the list, above the list's border, where the list shows it (scrolled to or not).
const rowLooks = win => win.locator('[ctl="1025"]').evaluate(list => {
  const box = list.getBoundingClientRect();
  const top = box.top + list.clientTop, bottom = top + list.clientHeight;
  return [...list.querySelectorAll(':is(option, ordik-option)')].map(o => {
    const r = o.getBoundingClientRect();
    const shown = r.bottom > top && r.top < bottom;
    return { text: o.textContent.trim(), holds: o.scrollHeight <= o.clientHeight, shown, inside: r.top >= top - 0.5 && r.bottom <= bottom + 0.5 };
  });
});

// How many pixel rows of the list's ground show between its bottom border and what is drawn above
// it (the last row's text, or its highlight when chosen), as a user sees it.
const roomBelow = async list => {
  const img = await pngPixels(page, await list.screenshot());
  const px = img.data;
  const shade = (x, y) => px[4 * (y * img.width + x)] + px[4 * (y * img.width + x) + 1] + px[4 * (y * img.width + x) + 2];
  // The border left and right, and a scroll bar, aside.
  const inked = y => {
    for (let x = 3; x < img.width - 20; ++x) if (shade(x, y) < 600) return true;
    return false;
  };
  const border = y => {
    let dark = 0;
    for (let x = 3; x < img.width - 3; ++x) if (shade(x, y) < 300) ++dark;
    return dark >= 0.9 * (img.width - 6);
  };
  // The picture may start a part of a pixel early and end a pixel past the border.
  let y = img.height - 1;
  while (y > img.height - 4 && !border(y)) --y;
  while (y > 0 && border(y)) --y;
  let room = 0;
  for (; y > 0 && !inked(y); --y) ++room;
  return room;
};

test('New shows every row whole, with room below the last, and in a lower window its list scrolls to it', async () => {
  await page.keyboard.press('Control+n');
  const win = choice();
  await win.waitFor();
  assert.deepEqual((await rowsOf(win).allTextContents()).map(t => t.trim()), types.map(t => t[1]));
  await page.evaluate(() => document.fonts.ready.then(() => true));
  if (shots) await page.screenshot({ path: path.join(shots, 'all-modules-new.png') });
  // At 1280 x 800 the list shows every row whole: none is scrolled away.
  const list = win.locator('[ctl="1025"]');
  assert.ok(await list.evaluate(l => l.scrollHeight <= l.clientHeight), 'the list scrolls');
  for (const r of await rowLooks(win)) assert.ok(r.holds && r.inside, JSON.stringify(r));
  assert.ok(await roomBelow(list) >= 3, `${await roomBelow(list)} pixels below the last row`);
  await page.keyboard.press('Escape');
  await win.waitFor({ state: 'detached' });

  // A lower window: the list keeps inside it and scrolls; scrolled to its end it shows the last
  // row whole above its border.
  await page.setViewportSize({ width: 1280, height: 420 });
  try {
    // The program learns the window's new size after the next frames are laid out.
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
    await settled(page);
    await page.keyboard.press('Control+n');
    await win.waitFor();
    const box = await win.boundingBox();
    assert.ok(box.y >= 0 && box.y + box.height <= 420, `the dialog leaves the window: ${JSON.stringify(box)}`);
    // Its buttons whole inside it.
    const content = await win.locator('.content').boundingBox();
    for (const id of [1, 2]) {
      const b = await win.locator(`[ctl="${id}"]`).boundingBox();
      assert.ok(b && b.y + b.height <= content.y + content.height, `button ${id} cut: ${JSON.stringify({ b, content })}`);
    }
    assert.ok(await list.evaluate(l => l.scrollHeight > l.clientHeight), 'the list does not scroll');
    // The mouse wheel over the list.
    const at = await list.boundingBox();
    await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2);
    await page.mouse.wheel(0, 2000);
    await page.waitForFunction(el => el.scrollTop + el.clientHeight >= el.scrollHeight - 1, await list.elementHandle());
    if (shots) await page.screenshot({ path: path.join(shots, 'all-modules-new-low.png') });
    const low = await rowLooks(win);
    assert.ok(low.some(r => !r.shown), 'every row shows');
    for (const r of low.filter(r => r.shown).slice(1)) assert.ok(r.holds && r.inside, JSON.stringify(r));
    assert.ok(low[low.length - 1].shown, 'the last row is not scrolled to');
    assert.ok(await roomBelow(list) >= 3, `${await roomBelow(list)} pixels below the last row`);
    await page.keyboard.press('Escape');
    await win.waitFor({ state: 'detached' });
  } finally {
    await page.setViewportSize({ width: 1280, height: 800 });
  }
});

test('«О программе» names the type of every module as New does', async () => {
  await page.keyboard.press('Control+n');
  await choice().waitFor();
  const listed = (await rowsOf(choice()).allTextContents()).map(t => t.trim());
  await page.keyboard.press('Escape');
  await choice().waitFor({ state: 'detached' });
  await chooseMenu(page, 'Справка', 57664);
  const about = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'О программе' }) });
  await about.waitFor();
  const cells = await about.locator('[ctl="1071"] .row').evaluateAll(rows => rows.map(r => [...r.children].map(c => c.textContent.trim())));
  if (shots) await page.screenshot({ path: path.join(shots, 'all-modules-about.png') });
  // The rows of the older КОРДА-53 types, scrolled to with the mouse wheel.
  const list = about.locator('[ctl="1071"]');
  const lt = list.locator('.row', { hasText: 'korda53lt.so' });
  const box = await list.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  for (let i = 0; i < 20 && !(await lt.evaluate((r, b) => r.getBoundingClientRect().bottom <= b, box.y + box.height)); ++i)
    await page.mouse.wheel(0, 60);
  if (shots) await page.screenshot({ path: path.join(shots, 'all-modules-about-53.png') });
  // The device modules come first, in New's order: module file, the type New lists at its row,
  // the description О программе shows.
  const table = cells.slice(0, listed.length).map((r, i) => [r[0], listed[i], r[2]]);
  assert.deepEqual(table, types.map(([file, type]) => [file, type, `${kind(file)} ${type}`]));
  await about.locator('button[ctl="1"]').click();
  await about.waitFor({ state: 'detached' });
});

// A new document of the type whose New row reads TYPE, chosen with the keys: the row typed to and
// Enter.
async function newDocument(type) {
  await page.keyboard.press('Control+n');
  await choice().waitFor();
  const rows = rowsOf(choice());
  const at = (await rows.allTextContents()).map(t => t.trim()).indexOf(type);
  assert.ok(at >= 0, type);
  await rows.first().click();
  for (let i = 0; i < at; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await choice().waitFor({ state: 'detached' });
  await w.editor().locator('.tabs > .strip > [panel]').first().waitFor({ timeout: patience });
}

async function closeDocument() {
  const doc = page.locator('.window.child:not(.embedded)').last();
  await doc.locator(':scope > .titlebar .close').click();
  await doc.waitFor({ state: 'detached' });
}

// The loop pages of the types with regulators, and a caption of a coefficient field each shows.
const loopTypes = ['КОРДА-42.НТМ', 'КОРДА-42.Т', 'КОРДА-42.ТТ', 'КОРДА-46.Т', 'КОРДА-МТ.Т', 'КОРДА-53.2ЛН', 'КОРДА-53.ТТ',
  'КОРДА-53.ТТ, версия ПО 1.00'];
const symbols = ['Ко', 'Кп', 'Ти, с', 'Тд, с'];

for (const type of loopTypes) {
  test(`the loop page of ${type} writes the regulator symbols in Cyrillic, in its captions and tooltips`, async () => {
    await newDocument(type);
    await w.show('regs');
    const regs = w.tab('regs');
    await regs.locator('.nav :is(option, ordik-option)').first().click();
    const texts = await regs.evaluate(root => ({
      captions: [...root.querySelectorAll('label')].map(l => l.textContent.replace(/\s+/g, ' ').trim()),
      tips: [...root.querySelectorAll('[title]')].map(e => e.getAttribute('title')),
    }));
    for (const s of symbols) assert.ok(texts.captions.includes(s), `${s} among ${texts.captions.join(' | ')}`);
    // A Latin K or T that starts a Russian word; «Fвкл», «ПВmin» and «ПВmax» keep their own letters.
    const mixed = [...texts.captions, ...texts.tips].filter(t => /(?<![A-Za-z])[KT][а-яё]/.test(t));
    assert.deepEqual(mixed.filter(t => !/^Tфильтрации|^Tхода/.test(t)), []);
    // The coefficient groups, scrolled to with the mouse wheel, as the user reads them.
    const kp = regs.locator('label', { hasText: /^Кп$/ }).first();
    const panel = await regs.locator('.editor').first().boundingBox();
    await page.mouse.move(panel.x + panel.width / 2, panel.y + panel.height / 2);
    for (let i = 0; i < 20 && !(await kp.evaluate(l => l.getBoundingClientRect().bottom <= innerHeight - 30)); ++i)
      await page.mouse.wheel(0, 200);
    await w.screenshot(`all-modules-regs-${loopTypes.indexOf(type)}.png`);
    await closeDocument();
  });
}

test('the КОРДА-53.ЛТ inputs page names its input groups whole, a blank before the kind', async () => {
  await newDocument('КОРДА-53.ЛТ, версия ПО 2.00');
  await w.show('inputs');
  const inputs = w.tab('inputs');
  const groups = inputs.locator('.nav > :is(option, ordik-option) > caption');
  await groups.first().waitFor();
  const looks = await groups.evaluateAll(cs => cs.map(c => {
    const r = c.getBoundingClientRect();
    const nav = c.closest('.nav').getBoundingClientRect();
    const text = document.createRange();
    text.selectNodeContents(c);
    const t = text.getBoundingClientRect();
    return { text: c.textContent.trim(), whole: c.scrollWidth <= c.clientWidth + 0.5 && t.right <= r.right + 0.5 && t.right <= nav.right + 0.5 };
  }));
  if (shots) await page.screenshot({ path: path.join(shots, 'all-modules-lt-inputs.png') });
  assert.ok(looks.length >= 4, JSON.stringify(looks));
  for (const g of looks) {
    assert.match(g.text, /^Входной модуль \d\d \(.+\)$/);
    assert.ok(g.whole, `${g.text} is cut`);
  }
  assert.equal(looks[0].text, 'Входной модуль 01 (5 - 8 универсальных (У1))');
  // A closed group opened by the mouse shows its inputs below its wrapped caption.
  await groups.nth(1).click();
  const first = inputs.locator('.nav > :is(option, ordik-option)').nth(1).locator(':scope > :is(option, ordik-option)').first();
  await first.waitFor({ state: 'visible' });
  const [caption, input] = [await groups.nth(1).boundingBox(), await first.boundingBox()];
  assert.ok(input.y >= caption.y + caption.height - 0.5, JSON.stringify([caption, input]));
  if (shots) await page.screenshot({ path: path.join(shots, 'all-modules-lt-inputs-open.png') });
  await closeDocument();
});
