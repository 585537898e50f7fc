// Browser tests of the client: the demonstration window driven in headless Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { startDemo, launchBrowser, skipUnlessReady, waitForCanvasPixel } from './harness.mjs';

const ready = await skipUnlessReady();
if (!ready) process.exit(77);

let demo;
let context;
let page;

before(async () => {
  demo = await startDemo();
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.goto(demo.url);
});

after(async () => {
  await context?.close();
  demo?.stop();
});

// The main window's document (inside its shadow root; CSS locators pierce it).
const main = () => page.locator('.window.main');
const dialog = () => page.locator('.window.dialog');
const near = (a, b) => Math.abs(a - b) <= 3;

test('the demonstration page shows', async () => {
  await main().locator('#number').waitFor();
  assert.equal(await page.title(), 'Демонстрация');
  assert.equal(await main().locator('.tab').first().textContent(), 'Общие');
  assert.equal(await main().locator('#status').textContent(), 'Готово');
  assert.equal(await main().locator('#menu').isVisible(), false);
});

test('clicking a tab switches it', async () => {
  await main().locator('.tab', { hasText: 'Схема' }).click();
  await demo.waitFor(/^tab canvas$/);
  await main().locator('#canvas').waitFor({ state: 'visible' });
  assert.equal(await main().locator('#number').isVisible(), false);
  await main().locator('.tab', { hasText: 'Общие' }).click();
  await main().locator('#number').waitFor({ state: 'visible' });
  assert.equal(await main().locator('#canvas').isVisible(), false);
});

// Waits until a field shows VALUE (the page shows what the program answers).
async function shows(locator, value) {
  const handle = await locator.elementHandle();
  await page.waitForFunction(([el, v]) => el.value === v, [handle, value]);
}

test('a number field whose behaviour refuses letters keeps only the digits', async () => {
  const field = main().locator('#number');
  await field.click();
  let mark = demo.lines.length;
  await page.keyboard.type('12a3');
  await demo.waitFor(/^number 123$/, mark);
  await shows(field, '123');
  assert.ok(!demo.lines.some(l => /^number .*a/.test(l)));
  // The caret stays where the program put it: a digit typed after Home goes first.
  await page.keyboard.press('Home');
  mark = demo.lines.length;
  await page.keyboard.type('9');
  await demo.waitFor(/^number 9123$/, mark);
  await shows(field, '9123');
  mark = demo.lines.length;
  await page.keyboard.press('Backspace');
  await demo.waitFor(/^number 123$/, mark);
  await shows(field, '123');
});

test('a select change reaches the program', async () => {
  await main().locator('#mode').selectOption('2');
  await demo.waitFor(/^select 2$/);
  await main().locator('#status', { hasText: 'Режим 2' }).waitFor();
});

test('a popup menu shows below its button and its items reach the program', async () => {
  await main().locator('#menu-button').click();
  const menu = main().locator('#menu');
  await menu.waitFor({ state: 'visible' });
  const button = await main().locator('#menu-button').boundingBox();
  const box = await menu.boundingBox();
  assert.ok(Math.abs(box.y - (button.y + button.height)) <= 1, `menu at ${box.y}, button bottom ${button.y + button.height}`);
  await menu.locator('li', { hasText: 'Копировать' }).click();
  await demo.waitFor(/^command copy$/);
  await menu.waitFor({ state: 'hidden' });
});

test('a canvas click reaches the program with element-relative coordinates', async () => {
  await main().locator('.tab', { hasText: 'Схема' }).click();
  const canvas = main().locator('#canvas');
  await canvas.waitFor({ state: 'visible' });
  await canvas.click({ position: { x: 30, y: 40 } });
  await demo.waitFor(/^canvas click 30 40$/);
  await canvas.click({ position: { x: 201, y: 7 } });
  await demo.waitFor(/^canvas click 201 7$/);
  // The program draws the points and the page shows both: the second came as the area that
  // changed, over the first picture.
  for (const [x, y, want] of [[30, 40, [204, 26, 26]], [201, 7, [204, 26, 26]], [100, 100, [247, 250, 255]]])
    await waitForCanvasPixel(canvas, x, y, want);
  await main().locator('.tab', { hasText: 'Общие' }).click();
  await demo.waitFor(/^tab main$/);
});

