// The КОРДА-53 mimic-scheme page in the browser: its parts, waits on its fields, and the drawing of
// a bar graph and a gauge from the toolbar with the bar dragged by 30, 40.
import assert from 'node:assert/strict';

export function schemePage(page) {
  const editor = () => page.locator('.window.embedded');
  const header = panel => editor().locator(`.tabs > .strip > [panel="${panel}"]`);
  const msch = () => editor().locator('.tabs > div[name="msch"]');
  const nav = () => msch().locator('.nav');
  const s = {
    documentWindow: () => page.locator('.window.child:not(.embedded)'),
    editor,
    header,
    msch,
    plan: () => msch().locator('[name="plan"]'),
    nav,
    elementOptions: () => msch().locator('.nav [value="1000"] [el]'),
    prop: name => msch().locator(`[name="props"] [name="${name}"]`).first(),
    valueOf: field => field.evaluate(e => (e.value ?? e.textContent).trim()),
    async waitValue(field, text) {
      await page.waitForFunction(([e, t]) => (e.value ?? e.textContent).trim() === t,
        [await field.elementHandle(), text]);
    },
    async waitNav(value) {
      await page.waitForFunction(([n, v]) => n.getAttribute('value') === v, [await nav().elementHandle(), value]);
    },
    async showTab() {
      await header('params').waitFor();
      await header('msch').click();
      await page.waitForFunction(el => (el.getAttribute('data-state') || '').split(' ').includes('expanded'),
        await msch().elementHandle());
    },
    // A bar graph dropped at 40, 60 and a gauge at 300, 200, then the bar dragged to 70, 100.
    async drawBarAndGauge() {
      await msch().locator('.tb-button[kind="element"][value="4"]').dragTo(s.plan(), { targetPosition: { x: 40, y: 60 } });
      await s.elementOptions().first().waitFor({ state: 'attached' });
      await msch().locator('.tb-button[kind="element"][value="5"]').dragTo(s.plan(), { targetPosition: { x: 300, y: 200 } });
      await page.waitForFunction(el => el.querySelectorAll('[el]').length === 2,
        await nav().locator('[value="1000"]').elementHandle());
      await s.waitNav('1002');
      // The gauge is fitted to its least size, 40 x 60.
      await s.waitValue(s.prop('size_y'), '60');
      assert.equal(await s.valueOf(s.prop('pos_x')), '300');

      const box = await s.plan().boundingBox();
      await page.mouse.move(box.x + 50, box.y + 70);
      await page.mouse.down();
      await page.mouse.move(box.x + 60, box.y + 80, { steps: 2 });
      await page.mouse.move(box.x + 80, box.y + 110, { steps: 4 });
      await page.mouse.up();
      await s.waitNav('1001');
      await s.waitValue(s.prop('pos_x'), '70');
      assert.equal(await s.valueOf(s.prop('pos_y')), '100');
    },
  };
  return s;
}
