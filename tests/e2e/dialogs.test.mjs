// Browser tests of how the program's dialogs, message boxes and toolbar look at 1280 x 800:
// every control inside the dialog's visible area, mnemonics underlined and never shown as "&",
// check boxes and radio buttons showing their state, drop-down lists with their arrows, message
// boxes with their icon and centred buttons and no resize grip, the toolbar's pictures on one row.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, pngPixels, skipUnlessReady, startOrdik, programFolder, korda46tProgram, moduleProgram } from './harness.mjs';

const ready = await skipUnlessReady('ORDIK_PROGRAM') && await skipUnlessReady('ORDIK_APP_MODULES');
if (!ready) process.exit(77);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-dialogs-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);
// Screenshots of every dialog, to look at (kept when ORDIK_SHOTS names a folder).
const shots = process.env.ORDIK_SHOTS || '';

let context;
let page;
let program;

async function start(programPath) {
  program = await startOrdik(programPath, { cwd: work, settings });
  await page.goto(program.url);
  await main().locator('menu.menubar').waitFor();
}

async function stop() {
  program?.child.kill('SIGTERM');
  await program?.exited;
  program = null;
}

before(async () => {
  context = await launchBrowser();
  page = context.pages()[0] ?? await context.newPage();
  await page.setViewportSize({ width: 1280, height: 800 });
});

after(async () => {
  await stop();
  await context?.close().catch(() => {});
  fs.rmSync(work, { recursive: true, force: true });
});

const main = () => page.locator('.window.main');
const shown = () => page.locator('.window.dialog:not([hidden])');
const dialog = title => page.locator('.window.dialog:not([hidden])', { has: page.locator('.titlebar .title', { hasText: title }) });
const messageBox = () => page.locator('.window.dialog', { has: page.locator('.message-box') });

async function chooseMenu(top, id) {
  await main().locator('menu.menubar > li', { hasText: top }).click();
  const item = main().locator(`menu.menubar menu li[command="${id}"]`);
  await item.waitFor({ state: 'visible' });
  await item.click();
}

// What a user sees of the shown dialog: the boxes of its controls against its visible area,
// the texts it shows, and how its marks and drop-down lists are drawn.
async function inspect(win) {
  return win.evaluate(frame => {
    const content = frame.querySelector('.content');
    const area = content.getBoundingClientRect();
    const root = content.shadowRoot;
    const boxes = [];
    let lowest = area.top;
    for (const el of root.querySelectorAll('[ctl], button, input, select, textarea, widget')) {
      if (el.closest('[data-popup-host]') || el.closest('popup')) continue;
      const style = getComputedStyle(el);
      if (style.display === 'none' || style.visibility === 'hidden') continue;
      const r = el.getBoundingClientRect();
      if (!r.width && !r.height) continue;
      lowest = Math.max(lowest, r.bottom);
      boxes.push({ what: `${el.tagName.toLowerCase()}[ctl=${el.getAttribute('ctl')}] "${el.textContent.trim().slice(0, 30)}"`,
        inside: r.left >= area.left - 0.5 && r.top >= area.top - 0.5 && r.right <= area.right + 0.5 && r.bottom <= area.bottom + 0.5 });
    }
    const page = frame.getBoundingClientRect();
    const marks = Array.from(root.querySelectorAll('button[type=radio], button[type=checkbox]')).map(el => ({
      ctl: el.getAttribute('ctl'),
      checked: (el.getAttribute('data-state') || '').split(' ').includes('checked'),
      mark: getComputedStyle(el, '::before').backgroundImage,
      box: getComputedStyle(el, '::before').width,
    }));
    const dropdowns = Array.from(root.querySelectorAll('[type=select-dropdown]')).map(el => ({
      arrow: getComputedStyle(el, '::after').content, border: getComputedStyle(el).borderTopStyle,
      caption: el.querySelector('caption')?.textContent ?? null,
    }));
    // A caption's text and the field after it.
    const touching = [];
    for (const label of root.querySelectorAll('label')) {
      const field = label.nextElementSibling;
      if (!field || !label.textContent.trim() || getComputedStyle(label).display === 'none') continue;
      const text = document.createRange();
      text.selectNodeContents(label);
      const gap = field.getBoundingClientRect().left - text.getBoundingClientRect().right;
      const sameLine = Math.abs(field.getBoundingClientRect().top - label.getBoundingClientRect().top) < 12;
      if (sameLine && gap < 4) touching.push(`"${label.textContent.trim()}" (${Math.round(gap)}px)`);
    }
    const body = root.querySelector('body');
    const first = body.firstElementChild && Array.from(body.children).find(c => getComputedStyle(c).display !== 'none' && c.tagName !== 'STYLE');
    const fr = first ? first.getBoundingClientRect() : area;
    return {
      boxes, marks, dropdowns, touching,
      text: body.innerText,
      underlined: root.querySelectorAll('u[data-mnemonic]').length,
      inPage: page.left >= 0 && page.top >= 0 && page.right <= innerWidth && page.bottom <= innerHeight,
      margin: Math.min(fr.left - area.left, fr.top - area.top),
      spare: area.bottom - lowest,
    };
  });
}