test('a modal window blocks clicks on the window under it', async () => {
  await main().locator('#open-dialog').click();
  await demo.waitFor(/^dialog open$/);
  await dialog().locator('#ok').waitFor();
  assert.equal(await dialog().locator('.title').textContent(), 'Диалог');
  const mark = demo.lines.length;
  // Forced: no waiting for the click to be possible; whatever is on top takes it.
  await main().locator('.tab', { hasText: 'Схема' }).click({ force: true });
  await main().locator('#mode').click({ force: true });
  await dialog().locator('#ok').click();
  await demo.waitFor(/^dialog closed$/);
  const during = demo.lines.slice(mark);
  assert.deepEqual(during.filter(l => !l.startsWith('dialog')), [], during.join('\n'));
  assert.ok(during.includes('dialog click ok'));
  await dialog().waitFor({ state: 'detached' });
  // Once it is closed the window under it takes clicks again.
  await main().locator('.tab', { hasText: 'Схема' }).click();
  await demo.waitFor(/^tab canvas$/, mark);
});

test('reloading the page shows the same state', async () => {
  await page.reload();
  await main().locator('#canvas').waitFor({ state: 'visible' });
  assert.equal(await main().locator('#number').inputValue(), '123');
  assert.equal(await main().locator('#mode').inputValue(), '2');
  assert.equal(await main().locator('#status').textContent(), 'Скопировано');
  await main().locator('.tab', { hasText: 'Общие' }).click();
  await main().locator('#number').waitFor({ state: 'visible' });
});

test('the menu of an element the program never measured opens where it was asked for', async () => {
  const status = main().locator('#status');
  const box = await status.boundingBox();
  await status.click({ button: 'right', position: { x: 30, y: 5 } });
  const menu = main().locator('#menu');
  await menu.waitFor({ state: 'visible' });
  const m = await menu.boundingBox();
  assert.ok(near(m.x, box.x + 30) && near(m.y, box.y + 5), `menu at ${m.x},${m.y}; asked at ${box.x + 30},${box.y + 5}`);
  const mark = demo.lines.length;
  await menu.locator('li', { hasText: 'Вставить' }).click();
  await demo.waitFor(/^command paste$/, mark);
  await menu.waitFor({ state: 'hidden' });
});

test('a canvas keeps the pointer while dragged out of it, takes keys once clicked and asks for its menu', async () => {
  await main().locator('.tab', { hasText: 'Схема' }).click();
  const canvas = main().locator('#canvas');
  await canvas.waitFor({ state: 'visible' });
  const box = await canvas.boundingBox();
  // Pressed inside, let go far to the right and below: the release reaches the canvas there.
  let mark = demo.lines.length;
  await page.mouse.move(box.x + 20, box.y + 20);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width + 60, box.y + box.height + 30, { steps: 4 });
  await page.mouse.up();
  const up = await demo.waitFor(/^canvas up /, mark);
  const [x, y] = up.split(' ').slice(2).map(Number);
  assert.ok(x > box.width && y > box.height, `the release came at ${x},${y}`);
  // Clicked, it has the keyboard.
  await canvas.click({ position: { x: 10, y: 10 } });
  mark = demo.lines.length;
  await page.keyboard.press('Delete');
  await demo.waitFor(/^canvas key 46$/, mark);
  await page.keyboard.press('ArrowLeft');
  await demo.waitFor(/^canvas key 37$/, mark);
  // A right click asks the page for a menu even with no context-menu style.
  mark = demo.lines.length;
  await canvas.click({ button: 'right', position: { x: 12, y: 12 } });
  await demo.waitFor(/^context menu canvas$/, mark);
  await main().locator('.tab', { hasText: 'Общие' }).click();
  await demo.waitFor(/^tab main$/, mark);
});

function request(url, { headers = {}, method = 'GET' } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers }, res => {
      let body = '';
      res.on('data', d => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, body }));
    });
    req.on('upgrade', (res, socket) => { socket.destroy(); resolve({ status: res.statusCode, body: '' }); });
    req.on('error', reject);
    req.end();
  });
}

