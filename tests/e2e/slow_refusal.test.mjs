// Browser test of a refusal over a slow link: the page reaches the program through a relay that
// holds every chunk 75 or 150 ms each way. On the page of a test module, «Предел» refuses a value
// over 100 on leaving with a message box and takes the focus back. From the end of «Название»
// the user types "234" Tab "876" Tab "345" at a typist's pace: the page has moved its focus to
// «Количество» at once, but the message box wins; the keys typed after the refused Tab reach
// no field, and the program flashes the box for each. Once the box is answered, the focus is in
// «Предел», in the page and in the program, with its text selected, and the keys typed then land
// there and after the next Tab.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { answerBox, launchBrowser, programFolder, skipUnlessReady, startOrdik } from './harness.mjs';
import { watchLink } from './link_probe.mjs';
import { startRelay } from './relay.mjs';

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);

const shots = process.env.ORDIK_SCREENSHOTS;
if (shots) fs.mkdirSync(shots, { recursive: true });
const runs = 20;
const delays = [75, 150];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ordik-slow-refusal-e2e-'));
const settings = path.join(work, 'settings');
fs.mkdirSync(settings);
const relays = [];
let program;
let context;
let page;

before(async () => {
  program = await startOrdik(programFolder(path.join(work, 'bin'), [process.env.ORDIK_PAGE_MODULE]), { cwd: work, settings });
  context = await launchBrowser();
});

after(async () => {
  program?.child.kill('SIGTERM');
  await context?.close();
  for (const r of relays) await r.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// A page of its own through a relay delaying DELAY ms, taking the program over, with a document.
async function through(delay) {
  const relay = await startRelay(Number(new URL(program.url).port), delay);
  relays.push(relay);
  const next = await context.newPage();
  await next.setViewportSize({ width: 1280, height: 800 });
  await next.addInitScript(watchLink);
  await next.goto(relay.url(program.url));
  await page?.close();
  page = next;
  await page.locator('.window.main menu.menubar').waitFor();
  if (!await field('name').count()) await page.locator('.window.main .toolbar button[command="57600"]').click();
  await field('name').waitFor();
  const ids = ['name', 'limit', 'count'];
  await page.evaluate(([els, names]) => {
    const deep = () => {
      let a = document.activeElement;
      while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
      return a;
    };
    window.probe.look = () => ({
      focus: deep()?.id ?? '',
      programFocus: els.filter(e => (e.getAttribute('data-state') || '').split(' ').includes('focus')).map(e => e.id),
      ...Object.fromEntries(els.map((e, i) => [names[i], e.value ?? e.textContent])),
    });
  }, [await Promise.all(ids.map(id => field(id).elementHandle())), ids]);
}

const field = id => page.locator(`.window.child #${id}`);
const answered = () => page.waitForFunction(() => window.probe.acked >= window.probe.last());
const look = () => page.evaluate(() => window.probe.look());
const pace = { delay: 40 };

async function retype(id, text) {
  await field(id).click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

async function scenario(delay, run) {
  await retype('name', '1');
  await retype('limit', '9');
  await retype('count', '2');
  const name = field('name');
  const b = await name.boundingBox();
  await name.click({ position: { x: b.width - 4, y: b.height / 2 } });
  await answered();
  const flashes = await page.evaluate(() => window.probe.flashes.length);
  await page.keyboard.type('234', pace);
  await page.keyboard.press('Tab', pace);
  await page.keyboard.type('876', pace);
  await page.keyboard.press('Tab', pace);
  const from = await page.evaluate(() => window.probe.sent.length);
  await page.keyboard.type('345', pace);
  const box = page.locator('.window.dialog', { has: page.locator('.message-box') });
  await box.waitFor();
  await answered();
  if (shots && run === 1) await page.screenshot({ path: path.join(shots, `slow-refusal-${delay}.png`) });
  const where = `${delay} ms, run ${run}`;
  // Every key sent after the refused Tab was refused with a flash of the box.
  const refused = (await page.evaluate(i => window.probe.sent.slice(i), from)).filter(m => m.t === 'key').length;
  const boxWindow = Number(await box.getAttribute('data-window'));
  const flashed = await page.evaluate(i => window.probe.flashes.slice(i), flashes);
  assert.equal(flashed.filter(w => w === boxWindow).length, refused, `${where}: a flash of the box for each key refused`);
  assert.equal(await answerBox(page, 'OK'), 'Предел не больше 100', `${where}: the box`);
  await answered();
  await page.waitForFunction(() => window.probe.look().focus === 'limit');
  assert.deepEqual(await look(), { focus: 'limit', programFocus: ['limit'], name: '1234', limit: '9876', count: '2' },
    `${where}: after the box`);
  // The keys typed now go to «Предел», whose text the program selected as it gave the focus
  // back, and after Tab to «Количество».
  await page.keyboard.type('5', pace);
  await page.keyboard.press('Tab', pace);
  await page.keyboard.type('7', pace);
  await answered();
  await page.waitForTimeout(2 * delay + 100);
  assert.deepEqual(await look(), { focus: 'count', programFocus: ['count'], name: '1234', limit: '5', count: '27' },
    `${where}: typed on`);
}

for (const delay of delays) {
  test(`${runs} runs of a refused Tab through a link ${delay} ms each way`, async () => {
    await through(delay);
    for (let run = 1; run <= runs; ++run) await scenario(delay, run);
  });
}