// BAND: the dialog opens with a band across its whole width, which touches its border.
async function lookAt(win, name, { band = false } = {}) {
  // The dialog's sheets (imported from the program's resources) are in.
  await win.evaluate(frame => Promise.all(Array.from(frame.querySelector('.content').shadowRoot.querySelectorAll('style'))
    .map(s => new Promise(resolve => {
      const imports = s.sheet ? Array.from(s.sheet.cssRules).filter(r => r instanceof CSSImportRule) : [];
      if (imports.every(r => r.styleSheet)) resolve();
      else for (const done of ['load', 'error']) s.addEventListener(done, resolve, { once: true });
    }))));
  if (shots) await page.screenshot({ path: path.join(shots, `${name}.png`) });
  const seen = await inspect(win);
  const outside = seen.boxes.filter(b => !b.inside).map(b => b.what);
  assert.deepEqual(outside, [], `${name}: controls outside the visible area`);
  assert.ok(seen.inPage, `${name}: the dialog leaves the page`);
  assert.doesNotMatch(seen.text, /&[^\s&]/, `${name}: a literal mnemonic marker`);
  if (!band) assert.ok(seen.margin >= 4, `${name}: content touches the border (${seen.margin}px)`);
  assert.deepEqual(seen.touching, [], `${name}: captions touching their fields`);
  assert.ok(seen.spare <= 20, `${name}: ${Math.round(seen.spare)}px unused below the controls`);
  for (const m of seen.marks) {
    assert.equal(m.box, '13px', `${name}: control ${m.ctl} shows no box`);
    assert.equal(m.mark !== 'none', m.checked, `${name}: control ${m.ctl} shows the wrong state`);
  }
  for (const d of seen.dropdowns) {
    assert.notEqual(d.arrow, 'none', `${name}: a drop-down list without its arrow`);
    assert.equal(d.border, 'solid', `${name}: a drop-down list without its frame`);
  }
  return seen;
}

// The width of the picture an element shows as its background; 0 when it shows none.
const pictureWidth = element => element.evaluate(el => new Promise(done => {
  const picture = new Image();
  picture.onload = () => done(picture.naturalWidth);
  picture.onerror = () => done(0);
  picture.src = getComputedStyle(el).backgroundImage.replace(/^url\("?|"?\)$/g, '');
}));

// How many pixel rows of a picture (a PNG) lie above and below what is drawn on its background
// (the colour at the right end of its top row), its borders left and right aside.
const inkSpan = async png => {
  const img = await pngPixels(page, png);
  const px = img.data;
  const inked = [];
  const b = 4 * (img.width - 6);
  for (let y = 0; y < img.height; ++y)
    for (let x = 3; x < img.width - 3; ++x) {
      const i = 4 * (y * img.width + x);
      if (Math.abs(px[i] - px[b]) + Math.abs(px[i + 1] - px[b + 1]) + Math.abs(px[i + 2] - px[b + 2]) > 150) {
        inked.push(y);
        break;
      }
    }
  return { above: inked[0], below: img.height - 1 - inked[inked.length - 1] };
};

async function close(win) {
  await win.locator('.titlebar .close').click();
  await win.waitFor({ state: 'detached' });
}

async function newDocument() {
  await chooseMenu('Конфигурация', 57600);
  await page.locator('.window.child').first().waitFor();
}

