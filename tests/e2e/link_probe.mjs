// The page over a slow link. watchLink notes inside the page what it sends and what the program
// has answered: every message sent (window.probe.sent), the last input the program answered
// (probe.acked; each sent message notes whether the page was marked data-unanswered as it went,
// and each quiet moment below whether it still is), the windows the program flashed (probe.flashes: a key it refused flashes the modal one), the
// last text the program gave each field (probe.values, by node), and,
// at each batch after which every input sent is answered, what probe.look() returns then
// (probe.quiet).
import { openModule } from './harness.mjs';
import { startRelay } from './relay.mjs';

export function watchLink() {
  const probe = { sent: [], acked: 0, heard: 0, flashes: [], quiet: [], values: new Map(), look: () => ({}) };
  window.probe = probe;
  const Base = window.WebSocket;
  window.WebSocket = class extends Base {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', e => {
        try {
          for (const it of JSON.parse(e.data).items || []) {
            if (it.t === 'ack') probe.heard = Math.max(probe.heard, it.seq);
            if (it.t === 'flash') probe.flashes.push(it.w);
            if (it.t === 'value') probe.values.set(Number(it.n), String(it.value ?? ''));
          }
        } catch { /* not a batch */ }
      });
    }

    send(data) {
      const unanswered = document.documentElement.hasAttribute('data-unanswered');
      try { probe.sent.push({ at: performance.now(), unanswered, ...JSON.parse(data) }); } catch { /* not JSON */ }
      return super.send(data);
    }
  };
  probe.last = () => probe.sent.reduce((most, m) => Math.max(most, m.seq || 0), 0);
  window.addEventListener('ordik:batch', () => {
    probe.acked = probe.heard;
    if (probe.acked >= probe.last()) {
      const unanswered = document.documentElement.hasAttribute('data-unanswered');
      probe.quiet.push({ acked: probe.acked, at: performance.now(), unanswered, ...probe.look() });
    }
  });
}

// A КОРДА-46.Т document in the program, its page reached through relays that delay the link
// (startRelay), watched by watchLink. through(delay) opens a page of its own through a new relay
// delaying DELAY ms, which takes the program over from the one before; close() ends all.
export async function slowSession(prefix, delay) {
  const relays = [];
  const relayTo = async (url, ms) => {
    const relay = await startRelay(Number(new URL(url).port), ms);
    relays.push(relay);
    return relay.url(url);
  };
  const session = await openModule(prefix, 'korda46t', { through: url => relayTo(url, delay), init: watchLink });
  const slow = {
    page: session.page,
    async through(ms) {
      const next = await session.context.newPage();
      await next.setViewportSize({ width: 1280, height: 800 });
      await next.addInitScript(watchLink);
      await next.goto(await relayTo(session.url, ms));
      await slow.page.close();
      slow.page = next;
      await next.locator('.window.main menu.menubar').waitFor();
    },
    // The calculated channels page of the document on channel 1, enabled, with its formula.
    async showCalcs() {
      const page = slow.page;
      await page.locator('.window.embedded .tabs > .strip > [panel="calcs"]').click();
      const nav = slow.named('nav');
      await page.waitForFunction(el => el.querySelectorAll('option').length === 16, await nav.elementHandle());
      await nav.locator('option[value="0"]').click();
      const enabled = slow.named('enabled');
      if (!await enabled.evaluate(el => (el.getAttribute('data-state') || '').split(' ').includes('checked'))) await enabled.click();
      await slow.named('formula').waitFor();
    },
    // An element of the calculated channels page: by name, or 'nav' for its channel list.
    named(name) {
      const calcs = slow.page.locator('.window.embedded .tabs > div[name="calcs"]');
      return name === 'nav' ? calcs.locator('.nav') : calcs.locator(`[name="${name}"]`).first();
    },
    async close() {
      await session.close();
      for (const r of relays) await r.close();
    },
  };
  await slow.page.locator('.window.main .toolbar button[command="57600"]').click();
  return slow;
}
