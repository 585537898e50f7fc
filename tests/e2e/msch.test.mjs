// Browser test of the КОРДА-46.Т mimic-scheme page in the real program: a scheme is added, an
// element dropped from the toolbar onto the canvas, dragged with the mouse, moved with the keys,
// resized by a corner handle and coloured in the property table; the document is saved,
// reopened, the element is where it was with its colour, and it is loaded into the controller
// simulator and verified; a status element's «Вид интерфейса» alone changed makes closing ask.
import { test, before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  skipUnlessReady, openKorda46t, saveDocument, reopenDocument, startControllerSim, loadAndVerify, waitForCanvasPixel,
  pngPixels, typeFileName, waitForFile, drawPatience, answerBox,
} from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_CONTROLLER_SIM');
if (!ready) process.exit(77);

// The controller: newest firmware, explosion-proof, board 63, as a new document has it.
const controllerMod = '56020146003f0000000000';
const host = `127.${1 + Math.floor(Math.random() * 250)}.${Math.floor(Math.random() * 256)}.${1 + Math.floor(Math.random() * 250)}`;

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let docs;
let sim;

before(async () => {
  sim = await startControllerSim(process.env.ORDIK_CONTROLLER_SIM, host, controllerMod);
  session = await openKorda46t('ordik-msch-e2e-');
  ({ page, docs } = session);
});

after(async () => {
  await session?.close();
  sim?.kill('SIGTERM');
});

const main = () => page.locator('.window.main');
const documentWindow = () => page.locator('.window.child', { has: page.locator(':scope > .titlebar .title', { hasText: 'КОРДА-46.Т' }) });
const editor = () => page.locator('.window', { has: page.locator('.tabs > .strip > [panel="params"]') }).last();
const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
const msch = () => editor().locator('.tabs > div[name="msch"]');
const plan = () => msch().locator('[name="plan"]');
// The element options of scheme 1 in the list, as texts.
const elementOptions = () => msch().locator('.nav [value="1000"] [el]');
const prop = name => msch().locator(`[name="props"] [name="${name}"]`);

async function showTab(panel) {
  await header(panel).click();
  await page.waitForFunction(p => (p.getAttribute('data-state') || '').split(' ').includes('expanded'),
    await msch().elementHandle());
}

