// Browser test of disabled controls in the real program: on every tab of a new document of the
// КОРДА-42.НТМ, КОРДА-46.Т and КОРДА-53.2ЛН (each module alone), every control the program holds
// disabled (itself or an element around it) is drawn grey (a check box's or radio button's box and
// mark too, a list on a grey ground) and cannot take the focus, and one the program holds enabled
// can; on the КОРДА-42.НТМ inputs page a click into the disabled name field and keys typed leave it
// as it was. The pages are looked at by screenshot at 1280 x 800 and 1366 x 768.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { openModule, patience, skipUnlessReady, tabShown, settled } from './harness.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SHOTS || '';

// What the page shows of every control in SCOPE: whether the program holds it disabled (its own
// state or that of an element around it, or a "disabled" attribute the program put on an element
// around it), whether the page lets it take the focus, and whether its text is drawn grey.
const controlFaults = scope => scope.evaluate(root => {
  const formTags = new Set(['INPUT', 'BUTTON', 'SELECT', 'TEXTAREA', 'OPTION', 'FIELDSET']);
  const held = el => {
    for (let x = el; x && x.nodeType === 1; x = x.parentElement) {
      if ((x.getAttribute('data-state') || '').split(' ').includes('disabled')) return true;
      if (!formTags.has(x.tagName.toUpperCase()) && x.hasAttribute('disabled')) return true;
    }
    return false;
  };
  const focusable = el => {
    if (el.closest('[inert]')) return false;
    if (el.matches(':disabled')) return false;
    if (['INPUT', 'SELECT', 'TEXTAREA', 'BUTTON'].includes(el.tagName.toUpperCase())) return true;
    return el.tabIndex >= 0 || el.isContentEditable;
  };
  // The text colour as drawn on white: grey (or lighter) when disabled, near black when not.
  const grey = el => {
    const [r, g, b, a = 1] = getComputedStyle(el).color.match(/[\d.]+/g).map(Number);
    const shown = c => c * a + 255 * (1 - a);
    return (shown(r) + shown(g) + shown(b)) / 3 >= 90;
  };
  // The box of a check box or radio button and its mark as drawn: light when disabled.
  const shade = c => { const [r, g, b] = c.match(/[\d.]+/g).map(Number); return (r + g + b) / 3; };
  const darkMark = el => {
    if (!el.matches('button[type=checkbox], button[type=radio]')) return false;
    const mark = getComputedStyle(el, '::before');
    const colours = (mark.backgroundImage.match(/%23[0-9a-f]{6}|rgba?\([^)]*\)/gi) || [])
      .map(c => c.startsWith('rgb') ? c : `rgb(${[1, 3, 5].map(i => parseInt(c.slice(2 + i, 4 + i), 16)).join(',')})`);
    return shade(mark.borderTopColor) < 150 || colours.some(c => !/,\s*0\)$/.test(c) && shade(c) < 90);
  };
  const controls = [...root.querySelectorAll('input, select, textarea, button, [data-keys], [data-nav], [tabindex]')]
    .filter(el => el.hasAttribute('data-node') && !el.closest('[data-popup], popup, menu'))
    // Frames the program focuses only from code are no controls.
    .filter(el => el.tabIndex >= 0 || el.matches('input, select, textarea, button, [data-keys], [data-nav]'));
  const out = { disabled: 0, enabled: 0, faults: [] };
  const name = el => `${el.tagName.toLowerCase()}.${el.className}[name=${el.getAttribute('name') || ''}]` +
    `[tabindex=${el.getAttribute('tabindex')}][nav=${el.getAttribute('data-nav')}]` +
    ` ${(el.value ?? el.textContent ?? '').toString().trim().slice(0, 20)}`;
  for (const el of controls) {
    if (held(el)) {
      ++out.disabled;
      if (focusable(el)) out.faults.push(`takes the focus: ${name(el)}`);
      else if (!grey(el)) out.faults.push(`not grey: ${name(el)}`);
      else if (darkMark(el)) out.faults.push(`dark mark: ${name(el)}`);
      else if (el.matches('[data-nav]') && getComputedStyle(el).backgroundColor === 'rgb(255, 255, 255)')
        out.faults.push(`white list: ${name(el)}`);
    } else {
      ++out.enabled;
      if (!focusable(el) && !el.closest('[inert]')) out.faults.push(`cannot take the focus: ${name(el)}`);
    }
  }
  return out;
});

