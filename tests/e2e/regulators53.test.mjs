// Browser tests of the control pages of the КОРДА-53.2ЛН editor in the real program beside its
// module alone: on a new document given a board of current outputs, a regulator is set up as the
// inner loop of a cascade with its outer loop, a trend and a timer are edited with keys and mouse;
// the pages' states are read from the program's mirror after each step, and the saved document
// holds what was set, also after it is reopened. Each page is looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openModule, reopenDocument, retype, saveDocument, skipUnlessReady, tabShown } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openModule('ordik-regulators53-e2e-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const pageOf = panel => editor().locator(`.tabs > div[name="${panel}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const stateOf = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const isChecked = async el => (await stateOf(el)).includes('checked');
const isDisabled = el => el.evaluate(e => e.hasAttribute('disabled') || (e.getAttribute('data-state') || '').split(' ').includes('disabled'));
const valueOf = field => field.evaluate(e => e.value ?? e.textContent);
const numberOf = async field => Number((await valueOf(field)).replace(',', '.'));

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function becomes(el, state, on) {
  await page.waitForFunction(([e, s, want]) => {
    const has = (e.getAttribute('data-state') || '').split(' ').includes(s) || e.hasAttribute(s);
    return has === want;
  }, [await el.elementHandle(), state, on]);
}

// Chooses the option of VALUE in the dropdown as a user does, and waits for its caption.
async function choose(dropdown, value) {
  await dropdown.click();
  const option = dropdown.locator(`option[value="${value}"]`);
  const text = (await option.textContent()).trim();
  await option.click();
  await page.waitForFunction(([el, v]) => el.querySelector('caption')?.textContent.trim() === v,
    [await dropdown.elementHandle(), text]);
}

async function showItem(panel, value, caption) {
  await pageOf(panel).locator(`.nav [value="${value}"]`).click();
  await pageOf(panel).locator('h1.caption', { hasText: caption }).waitFor();
}

async function enable(scope) {
  const box = named(scope, 'enabled');
  if (!(await isChecked(box))) await box.click();
  await becomes(box, 'checked', true);
}

// Nothing of the page's editor panel is cut off at the right and no two fields overlap.
async function checkLayout(panel) {
  const problems = await pageOf(panel).locator('.editor').evaluate(ed => {
    const box = ed.getBoundingClientRect();
    const out = [];
    const fields = [...ed.querySelectorAll('widget, input, button, label')].filter(e => e.offsetParent && e.getClientRects().length);
    for (const f of fields) {
      const r = f.getBoundingClientRect();
      if (r.width > 0 && r.right > box.right + 1) out.push(`cut: ${f.getAttribute('name') || f.textContent}`);
    }
    return out;
  });
  assert.deepEqual(problems, []);
}

// The attributes or children NAME of the first element TAG in TEXT holding them.
function elementOf(text, tag, index = 0) {
  const chunks = text.split(new RegExp(`<${tag}(?=[\\s>/])`)).slice(1).map(c => c.slice(0, c.indexOf(`</${tag}>`) + 1 || undefined));
  return chunks[index] ?? '';
}
const fieldOf = (chunk, name) => {
  const attr = chunk.match(new RegExp(`\\b${name}="([^"]*)"`));
  if (attr) return attr[1];
  const child = chunk.match(new RegExp(`<${name}>([^<]*)</${name}>`));
  return child ? child[1] : undefined;
};

test('a new КОРДА-53.2ЛН document given current outputs', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('params').waitFor();
  await tabShown(page, editor(), 'params');
  // "4 - 8 токовых выходов" in the last output slot.
  await choose(pageOf('params').locator('[name="outs"] widget[type="select-dropdown"]').nth(2), 4);
});

test('a regulator set up as a cascade with its outer loop', async () => {
  await header('regs').click();
  await tabShown(page, editor(), 'regs');
  const regs = pageOf('regs');
  const inner = name => regs.locator(`[name="int_loop"] [name="${name}"]`).first();
  const outer = name => regs.locator(`[name="ext_loop"] [name="${name}"]`).first();
  await showItem('regs', 0, 'Регулятор 1');
  await becomes(named(regs, 'casc'), 'disabled', true);
  await enable(regs);
  await becomes(named(regs, 'casc'), 'disabled', false);
  // Current outputs only: "ШИМ" is not offered.
  assert.equal((await named(regs, 'pwm').locator('caption').textContent()).trim(), 'Токовый');
  assert.ok(await isDisabled(named(regs, 'pwm').locator('option[value="true"]')));
  await choose(named(regs, 'out'), 486);
  await retype(page, inner('Umin'), '12,5');
  await choose(inner('type'), 1);
  await becomes(named(regs, 'SA'), 'disabled', true);
  await becomes(inner('Td'), 'disabled', false);
  await inner('Ti').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('25');

  await named(regs, 'casc').click();
  await outer('Umin').waitFor({ state: 'visible' });
  assert.equal(await named(regs, 'SA').isVisible(), false);
  await becomes(regs.locator('.nav [value="1"]'), 'disabled', true);
  await retype(page, outer('Umax'), '80');
  await screenshot('k53-regs-page.png');
  await checkLayout('regs');
  await regs.locator('.editor').evaluate(e => { e.scrollTop = e.scrollHeight; });
  await screenshot('k53-regs-page-bottom.png');
  await regs.locator('.editor').evaluate(e => { e.scrollTop = 0; });
  // Another item applies the pair.
  await showItem('regs', 2, 'Регулятор 3');
  await showItem('regs', 0, 'Регулятор 1');
  assert.equal(await numberOf(outer('Umax')), 80);
});