// Each dialog of a КОРДА-46.Т document's menus: command, title, what to check in it.
const documentDialogs = [
  { id: 32780, name: 'exchange-parameters', title: 'Параметры обмена', top: 'Контроллер' },
  { id: 32783, name: 'flash-image', title: 'Подготовить для загрузки через USB', top: 'Конфигурация' },
  { id: 32781, name: 'passwords', title: 'Установка пароля', top: 'Контроллер' },
  { id: 32782, name: 'time', title: 'Установка времени', top: 'Контроллер' },
];

test('every dialog of a document shows all its controls inside it, its mnemonics underlined and its marks', async () => {
  await start(korda46tProgram(path.join(work, 'bin')));
  await newDocument();
  for (const d of documentDialogs) {
    await chooseMenu(d.top, d.id);
    const win = dialog(d.title);
    await win.waitFor();
    await page.evaluate(() => document.fonts.ready);
    const seen = await lookAt(win, d.name);
    if (d.name === 'exchange-parameters') {
      assert.ok(seen.underlined >= 8, 'the exchange parameters underline their mnemonics');
      assert.ok(seen.marks.some(m => m.checked) && seen.marks.some(m => !m.checked));
      assert.ok(seen.dropdowns.length >= 4 && seen.dropdowns.every(x => x.caption), 'drop-down lists show their captions');
      // A click on "Ethernet" moves the radio mark there; the program enables the address.
      const root = win.locator('.content');
      const ethernet = root.locator('button[type=radio][ctl="1001"]');
      await ethernet.click();
      await page.waitForFunction(el => el.getAttribute('data-state')?.includes('checked'), await ethernet.elementHandle());
      await page.waitForFunction(el => !el.getAttribute('data-state')?.includes('disabled'),
        await root.locator('[type=ip-address]').elementHandle());
      const after = await lookAt(win, 'exchange-parameters-ethernet');
      assert.deepEqual(after.marks.filter(m => m.checked).map(m => m.ctl).sort(), ['1001', '1018']);
      // The check box shows its mark once the user ticks it.
      const check = root.locator('button[type=checkbox][ctl="1015"]');
      const was = (await check.getAttribute('data-state') ?? '').includes('checked');
      await check.click();
      await page.waitForFunction(([el, want]) => (el.getAttribute('data-state') ?? '').includes('checked') === want, [await check.elementHandle(), !was]);
      await lookAt(win, 'exchange-parameters-checked');
      await win.locator('button[ctl="2"]').click();
      await win.waitFor({ state: 'detached' });
    } else {
      await close(win);
    }
  }
  // About
  await chooseMenu('Справка', 57664);
  const about = dialog('О программе');
  await about.waitFor();
  await lookAt(about, 'about');
  // The logo is a picture the program serves, not a broken link.
  assert.ok(await pictureWidth(about.locator('.logo')) > 0, 'the About box shows the logo');
  await about.locator('button[ctl="1"]').click();
  await about.waitFor({ state: 'detached' });
  await stop();
});

test('the choice of the type of a new document shows its whole list and buttons, its groups apart', async () => {
  const modules = ['korda46_app', 'korda53_app'].map(m => path.join(process.env.ORDIK_APP_MODULES, `test_${m}.so`));
  await start(programFolder(path.join(work, 'both'), modules));
  // "Создать" opens a submenu and shows the submenu arrow; "Открыть…" runs a command and shows none.
  await main().locator('menu.menubar > li', { hasText: 'Конфигурация' }).click();
  const marks = await main().evaluate(frame => {
    const root = frame.querySelector('.content').shadowRoot;
    const file = [...root.querySelectorAll('menu.menubar > li')].find(li => li.textContent.includes('Конфигурация'));
    return [...file.querySelector(':scope > menu').children].filter(li => li.tagName === 'LI').slice(0, 2)
      .map(li => [li.textContent.trim().slice(0, 7), getComputedStyle(li, '::after').content]);
  });
  assert.deepEqual(marks, [['Создать', '"▸"'], ['Открыть', 'none']]);
  if (shots) await page.screenshot({ path: path.join(shots, 'file-menu.png') });
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Control+n');
  const win = dialog('Создание новой конфигурации');
  await win.waitFor();
  await lookAt(win, 'new-configuration');
  // The room that parts two groups stands above the first row of a group, the row's text at its
  // foot: where a row's text starts below its top, that row starts a group.
  const rows = [];
  for (const option of await win.locator('[ctl="1025"] :is(option, ordik-option)').all()) {
    const start = await option.evaluate(o => o.classList.contains('group-start'));
    rows.push({ start, ...await inkSpan(await option.screenshot()) });
  }
  assert.equal(rows.filter(r => r.start).length, 1, JSON.stringify(rows));
  for (const r of rows) {
    assert.equal(r.above > 4, r.start, `a gap of ${r.above} pixels above a row: ${JSON.stringify(rows)}`);
    assert.ok(r.below < 4, `a gap of ${r.below} pixels below a row: ${JSON.stringify(rows)}`);
  }
  await close(win);
  await stop();
});

