// Browser test of the output formulas of one type of each family in the real program (beside the
// КОРДА-46.Т, КОРДА-53.2Л, КОРДА-42.ВТ, КОРДА-77 and КОРДА-77.ЛМ modules), at 1280 x 800: a
// formula that does not parse stops Ctrl+S at its output with one message that names it, the
// focus in the refused text, the text and the page's other edits kept and no file written, then
// mended and saved with them; a
// 243-character formula wraps inside its box, within the window, and so does the state line of a
// long calculated-channel formula. Looked at by screenshot.
import { test, before, beforeEach, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  answerClosing, answerBox, editorWindow, layoutFaults, newDocumentOfType, openModule, saveDocument, settled, skipUnlessReady,
} from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-formulas-e2e-', ['korda46t', 'korda53_2l', 'korda42vt', 'korda77', 'korda77lm']);
  page = session.page;
  w = editorWindow(page);
});

after(async () => {
  await session?.close();
});

const two = i => String(i).padStart(2, '0');
const terms = (term, n, op) => Array.from({ length: n }, (_, i) => term(i + 1)).join(` ${op} `);
// Two brackets of twelve operands each in the kind a new output has, or one of twenty where the
// formula has one bracket: 243 characters or more (243 on КОРДА-42.ВТ).
const twoBrackets = (term, inner = 'и', outer = 'или') => `(${terms(term, 12, inner)}) ${outer} (${terms(term, 12, inner)})`;
const oneBracket = term => `(${terms(term, 20, 'и')})`;
// Each family's first output (its list key and caption) and a long formula of its language.
const families = [
  { type: 'КОРДА-46.Т', shot: 'k46t', key: 54, caption: 'Выход W01', condition: ' срабатывания', long: oneBracket(i => `Сетевой ${i}`) },
  { type: 'КОРДА-53.2Л', shot: 'k53-2l', key: 340, caption: 'W1.01', long: twoBrackets(i => `Вход 01.${two(i)}`, 'или', 'и') },
  { type: 'КОРДА-42.ВТ', shot: 'k42vt', key: 42, caption: 'Выход W01', long: twoBrackets(i => `Вход ${two(i)}`) },
  { type: 'КОРДА-77', shot: 'k77', key: 97, caption: 'Выход W01', long: twoBrackets(i => `Вход ${two(i)}`) },
  { type: 'КОРДА-77.ЛМ', shot: 'k77lm', key: 122, caption: 'Выход W1.01', condition: ' срабатывания', long: oneBracket(i => `Сетевой ${i}`) },
];

const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });
const shownDialogs = () => page.locator('.window.dialog:not([hidden])').count();

// What a test that failed left: its boxes answered, its document closed unsaved.
beforeEach(async () => {
  for (let i = 0; i < 5 && await shownDialogs(); ++i) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(200);
  }
  const doc = page.locator('.window.child:not(.embedded)');
  if (!(await doc.count())) return;
  await doc.locator(':scope > .titlebar .close').click();
  await answerClosing(page, doc, 'Нет');
});

// The document window shown closed, its changes not kept.
async function closeDocument({ saved = false } = {}) {
  const doc = page.locator('.window.child:not(.embedded)');
  await doc.locator(':scope > .titlebar .close').click();
  if (!saved) await answerBox(page, 'Нет');
  await doc.waitFor({ state: 'detached' });
}

// A new document of TYPE on its outputs page, its first output shown and switched on where the
// page has the box; the page.
async function firstOutput({ type, key, caption }) {
  await newDocumentOfType(page, type);
  await w.show('outputs');
  const outputs = w.tab('outputs');
  await w.pickInGroup(outputs, key, caption);
  if (await outputs.locator('[name="enabled"]').count()) await w.setEnabled(outputs, true);
  return outputs;
}

