// Browser test of the КОРДА-53.2ТТ mimic-scheme page in the real program (ordik with
// korda53_2tt.so): a new document of firmware 2.08 gets a scheme, two elements dropped from the
// toolbar onto the canvas and one dragged with the mouse; the document is saved and reopened with
// the elements where they were, then loaded into the controller simulator over TCP and verified;
// the page is looked at by screenshot at 1280 x 800.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  skipUnlessReady, openModule, saveDocument, reopenDocument, startControllerSim, loadAndVerify,
} from './harness.mjs';
import { schemePage } from './scheme53.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM') || !await skipUnlessReady('ORDIK_CONTROLLER_SIM')) process.exit(77);

// A new document's controller: firmware 2.08 of sign 112 and type 2, boards 5-5-5 and 1-0-0-0.
const controllerMod = '70020249' + '050505' + '01000000' + '0000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;
const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openModule('ordik-msch53tt-e2e-', 'korda53_2tt');
  page = session.page;
});

after(async () => {
  sim?.kill('SIGTERM');
  await session?.close();
});

async function screenshot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

test('two scheme elements drawn with the mouse are kept through save, reopen and the controller', async () => {
  const { documentWindow, editor, header, msch, plan, nav, elementOptions, prop, waitValue, waitNav, showTab,
    drawBarAndGauge } = schemePage(page);
  await page.keyboard.press('Control+n');
  await documentWindow().first().waitFor();
  await showTab();
  await msch().locator('[name="add_msch_butt"]').click();
  await nav().locator('[value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  // Firmware 2.08: all eight kinds, the regulator faceplate among them.
  assert.equal(await msch().locator('.tb-button[kind="element"]').count(), 8);
  await msch().locator('.tb-button[kind="element"][value="8"]').waitFor();
  await screenshot('k53tt-msch-empty.png');

  await drawBarAndGauge();
  // No tooltip on the clear button of this module's page.
  assert.equal(await msch().locator('button[name="clear"]').getAttribute('title'), null);
  await screenshot('k53tt-msch-page.png');

  const file = await saveDocument(page, session.docs, 'scheme53tt');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<mschs>\s*<msch /);
  assert.equal((saved.match(/<element type="(bar|gauge)"/g) || []).length, 2);
  await reopenDocument(page, documentWindow(), 'scheme53tt.oxf');
  await documentWindow().locator(':scope > .titlebar .title', { hasText: 'scheme53tt.oxf' }).waitFor();
  await showTab();
  await nav().locator('[value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  await elementOptions().first().waitFor({ state: 'attached' });
  assert.equal(await elementOptions().count(), 2);
  // A click on the bar's old place selects nothing, one on its new place selects it.
  await plan().click({ position: { x: 45, y: 65 } });
  await waitNav('1000');
  await plan().click({ position: { x: 80, y: 110 } });
  await waitNav('1001');
  await waitValue(prop('pos_x'), '70');
  await plan().click({ position: { x: 310, y: 230 } });
  await waitNav('1002');
  await waitValue(prop('size_y'), '60');
  await screenshot('k53tt-msch-reopened.png');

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
  assert.match(await loadAndVerify(page, host, 'КОРДА-53.2ТТ'), /^Верификация конфигурации КОРДА-53\.2ТТ.* завершена\.$/);
  await screenshot('k53tt-msch-verified.png');
});
