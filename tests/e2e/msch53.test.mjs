// Browser test of the КОРДА-53.2ЛН mimic-scheme page in the real program (ordik with
// korda53_2ln.so alone): a regulator and a cyclogram stage are set up, a scheme is added, two
// elements dropped from the toolbar onto the canvas, one dragged with the mouse and given a
// colour in the property table; the document is saved, reopened, the regulator, the stage and
// the elements are as they were; the scheme is copied and pasted onto a second one, which shows
// it under its own name; the document is loaded into the controller simulator and verified;
// the page is looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import {
  skipUnlessReady, openModule, saveDocument, reopenDocument, startControllerSim, loadAndVerify, settled, revealItem
} from './harness.mjs';
import { schemePage } from './scheme53.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM') || !await skipUnlessReady('ORDIK_CONTROLLER_SIM')) process.exit(77);

// The modification a new КОРДА-53.2ЛН document is made for.
const controllerMod = '6f01024c0505050100000000000000000000000000000000000000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openModule('ordik-msch53-e2e-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});


async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function waitMatch(field, pattern) {
  await page.waitForFunction(([e, src]) => new RegExp(src).test((e.value ?? e.textContent).trim()),
    [await field.elementHandle(), pattern.source]);
}

const tab = name => schemePage(page).editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const checked = async el => (await el.evaluate(e => e.getAttribute('data-state') || '')).split(' ').includes('checked');

async function setChecked(el, on) {
  if ((await checked(el)) !== on) await el.click();
  await page.waitForFunction(([e, want]) => (e.getAttribute('data-state') || '').split(' ').includes('checked') === want,
    [await el.elementHandle(), on]);
}

// Opens the dropdown and clicks its option of VALUE; waits for the dropdown to show it.
async function choose(dropdown, value) {
  await dropdown.click();
  const option = dropdown.locator(`option[value="${value}"]`);
  const text = (await option.textContent()).trim();
  await option.click();
  await page.waitForFunction(([el, v]) => el.querySelector(':scope > caption')?.textContent.trim() === v,
    [await dropdown.elementHandle(), text]);
}

