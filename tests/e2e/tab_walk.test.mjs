// Browser test of keyboard navigation: on every page of a new document of one module of each
// family the user clicks the page's tab, then «Наименование» where the page has it, and presses
// Tab until the focus comes round again. Each Tab moves the focus on, in the page and in the
// program alike (a page of one list alone keeps it there), never twice to one element before the walk wraps and never to the caption of a
// drop-down list that is not typed into; every field the page shows enabled is reached.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { openModule, skipUnlessReady, tabShown } from './harness.mjs';
import { watchLink } from './link_probe.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SCREENSHOTS;
if (shots) fs.mkdirSync(shots, { recursive: true });

// One module a run when ORDIK_TAB_WALK names it (CTest runs the four side by side).
const modules = process.env.ORDIK_TAB_WALK ? [process.env.ORDIK_TAB_WALK] : ['korda46t', 'korda53_2ln', 'korda42ntm', 'korda77'];
let session;

after(async () => {
  await session?.close();
});

// Where the focus is, in the page and in the program, once the program has answered every input.
async function settled(page, editor) {
  await page.waitForFunction(() => window.probe.acked >= window.probe.last());
  return editor.evaluate(frame => {
    const root = frame.querySelector(':scope > .content').shadowRoot;
    let a = document.activeElement;
    while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
    const node = a && a.closest ? a.closest('[data-node]') : null;
    const program = Array.from(root.querySelectorAll('[data-state~="focus"]')).map(e => Number(e.getAttribute('data-node')));
    const what = e => `${e.localName}${e.getAttribute('name') ? `[name=${e.getAttribute('name')}]` : ''}${e.className && typeof e.className === 'string' ? `.${e.className.split(' ').join('.')}` : ''}`;
    return {
      node: node ? Number(node.getAttribute('data-node')) : 0,
      what: node ? what(node) : '',
      // The program focuses an editable drop-down list, the page its caption.
      program: program.length === 1 && node && node.localName === 'caption' && node.parentElement.getAttribute('data-node') === String(program[0])
        ? node.getAttribute('data-node') * 1 : program[0] ?? 0,
      programCount: program.length,
      caption: !!node && node.localName === 'caption' && !node.hasAttribute('data-keys'),
    };
  });
}

// The fields of the page shown as enabled that the user can reach by keys.
const fieldsShown = panel => panel.evaluate(root => Array.from(root.querySelectorAll(
  'input, textarea, select, button, widget, [data-keys]'))
  .filter(e => !e.closest('[data-off]') && e.checkVisibility({ visibilityProperty: true }) && e.localName !== 'caption' && !e.closest('popup, menu'))
  .map(e => ({
    // A field of parts (an IP address) is reached at its parts.
    nodes: [e, ...e.querySelectorAll('[data-node]')].map(p => Number(p.getAttribute('data-node'))),
    what: `${e.localName}[name=${e.getAttribute('name') ?? ''}]`,
  })));

for (const module of modules) {
  test(`Tab walks round every page of a ${module} document`, async () => {
    await session?.close();
    session = await openModule(`ordik-tab-walk-${module}-`, module, { init: watchLink });
    const page = session.page;
    await page.locator('.window.main .toolbar button[command="57600"]').click();
    const editor = page.locator('.window.embedded');
    const headers = editor.locator('.tabs > .strip > [panel]');
    await headers.first().waitFor();
    const panels = await headers.evaluateAll(hs => hs.filter(h => !h.hasAttribute('data-off')).map(h => h.getAttribute('panel')));
    for (const panel of panels) {
      await editor.locator(`.tabs > .strip > [panel="${panel}"]`).click();
      await tabShown(page, editor, panel);
      const shown = editor.locator(`.tabs > div[name="${panel}"]`);
      // A list page shows its first item, from «Наименование».
      const leaf = shown.locator('.nav :is(option, ordik-option):not(:has(option, ordik-option)):not([data-off]) >> visible=true').first();
      const name = shown.locator('[name="pos"]').first();
      if (await leaf.count() && !await name.isVisible().catch(() => false)) {
        await leaf.click();
        await name.waitFor({ state: 'visible', timeout: 3000 }).catch(() => {});
      }
      if (await name.count() && await name.isVisible() && !await name.evaluate(e => !!e.closest('[data-off]'))) await name.click();
      let at = await settled(page, editor);
      const seen = [];
      const visited = new Set();
      let wrapped = false;
      for (let step = 0; step < 400; ++step) {
        await page.keyboard.press('Tab');
        const now = await settled(page, editor);
        const where = `${module}, ${panel}, Tab ${step + 1} from ${at.what}`;
        assert.equal(now.program, now.node, `${where}: the program focuses ${now.what} as the page does`);
        assert.equal(now.programCount, 1, `${where}: one element focused in the program`);
        assert.ok(!now.caption, `${where}: not the caption of a list`);
        if (visited.has(now.node)) {
          // The walk wrapped: it comes round in the order it went.
          assert.equal(now.node, seen[0], `${where}: back at ${now.what}, which it left ${seen.length - seen.indexOf(now.node)} Tabs ago, not at the first`);
          wrapped = true;
          break;
        }
        visited.add(now.node);
        seen.push(now.node);
        at = now;
      }
      assert.ok(wrapped, `${module}, ${panel}: the walk wrapped`);
      const missed = (await fieldsShown(shown)).filter(f => !f.nodes.some(n => visited.has(n))).map(f => f.what);
      assert.deepEqual(missed, [], `${module}, ${panel}: every field shown is reached`);
      if (shots) await page.screenshot({ path: path.join(shots, `tab-walk-${module}-${panel}.png`) });
    }
  });
}
