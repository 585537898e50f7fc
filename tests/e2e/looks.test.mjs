// Browser tests of how the editor pages look to a user, in the real program with one module:
// on a new КОРДА-46.Т document empty text fields have their line height, active or not, and the
// check boxes of groups the program disables are drawn disabled, their marks too, and with a
// second document the window menu lists both and brings the one chosen to the front; on a new
// КОРДА-53.ТТ document the scheme list shows the scheme's name, the tree lists of the inputs and
// outputs pages show "+" only on closed branches, whose items they hide, and their items' empty
// text fields are a line high and their numbers written with a decimal comma; the general pages
// of every module write their numbers with a decimal comma too. Each page is looked at by
// screenshot at 1280 x 800.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import { chooseMenu, launchBrowser, openModule, programFolder, setChecked, settled, patience, skipUnlessReady, startOrdik, tabShown, until } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
const editorOf = page => page.locator('.window.embedded');

// The new document's editor with the tab PANEL shown; its page.
async function showTab(page, panel) {
  const editor = editorOf(page);
  await editor.locator(`.tabs > .strip > [panel="${panel}"]`).click();
  await tabShown(page, editor, panel);
  return editor.locator(`.tabs > div[name="${panel}"]`);
}

async function newDocument(page) {
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await editorOf(page).locator('.tabs > .strip > [panel]').first().waitFor({ timeout: patience });
}

// The single-line text fields of SCOPE that are lower than a line of their text.
const lowFields = scope => scope.evaluate(root => [...root.querySelectorAll('[data-keys]')]
  .filter(e => e.getClientRects().length && !e.matches('textarea, [data-type=textarea], td'))
  .filter(e => e.getBoundingClientRect().height < parseFloat(getComputedStyle(e).fontSize))
  .map(e => `${e.getAttribute('name')}: ${e.getBoundingClientRect().height} pixels high`));

// The numbers shown in the fields of SCOPE (what they hold, what a drop-down list shows chosen)
// that are written with a decimal point.
const decimalPoints = scope => scope.evaluate(root => [...root.querySelectorAll('input, [data-keys], :is([type=select-dropdown], [type=dropdown]) > caption')]
  .filter(e => e.getClientRects().length && !e.closest('popup, [data-popup-host]'))
  .map(e => (e.tagName === 'INPUT' ? e.value : e.textContent).trim())
  .filter(t => /\d\.\d/.test(t)));

