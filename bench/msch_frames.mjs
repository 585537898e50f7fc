// Dragging an element on a mimic scheme with the most elements a КОРДА-46.Т allows (100, with
// double schemes on), in the browser: from the mouse move in the page until the page has taken
// the canvas's new picture and the browser has painted it. Timed inside the page.
//   ORDIK_PROGRAM=build-release/bin/ordik node bench/msch_frames.mjs [moves]
import fs from 'node:fs';
import { openKorda46t, reopenDocument, saveDocument, skipUnlessReady } from '../tests/e2e/harness.mjs';

const moves = Number(process.argv[2] || 300);

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);
const session = await openKorda46t('ordik-msch-bench-');
const { page, docs } = session;
page.setDefaultTimeout(30000);

const editor = () => page.locator('.window', { has: page.locator('.tabs > .strip > [panel="params"]') }).last();
const msch = () => editor().locator('.tabs > div[name="msch"]');
const plan = () => msch().locator('[name="plan"]');
const documentWindow = () => page.locator('.window.child', { has: page.locator(':scope > .titlebar .title', { hasText: 'КОРДА-46.Т' }) });

async function showSchemes() {
  await editor().locator('.tabs > .strip > [panel="msch"]').click();
  await page.waitForFunction(p => (p.getAttribute('data-state') || '').split(' ').includes('expanded'),
    await msch().elementHandle());
}

// A new document with one scheme, saved.
await page.locator('.window.main .toolbar button[command="57600"]').click();
await showSchemes();
await msch().locator('[name="add_msch_butt"]').click();
const file = await saveDocument(page, docs, 'full');

// The scheme filled with every kind of element on opaque backgrounds, the last one a bar alone
// at the bottom right, where the drag takes it.
const kinds = ['value', 'icon', 'banner', 'bar', 'gauge', 'stream', 'trend', 'control', 'complex_bar', 'button'];
let elements = '';
for (let i = 0; i < 99; ++i) {
  const kind = kinds[i % kinds.length];
  elements += `<element type="${kind}" chan="1" color="0" back="${(i * 2654435761) % 16777216}" left="${i * 7 % 200}"`
    + ` top="${i * 13 % 380}" width="40" height="30"><banner_items><items back_color="65535" is_transparent="0"`
    + ` text1="Насос" text2=""/></banner_items>${kind === 'trend' ? '<trend/>' : ''}</element>`;
}
elements += '<element type="bar" chan="1" color="255" back="0" left="220" top="410" width="30" height="20"/>';
const text = fs.readFileSync(file, 'utf8')
  .replace(/double_msch="0"/, 'double_msch="1"')
  .replace(/<msch\b[^>]*?(\/>|>[\s\S]*?<\/msch>)/, `<msch pos="" color="16777215">${elements}</msch>`);
fs.writeFileSync(file, text);
await reopenDocument(page, documentWindow(), 'full.oxf');
await showSchemes();
await msch().locator('.nav [value="1000"]').first().click();
await msch().locator('.nav [value="1000"] [el]').nth(99).waitFor({ state: 'attached' });
await msch().locator('.editor h1.caption', { hasText: 'Мнемосхема 1' }).waitFor();

// A picture has arrived when the page has put new pixels on the canvas; it is painted when the
// frame after it has been drawn: a task posted from that frame's animation callback runs once
// the frame has been painted. The start of the frame after that is timed too.
await page.evaluate(() => {
  const bench = { times: [], parts: [], moveAt: 0, changed: false, waiter: null };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.hasAttribute('data-picture')) bench.changed = true;
    return put.apply(this, args);
  };
  document.addEventListener('mousemove', () => { bench.moveAt = performance.now(); bench.changed = false; }, true);
  window.addEventListener('ordik:batch', () => {
    if (!bench.moveAt || !bench.changed) return;
    const from = bench.moveAt;
    bench.moveAt = 0;
    const arrived = performance.now();
    requestAnimationFrame(() => {
      const first = performance.now();
      const painted = new MessageChannel();
      painted.port1.onmessage = () => {
        const done = performance.now();
        requestAnimationFrame(() => {
          bench.times.push(done - from);
          bench.parts.push([arrived - from, first - from, performance.now() - from]);
          bench.waiter?.();
        });
      };
      painted.port2.postMessage(0);
    });
  });
  bench.next = n => new Promise(resolve => {
    bench.waiter = () => { if (bench.times.length >= n) { bench.waiter = null; resolve(); } };
    bench.waiter();
  });
  window.bench = bench;
});

// Press on the bar, leave the dead zone, then move it to and fro by one pixel.
const box = await plan().boundingBox();
const x = box.x + 235, y = box.y + 420;
await page.mouse.move(x, y);
await page.mouse.down();
await page.mouse.move(x - 10, y - 10);
await page.evaluate(() => window.bench.next(1));
await page.evaluate(() => { window.bench.times.length = 0; window.bench.parts.length = 0; });
for (let i = 1; i <= moves; ++i) {
  await page.mouse.move(x - 10 + (i % 2), y - 10);
  await page.evaluate(n => window.bench.next(n), i);
}
await page.mouse.up();
const times = (await page.evaluate(() => window.bench.times)).sort((a, b) => a - b);
const at = q => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(2);
console.log(`drag frame on a full scheme until painted: ${times.length} moves, p50 ${at(0.5)} ms, p99 ${at(0.99)} ms`);
// Where the time goes: until the program's picture has arrived, until the frame that paints it
// began, and until the frame after that began.
const parts = await page.evaluate(() => window.bench.parts);
for (const [i, name] of [[0, 'picture arrived'], [1, 'next frame began'], [2, 'the frame after it began']]) {
  const v = parts.map(p => p[i]).sort((a, b) => a - b);
  const q = f => v[Math.min(v.length - 1, Math.floor(f * v.length))].toFixed(2);
  console.log(`  ${name}: p50 ${q(0.5)} ms, p99 ${q(0.99)} ms`);
}
await session.close();
