// Browser tests of the window system's main frame: menus, toolbar drop-down, MDI children,
// accelerators, a message box and a progress window, shown through the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startProgram, launchBrowser, skipUnlessReady } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_FRAME_DEMO');
if (!ready) process.exit(77);

let app;
let context;
let page;

before(async () => {
  app = await startProgram(process.env.ORDIK_FRAME_DEMO);
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.goto(app.url);
});

after(async () => {
  await context?.close();
  app?.stop();
});

const frame = () => page.locator('.window.main');
const dialog = () => page.locator('.window.dialog');
const menuItem = (top, text) => ({ top: frame().locator('menu.menubar > li', { hasText: top }), item: frame().locator('menu.menubar menu li', { hasText: text }) });

async function chooseMenu(top, text) {
  const m = menuItem(top, text);
  await m.top.click();
  await m.item.click();
}

// The boxes of the MDI children relative to the area they live in, by title.
function childBoxes() {
  return page.evaluate(() => {
    const main = document.querySelector('.window.main');
    const area = main.querySelector('.content').shadowRoot.querySelector('.mdi-client').getBoundingClientRect();
    const out = {};
    for (const c of document.querySelectorAll('.window.child')) {
      const r = c.getBoundingClientRect();
      out[c.querySelector('.title').textContent] = { x: Math.round(r.left - area.left), y: Math.round(r.top - area.top),
        width: Math.round(r.width), height: Math.round(r.height), z: Number(c.style.zIndex) };
    }
    return { area: { width: Math.round(area.width), height: Math.round(area.height) }, children: out };
  });
}

