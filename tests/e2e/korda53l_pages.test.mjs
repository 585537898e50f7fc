// Browser test of the КОРДА-53.Л editor pages on the real program: a new document; the mounting
// switched and the network pages following; "Подчиненный" toggled and the document counting as
// modified; an input, a calculated channel, a display group and an output formula with a network
// term edited; the document saved, reopened, loaded over korbus into the controller simulator on a
// serial line and verified. The pages are looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  answerBox, chooseMenu, controllerCommand, editorWindow, exchangeOverSerial, openModule, plugSerialPort,
  reopenDocument, retype, saveDocument, skipUnlessReady, startSimulator, tabShown, transferDone, watchTitles,
  writtenImage,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM') &&
  await skipUnlessReady('ORDIK_DEVICE_IMAGE');
if (!ready) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const command = { load: 32777, verify: 32779, params: 32780 };
// The whole memory map, the modification at 100904 included.
const memorySize = 102400;
const notice = 'Недоступно для подчиненных контроллеров и контроллеров шкафного исполнения';

let session;
let page;
let sim;
let w;

before(async () => {
  session = await openModule('ordik-korda53l-pages-e2e-', 'korda53l', { serial: true });
  page = session.page;
  w = editorWindow(page, shots);
  await watchTitles(page);
});

