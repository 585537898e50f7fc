// Typing over a slow link: the page reaches the program through a relay that holds every chunk
// D ms each way (0, 25, 75, 150). On the calculated channels page of a КОРДА-46.Т document, a
// burst of 12 keys is typed into «Наименование» and into the formula; timed inside the page from
// the press of the burst's last key until the field shows it ("shown") and until the program's
// answer to it is in ("answered").
//   ORDIK_PROGRAM=build-release/bin/ordik node bench/slow_link.mjs [bursts per field]
import { openModule, skipUnlessReady } from '../tests/e2e/harness.mjs';
import { watchLink } from '../tests/e2e/link_probe.mjs';
import { startRelay } from '../tests/e2e/relay.mjs';

const bursts = Number(process.argv[2] || 30);
const delays = [0, 25, 75, 150];

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);
const relays = [];
const relayTo = async (url, delay) => {
  const relay = await startRelay(Number(new URL(url).port), delay);
  relays.push(relay);
  return relay.url(url);
};
const session = await openModule('ordik-slow-link-bench-', 'korda46t', { through: url => relayTo(url, delays[0]), init: watchLink });
let page = session.page;
await page.locator('.window.main .toolbar button[command="57600"]').click();

const calcs = () => page.locator('.window.embedded .tabs > div[name="calcs"]');
const named = name => calcs().locator(`[name="${name}"]`).first();

async function showCalcs() {
  await page.locator('.window.embedded .tabs > .strip > [panel="calcs"]').click();
  const nav = calcs().locator('.nav');
  await page.waitForFunction(el => el.querySelectorAll('option').length === 16, await nav.elementHandle());
  await nav.locator('option[value="0"]').click();
  const enabled = named('enabled');
  if (!await enabled.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'))) await enabled.click();
  await named('formula').waitFor();
}

// One burst into FIELD, cleared first: [shown, answered] of its last key, in ms.
async function burst(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => window.probe.acked >= window.probe.last());
  await page.evaluate(([el, want]) => {
    const shows = () => (el.value ?? el.textContent) === want;
    let count = 0;
    window.timing = new Promise(resolve => {
      const listener = () => {
        if (++count < want.length) return;
        window.removeEventListener('keydown', listener, true);
        const pressed = performance.now();
        // The page numbers the key after this listener: its number is known once the press is handled.
        setTimeout(() => {
          const seq = window.probe.last();
          let shown = 0;
          const frame = () => {
            if (!shown && shows()) shown = performance.now() - pressed;
            if (shown && window.probe.acked >= seq && shows()) resolve([shown, performance.now() - pressed]);
            else requestAnimationFrame(frame);
          };
          requestAnimationFrame(frame);
        }, 0);
      };
      window.addEventListener('keydown', listener, true);
    });
  }, [await field.elementHandle(), text]);
  await page.keyboard.type(text);
  return page.evaluate(() => window.timing);
}

const at = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))].toFixed(0);
for (const delay of delays) {
  if (delay !== delays[0]) {
    const next = await session.context.newPage();
    await next.setViewportSize({ width: 1280, height: 800 });
    await next.addInitScript(watchLink);
    await next.goto(await relayTo(session.url, delay));
    await page.close();
    page = next;
    await page.locator('.window.main menu.menubar').waitFor();
  }
  await showCalcs();
  for (const name of ['pos', 'formula']) {
    const shown = [];
    const confirmed = [];
    for (let i = 0; i < bursts; ++i) {
      const [s, a] = await burst(named(name), name === 'pos' ? `N${String(i).padStart(2, '0')}-abcdefgh` : `I${i % 4 + 1}+I2*3-I4/2`);
      shown.push(s);
      confirmed.push(a);
    }
    shown.sort((a, b) => a - b);
    confirmed.sort((a, b) => a - b);
    console.log(`D ${delay} ms each way (round trip ${2 * delay} ms), ${name}: last of 12 keys shown p50 ${at(shown, 0.5)} / p99 ${at(shown, 0.99)} ms, ` +
      `answered p50 ${at(confirmed, 0.5)} / p99 ${at(confirmed, 0.99)} ms (${bursts} bursts)`);
  }
}

await session.close();
for (const r of relays) await r.close();
