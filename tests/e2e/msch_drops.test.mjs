// Browser test of the mimic-scheme pages of the КОРДА-53.2ЛН and the КОРДА-46.Т in the real
// program (each module alone): every element kind the scheme toolbar offers is dragged onto a free
// spot of a new scheme's canvas, one after the other as a user does; each shows in the list at
// once, the list draws the scheme and its elements as a tree (one line each, the mark of an
// expanded branch), and the saved document holds every kind. The page is looked at by screenshot
// at 1280 x 800 and 1366 x 768.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openModule, saveDocument, patience, skipUnlessReady, tabShown, revealItem } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';

// The scheme entry and its element entries: each on a line of its own inside the list, the
// branch's mark that of its state.
const treeFaults = nav => nav.evaluate(list => {
  const out = [];
  const scheme = list.querySelector('[value="1000"]');
  const box = list.getBoundingClientRect();
  const entries = [scheme, ...scheme.querySelectorAll('[el]')];
  // The first line of an entry: its text (or the element holding it) before its child entries.
  const line = el => {
    const r = document.createRange();
    const first = [...el.childNodes].find(n => (n.nodeType === 3 && n.data.trim()) ||
      (n.nodeType === 1 && !n.matches('option, ordik-option')));
    if (!first) return null;
    r.selectNodeContents(first);
    return r.getBoundingClientRect();
  };
  const lines = entries.map(line);
  lines.forEach((r, i) => {
    if (!r || !r.height) out.push(`no text: ${entries[i].getAttribute('value')}`);
    else if (r.right > box.right + 0.5) out.push(`cut: ${entries[i].textContent.trim()}`);
    if (i && r && lines[i - 1] && r.top < lines[i - 1].bottom - 0.5) out.push(`on the line above: ${entries[i].getAttribute('value')}`);
  });
  const states = (scheme.getAttribute('data-state') || '').split(' ');
  const mark = getComputedStyle(scheme, '::before').backgroundImage;
  const bars = (mark.match(/gradient/g) || []).length;
  if (!states.includes('expanded')) out.push(`not expanded: ${states}`);
  else if (bars !== 1) out.push(`expanded but marked ${mark}`);
  return out;
});

const modules = [
  ['korda53_2ln', 'КОРДА-53.2ЛН', 'scheme53'],
  ['korda46t', 'КОРДА-46.Т', 'scheme46'],
];

