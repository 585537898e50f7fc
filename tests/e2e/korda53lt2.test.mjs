// КОРДА-53.ЛТ and КОРДА-53.2ЛТ (ordik with korda53lt2.so and korda53_2lt.so): New offers both; a
// КОРДА-53.ЛТ document made new with its ten tabs, an input named and an output given a formula;
// saved and opened again; loaded into the controller simulator (started with the saved document's
// modification) over TCP and verified; then a document
// of the older КОРДА-53.ЛТ imported through the Import command and saved as this device; screenshots
// at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { chooseMenu, editorWindow, layoutFaults, loadAndVerify, openModule, reopenDocument, saveDocument,
  skipUnlessReady, startControllerSim, typeFileName, watchTitles, revealItem } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The controller of a saved document: its version bytes, then its board codes in the order the
// document keeps them (three input boards, four output boards, five external modules).
function controllerMod(saved) {
  const version = saved.match(/<version sign="(\d+)" type="(\d+)" verpo="(\d+)" modpo="(\d+)"\/>/).slice(1);
  const boards = tag => [...saved.matchAll(new RegExp(`<${tag}>(\\d+)</${tag}>`, 'g'))].map(m => m[1]);
  const codes = [...version, ...boards('int_inps'), ...boards('int_outs'), ...boards('ext_inps')];
  return codes.map(c => Number(c).toString(16).padStart(2, '0')).join('');
}
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
// A document of the older КОРДА-53.ЛТ, software 2.00 (the module's tests keep it).
const older = new URL('../korda53lt2/data/korda53lt_1.00.oxf', import.meta.url);

let session;
let page;
let sim;
let w;