const editorOf = page => page.locator('.window.embedded');

// Every tab of the new document's editor, and on a list page also its first item shown: the
// faults found.
async function everyTab(page, module) {
  const editor = editorOf(page);
  const headers = editor.locator('.tabs > .strip > [panel]');
  await headers.first().waitFor({ timeout: patience });
  const faults = [];
  let disabled = 0;
  let enabled = 0;
  const panels = await headers.evaluateAll(hs => hs.map(h => h.getAttribute('panel')));
  for (const panel of panels) {
    await editor.locator(`.tabs > .strip > [panel="${panel}"]`).click();
    await tabShown(page, editor, panel);
    const tab = editor.locator(`.tabs > div[name="${panel}"]`);
    // The first item of a list page shown in its editor area.
    const nav = tab.locator('.nav').first();
    const item = tab.locator('.nav :is(option, ordik-option):not([data-off])').first();
    if (await item.count() && await item.isVisible()) {
      await item.click();
      await page.waitForFunction(n => n.getAttribute('value'), await nav.elementHandle(), { timeout: 5000 })
        .catch(() => {}); // a list whose first entry is a heading shows nothing
      await settled(page);
    }
    const found = await controlFaults(tab);
    disabled += found.disabled;
    enabled += found.enabled;
    faults.push(...found.faults.map(f => `${module} ${panel}: ${f}`));
  }
  return { faults, disabled, enabled };
}

const modules = [['korda42ntm', 'КОРДА-42.НТМ'], ['korda46t', 'КОРДА-46.Т'], ['korda53_2ln', 'КОРДА-53.2ЛН']];

for (const [module, caption] of modules) {
  test(`every control of a new ${caption} document the program disables is shown disabled`, async () => {
    const session = await openModule(`ordik-disabled-${module}-`, module);
    try {
      const { page } = session;
      await page.locator('.window.main .toolbar button[command="57600"]').click();
      const found = await everyTab(page, module);
      assert.equal(found.faults.length, 0, `${found.faults.length} controls:\n${found.faults.join('\n')}`);
      assert.ok(found.disabled > 0 && found.enabled > 0, JSON.stringify(found));
    } finally {
      await session.close();
    }
  });
}

test('the name field of a КОРДА-42.НТМ input the program disables takes no focus and no keys', async () => {
  const session = await openModule('ordik-disabled-name-', 'korda42ntm');
  try {
    const { page } = session;
    await page.locator('.window.main .toolbar button[command="57600"]').click();
    const editor = editorOf(page);
    await editor.locator('.tabs > .strip > [panel="inputs"]').click();
    await tabShown(page, editor, 'inputs');
    const inputs = editor.locator('.tabs > div[name="inputs"]');
    await inputs.locator('.nav option[value="0"]').click();
    await inputs.locator('h1.caption').first().waitFor();
    const name = inputs.locator('.editor [name="pos"]').first();
    const before = await name.inputValue();
    for (const [width, height] of [[1280, 800], [1366, 768]]) {
      await page.setViewportSize({ width, height });
      if (shots) await page.screenshot({ path: path.join(shots, `disabled-k42-inputs-${width}.png`) });
    }
    await name.click({ force: true });
    await page.keyboard.type('Насос');
    await settled(page);
    assert.equal(await name.inputValue(), before);
    assert.notEqual(await name.evaluate(el => el.getRootNode().activeElement === el), true);
  } finally {
    await session.close();
  }
});