test('a regulator, a stage and two scheme elements are kept through save, reopen and the controller', async () => {
  const { documentWindow, editor, header, msch, plan, nav, elementOptions, prop, waitValue, waitNav, showTab,
    drawBarAndGauge } = schemePage(page);
  await page.locator('.window.main .toolbar button[command="57600"]').click();

  // Output W1.01 is a PWM output; regulator 1 on the first input drives it.
  await header('outputs').waitFor();
  await header('outputs').click();
  const outputs = tab('outputs');
  const item = outputs.locator('.nav [value="340"]');
  await item.waitFor({ state: 'attached' });
  await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
  await item.click();
  await outputs.locator('h1.caption', { hasText: 'W1.01' }).waitFor();
  await setChecked(named(outputs, 'enabled'), true);
  await choose(named(outputs, 'type'), 4);
  await outputs.locator('.nav [value="341"]').click();
  await header('regs').click();
  const regs = tab('regs');
  await regs.locator('.nav [value="0"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
  await setChecked(named(regs, 'enabled'), true);
  await choose(regs.locator('[name="int_loop"] [name="chan"]').first(), 1);
  await choose(named(regs, 'out'), 341);
  await regs.locator('.nav [value="2"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 3' }).waitFor();

  // Stage 1 of the cyclogram lasts ten minutes.
  await header('cycle').click();
  const cycle = tab('cycle');
  await setChecked(cycle.locator('[name="settings"] [name="enabled"]'), true);
  await cycle.locator('.nav [value="1"]').click();
  await cycle.locator('.editor h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await setChecked(cycle.locator('.editor [name="unit"] [name="enabled"]'), true);
  await named(cycle.locator('.editor'), 'pos').click();
  await page.keyboard.type('Нагрев');
  await setChecked(named(cycle.locator('.editor'), 'durable'), true);
  await named(cycle.locator('.editor'), 'length').click();
  await page.keyboard.press('Home');
  await page.keyboard.type('001000');
  await settled(page);
  await waitMatch(named(cycle.locator('.editor'), 'length'), /^0?0:10:00$/);
  await cycle.locator('.nav [value="2"]').click();
  await cycle.locator('.editor h1.caption', { hasText: 'Стадия 2' }).waitFor();
  await showTab();
  await msch().locator('[name="add_msch_butt"]').click();
  await nav().locator('[value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  // Firmware 2.11: all eight kinds.
  assert.equal(await msch().locator('.tb-button[kind="element"]').count(), 8);
  await screenshot('k53-msch-empty.png');

  await drawBarAndGauge();

  // Red from the palette of the colour cell.
  await prop('color').click();
  await page.locator('#msch_colors td[value="#ff0000"]').waitFor();
  await screenshot('k53-msch-palette.png');
  await page.locator('#msch_colors td[value="#ff0000"]').click();
  await page.waitForFunction(el => el.getAttribute('value') === '#ff0000', await prop('color').elementHandle());
  await screenshot('k53-msch-page.png');

  await saveDocument(page, session.docs, 'scheme53');
  await reopenDocument(page, documentWindow(), 'scheme53.oxf');
  await showTab();
  await nav().locator('[value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  await elementOptions().first().waitFor({ state: 'attached' });
  assert.equal(await elementOptions().count(), 2);
  // A click on the bar's old place selects nothing, one on its new place selects it, red.
  await plan().click({ position: { x: 45, y: 65 } });
  await waitNav('1000');
  await plan().click({ position: { x: 80, y: 110 } });
  await waitNav('1001');
  await waitValue(prop('pos_x'), '70');
  assert.equal(await prop('color').getAttribute('value'), '#ff0000');
  await plan().click({ position: { x: 310, y: 230 } });
  await waitNav('1002');
  await screenshot('k53-msch-reopened.png');

  // Scheme 1 copied and pasted onto a new scheme 2: shown under its new name, and still there
  // when the page is shown again after another entry was chosen.
  await msch().locator('[name="add_msch_butt"]').click();
  await nav().locator('[value="2000"]').first().waitFor({ state: 'attached' });
  // The scheme's own line, above its elements.
  await nav().locator('[value="1000"]').first().click({ position: { x: 20, y: 6 } });
  await waitNav('1000');
  await page.locator('.window.main .toolbar button[command="57634"]').click();
  await nav().locator('[value="2000"]').first().click({ position: { x: 20, y: 6 } });
  await waitNav('2000');
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 2' }).waitFor();
  await page.locator('.window.main .toolbar button[command="57637"]').click();
  // The pasted scheme's first element is selected on the canvas.
  await prop('pos_x').waitFor({ state: 'visible' });
  await waitNav('2000');
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 2' }).waitFor();
  assert.equal(await nav().locator('[value="2000"] [el]').count(), 2);
  await screenshot('k53-msch-pasted.png');
  await nav().locator('[value="1000"]').first().click({ position: { x: 20, y: 6 } });
  await waitNav('1000');
  await header('regs').click();
  await showTab();
  await page.waitForFunction(el => el.querySelectorAll('[el]').length === 2,
    await nav().locator('[value="2000"]').elementHandle());

  // The regulator and the stage came back as well.
  await header('regs').click();
  await regs.locator('.nav [value="0"]').click();
  await regs.locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
  assert.ok(await checked(named(regs, 'enabled')));
  assert.match(await named(regs, 'out').locator(':scope > caption').textContent(), /W1\.01/);
  await header('cycle').click();
  await cycle.locator('.nav [value="1"]').click();
  await cycle.locator('.editor h1.caption', { hasText: 'Стадия 1' }).waitFor();
  await waitMatch(named(cycle.locator('.editor'), 'length'), /^0?0:10:00$/);
  assert.equal(await named(cycle.locator('.editor'), 'pos').inputValue(), 'Нагрев');

  // A new document's calculated channels are enabled without a formula, which the controller
  // refuses: they are switched off.
  await header('calcs').click();
  const calcs = editor().locator('.tabs > div[name="calcs"]');
  const enabled = () => calcs.locator('[name="enabled"]').first();
  const isChecked = async () => (await enabled().evaluate(e => e.getAttribute('data-state') || '')).split(' ').includes('checked');
  for (let i = 0; i < 24; ++i) {
    await calcs.locator(`.nav [value="${i}"]`).click();
    await calcs.locator('h1.caption', { hasText: `Р${String(i + 1).padStart(2, '0')}` }).waitFor();
    if (await isChecked()) await enabled().click();
    await page.waitForFunction(el => !(el.getAttribute('data-state') || '').split(' ').includes('checked'),
      await enabled().elementHandle());
  }
  await calcs.locator('.nav [value="0"]').click();
  assert.match(await loadAndVerify(page, host, 'КОРДА-53.2ЛН'), /^Верификация конфигурации КОРДА-53\.2ЛН.* завершена\.$/);
});