test('a request without the token, or from another origin, is refused', async () => {
  const url = new URL(demo.url);
  const root = `${url.protocol}//${url.host}`;
  const socketHeaders = origin => ({
    Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
    'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==', Origin: origin,
  });
  const cases = [
    ['no token', `${root}/`, {}],
    ['no token, the script', `${root}/client.js`, {}],
    ['wrong token', `${root}/${'0'.repeat(64)}/`, {}],
    ['foreign origin', demo.url, { Origin: 'http://evil.test' }],
    ['foreign host', demo.url, { Host: `evil.test:${url.port}` }],
    ['socket without the token', `${root}/socket`, socketHeaders(root)],
    ['socket from another origin', `${demo.url}socket`, socketHeaders('http://evil.test')],
  ];
  for (const [what, target, headers] of cases) {
    const res = await request(target, { headers });
    assert.equal(res.status, 403, what);
  }
  // The page saw nothing of it and still works.
  assert.equal(await page.locator('#offline').isVisible(), false);
  await main().locator('#mode').selectOption('3');
  await demo.waitFor(/^select 3$/);
  // The page in the browser is served with the token.
  assert.equal((await request(demo.url)).status, 200);
  // And a page from another origin cannot open the socket (the browser sends its Origin).
  const other = await context.newPage();
  const html = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-e2e-')), 'other.html');
  fs.writeFileSync(html, '<!doctype html><title>other</title>');
  await other.goto(`file://${html}`);
  const opened = await other.evaluate(target => new Promise(resolve => {
    const ws = new WebSocket(target);
    ws.onopen = () => resolve(true);
    ws.onerror = () => resolve(false);
  }), `ws://${url.host}${url.pathname}socket`);
  assert.equal(opened, false);
  await other.close();
  await main().locator('#mode').selectOption('1');
  await demo.waitFor(/^select 1$/);
});

// The third tab: a picture of the program's resources, a widget field, two lists to drag between.
async function showMore() {
  if (await main().locator('#name').isVisible()) return;
  await main().locator('.tab', { hasText: 'Прочее' }).click();
  await demo.waitFor(/^tab more$/);
  await main().locator('#name').waitFor({ state: 'visible' });
}

test('a picture of the program\'s resources shows in its natural size', async () => {
  await showMore();
  const logo = main().locator('#logo');
  const handle = await logo.elementHandle();
  await page.waitForFunction(el => el.complete && el.naturalWidth > 0, handle);
  assert.deepEqual(await logo.evaluate(el => [el.naturalWidth, el.naturalHeight, el.width, el.height]), [24, 16, 24, 16]);
  assert.match(await logo.getAttribute('src'), /^\/[0-9a-f]{64}\/res\/1\/logo\.png$/);
  // A background of the same resource loads too.
  const background = await main().locator('#mark').evaluate(el => getComputedStyle(el).backgroundImage);
  const src = new URL(demo.url).origin + await logo.getAttribute('src');
  assert.equal(background, `url("${src}")`);
});

test('typing into a widget field reaches the program, which edits it', async () => {
  await showMore();
  const field = main().locator('#name');
  assert.equal(await field.textContent(), 'abc');
  await field.click();
  await page.keyboard.press('End');
  let mark = demo.lines.length;
  await page.keyboard.type('de');
  await demo.waitFor(/^name abcde$/, mark);
  await page.waitForFunction(() => document.querySelector('.window.main .content').shadowRoot.querySelector('#name').textContent === 'abcde');
  // The caret stays where the program put it: Home, then a letter goes first.
  await page.keyboard.press('Home');
  mark = demo.lines.length;
  await page.keyboard.type('x');
  await demo.waitFor(/^name xabcde$/, mark);
  mark = demo.lines.length;
  await page.keyboard.press('Delete');
  await demo.waitFor(/^name xbcde$/, mark);
  await page.waitForFunction(() => document.querySelector('.window.main .content').shadowRoot.querySelector('#name').textContent === 'xbcde');
});