test('the validation list shows its columns whole and grows with its dialog', async () => {
  await start(moduleProgram(path.join(work, 'k53'), 'korda53_2ln'));
  await newDocument();
  // Calculated channels without a formula stop a load.
  await chooseMenu('Контроллер', 32777);
  const win = dialog('Ошибки конфигурации');
  await win.waitFor();
  const list = win.locator('[type=list-view]');
  await list.locator('.row').first().waitFor();
  await lookAt(win, 'validation');
  // The whole text of a description on hover; the columns are inside the list.
  const layout = () => win.evaluate(frame => {
    const root = frame.querySelector('.content').shadowRoot;
    const list = root.querySelector('[type=list-view]');
    const area = frame.querySelector('.content').getBoundingClientRect();
    const long = Array.from(list.querySelectorAll('.row')).map(r => r.lastElementChild)
      .reduce((a, b) => (b.textContent.length > a.textContent.length ? b : a));
    const columns = Array.from(list.querySelectorAll('.header .column')).map(c => c.getBoundingClientRect());
    return {
      columnsRight: Math.max(...columns.map(c => c.right)), listRight: list.getBoundingClientRect().left + list.clientWidth,
      listBottom: list.getBoundingClientRect().bottom, buttonsTop: root.querySelector('.buttons').getBoundingClientRect().top,
      buttonsBottom: root.querySelector('.buttons').getBoundingClientRect().bottom, areaBottom: area.bottom,
      tip: long.getAttribute('title'), text: long.textContent, cut: long.scrollWidth > long.clientWidth,
    };
  });
  const first = await layout();
  assert.ok(first.columnsRight <= first.listRight + 1, `columns beyond the list: ${JSON.stringify(first)}`);
  assert.equal(first.tip, first.text);
  // The longest description wraps: it reads whole at the dialog's first width.
  assert.ok(!first.cut, `the description is cut: ${JSON.stringify(first)}`);
  // The user widens and heightens the dialog by its corner: the list takes the room, the buttons
  // stay at the bottom and the long description still shows whole.
  const box = await win.boundingBox();
  await page.mouse.move(box.x + box.width - 3, box.y + box.height - 3);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width + 300, box.y + box.height + 150, { steps: 6 });
  await page.mouse.up();
  await page.waitForFunction(el => el.getBoundingClientRect().width > 700, await win.elementHandle());
  const wide = await layout();
  assert.ok(!wide.cut, `the description is still cut: ${JSON.stringify(wide)}`);
  assert.ok(wide.listBottom > first.listBottom + 100, 'the list did not grow');
  assert.ok(wide.buttonsTop - wide.listBottom < 20 && wide.areaBottom - wide.buttonsBottom < 20,
    `an empty band in the dialog: ${JSON.stringify(wide)}`);
  if (shots) await page.screenshot({ path: path.join(shots, 'validation-wide.png') });
  await win.locator('button', { hasText: 'Закрыть' }).click();
  await win.waitFor({ state: 'detached' });
  await stop();
});

test('the crash report and its contents show all their controls', async () => {
  const reports = fs.mkdtempSync(path.join(work, 'reports-'));
  const oldTmp = process.env.TMPDIR;
  process.env.TMPDIR = reports;
  try {
    const bin = korda46tProgram(path.join(work, 'crash'));
    await start(bin);
    program.child.kill('SIGSEGV');
    await program.exited;
    program = null;
    // The next start shows the report of the crash.
    await start(bin);
    const report = page.locator('.window.dialog', { has: page.locator('[ctl="1005"]') });
    await report.waitFor();
    await lookAt(report, 'crash-report', { band: true });
    // The program's icon in the band is a picture the program serves.
    assert.ok(await pictureWidth(report.locator('.band .icon')) > 0, 'the crash report shows the program\'s icon');
    // The buttons keep off the bottom edge.
    assert.ok(await report.evaluate(frame => frame.querySelector('.content').getBoundingClientRect().bottom
      - frame.querySelector('.content').shadowRoot.querySelector('.buttons').getBoundingClientRect().bottom) >= 4);
    await report.locator('[ctl="1002"]').click();
    const contents = dialog('Содержание отчета об ошибке');
    await contents.waitFor();
    await contents.locator('[type=list-view] .row').first().waitFor();
    await lookAt(contents, 'crash-report-contents');
    await contents.locator('button[ctl="1"]').click();
    await contents.waitFor({ state: 'detached' });
    await report.locator('[ctl="2"]').click();
    await report.waitFor({ state: 'detached' });
    await stop();
  } finally {
    if (oldTmp === undefined) delete process.env.TMPDIR;
    else process.env.TMPDIR = oldTmp;
  }
});

