// Browser tests of the modification and inputs pages of the КОРДА-46.Т editor in the real program
// (ordik with korda46t.so): a discrete input board added on «Модификация» lists its inputs on
// «Входы»; an analog input's sensor type, calibration, scale and set points are edited, saved,
// closed and reopened; the document is loaded into the controller simulator and verified; and
// the pages and the coefficient dialog are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { answerBox, loadAndVerify, openKorda46t, retype, skipUnlessReady, startControllerSim, typeFileName, waitForFile } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The controller: newest firmware, explosion-proof, board 63 and the discrete input board.
const controllerMod = '56020146003f0100000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

const shots = process.env.ORDIK_SHOTS || '';

let session;
let page;
let docs;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openKorda46t('ordik-inputs-e2e-');
  ({ page, docs } = session);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const main = () => page.locator('.window.main');
const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const params = () => editor().locator('.tabs > div[name="params"]');
const inputs = () => editor().locator('.tabs > div[name="inputs"]');
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });
const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });
const nav = () => inputs().locator('.nav');
const analog = () => inputs().locator('div[name="analog"]');

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

// Picks the option of a dropdown by its value, as a user clicks it open and chooses.
async function choose(dropdown, value) {
  await dropdown.click();
  await dropdown.locator(`option[value="${value}"]`).click();
  await page.waitForFunction(([el, v]) => el.querySelector(`option[value="${v}"]`)?.matches('[selected], :checked, .current, [data-state~="current"], [data-state~="checked"]') ?? false,
    [await dropdown.elementHandle(), String(value)]).catch(() => {});
}

const caption = dropdown => dropdown.locator('caption').first().textContent();
const checked = box => box.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked') || el.checked === true || el.hasAttribute('checked'));
const disabled = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' ').includes('disabled') || e.disabled === true);

test('a new document shows the modification page; a discrete board lists its inputs on «Входы»', async () => {
  await main().locator('.toolbar button[command="57600"]').click();
  await header('params').waitFor();
  await params().locator('#mod_str', { hasText: 'КОРДА-46.Т-32Ex' }).waitFor();
  // The boards in the order of the page: 63, 64, 60, 61, 62.
  assert.ok(await checked(params().locator('[name="itype"]').first()));
  await screenshot('params.png');

  await named(params(), 'discr_inps').click();
  await params().locator('#mod_str', { hasText: 'КОРДА-46.Т-32Ex-Д' }).waitFor();
  await documentWindow().locator(':scope > .titlebar .title', { hasText: 'КОРДА-46.Т-32Ex-Д' }).waitFor();

  await header('inputs').click();
  // The analog output and three universal inputs, two buttons and the eight discrete inputs.
  await page.waitForFunction(el => el.querySelectorAll('option').length === 14, await nav().elementHandle());
  const texts = await nav().locator('option').allTextContents();
  assert.equal(texts.filter(t => /^Вход Д/.test(t.trim())).length, 8, texts.join('\n'));
  await screenshot('inputs-list.png');
});

test('an analog input takes a sensor type, calibration, scale and set points', async () => {
  await nav().locator('option[value="1"]').click();
  await named(inputs(), 'pos').waitFor();
  if (!(await checked(named(inputs(), 'enabled')))) await named(inputs(), 'enabled').click();
  await retype(page, named(inputs(), 'pos'), 'Пыль 5');
  await choose(named(inputs(), 'type'), 3);
  assert.equal((await caption(named(inputs(), 'type'))).trim(), 'Токовый');
  await choose(named(analog(), 'calibr'), 1);
  assert.equal((await caption(named(analog(), 'calibr'))).trim(), '0-20 мА');
  // The tolerance is for 4-20 mA only.
  assert.ok(await disabled(named(analog(), 'oversize_set')));
  await retype(page, named(analog(), 'low'), '0');
  await retype(page, named(analog(), 'high'), '250');
  const boxes = analog().locator('[name="limits"] [name="lim_butt"]');
  const values = analog().locator('[name="limits"] [name="lim"]');
  assert.ok(await disabled(values.nth(4)));
  await boxes.nth(4).click(); // H
  await page.waitForFunction(el => !(el.getAttribute('data-state') || '').split(' ').includes('disabled'), await values.nth(4).elementHandle());
  await retype(page, values.nth(4), '200');
  await screenshot('inputs-analog.png');

  // Leaving the channel gives it to the model: its caption follows the name.
  await nav().locator('option[value="2"]').click();
  await nav().locator('option[value="1"]', { hasText: 'Пыль 5' }).waitFor();
});

test('a discrete input and the analog output show their own panels', async () => {
  await nav().locator('option[value="10"]').click();
  const discr = inputs().locator('div[name="discr"]');
  await named(discr, 'butt').waitFor();
  assert.ok(await discr.isVisible());
  assert.ok(!(await analog().isVisible()));
  assert.equal((await caption(named(inputs(), 'type'))).trim(), 'Дискретный');
  assert.ok(await disabled(named(inputs(), 'type')));
  await screenshot('inputs-discrete.png');
  // An acknowledge button takes the alarm fields away.
  await choose(named(discr, 'butt'), 1);
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('disabled'),
    await named(discr, 'on_text').elementHandle());
  await choose(named(discr, 'butt'), 0);

  await nav().locator('option[value="0"]').click();
  const aout = inputs().locator('[name="aout"]');
  await named(aout, 'chan').waitFor();
  assert.ok(!(await inputs().locator('[name="inp_set"]').isVisible()));
  await choose(named(aout, 'chan'), 2);
  await nav().locator('option[value="0"][active]').waitFor();
  await screenshot('inputs-aout.png');
  await choose(named(aout, 'chan'), 0);
});

