// Browser test of the КОРДА-77.ЛМ scheme page in the real program (ordik with korda77lm.so alone): a
// new document's scheme gets a banner and a button dragged from the toolbar onto the plan, the banner
// is moved with the mouse and its first priority given a text; the toolbar offers the analog kinds
// only once there is an analog channel. The document is saved and reopened with the scheme, loaded
// over TCP into the controller simulator, whose memory then holds what the module writes
// in-process, and verified. Looked at by screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { layoutFaults, reopenDocument, saveDocument, simulatorSuite } from './harness.mjs';

let page;
let w;
const suite = await simulatorSuite('ordik-korda77lm-msch-e2e-', 'korda77lm', {
  device: 'КОРДА-77.ЛМ',
  opened: s => ({ page, w } = s),
});
// Up to the sizes of the background pictures, which every scheme write sets.
const memorySize = 196640;

const msch = () => w.tab('msch');
const plan = () => msch().locator('[name="plan"]');
const prop = name => msch().locator(`[name="props"] [name="${name}"]`).first();
const elementOptions = () => msch().locator('.nav [value="1000"] [el]');
const kindButton = value => msch().locator(`[name="msch_toolbar"] .tb-button[kind="element"][value="${value}"]`);
const textOf = async el => (await w.valueOf(el)).trim();

async function openScheme() {
  await w.show('msch');
  await msch().locator('.nav [value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
}

test('a new document gets a scheme whose toolbar has the module kinds', async () => {
  await suite.newDocument();
  await w.show('msch');
  await msch().locator('[name="add_msch_butt"]').click();
  await openScheme();
  const buttons = msch().locator('[name="msch_toolbar"] .tb-button[kind="element"]');
  assert.deepEqual(await buttons.evaluateAll(list => list.map(b => b.getAttribute('value'))),
    ['1', '2', '3', '4', '5', '6', '8', '9', '10', '11', '12', '13']);
  // Nothing analog in a new configuration: no bar, gauge or complex bar.
  for (const [value, off] of [[3, false], [4, true], [5, true], [9, true], [10, false]])
    assert.equal(await w.disabled(kindButton(value)), off, `kind ${value}`);
});

test('a banner and a button are dragged onto the plan, the banner given a text and moved', async () => {
  await kindButton(3).dragTo(plan(), { targetPosition: { x: 20, y: 30 } });
  await w.until(async () => (await elementOptions().count()) === 1, 'the banner listed');
  await w.until(async () => (await textOf(prop('pos_x'))) === '20', 'the banner at 20');
  await w.typeInto(prop('text1_bs1'), 'Авария');
  // Six characters of the smallest font: 6 x 6 + 8 wide.
  await w.until(async () => (await textOf(prop('size_x'))) === '44', 'the banner fits its text');
  const width = Number(await textOf(prop('size_x')));
  const height = Number(await textOf(prop('size_y')));
  await kindButton(10).dragTo(plan(), { targetPosition: { x: 150, y: 60 } });
  await w.until(async () => (await elementOptions().count()) === 2, 'the button listed');
  await w.until(async () => (await msch().locator('[name="props"]').getAttribute('type')) === 'button', 'the button picked');

  // Pressed inside the banner and moved by (30, 40) in steps of (3, 4): the first step lies in the
  // dead zone, so the banner follows from the second on and ends (27, 36) further.
  const box = await plan().boundingBox();
  const x = box.x + 20 + Math.floor(width / 2), y = box.y + 30 + Math.floor(height / 2);
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let k = 1; k <= 10; ++k) await page.mouse.move(x + 3 * k, y + 4 * k);
  await page.mouse.up();
  await w.until(async () => (await msch().locator('[name="props"]').getAttribute('type')) === 'banner', 'the banner picked');
  await w.until(async () => (await textOf(prop('pos_x'))) === '47' && (await textOf(prop('pos_y'))) === '66',
    async () => `the banner at ${await textOf(prop('pos_x'))}, ${await textOf(prop('pos_y'))}`);

  await w.typeInto(msch().locator('[name="pos"]'), 'Котельная');
  // The name row and the toolbar; the property table scrolls in its own box.
  assert.deepEqual(await layoutFaults(msch(), '.editor > p'), []);
  assert.deepEqual(await layoutFaults(msch(), '[name="msch_toolbar"]', ['widget', 'img']), []);
  await w.screenshot('k77lm-msch.png');
});

test('the document saved and reopened keeps the scheme', async () => {
  await w.show('params');
  await saveDocument(page, suite.session.docs, 'k77lmmsch');
  const saved = fs.readFileSync(suite.workFile('k77lmmsch.oxf'), 'utf8');
  assert.match(saved, /<element type="banner"[^>]* left="47" top="66"/);
  assert.match(saved, /<element type="button"[^>]* left="150" top="60"/);
  assert.match(saved, /Авария/);
  await reopenDocument(page, suite.documentWindow(), 'k77lmmsch');
  await w.header('params').waitFor();
  await openScheme();
  assert.equal(await elementOptions().count(), 2);
  await plan().click({ position: { x: 55, y: 75 } });
  await w.until(async () => (await msch().locator('[name="props"]').getAttribute('type')) === 'banner', 'the banner picked');
  assert.equal(await textOf(prop('text1_bs1')), 'Авария');
  await w.screenshot('k77lm-msch-reopened.png');
  await w.show('params');
});

test('it loads into the simulator over TCP as the module writes it and verifies', async () => {
  await suite.loadAndVerify('k77lmmsch', memorySize, async memory => {
    // The scheme count of the general block.
    assert.equal(memory[19], 1);
  });
  await w.screenshot('k77lm-msch-verified.png');
});
