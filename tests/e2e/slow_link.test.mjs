// Browser test of typing over a slow link: the page reaches the program through a relay that
// holds every chunk 75 or 150 ms each way. On the calculated channels page of a КОРДА-46.Т
// document the user clicks «Наименование», types 12 characters, clicks the formula and types 12
// more, twenty times: every key lands in the field it was typed in, the focus stays where the
// user put it, the program holds the texts, the page is marked unanswered while inputs are out,
// and once the program has answered it is not and says nothing more.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { skipUnlessReady } from './harness.mjs';
import { slowSession } from './link_probe.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const runs = 20;
// One delay a run when ORDIK_SLOW_DELAY gives it (CTest runs the two side by side).
const delays = process.env.ORDIK_SLOW_DELAY ? [Number(process.env.ORDIK_SLOW_DELAY)] : [75, 150];
let slow;
let page;

before(async () => {
  slow = await slowSession('ordik-slow-link-e2e-', delays[0]);
  page = slow.page;
});

after(async () => {
  await slow?.close();
});

const named = name => slow.named(name);
const textOf = el => el.evaluate(e => e.value ?? e.textContent);

// What the page shows of the NAMES fields at each quiet moment: where its focus is, where the
// program's is, the fields' texts.
async function watch(names) {
  const els = await Promise.all(names.map(n => named(n).elementHandle()));
  await page.evaluate(([fields, names]) => {
    const deep = () => {
      let a = document.activeElement;
      while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
      return a;
    };
    window.probe.look = () => ({
      focus: deep()?.getAttribute('name') ?? '',
      programFocus: fields.filter(e => (e.getAttribute('data-state') || '').split(' ').includes('focus')).map(e => e.getAttribute('name')),
      ...Object.fromEntries(fields.map((e, i) => [names[i], e.value ?? e.textContent])),
    });
  }, [els, names]);
}

// Until every input sent is answered.
const answered = () => page.waitForFunction(() => window.probe.acked >= window.probe.last());

async function clear(field) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
}

async function scenario(delay, run) {
  const pos = named('pos');
  const formula = named('formula');
  const cleared = await page.evaluate(() => window.probe.sent.length);
  await clear(pos);
  await clear(formula);
  await answered();
  assert.deepEqual([await textOf(pos), await textOf(formula)], ['', ''],
    `run ${run}: the fields were cleared; sent ${JSON.stringify(await page.evaluate(i => window.probe.sent.slice(i), cleared))}`);

  const name = `N${String(run).padStart(2, '0')}-abcdefgh`;
  const text = `I${run % 4 + 1}+I2*3-I4/2`;
  const from = await page.evaluate(() => window.probe.sent.length);
  await pos.click();
  await page.keyboard.type(name);
  await formula.click();
  await page.keyboard.type(text);
  const last = await page.evaluate(() => window.probe.last());
  await page.waitForFunction(n => window.probe.quiet.some(q => q.acked >= n), last);
  // When the program has answered the last input, one round trip after it went.
  const settled = await page.evaluate(n => window.probe.quiet.find(q => q.acked >= n), last);
  const want = { focus: 'formula', programFocus: ['formula'], pos: name, formula: text };
  const { focus, programFocus, pos: shownName, formula: shownText } = settled;
  assert.deepEqual({ focus, programFocus, pos: shownName, formula: shownText }, want, `${delay} ms, run ${run}: when answered`);
  assert.equal(settled.unanswered, false, `${delay} ms, run ${run}: the page no longer marked unanswered`);
  // The page told the program of the two focuses the user gave and of nothing else.
  const ids = [await pos.getAttribute('data-node'), await formula.getAttribute('data-node')].map(Number);
  const sent = await page.evaluate(i => window.probe.sent.slice(i), from);
  assert.deepEqual(sent.filter(m => m.t === 'focus').map(m => m.n), ids, `${delay} ms, run ${run}: focus messages`);
  assert.ok(sent.filter(m => m.seq).every(m => m.unanswered), `${delay} ms, run ${run}: marked unanswered while inputs are out`);
  const keys = sent.filter(m => m.t === 'key');
  assert.deepEqual([keys.filter(m => m.n === ids[0]).map(m => m.key).join(''), keys.filter(m => m.n === ids[1]).map(m => m.key).join('')],
    [name, text], `${delay} ms, run ${run}: each key named its field`);

  // Two more round trips: no focus goes back and forth, nothing moves.
  const count = await page.evaluate(() => window.probe.sent.length);
  await page.waitForTimeout(4 * delay + 100);
  const later = await page.evaluate(i => window.probe.sent.slice(i), count);
  assert.deepEqual(later.filter(m => m.t !== 'sizes'), [], `${delay} ms, run ${run}: sent after the answer`);
  const now = await page.evaluate(() => window.probe.look());
  assert.deepEqual(now, want, `${delay} ms, run ${run}: after two more round trips`);
}

