// What the page sends and what the program has answered, noted inside the page: every message
// sent (window.probe.sent), the last input the program answered (probe.acked), and, at each
// batch after which every input sent is answered, what probe.look() returns then (probe.quiet).
export function watchLink() {
  const probe = { sent: [], acked: 0, heard: 0, quiet: [], look: () => ({}) };
  window.probe = probe;
  const Base = window.WebSocket;
  window.WebSocket = class extends Base {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', e => {
        try {
          for (const it of JSON.parse(e.data).items || []) if (it.t === 'ack') probe.heard = Math.max(probe.heard, it.seq);
        } catch { /* not a batch */ }
      });
    }

    send(data) {
      try { probe.sent.push({ at: performance.now(), ...JSON.parse(data) }); } catch { /* not JSON */ }
      return super.send(data);
    }
  };
  probe.last = () => probe.sent.reduce((most, m) => Math.max(most, m.seq || 0), 0);
  window.addEventListener('ordik:batch', () => {
    probe.acked = probe.heard;
    if (probe.acked >= probe.last()) probe.quiet.push({ acked: probe.acked, at: performance.now(), ...probe.look() });
  });
}