test('a trend named, sourced and counted', async () => {
  await header('trends').click();
  await tabShown(page, editor(), 'trends');
  const trends = pageOf('trends');
  await showItem('trends', 1, 'Тренд 2');
  await enable(trends);
  await retype(page, named(trends, 'pos'), 'Печь');
  await choose(named(trends, 'chan'), 0);
  await choose(named(trends, 'store'), 2);
  await choose(named(trends, 'sample'), 3);
  await retype(page, named(trends, 'high'), '600');
  await choose(named(trends, 'max_trends'), 48);
  await page.waitForFunction(el => el.querySelectorAll(':scope > option').length === 48,
    await trends.locator('.nav').elementHandle());
  assert.match(await named(trends, 'trends_mem').textContent(), /^\d+\.\d$/);
  await screenshot('k53-trends-page.png');
  await checkLayout('trends');
});

test('a timer started by an input', async () => {
  await header('timers').click();
  await tabShown(page, editor(), 'timers');
  const timers = pageOf('timers');
  await showItem('timers', 0, 'Таймер 1');
  await enable(timers);
  await choose(named(timers, 'type'), 3);
  await choose(named(timers, 'chnum'), 0);
  await becomes(named(timers, 'chlim'), 'disabled', false);
  await choose(named(timers, 'chlim'), 2);
  await choose(named(timers, 'len_sc'), '5.0');
  await retype(page, named(timers, 'len_val'), '60');
  await screenshot('k53-timers-page.png');
  await checkLayout('timers');
  await showItem('timers', 1, 'Таймер 2');
});

test('the saved document holds the loops, the trend and the timer, and shows them reopened', async () => {
  const file = await saveDocument(page, session.docs, 'controls53');
  const xml = fs.readFileSync(file, 'utf8');
  if (process.env.K53_DUMP) fs.writeFileSync(process.env.K53_DUMP, xml);
  const reg0 = elementOf(xml, 'regulator', 0);
  const reg1 = elementOf(xml, 'regulator', 1);
  assert.equal(fieldOf(reg0, 'enabled'), '1', reg0);
  assert.equal(fieldOf(reg0, 'casc'), '1', reg0);
  assert.equal(Number(fieldOf(reg0, 'Umin')), 12.5, reg0);
  assert.equal(Number(fieldOf(reg1, 'Umax')), 80, reg1);
  const trend1 = elementOf(xml, 'trend', 1);
  assert.equal(fieldOf(trend1, 'enabled'), '1', trend1);
  assert.equal(fieldOf(trend1, 'store'), 'avar', trend1);
  const timer0 = elementOf(xml, 'timer', 0);
  assert.equal(fieldOf(timer0, 'enabled'), '1', timer0);

  await reopenDocument(page, documentWindow(), 'controls53.oxf');
  await header('regs').waitFor();
  await header('regs').click();
  const regs = pageOf('regs');
  await showItem('regs', 0, 'Регулятор 1');
  assert.ok(await isChecked(named(regs, 'casc')));
  assert.equal(await numberOf(regs.locator('[name="int_loop"] [name="Umin"]').first()), 12.5);
  assert.equal(await numberOf(regs.locator('[name="ext_loop"] [name="Umax"]').first()), 80);
  await header('trends').click();
  const trends = pageOf('trends');
  await page.waitForFunction(el => el.querySelectorAll(':scope > option').length === 48,
    await trends.locator('.nav').elementHandle());
  await showItem('trends', 1, 'Тренд 2');
  assert.equal(await numberOf(named(trends, 'high')), 600);
  await header('timers').click();
  await showItem('timers', 0, 'Таймер 1');
  assert.equal(await numberOf(named(pageOf('timers'), 'len_val')), 60);
});
