// Browser test of the КОРДА-53.2ЛН interface group, network settings and network parameters pages
// in the real program (ordik with korda53_2ln.so alone): group counts typed in the list, a trend
// group and a bar-graph group edited with their rows made available by their modes (a bar's channel
// stepped by the wheel and set from its menu), a network setting and a network parameter chosen;
// what the program holds is read from the saved document, and the reopened document shows it
// again; the pages looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { chooseOption as choose, openModule, reopenDocument, retype, saveDocument, skipUnlessReady, waitText as harnessWaitText } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let saved = '';

before(async () => {
  session = await openModule('ordik-groups53-e2e-', 'korda53_2ln');
  page = session.page;
});

after(async () => {
  await session?.close();
});

const documentWindow = () => page.locator('.window.child:not(.embedded)');
const editor = () => page.locator('.window.embedded');
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const tab = name => editor().locator(`.tabs > div[name="${name}"]`);
const named = (scope, name) => scope.locator(`[name="${name}"]`).first();
const stateOf = el => el.evaluate(e => (e.getAttribute('data-state') || '').split(' '));
const disabled = async el => (await stateOf(el)).includes('disabled');

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

const waitText = (el, pattern) => harnessWaitText(page, el, pattern);

// The user opens the menu of CELL and picks the item of VALUE.
async function pick(scope, cell, value) {
  await cell.click();
  await scope.locator(`menu.popup [value="${value}"]`).first().click();
}

// The values of the list's entries shown highlighted (the program's current entry).
const highlightedIn = n => [...n.querySelectorAll('ordik-option, option')]
  .filter(o => o.matches('[data-state~="current"]')).map(o => o.getAttribute('value'));

// Waits until the list highlights exactly the entries of VALUES.
async function waitHighlighted(nav, values) {
  await page.waitForFunction(([n, want, pick]) => new Function('return ' + pick)()(n).join() === want.join(),
    [await nav.elementHandle(), values, highlightedIn.toString()]).catch(async e => {
    throw new Error(`highlighted ${JSON.stringify(await nav.evaluate(highlightedIn))}, not ${JSON.stringify(values)}`,
      { cause: e });
  });
}

const iface = () => tab('iface');
const dataRow = n => iface().locator('table[name="data"] tr').nth(n);
const elementCell = (row, column) => dataRow(row).locator('td').nth(column);
const countField = kind => iface().locator(`.nav [value="${kind * 1000}"] input[name="group_count"]`);
// The availability of the element rows, "1" available and "0" disabled.
async function rowStates(rows) {
  let out = '';
  for (let r = 1; r <= rows; ++r) out += (await disabled(dataRow(r))) ? '0' : '1';
  return out;
}

test('a new КОРДА-53 document: groups with their rows by mode', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await header('iface').waitFor();
  await header('iface').click();
  const nav = iface().locator('.nav');
  await countField(2).waitFor();
  await assert.equal(await nav.locator('[value="2001"]').isVisible(), false);
  // No group yet: the page opens on the trend groups' header, highlighted, with no group's fields.
  await waitHighlighted(nav, ['2000']);
  assert.equal(await named(iface(), 'pos').isVisible(), false);
  await screenshot('k53-iface-empty.png');

  // Two trend groups: the second gets a name, twelve trends and trend 3 in row 10.
  await retype(page, countField(2), '2');
  await page.keyboard.press('Tab');
  await nav.locator('[value="2002"]').waitFor({ state: 'visible' });
  await nav.locator('[value="2002"]').click();
  await named(iface(), 'pos').waitFor({ state: 'visible' });
  await waitHighlighted(nav, ['2002']);
  assert.equal(await disabled(named(iface(), 'pos')), false);
  await retype(page, named(iface(), 'pos'), 'Котлы');
  assert.equal(await rowStates(12), '111111110000');
  await choose(named(iface(), 'trend_mode'), 'true');
  await page.waitForFunction(el => !(el.getAttribute('data-state') || '').includes('disabled'),
    await dataRow(12).elementHandle());
  assert.equal(await rowStates(12), '111111111111');
  await pick(iface(), elementCell(10, 2), 3);
  await waitText(elementCell(10, 2), /^№03/);
  await screenshot('k53-iface-trends.png');

  // One bar-graph group of six bars: an input in row 1, rows 7 to 12 out of reach.
  await retype(page, countField(3), '1');
  await page.keyboard.press('Tab');
  await nav.locator('[value="3001"]').waitFor({ state: 'visible' });
  await nav.locator('[value="3001"]').click();
  await named(iface(), 'bar_orient').waitFor({ state: 'visible' });
  await choose(named(iface(), 'bar_orient'), 0);
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').includes('disabled'),
    await dataRow(7).elementHandle());
  assert.equal(await rowStates(12), '111111000000');
  await pick(iface(), elementCell(1, 1), 1);
  await waitText(elementCell(1, 1), /^Вход 01\.01/);
  // The wheel turned up over a cell steps its channel to the next one; a menu click still sets it.
  await elementCell(1, 1).hover();
  await page.mouse.wheel(0, -100);
  await waitText(elementCell(1, 1), /^Вход 01\.02/);
  await pick(iface(), elementCell(1, 1), 1);
  await waitText(elementCell(1, 1), /^Вход 01\.01/);
  await screenshot('k53-iface-bars.png');

  // A signalling group in the enlarged view leaves a block of six rows by three.
  await retype(page, countField(4), '1');
  await page.keyboard.press('Tab');
  await nav.locator('[value="4001"]').waitFor({ state: 'visible' });
  await nav.locator('[value="4001"]').click();
  await choose(named(iface(), 'analog_mode'), 'true');
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').includes('disabled'),
    await dataRow(7).elementHandle());
  assert.equal(await disabled(elementCell(1, 4)), true);
  assert.equal(await disabled(elementCell(6, 3)), false);
  await screenshot('k53-iface-signalling.png');
  await nav.locator('[value="2001"]').click();
});