test('lists, drop-down lists and fields of the program take the keys the browser would keep', async () => {
  await showMore();
  const shadow = sel => page.evaluate(s => document.querySelector('.window.main .content').shadowRoot.querySelector(s)?.getAttribute('data-state') ?? '', sel);
  // Arrows and End move through a list of the program.
  await main().locator('#list option', { hasText: 'Альфа' }).click();
  let mark = demo.lines.length;
  for (const [key, value] of [['ArrowDown', 'b'], ['End', 'c'], ['ArrowUp', 'b'], ['Home', 'a']]) {
    await page.keyboard.press(key);
    await demo.waitFor(new RegExp(`^list ${value}$`), mark);
    mark = demo.lines.length;
  }
  await page.waitForFunction(() => document.querySelector('.window.main .content').shadowRoot
    .querySelector('#list option[value="a"]').getAttribute('data-state')?.includes('current'));
  // Typing into an editable drop-down list goes to its caption.
  await main().locator('#drop').focus();
  mark = demo.lines.length;
  await page.keyboard.type('ab');
  await demo.waitFor(/^drop одинab$/, mark);
  await page.keyboard.press('Backspace');
  await demo.waitFor(/^drop одинa$/, mark);
  // The wheel over it reaches the program and does not scroll the page.
  mark = demo.lines.length;
  await main().locator('#drop').hover();
  await page.mouse.wheel(0, 100);
  await demo.waitFor(/^wheel drop down$/, mark);
  assert.doesNotMatch(await shadow('#drop'), /disabled/);
  // In a field the program edits, arrows move the caret there: Left, then a letter goes before the last one.
  const field = main().locator('#name');
  await field.click();
  await page.keyboard.press('End');
  mark = demo.lines.length;
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.type('Z');
  const line = await demo.waitFor(/^name /, mark);
  const text = line.slice(5);
  assert.equal(text.at(-2), 'Z', `the caret was not moved by the program: ${text}`);
});

test('a drag and drop reaches the program with the dragged and the target nodes', async () => {
  await showMore();
  const items = () => main().locator('#target li').allTextContents();
  assert.deepEqual(await items(), ['Икс', 'Игрек']);
  // Onto the upper half of "Игрек": inserted before it, as the marker showed.
  const mark = demo.lines.length;
  await main().locator('#source li', { hasText: 'Альфа' }).dragTo(main().locator('#target li', { hasText: 'Игрек' }), { targetPosition: { x: 5, y: 2 } });
  await demo.waitFor(/^drop a on y copy$/, mark);
  await page.waitForFunction(() => document.querySelector('.window.main .content').shadowRoot.querySelectorAll('#target li').length === 3);
  assert.deepEqual(await items(), ['Икс', 'Альфа', 'Игрек']);
  // The source keeps its item (only-copy) and no marker is left behind.
  assert.deepEqual(await main().locator('#source li').allTextContents(), ['Альфа', 'Бета']);
  assert.equal(await main().locator('[data-state~="drop-marker"]').count(), 0);
  // Nothing takes a drop outside the target.
  const before = demo.lines.length;
  await main().locator('#source li', { hasText: 'Бета' }).dragTo(main().locator('#name'));
  await main().locator('#source li', { hasText: 'Бета' }).dragTo(main().locator('#target li', { hasText: 'Икс' }), { targetPosition: { x: 5, y: 2 } });
  await demo.waitFor(/^drop b on x copy$/, before);
  assert.deepEqual(demo.lines.slice(before).filter(l => l.startsWith('drop')), ['drop b on x copy']);
  // The program logs the drop before its change reaches the page.
  await page.waitForFunction(() => document.querySelector('.window.main .content').shadowRoot.querySelectorAll('#target li').length === 4);
  assert.deepEqual(await items(), ['Бета', 'Икс', 'Альфа', 'Игрек']);
});

// The frames tab at 1280 x 800; the program's reports of its sizes and colours.
const shots = process.env.ORDIK_SHOTS || '';
async function showFrames() {
  await page.setViewportSize({ width: 1280, height: 800 });
  await main().locator('.tab', { hasText: 'Рамки' }).click();
  await main().locator('#frames').waitFor({ state: 'visible' });
}
async function held(name) {
  const mark = demo.lines.length;
  await main().locator('#sizes').click();
  const line = await demo.waitFor(new RegExp(`^${name} `), mark);
  return Object.fromEntries(line.slice(name.length + 1).split(';').map(p => p.split('=')));
}
const box = id => main().locator(`#${id}`).boundingBox();
async function dragBy(x, y, dx) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y, { steps: 3 });
  await page.mouse.move(x + dx, y, { steps: 3 });
  await page.mouse.up();
}