before(async () => {
  session = await openModule('ordik-k53lt2-e2e-', ['korda53lt2', 'korda53_2lt']);
  page = session.page;
  w = editorWindow(page);
  await watchTitles(page);
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

const main = () => page.locator('.window.main');
const child = () => page.locator('.window.child:not(.embedded)');
const title = win => win.locator(':scope > .titlebar .title');
const shot = name => w.screenshot(`korda53lt2-${name}.png`);
const tabs = ['params', 'inputs', 'calcs', 'outputs', 'exts', 'trends', 'iface', 'msch', 'network', 'general'];

// Input KEY of the inputs tree: its group opened when closed, then the input clicked and shown.
async function pickInput(key, caption) {
  const inputs = w.tab('inputs');
  const option = inputs.locator(`.nav :is(option, ordik-option)[value="${key}"]`);
  await revealItem(option, option.locator('xpath=..').locator('caption').first());
  await option.click();
  await inputs.locator('h1.caption', { hasText: caption }).waitFor();
}

// Output KEY of the outputs tree, its board opened when closed.
async function pickOutput(key, caption) {
  const outputs = w.tab('outputs');
  const item = outputs.locator(`.nav [value="${key}"]`);
  await item.waitFor({ state: 'attached' });
  await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
  await item.click();
  await outputs.locator('h1.caption', { hasText: caption }).waitFor();
}

test('New offers КОРДА-53.ЛТ and КОРДА-53.2ЛТ and makes a КОРДА-53.ЛТ document of firmware 4.04', async () => {
  await main().locator('menu.menubar > li', { hasText: 'Конфигурация' }).click();
  await main().locator('menu.menubar menu li', { hasText: 'Создать' }).first().hover();
  const offered = main().locator('menu.menubar menu li', { hasText: /^КОРДА-53\.(2)?ЛТ$/ });
  await offered.first().waitFor();
  const names = (await offered.allTextContents()).map(t => t.trim());
  assert.ok(names.includes('КОРДА-53.ЛТ'), names.join(', '));
  assert.ok(names.includes('КОРДА-53.2ЛТ'), names.join(', '));
  await main().locator('menu.menubar menu li', { hasText: /^КОРДА-53\.ЛТ$/ }).first().click();
  await child().first().waitFor();
  assert.match(await title(child().first()).textContent(), /^КОРДА-53\.ЛТ-/);
  await w.header('params').waitFor();
  const panels = await w.editor().locator('.tabs > .strip > [panel]').evaluateAll(hs => hs.map(h => h.getAttribute('panel')));
  assert.deepEqual(panels, tabs);
  assert.equal((await w.tab('params').locator('#ver_po > caption').textContent()).trim(), '4.04');
  await shot('new');
});

test('an input is named and an output gets a formula on it', async () => {
  await w.show('inputs');
  const inputs = w.tab('inputs');
  await pickInput(0, 'Вход 01.01');
  await w.setEnabled(inputs, true);
  await w.named(inputs, 'pos').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('Котел');
  await inputs.locator('.nav :is(option, ordik-option)[value="1"]').click();
  await inputs.locator('h1.caption', { hasText: 'Вход 01.02' }).waitFor();
  await pickInput(0, 'Вход 01.01');
  assert.equal(await w.valueOf(w.named(inputs, 'pos')), 'Koтeл');
  await shot('inputs');

  await w.show('outputs');
  const outputs = w.tab('outputs');
  await pickOutput(164, 'W1.01');
  await w.setEnabled(outputs, true);
  await w.typeInto(w.named(outputs, 'formula1'), '(вход 01.01H)');
  await w.until(async () => (await w.named(outputs, 'fstate1').textContent()) === '', 'the formula parses');
  await shot('outputs');
});

test('the document saved and opened again holds the edits, loads into the simulator and verifies', async () => {
  // The calculated channels a new document has on, without formulas, switched off.
  await w.calcsOff();
  await w.show('params');
  const file = await saveDocument(page, session.docs, 'plant');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53lt2"/);
  assert.match(saved, /<version sign="77" type="1" verpo="4" modpo="69"\/>/);
  assert.ok(!saved.includes('<cycle'), 'no cyclogram');
  const mod = controllerMod(saved);
  assert.equal(mod.length, 32, mod);
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, mod);
  await reopenDocument(page, child().first(), 'plant.oxf');
  await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
  await w.show('inputs');
  await pickInput(0, 'Вход 01.01');
  assert.equal(await w.valueOf(w.named(w.tab('inputs'), 'pos')), 'Koтeл');
  await w.show('outputs');
  await pickOutput(164, 'W1.01');
  await w.until(async () => /Вход 01\.01/i.test(await w.valueOf(w.named(w.tab('outputs'), 'formula1'))), 'the formula kept');
  await shot('reopened');
  const done = await loadAndVerify(page, host, 'КОРДА-53.ЛТ').catch(async e => {
    await shot('load-failed');
    throw e;
  });
  assert.match(done, /^Верификация конфигурации КОРДА-53\.ЛТ.* завершена\.$/);
  await shot('verified');
});

test('Import reads an older КОРДА-53.ЛТ document into one of this device', async () => {
  fs.copyFileSync(older, path.join(session.docs, 'older.oxf'));
  // The exchange settings the load took are an edit of the document: saved first, so that the
  // import asks nothing.
  await page.keyboard.press('Control+s');
  await chooseMenu(page, 'Конфигурация', 32788);
  await typeFileName(page, 'older.oxf');
  await page.waitForFunction(() => !document.querySelector('.window.dialog:not([hidden])'));
  await w.header('params').waitFor();
  assert.equal((await w.tab('params').locator('#ver_po > caption').textContent()).trim(), '4.04');
  await w.show('trends');
  await shot('imported-trends');
  await w.show('iface');
  assert.deepEqual(await layoutFaults(w.tab('iface'), '.editor'), []);
  await shot('imported');
  const file = await saveDocument(page, session.docs, 'imported');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda53lt2"/);
  assert.match(saved, /<version sign="77" type="1" verpo="4" modpo="69"\/>/);
  // The trend on V1.01 keeps its channel in this device's numbering.
  assert.match(saved, /<trend [^>]*chan="199"/);
});
