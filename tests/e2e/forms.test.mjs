// Browser test of the program's own forms in the real program with the КОРДА-53.2ЛН module alone:
// the time dialog shows its time and date as the program's fields in the Russian form and takes
// typed digits, each field labelled; the IP-address fields of the network settings page show all
// four groups, equally wide; the export file dialog keeps its type list, the program's dropdown,
// inside it; the About box shows the image library's real version. Each is looked at by screenshot
// at 1280 x 800 and 1366 x 768.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { chooseMenu, layoutFaults, openModule, patience, skipUnlessReady, tabShown } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';
let session;
let page;

before(async () => {
  session = await openModule('ordik-forms-e2e-', 'korda53_2ln');
  page = session.page;
  await page.locator('.window.main .toolbar button[command="57600"]').click();
  await page.locator('.window.embedded .tabs > .strip > [panel]').first().waitFor({ timeout: patience });
});

after(async () => {
  await session?.close();
});

const dialog = title => page.locator('.window.dialog', { has: page.locator('.titlebar .title', { hasText: title }) });

// Screenshots at both sizes, and what lies outside the window or over another control.
async function lookAt(scope, name, within = '.doc') {
  const faults = [];
  for (const [width, height] of [[1280, 800], [1366, 768]]) {
    await page.setViewportSize({ width, height });
    await page.waitForTimeout(100);
    if (shots) await page.screenshot({ path: path.join(shots, `${name}-${width}.png`) });
    faults.push(...await layoutFaults(scope.locator('.content'), within));
  }
  await page.setViewportSize({ width: 1280, height: 800 });
  return faults;
}

// The boxes of the controls inside a dialog that stick out of its content.
const outside = win => win.evaluate(frame => {
  const content = frame.querySelector('.content');
  const area = content.getBoundingClientRect();
  return [...content.shadowRoot.querySelectorAll('input, button, label, widget, select, [type=list-view]')]
    .filter(el => el.getClientRects().length)
    .filter(el => {
      const r = el.getBoundingClientRect();
      return r.left < area.left - 0.5 || r.right > area.right + 0.5 || r.top < area.top - 0.5 || r.bottom > area.bottom + 0.5;
    }).map(el => el.textContent.trim() || el.getAttribute('ctl'));
});

test('the time dialog shows 24-hour time and dd.mm.yyyy in the program\'s own fields', async () => {
  await page.locator('.window.main .toolbar button[command="32782"]').click();
  const win = dialog('Установка времени');
  await win.waitFor();
  const root = win.locator('.content');
  const time = root.locator('[ctl="1053"]');
  const date = root.locator('[ctl="1054"]');
  for (const field of [time, date]) {
    // A text field the program edits, not the browser's picker.
    assert.equal(await field.getAttribute('type'), 'text');
    assert.notEqual(await field.getAttribute('data-keys'), null);
  }
  assert.match(await time.inputValue(), /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d$/);
  assert.match(await date.inputValue(), /^(0[1-9]|[12]\d|3[01])\.(0[1-9]|1[0-2])\.20\d\d$/);
  // Digits typed group by group, past midday.
  await time.click();
  await page.keyboard.press('Home');
  await page.keyboard.type('235958');
  await page.waitForFunction(el => el.value === '23:59:58', await time.elementHandle());
  await date.click();
  await page.keyboard.press('Home');
  await page.keyboard.type('31122030');
  await page.waitForFunction(el => el.value === '31.12.2030', await date.elementHandle());
  assert.deepEqual((await root.locator('button').allTextContents()).map(t => t.trim()),
    ['Извлечь', 'Загрузить', 'Загр. текущее', 'Параметры обмена', 'Закрыть']);
  // Each clock and field has its label on its left, on its row: the computer's clock and the
  // controller's time and date can be told apart.
  const labelled = await win.evaluate(frame => {
    const doc = frame.querySelector('.content').shadowRoot;
    return ['1069', '1053', '1054'].map(ctl => {
      const field = doc.querySelector(`[ctl="${ctl}"]`).getBoundingClientRect();
      const label = [...doc.querySelectorAll('label')].find(l => {
        const r = l.getBoundingClientRect();
        return r.right <= field.left && r.bottom > field.top && r.top < field.bottom;
      });
      return label ? label.textContent.trim() : '';
    });
  });
  assert.deepEqual(labelled, ['Время компьютера', 'Время контроллера', 'Дата контроллера']);
  // Every field and button whole inside the dialog; the fields as wide as their texts.
  assert.deepEqual(await lookAt(win, 'time-dialog'), []);
  assert.deepEqual(await outside(win), []);
  for (const field of [time, date])
    assert.ok(await field.evaluate(el => el.scrollWidth <= el.clientWidth), `${await field.inputValue()} is cut`);
  await root.locator('button[ctl="2"]').click();
  await win.waitFor({ state: 'detached' });
});