test('style sets of the master sheet and of the page apply below the element that names them, above the page rules', async () => {
  await showFrames();
  const colours = await held('colours');
  // In a set, outside it, in a set of the page, and in a set inside another set (only the inner one applies).
  const cases = [['in-set', 'rgb(200, 0, 0)'], ['out-set', 'rgb(0, 0, 255)'], ['boxed-b', 'rgb(0, 128, 0)'], ['inner-b', 'rgb(200, 0, 0)']];
  for (const [id, colour] of cases) {
    assert.equal(colours[id], colour, `the program's colour of ${id}`);
    assert.equal(await main().locator(`#${id}`).evaluate(el => getComputedStyle(el).color), colour, id);
  }
  // The roots take their sets' ":root" rules; the style attribute still wins over a set.
  assert.equal(await main().locator('#badge').evaluate(el => getComputedStyle(el).backgroundColor), 'rgb(255, 240, 200)');
  assert.equal(await main().locator('#boxed').evaluate(el => getComputedStyle(el).borderTopColor), 'rgb(0, 128, 0)');
  assert.equal(await main().locator('#inner').evaluate(el => getComputedStyle(el).borderTopWidth), '0px');
});

test('a page set outweighs a master set of its name, set pseudo-elements outweigh the page, and a set taken later applies', async () => {
  await showFrames();
  const style = (id, pseudo = null) => main().locator(`#${id}`).evaluate((el, p) => {
    const s = getComputedStyle(el, p);
    return { color: s.color, fontStyle: s.fontStyle, border: s.borderTopWidth };
  }, pseudo);
  // Only the page's "shared" set applies: none of the master's rules of that name.
  assert.equal((await style('shared-b')).color, 'rgb(0, 100, 0)');
  assert.equal((await style('shared-b')).fontStyle, 'normal');
  assert.equal((await style('shared')).border, '0px');
  assert.equal((await held('colours'))['shared-b'], 'rgb(0, 100, 0)');
  // The set's "b::after" beats the page's "#sets b::after".
  assert.equal((await style('boxed-b', '::after')).color, 'rgb(0, 128, 0)');
  // "#later" enters the set, then leaves it again.
  for (const [colour, border] of [['rgb(0, 128, 0)', '2px'], ['rgb(0, 0, 255)', '0px']]) {
    await main().locator('#restyle').click();
    assert.equal((await held('colours'))['later-b'], colour, "the program's colour");
    await page.waitForFunction(([el, c]) => getComputedStyle(el).color === c,
      [await main().locator('#later-b').elementHandle(), colour]);
    assert.equal((await style('later')).border, border);
    assert.equal((await style('later-b', '::after')).color, colour);
  }
});

test('a splitter drag moves the frame-set\'s border, a header border drag widens its column', async () => {
  await showFrames();
  const left = await box('left');
  const right = await box('right');
  const splitter = await box('splitter');
  assert.ok(near(left.width, 150), `left pane ${left.width}`);
  await dragBy(splitter.x + splitter.width / 2, splitter.y + splitter.height / 2, 60);
  let sizes = await held('sizes');
  assert.equal(sizes.left, '210px');
  assert.equal(sizes.right, `${Math.round(right.width) - 60}px`);
  assert.ok(near((await box('left')).width, 210) && near((await box('right')).width, right.width - 60));
  // Back past the start: the border follows the mouse both ways.
  const moved = await box('splitter');
  await dragBy(moved.x + moved.width / 2, moved.y + 5, -100);
  sizes = await held('sizes');
  assert.equal(sizes.left, '110px');
  assert.ok(near((await box('left')).width, 110));
  // A press near a header cell's right edge drags it; a press inside the cell does not. The
  // cursor says where the edge can be taken.
  const c1 = await box('c1');
  const c2 = await box('c2');
  const cursor = () => main().locator('#c1').evaluate(el => getComputedStyle(el).cursor);
  for (const [x, want] of [[c1.width - 2, 'col-resize'], [c1.width / 2, 'auto'], [c1.width - 1, 'col-resize'], [c1.width - 8, 'auto']]) {
    await page.mouse.move(c1.x + x, c1.y + c1.height / 2);
    assert.equal(await cursor(), want, `at ${x} of ${c1.width}`);
  }
  await dragBy(c1.x + c1.width / 2, c1.y + c1.height / 2, 40);
  assert.equal((await held('sizes')).c1, '100px');
  await dragBy(c1.x + c1.width - 2, c1.y + c1.height / 2, 40);
  sizes = await held('sizes');
  assert.equal(sizes.c1, '140px');
  assert.equal(sizes.c2, '120px');
  assert.ok(near((await box('c1')).width, c1.width + 40), `column ${(await box('c1')).width}, was ${c1.width}`);
  assert.ok(near((await box('c2')).x, c2.x + 40));
  if (shots) await page.screenshot({ path: path.join(shots, 'frames.png') });
});

