// Browser test of pastes into number fields, as the browser's menu pastes (a paste event that brings
// the text, no keys), in the real program beside a module of each family: a field takes what its
// keys typed would leave, a point as the decimal comma where the field has decimals; a whole-number
// field refuses a pasted real and keeps its number. After each paste the field, the saved file and
// «Проверить конфигурацию» agree: a refused paste changes none of them.
import { test, before, after, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  answerClosing, editorWindow, newDocumentOfType, openModule, saveDocument, savedAgain, settled, skipUnlessReady,
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-paste-e2e-', ['korda46t', 'korda_mt_t', 'korda53_2l', 'korda42ntm', 'korda77']);
  page = session.page;
  w = editorWindow(page);
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });
const validation = () => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });

beforeEach(async () => {
  const doc = documentWindow();
  if (!(await doc.count())) return;
  await doc.first().locator(':scope > .titlebar .close').click();
  await answerClosing(page, doc.first(), 'Нет');
});

const text = el => el.evaluate(e => e.value ?? e.textContent);

// The field's whole text selected and TEXT pasted over it as the browser's menu pastes.
async function paste(field, pasted) {
  await field.click();
  await page.keyboard.press('Control+A');
  await settled(page);
  await field.evaluate((el, t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    el.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true, composed: true }));
  }, pasted);
  await settled(page);
  await page.keyboard.press('Tab');
  await settled(page);
}

// What «Проверить конфигурацию» (F2) says: its box's text, or the rows of its list.
async function checked() {
  await page.keyboard.press('F2');
  await Promise.race([messageBox().waitFor(), validation().waitFor()]);
  if (await messageBox().count()) {
    const said = await messageBox().locator('.message-box .text').textContent();
    await messageBox().locator('.buttons button[ctl="1"]').click();
    await messageBox().waitFor({ state: 'detached' });
    return said;
  }
  await validation().locator('.row').first().waitFor();
  const rows = (await validation().locator('.row').allTextContents()).join('\n');
  await page.keyboard.press('Escape');
  await validation().waitFor({ state: 'detached' });
  return rows;
}

const count = (s, part) => s.split(part).length - 1;

// A field of each family; OPEN shows it. Each step pastes a text and names what the field then
// shows and saves (SAVED as the file writes it; none: refused, the file stays as it was) and what
// the check then names (NAMED; none: it says what it said for the new document).
const fields = [
  { type: 'КОРДА-46.Т', tab: 'general', name: 'light_level', attr: 'light_level',
    steps: [{ pasted: '2.5' }, { pasted: '2,5' }, { pasted: '13' }, { pasted: '7', shows: '7', saved: '7' }] },
  { type: 'КОРДА-46.Т', tab: 'network', name: 'net_number_korbus',
    steps: [{ pasted: '2.5' }, { pasted: '12', shows: '12', saved: '12' }] },
  { type: 'КОРДА-46.Т', tab: 'inputs', name: 'm', attr: 'm', within: 'div[name="analog"]',
    open: async tab => {
      await tab.locator('.nav option', { hasText: 'Вход I02' }).click();
      await tab.locator('h1.caption', { hasText: 'Вход I02' }).waitFor();
      await w.setEnabled(tab, true);
    },
    steps: [{ pasted: '1,5' }, { pasted: '1.5' }, { pasted: '-15', shows: '-15', saved: '-15' }] },
  { type: 'КОРДА-46.Т', tab: 'calcs', name: 'low', attr: 'low',
    open: async tab => { await w.pickInGroup(tab, 0, 'Расчетный канал'); await w.setEnabled(tab, true); },
    // The initial value then lies below the scale: the check names the low end the field shows.
    steps: [{ pasted: '2.5', shows: '2,5', saved: '2.5', named: '[2,5 .. 100]' },
      { pasted: '3,25', shows: '3,25', saved: '3.25', named: '[3,25 .. 100]' }] },
  { type: 'КОРДА-МТ.Т', tab: 'general', name: 'light_level', attr: 'light_level',
    steps: [{ pasted: '2.5' }, { pasted: '9', shows: '9', saved: '9' }] },
  { type: 'КОРДА-53.2Л', tab: 'network', name: 'net_number',
    steps: [{ pasted: '2.5' }, { pasted: '2,5' }, { pasted: '17', shows: '17', saved: '17' }] },
  { type: 'КОРДА-42.НТМ', tab: 'general', name: 'light_value',
    steps: [{ pasted: '2.5' }, { pasted: '11', shows: '11', saved: '11' }] },
  { type: 'КОРДА-77', tab: 'general', name: 'net_number',
    steps: [{ pasted: '2.5' }, { pasted: '23', shows: '23', saved: '23' }] },
];

let saves = 0;
for (const t of fields) {
  test(`${t.type} ${t.tab}: «${t.name}» takes a paste as its keys typed`, async () => {
    await newDocumentOfType(page, t.type);
    await documentWindow().first().waitFor();
    const file = await saveDocument(page, session.docs, `paste-${++saves}`);
    await w.show(t.tab);
    const tab = w.tab(t.tab);
    if (t.open) await t.open(tab);
    const field = w.named(t.within ? tab.locator(t.within) : tab, t.name);
    await w.until(async () => !(await field.isDisabled()) && !(await w.disabled(field)), `«${t.name}» takes input`);
    let shown = await text(field);
    let saved = await savedAgain(page, file);
    const check = await checked();
    for (const step of t.steps) {
      const what = `«${step.pasted}» pasted`;
      await paste(field, step.pasted);
      const written = await savedAgain(page, file);
      if (step.shows === undefined) {
        assert.equal(await text(field), shown, `${what}: the field keeps its text`);
        assert.equal(written, saved, `${what}: the document stays as it was`);
      } else {
        assert.equal(await text(field), step.shows, what);
        const pair = `${t.attr ?? ''}="${step.saved}"`;
        assert.ok(count(written, pair) > count(saved, pair), `${what}: the document holds ${pair}`);
        shown = step.shows;
        saved = written;
      }
      const now = await checked();
      if (step.named) assert.ok(now.includes(step.named), `${what}: the check names ${step.named}: ${now}`);
      else assert.equal(now, check, `${what}: the check says what it said`);
    }
    await w.screenshot(`paste-${t.tab}-${saves}.png`);
  });
}
