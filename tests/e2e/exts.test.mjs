// Browser test of the external channels page of the КОРДА-46.Т editor in the real program: with
// the bus master on КОРБАС a channel takes its own set points; on Modbus, a channel's register
// address is typed into its hexadecimal field, which takes hex digits only, and the program holds
// what the field shows (on coming back to the channel and in the saved file); the page looked at
// by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { layoutFaults, openKorda46t, saveAs, skipUnlessReady, waitForFile, settled } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openKorda46t('ordik-exts-e2e-');
  page = session.page;
});

after(async () => session?.close());

const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const pageOf = panel => editor().locator(`.tabs > div[name="${panel}"]`);
const named = (panel, name) => pageOf(panel).locator(`[name="${name}"]`).first();
const exts = name => named('exts', name);
const nav = () => pageOf('exts').locator('.nav');
const addr = () => exts('mod_addr').locator('caption');

const states = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
// The text a field shows, whichever way the mirror shows it.
const shown = el => el.evaluate(e => e.value ?? e.textContent);
async function shows(el, text) {
  await page.waitForFunction(([e, t]) => (e.value ?? e.textContent) === t, [await el.elementHandle(), text]);
}
const visible = el => el.evaluate(e => !!(e.offsetWidth || e.offsetHeight || e.getClientRects().length));

async function chooseChannel(key) {
  await nav().locator(`option[value="${key}"]`).click();
  await page.waitForFunction(o => (o.getAttribute('data-state') || '').includes('current') || o.selected,
    await nav().locator(`option[value="${key}"]`).elementHandle());
}

// Opens the page on its first channel, enabled.
async function showFirstChannel() {
  await header('exts').click();
  await page.waitForFunction(el => el.querySelectorAll('option').length === 8, await nav().elementHandle());
  await chooseChannel(0);
  if (!(await states(exts('enabled'))).includes('checked')) await exts('enabled').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
    await exts('enabled').elementHandle());
}

test('with the bus master on КОРБАС a channel shows its КОРБАС settings and takes its own set points', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('exts').waitFor();
  await showFirstChannel();
  assert.ok(await visible(exts('korbus_set')));
  assert.ok(!(await visible(exts('modbus_set'))));
  assert.ok(!(await visible(exts('square'))));
  // The set points are the slave's until "Переопределять настройки" is checked.
  assert.ok((await states(exts('limits'))).includes('disabled'));
  await exts('self_lim').click();
  await page.waitForFunction(el => !(el.getAttribute('data-state') || '').split(' ').includes('disabled'),
    await exts('limits').elementHandle());
  assert.deepEqual(await layoutFaults(pageOf('exts'), '.editor', ['label', 'widget', 'button', 'legend']), []);
  if (shots) await page.screenshot({ path: path.join(shots, 'exts-korbus.png') });
});

test('with the bus master on Modbus a channel shows its Modbus settings', async () => {
  await header('network').click();
  await pageOf('network').locator('[name="mtype"]').nth(1).click();
  await showFirstChannel();
  assert.ok(await visible(exts('modbus_set')));
  assert.ok(!(await visible(exts('korbus_set'))));
  await shows(addr(), '0000');
});

test('the register address takes hex digits only and the program holds what it shows', async () => {
  await addr().click();
  await page.keyboard.press('End');
  for (let left = (await shown(addr())).length; left > 0; --left) await page.keyboard.press('Backspace');
  await settled(page);
  await shows(addr(), '');
  // Letters beyond F, signs and blanks are refused as they are typed.
  await page.keyboard.type('1g2 -z');
  await settled(page);
  await shows(addr(), '12');
  await page.keyboard.type('aF');
  await settled(page);
  await shows(addr(), '12aF');
  // Four digits at most.
  await page.keyboard.type('7');
  await settled(page);
  await shows(addr(), '12aF');
  if (shots) await page.screenshot({ path: path.join(shots, 'exts-page.png') });
  // Its step buttons stand one above the other beside the digits, each showing its arrow, and
  // step the address.
  const look = await exts('mod_addr').evaluate(el => {
    const box = b => b.getBoundingClientRect().toJSON();
    const [plus, minus, digits] = ['button.plus', 'button.minus', 'caption'].map(s => el.querySelector(s));
    return { plus: box(plus), minus: box(minus), digits: box(digits), arrows: [plus.textContent, minus.textContent] };
  });
  assert.deepEqual(look.arrows, ['▲', '▼']);
  assert.ok(look.plus.width >= 12 && look.plus.height >= 8 && look.minus.height >= 8, JSON.stringify(look));
  assert.ok(Math.abs(look.plus.left - look.minus.left) < 1 && look.minus.top >= look.plus.bottom - 1, JSON.stringify(look));
  assert.ok(look.plus.left >= look.digits.right - 1, JSON.stringify(look));
  await exts('mod_addr').locator('button.plus').click();
  await shows(addr(), '12B0');
  await exts('mod_addr').locator('button.minus').click();
  await shows(addr(), '12AF');
  // Applied on leaving the channel, shown on coming back as the program holds it.
  await chooseChannel(1);
  await chooseChannel(0);
  await shows(addr(), '12AF');
  await saveAs(page, 'modbus');
  const file = path.join(session.docs, 'modbus.oxf');
  await waitForFile(file);
  assert.match(fs.readFileSync(file, 'utf8'), /<modbus [^>]*\baddr="4783"/);
});

test('a discrete channel takes the discrete functions and its own block', async () => {
  await exts('mod_chan_type').click();
  await exts('mod_chan_type').locator('option[value="1"]').click();
  await exts('mod_addr_space').locator('caption', { hasText: '0x1' }).waitFor();
  await page.waitForFunction(el => !!(el.offsetWidth || el.offsetHeight), await exts('discrete_set').elementHandle());
  assert.ok(!(await visible(exts('analog_set'))));
  assert.ok(!(await visible(exts('mod_analog_params'))));
  await exts('output').click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('disabled'),
    await exts('lim_str').elementHandle());
  if (shots) await page.screenshot({ path: path.join(shots, 'exts-discrete.png') });
});