after(async () => {
  await sim?.stop();
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const tab = name => w.tab(name);
const named = (scope, name) => w.named(scope, name);
const checked = el => w.checked(el);
const disabled = el => w.disabled(el);
const until = (check, what) => w.until(check, what);
const screenshot = name => w.screenshot(`korda53l-pages-${name}.png`);
const show = panel => w.show(panel);
const workFile = name => path.join(session.docs, name);
const offered = select => select.locator('option').evaluateAll(os => os.map(o => o.getAttribute('value')));

async function choose(dropdown, value) {
  const caption = await dropdown.locator(`option[value="${value}"]`).textContent();
  await w.choose(dropdown, value);
  await until(async () => (await dropdown.locator(':scope > caption').textContent()) === caption, `${value} chosen`);
}

// An item of a list grouped by boards: its group opened when closed, then the item clicked and shown.
async function treePick(scope, key, words = 2) {
  const option = scope.locator(`.nav :is(option, ordik-option)[value="${key}"]`);
  if (!(await option.isVisible())) {
    const group = option.locator('xpath=..');
    // A board's node opens by its caption, or by its text where it has none.
    if (await group.locator(':scope > caption').count()) await group.locator(':scope > caption').first().click();
    else await group.locator(':scope > span').click();
  }
  await option.click();
  const name = (await option.textContent()).trim().split(' ').slice(0, words).join(' ');
  await scope.locator('h1.caption', { hasText: name }).waitFor();
}

async function setBox(el, on, what = on ? 'checked' : 'unchecked') {
  if ((await checked(el)) !== on) await el.click();
  await until(async () => (await checked(el)) === on, what);
}

test('New КОРДА-53.Л: the mounting decides what the pages show', async () => {
  await page.keyboard.press('Control+n');
  await w.header('params').waitFor();
  await tabShown(page, w.editor(), 'params');
  const params = tab('params');
  assert.deepEqual(await offered(params.locator('#ver_po')), ['0D', '0E', '0F']);
  assert.deepEqual(await offered(named(params, 'mount')), ['false', 'true']);
  await choose(named(params, 'mount'), 'true');
  await screenshot('params-box');
  for (const name of ['exts', 'net', 'iface']) {
    await show(name);
    await until(() => named(tab(name), 'only_box').isVisible(), `${name}: the notice`);
    assert.equal(await named(tab(name), 'only_box').textContent(), notice);
  }
  await screenshot('iface-box');
  await show('general');
  const general = tab('general');
  await until(async () => !(await named(general, 'bus_group').isVisible()), 'no bus on a box');
  assert.ok(!(await named(general, 'light_grp').isVisible()));
  assert.ok(await disabled(named(general, 'net_slave')));
  await screenshot('general-box');
  await show('params');
  await choose(named(params, 'mount'), 'false');
  await show('exts');
  await until(() => tab('exts').locator('.expl').isVisible(), 'a panel has external channels');
  assert.ok(!(await named(tab('exts'), 'only_box').isVisible()));
  await show('general');
  await until(() => named(general, 'bus_group').isVisible(), 'a panel has its bus');
  await screenshot('general-panel');
});

test('"Подчиненный" marks the document modified and takes the external channels away', async () => {
  const general = tab('general');
  await setBox(named(general, 'net_slave'), true);
  await show('exts');
  await until(() => named(tab('exts'), 'only_box').isVisible(), 'a slave has no external channels');
  // Closing asks to save; "Отмена" keeps the document.
  await documentWindow().first().locator(':scope > .titlebar .close').click();
  assert.match(await answerBox(page, 'Отмена'), /КОРДА-53\.Л/);
  assert.equal(await documentWindow().count(), 1);
});

test('an input, a calculated channel, a display group and an output formula with a network term', async () => {
  await show('inputs');
  const inputs = tab('inputs');
  await treePick(inputs, 0);
  await setBox(named(inputs, 'enabled'), true);
  await w.typeInto(named(inputs, 'pos'), 'Kotel');
  await screenshot('inputs');

  // A new document's channels are on without a formula: the first gets one, the others go off.
  await show('calcs');
  const calcs = tab('calcs');
  await treePick(calcs, 0, 3);
  await setBox(named(calcs, 'enabled'), true);
  await w.typeInto(named(calcs, 'formula'), 'I1.01*2,5');
  await until(async () => (await named(calcs, 'formula_state').textContent()) !== 'ошибка', 'the formula parses');
  await screenshot('calcs');
  for (let n = 1; n < 24; ++n) {
    await treePick(calcs, n, 3);
    if (n === 1) await screenshot('calc-2');
    await setBox(named(calcs, 'enabled'), false, `calculated channel ${n + 1} off`);
  }
  await treePick(calcs, 0, 3);

  await show('iface');
  const iface = tab('iface');
  const count = iface.locator('.nav [value="1000"] input[name="group_count"]');
  await count.waitFor();
  await retype(page, count, '1');
  await page.keyboard.press('Tab');
  await iface.locator('.nav [value="1001"]').waitFor({ state: 'visible' });
  await iface.locator('.nav [value="1001"]').click();
  await until(() => named(iface, 'pos').isVisible(), 'the group shown');
  await w.typeInto(named(iface, 'pos'), 'Kotly');
  await screenshot('iface');

  await show('outputs');
  const outputs = tab('outputs');
  await treePick(outputs, 340);
  await setBox(named(outputs, 'enabled'), true);
  await w.typeInto(named(outputs, 'formula1'), '(сетевой 5) и (вход 01.01H)');
  await screenshot('outputs');
  await until(async () => (await named(outputs, 'fstate1').textContent()) === '', 'the network term parses');
  await screenshot('outputs');
  await show('params');
});

test('saved, reopened, loaded into the simulator over a serial line and verified', async () => {
  await saveDocument(page, session.docs, 'pages');
  const saved = fs.readFileSync(workFile('pages.oxf'), 'utf8');
  assert.match(saved, /<slave[^>]*>|slave="1"|slave="true"/);
  assert.match(saved, /Kotel/);
  assert.match(saved, /Kotly/);
  assert.match(saved, /I1\.01\*2,5/);
  await reopenDocument(page, documentWindow(), 'pages');
  await w.header('params').waitFor();
  await show('general');
  assert.ok(await checked(named(tab('general'), 'net_slave')));
  await show('inputs');
  await treePick(tab('inputs'), 0);
  assert.equal(await w.valueOf(named(tab('inputs'), 'pos')), 'Kotel');
  await show('outputs');
  await treePick(tab('outputs'), 340);
  await until(async () => /сетевой 5/i.test(await w.valueOf(named(tab('outputs'), 'formula1'))), 'the formula kept');
  await screenshot('reopened');

  const image = writtenImage(workFile('pages.oxf'), memorySize);
  sim = await startSimulator(process.env.ORDIK_CONTROLLER_SIM,
    ['--serial', '--address=5', `--mod=${image.mod}`, `--memory=${memorySize}`]);
  const port = await plugSerialPort(session.devices, sim.tty, 'ttyUSB6');
  await chooseMenu(page, 'Контроллер', command.params);
  await exchangeOverSerial(page, port, {});
  assert.match(await controllerCommand(page, command.load), /^Загрузить конфигурацию в КОРДА-53\.Л/);
  await transferDone(page);
  assert.deepEqual(await sim.read(0, memorySize), image.memory);
  assert.match(await controllerCommand(page, command.verify), /^Произвести верификацию конфигурации/);
  assert.match(await answerBox(page, 'OK'), /^Верификация конфигурации .* завершена\.$/);
  await screenshot('verified');
});
