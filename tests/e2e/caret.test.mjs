// Browser test of the caret a user sets with the mouse in a text field of the real program
// (beside the КОРДА-46.Т, КОРДА-53.2ЛН and КОРДА-42.НТМ modules): on a one-line field, the formula
// of each family's calculated channel, an output formula and the file name of the save dialog, a
// click between two characters (found from the page's own layout of the text), a pause and keys;
// a double click on a word and keys; a drag over characters and keys. The keys land where the
// mouse put the caret, in the page and in the program, with no delay on the link and through a
// relay that holds it 75 and 150 ms each way.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  launchBrowser, moduleProgram, newDocumentOfType, passValidation, settled, skipUnlessReady, startOrdik, editorWindow,
} from './harness.mjs';
import { watchLink } from './link_probe.mjs';
import { startRelay } from './relay.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

let work;
let program;
let context;
let page;
const relays = [];

// A page of its own reaching the program through a relay that holds the link DELAY ms each way;
// it takes the program over from the page before.
async function pageThrough(delay) {
  const url = new URL(program.url);
  let to = program.url;
  if (delay) {
    const relay = await startRelay(Number(url.port), delay);
    relays.push(relay);
    to = relay.url(program.url);
  }
  const next = await context.newPage();
  await next.setViewportSize({ width: 1280, height: 800 });
  await next.addInitScript(watchLink);
  await next.goto(to);
  await page?.close();
  page = next;
  await page.locator('.window.main menu.menubar').waitFor();
}

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-caret-e2e-'));
  const settings = path.join(work, 'settings');
  fs.mkdirSync(settings);
  const bin = moduleProgram(path.join(work, 'bin'), ['korda46t', 'korda53_2ln', 'korda42ntm']);
  program = await startOrdik(bin, { cwd: work, settings });
  context = await launchBrowser();
  await pageThrough(0);
});

after(async () => {
  program?.child.kill('SIGTERM');
  await context?.close();
  for (const r of relays) await r.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

// The point in the page between the characters AT-1 and AT of FIELD's text (x), and the middle of
// the character AT (middle), as the page lays the text out: a form field's text is laid out again
// in a copy of the field at its place.
function caretPoint(field, at) {
  return field.evaluate((el, i) => {
    const formField = el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement;
    let holder = el;
    let copy = null;
    if (formField) {
      const s = getComputedStyle(el);
      const r = el.getBoundingClientRect();
      copy = document.createElement('div');
      for (const p of ['font', 'letterSpacing', 'padding', 'borderStyle', 'borderWidth', 'boxSizing', 'textIndent', 'lineHeight'])
        copy.style[p] = s[p];
      Object.assign(copy.style, {
        position: 'fixed', left: `${r.left - el.scrollLeft}px`, top: `${r.top - el.scrollTop}px`, width: `${r.width}px`,
        whiteSpace: el instanceof HTMLInputElement ? 'pre' : 'pre-wrap', visibility: 'hidden', margin: '0',
      });
      copy.textContent = el.value;
      document.body.append(copy);
      holder = copy;
    }
    const text = holder.firstChild;
    const range = document.createRange();
    const box = k => { range.setStart(text, k); range.setEnd(text, k + 1); return range.getBoundingClientRect(); };
    const before = box(i - 1);
    const after = box(i);
    copy?.remove();
    const y = (after.top + after.bottom) / 2;
    const r = el.getBoundingClientRect();
    // Within the field as it shows: an input keeps its line in its middle.
    return { x: (before.right + after.left) / 2, middle: (after.left + after.right) / 2, y: el instanceof HTMLInputElement ? r.top + r.height / 2 : y };
  }, at);
}

const textOf = field => field.evaluate(e => e.value ?? e.textContent);
// The field's text as the program last sent it.
const programText = field => field.evaluate(e => window.probe.values.get(Number(e.getAttribute('data-node'))));

// Gives FIELD the text TEXT, key by key, and leaves it; the program has answered.
async function fill(field, text, away) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await away.click();
  await settled(page);
  assert.equal(await textOf(field), text);
}

// The gestures on FIELD holding TEXT, each from another field AWAY: the keys land where the
// mouse put the caret or the selection, in the page and in the program.
// KEYS: typed after each gesture, or one text for each of the three.
async function gestures(what, field, away, { text, click, word, drag, keys }) {
  const [clickKeys, wordKeys, dragKeys] = Array.isArray(keys) ? keys : [keys, keys, keys];
  const pause = () => page.waitForTimeout(400);
  const check = async (want, gesture) => {
    await settled(page);
    assert.equal(await textOf(field), want, `${what}, ${gesture}: the page`);
    assert.equal(await programText(field), want, `${what}, ${gesture}: the program`);
  };
  // A click between two characters.
  await fill(field, text, away);
  let p = await caretPoint(field, click);
  await page.mouse.click(p.x, p.y);
  await pause();
  await page.keyboard.type(clickKeys);
  await check(text.slice(0, click) + clickKeys + text.slice(click), `click at ${click}`);
  // A double click on a word: the word is replaced.
  await fill(field, text, away);
  p = await caretPoint(field, word[0]);
  await page.mouse.dblclick(p.middle, p.y);
  await pause();
  await page.keyboard.type(wordKeys);
  await check(text.slice(0, word[0]) + wordKeys + text.slice(word[1]), 'double click');
  // A drag from one place to another: the characters between are replaced.
  await fill(field, text, away);
  const from = await caretPoint(field, drag[0]);
  const to = await caretPoint(field, drag[1]);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, to.y, { steps: 3 });
  await pause();
  await page.mouse.move(to.x, to.y, { steps: 3 });
  await page.mouse.up();
  await pause();
  await page.keyboard.type(dragKeys);
  await check(text.slice(0, drag[0]) + dragKeys + text.slice(drag[1]), 'drag');
}