async function waitForBoxes(check) {
  let last;
  for (let i = 0; i < 200; ++i) {
    last = await childBoxes();
    if (check(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`the children never got there; last boxes ${JSON.stringify(last)}`);
}

const near = (a, b) => Math.abs(a - b) <= 2;

test('the main frame shows its menu, toolbar and status bar', async () => {
  await frame().locator('menu.menubar').waitFor();
  assert.equal(await page.title(), 'Рамка');
  assert.equal(await frame().locator('.statusbar .pane[pane="0"]').textContent(), 'Готово');
  assert.equal(await frame().locator('menu.menubar > li').count(), 2);
  // Popups stay closed until they are asked for.
  assert.equal(await frame().locator('menu.new-menu').isVisible(), false);
});

test('a menu item and a toolbar drop-down open MDI children', async () => {
  await chooseMenu('Файл', 'Создать');
  await app.waitFor(/^child 1$/);
  await page.locator('.window.child', { hasText: 'Документ 1' }).waitFor();

  const button = frame().locator('.toolbar button[command="57600"]');
  await button.click();
  await app.waitFor(/^dropdown 57600$/);
  const menu = frame().locator('menu.new-menu');
  await menu.waitFor({ state: 'visible' });
  const b = await button.boundingBox();
  const m = await menu.boundingBox();
  assert.ok(near(m.y, b.y + b.height) && near(m.x, b.x), `menu at ${m.x},${m.y}; button ${JSON.stringify(b)}`);
  await menu.locator('li', { hasText: 'Схема' }).click();
  await app.waitFor(/^child 2$/);
  await menu.waitFor({ state: 'hidden' });
  await page.locator('.window.child .title', { hasText: 'Схема 2' }).waitFor();
  // The newer child is active, on top.
  const { children } = await childBoxes();
  assert.ok(children['Схема 2'].z > children['Документ 1'].z);
});

test('menus of the bar open on a click, follow the mouse and close as a command bar does', async () => {
  const top = text => frame().locator('menu.menubar > li', { hasText: text });
  const popupOf = text => top(text).locator(':scope > menu');
  const file = popupOf('Файл');
  const windowMenu = popupOf('Окно');
  const recent = frame().locator('menu.mru');

  // Pointing at the bar opens nothing until a menu is open.
  await top('Окно').hover();
  await top('Файл').hover();
  assert.equal(await windowMenu.isVisible(), false);

  await top('Файл').click();
  await file.waitFor({ state: 'visible' });
  await top('Окно').hover();
  await windowMenu.waitFor({ state: 'visible' });
  await file.waitFor({ state: 'hidden' });
  await top('Файл').hover();
  await file.waitFor({ state: 'visible' });
  await windowMenu.waitFor({ state: 'hidden' });

  // A nested popup opens under the mouse and its item runs its command.
  await file.locator(':scope > li', { hasText: 'заново' }).hover();
  await recent.waitFor({ state: 'visible' });
  const mark = app.lines.length;
  await recent.locator('li', { hasText: 'второй.cfg' }).click();
  await app.waitFor(/^recent 2$/, mark);
  await file.waitFor({ state: 'hidden' });

  // A second press on the open item, Escape, a press elsewhere in the frame or in a document
  // window close the menu.
  const closers = [
    () => top('Файл').click(),
    () => page.keyboard.press('Escape'),
    () => frame().locator('.statusbar').click(),
    () => page.locator('.window.child', { hasText: 'Схема 2' }).locator('.content').click(),
  ];
  for (const close of closers) {
    await top('Файл').click();
    await file.waitFor({ state: 'visible' });
    await close();
    await file.waitFor({ state: 'hidden' });
  }
  assert.deepEqual(app.lines.slice(mark), ['recent 2']);
});

test('menu items underline their mnemonic, show the accelerator in a column and take their letters', async () => {
  const file = frame().locator('menu.menubar > li', { hasText: 'Файл' }).locator(':scope > menu');
  const item = text => frame().locator('menu.menubar menu > li', { hasText: text });
  const texts = await page.evaluate(() => {
    const root = document.querySelector('.window.main .content').shadowRoot;
    return Array.from(root.querySelectorAll('menu > li'), li => {
      const u = li.querySelector(':scope > [data-menu-label] > u');
      const accel = li.querySelector(':scope > [data-menu-accel]');
      return [li.querySelector(':scope > [data-menu-label]')?.textContent ?? null, u?.textContent ?? '', accel?.textContent ?? ''];
    });
  });
  for (const expected of [['Файл', 'Ф', ''], ['Создать', 'С', 'Ctrl+N'], ['Открыть заново', 'з', ''], ['Выход', 'ы', ''],
    ['Значки & окна', '', 'Shift+F5'], ['1 первый.cfg', '1', '']])
    assert.ok(texts.some(t => JSON.stringify(t) === JSON.stringify(expected)), `${expected} in ${JSON.stringify(texts)}`);

  // Alt with a letter opens a menu of the bar, letters choose in it, on the Russian layout too.
  await page.keyboard.press('Alt+KeyA');   // ф
  await file.waitFor({ state: 'visible' });
  // The accelerator sits right of its text, at the right of the item.
  const create = item('Создать');
  const label = await create.locator('[data-menu-label]').boundingBox();
  const accel = await create.locator('[data-menu-accel]').boundingBox();
  const box = await create.boundingBox();
  assert.ok(accel.x > label.x + label.width && accel.y < label.y + label.height && box.x + box.width - (accel.x + accel.width) < 30,
    `label ${JSON.stringify(label)} accel ${JSON.stringify(accel)} item ${JSON.stringify(box)}`);

  await page.keyboard.press('KeyP');   // з
  const recent = frame().locator('menu.mru');
  await recent.waitFor({ state: 'visible' });
  const opened = await recent.boundingBox();
  const owner = await item('заново').boundingBox();
  assert.ok(opened.x >= owner.x + owner.width - 2, `the submenu at ${opened.x}, its item ends at ${owner.x + owner.width}`);
  await page.keyboard.press('Escape');
  await recent.waitFor({ state: 'hidden' });
  assert.equal(await file.isVisible(), true, 'Escape closes the submenu alone');
  await page.keyboard.press('KeyP');   // з
  await recent.waitFor({ state: 'visible' });
  const mark = app.lines.length;
  await page.keyboard.press('1');
  await app.waitFor(/^recent 1$/, mark);
  await file.waitFor({ state: 'hidden' });
  await recent.waitFor({ state: 'hidden' });
});

// The highlighted items shown in the page, outermost first: the bar's item in keyboard mode,
// then the items of the open menus.
function highlighted() {
  return page.evaluate(() => {
    const root = document.querySelector('.window.main .content').shadowRoot;
    return Array.from(root.querySelectorAll('menu > li[data-state~="current"]'))
      .filter(li => li.checkVisibility() && getComputedStyle(li).backgroundColor !== 'rgba(0, 0, 0, 0)')
      .map(li => (li.querySelector(':scope > [data-menu-label]')?.textContent ?? li.textContent).trim())
      .join(' > ');
  });
}

async function waitForHighlight(check, what) {
  let last;
  for (let i = 0; i < 200; ++i) {
    last = await highlighted();
    if (check(last)) return last;
    await page.waitForTimeout(25);
  }
  throw new Error(`${what}; last highlight "${last}"`);
}

test('keys move along the menu bar and through its menus as on a command bar', async () => {
  // Each key of a row changes what is highlighted; the last leaves what the row names.
  const rows = [
    [['Alt'], 'Файл'],
    [['F10'], 'Файл'],
    [['Alt', 'ArrowRight'], 'Окно'],
    [['Alt', 'ArrowLeft', 'ArrowLeft'], 'Файл'],
    [['Alt', 'Alt'], ''],
    [['F10', 'Escape'], ''],
    [['Alt', 'ArrowDown'], 'Создать'],
    [['Alt', 'ArrowRight', 'Enter'], 'Каскадом'],
    [['Alt', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown'], 'Вопрос'],
    [['Alt', 'ArrowDown', 'ArrowUp', 'ArrowUp'], 'Пауза'],
    [['Alt', 'ArrowDown', 'ArrowDown', 'ArrowRight'], 'Новый > Схема'],
    [['Alt', 'ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown'], 'Новый > Отчёт'],
    [['Alt', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowLeft'], 'Новый'],
    [['Alt', 'ArrowDown', 'ArrowRight'], 'Каскадом'],
    [['Alt', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowRight'], 'Каскадом'],
    [['Alt', 'ArrowDown', 'ArrowLeft', 'ArrowLeft'], 'Создать'],
    [['Alt', 'ArrowDown', 'Escape'], 'Файл'],
    [['Alt', 'ArrowDown', 'Escape', 'Escape'], ''],
    [['Alt', 'ArrowDown', 'Alt'], ''],
    [['Alt', 'ArrowRight', 'ArrowDown', 'ArrowUp', 'Enter'], '', 'icons'],
    [['F10', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowDown', 'Enter'], '', 'recent 2'],
  ];
  for (const [keys, last, line] of rows) {
    const mark = app.lines.length;
    let shown = await highlighted();
    assert.equal(shown, '', `nothing is highlighted before ${keys}`);
    for (const [i, key] of keys.entries()) {
      await page.keyboard.press(key);
      const before = shown;
      shown = await waitForHighlight(i + 1 < keys.length ? now => now !== before : now => now === last,
        `${keys.slice(0, i + 1)} of ${keys}`);
    }
    if (line) await app.waitFor(new RegExp(`^${line}$`), mark);
    else assert.deepEqual(app.lines.slice(mark), [], `${keys} ran nothing`);
    // What is left open closes for the next row.
    if (shown) {
      await frame().locator('.statusbar').click();
      await waitForHighlight(now => now === '', `a press elsewhere after ${keys}`);
    }
  }

  // Keys typed faster than the program answers reach the menus in order.
  const mark = app.lines.length;
  for (const key of ['Alt', 'ArrowRight', 'ArrowDown', 'ArrowUp', 'ArrowUp', 'Enter']) await page.keyboard.press(key);
  await app.waitFor(/^tile$/, mark);
  await waitForHighlight(now => now === '', 'the menu closes with its command');
});

test('the MDI children cascade and tile inside the frame', async () => {
  await chooseMenu('Окно', 'Каскадом');
  await app.waitFor(/^cascade$/);
  await waitForBoxes(({ area, children: c }) => {
    const a = c['Документ 1'];
    const b = c['Схема 2'];
    return a && b && a.x === 0 && a.y === 0 && b.x === 24 && b.y === 24 &&
      near(a.width, area.width * 2 / 3) && near(b.height, area.height * 2 / 3) && area.height > 100;
  });

  await chooseMenu('Окно', 'Мозаикой');
  await app.waitFor(/^tile$/);
  await waitForBoxes(({ area, children: c }) => {
    const a = c['Документ 1'];
    const b = c['Схема 2'];
    const half = Math.floor(area.width / 2);
    // Side by side in the order of the window list, each the full height.
    return a && b && a.x === 0 && near(b.x, half) && a.y === 0 && b.y === 0 &&
      near(a.width, half) && near(b.width, half) && near(a.height, area.height) && near(b.height, area.height);
  });

  // A click in a child makes it the active one.
  await page.locator('.window.child', { hasText: 'Документ 1' }).locator('.content').click();
  await waitForBoxes(({ children: c }) => c['Документ 1'].z > c['Схема 2'].z);
});

test('an accelerator runs its command, from the frame and from a document window', async () => {
  await frame().locator('.statusbar').click();
  let mark = app.lines.length;
  await page.keyboard.press('F2');
  await app.waitFor(/^refresh$/, mark);
  await frame().locator('.statusbar .pane[pane="0"]', { hasText: 'Обновлено' }).waitFor();
  // The refresh ends on a timer; the idle work after it shows in the status bar with no more input.
  await frame().locator('.statusbar .pane[pane="1"]', { hasText: 'Тиков: 1' }).waitFor();

  await page.locator('.window.child', { hasText: 'Документ 1' }).locator('.content').click();
  mark = app.lines.length;
  await page.keyboard.press('F2');
  await app.waitFor(/^refresh$/, mark);
});

test('a message box blocks the frame and its answer reaches the caller', async () => {
  for (const [button, answer] of [['Да', 'yes'], ['Нет', 'no']]) {
    await frame().locator('.toolbar button[command="32800"]').click();
    const box = dialog().filter({ hasText: 'Сохранить изменения?' });
    await box.waitFor();
    assert.equal(await box.locator('.title').textContent(), 'Рамка');
    // The frame under a modal window is not drawn disabled: the blocker covers it.
    assert.equal(await page.locator('.window.main.disabled').count(), 0);
    const mark = app.lines.length;
    // The frame under it takes no input meanwhile.
    await frame().locator('.toolbar button[command="57600"]').click({ force: true });
    await box.locator('button', { hasText: button }).click();
    await app.waitFor(new RegExp(`^answer ${answer}$`), mark);
    await box.waitFor({ state: 'detached' });
    const during = app.lines.slice(mark);
    assert.deepEqual(during, [`answer ${answer}`]);
  }
});

test('a progress window advances while the program works', async () => {
  await chooseMenu('Файл', 'Обмен');
  await app.waitFor(/^work started$/);
  // The program is held in the third phase: what the page shows came while it worked.
  await app.waitFor(/^work waiting$/);
  const progress = dialog().filter({ hasText: 'Этап' });
  await progress.locator('.title', { hasText: 'Обмен с контроллером' }).waitFor();
  await progress.locator('p', { hasText: 'Этап 3' }).waitFor();
  const phase = progress.locator('progress').first();
  await page.waitForFunction(el => el.getAttribute('value') === '2' && el.getAttribute('max') === '5', await phase.elementHandle());
  await page.waitForFunction(() => document.title.startsWith('[40%]'));
  app.write('go');
  await app.waitFor(/^work done$/);
  await progress.waitFor({ state: 'detached' });
  await page.waitForFunction(() => document.title === 'Рамка');
});

test('a frame the program disables looks disabled and takes no input until enabled again', async () => {
  await chooseMenu('Файл', 'Пауза');
  await app.waitFor(/^held$/);
  await page.locator('.window.main.disabled').waitFor();
  assert.equal(await page.locator('.window.main').evaluate(el => el.inert), true);
  assert.equal(await page.locator('#blocker').isVisible(), false, 'no modal window: no blocker');
  app.write('go');
  await app.waitFor(/^released$/);
  await page.locator('.window.main:not(.disabled)').waitFor();
  assert.equal(await page.locator('.window.main').evaluate(el => el.inert), false);
});

// A new report through the menu: its document window and the editor inside it.
async function newReport() {
  const from = app.lines.length;
  await frame().locator('menu.menubar > li', { hasText: 'Файл' }).click();
  await frame().locator('menu.menubar menu li:has(> menu.new-menu)').hover();
  await frame().locator('menu.menubar menu.new-menu li', { hasText: 'Отчёт' }).click();
  const n = (await app.waitFor(/^child \d+$/, from)).split(' ')[1];
  const parent = page.locator('.window.child:not(.embedded)', { has: page.locator(':scope > .titlebar .title', { hasText: `Отчёт ${n}` }) });
  const editor = parent.locator('.window.child.embedded');
  await editor.locator('.content').waitFor();
  return { from, parent, editor };
}

test('an editor window inside a document window fills it, with no title bar, and stays', async () => {
  const { from, parent, editor } = await newReport();
  const boxes = async () => ({ content: await parent.locator(':scope > .content').boundingBox(), editor: await editor.boundingBox() });
  const fills = b => ['x', 'y', 'width', 'height'].every(k => near(b.content[k], b.editor[k]));
  let b = await boxes();
  assert.ok(fills(b), `the editor does not fill its window: ${JSON.stringify(b)}`);
  assert.equal(await editor.locator('.titlebar').isVisible(), false);
  assert.match(await editor.evaluate(e => e.querySelector('.content').shadowRoot.textContent), /Редактор/);
  // An accelerator typed in the editor's document reaches the frame.
  await editor.locator('p.editor').click();
  const typed = app.lines.length;
  await page.keyboard.press('F2');
  await app.waitFor(/^refresh$/, typed);
  // The document window moves and changes size; the editor follows and stays open.
  await chooseMenu('Окно', 'Каскадом');
  await app.waitFor(/^cascade$/, from);
  await page.waitForTimeout(100);
  b = await boxes();
  assert.ok(fills(b), `after cascading: ${JSON.stringify(b)}`);
  assert.equal(await editor.count(), 1);
});

test('the editor inside a document window never closes on its own, only with its window', async () => {
  const { parent, editor } = await newReport();
  // A close request on the editor (its hidden close button) leaves it open and working.
  await editor.locator(':scope > .titlebar .close').dispatchEvent('click');
  await editor.locator('p.editor').click();
  const typed = app.lines.length;
  await page.keyboard.press('F2');
  await app.waitFor(/^refresh$/, typed);
  assert.equal(await editor.count(), 1);
  assert.match(await editor.evaluate(e => e.querySelector('.content').shadowRoot.textContent), /Редактор/);
  // Closing the document window takes the editor with it.
  const editors = await page.locator('.window.child.embedded').count();
  await parent.locator(':scope > .titlebar .close').click();
  await parent.waitFor({ state: 'detached' });
  assert.equal(await page.locator('.window.child.embedded').count(), editors - 1);
});

test('closing the main window ends the program', async () => {
  await chooseMenu('Файл', 'Выход');
  await app.waitFor(/^frame destroyed$/);
  await app.waitFor(/^exit 0$/);
  assert.equal(await app.exited, 0);
});