test('a network setting and a network parameter', async () => {
  await header('network').click();
  const network = tab('network');
  await named(network, 'net_number').waitFor({ state: 'visible' });
  await retype(page, named(network, 'net_number'), '9');
  await network.locator('[name="btype"]', { hasText: 'MODBUS' }).click();
  await page.waitForFunction(el => (el.getAttribute('data-state') || '').includes('disabled'),
    await named(network, 'net_sync').elementHandle());
  assert.equal(await disabled(named(network, 'bus_baud')), false);
  assert.equal(await disabled(header('exts')), true);
  await network.locator('[name="btype"]', { hasText: 'КОРБАС' }).click();
  await page.waitForFunction(el => !(el.getAttribute('data-state') || '').includes('disabled'),
    await named(network, 'net_sync').elementHandle());
  await screenshot('k53-network.png');

  await header('net').click();
  const net = tab('net');
  const rows = net.locator('table[name="list"] tr');
  await rows.nth(16).waitFor();
  assert.equal(await rows.count(), 17);
  // Parameter 64: the last row's fourth value cell.
  const cell64 = rows.nth(16).locator('td').nth(7);
  assert.equal(await rows.nth(16).locator('td').nth(6).textContent(), '64');
  await pick(net, cell64, 2);
  await waitText(cell64, /^Вход 01\.02/);
  await screenshot('k53-net-params.png');
  await header('iface').click();
});

test('Save keeps what was edited, and the reopened document shows it', async () => {
  const file = await saveDocument(page, session.docs, 'groups53');
  saved = fs.readFileSync(file, 'utf8');
  const ifaces = saved.slice(saved.indexOf('<ifaces'), saved.indexOf('</ifaces>'));
  // The second trend group: its name, twelve trends, trend 3 in row 10.
  assert.match(ifaces, /<group name="K.тлы" is12="1"[^>]*>\s*(<trend>0<\/trend>\s*){9}<trend>3<\/trend>/);
  assert.match(ifaces, /<group name="[^"]*" orient="vert6">\s*<bar>1<\/bar>/);
  // Parameter 64, the last one, holds the second input (code 1) plus one.
  assert.match(saved, /<net_param channel="2"\s*\/>\s*<\/net_params>/);

  await reopenDocument(page, documentWindow(), 'groups53.oxf');
  await header('iface').click();
  const nav = iface().locator('.nav');
  await nav.locator('[value="2002"]').waitFor({ state: 'visible' });
  assert.equal(await nav.locator('[value="2003"]').isVisible(), false);
  await nav.locator('[value="2002"]').click();
  // The controller's letters: Latin ones where they look alike.
  await waitText(named(iface(), 'pos'), /^[KК][oо]тлы$/);
  await waitText(elementCell(10, 2), /^№03/);
  assert.equal(await rowStates(12), '111111111111');
  await nav.locator('[value="3001"]').click();
  await iface().locator('table[name="data"] th', { hasText: 'Канал' }).waitFor();
  await waitText(elementCell(1, 1), /^Вход 01\.01/);
  assert.equal(await rowStates(12), '111111000000');

  await header('network').click();
  await waitText(named(tab('network'), 'net_number'), /^9$/);
  await header('net').click();
  await waitText(tab('net').locator('table[name="list"] tr').nth(16).locator('td').nth(7), /^Вход 01\.02/);
});