// The three fields of the value range of a formula channel, in Tab order.
const range = ['low', 'high', 'init'];

async function retypeField(name, text) {
  await clear(named(name));
  await page.keyboard.type(text);
}

// A field clicked at its end, so that the caret stands after its text.
async function clickAtEnd(field) {
  const b = await field.boundingBox();
  await field.click({ position: { x: b.width - 4, y: b.height / 2 } });
}

// "234" Tab "876" Tab "345" typed at a typist's pace from the end of Ymin, then Shift+Tab, two
// Backspaces and "5": each key lands in the field that had the focus in the page when it was
// typed, goes out named for it, and the focus stays where the last Tab put it.
async function tabBurst(delay, run) {
  await retypeField('low', '1');
  await retypeField('high', '9');
  await retypeField('init', '2');
  await answered();
  await clickAtEnd(named('low'));
  await answered();
  const from = await page.evaluate(() => window.probe.sent.length);
  const pace = { delay: 40 };
  await page.keyboard.type('234', pace);
  await page.keyboard.press('Tab', pace);
  await page.keyboard.type('876', pace);
  await page.keyboard.press('Tab', pace);
  await page.keyboard.type('345', pace);
  await page.keyboard.press('Shift+Tab', pace);
  await page.keyboard.press('Backspace', pace);
  await page.keyboard.press('Backspace', pace);
  await page.keyboard.type('5', pace);
  const last = await page.evaluate(() => window.probe.last());
  await page.waitForFunction(n => window.probe.quiet.some(q => q.acked >= n), last);
  const want = { focus: 'high', programFocus: ['high'], low: '1234', high: '985', init: '2345' };
  const settled = await page.evaluate(n => window.probe.quiet.find(q => q.acked >= n), last);
  const { focus, programFocus, low, high, init } = settled;
  assert.deepEqual({ focus, programFocus, low, high, init }, want, `${delay} ms, run ${run}: when answered`);
  const ids = await Promise.all(range.map(async n => Number(await named(n).getAttribute('data-node'))));
  const sent = await page.evaluate(i => window.probe.sent.slice(i), from);
  const typed = ids.map(id => sent.filter(m => m.t === 'key' && m.n === id).map(m => m.key === 'Tab' ? (m.shift ? '<' : '>') : m.key === 'Backspace' ? '^' : m.key).join(''));
  assert.deepEqual(typed, ['234>', '876>^^5', '345<'], `${delay} ms, run ${run}: each key named its field`);
  assert.deepEqual(sent.filter(m => m.t === 'focus'), [], `${delay} ms, run ${run}: no focus but the Tabs`);
  // A round trip more: the program's answers to the Tabs moved nothing.
  await page.waitForTimeout(2 * delay + 100);
  const now = await page.evaluate(() => window.probe.look());
  assert.deepEqual(now, want, `${delay} ms, run ${run}: a round trip later`);
}

// The document holds TEXTS in the range fields: the channel shown again from it shows them.
async function documentHolds(texts) {
  const nav = named('nav');
  await nav.locator('option[value="1"]').click();
  await page.waitForFunction(el => el.value !== '1234', await named('low').elementHandle());
  await nav.locator('option[value="0"]').click();
  await page.waitForFunction(([fields, want]) => fields.every((f, i) => f.value === want[i]),
    [await Promise.all(range.map(n => named(n).elementHandle())), texts]);
}

for (const delay of delays) {
  test(`${runs} runs of typing into two fields through a link ${delay} ms each way land exactly`, async () => {
    if (delay !== delays[0]) {
      // A page of its own through another relay takes the program over.
      await slow.through(delay);
      page = slow.page;
    }
    await slow.showCalcs();
    await watch(['pos', 'formula']);
    for (let run = 1; run <= runs; ++run) await scenario(delay, run);
    // The document holds the last run's texts: the channel shown again from it shows them.
    const want = [`N${runs}-abcdefgh`, `I${runs % 4 + 1}+I2*3-I4/2`];
    const nav = named('nav');
    await nav.locator('option[value="1"]').click();
    await page.waitForFunction(([el, name]) => el.value !== name, [await named('pos').elementHandle(), want[0]]);
    await nav.locator('option[value="0"]').click();
    await page.waitForFunction(([p, f, [name, text]]) => p.value === name && f.textContent === text,
      [await named('pos').elementHandle(), await named('formula').elementHandle(), want]);
  });
  test(`${runs} runs of "234" Tab "876" Tab "345" Shift+Tab through a link ${delay} ms each way land exactly`, async () => {
    await watch(range);
    for (let run = 1; run <= runs; ++run) await tabBurst(delay, run);
    await documentHolds(['1234', '985', '2345']);
  });
}