// The calculated channel 1 of the document of TYPE, on and a formula channel; its page.
async function calcChannel(w, caption) {
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pickInGroup(calcs, 0, caption);
  await w.setEnabled(calcs, true);
  await w.until(async () => !(await w.disabled(w.named(calcs, 'formula_set'))), 'the formula block enabled');
  return calcs;
}

// The document window shown closed, its changes not kept.
async function closeDocument() {
  const doc = page.locator('.window.child:not(.embedded)');
  await doc.locator(':scope > .titlebar .close').click();
  const box = page.locator('.window.dialog', { has: page.locator('.message-box') });
  await box.locator('.buttons button', { hasText: 'Нет' }).click();
  await doc.waitFor({ state: 'detached' });
}

for (const delay of [0, 75, 150]) {
  test(`a caret set with the mouse takes the keys, ${delay} ms each way`, async () => {
    if (delay) await pageThrough(delay);
    const w = editorWindow(page, '');

    await newDocumentOfType(page, 'КОРДА-46.Т');
    let calcs = await calcChannel(w, 'Р1');
    const pos = w.named(calcs, 'pos');
    const formula = w.named(calcs, 'formula');
    await gestures('КОРДА-46.Т, «Наименование»', pos, formula,
      { text: 'Котел ТП12', click: 3, word: [6, 10], drag: [1, 4], keys: 'Ж9' });
    await gestures('КОРДА-46.Т, the formula', formula, pos,
      { text: 'I2+I3*ABS(I4)', click: 2, word: [6, 9], drag: [3, 5], keys: '*4' });
    // An output's formula typed in by hand.
    await w.show('outputs');
    const outputs = w.tab('outputs');
    await w.pickInGroup(outputs, 54, 'Выход W01');
    await w.setEnabled(outputs, true);
    await gestures('КОРДА-46.Т, an output formula', w.named(outputs, 'formula1'), w.named(outputs, 'pos'),
      { text: '(Сетевой 5 и Сетевой 6)', click: 9, word: [11, 12], drag: [9, 10], keys: ['1', 'или', '7'] });
    // The file name of the save dialog.
    await page.keyboard.press('Control+s');
    await passValidation(page);
    const dialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
    const name = dialog.locator('[ctl="1152"]');
    await name.waitFor();
    await gestures('the save dialog, the file name', name, dialog.locator('[ctl="1136"], [ctl="1148"]').first(),
      { text: 'kotel-12 first', click: 5, word: [9, 14], drag: [1, 3], keys: 'xy' });
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    await closeDocument();

    await newDocumentOfType(page, 'КОРДА-53.2ЛН');
    calcs = await calcChannel(w, 'Р01');
    await gestures('КОРДА-53.2ЛН, the formula', w.named(calcs, 'formula'), w.named(calcs, 'pos'),
      { text: 'P2+P3*ABS(P4)', click: 2, word: [6, 9], drag: [3, 5], keys: '*4' });
    await closeDocument();

    await newDocumentOfType(page, 'КОРДА-42.НТМ');
    calcs = await calcChannel(w, 'Р1');
    await gestures('КОРДА-42.НТМ, the formula', w.named(calcs, 'formula'), w.named(calcs, 'pos'),
      { text: 'i2+i3*abs(i4)', click: 2, word: [6, 9], drag: [3, 5], keys: '*4' });
    await closeDocument();
  });
}