// Check boxes and radio buttons inside an element the program disables whose box or mark is
// drawn as that of an enabled one.
const darkMarks = scope => scope.evaluate(root => {
  const shade = c => { const [r, g, b] = c.match(/\d+/g).map(Number); return (r + g + b) / 3; };
  return [...root.querySelectorAll('button[type=checkbox], button[type=radio]')]
    .filter(b => b.getClientRects().length && b.parentElement.closest('[data-state~="disabled"], [data-off]'))
    .flatMap(b => {
      const mark = getComputedStyle(b, '::before');
      const out = [];
      if (!b.hasAttribute('data-off')) out.push(`${b.textContent}: not marked disabled`);
      if (shade(getComputedStyle(b).color) < 90) out.push(`${b.textContent}: dark text`);
      if (shade(mark.borderTopColor) < 150) out.push(`${b.textContent}: dark box`);
      const dark = (mark.backgroundImage.match(/%23[0-9a-f]{6}|#[0-9a-f]{6}|rgb\([^)]*\)/gi) || [])
        .map(c => c.startsWith('rgb') ? c : `rgb(${[1, 3, 5].map(i => parseInt(c.replace('%23', '#').slice(i, i + 2), 16)).join(',')})`)
        .some(c => shade(c) < 90);
      if (dark) out.push(`${b.textContent}: dark mark`);
      return out;
    });
});

test('a new КОРДА-46.Т document: empty text fields a line high, marks of disabled groups grey', async () => {
  const session = await openModule('ordik-looks-k46-', 'korda46t');
  try {
    const { page } = session;
    await newDocument(page);
    const outputs = await showTab(page, 'outputs');
    await outputs.locator('.nav > :is(option, ordik-option)').first().click();
    await outputs.locator('.editor h1.caption').first().waitFor();
    for (const name of ['pos', 'on_text', 'off_text']) assert.equal(await outputs.locator(`[name="${name}"]`).innerText(), '');
    assert.deepEqual(await lowFields(outputs), []);
    const active = outputs.locator('button[name="enabled"]');
    await setChecked(page, active, true);
    await until(page, async () => (await outputs.locator('[name="pos"]').getAttribute('data-off')) === null);
    assert.deepEqual(await lowFields(outputs), []);
    if (shots) await page.screenshot({ path: path.join(shots, 'looks-k46-outputs.png') });
    await setChecked(page, active, false);

    // The commands page: the days of a command that is not timed.
    const commands = await showTab(page, 'commands');
    await commands.locator('.nav > :is(option, ordik-option)').first().click();
    await commands.locator('[name="week_days"] button').first().waitFor();
    assert.deepEqual(await darkMarks(commands), []);
    assert.ok(await commands.locator('[name="week_days"] button[data-off]').count() > 0);
    if (shots) await page.screenshot({ path: path.join(shots, 'looks-k46-commands.png') });

    // A second document: "Окно" lists both, numbered, each told apart by its window's number, the
    // active one (the new one) checked; its item for the first brings the first to the front.
    await newDocument(page);
    await until(page, async () => await page.locator('.window.child:not(.embedded)').count() === 2);
    const main = page.locator('.window.main');
    const windowMenu = async () => {
      await main.locator('menu.menubar > li', { hasText: 'Окно' }).click();
      const items = main.locator('menu.menubar li.window-list');
      await items.first().waitFor({ state: 'visible' });
      return items;
    };
    let items = await windowMenu();
    const listed = await items.evaluateAll(ls => ls.map(l => [l.textContent.trim(), (l.getAttribute('data-state') || '').includes('checked')]));
    assert.deepEqual(listed.map(([t, c]) => [t.replace(/ \(\d+\)$/, ''), c]), [['1 КОРДА-46.Т-32Ex', false], ['2 КОРДА-46.Т-32Ex', true]]);
    const own = listed.map(([t]) => t.match(/ \((\d+)\)$/)?.[1]);
    assert.ok(own[0] && own[1] && own[0] !== own[1], listed.join(' | '));
    if (shots) await page.screenshot({ path: path.join(shots, 'looks-window-menu.png') });
    const first = await page.locator('.window.child:not(.embedded)').first().getAttribute('data-window');
    await items.first().click();
    await until(page, async () => {
      const z = await page.locator('.window.child:not(.embedded)').evaluateAll(ws => ws.map(w => [w.dataset.window, Number(w.style.zIndex)]));
      return z.reduce((a, b) => (b[1] > a[1] ? b : a))[0] === first;
    });
    items = await windowMenu();
    assert.deepEqual(await items.evaluateAll(ls => ls.map(l => (l.getAttribute('data-state') || '').includes('checked'))), [true, false]);
    await page.keyboard.press('Escape');
  } finally {
    await session.close();
  }
});

// The branches of the tree list in SCOPE whose mark and items disagree with their state: a
// closed branch shows "+" and hides its items, an open one shows "−" and its items.
const treeFaults = scope => scope.evaluate(root => [...root.querySelectorAll('.nav ordik-option')]
  .filter(o => o.querySelector(':scope > ordik-option'))
  .flatMap(o => {
    const states = (o.getAttribute('data-state') || '').split(' ');
    const open = states.includes('expanded');
    const name = o.firstElementChild?.textContent || o.firstChild?.textContent;
    const bars = (getComputedStyle(o, '::before').backgroundImage.match(/gradient/g) || []).length;
    const shown = [...o.querySelectorAll(':scope > ordik-option')].filter(i => i.getClientRects().length).length;
    const out = [];
    if (!open && !states.includes('collapsed')) out.push(`${name}: no state`);
    if (bars !== (open ? 1 : 2)) out.push(`${name}: ${open ? 'open' : 'closed'}, marked ${bars === 2 ? '+' : bars}`);
    if (open !== (shown > 0)) out.push(`${name}: ${open ? 'open' : 'closed'}, ${shown} items shown`);
    return out;
  }));

test('a new КОРДА-53.ТТ document: the scheme named in its list, tree marks as the branches show', async () => {
  const session = await openModule('ordik-looks-k53tt-', 'korda53tt2');
  try {
    const { page } = session;
    await newDocument(page);
    const msch = await showTab(page, 'msch');
    const first = msch.locator('.nav > :is(option, ordik-option)').first();
    await first.waitFor();
    // The entry's name is drawn: its text takes room in the list.
    assert.equal((await first.innerText()).trim(), 'Мнемосхема 1');
    assert.ok(await first.evaluate(o => {
      const range = document.createRange();
      range.selectNodeContents(o);
      return range.getBoundingClientRect().width;
    }) > 40);
    if (shots) await page.screenshot({ path: path.join(shots, 'looks-k53tt-msch.png') });

    for (const panel of ['inputs', 'outputs']) {
      const tab = await showTab(page, panel);
      const branch = tab.locator('.nav > ordik-option').first();
      await branch.waitFor();
      assert.deepEqual(await treeFaults(tab), [], panel);
      // The page opens on the first branch's first item; a click on its mark closes the branch,
      // another opens it again.
      const open = async () => (await branch.getAttribute('data-state') || '').split(' ').includes('expanded');
      await until(page, open);
      assert.deepEqual(await treeFaults(tab), [], panel);
      const box = await branch.boundingBox();
      await page.mouse.click(box.x + 4, box.y + 7);
      await until(page, async () => !(await open()));
      assert.deepEqual(await treeFaults(tab), [], panel);
      await page.mouse.click(box.x + 4, box.y + 7);
      await until(page, open);
      assert.deepEqual(await treeFaults(tab), [], panel);
      // Its first item shown: its empty text fields a line high.
      await branch.locator(':scope > ordik-option').first().click();
      await tab.locator('.editor h1.caption').first().waitFor();
      assert.deepEqual(await lowFields(tab), [], panel);
      assert.deepEqual(await decimalPoints(tab), [], panel);
      if (shots) await page.screenshot({ path: path.join(shots, `looks-k53tt-${panel}.png`) });
    }
  } finally {
    await session.close();
  }
});

test('the general pages of every module write decimal numbers with a comma', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-looks-all-'));
  const settings = path.join(work, 'settings');
  fs.mkdirSync(settings);
  const bin = path.dirname(process.env.ORDIK_PROGRAM);
  const modules = ['korda42ntm', 'korda42t', 'korda42tt', 'korda46t', 'korda46vt', 'korda53_2ln', 'korda53_2tt',
    'korda53tt2', 'korda77', 'korda_mt_t'].map(m => path.join(bin, `${m}.so`));
  const program = await startOrdik(programFolder(path.join(work, 'bin'), modules), { cwd: work, settings });
  const context = await launchBrowser();
  try {
    const page = context.pages()[0] ?? await context.newPage();
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.goto(program.url);
    await page.locator('.window.main menu.menubar').waitFor();
    const choice = page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: 'Создание новой конфигурации' }) });
    const found = [];
    let types = 1;
    for (let i = 0; i < types; ++i) {
      await page.keyboard.press('Control+n');
      await choice.waitFor();
      const options = choice.locator('[ctl="1025"] :is(option, ordik-option)');
      types = await options.count();
      const type = (await options.nth(i).textContent()).trim();
      await options.nth(i).click();
      await choice.locator('button[ctl="1"]').click();
      await choice.waitFor({ state: 'detached' });
      const editor = editorOf(page);
      const general = editor.locator('.tabs > .strip > [panel]', { hasText: /^Общие$/ });
      await general.waitFor({ timeout: patience });
      const panel = await general.getAttribute('panel');
      const tab = await showTab(page, panel);
      await settled(page);
      found.push(...(await decimalPoints(tab)).map(t => `${type}: ${t}`));
      if (shots) await page.screenshot({ path: path.join(shots, `looks-general-${i}.png`) });
      await chooseMenu(page, 'Окно', 32787);
      await editor.waitFor({ state: 'detached' });
    }
    assert.ok(types >= 10, `${types} types`);
    assert.deepEqual(found, []);
  } finally {
    program.child.kill('SIGTERM');
    await context.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});