for (const family of families) {
  test(`${family.type}: a formula that does not parse stops the save at its output`, async () => {
    const outputs = await firstOutput(family);
    const enabled = outputs.locator('[name="enabled"]');
    const pos = w.named(outputs, 'pos');
    await w.typeInto(pos, 'Nasos');
    const formula = w.named(outputs, 'formula1');
    await w.typeInto(formula, 'I1+*(2');
    await w.until(async () => (await w.named(outputs, 'fstate1').textContent()).trim() === 'ошибка', 'marked');
    const files = fs.readdirSync(session.docs);
    await page.keyboard.press('Control+s');
    await messageBox().waitFor();
    assert.ok((await w.states(formula)).includes('focus'), 'the focus in the refused formula');
    await w.screenshot(`formulas-${family.shot}-refusal.png`);
    const option = (await outputs.locator(`.nav [value="${family.key}"]`).textContent()).trim();
    assert.equal(await answerBox(page, 'OK'), `${option}: Синтаксическая ошибка в формуле${family.condition ?? ''}: "I1+*(2"`);
    // The save went no further: no second message, no validation list, no file dialog; the page
    // as typed.
    await settled(page);
    assert.equal(await shownDialogs(), 0);
    assert.equal(await w.valueOf(formula), 'I1+*(2');
    assert.equal(await w.valueOf(pos), 'Nasos');
    if (await enabled.count()) assert.ok(await w.checked(enabled.first()), 'the output still on');
    await w.screenshot(`formulas-${family.shot}-refused-save.png`);
    // The keys go on into the field.
    await page.keyboard.press('End');
    await page.keyboard.type(')');
    await w.until(async () => (await w.valueOf(formula)) === 'I1+*(2)', 'typed on');
    assert.deepEqual(fs.readdirSync(session.docs), files, 'no file written');
    // Mended, the output is saved with the page's other edits.
    await w.typeInto(formula, family.long);
    const saved = fs.readFileSync(await saveDocument(page, session.docs, family.shot), 'utf8');
    assert.ok(saved.includes('Nasos'), 'the name typed is saved');
    await closeDocument({ saved: true });
  });

  test(`${family.type}: a 243-character formula wraps inside the window`, async () => {
    const outputs = await firstOutput(family);
    const formula = w.named(outputs, 'formula1');
    await w.typeInto(formula, family.long);
    await w.until(async () => (await w.named(outputs, 'fstate1').textContent()).trim() === '', 'the formula parses');
    const shape = await formula.evaluate(e => ({ scroll: e.scrollWidth, client: e.clientWidth, right: e.getBoundingClientRect().right }));
    assert.ok(shape.scroll <= shape.client + 1, `the text wraps: ${JSON.stringify(shape)}`);
    assert.ok(shape.right <= 1280, `inside the window: ${JSON.stringify(shape)}`);
    assert.deepEqual(await layoutFaults(outputs, '.editor', ['label', 'widget', 'input', 'button', 'legend', 'fieldset']), []);
    await w.screenshot(`formulas-${family.shot}-long.png`);
    await closeDocument();
  });
}

test('КОРДА-46.Т: the state line of a long calculated-channel formula wraps inside the window', async () => {
  await newDocumentOfType(page, 'КОРДА-46.Т');
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pickInGroup(calcs, 0, 'Р1');
  await w.setEnabled(calcs, true);
  const formula = w.named(calcs, 'formula');
  const terms = Array.from({ length: 40 }, (_, i) => `I${i + 1}`).join('+');
  await w.typeInto(formula, `${terms}+*(2`);
  const state = w.named(calcs, 'formula_state');
  await w.until(async () => (await state.textContent()).length > 60, async () => `an error line: ${await state.textContent()}`);
  assert.deepEqual(await layoutFaults(calcs, '.editor', ['label', 'widget', 'input', 'button', 'legend', 'fieldset', 'p']), []);
  const right = await calcs.locator('legend', { hasText: 'Задание формулы' }).evaluate(e => e.closest('fieldset').getBoundingClientRect().right);
  assert.ok(right <= 1280, `«Задание формулы» ends at ${right}`);
  const line = await state.evaluate(e => ({ scroll: e.scrollWidth, client: e.clientWidth, right: e.getBoundingClientRect().right }));
  assert.ok(line.scroll <= line.client + 1 && line.right <= 1280, `the state line wraps: ${JSON.stringify(line)}`);
  // The panel scrolled down to the line, as with the wheel.
  await calcs.locator('.editor').hover();
  await page.mouse.wheel(0, 400);
  await w.until(async () => state.evaluate(e => e.getBoundingClientRect().bottom <= 780), 'the line in view');
  await w.screenshot('formulas-k46t-calc-state.png');
  await closeDocument();
});
