// Browser tests of the editor sampler: the page of a test module with every control and markup
// form of the editor pages, and a dialog on the engine's dialog class. Each control is driven
// with the keyboard and the mouse; after each step the program says what it holds, one line
// "held NAME VALUE" per change.
import { test, before, beforeEach, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { answerBox, launchBrowser, layoutFaults, skipUnlessReady, programFolder, startOrdik, waitText } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM');
if (!ready || !process.env.ORDIK_SAMPLER_MODULE) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-sampler-e2e-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);
const ordik = programFolder(path.join(work, 'bin'), [process.env.ORDIK_SAMPLER_MODULE]);

let context;
let page;
let program;
let cursor = 0;
let answerDelay = 0;
const shots = process.env.ORDIK_SHOTS || '';
// While a test holds them, the program's answers wait here until it lets them go; the page's
// inputs are kept as it sent them.
let heldAnswers = null;
let toPage = null;
const inputs = [];

before(async () => {
  program = await startOrdik(ordik, { cwd: work, settings });
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
  // The program's answers pass through here, late while a test asks for it.
  await page.routeWebSocket(/\/socket$/, ws => {
    const server = ws.connectToServer();
    toPage = ws;
    let queue = Promise.resolve();
    server.onMessage(m => {
      if (heldAnswers) {
        heldAnswers.push(m);
        return;
      }
      const delay = answerDelay;
      queue = queue.then(() => delay && new Promise(r => setTimeout(r, delay))).then(() => ws.send(m));
    });
    ws.onMessage(m => {
      inputs.push(JSON.parse(m));
      server.send(m);
    });
  });
  // The batches the page has applied.
  await page.addInitScript(() => {
    window.batches = 0;
    window.addEventListener('ordik:batch', () => ++window.batches);
  });
  await page.goto(program.url);
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await field('kind').waitFor();
});

// Each step starts with no list or menu left open by the one before.
beforeEach(async () => {
  await page?.keyboard.press('Escape');
  await page?.locator('[data-popup]').first().waitFor({ state: 'detached' });
});

