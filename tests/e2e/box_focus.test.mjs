// Browser test of the keys a user types as a box of the real program (beside the КОРДА-46.Т
// module alone) closes: they go to the window beneath it. The validation report closed with Enter
// and Ctrl+N pressed at once opens a new document. A box or dialog opened from the tool bar or a
// menu gives the focus back to the field that had it, and the keys typed next go into that field.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { answerBox, chooseMenu, editorWindow, openKorda46t, settled, skipUnlessReady } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;
let w;

before(async () => {
  session = await openKorda46t('ordik-box-focus-e2e-');
  page = session.page;
  w = editorWindow(page, shots);
});

after(async () => {
  await session?.close();
});

const documents = () => page.locator('.window.child:not(.embedded)');
const dialogs = () => page.locator('.window.dialog');
// The field that has the focus in the page, by its name and window.
const focused = () => page.evaluate(() => {
  let a = document.activeElement;
  while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
  const frame = a?.getRootNode()?.host?.closest('.window');
  return { name: a?.getAttribute('name') ?? a?.tagName ?? '', window: frame?.getAttribute('data-window') ?? '' };
});

// The name field of calculated channel 1 of the active document, holding TEXT, with the focus.
async function nameField(text) {
  await w.show('calcs');
  const calcs = w.tab('calcs');
  await w.pickInGroup(calcs, 0, 'Р1');
  await w.setEnabled(calcs, true);
  const pos = w.named(calcs, 'pos');
  await w.typeInto(pos, text);
  const at = await focused();
  assert.equal(at.name, 'pos');
  return { pos, at };
}

test('Ctrl+N pressed as the validation report closes opens a new document', async () => {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await nameField('Котел');
  await page.keyboard.press('F2');
  const report = dialogs().filter({ has: page.locator('.titlebar .title', { hasText: 'Ошибки конфигурации' }) });
  await report.waitFor();
  if (shots) await w.screenshot('box-focus-report.png');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Control+n');
  await report.waitFor({ state: 'detached' });
  await w.until(async () => (await documents().count()) === 2, 'a second document opened');
  await settled(page);
  await documents().last().locator(':scope > .titlebar .close').click();
  await w.until(async () => (await documents().count()) === 1, 'the new document closed');
});

test('a box or dialog opened by a command gives the focus back to the field that had it', async () => {
  // A valid new document in place of the one with a fault.
  await documents().first().locator(':scope > .titlebar .close').click();
  await answerBox(page, 'Нет');
  await w.until(async () => (await documents().count()) === 0, 'the document closed');
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await w.show('inputs');
  const inputs = w.tab('inputs');
  await w.pickInGroup(inputs, 1, 'Вход I02');
  await w.setEnabled(inputs, true);
  const pos = w.named(inputs, 'pos');
  const toolbar = id => () => page.locator(`.window.main .toolbar button[command="${id}"]`).click();
  const box = () => dialogs().filter({ has: page.locator('.message-box') });
  const exchange = () => dialogs().filter({ has: page.locator('.titlebar .title', { hasText: 'Параметры обмена' }) });
  const cases = [
    { name: 'check passed box, tool bar, Enter', open: toolbar(32785), shown: box, close: () => page.keyboard.press('Enter') },
    { name: 'check passed box, menu, ОК', open: () => chooseMenu(page, 'Контроллер', 32785), shown: box,
      close: () => box().locator('.buttons button').first().click() },
    { name: 'exchange dialog, tool bar, Escape', open: toolbar(32780), shown: exchange, close: () => page.keyboard.press('Escape') },
    { name: 'exchange dialog, menu, close box', open: () => chooseMenu(page, 'Контроллер', 32780), shown: exchange,
      close: () => exchange().locator(':scope > .titlebar .close').click() },
  ];
  for (const [i, c] of cases.entries()) {
    const text = `Пыль ${i}`;
    await w.typeInto(pos, text);
    const at = await focused();
    await c.open();
    await c.shown().waitFor();
    if (shots && i === 0) await w.screenshot('box-focus-check-passed.png');
    await c.close();
    await c.shown().waitFor({ state: 'detached' });
    await settled(page);
    assert.deepEqual(await focused(), at, c.name);
    // The user types on where he was.
    await page.keyboard.type('я');
    await settled(page);
    await w.until(async () => (await w.valueOf(pos)) === `${text}я`, async () => `${c.name}: ${await w.valueOf(pos)}`);
  }
});

// Letters typed on a Russian keyboard: each a key pressed and let go.
async function russianKeys(text) {
  const keys = { и: ['KeyB', 66], л: ['KeyK', 75], ы: ['KeyS', 83] };
  const cdp = await page.context().newCDPSession(page);
  for (const key of text) {
    const [code, windowsVirtualKeyCode] = keys[key];
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, text: key, windowsVirtualKeyCode });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode });
  }
  await cdp.detach();
}

// The box F2 shows over Входы › Вход I02, closed by the mouse or a key, and letters typed at once,
// ten times in a row for each way of closing: none of them is lost, and they come in order.
test('letters typed as a box closes go into the field that gets the focus back', async () => {
  const inputs = w.tab('inputs');
  const pos = w.named(inputs, 'pos');
  const box = () => dialogs().filter({ has: page.locator('.message-box') });
  const closes = [
    ['OK clicked', () => box().locator('.buttons button[ctl="1"]').click()],
    ['close box clicked', () => box().locator(':scope > .titlebar .close').click()],
    ['Enter', () => page.keyboard.press('Enter')],
    ['Escape', () => page.keyboard.press('Escape')],
  ];
  for (const [name, close] of closes) {
    for (let i = 0; i < 10; ++i) {
      await w.typeInto(pos, 'Ж');
      await page.keyboard.press('F2');
      await box().waitFor();
      await close();
      await russianKeys('илы');
      await box().waitFor({ state: 'detached' });
      await settled(page);
      await w.until(async () => (await w.valueOf(pos)) === 'Жилы', async () => `${name}, try ${i + 1}: ${await w.valueOf(pos)}`);
    }
  }
  assert.equal((await focused()).name, 'pos');
});

test('Ctrl+N pressed as the box closes under the mouse opens a new document', async () => {
  const box = () => dialogs().filter({ has: page.locator('.message-box') });
  for (let i = 0; i < 4; ++i) {
    const before = await documents().count();
    await page.keyboard.press('F2');
    await box().waitFor();
    await box().locator(':scope > .titlebar .close').click();
    await page.keyboard.press('Control+n');
    await box().waitFor({ state: 'detached' });
    await w.until(async () => (await documents().count()) === before + 1, `try ${i + 1}: a new document opened`);
    await settled(page);
  }
});
