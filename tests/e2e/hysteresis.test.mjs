// Browser tests of «Ручной гистерезис, %» on «Входы» of the КОРДА-46.Т and КОРДА-53.2ЛН editors in
// the real program: 2,5 typed key by key with the decimal comma and left with Tab stays 2,5 in the
// field, on the input after another one was shown, and in the saved document.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { openModule, revealItem, saveDocument, settled, skipUnlessReady } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready) process.exit(77);

const sessions = [];
after(async () => {
  for (const s of sessions) await s.close();
});

const checked = box => box.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked') || el.checked === true || el.hasAttribute('checked'));
const enabled = el => el.evaluate(e => !(e.getAttribute('data-state') || '').split(' ').includes('disabled') && e.disabled !== true);
const valueOf = field => field.evaluate(el => el.value ?? el.textContent);

// MODULE's new document: on «Входы» the analog input of KEY (of BLOCK) in use, its manual
// hysteresis ticked and 2,5 typed key by key, then Tab.
async function typeHysteresis(module, key, block) {
  const session = await openModule(`ordik-hyster-${module}-`, module);
  sessions.push(session);
  const { page, docs } = session;
  const editor = () => page.locator('.window.embedded');
  const inputs = () => editor().locator('.tabs > div[name="inputs"]');
  const option = k => inputs().locator(`.nav :is(option, ordik-option)[value="${k}"]`);
  const analog = () => inputs().locator(`[name="${block}"]`).first();
  const field = () => analog().locator('[name="hyster_value"]').first();
  const show = async k => {
    const o = option(k);
    await revealItem(o, o.locator('xpath=..').locator('caption').first());
    await o.click();
    await settled(page);
  };
  // Picks the option of a dropdown by its value, as a user clicks it open and chooses.
  const choose = async (dropdown, value) => {
    const o = dropdown.locator(`option[value="${value}"]`);
    const text = (await o.textContent()).trim();
    await dropdown.click();
    await o.click();
    await page.waitForFunction(([el, t]) => el.querySelector('caption')?.textContent.trim() === t,
      [await dropdown.elementHandle(), text]);
  };

  await page.keyboard.press('Control+n');
  await editor().locator('.tabs > .strip > [panel="inputs"]').click();
  await option(key).waitFor({ state: 'attached' });
  await show(key);
  const box = inputs().locator('[name="enabled"]').first();
  if (!(await checked(box))) await box.click();
  // A current input.
  await choose(inputs().locator('[name="type"]').first(), 3);
  await analog().waitFor();
  await analog().locator('[name="hyster"]').first().click();
  await page.waitForFunction(e => !(e.getAttribute('data-state') || '').split(' ').includes('disabled'), await field().elementHandle());
  assert.ok(await enabled(field()));

  await field().click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('2,5');
  await settled(page);
  assert.equal(await valueOf(field()), '2,5');
  await page.keyboard.press('Tab');
  await settled(page);
  assert.equal(await valueOf(field()), '2,5');

  // What the input holds: shown again after another input, and saved.
  await show(key + 1);
  await show(key);
  await page.waitForFunction(el => (el.value ?? el.textContent) === '2,5', await field().elementHandle());
  const file = await saveDocument(page, docs, `hyster-${module}`);
  const text = fs.readFileSync(file, 'utf8');
  assert.match(text, /hyster_value="2\.5"/);
}

test('КОРДА-46.Т: «Ручной гистерезис, %» keeps 2,5 typed key by key', async () => {
  await typeHysteresis('korda46t', 1, 'analog');
});

test('КОРДА-53.2ЛН: «Ручной гистерезис, %» keeps 2,5 typed key by key', async () => {
  await typeHysteresis('korda53_2ln', 1, 'analog');
});