test('a tree list opens and closes its branches by the mouse and shows which are open', async () => {
  await showFrames();
  const group = main().locator('#tree [value="g"]');
  const child = main().locator('#tree [value="g1"]');
  const expander = () => group.evaluate(el => getComputedStyle(el, '::before').backgroundImage);
  assert.equal(await child.isVisible(), false);
  const closed = await expander();
  const mark = demo.lines.length;
  await group.click({ position: { x: 30, y: 6 } });
  await demo.waitFor(/^tree expanded g$/, mark);
  await demo.waitFor(/^tree g$/, mark);
  await child.waitFor({ state: 'visible' });
  assert.notEqual(await expander(), closed);
  // The child is indented under its parent, below it, and takes a click of its own.
  const [g, g1] = [await group.boundingBox(), await child.boundingBox()];
  assert.ok(g1.x >= g.x + 8 && g1.y >= g.y + 10, `child at ${JSON.stringify(g1)}, parent at ${JSON.stringify(g)}`);
  await child.click();
  await demo.waitFor(/^tree g1$/, mark);
  await main().locator('#tree [value="g1"][data-state~="current"]').waitFor();
  assert.equal(await main().locator('#tree [data-state~="current"]').count(), 1);
  if (shots) await page.screenshot({ path: path.join(shots, 'tree.png') });
  await group.click({ position: { x: 30, y: 6 } });
  await demo.waitFor(/^tree collapsed g$/, mark);
  await child.waitFor({ state: 'hidden' });
  assert.equal(await expander(), closed);
});

test('a tooltip broken with "\\n\\r" shows one line break, no blank line', async () => {
  await showFrames();
  assert.equal(await main().locator('#tip').getAttribute('title'), 'первая\nвторая');
});

test('a report goes to the print view with its page frame', async () => {
  await main().locator('.tab', { hasText: 'Общие' }).click();
  await main().locator('#print').waitFor({ state: 'visible' });
  await page.evaluate(() => {
    window.printed = null;
    window.print = () => {
      const view = document.getElementById('print-view').shadowRoot;
      window.printed = {
        pageRules: Array.from(document.head.querySelectorAll('style')).map(s => s.textContent).join('\n'),
        report: view.textContent,
        reportStyles: Array.from(view.querySelectorAll('style')).map(s => s.textContent).join('\n'),
        shorthands: view.querySelector('table.bord#channels') !== null,
        printing: document.body.classList.contains('printing'),
        title: document.title,
      };
    };
  });
  await main().locator('#print').click();
  const printed = await (await page.waitForFunction(() => window.printed)).jsonValue();
  // The sheet's rules with the page number on the outer side of each sheet are the document's own.
  assert.match(printed.pageRules, /@page :right \{[^]*@bottom-right \{ content: counter\(page\); \}/);
  assert.match(printed.pageRules, /@page :left \{[^]*@bottom-left \{ content: counter\(page\); \}/);
  assert.doesNotMatch(printed.reportStyles, /@page/);
  assert.match(printed.reportStyles, /table\.bord td/);
  assert.match(printed.report, /Отчёт[^]*Канал 1/);
  // The engine's class and id shorthands of the report's markup hold in the print view.
  assert.equal(printed.shorthands, true);
  assert.equal(printed.printing, true);
  assert.equal(printed.title, 'Конфигурация Демо');
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.equal(await page.evaluate(() => document.body.classList.contains('printing')), false);
  assert.equal(await page.evaluate(() => Array.from(document.head.querySelectorAll('style')).some(s => s.textContent.includes('@page'))), false);
  assert.equal(await page.title(), 'Демонстрация');
});
