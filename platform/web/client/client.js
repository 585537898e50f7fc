// The page: a mirror of the program's windows. Every value and state lives in the program;
// the page shows what it is sent and reports what the user does.
'use strict';

(() => {
  const NODE = 'data-node';
  const desktop = document.getElementById('desktop');
  const blocker = document.getElementById('blocker');
  const offline = document.getElementById('offline');
  const printView = document.getElementById('print-view');

  // Styles every document gets: popups stay hidden until the program shows them.
  const baseStyle = new CSSStyleSheet();
  baseStyle.replaceSync(`
    :host { display: block; }
    .doc { min-height: 100%; box-sizing: border-box; }
    menu.popup, popup, .popup { display: none; }
    [data-popup] { display: block !important; position: fixed !important; z-index: 1000; margin: 0; }
  `);

  const windows = new Map(); // id -> window record
  let socket = null;
  let zTop = 10;
  let lastSeq = 0;
  const keyQueue = []; // keys of program-filtered fields, sent one at a time
  let awaitedSeq = 0;

  // ---------- connection ----------

  function connect() {
    const url = new URL('socket', location.href);
    url.protocol = 'ws:';
    url.search = '';
    url.hash = '';
    const ws = new WebSocket(url);
    socket = ws;
    ws.onopen = () => { offline.hidden = true; };
    ws.onmessage = ev => {
      if (typeof ev.data !== 'string') return;
      let m;
      try { m = JSON.parse(ev.data); } catch { return; }
      if (m && m.t === 'batch' && Array.isArray(m.items)) applyBatch(m.items);
    };
    ws.onclose = ev => {
      if (socket === ws) socket = null;
      awaitedSeq = 0;
      keyQueue.length = 0;
      offline.hidden = false;
      // 1001: another page took the program over; this one stays quiet.
      if (ev.code !== 1001) setTimeout(connect, 1000);
    };
  }

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }

  // ---------- sanitising HTML from the program ----------

  const droppedTags = new Set(['SCRIPT', 'IFRAME', 'FRAME', 'OBJECT', 'EMBED', 'BASE', 'META', 'LINK', 'NOSCRIPT', 'TEMPLATE', 'FORM']);
  const urlAttrs = new Set(['href', 'src', 'action', 'formaction', 'xlink:href', 'background', 'poster', 'data', 'srcset']);

  function safeUrl(value) {
    const v = value.trim().toLowerCase();
    return v.startsWith('#') || v.startsWith('data:image/') || v.startsWith('res:') || v === '';
  }

  function attrAllowed(name, value) {
    const n = name.toLowerCase();
    if (n.startsWith('on')) return false;
    if (!/^[a-z_:][-a-z0-9_:.]*$/.test(n)) return false;
    if (urlAttrs.has(n) && !safeUrl(value)) return false;
    if (n === 'style' && /url\s*\(\s*['"]?\s*(javascript|vbscript):/i.test(value)) return false;
    return true;
  }

  function clean(root) {
    for (const el of Array.from(root.querySelectorAll('*'))) {
      if (droppedTags.has(el.tagName.toUpperCase())) { el.remove(); continue; }
      for (const a of Array.from(el.attributes))
        if (!attrAllowed(a.name, a.value)) el.removeAttribute(a.name);
    }
  }

  function parse(html) {
    // A parsed document is inert: its scripts never run and its images do not load.
    const doc = new DOMParser().parseFromString(String(html), 'text/html');
    clean(doc);
    return doc;
  }

  // The engine's state pseudo-classes become the states the program sends.
  const engineStates = ['current', 'expanded', 'collapsed', 'checked', 'disabled', 'readonly', 'owns-popup', 'empty',
    'invalid', 'drop-marker', 'drag-over', 'drag-source', 'drop-target', 'popup', 'pressed', 'focusable', 'incomplete'];
  const statePattern = new RegExp(`(?<!res):(${engineStates.join('|')})(?![-\\w(])`, 'g');

  function browserCss(text) {
    return String(text).replace(statePattern, (_, name) => `[data-state~="${name}"]`);
  }

  // ---------- windows ----------

  function record(id) { return windows.get(id); }

  function indexNodes(w, root) {
    if (root.nodeType === 1 && root.hasAttribute(NODE)) w.nodes.set(Number(root.getAttribute(NODE)), root);
    for (const el of root.querySelectorAll(`[${NODE}]`)) w.nodes.set(Number(el.getAttribute(NODE)), el);
  }

  function forgetNodes(w, root) {
    if (root.nodeType !== 1) return;
    if (root.hasAttribute(NODE)) w.nodes.delete(Number(root.getAttribute(NODE)));
    for (const el of root.querySelectorAll(`[${NODE}]`)) w.nodes.delete(Number(el.getAttribute(NODE)));
  }

  function createWindow(m) {
    const frame = document.createElement('div');
    frame.className = 'window';
    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const title = document.createElement('span');
    title.className = 'title';
    const progress = document.createElement('span');
    progress.className = 'progress';
    const close = document.createElement('button');
    close.className = 'close';
    close.type = 'button';
    close.title = 'Закрыть';
    close.textContent = '×';
    bar.append(title, progress, close);
    const content = document.createElement('div');
    content.className = 'content';
    frame.append(bar, content);
    const root = content.attachShadow({ mode: 'open' });
    root.adoptedStyleSheets = [baseStyle];
    const w = { id: m.w, frame, bar, title, progress, content, root, nodes: new Map(), modal: false, parent: 0, kind: '' };
    windows.set(m.w, w);
    close.addEventListener('click', () => send({ t: 'close', w: w.id }));
    listen(w);
    moveable(w);
    resizable(w);
    return w;
  }

  function updateWindow(m) {
    const w = record(m.w) || createWindow(m);
    const kind = ['main', 'child', 'dialog', 'popup'].includes(m.kind) ? m.kind : 'dialog';
    w.kind = kind;
    w.parent = Number(m.parent) || 0;
    w.modal = !!m.modal;
    w.frame.className = 'window ' + kind;
    w.frame.dataset.window = String(w.id);
    w.title.textContent = String(m.title ?? '');
    if (kind === 'main') document.title = w.title.textContent;
    const parent = w.parent && kind === 'child' ? record(w.parent) : null;
    const host = parent ? parent.frame : desktop;
    if (w.frame.parentNode !== host) {
      host.append(w.frame);
      if (kind !== 'child') w.frame.style.zIndex = String(++zTop);
    }
    if (kind !== 'main') {
      w.frame.style.left = `${Number(m.x) || 0}px`;
      w.frame.style.top = `${Number(m.y) || 0}px`;
      if (m.width > 0) w.frame.style.width = `${Number(m.width)}px`;
      if (m.height > 0) w.frame.style.height = `${Number(m.height)}px`;
    }
    w.frame.hidden = !m.shown;
    if (w.modal) w.frame.style.zIndex = String(++zTop);
    updateBlocking();
  }

  function destroyWindow(id) {
    const w = record(id);
    if (!w) return;
    for (const other of Array.from(windows.values()))
      if (other.parent === id && other.id !== id) destroyWindow(other.id);
    w.frame.remove();
    windows.delete(id);
    updateBlocking();
  }

  function topModal() {
    let top = null;
    for (const w of windows.values())
      if (w.modal && !w.frame.hidden && (!top || Number(w.frame.style.zIndex) > Number(top.frame.style.zIndex))) top = w;
    return top;
  }

  function ownedBy(w, owner) {
    for (let cur = w, guard = 0; cur && guard < 64; cur = record(cur.parent), ++guard)
      if (cur === owner) return true;
    return false;
  }

  function blocked(w) {
    const top = topModal();
    return !!top && !ownedBy(w, top);
  }

  function updateBlocking() {
    const top = topModal();
    blocker.hidden = !top;
    if (top) blocker.style.zIndex = String(Number(top.frame.style.zIndex) - 1);
    for (const w of windows.values()) {
      const off = !!top && !ownedBy(w, top);
      w.frame.inert = off;
      // Windows the modal one owns stay above the blocker.
      if (top && !off && w !== top && w.kind !== 'child') w.frame.style.zIndex = String(++zTop);
    }
  }

  function setDocument(w, html) {
    const doc = parse(html);
    const wrapper = document.createElement('div');
    wrapper.className = 'doc';
    for (const a of Array.from(doc.body.attributes)) wrapper.setAttribute(a.name, a.value);
    if (wrapper.className.split(/\s+/).indexOf('doc') < 0) wrapper.classList.add('doc');
    const styles = Array.from(doc.querySelectorAll('style'));
    for (const s of styles) { s.remove(); s.textContent = browserCss(s.textContent); }
    wrapper.append(...Array.from(doc.body.childNodes).map(n => document.importNode(n, true)));
    w.root.replaceChildren(...styles.map(s => document.importNode(s, true)), wrapper);
    w.nodes = new Map();
    if (doc.documentElement.hasAttribute(NODE)) w.nodes.set(Number(doc.documentElement.getAttribute(NODE)), wrapper);
    indexNodes(w, wrapper);
    measureAll(w);
  }

  // ---------- changes ----------

  function applyBatch(items) {
    for (const it of items) {
      try { apply(it); } catch (e) { console.error('ordik: change not applied', e); }
    }
    window.dispatchEvent(new CustomEvent('ordik:batch'));
  }

  function apply(it) {
    if (!it || typeof it !== 'object') return;
    switch (it.t) {
      case 'reset':
        for (const id of Array.from(windows.keys())) destroyWindow(id);
        return;
      case 'window': updateWindow(it); return;
      case 'destroy': destroyWindow(it.w); return;
      case 'document': { const w = record(it.w); if (w) setDocument(w, it.html); return; }
      case 'ack':
        if (it.seq === awaitedSeq) { awaitedSeq = 0; sendNextKey(); }
        return;
      case 'print': printDocument(it.html); return;
      case 'help': openHelp(it.url); return;
      case 'busy': document.body.classList.toggle('busy', !!it.busy); return;
      case 'progress': showProgress(it.w, Number(it.percent)); return;
      case 'flash': flashWindow(it.w, Number(it.count) || 1); return;
    }
    const w = record(it.w);
    if (!w) return;
    const el = w.nodes.get(Number(it.n));
    if (!el) return;
    switch (it.t) {
      case 'attr': setAttribute(el, String(it.name), it.value); break;
      case 'text': forgetChildren(w, el); el.textContent = String(it.text ?? ''); break;
      case 'children': {
        forgetChildren(w, el);
        const doc = parse(it.html);
        el.replaceChildren(...Array.from(doc.body.childNodes).map(n => document.importNode(n, true)));
        indexNodes(w, el);
        break;
      }
      case 'remove': forgetNodes(w, el); el.remove(); break;
      case 'state': setStates(el, String(it.states ?? '')); break;
      case 'value': setValue(el, it); break;
      case 'focus': el.focus(); break;
      case 'scroll': el.scrollIntoView({ block: it.top ? 'start' : 'nearest' }); break;
      case 'popup': showPopup(w, el, it); break;
      case 'unpopup': el.removeAttribute('data-popup'); el.style.left = ''; el.style.top = ''; break;
      case 'image': setImage(el, String(it.png ?? '')); break;
    }
  }

  function forgetChildren(w, el) {
    for (const child of Array.from(el.children)) forgetNodes(w, child);
  }

  function setAttribute(el, name, value) {
    if (value === null || value === undefined) {
      if (/^[a-zA-Z_:][-a-zA-Z0-9_:.]*$/.test(name)) el.removeAttribute(name);
      return;
    }
    const v = String(value);
    if (!attrAllowed(name, v) || name.toLowerCase() === NODE) return;
    el.setAttribute(name, v);
  }

  function setStates(el, states) {
    el.setAttribute('data-state', states);
    const list = states.split(/\s+/);
    if ('disabled' in el) el.disabled = list.includes('disabled');
    if (el instanceof HTMLInputElement && (el.type === 'checkbox' || el.type === 'radio')) el.checked = list.includes('checked');
  }

  function setValue(el, it) {
    const value = String(it.value ?? '');
    if (el instanceof HTMLInputElement && (el.type === 'checkbox' || el.type === 'radio')) {
      el.checked = value === '1' || value === 'true';
    } else if (el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement || el instanceof HTMLSelectElement) {
      if (el.value !== value) el.value = value;
      if (typeof it.start === 'number' && !(el instanceof HTMLSelectElement)) {
        try { el.setSelectionRange(it.start, typeof it.end === 'number' ? it.end : it.start); } catch { /* not a text field */ }
      }
    } else {
      el.setAttribute('value', value);
    }
  }

  function showPopup(w, el, it) {
    const anchor = (it.anchor && w.nodes.get(Number(it.anchor))) || w.content;
    const r = anchor.getBoundingClientRect();
    let x = r.left + (anchor.clientLeft || 0);
    let y = r.top + (anchor.clientTop || 0);
    if (it.place === 'below') { x = r.left; y = r.bottom; } else { x += Number(it.x) || 0; y += Number(it.y) || 0; }
    el.setAttribute('data-popup', '');
    const size = el.getBoundingClientRect();
    x = Math.max(0, Math.min(x, innerWidth - size.width));
    y = Math.max(0, Math.min(y, innerHeight - size.height));
    el.style.left = `${Math.round(x)}px`;
    el.style.top = `${Math.round(y)}px`;
  }

  function setImage(el, data) {
    if (!/^[A-Za-z0-9+/]*={0,2}$/.test(data)) return;
    el.style.backgroundImage = data ? `url("data:image/png;base64,${data}")` : '';
    el.style.backgroundSize = '100% 100%';
    el.style.backgroundRepeat = 'no-repeat';
  }

  function showProgress(id, percent) {
    const w = record(id);
    const text = percent >= 0 ? `${Math.round(percent)}%` : '';
    if (w) w.progress.textContent = text;
    const main = Array.from(windows.values()).find(x => x.kind === 'main');
    const base = main ? main.title.textContent : 'ordik';
    document.title = text ? `[${text}] ${base}` : base;
  }

  function flashWindow(id, count) {
    const w = record(id);
    if (!w) return;
    let left = Math.min(count, 10);
    const once = () => {
      w.frame.classList.remove('flash');
      if (left-- <= 0) return;
      void w.frame.offsetWidth;
      w.frame.classList.add('flash');
      setTimeout(once, 600);
    };
    once();
  }

  function printDocument(html) {
    const doc = parse(html);
    const root = printView.shadowRoot || printView.attachShadow({ mode: 'open' });
    const styles = Array.from(doc.querySelectorAll('style'));
    for (const s of styles) s.remove();
    root.replaceChildren(...styles.map(s => document.importNode(s, true)),
      ...Array.from(doc.body.childNodes).map(n => document.importNode(n, true)));
    document.body.classList.add('printing');
    const done = () => { document.body.classList.remove('printing'); root.replaceChildren(); };
    window.addEventListener('afterprint', done, { once: true });
    window.print();
  }

  function openHelp(url) {
    const u = String(url ?? '');
    try {
      const target = new URL(u, location.href);
      if (target.origin === location.origin) window.open(target.href, '_blank', 'noopener');
    } catch { /* not a URL */ }
  }

  // ---------- input ----------

  function nodeOf(w, target) {
    for (let el = target; el && el !== w.root; el = el.parentNode)
      if (el.nodeType === 1 && el.hasAttribute(NODE)) return el;
    return null;
  }

  function idOf(el) { return el ? Number(el.getAttribute(NODE)) : 0; }

  function mods(e) { return { shift: e.shiftKey, ctrl: e.ctrlKey || e.metaKey, alt: e.altKey }; }

  function relative(el, e) {
    const r = el.getBoundingClientRect();
    return { x: Math.round(e.clientX - r.left - el.clientLeft), y: Math.round(e.clientY - r.top - el.clientTop) };
  }

  function isTextField(el) {
    return el instanceof HTMLTextAreaElement ||
      (el instanceof HTMLInputElement && !['checkbox', 'radio', 'button', 'submit', 'reset', 'file', 'range', 'color', 'image'].includes(el.type));
  }

  function programKeys(el) { return !!el && el.hasAttribute('data-keys'); }
  function followsMouse(el) { return !!el && el.hasAttribute('data-mouse'); }

  const vkNamed = {
    Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16, ControlLeft: 17, ControlRight: 17,
    AltLeft: 18, AltRight: 18, Pause: 19, CapsLock: 20, Escape: 27, Space: 32, PageUp: 33, PageDown: 34, End: 35,
    Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, PrintScreen: 44, Insert: 45, Delete: 46,
    NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109, NumpadDecimal: 110, NumpadDivide: 111,
    Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190, Slash: 191, Backquote: 192,
    BracketLeft: 219, Backslash: 220, BracketRight: 221, Quote: 222,
  };

  function virtualKey(e) {
    const c = e.code || '';
    let m;
    if ((m = /^Key([A-Z])$/.exec(c))) return m[1].charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(c))) return 48 + Number(m[1]);
    if ((m = /^Numpad([0-9])$/.exec(c))) return 96 + Number(m[1]);
    if ((m = /^F([0-9]{1,2})$/.exec(c))) return 111 + Number(m[1]);
    return vkNamed[c] || 0;
  }

  const localKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'Tab', 'Shift', 'Control', 'Alt', 'Meta', 'CapsLock', 'PageUp', 'PageDown']);

  function keyMessage(w, el, e) {
    const m = { t: 'key', w: w.id, n: idOf(el), key: e.key, code: virtualKey(e), ...mods(e) };
    return m;
  }

  function sendNextKey() {
    while (!awaitedSeq && keyQueue.length) {
      const { w, el, message } = keyQueue.shift();
      if (!el.isConnected || !windows.has(w.id) || blocked(w)) continue;
      message.text = el.value ?? '';
      message.start = el.selectionStart ?? 0;
      message.end = el.selectionEnd ?? 0;
      message.seq = awaitedSeq = ++lastSeq;
      send(message);
    }
  }

  function onKey(w, e) {
    if (e.isComposing) return;
    const el = nodeOf(w, e.target);
    const field = e.target;
    const ctrl = e.ctrlKey || e.metaKey || e.altKey;
    if (programKeys(field) && isTextField(field)) {
      // The program filters and edits this field; the page shows its answer.
      if (localKeys.has(e.key) && !(ctrl && e.key.startsWith('Arrow'))) return;
      e.preventDefault();
      keyQueue.push({ w, el: field, message: keyMessage(w, el, e) });
      sendNextKey();
      return;
    }
    const fkey = /^F[0-9]{1,2}$/.test(e.key);
    const localEdit = isTextField(field) && ctrl && !e.altKey && ['c', 'v', 'x', 'a', 'z', 'y', 'Insert'].includes(e.key.length === 1 ? e.key.toLowerCase() : e.key);
    const dialogKey = (e.key === 'Escape') || (e.key === 'Enter' && !(field instanceof HTMLTextAreaElement) && !(field instanceof HTMLSelectElement));
    if (followsMouse(el) || fkey || (ctrl && !localEdit) || dialogKey) {
      if (fkey || (ctrl && !localEdit) || followsMouse(el)) e.preventDefault();
      const m = keyMessage(w, el, e);
      if (isTextField(field)) { m.text = field.value; m.start = field.selectionStart ?? 0; m.end = field.selectionEnd ?? 0; }
      send(m);
    }
  }

  function valueOf(el) {
    if (el instanceof HTMLInputElement && (el.type === 'checkbox' || el.type === 'radio')) return el.checked ? '1' : '0';
    if (el instanceof HTMLSelectElement && el.multiple) return Array.from(el.selectedOptions).map(o => o.value).join(',');
    return String(el.value ?? '');
  }

  let pendingMove = null;

  function listen(w) {
    const root = w.root;
    const guard = handler => e => { if (!blocked(w)) handler(e); else { e.preventDefault(); e.stopPropagation(); } };

    root.addEventListener('click', guard(e => {
      if (e.target.closest && e.target.closest('a[href]')) e.preventDefault();
      const el = nodeOf(w, e.target);
      const point = el ? relative(el, e) : { x: 0, y: 0 };
      send({ t: 'click', w: w.id, n: idOf(el), ...point, button: e.button, ...mods(e) });
    }));
    root.addEventListener('dblclick', guard(e => {
      const el = nodeOf(w, e.target);
      const point = el ? relative(el, e) : { x: 0, y: 0 };
      send({ t: 'dblclick', w: w.id, n: idOf(el), ...point, button: e.button, ...mods(e) });
    }));
    root.addEventListener('keydown', guard(e => onKey(w, e)));
    root.addEventListener('input', guard(e => {
      const el = e.target;
      if (programKeys(el) || !(isTextField(el))) return;
      send({ t: 'value', w: w.id, n: idOf(nodeOf(w, el)), text: valueOf(el) });
    }));
    root.addEventListener('change', guard(e => {
      const el = e.target;
      if (programKeys(el)) return;
      send({ t: 'value', w: w.id, n: idOf(nodeOf(w, el)), text: valueOf(el) });
    }));
    let pressedAt = 0;
    root.addEventListener('mousedown', () => { pressedAt = performance.now(); }, true);
    root.addEventListener('focusin', guard(e => {
      const el = nodeOf(w, e.target);
      if (el) send({ t: 'focus', w: w.id, n: idOf(el), mouse: performance.now() - pressedAt < 500 });
    }));
    root.addEventListener('wheel', guard(e => {
      const el = nodeOf(w, e.target);
      if (!followsMouse(el) && !programKeys(el)) return;
      if (followsMouse(el)) e.preventDefault();
      send({ t: 'wheel', w: w.id, n: idOf(el), delta: e.deltaY < 0 ? 1 : -1, ...relative(el, e), ...mods(e) });
    }), { passive: false });
    for (const [type, kind] of [['mousedown', 'mousedown'], ['mouseup', 'mouseup']]) {
      root.addEventListener(type, guard(e => {
        const el = nodeOf(w, e.target);
        if (!followsMouse(el)) return;
        send({ t: kind, w: w.id, n: idOf(el), ...relative(el, e), button: e.button, ...mods(e) });
      }));
    }
    root.addEventListener('mousemove', guard(e => {
      const el = nodeOf(w, e.target);
      if (!followsMouse(el)) return;
      const first = !pendingMove;
      pendingMove = { t: 'mousemove', w: w.id, n: idOf(el), ...relative(el, e), button: e.buttons & 1 ? 0 : -1, ...mods(e) };
      if (first) requestAnimationFrame(() => { const m = pendingMove; pendingMove = null; if (m) send(m); });
    }));
    root.addEventListener('contextmenu', guard(e => {
      e.preventDefault();
      const el = nodeOf(w, e.target);
      send({ t: 'contextmenu', w: w.id, n: idOf(el), ...(el ? relative(el, e) : { x: 0, y: 0 }), ...mods(e) });
    }));

    // Drag and drop: the program decides what a drop does.
    let dragged = 0;
    root.addEventListener('dragstart', guard(e => {
      const el = nodeOf(w, e.target);
      if (!el || !el.hasAttribute('data-drag')) { e.preventDefault(); return; }
      dragged = idOf(el);
      e.dataTransfer.setData('text/plain', '');
      e.dataTransfer.effectAllowed = 'copyMove';
    }));
    root.addEventListener('dragover', e => { if (dragged && !blocked(w)) e.preventDefault(); });
    root.addEventListener('drop', guard(e => {
      e.preventDefault();
      const target = nodeOf(w, e.target);
      if (dragged && target)
        send({ t: 'drop', w: w.id, n: dragged, target: idOf(target), ...relative(target, e), ...mods(e) });
      dragged = 0;
    }));
    root.addEventListener('dragend', () => { dragged = 0; });

    // Sizes of elements the program measures.
    w.observer = new ResizeObserver(entries => {
      const doc = w.root.querySelector('.doc');
      const origin = doc ? doc.getBoundingClientRect() : { left: 0, top: 0 };
      const items = [];
      for (const entry of entries) {
        const id = idOf(entry.target);
        const r = entry.target.getBoundingClientRect();
        if (id) items.push([id, Math.round(r.width), Math.round(r.height), Math.round(r.left - origin.left), Math.round(r.top - origin.top)]);
      }
      if (items.length) send({ t: 'sizes', w: w.id, items });
    });
  }

  function measureAll(w) {
    w.observer.disconnect();
    for (const el of w.root.querySelectorAll('[data-measure]')) w.observer.observe(el);
  }

  function moveable(w) {
    let start = null;
    w.bar.addEventListener('pointerdown', e => {
      if (e.target.closest('.close') || blocked(w) || w.kind === 'main') return;
      start = { x: e.clientX, y: e.clientY, left: w.frame.offsetLeft, top: w.frame.offsetTop };
      w.bar.setPointerCapture(e.pointerId);
    });
    w.bar.addEventListener('pointermove', e => {
      if (!start) return;
      w.frame.style.left = `${start.left + e.clientX - start.x}px`;
      w.frame.style.top = `${start.top + e.clientY - start.y}px`;
    });
    w.bar.addEventListener('pointerup', () => {
      if (!start) return;
      start = null;
      send({ t: 'move', w: w.id, x: w.frame.offsetLeft, y: w.frame.offsetTop });
    });
  }

  function resizable(w) {
    let last = '';
    new ResizeObserver(() => {
      if (w.frame.hidden) return;
      const width = Math.round(w.content.clientWidth);
      const height = Math.round(w.content.clientHeight);
      const key = `${width}x${height}`;
      if (key === last || !width || !height) return;
      last = key;
      send({ t: 'size', w: w.id, width, height });
    }).observe(w.content);
  }

  blocker.addEventListener('mousedown', e => e.preventDefault());

  connect();
})();
