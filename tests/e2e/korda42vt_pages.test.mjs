// Browser test of the КОРДА-42.ВТМ and КОРДА-42.ВТ editor pages on the real program: for each a new
// document; the modification page's boards, the inputs following them; an input, an output's
// formula, a timer, a trend and a stage edited; the document saved, reopened and loaded over korbus into the
// controller simulator on a serial line and verified. The КОРДА-42.ВТ is then mounted in a cabinet
// and its pages follow. A КОРДА-42.ВТМ calculated channel keeps its LED and set-point change flag,
// and a document holding the contact board in both places is mended on the modification page. The
// pages are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, chooseMenu, exchangeOverSerial, openModule, plugSerialPort, reopenDocument, saveDocument,
  editorWindow, skipUnlessReady, startSimulator, tabShown, transferDone, watchTitles, controllerCommand,
  writtenImage, savedAgain,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, verify: 32779, params: 32780 };
const memorySize = 8192;

let session;
let page;
const sims = [];

before(async () => {
  session = await openModule('ordik-korda42vt-pages-e2e-', ['korda42vtm', 'korda42vt'], { serial: true });
  page = session.page;
  w = editorWindow(page, shots);
  await watchTitles(page);
});

after(async () => {
  for (const sim of sims) await sim.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
let w;
const editor = () => w.editor();
const header = panel => w.header(panel);
const tab = name => w.tab(name);
const named = (scope, name) => w.named(scope, name);
const checked = el => w.checked(el);
const disabled = el => w.disabled(el);
const valueOf = field => w.valueOf(field);
const until = (check, what) => w.until(check, what);
const screenshot = name => w.screenshot(name);
const show = panel => w.show(panel);
const pick = (scope, key, caption) => w.pick(scope, key, caption);
const typeInto = (field, text) => w.typeInto(field, text);
const offered = select => select.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value')));
const workFile = name => path.join(session.docs, name);

// Chooses VALUE and waits for the dropdown to show it.
async function choose(dropdown, value) {
  const caption = await dropdown.locator(`option[value="${value}"]`).textContent();
  await w.choose(dropdown, value);
  await until(async () => (await dropdown.locator(':scope > caption').textContent()) === caption, `${value} chosen`);
}

async function create(descr) {
  await page.keyboard.press('Control+n');
  const dialog = page.locator('.window.dialog', { has: page.locator('#devices') });
  await dialog.waitFor();
  await dialog.locator('#devices option').filter({ hasText: new RegExp(`^${descr.replace(/\./g, '\\.')}$`) }).click();
  await dialog.locator('button[ctl="1"]').click();
  await dialog.waitFor({ state: 'detached' });
  await header('params').waitFor();
}

// Closes the document window; a changed one is left unsaved.
async function closeDocument({ changed = false } = {}) {
  await documentWindow().locator(':scope > .titlebar .close').click();
  if (changed) await answerBox(page, 'Нет');
  await documentWindow().waitFor({ state: 'detached' });
}

// The document's IMAGE loaded over korbus into a controller simulator on the serial port PORT, the
// memory compared with the image and verified; the simulator.
async function loadOverSerial(image, port, descr) {
  const sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`]);
  sims.push(sim);
  plugSerialPort(session.devices, sim.tty, port);
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port, {});
  assert.match(await controllerCommand(page, command.load), new RegExp(`^Загрузить конфигурацию в ${descr.replace(/\./g, '\\.')}`));
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  assert.match(await controllerCommand(page, command.verify), /^Произвести верификацию конфигурации/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации .* завершена\.$/);
  return sim;
}

// The modification page: VTM boards exclude each other; module №1 of three-wire resistance
// thermometers gives inputs 25-31 on the inputs page.
async function editBoards(file, vtm) {
  const params = tab('params');
  const boards = params.locator('[name="inps"] widget');
  const exts = params.locator('[name="ext_k83"] widget');
  assert.equal(await boards.count(), vtm ? 2 : 1);
  assert.equal(await exts.count(), 2);
  if (vtm) {
    assert.deepEqual(await offered(boards.nth(1)), ['1', '0']);
    await choose(boards.nth(1), '1');
    await until(() => disabled(exts.nth(0)), 'the contact board or module №0, not both');
    await choose(boards.nth(1), '0');
    await until(async () => !(await disabled(exts.nth(0))));
  } else {
    assert.ok(!(await offered(boards.nth(0))).includes('0'), 'an own board is fitted');
    assert.deepEqual(await offered(named(params, 'mount')), ['0', '1']);
    assert.equal((await offered(named(params, 'ext_out'))).length, 7);
  }
  await choose(exts.nth(1), '3');
  await screenshot(`k42${file}-pages-params.png`);
  await show('inputs');
  const inputs = tab('inputs');
  await until(async () => (await inputs.locator('.nav option[value="24"]').count()) === 1, 'module №1 gives input 25');
  await pick(inputs, 24, 'Вход 25');
  const enabled = named(inputs, 'enabled');
  if (!(await checked(enabled))) await enabled.click();
  await until(() => checked(enabled));
  await typeInto(named(inputs, 'pos'), 'Kotel');
  await screenshot(`k42${file}-pages-inputs.png`);
  await pick(inputs, 25, 'Вход 26');
  assert.equal(await inputs.locator('.nav option[value="24"]').getAttribute('active'), '');
}

async function editOutputAndTimer(file, vtm) {
  await show('outputs');
  const outputs = tab('outputs');
  const nav = outputs.locator('.nav');
  assert.equal(await nav.locator('option').count(), 19);
  assert.equal(await nav.locator('option[value="53"]').textContent(), vtm ? 'Лампа 01' : 'Выход W11');
  await nav.locator('[value="42"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход W01' }).waitFor();
  await typeInto(named(outputs, 'formula1'), '(таймер 3) или (сетевой 1)');
  await until(async () => (await named(outputs, 'fstate1').textContent()) === '', 'the formula parses');
  await screenshot(`k42${file}-pages-outputs.png`);
  await nav.locator('[value="43"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход W02' }).waitFor();
  assert.equal(await nav.locator('[value="42"]').getAttribute('active'), '');

  await show('timers');
  const timers = tab('timers');
  await pick(timers, 2, 'Таймер 3');
  await named(timers, 'enabled').click();
  await until(() => checked(named(timers, 'enabled')));
  await choose(named(timers, 'chnum'), '24');
  await typeInto(named(timers, 'len_val'), '12,5');
  await screenshot(`k42${file}-pages-timers.png`);
  await pick(timers, 3, 'Таймер 4');
  assert.equal(await timers.locator('.nav option[value="2"]').getAttribute('active'), '');
}

// The trends page: eight trends, trend 1 on input 25 with its name; the cyclogram: stage 1 on,
// timed, its first parameter on input 25 with an active point.
async function editTrendAndStage(file) {
  await show('trends');
  const trends = tab('trends');
  await choose(named(trends, 'max_trends'), '8');
  await until(async () => (await trends.locator('.nav option').count()) === 8, 'eight trends at once');
  await pick(trends, 0, 'Тренд 1');
  const on = trends.locator('.editor [name="unit"] [name="enabled"]');
  if (!(await checked(on))) await on.click();
  await until(() => checked(on));
  await choose(named(trends, 'chan'), '24');
  await typeInto(named(trends, 'pos'), 'TKotel');
  await until(async () => (await named(trends, 'trends_mem').textContent()) !== '', 'the memory shown');
  await screenshot(`k42${file}-pages-trends.png`);
  await pick(trends, 1, 'Тренд 2');
  assert.equal(await trends.locator('.nav option[value="0"]').getAttribute('active'), '');

  await show('cycle');
  const cycle = tab('cycle');
  const settings = name => cycle.locator(`[name="settings"] [name="${name}"]`);
  await until(() => disabled(settings('pause')), 'no pause while the cyclogram is off');
  await settings('enabled').click();
  await until(async () => !(await disabled(settings('pause'))), 'the pause flag with the cyclogram');
  await settings('pause').click();
  await pick(cycle, 1, 'Стадия 1');
  const stageOn = cycle.locator('.editor [name="unit"] [name="enabled"]');
  await stageOn.click();
  await until(() => checked(stageOn));
  await named(cycle, 'durable').click();
  await until(async () => !(await disabled(named(cycle, 'step_count'))), 'a timed stage');
  await typeInto(named(cycle, 'step_count'), '5');
  assert.equal(await cycle.locator('[name="map_func"]').count(), 0, 'no loops');
  await choose(named(cycle, 'map_chan'), '25');
  const active = cycle.locator('table[name="map"] [name="active"]').first();
  await active.click();
  await until(() => checked(active));
  await screenshot(`k42${file}-pages-cycle.png`);
  await pick(cycle, 2, 'Стадия 2');
  assert.equal(await cycle.locator('.nav option[value="1"]').getAttribute('active'), '');
}

for (const [descr, file, vtm] of [['КОРДА-42.ВТМ', 'vtm', true], ['КОРДА-42.ВТ', 'vt', false]]) {
  test(`${descr}: boards, an input, an output formula and a timer edited, saved, reopened, loaded and verified`,
    async () => {
      await create(descr);
      await tabShown(page, editor(), 'params');
      await editBoards(file, vtm);
      await editOutputAndTimer(file, vtm);
      await editTrendAndStage(file);
      await show('params');
      await saveDocument(page, session.docs, `${file}-pages`);
      const saved = fs.readFileSync(workFile(`${file}-pages.oxf`), 'utf8');
      assert.match(saved, /pos="Kotel"/);
      assert.match(saved, /Таймер 3/);
      assert.match(saved, /<cycle enabled="1" pause="1"/);
      assert.match(saved, /<map chan="25">/);
      assert.match(saved, /pos="TKotel"/);
      await reopenDocument(page, documentWindow(), `${file}-pages`);
      await header('params').waitFor();
      await show('inputs');
      await pick(tab('inputs'), 24, 'Вход 25');
      assert.equal(await valueOf(named(tab('inputs'), 'pos')), 'Kotel');
      await show('timers');
      await pick(tab('timers'), 2, 'Таймер 3');
      assert.ok(await checked(named(tab('timers'), 'enabled')));
      await show('trends');
      assert.equal(await tab('trends').locator('.nav option').count(), 8);
      await pick(tab('trends'), 0, 'Тренд 1');
      assert.equal(await valueOf(named(tab('trends'), 'pos')), 'TKotel');
      await show('cycle');
      await pick(tab('cycle'), 1, 'Стадия 1');
      assert.equal(await valueOf(named(tab('cycle'), 'step_count')), '5');

      const image = writtenImage(workFile(`${file}-pages.oxf`), memorySize);
      await loadOverSerial(image, `ttyUSB${vtm ? 7 : 8}`, descr);
      await screenshot(`k42${file}-pages-verified.png`);
      // The exchange settings the load took are an edit: closing asks, and «Нет» leaves the file.
      await closeDocument({ changed: true });
    });
}

// The N-th (from 0) element KEY of the modification in the document TEXT set to VALUE.
function setBoard(text, key, n, value) {
  const start = text.indexOf('<modif');
  const end = text.indexOf('</modif>', start);
  let at = start;
  for (let i = 0; i <= n; ++i) at = text.indexOf(`<${key}>`, at + 1);
  assert.ok(at > start && at < end, `${key} ${n} in the modification`);
  const close = text.indexOf(`</${key}>`, at);
  return text.slice(0, at) + `<${key}>${value}` + text.slice(close);
}

// A calculated channel's LED and set-point change flag stay set once the user leaves it; a
// document holding the contact board in both places is mended on the modification page; both
// reach the controller simulator on a serial line as the record says.
test('КОРДА-42.ВТМ: a calculated channel keeps its flag and LED, the contact board in both places is mended', async () => {
  await create('КОРДА-42.ВТМ');
  await tabShown(page, editor(), 'params');
  await show('calcs');
  const calcs = tab('calcs');
  await pick(calcs, 0, 'Расчетный канал Р1');
  const on = calcs.locator('.editor [name="unit"] [name="enabled"]');
  if (!(await checked(on))) await on.click();
  await until(() => checked(on));
  await typeInto(named(calcs, 'formula'), 'i1*2');
  await until(async () => (await named(calcs, 'formula_state').textContent()) === 'Формула верна', 'the formula parses');
  await choose(named(calcs, 'led'), '1');
  const high = calcs.locator('[name="limits"] button[limit="H"]');
  await high.click();
  await until(() => checked(high));
  const limChange = named(calcs, 'lim_change');
  await until(async () => !(await disabled(limChange)), 'the flag with a set point on');
  await limChange.click();
  await until(() => checked(limChange));
  await screenshot('k42vtm-calcs-led.png');
  await pick(calcs, 1, 'Расчетный канал Р2');
  await pick(calcs, 0, 'Расчетный канал Р1');
  assert.ok(await checked(limChange), 'the flag stays');
  assert.equal(await named(calcs, 'led').locator(':scope > caption').textContent(), 'Б');
  await show('params');
  const file = await saveDocument(page, session.docs, 'vtm-both');
  let text = fs.readFileSync(file, 'utf8');
  assert.match(text, /lim_change="1"/);
  text = setBoard(setBoard(text, 'int_inps', 1, '1'), 'ext_inp', 0, '1');
  fs.writeFileSync(file, text);

  await reopenDocument(page, documentWindow(), 'vtm-both');
  await header('params').waitFor();
  const params = tab('params');
  const own = params.locator('[name="inps"] widget').nth(1);
  const ext = params.locator('[name="ext_k83"] widget').nth(0);
  await until(async () => (await own.locator(':scope > caption').textContent()).startsWith('1 '), 'the board shown');
  assert.ok(!(await disabled(own)), 'ДИСКР.ВХОДЫ open');
  assert.ok(!(await disabled(ext)), '№0 open');
  await screenshot('k42vtm-params-both.png');
  await choose(ext, '0');
  await until(() => disabled(ext), '№0 closed once the board is on ДИСКР.ВХОДЫ alone');
  assert.ok(!(await disabled(own)));
  await show('inputs');
  const saved = await savedAgain(page, file);
  assert.match(saved, /<ext_inp>0<\/ext_inp>/);

  const image = writtenImage(file, memorySize);
  const sim = await loadOverSerial(image, 'ttyUSB6', 'КОРДА-42.ВТМ');
  // Calculated channel Р1 at 3277: byte 10 bit 3 the flag, bits 6-7 the LED Б.
  assert.equal((await sim.read(3277 + 10, 1))[0] & 0xC8, 0x48);
  await closeDocument({ changed: true });
});

test('КОРДА-42.ВТ in a cabinet: the pages drop what a front panel needs', async () => {
  await create('КОРДА-42.ВТ');
  await tabShown(page, editor(), 'params');
  // In a panel: two interface groups, the second of twelve channels.
  await show('iface');
  const iface = tab('iface');
  await typeInto(named(iface, 'count'), '2');
  await until(async () => (await iface.locator('.nav option').count()) === 2, 'two groups at once');
  assert.equal(await iface.locator('.nav option').nth(1).textContent(), 'Интерфейсная группа 2');
  await iface.locator('.nav option[value="1"]').click();
  await until(() => iface.locator('.editor').isVisible(), 'the group shown');
  await choose(named(iface, 'item_count'), 'true');
  await until(async () => !(await disabled(iface.locator('[name="item"]').nth(5))), 'twelve positions');
  await typeInto(named(iface, 'pos'), 'Kotel');
  await screenshot('k42vt-pages-iface.png');
  await show('params');
  await choose(named(tab('params'), 'mount'), '1');
  await show('iface');
  await until(async () => !(await iface.locator('.expl2').isVisible()), 'no groups in a cabinet');
  assert.ok(await named(iface, 'message').isVisible());
  assert.equal(await named(iface, 'message').textContent(), 'Только для щитового исполнения');
  await screenshot('k42vt-pages-iface-cabinet.png');
  await show('general');
  const general = tab('general');
  for (const f of ['light_level', 'light_value', 'light_delay']) assert.ok(await disabled(named(general, f)), f);
  await screenshot('k42vt-pages-general-cabinet.png');
  await show('outputs');
  const outputs = tab('outputs');
  await outputs.locator('.nav [value="42"]').click();
  await outputs.locator('h1.caption', { hasText: 'Выход W01' }).waitFor();
  await choose(named(outputs, 'type'), '1');
  await until(() => disabled(named(outputs, 'is_memblock')), 'no blocking with memory in a cabinet');
  await screenshot('k42vt-pages-outputs-cabinet.png');
  await show('timers');
  await pick(tab('timers'), 0, 'Таймер 1');
  assert.ok(await disabled(named(tab('timers'), 'force_display')));
  await show('trends');
  const trends = tab('trends');
  await pick(trends, 0, 'Тренд 1');
  const trendOn = trends.locator('.editor [name="unit"] [name="enabled"]');
  if (!(await checked(trendOn))) await trendOn.click();
  await until(() => checked(trendOn));
  await until(() => disabled(named(trends, 'write_use')), 'no display in a cabinet');
  await until(() => disabled(trends.locator('fieldset[name="disp_lim"] [name="low"]')), 'no display limits');
  await screenshot('k42vt-pages-trends-cabinet.png');
  await show('cycle');
  const cycle = tab('cycle');
  await cycle.locator('[name="settings"] [name="enabled"]').click();
  await until(async () => !(await disabled(cycle.locator('[name="settings"] [name="arch"]'))), 'the cyclogram on');
  await until(() => disabled(cycle.locator('[name="settings"] [name="pause"]')), 'no pause key in a cabinet');
  await screenshot('k42vt-pages-cycle-cabinet.png');
  await show('inputs');
  await pick(tab('inputs'), 0, 'Вход 01');
  for (const f of ['alarm', 'self', 'led']) await until(() => disabled(named(tab('inputs'), f)), `no ${f} in a cabinet`);
  await show('params');
  await choose(named(tab('params'), 'mount'), '0');
  await show('general');
  await until(async () => !(await disabled(named(general, 'light_level'))), 'a panel has its indicator');
  await closeDocument({ changed: true });
});
