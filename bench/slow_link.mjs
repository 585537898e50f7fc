// Typing over a slow link: the page reaches the program through a relay that holds every chunk
// D ms each way (0, 25, 75, 150). On the calculated channels page of a КОРДА-46.Т document, a
// burst of 12 keys is typed into «Наименование» and into the formula; timed inside the page from
// the press of the burst's last key until the field shows it ("shown") and until the program's
// answer to it is in ("answered"). Then the Tab burst over the value range of the formula channel:
// from the end of Ymin (1), "234" Tab "876" Tab "345" at 40 ms a key; timed from the press of the
// last key until «Начальное значение» shows 2345 and until the program's answer to it is in.
//   ORDIK_PROGRAM=build-release/bin/ordik node bench/slow_link.mjs [bursts per field]
import { skipUnlessReady } from '../tests/e2e/harness.mjs';
import { slowSession } from '../tests/e2e/link_probe.mjs';

const bursts = Number(process.argv[2] || 30);
const delays = [0, 25, 75, 150];

if (!await skipUnlessReady('ORDIK_PROGRAM')) process.exit(77);
const slow = await slowSession('ordik-slow-link-bench-', delays[0]);
let page = slow.page;
const named = name => slow.named(name);
// The document window may take a while to come on a busy machine.
await page.locator('.window.embedded .tabs > .strip > [panel="calcs"]').waitFor({ timeout: 120000 });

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

// Clears FIELD and types TEXT into it.
async function retype(field, text) {
  await field.click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

// One Tab burst: [shown, answered] of its last key, in ms.
async function tabBurst() {
  await retype(named('low'), '1');
  await retype(named('high'), '9');
  await retype(named('init'), '2');
  const low = named('low');
  const b = await low.boundingBox();
  await low.click({ position: { x: b.width - 4, y: b.height / 2 } });
  await page.waitForFunction(() => window.probe.acked >= window.probe.last());
  const keys = ['2', '3', '4', 'Tab', '8', '7', '6', 'Tab', '3', '4', '5'];
  await page.evaluate(([el, count]) => {
    let seen = 0;
    window.timing = new Promise(resolve => {
      const listener = () => {
        if (++seen < count) return;
        window.removeEventListener('keydown', listener, true);
        const pressed = performance.now();
        setTimeout(() => {
          const seq = window.probe.last();
          let shown = 0;
          const frame = () => {
            if (!shown && el.value === '2345') shown = performance.now() - pressed;
            if (shown && window.probe.acked >= seq && el.value === '2345') resolve([shown, performance.now() - pressed]);
            else requestAnimationFrame(frame);
          };
          requestAnimationFrame(frame);
        }, 0);
      };
      window.addEventListener('keydown', listener, true);
    });
  }, [await named('init').elementHandle(), keys.length]);
  for (const k of keys) await page.keyboard.press(k, { delay: 40 });
  return page.evaluate(() => window.timing);
}

const at = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))].toFixed(0);
for (const delay of delays) {
  if (delay !== delays[0]) {
    await slow.through(delay);
    page = slow.page;
  }
  await slow.showCalcs();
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
  const shown = [];
  const confirmed = [];
  for (let i = 0; i < bursts; ++i) {
    const [s, a] = await tabBurst();
    shown.push(s);
    confirmed.push(a);
  }
  shown.sort((a, b) => a - b);
  confirmed.sort((a, b) => a - b);
  console.log(`D ${delay} ms each way (round trip ${2 * delay} ms), Tab burst: third field's last key shown p50 ${at(shown, 0.5)} / p99 ${at(shown, 0.99)} ms, ` +
    `answered p50 ${at(confirmed, 0.5)} / p99 ${at(confirmed, 0.99)} ms (${bursts} bursts)`);
}

await slow.close();
