// A slow link between the browser and the program: a TCP relay on the loopback address that
// holds every chunk DELAY ms in each direction and keeps their order. What it holds is bounded:
// a side that sends more than it may have on the way waits until the rest went.
import net from 'node:net';

const mostHeld = 8 << 20;

// Sends what FROM gives to TO, each chunk DELAY ms after it came.
function delayed(from, to, delay) {
  const held = [];
  let bytes = 0;
  let timer = null;
  const deliver = () => {
    timer = null;
    const now = Date.now();
    while (held.length && held[0].due <= now) {
      const { chunk } = held.shift();
      if (chunk === null) { to.end(); continue; }
      bytes -= chunk.length;
      if (!to.destroyed) to.write(chunk);
    }
    if (bytes < mostHeld && from.isPaused()) from.resume();
    if (held.length) timer = setTimeout(deliver, Math.max(0, held[0].due - now));
  };
  const hold = chunk => {
    held.push({ due: Date.now() + delay, chunk });
    if (chunk) bytes += chunk.length;
    if (bytes >= mostHeld) from.pause();
    if (!timer) timer = setTimeout(deliver, delay);
  };
  from.on('data', hold);
  from.on('end', () => hold(null));
}

// A relay from a free port of 127.0.0.1 to PORT there; close() ends it and its connections.
export async function startRelay(port, delay) {
  const open = new Set();
  const server = net.createServer({ allowHalfOpen: true }, browser => {
    const program = net.connect({ port, host: '127.0.0.1', allowHalfOpen: true });
    open.add(browser);
    open.add(program);
    for (const s of [browser, program]) {
      s.setNoDelay(true);
      s.on('error', () => { browser.destroy(); program.destroy(); });
      s.on('close', () => open.delete(s));
    }
    // Both sides ended: the connection is gone.
    let ended = 0;
    for (const s of [browser, program]) s.on('finish', () => { if (++ended === 2) { browser.destroy(); program.destroy(); } });
    delayed(browser, program, delay);
    delayed(program, browser, delay);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return {
    port: server.address().port,
    // URL with the relay's port in place of the program's.
    url(programUrl) {
      const u = new URL(programUrl);
      u.port = String(server.address().port);
      return u.href;
    },
    async close() {
      for (const s of open) s.destroy();
      await new Promise(resolve => server.close(resolve));
    },
  };
}