for (const [module, caption, file] of modules) {
  test(`every kind of the ${caption} scheme toolbar dropped on the canvas is in the list at once and in the saved file`, async () => {
    const session = await openModule(`ordik-drops-${module}-`, module);
    try {
      const { page } = session;
      const editor = page.locator('.window.embedded');
      const tab = name => editor.locator(`.tabs > div[name="${name}"]`);
      const show = async panel => {
        await editor.locator(`.tabs > .strip > [panel="${panel}"]`).click();
        await tabShown(page, editor, panel);
      };
      const check = async box => {
        await box.click();
        await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'),
          await box.elementHandle());
      };
      const choose = async (dropdown, value) => {
        await dropdown.click();
        const option = dropdown.locator(`option[value="${value}"]`);
        const text = (await option.textContent()).trim();
        await option.click();
        await page.waitForFunction(([el, v]) => el.querySelector(':scope > caption')?.textContent.trim() === v,
          [await dropdown.elementHandle(), text]);
      };
      await page.locator('.window.main .toolbar button[command="57600"]').click();
      await editor.locator('.tabs > .strip > [panel]').first().waitFor({ timeout: patience });
      if (module === 'korda53_2ln') {
        // The regulator element needs regulator 1 at work, driving output W1.01 as a PWM output.
        await show('outputs');
        const outputs = tab('outputs');
        const output = outputs.locator('.nav [value="340"]');
        await output.waitFor({ state: 'attached' });
        await revealItem(output, output.locator('xpath=..').locator(':scope > span'));
        await output.click();
        await outputs.locator('h1.caption', { hasText: 'W1.01' }).waitFor();
        await check(outputs.locator('[name="enabled"]').first());
        await choose(outputs.locator('[name="type"]').first(), 4);
        await outputs.locator('.nav [value="341"]').click();
        await show('regs');
        const regs = tab('regs');
        await regs.locator('.nav [value="0"]').click();
        await regs.locator('h1.caption', { hasText: 'Регулятор 1' }).waitFor();
        await check(regs.locator('[name="enabled"]').first());
        await choose(regs.locator('[name="int_loop"] [name="chan"]').first(), 1);
        await choose(regs.locator('[name="out"]').first(), 341);
        await regs.locator('.nav [value="2"]').click();
        await regs.locator('h1.caption', { hasText: 'Регулятор 3' }).waitFor();
      }
      await show('msch');
      const msch = tab('msch');
      const nav = msch.locator('.nav').first();
      const plan = msch.locator('[name="plan"]');
      await msch.locator('[name="add_msch_butt"]').click();
      await msch.locator('.nav [value="1000"]').first().click();
      await msch.locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor({ timeout: patience });
      const buttons = msch.locator('.tb-button[kind="element"]');
      const kinds = await buttons.evaluateAll(bs => bs.map(b => b.getAttribute('value')));
      assert.ok(kinds.length >= 8, kinds.join());
      const entries = msch.locator('.nav [value="1000"] [el]');
      const waits = [];
      // Free spots in a grid over the plan.
      const area = await plan.boundingBox();
      const columns = 4;
      const rows = Math.ceil(kinds.length / columns);
      const spot = i => ({ x: 10 + (i % columns) * Math.floor((area.width - 20) / columns),
        y: 10 + Math.floor(i / columns) * Math.floor((area.height - 20) / rows) });
      // A kind the controller's settings do not allow is shown disabled and takes no drop.
      let dropped = 0;
      for (let i = 0; i < kinds.length; ++i) {
        const button = msch.locator(`.tb-button[kind="element"][value="${kinds[i]}"]`);
        const off = await button.getAttribute('data-off') !== null;
        if (off) assert.ok(await button.evaluate(b => Number(getComputedStyle(b).opacity) < 1), `kind ${kinds[i]} looks enabled`);
        const started = Date.now();
        await button.dragTo(plan, { targetPosition: spot(i) });
        if (off) continue;
        ++dropped;
        await page.waitForFunction(([list, n]) => list.querySelector('[value="1000"]').querySelectorAll('[el]').length === n,
          [await nav.elementHandle(), dropped], { timeout: patience });
        waits.push(Date.now() - started);
        // The new element is the one selected.
        await page.waitForFunction(([el, v]) => el.getAttribute('value') === v, [await nav.elementHandle(), String(1000 + dropped)]);
      }
      console.log(`# ${module}: ${dropped} of ${kinds.length} kinds dropped, ms from drag to list entry: ${waits.join(' ')}`);
      assert.equal(await entries.count(), dropped);
      // With regulator 1 at work the КОРДА-53.2ЛН offers every kind; the КОРДА-46.Т's regulator
      // element waits for its regulator 1.
      assert.equal(dropped, module === 'korda53_2ln' ? kinds.length : kinds.length - 1);
      assert.deepEqual(await treeFaults(nav), []);
      for (const [width, height] of [[1280, 800], [1366, 768]]) {
        await page.setViewportSize({ width, height });
        if (shots) await page.screenshot({ path: path.join(shots, `drops-${module}-${width}.png`) });
        assert.deepEqual(await treeFaults(nav), []);
      }
      const saved = fs.readFileSync(await saveDocument(page, session.docs, file), 'utf8');
      const types = [...saved.matchAll(/<element type="([^"]+)"/g)].map(m => m[1]);
      assert.equal(types.length, dropped, types.join());
      assert.equal(new Set(types).size, dropped, types.join());
    } finally {
      await session.close();
    }
  });
}
