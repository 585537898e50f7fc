// Switching between the thirteen tabs of a КОРДА-46.Т document in the browser: from the press
// on a tab header until the page has applied the program's batch that shows the new tab and the
// browser has painted it (the second animation frame after it). Timed inside the page.
//   ORDIK_PROGRAM=build-release/bin/ordik node bench/editor_tabs.mjs [switches]
import { openKorda46t, skipUnlessReady } from '../tests/e2e/harness.mjs';

const switches = Number(process.argv[2] || 260);

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);
// The program beside its КОРДА-46.Т module alone: New makes that document at once.
const session = await openKorda46t('ordik-editor-bench-');
const { page } = session;
page.setDefaultTimeout(30000);
await page.locator('.window.main .toolbar button[command="57600"]').click();
const headers = page.locator('.tabs > .strip > [panel]');
await headers.first().waitFor();
const count = await headers.count();

await page.evaluate(tabs => {
  const bench = { times: [], pressAt: 0, want: '', waiter: null };
  const shown = () => tabs.querySelector(':scope > .strip > [selected]')?.getAttribute('panel');
  tabs.addEventListener('mousedown', e => {
    bench.pressAt = performance.now();
    bench.want = e.target.closest('[panel]').getAttribute('panel');
  }, true);
  window.addEventListener('ordik:batch', () => {
    if (!bench.pressAt || shown() !== bench.want) return;
    const from = bench.pressAt;
    bench.pressAt = 0;
    requestAnimationFrame(() => requestAnimationFrame(() => {
      bench.times.push(performance.now() - from);
      bench.waiter?.();
    }));
  });
  bench.next = n => new Promise(resolve => {
    bench.waiter = () => { if (bench.times.length >= n) { bench.waiter = null; resolve(); } };
    bench.waiter();
  });
  window.bench = bench;
}, await page.locator('.tabs').elementHandle());

for (let i = 1; i <= switches; ++i) {
  await headers.nth(i % count).click();
  await page.evaluate(n => window.bench.next(n), i);
}
const times = (await page.evaluate(() => window.bench.times)).sort((a, b) => a - b);
const at = q => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(2);
console.log(`tab switch until painted: ${times.length} switches, p50 ${at(0.5)} ms, p99 ${at(0.99)} ms`);

await session.close();