test('the IP-address fields of the network settings page show all four groups, equally wide', async () => {
  const editor = page.locator('.window.embedded');
  await editor.locator('.tabs > .strip > [panel="network"]').click();
  await tabShown(page, editor, 'network');
  const tab = editor.locator('.tabs > div[name="network"]');
  if (shots) {
    for (const [width, height] of [[1280, 800], [1366, 768]]) {
      await page.setViewportSize({ width, height });
      await page.screenshot({ path: path.join(shots, `ip-fields-${width}.png`) });
    }
    await page.setViewportSize({ width: 1280, height: 800 });
  }
  const cut = await tab.evaluate(t => [...t.querySelectorAll('widget[type="ipaddress"]')].filter(w => w.getClientRects().length)
    .flatMap(w => {
      const box = w.getBoundingClientRect();
      const groups = [...w.querySelectorAll(':scope > caption')];
      const out = groups.length === 4 ? [] : [`${w.getAttribute('name')}: ${groups.length} groups`];
      for (const g of groups) {
        const r = g.getBoundingClientRect();
        if (r.right > box.right - w.clientLeft + 0.5 || r.width < 16) out.push(`${w.getAttribute('name')}: a group is cut`);
      }
      // The four groups are equally wide.
      const widths = groups.map(g => g.getBoundingClientRect().width);
      if (Math.max(...widths) - Math.min(...widths) > 1)
        out.push(`${w.getAttribute('name')}: groups ${widths.map(Math.round).join(', ')} pixels wide`);
      return out;
    }));
  const fields = await tab.locator('widget[type="ipaddress"]').count();
  assert.ok(fields >= 5, `${fields} IP fields`);
  assert.deepEqual(cut, []);
});

test('the export file dialog holds its type list, the program\'s dropdown, on one line', async () => {
  await chooseMenu(page, 'Конфигурация', 32784);
  const win = page.locator('.window.dialog', { has: page.locator('.file-dialog') });
  await win.waitFor();
  const types = win.locator('[ctl="1136"]');
  assert.equal(await types.evaluate(el => el.tagName.toLowerCase()), 'widget');
  assert.equal(await types.getAttribute('type'), 'select-dropdown');
  const label = win.locator('.line label', { hasText: 'Тип файлов:' });
  const oneLine = el => el.evaluate(l => l.getBoundingClientRect().height < 1.6 * parseFloat(getComputedStyle(l).fontSize) * 1.3);
  assert.ok(await oneLine(label), 'the label wraps');
  assert.deepEqual(await outside(win), []);
  assert.deepEqual(await lookAt(win, 'export-dialog', '.line'), []);
  // The list opens with the program's options and a choice shows in its caption.
  await types.click();
  const options = types.locator('option');
  assert.ok(await options.count() >= 1);
  if (shots) await page.screenshot({ path: path.join(shots, 'export-dialog-types.png') });
  const last = options.last();
  const text = (await last.textContent()).trim();
  await last.click();
  await page.waitForFunction(([el, t]) => el.querySelector(':scope > caption')?.textContent.trim() === t,
    [await types.elementHandle(), text]);
  await win.locator('.buttons button[ctl="2"]').click();
  await win.waitFor({ state: 'detached' });
});

test('the About box shows the image library\'s real version and no zeros', async () => {
  // The version the system's library file carries in its name.
  const listed = execFileSync('/sbin/ldconfig', ['-p'], { encoding: 'utf8' }).split('\n')
    .find(l => l.trim().startsWith('libfreeimage.so.3 '));
  const real = path.basename(fs.realpathSync(listed.split('=>')[1].trim()));
  const version = real.match(/(\d+(?:\.\d+)+)/)[1];
  await chooseMenu(page, 'Справка', 57664);
  const about = dialog('О программе');
  await about.waitFor();
  const rows = await about.locator('[type=list-view] .row').evaluateAll(rs => rs.map(r =>
    [...r.querySelectorAll('.cell')].map(c => c.textContent.trim())));
  const image = rows.find(r => r[0] === 'libfreeimage.so.3');
  assert.ok(image, JSON.stringify(rows));
  assert.equal(image[1], version);
  for (const row of rows) assert.doesNotMatch(row[1], /^0(\.0)*$/, JSON.stringify(row));
  assert.deepEqual(await outside(about), []);
  await lookAt(about, 'about-box');
  await about.locator('button[ctl="1"]').click();
  await about.waitFor({ state: 'detached' });
});
