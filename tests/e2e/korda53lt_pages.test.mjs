// КОРДА-53.ЛТ and КОРДА-53.2ЛТ documents (ordik with korda53lt2.so or korda53_2lt.so alone): made new
// with their ten tabs; the version changed on the modification page, the boards and the outputs list
// following it; an input named, an output given a formula and a scheme a bar graph and a gauge;
// saved, opened again, loaded into the controller simulator over TCP and verified; screenshots at
// 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { checkTabStrip, editorWindow, layoutFaults, loadAndVerify, openModule, reopenDocument, saveDocument,
  skipUnlessReady, startControllerSim, watchTitles, settled, revealItem
} from './harness.mjs';
import { schemePage } from './scheme53.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// Input 01.01 above H or input 01.02 below L, and input 01.03 above HH.
const FORMULA = '(Вход 01.01H или Вход 01.02L) и (Вход 01.03HH)';
const someHost = () => `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

// Each controller: its module, name, the newest firmware (its modification bytes for the simulator:
// boards 5-5-5 and the built-in discrete board), and a version below the wide-outputs gate.
const modules = [
  { module: 'korda53lt2', descr: 'КОРДА-53.ЛТ', sign: 77, newest: ['4.04', '4E'], older: ['3.01', '3B'],
    mod: '4d010445' + '05050501' + '00'.repeat(8),
    versions: ['3.00', '3.01', '3.02', '3.03', '3.04', '4.04'] },
  { module: 'korda53_2lt', descr: 'КОРДА-53.2ЛТ', sign: 109, newest: ['2.07', '2H'], older: ['1.04', '0E'],
    mod: '6d010248' + '05050501' + '00'.repeat(8),
    versions: ['1.00', '1.01', '1.02', '1.03', '1.04', '1.05', '1.06', '1.07', '2.07'] },
];

const tabs = [
  ['params', 'Модификация'], ['inputs', 'Входы'], ['calcs', 'Расчетные каналы'], ['outputs', 'Выходы'],
  ['exts', 'Внешние каналы'], ['trends', 'Тренды'], ['iface', 'Интерфейсные группы'], ['msch', 'Мнемосхемы'],
  ['network', 'Настройки связи'], ['general', 'Общие'],
];

for (const m of modules) {
  let session;
  let page;
  let sim;
  let w;
  const host = someHost();
  const child = () => page.locator('.window.child:not(.embedded)');
  const title = win => win.locator(':scope > .titlebar .title');
  const shot = name => w.screenshot(`${m.module}-pages-${name}.png`);

  // The values the options of a select hold, as numbers in order.
  const optionValues = async select => (await select.locator('option').evaluateAll(os => os.map(o => Number(o.getAttribute('value'))))).sort((a, b) => a - b);
  // The first values of the outputs list's board groups.
  const boardStarts = async () => w.tab('outputs').locator('.nav').evaluate(nav => [...nav.children]
    .map(g => g.querySelector('[value]'))
    .filter(Boolean)
    .map(o => Number(o.getAttribute('value'))));

  async function chooseVersion(value, shown) {
    const params = w.tab('params');
    await w.choose(params.locator('#ver_po'), value);
    await w.until(async () => (await params.locator('#ver_po > caption').textContent()).trim() === shown, `version ${shown}`);
  }

  async function openOutput(key, caption) {
    const outputs = w.tab('outputs');
    const item = outputs.locator(`.nav [value="${key}"]`);
    await item.waitFor({ state: 'attached' });
    await revealItem(item, item.locator('xpath=..').locator(':scope > span'));
    await item.click();
    await outputs.locator('h1.caption', { hasText: caption }).waitFor();
  }

  test(`${m.descr}: New makes a document of the newest firmware with ten tabs`, async () => {
    sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, m.mod);
    session = await openModule(`ordik-${m.module}-pages-e2e-`, m.module);
    page = session.page;
    w = editorWindow(page);
    await watchTitles(page);
    await page.keyboard.press('Control+n');
    await child().first().waitFor();
    assert.ok((await title(child().first()).textContent()).startsWith(`${m.descr}-555-000`));
    await w.header('params').waitFor();
    await checkTabStrip(w.editor(), tabs);
    const params = w.tab('params');
    assert.equal((await params.locator('#ver_po > caption').textContent()).trim(), m.newest[0]);
    assert.deepEqual((await params.locator('#ver_po option').allTextContents()).map(t => t.trim()), m.versions);
    assert.deepEqual(await layoutFaults(params, '.editor'), []);
    await shot('new');
  });

  test(`${m.descr}: the boards and the outputs follow the version`, async () => {
    const params = w.tab('params');
    const outs = params.locator('[name="outs"] widget[type="select-dropdown"]');
    assert.deepEqual(await optionValues(outs.nth(0)), [0, 1, 2, 3, 6]);
    await chooseVersion(m.older[1], m.older[0]);
    await w.until(async () => (await optionValues(outs.nth(0))).join() === '0,1', 'older boards in the first slot');
    assert.deepEqual(await optionValues(outs.nth(2)), [0, 4]);
    await shot('older-version');
    await w.show('outputs');
    await w.until(async () => (await boardStarts()).join() === '164,169,179', 'three boards of five outputs');
    await shot('older-outputs');
    await w.show('params');
    await chooseVersion(m.newest[1], m.newest[0]);
    await w.until(async () => (await optionValues(outs.nth(0))).join() === '0,1,2,3,6', 'all boards again');
    await w.show('outputs');
    await w.until(async () => (await boardStarts()).join() === '164,169,179,189', 'four boards');
  });

  test(`${m.descr}: an input is named and an output gets a formula`, async () => {
    await w.show('inputs');
    const inputs = w.tab('inputs');
    const option = inputs.locator('.nav :is(option, ordik-option)[value="0"]');
    await revealItem(option, option.locator('xpath=..').locator('caption').first());
    await option.click();
    await inputs.locator('h1.caption', { hasText: 'Вход 01.01' }).waitFor();
    if (!(await w.checked(w.named(inputs, 'enabled')))) await w.named(inputs, 'enabled').click();
    await w.named(inputs, 'pos').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('T-1');
    await inputs.locator('.nav :is(option, ordik-option)[value="1"]').click();
    await inputs.locator('h1.caption', { hasText: 'Вход 01.02' }).waitFor();
    await shot('inputs');

    await w.show('outputs');
    const outputs = w.tab('outputs');
    await openOutput(164, 'W1.01');
    if (!(await w.checked(w.named(outputs, 'enabled')))) await w.named(outputs, 'enabled').click();
    assert.deepEqual((await w.named(outputs, 'type').locator('option').allTextContents()).map(t => t.trim()), ['Сигнальный']);
    assert.equal(await w.named(outputs, 'off_fml').isVisible(), false);
    await w.named(outputs, 'formula1').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type(FORMULA);
    await settled(page);
    await w.until(async () => (await w.named(outputs, 'fstate1').textContent()).trim() === '', 'the formula parses');
    await shot('outputs');
    await openOutput(165, 'W1.02');
  });

  test(`${m.descr}: a scheme gets a bar graph and a gauge`, async () => {
    const s = schemePage(page);
    await s.showTab();
    await s.msch().locator('[name="add_msch_butt"]').click();
    await s.nav().locator('[value="1000"]').first().click();
    await s.msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
    await s.drawBarAndGauge();
    await shot('msch');
  });

  test(`${m.descr}: saved, opened again, loaded into the simulator and verified`, async () => {
    // The calculated channels a new document holds have no formula: switched off.
    await w.calcsOff();
    const file = await saveDocument(page, session.docs, 'plant');
    const saved = fs.readFileSync(file, 'utf8');
    assert.match(saved, new RegExp(`<ordik device="${m.module}"`));
    assert.match(saved, new RegExp(`<version sign="${m.sign}" type="1"`));
    assert.equal((saved.match(/<element type="(bar|gauge)"/g) || []).length, 2);
    await reopenDocument(page, child().first(), 'plant.oxf');
    await title(child().first()).filter({ hasText: 'plant.oxf' }).waitFor();
    await w.show('outputs');
    await openOutput(164, 'W1.01');
    assert.match(await w.valueOf(w.named(w.tab('outputs'), 'formula1')), /^\(Вход 01\.01H или Вход 01\.02L\)\s+и\s+\(Вход 01\.03HH\)$/);
    await shot('reopened');
    let done;
    try {
      done = await loadAndVerify(page, host, m.descr);
    } catch (e) {
      await shot('load-failed');
      throw e;
    }
    assert.match(done, new RegExp(`^Верификация конфигурации ${m.descr.replace('.', '\\.')}.* завершена\\.$`));
    await shot('verified');
  });

  test(`${m.descr}: closed`, async () => {
    sim?.kill('SIGTERM');
    await session?.close();
  });
}
