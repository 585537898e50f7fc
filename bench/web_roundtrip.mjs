// Round trips through the browser: a key in an engine-owned field until the field shows the
// program's answer, a click that makes 1,000 changes until the page has applied them, and a
// click that builds a table of 500 rows again until the page shows its last row.
// Timed inside the page from the key or click event to the applied batch.
//   ORDIK_WEB_DEMO=build-release/tests/web_demo node bench/web_roundtrip.mjs [keys] [batches] [tables]
import { startDemo, launchBrowser, skipUnlessReady } from '../tests/e2e/harness.mjs';

const keys = Number(process.argv[2] || 400);
const batches = Number(process.argv[3] || 60);
const tables = Number(process.argv[4] || 40);

if (!await skipUnlessReady()) process.exit(77);
const demo = await startDemo();
const context = await launchBrowser();
const page = context.pages()[0] ?? await context.newPage();
await page.goto(demo.url);
const field = page.locator('.window.main #number');
await field.waitFor();

await page.evaluate(() => {
  const root = document.querySelector('.window.main .content').shadowRoot;
  const number = root.querySelector('#number');
  const cell = root.querySelector('#cells > span');
  const bench = { keys: [], batches: [], tables: [], keyAt: 0, clickAt: 0, rowsAt: 0, value: number.value, cell: cell.textContent, last: '', waiter: null };
  // Resolves when LIST has N samples; no polling disturbs the page meanwhile.
  bench.until = (list, n) => new Promise(resolve => {
    bench.waiter = () => { if (bench[list].length >= n) { bench.waiter = null; resolve(); } };
    bench.waiter();
  });
  window.bench = bench;
  number.addEventListener('keydown', () => { bench.keyAt = performance.now(); }, true);
  root.querySelector('#batch').addEventListener('click', () => { bench.clickAt = performance.now(); }, true);
  root.querySelector('#rows').addEventListener('click', () => { bench.rowsAt = performance.now(); }, true);
  window.addEventListener('ordik:batch', () => {
    const now = performance.now();
    if (bench.keyAt && number.value !== bench.value) {
      bench.keys.push(now - bench.keyAt);
      bench.keyAt = 0;
      bench.value = number.value;
    }
    const c = root.querySelector('#cells > span');
    if (bench.clickAt && c.textContent !== bench.cell) {
      bench.batches.push(now - bench.clickAt);
      bench.clickAt = 0;
      bench.cell = c.textContent;
    }
    const rows = root.querySelectorAll('#table > tbody > tr');
    const last = rows.length === 500 ? rows[499].lastElementChild?.textContent ?? '' : '';
    if (bench.rowsAt && last && last !== bench.last) {
      bench.tables.push(now - bench.rowsAt);
      bench.rowsAt = 0;
      bench.last = last;
    }
    if (bench.waiter) bench.waiter();
  });
});

await field.click();
// Keys at a typist's steady pace (each answer is back long before the next key).
for (let i = 0; i < keys; ++i) {
  await page.keyboard.press(i % 2 ? 'Backspace' : '5');
  await page.waitForTimeout(30);
}
await page.evaluate(n => window.bench.until('keys', n), keys);
const button = page.locator('.window.main #batch');
for (let i = 0; i < batches; ++i) {
  await button.click();
  await page.evaluate(n => window.bench.until('batches', n), i + 1);
}
const rowsButton = page.locator('.window.main #rows');
for (let i = 0; i < tables; ++i) {
  await rowsButton.click();
  await page.evaluate(n => window.bench.until('tables', n), i + 1);
}
const result = await page.evaluate(() => window.bench);
await context.close();
demo.stop();

function summary(name, samples) {
  const s = [...samples].sort((a, b) => a - b);
  const at = q => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  console.log(`${name}: n=${s.length} median=${at(0.5).toFixed(2)} ms p99=${at(0.99).toFixed(2)} ms max=${s[s.length - 1].toFixed(2)} ms`);
}
summary('key echo', result.keys);
summary('1000-change batch', result.batches);
summary('500-row table', result.tables);