test('the toolbar shows pictures with tooltips on one row', async () => {
  await start(korda46tProgram(path.join(work, 'bin')));
  await newDocument();
  const buttons = main().locator('.toolbar button[command]');
  await page.waitForFunction(() => {
    const root = document.querySelector('.window.main .content').shadowRoot;
    return Array.from(root.querySelectorAll('.toolbar button[command] img')).every(i => i.complete && i.naturalWidth > 0);
  });
  const seen = await buttons.evaluateAll(list => list.map(b => {
    const r = b.getBoundingClientRect();
    const img = b.querySelector('img');
    return { command: b.getAttribute('command'), title: b.getAttribute('title'), top: Math.round(r.top), bottom: Math.round(r.bottom), right: r.right,
      picture: !!img && img.naturalWidth > 0, text: b.textContent.trim() };
  }));
  assert.ok(seen.length >= 12);
  for (const b of seen) {
    assert.ok(b.picture, `button ${b.command} has no picture`);
    assert.ok(b.title && b.title.length > 2, `button ${b.command} has no tooltip`);
    assert.equal(b.text, '', `button ${b.command} shows a text`);
    assert.ok(b.right <= 1280);
  }
  assert.equal(new Set(seen.map(b => b.top)).size, 1, `the toolbar wraps: ${JSON.stringify(seen.map(b => b.top))}`);
  if (shots) await page.screenshot({ path: path.join(shots, 'toolbar.png') });
  await stop();
});

test('a message box shows its icon, its text beside it and its buttons centred', async () => {
  await start(korda46tProgram(path.join(work, 'bin')));
  // Opening a file that is not there gives an error box.
  await chooseMenu('Конфигурация', 57601);
  const files = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await files.waitFor();
  const name = files.locator('[ctl="1152"]');
  await name.click();
  await page.keyboard.type('nothing-here.oxf');
  await page.keyboard.press('Enter');
  const box = messageBox();
  await box.waitFor();
  if (shots) await page.screenshot({ path: path.join(shots, 'message-box.png') });
  const seen = await box.evaluate(frame => {
    const root = frame.querySelector('.content').shadowRoot;
    const area = frame.querySelector('.content').getBoundingClientRect();
    const icon = root.querySelector('.icon');
    const ir = icon.getBoundingClientRect();
    const text = root.querySelector('.text').getBoundingClientRect();
    const buttons = Array.from(root.querySelectorAll('.buttons button')).map(b => b.getBoundingClientRect());
    return {
      picture: getComputedStyle(icon).backgroundImage, icon: { width: ir.width, height: ir.height, left: ir.left - area.left },
      textBeside: text.left >= ir.right,
      left: buttons[0].left - area.left, right: area.right - buttons[buttons.length - 1].right,
      inside: buttons.every(b => b.bottom <= area.bottom && b.top >= area.top),
    };
  });
  assert.match(seen.picture, /url\(/);
  assert.deepEqual([seen.icon.width, seen.icon.height], [32, 32]);
  assert.ok(seen.icon.left >= 8, 'the icon touches the border');
  assert.ok(seen.textBeside, 'the text is not beside the icon');
  assert.ok(seen.inside, 'the buttons are cut off');
  assert.ok(Math.abs(seen.left - seen.right) <= 2, `the buttons are not centred (${seen.left} / ${seen.right})`);
  // A message box keeps its size: no resize grip.
  assert.equal(await box.evaluate(frame => getComputedStyle(frame).resize), 'none');
  await box.locator('.buttons button').first().click();
  await stop();
});