after(async () => {
  program?.child.kill('SIGTERM');
  await context?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

const sampler = () => page.locator('.window', { has: page.locator('.strip > [panel="fields"]') }).last();
const field = name => sampler().locator(`[name="${name}"]`).first();

// Waits for the program to say it holds VALUE (a text or a pattern) for NAME, after what it
// said before.
async function held(name, value, ms = 10000) {
  const want = `held ${name} ${value}`;
  const prefix = `held ${name} `;
  const matches = l => (value instanceof RegExp ? l.startsWith(prefix) && value.test(l.slice(prefix.length)) : l === want);
  for (const end = Date.now() + ms; Date.now() < end;) {
    const i = program.lines.findIndex((l, k) => k >= cursor && matches(l));
    if (i >= 0) {
      cursor = i + 1;
      return;
    }
    await page.waitForTimeout(25);
  }
  assert.fail(`the program does not hold "${want}"; it said:\n${program.lines.slice(cursor).join('\n')}`);
}

// Waits for the next value the program says it holds for NAME.
async function next(name, ms = 10000) {
  const prefix = `held ${name} `;
  for (const end = Date.now() + ms; Date.now() < end;) {
    const i = program.lines.findIndex((l, k) => k >= cursor && l.startsWith(prefix));
    if (i >= 0) {
      cursor = i + 1;
      return program.lines[i].slice(prefix.length);
    }
    await page.waitForTimeout(25);
  }
  assert.fail(`the program says nothing more of ${name}; its last lines:\n${program.lines.slice(-12).join('\n')}`);
}

// Lets the held answers of the program go to the page in order, up to the one that says the
// program applied the input numbered SEQ (all of them without SEQ), and waits until the page
// has applied them.
async function letAnswersGo(seq = Infinity) {
  let batches = await page.evaluate(() => window.batches);
  while (heldAnswers.length) {
    const m = heldAnswers.shift();
    toPage.send(m);
    const batch = JSON.parse(m);
    if (batch.t !== 'batch') continue;
    ++batches;
    if (batch.items.some(it => it.t === 'ack' && it.seq >= seq)) break;
  }
  await page.waitForFunction(n => window.batches >= n, batches);
}

// Runs STEPS while the program's answers are held; those still held go afterwards.
async function withAnswersHeld(steps) {
  heldAnswers = [];
  try {
    await steps();
  } finally {
    const rest = heldAnswers;
    heldAnswers = null;
    for (const m of rest) toPage.send(m);
  }
}

// The number of the last value the page sent for the element of node N.
const lastValueSent = n => inputs.findLast(m => m.t === 'value' && m.n === n).seq;

// Presses ArrowRight on the slider at LAST and waits for the program to hold WANT next (the page
// may report a value twice, once as it moves and once as it settles).
async function stepRight(last, want) {
  await page.keyboard.press('ArrowRight');
  let value;
  do value = await next('level');
  while (value === last);
  assert.equal(value, want);
}

async function showTab(panel) {
  await sampler().locator(`.strip > [panel="${panel}"]`).click();
  await sampler().locator(`.panel[name="${panel}"]`).waitFor();
}

// Clicks a field and puts the caret at its end.
async function clickToEnd(locator) {
  await locator.click();
  await page.keyboard.press('End');
}

test('a dropdown with a caption takes a chosen option, not a disabled one', async () => {
  await showTab('fields');
  await field('kind').click();
  await field('kind').locator('option[value="1"]').click();
  await held('kind', '1 Токовый');
  await assert.doesNotReject(sampler().locator('[name="kind"] caption', { hasText: 'Токовый' }).waitFor());
});

test('an editable dropdown takes typed text into its caption', async () => {
  await field('meas').click();
  await page.keyboard.type('кПа');
  await held('meas', '"кПа" кПа');
  await sampler().locator('[name="meas"] caption', { hasText: 'кПа' }).waitFor();
  // The caret stays after the typed letters when the program echoes the text.
  const caret = await sampler().locator('[name="meas"] caption').evaluate(el => {
    const sel = el.getRootNode().getSelection?.() ?? document.getSelection();
    const r = sel.getRangeAt(0);
    const pre = document.createRange();
    pre.selectNodeContents(el);
    pre.setEnd(r.endContainer, r.endOffset);
    return [sel.isCollapsed, pre.toString().length];
  });
  assert.deepEqual(caret, [true, 3]);
  await page.keyboard.press('Backspace');
  await held('meas', '"кП" кП');
});

test('the IP field edits its four groups', async () => {
  // A click at the group (an empty caption the page edits in place, which Playwright does not
  // count as visible).
  await field('ip').locator('caption').first().click({ force: true });
  await page.keyboard.type('192');
  await held('ip', '[192,0,0,0]');
  await field('ip').locator('caption').nth(1).click({ force: true });
  await page.keyboard.type('168');
  await held('ip', '[192,168,0,0]');
});

test('the hex field steps by its buttons, the wheel and the arrow keys', async () => {
  await field('addr').locator('button.plus').click();
  await held('addr', '256');
  await field('addr').locator('caption').hover();
  await page.mouse.wheel(0, 100);
  await held('addr', '255');
  await field('addr').locator('caption').click();
  await page.keyboard.press('ArrowUp');
  await held('addr', '256');
});

test('a real-number field refuses letters and is marked out of its range', async () => {
  await clickToEnd(field('real'));
  await page.keyboard.type('x7');
  await held('real', '25,57');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('123456');
  await held('real', '123456 invalid');
  // Enter opens a message box while the key is being handled: the box takes the click.
  await page.keyboard.press('Enter');
  assert.equal(await answerBox(page, 'OK'), 'Число вне диапазона');
  await held('real-box', '1');
  await page.keyboard.press('Backspace');
  await held('real', '12345');
});

test('the time field takes typed digits', async () => {
  await field('time').click();
  await page.keyboard.press('Home');
  await page.keyboard.type('12');
  await held('time', /^"\d{4}-\d\d-\d\dT12:00:00"$/);
});

test('the slider moves with the mouse', async () => {
  // A click in the middle of the track puts it at the middle of its range.
  await field('level').click();
  await held('level', '10');
});

test('the slider moves by one with an arrow key', async () => {
  await field('level').click();
  await page.keyboard.press('Home');
  await held('level', '0');
  // One key, one step: the next values the program holds are 1, then 2 (a double step would
  // skip one).
  await stepRight('0', '1');
  await stepRight('1', '2');
});

test('the slider keeps every step while the answers of the program come late', async () => {
  const level = field('level');
  const node = Number(await level.getAttribute('data-node'));
  await level.focus();
  await page.keyboard.press('Home');
  await held('level', '0');
  await waitText(page, sampler().locator('#level_text'), /^0$/);
  await withAnswersHeld(async () => {
    // Each step the program holds before its answer reaches the page.
    const step = async want => {
      await stepRight(String(want - 1), String(want));
      return lastValueSent(node);
    };
    const first = await step(1);
    await step(2);
    // The answer to the first step comes after the second: the slider stays where the user put it,
    // and the next step goes on from there.
    await letAnswersGo(first);
    assert.equal(await level.inputValue(), '2');
    const third = await step(3);
    assert.equal(await level.inputValue(), '3');
    // The program moves the slider itself after the steps it took, while its answers are late.
    await sampler().locator('[name="level_reset"]').click();
    await held('level', '4');
    await letAnswersGo(third);
    assert.equal(await level.inputValue(), '3');
  });
  // Its answers let go (the last may come after the others), the slider shows where the program put it.
  await page.waitForFunction(([el, v]) => el.value === v, [await level.elementHandle(), '4']);
  await waitText(page, sampler().locator('#level_text'), /^4$/);
});

test('the list of the page keeps every choice while the answers of the program come late', async () => {
  const list = field('input');
  const node = Number(await list.getAttribute('data-node'));
  await list.focus();
  // The list shows no choice at first; the first key chooses the first option.
  const choose = async want => {
    await page.keyboard.press('ArrowDown');
    await held('input', want);
    return lastValueSent(node);
  };
  await withAnswersHeld(async () => {
    // Each choice the program holds before its answer reaches the page.
    const first = await choose('1');
    await choose('2');
    await letAnswersGo(first);
    assert.equal(await list.inputValue(), '2');
    await choose('3');
    await letAnswersGo();
    assert.equal(await list.inputValue(), '3');
  });
  assert.deepEqual(await layoutFaults(sampler(), '.panel[name="fields"]'), []);
  if (shots) await page.screenshot({ path: path.join(shots, 'sampler-fields.png') });
});

test('the popup selector shows its menu and keeps the chosen item', async () => {
  await field('dir').click();
  await sampler().locator('#dir_menu li[value="2"]').click();
  await held('dir', '2 обратное');
});

test('the dialog on the dialog class: myinput fields, its caption, OK and Cancel', async () => {
  await showTab('fields');
  await field('open_dialog').click();
  const dialog = page.locator('.window.dialog', { has: page.locator('.title', { hasText: 'Сумма "Вход 1"' }) });
  await dialog.locator('[name="b"]').click();
  await page.keyboard.press('Control+A');
  // The letters reach the program one by one, each after its answer to the one before; the
  // click right after them comes after them, however late the answers are.
  answerDelay = 40;
  try {
    await page.keyboard.type('q2,25');
    await dialog.locator('[name="calc"]').click();
    await dialog.locator('[name="sum"]', { hasText: '3,75' }).waitFor();
  } finally {
    answerDelay = 0;
  }
  await dialog.locator('[name="b"]').click();
  await page.keyboard.press('Enter');
  await held('dialog', '1 1,5 2,25');
  await field('open_dialog').click();
  await dialog.locator('[name="b"]').waitFor();
  await page.keyboard.press('Escape');
  await held('dialog', '2 1,5 0');
});

test('table rows are added, chosen, removed and dragged', async () => {
  await showTab('tables');
  await sampler().locator('[name="add_row"]').click();
  await held('rows', 'a,b,c,n1');
  await sampler().locator('[name="add_row"]').click();
  await held('rows', 'a,b,c,n1,n2');
  await sampler().locator('#rows tr[value="b"] td').first().click();
  await sampler().locator('[name="del_row"]').click();
  await held('rows', 'a,c,n1,n2');
  // Dropped on the upper half of row a: the row goes before it.
  await sampler().locator('#rows tr[value="n2"] td').first()
    .dragTo(sampler().locator('#rows tr[value="a"] td').first(), { targetPosition: { x: 5, y: 2 } });
  await held('rows', 'n2,a,c,n1');
});

test('a tree list opens its branches; a check list has a current option', async () => {
  await showTab('lists');
  await field('tree').locator('[value="1"]').first().click({ position: { x: 10, y: 5 } });
  await held('tree', '1');
  await page.keyboard.press('ArrowDown');
  await held('tree', '11');
  await field('br1').locator('option[value="2"]').click();
  await held('br1', '1,2+*,3');
  await page.keyboard.press('ArrowDown');
  await held('br1', '1,2+,3*');
  await page.keyboard.press('Space');
  await held('br1', '1,2+,3+*');
  await field('del1').click();
  await held('br1', '1,2+');
});

test('the canvas: capture, focus, keys, wheel and context menu', async () => {
  await showTab('plan');
  const plan = sampler().locator('#plan');
  const box = await plan.boundingBox();
  // Positions are relative to the canvas's padding box.
  const border = await plan.evaluate(e => ({ left: e.clientLeft, top: e.clientTop }));
  const x = Math.round(box.width + 40 - border.left), y = Math.round(20 - border.top);
  await page.mouse.move(box.x + 10, box.y + 10);
  await page.mouse.down();
  await held('plan-focus', '1');
  // The drag leaves the canvas; the canvas still has the mouse until the button is let go.
  await page.mouse.move(box.x + box.width + 40, box.y + 20, { steps: 5 });
  await page.mouse.up();
  await held('plan', `${x},${y}`);
  await page.keyboard.press('ArrowLeft');
  await held('plan', `${x - 1},${y}`);
  await page.keyboard.press('Delete');
  await held('plan', 'none');
  await plan.hover();
  await page.mouse.wheel(0, -100);
  await held('plan-zoom', '2');
  await plan.click({ button: 'right', position: { x: 30, y: 40 } });
  await sampler().locator('#plan_center').click();
  await held('plan-menu', `plan_center ${Math.trunc(Math.round(box.width) / 2)},${Math.trunc(Math.round(box.height) / 2)}`);
});

test('the canvas takes Ctrl+C while it has the focus', async () => {
  await showTab('plan');
  const plan = sampler().locator('#plan');
  await plan.click({ position: { x: 50, y: 60 } });
  await held('plan', /^\d+,\d+$/);
  await page.keyboard.press('Control+C');
  await held('plan-copied', /^\d+,\d+$/);
});
