// Browser test of the КОРДА-53 scheme property table in the real program (ordik with korda53_2l.so
// alone) at 1280 x 800: a bar graph dropped on a new scheme; the names stand in the first column
// and every field in the second, the colour boxes end where the number fields end, the background
// shows no colour while "прозрачный" is ticked, and the plan keeps its width whatever the table
// shows. Looked at by screenshot.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { editorWindow, layoutFaults, openModule, skipUnlessReady } from './harness.mjs';
import { schemePage } from './scheme53.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

let session;
let page;
let w;

before(async () => {
  session = await openModule('ordik-msch53-props-e2e-', 'korda53_2l');
  page = session.page;
  w = editorWindow(page);
});

after(async () => {
  await session?.close();
});

const shot = name => w.screenshot(`msch53-props-${name}.png`);
const box = async el => el.boundingBox();
const checked = async el => (await el.evaluate(e => e.getAttribute('data-state') || '')).split(' ').includes('checked');

// The boxes of the plan and of the property table's container.
async function areaBoxes(s) {
  return { plan: await box(s.plan()), props: await box(s.msch().locator('.plan_props_container')) };
}

test('the property table of a bar graph: fields in their column, colours beside the number fields', async () => {
  const s = schemePage(page);
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await s.showTab();
  await s.msch().locator('[name="add_msch_butt"]').click();
  await s.nav().locator('[value="1000"]').first().click();
  await s.msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  const empty = await areaBoxes(s);
  await shot('scheme');

  await s.msch().locator('.tb-button[kind="element"][value="4"]').dragTo(s.plan(), { targetPosition: { x: 40, y: 60 } });
  await s.elementOptions().first().waitFor({ state: 'attached' });
  await s.waitValue(s.prop('pos_x'), '40');
  const shown = await areaBoxes(s);
  await shot('bar');
  // The plan and the table beside it keep their places and widths.
  assert.deepEqual(shown.plan, empty.plan);
  assert.equal(Math.round(shown.props.x), Math.round(empty.props.x));
  assert.equal(Math.round(shown.props.width), Math.round(empty.props.width));

  const props = s.msch().locator('[name="props"]');
  const row = id => props.locator(`#${id}`);
  const valueCell = id => row(id).locator(':scope > td').nth(1);
  const nameCell = id => row(id).locator(':scope > td').first();
  // The background row: its name alone in the first column, the box beside the swatch.
  assert.equal((await nameCell('msch_props_back').textContent()).trim(), 'Фон');
  assert.equal(await nameCell('msch_props_back').locator('[name="transp"]').count(), 0);
  assert.equal(await valueCell('msch_props_back').locator('[name="transp"]').count(), 1);
  // The colour boxes end where the number fields end, inside the table.
  const number = await box(s.prop('pos_x'));
  const table = await box(props);
  const colour = await box(s.prop('color'));
  assert.ok(Math.abs(colour.x + colour.width - (number.x + number.width)) <= 1,
    `the colour ends at ${colour.x + colour.width}, the number field at ${number.x + number.width}`);
  assert.ok(Math.abs(colour.x - number.x) <= 1, `the colour starts at ${colour.x}, the number field at ${number.x}`);
  // The background's swatch starts with the fields, its box beside it, both inside the table.
  const swatchBox = await box(s.prop('back'));
  const boxOfTransp = await box(s.prop('transp'));
  assert.ok(Math.abs(swatchBox.x - number.x) <= 1, `the background starts at ${swatchBox.x}`);
  assert.ok(boxOfTransp.x >= swatchBox.x + swatchBox.width, 'the box after the swatch');
  assert.ok(Math.abs(boxOfTransp.y + boxOfTransp.height / 2 - (swatchBox.y + swatchBox.height / 2)) <= 3, 'one line');
  assert.ok(boxOfTransp.x + boxOfTransp.width <= table.x + table.width, 'the box inside the table');
  assert.deepEqual(await layoutFaults(props, 'tbody'), []);

  // A new element is transparent: its background shows no colour and cannot be chosen.
  const transp = s.prop('transp');
  const back = s.prop('back');
  const swatch = () => back.evaluate(e => {
    const img = e.querySelector('img');
    return img ? getComputedStyle(img).visibility : 'none';
  });
  assert.ok(await checked(transp));
  assert.ok(await w.disabled(back));
  assert.notEqual(await swatch(), 'visible');
  await transp.click();
  await w.until(async () => !(await checked(transp)), 'transparent switched off');
  await w.until(async () => !(await w.disabled(back)), 'the background chosen');
  assert.equal(await swatch(), 'visible');
  await shot('opaque');
  await transp.click();
  await w.until(async () => w.disabled(back), 'the background off again');
  assert.deepEqual(await areaBoxes(s), shown);
});
