// A КОРДА-77.ЛМ document in the real program (ordik with korda77lm.so alone): New offers the
// controller with its designation; the document is saved and reopened unchanged; it is loaded over
// TCP into the controller simulator, whose memory then holds what the module writes in-process,
// verified and extracted into a document equal to the first. Looked at by screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { documentSuite, reopenDocument, sameLines, saveDocument, writtenImage } from './harness.mjs';

const suite = await documentSuite('ordik-korda77lm-e2e-', 'korda77lm');
// The controller's memory up to past the two zero bytes after the modification.
const memorySize = 129726;
const { documentWindow, title, workFile, screenshot } = suite;

test('New offers a КОРДА-77.ЛМ with its designation', async () => {
  await suite.page.keyboard.press('Control+n');
  await documentWindow().first().waitFor();
  assert.match(await title(), /^КОРДА-77\.ЛМ-20/);
  await suite.page.locator('.window.embedded').waitFor();
  await screenshot('korda77lm-new.png');
});

test('Save and reopen keep the document byte for byte', async () => {
  const file = await saveDocument(suite.page, suite.session.docs, 'k77lm');
  const saved = fs.readFileSync(file, 'utf8');
  assert.match(saved, /<ordik device="korda77lm"[ >]/);
  for (const unit of ['modif', 'general', 'inputs', 'lamps', 'outputs', 'extern_chans'])
    assert.match(saved, new RegExp(`<${unit}[ >]`), unit);
  await reopenDocument(suite.page, documentWindow(), 'k77lm.oxf');
  await suite.page.locator('.window.child .titlebar .title', { hasText: 'k77lm.oxf' }).waitFor();
  assert.match(await title(), /КОРДА-77\.ЛМ-20|k77lm/);
  // "Сохранить как" under another name.
  assert.equal(await suite.saveCopy('k77lm2'), saved);
  await screenshot('korda77lm-reopened.png');
});

test('the document loads into the simulator over TCP, verifies and extracts as it was', async () => {
  const image = writtenImage(workFile('k77lm2.oxf'), memorySize);
  await suite.tcpSimulator(image);
  const { original, extracted } = await suite.roundTrip('k77lm2.oxf', image,
    { device: 'КОРДА-77.ЛМ', extractedTitle: /КОРДА-77\.ЛМ-20|k77lm2/, shot: 'korda77lm' });
  // An external channel's record keeps only the Modbus spaces of its kind: the first space a new
  // analog channel holds in the document reads back as the input registers. A command's "chan_on"
  // shares its bit with the first set point and means something only for a discrete cause.
  const comparable = text => text.replace(/ addr_space="0x\d"/g, '').replace(/ chan_on="\d"(.* discr="0")/g, '$1');
  sameLines(comparable(original), comparable(extracted));
});