test('the coefficient dialog computes m and n; «Отмена» leaves the page as it was', async () => {
  await nav().locator('option[value="1"]').click();
  await analog().locator('#calc_coeffs').click();
  const d = dialog('Расчет коэффициентов');
  await d.waitFor();
  assert.ok(await disabled(d.locator('[name="OK"]')));
  await retype(page, d.locator('[name="relative_value1"]'), '0,1');
  await retype(page, d.locator('[name="relative_value2"]'), '250,35');
  await d.locator('[name="calc"]').click();
  await page.waitForFunction(el => el.value === '-2' || el.textContent === '-2', await d.locator('[name="new_m"]').elementHandle());
  assert.ok(!(await disabled(d.locator('[name="OK"]'))));
  await screenshot('coeff-dialog.png');
  await d.locator('[name="CANCEL"]').click();
  await d.waitFor({ state: 'detached' });
  assert.equal(await named(analog(), 'm').inputValue(), '0');
});

test('Save, close and reopen keep the edited input', async () => {
  await page.keyboard.press('Control+s');
  const fileDialog = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await Promise.race([dialog('Ошибки конфигурации').waitFor(), fileDialog.waitFor()]);
  if (await dialog('Ошибки конфигурации').count())
    await dialog('Ошибки конфигурации').locator('button', { hasText: 'Продолжить' }).click();
  await typeFileName(page, 'boiler');
  await waitForFile(path.join(docs, 'boiler.oxf'));
  await documentWindow().locator(':scope > .titlebar .close').click();
  await documentWindow().waitFor({ state: 'detached' });

  await page.keyboard.press('Control+o');
  await typeFileName(page, 'boiler.oxf');
  await params().locator('#mod_str', { hasText: 'КОРДА-46.Т-32Ex-Д' }).waitFor();
  await header('inputs').click();
  await nav().locator('option[value="1"]', { hasText: 'Пыль 5' }).click();
  await page.waitForFunction(el => el.value === 'Пыль 5', await named(inputs(), 'pos').elementHandle());
  assert.equal((await caption(named(inputs(), 'type'))).trim(), 'Токовый');
  assert.equal((await caption(named(analog(), 'calibr'))).trim(), '0-20 мА');
  assert.equal(await named(analog(), 'low').inputValue(), '0');
  assert.equal(await named(analog(), 'high').inputValue(), '250');
  const boxes = analog().locator('[name="limits"] [name="lim_butt"]');
  assert.ok(await checked(boxes.nth(4)));
  assert.equal(await analog().locator('[name="limits"] [name="lim"]').nth(4).inputValue(), '200');
});

test('the document loads into the controller simulator and verifies', async () => {
  assert.match(await loadAndVerify(page, host), /^Верификация конфигурации КОРДА-46\.Т.* завершена\.$/);
});

test('«Извлечь модификацию» reads the controller into the page', async () => {
  await header('params').click();
  await named(params(), 'discr_inps').click(); // off on the page and in the device
  await params().locator('#mod_str', { hasText: /^КОРДА-46\.Т-32Ex$/ }).waitFor();
  await params().locator('#read_mod').click();
  await params().locator('#mod_str', { hasText: 'КОРДА-46.Т-32Ex-Д' }).waitFor();
  assert.ok(await checked(named(params(), 'discr_inps')));
});

test('choosing the intrinsically safe execution asks about voltage inputs once; Cancel keeps them', async () => {
  const ex = params().locator('#ex [name="type"]');
  await ex.nth(1).click(); // «Без искрозащиты»
  await params().locator('#mod_str', { hasText: /^КОРДА-46\.Т-32-Д$/ }).waitFor();
  await header('inputs').click();
  await nav().locator('option[value="2"]').click();
  await inputs().locator('h1.caption', { hasText: 'Вход I03' }).waitFor();
  if (!(await checked(named(inputs(), 'enabled')))) await named(inputs(), 'enabled').click();
  await choose(named(inputs(), 'type'), 4);
  assert.equal((await caption(named(inputs(), 'type'))).trim(), 'Напряжения');

  await header('params').click();
  await ex.nth(0).click();
  await messageBox().waitFor();
  await screenshot('intrinsic-safety.png');
  assert.match(await answerBox(page, 'Отмена'), /^В искробезопасной модификации не может быть каналов с типом Напряжения/);
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'), await ex.nth(1).elementHandle());
  assert.match(await params().locator('#mod_str').textContent(), /^КОРДА-46\.Т-32-Д$/);

  await ex.nth(0).click();
  await answerBox(page, 'OK');
  await params().locator('#mod_str', { hasText: 'КОРДА-46.Т-32Ex-Д' }).waitFor();
  await header('inputs').click();
  await nav().locator('option[value="2"]').click();
  await inputs().locator('h1.caption', { hasText: 'Вход I03' }).waitFor();
  await page.waitForFunction(el => el.querySelector('caption')?.textContent.trim() === 'Термопарный',
    await named(inputs(), 'type').elementHandle());
});