test('an element is dropped, dragged, resized, coloured and kept through save, reopen and the controller', async () => {
  await main().locator('.toolbar button[command="57600"]').click();
  await header('params').waitFor();
  await showTab('msch');
  await msch().locator('[name="add_msch_butt"]').click();
  await msch().locator('.nav :is(option, ordik-option)[value="1000"]').click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();

  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-empty.png') });
  await msch().locator('.tb-button[kind="element"][value="4"]').dragTo(plan(), { targetPosition: { x: 40, y: 60 } });
  await elementOptions().first().waitFor({ state: 'attached' });
  assert.equal(await elementOptions().count(), 1);
  assert.match(await elementOptions().first().textContent(), /Барграф 1/);

  // Drag the element by 30, 40; the first step reaches the dead zone's edge, so it all counts.
  const box = await plan().boundingBox();
  await page.mouse.move(box.x + 50, box.y + 70);
  await page.mouse.down();
  await page.mouse.move(box.x + 60, box.y + 80, { steps: 2 });
  await page.mouse.move(box.x + 80, box.y + 110, { steps: 4 });
  await page.mouse.up();
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Control+ArrowDown');
  // The bar is at 71, 110, 30 x 20: its lower right handle pulled by 20, 10 makes it 50 x 30.
  await page.waitForFunction(el => el.textContent.trim() === '110', await prop('pos_y').elementHandle());
  assert.equal((await prop('pos_x').textContent()).trim(), '71');
  await page.mouse.move(box.x + 101, box.y + 130);
  await page.mouse.down();
  await page.mouse.move(box.x + 111, box.y + 135, { steps: 2 });
  await page.mouse.move(box.x + 121, box.y + 140, { steps: 2 });
  await page.mouse.up();
  await page.waitForFunction(el => el.textContent.trim() === '50', await prop('size_x').elementHandle());
  assert.equal((await prop('size_y').textContent()).trim(), '30');

  // Red from the palette of the colour cell.
  await prop('color').click();
  await page.locator('#msch_colors td[value="#ff0000"]').waitFor();
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-palette.png') });
  await page.locator('#msch_colors td[value="#ff0000"]').click();
  await page.waitForFunction(el => el.getAttribute('value') === '#ff0000', await prop('color').elementHandle());
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch.png') });

  await saveDocument(page, docs, 'scheme');
  await reopenDocument(page, documentWindow(), 'scheme.oxf');
  await header('params').waitFor();
  await showTab('msch');
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-reopened.png') });
  await msch().locator('.nav [value="1000"]').first().click();
  await elementOptions().first().waitFor({ state: 'attached' });
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  // The bar went from (40, 60) by the drag's 30, 40 and the keys' 1, 10 and grew to 50 x 30: a
  // click on its old place selects nothing, one in the part it grew selects it, red.
  await plan().click({ position: { x: 45, y: 65 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1000', await msch().locator('.nav').elementHandle());
  await plan().click({ position: { x: 115, y: 135 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1001', await msch().locator('.nav').elementHandle());
  assert.equal(await prop('color').getAttribute('value'), '#ff0000');
  assert.equal((await prop('size_x').textContent()).trim(), '50');
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-selected.png') });

  assert.match(await loadAndVerify(page, host), /^Верификация конфигурации КОРДА-46\.Т.* завершена\.$/);

  // The longest table, a banner's four states, scrolls beside the canvas.
  await msch().locator('.tb-button[kind="element"][value="3"]').dragTo(plan(), { targetPosition: { x: 150, y: 300 } });
  await elementOptions().nth(1).waitFor({ state: 'attached' });
  await msch().locator('[name="props"] [name="bs_cap4"]').waitFor();
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-banner.png') });

  // A left typed into the table: 250 leaves no room for the bar's 50 px, so it is fitted to 222,
  // which the field shows once it loses the focus.
  await plan().click({ position: { x: 115, y: 135 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1001', await msch().locator('.nav').elementHandle());
  await prop('pos_x').click();
  await page.keyboard.press('End');
  for (let i = 0; i < 3; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('250');
  await page.keyboard.press('Tab');
  await page.waitForFunction(el => el.textContent.trim() === '222', await prop('pos_x').elementHandle());
  await plan().click({ position: { x: 20, y: 430 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1000', await msch().locator('.nav').elementHandle());
  await plan().click({ position: { x: 240, y: 125 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1001', await msch().locator('.nav').elementHandle());
  assert.equal((await prop('pos_x').textContent()).trim(), '222');
});

test('a preview state chosen from the canvas menu is what the canvas shows', async () => {
  // The saved scheme with a banner in place of the bar: state 1 transparent, state 2 on red.
  const item = (back, transparent) =>
    `<items lims="0" color="0" back_color="${back}" is_transparent="${transparent}" text1="" text2="" font="0" is_break="0"/>`;
  const banner = '<element type="banner" chan="1" color="0" left="100" top="200" width="60" height="40">'
    + `<banner_items>${item(16777215, 1)}${item(255, 0)}${item(16777215, 1)}${item(16777215, 1)}</banner_items></element>`;
  const text = fs.readFileSync(path.join(docs, 'scheme.oxf'), 'utf8').replace(/<element type="bar"[^>]*\/>/, banner);
  fs.writeFileSync(path.join(docs, 'preview.oxf'), text);
  // The first test left the fitted left unsaved.
  await reopenDocument(page, documentWindow(), 'preview.oxf', { unsaved: 'Нет' });
  await header('params').waitFor();
  await showTab('msch');
  await msch().locator('.nav [value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  await waitForCanvasPixel(plan(), 130, 220, [255, 255, 255]);

  await plan().click({ position: { x: 130, y: 220 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1001', await msch().locator('.nav').elementHandle());
  const menu = editor().locator('menu[name="plan_context_menu"]');
  for (const [state, want] of [['Состояние 2', [255, 0, 0]], ['Состояние 1', [255, 255, 255]]]) {
    await plan().click({ button: 'right', position: { x: 130, y: 220 } });
    await menu.getByText(state).click();
    await waitForCanvasPixel(plan(), 130, 220, want);
    await menu.waitFor({ state: 'hidden' });
    if (shots && state === 'Состояние 2') await page.screenshot({ path: path.join(shots, 'page-msch-preview.png') });
  }
  // The banner stayed selected.
  assert.equal(await msch().locator('.nav').getAttribute('value'), '1001');
});

// The canvas's picture as RGBA bytes, 272 x 452.
const planPixels = () => plan().evaluate(el => {
  const c = el.querySelector(':scope > canvas[data-picture]');
  return c ? Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data) : null;
});
// The picture of a PNG file decoded by the page, as RGBA bytes.
const filePixels = async file => (await pngPixels(page, fs.readFileSync(file))).data;
// Pixels of A and B (RGBA bytes) whose colours differ by more than a smoothing step.
function differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 4)
    if (Math.abs(a[i] - b[i]) > 48 || Math.abs(a[i + 1] - b[i + 1]) > 48 || Math.abs(a[i + 2] - b[i + 2]) > 48) ++n;
  return n;
}
// The bytes of the canvas's box (x, y, w, h), for telling two pictures of one element apart.
const boxOf = (pixels, x, y, w, h) => {
  const out = [];
  for (let r = y; r < y + h; ++r) out.push(...pixels.slice(4 * (r * 272 + x), 4 * (r * 272 + x + w)));
  return out.join();
};

// Closes the document window, answering "Нет" when it asks about unsaved changes.
async function closeDocument() {
  await documentWindow().locator(':scope > .titlebar .close').click();
  const box = page.locator('.window.dialog', { has: page.locator('.message-box') });
  await Promise.race([box.waitFor(), documentWindow().waitFor({ state: 'detached' })]);
  if (await box.count()) await box.locator('.buttons button', { hasText: 'Нет' }).click();
  await documentWindow().waitFor({ state: 'detached' });
}

test('every element kind on channels of each class is drawn as the reviewed picture, and "Наименование" is kept', async () => {
  const data = path.join(path.dirname(fileURLToPath(import.meta.url)), 'data');
  fs.copyFileSync(path.join(data, 'msch_kinds.oxf'), path.join(docs, 'kinds.oxf'));
  await closeDocument();
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'kinds.oxf');
  // The file, made for this test, holds other numbers of items than the controller: its opening
  // says so once.
  assert.match(await answerBox(page, 'OK'), /Файл открыт, но хранит не всё так, как контроллер/);
  await header('params').waitFor();
  await showTab('msch');
  await msch().locator('.nav [value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  await page.mouse.move(1, 1);
  // The trend's frame at the bottom left is the last element drawn.
  await waitForCanvasPixel(plan(), 0, 400, [255, 0, 0]);
  const shown = await planPixels();
  const reference = path.join(data, 'msch_kinds.png');
  if (process.env.ORDIK_UPDATE_REFERENCE) {
    const url = await plan().evaluate(el => el.querySelector(':scope > canvas[data-picture]').toDataURL('image/png'));
    fs.writeFileSync(reference, Buffer.from(url.split(',')[1], 'base64'));
  }
  assert.ok(differing(shown, await filePixels(reference)) <= 272 * 452 / 200, 'the canvas differs from the reviewed picture');
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-kinds.png') });

  // The channel parameter at (175, 0) shows the channel's name; as units it shows "°С", and back
  // as "Наименование" the name again, which the element keeps as its text.
  const param = pixels => boxOf(pixels, 175, 0, 70, 12);
  const named = param(shown);
  await plan().click({ position: { x: 190, y: 4 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1004', await msch().locator('.nav').elementHandle());
  const choose = async caption => {
    await prop('chan_param').click();
    await editor().locator('menu.popup[name="chan_param_menu"]').getByText(caption, { exact: true }).click();
    await page.waitForFunction(([el, c]) => el.textContent.trim() === c, [await prop('chan_param').elementHandle(), caption]);
  };
  await choose('Единица измерения');
  await page.mouse.move(1, 1);
  await page.waitForFunction(([p, want]) => {
    const c = p.querySelector(':scope > canvas[data-picture]');
    return c && Array.from(c.getContext('2d').getImageData(175, 0, 70, 12).data).join() !== want;
  }, [await plan().elementHandle(), named], { timeout: drawPatience });
  await choose('Наименование');
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-name.png') });
  // Another tab commits the page into the document; shown again from there, the element is the
  // name, drawn as before.
  await header('params').click();
  await page.waitForFunction(p => !(p.getAttribute('data-state') || '').split(' ').includes('expanded'),
    await msch().elementHandle());
  await showTab('msch');
  await plan().click({ position: { x: 190, y: 4 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1004', await msch().locator('.nav').elementHandle());
  await page.waitForFunction(el => el.textContent.trim() === 'Наименование', await prop('chan_param').elementHandle());
  await plan().click({ position: { x: 20, y: 225 } });
  await page.waitForFunction(n => n.getAttribute('value') === '1000', await msch().locator('.nav').elementHandle());
  await page.mouse.move(1, 1);
  await page.waitForFunction(([p, want]) => {
    const c = p.querySelector(':scope > canvas[data-picture]');
    return c && Array.from(c.getContext('2d').getImageData(175, 0, 70, 12).data).join() === want;
  }, [await plan().elementHandle(), named], { timeout: drawPatience });

  const file = path.join(docs, 'kinds.oxf');
  const before = fs.statSync(file).mtimeMs;
  await page.keyboard.press('Control+s');
  const validation = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  for (let i = 0; i < 200 && fs.statSync(file).mtimeMs === before; ++i) {
    if (await validation.count()) await validation.locator('button', { hasText: 'Продолжить' }).click();
    await new Promise(r => setTimeout(r, 50));
  }
  await waitForFile(file, t => t.includes('</ordik>'));
  assert.match(fs.readFileSync(file, 'utf8').match(/<element type="chan_param"[^>]*>/)[0], /chan_param="name"/);
});

// Only "Вид интерфейса" of a status element changed is an edit of the document: closing asks.
test('a status element given another "Вид интерфейса" alone makes closing ask to save', async () => {
  const data = path.join(path.dirname(fileURLToPath(import.meta.url)), 'data');
  fs.copyFileSync(path.join(data, 'msch_kinds.oxf'), path.join(docs, 'status.oxf'));
  await closeDocument();
  await page.keyboard.press('Control+o');
  await typeFileName(page, 'status.oxf');
  assert.match(await answerBox(page, 'OK'), /Файл открыт, но хранит не всё так, как контроллер/);
  await header('params').waitFor();
  await showTab('msch');
  await msch().locator('.nav [value="1000"]').first().click();
  await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();
  // The status element at (0, 58).
  await plan().click({ position: { x: 4, y: 62 } });
  await page.waitForFunction(el => el.textContent.trim() === 'Обычный', await prop('size_mode').elementHandle());
  await prop('size_mode').click();
  await editor().locator('menu.popup[name="size_mode_menu"]').getByText('Увеличенный', { exact: true }).click();
  await page.waitForFunction(el => el.textContent.trim() === 'Увеличенный', await prop('size_mode').elementHandle());
  if (shots) await page.screenshot({ path: path.join(shots, 'page-msch-status-size.png') });

  await documentWindow().locator(':scope > .titlebar .close').click();
  const box = page.locator('.window.dialog', { has: page.locator('.message-box') });
  await Promise.race([box.waitFor(), documentWindow().waitFor({ state: 'detached' })]);
  assert.equal(await box.count(), 1, 'closing asks about the change');
  await box.locator('.buttons button', { hasText: 'Нет' }).click();
  await documentWindow().waitFor({ state: 'detached' });
});
