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
    :where(.doc) { margin: 0; }
    menu.popup, popup, .popup { display: none; }
    [data-popup] { display: block !important; position: fixed !important; z-index: 1000; margin: 0; visibility: visible !important; }
    [data-menu-accel] { float: right; margin-left: 2.5em; }
    :where([data-canvas]) { position: relative; }
    canvas[data-picture] { position: absolute; left: 0; top: 0; width: 100%; height: 100%; pointer-events: none; }
    [data-popup-host] { display: block !important; position: absolute !important; visibility: hidden !important; }
    :where([contenteditable][data-keys]) { display: inline-block; min-width: 4em; min-height: 1lh; padding: 1px 3px; border: 1px solid #8a94a3;
      background: #fff; color: #000; white-space: pre; overflow: hidden; vertical-align: middle; cursor: text; }
    :where([contenteditable][data-keys][data-off], input[data-off], textarea[data-off]) { background: #f0f0f0; color: #6d6d6d; }
    :where([data-nav][data-off]) { color: #6d6d6d; }
    /* A cell edited in place stays a cell of its table, as wide as its column. */
    :where(td[contenteditable][data-keys]) { display: table-cell; }
    :where([data-drag]) { cursor: default; }
    :where(input, select, textarea, button) { font: inherit; }
    :where(input[type=range][data-type=vslider]) { writing-mode: vertical-lr; direction: rtl; }
    /* The base look of the engine's own controls: check boxes and radio buttons with their
       marks, drop-down lists with their arrows. Page styles may change any of it. */
    :where(button[type=radio], button[type=checkbox]) { display: inline-block; margin: 2px 10px 2px 0; padding: 1px 2px;
      border: none; background: none; font: inherit; color: inherit; text-align: left; cursor: default; }
    :where(button[type=radio], button[type=checkbox])::before { content: ""; display: inline-block; box-sizing: border-box;
      width: 13px; height: 13px; margin-right: 5px; vertical-align: -3px;
      border: 1px solid #6b7480; background: #fff center / 9px 9px no-repeat; }
    :where(button[type=radio])::before { border-radius: 50%; }
    :where(button[type=checkbox][data-state~="checked"])::before { background-image: url("data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 9 9'%3E%3Cpath d='M1 4.5l2.5 2.5L8 1.5' fill='none' stroke='%231b1f24' stroke-width='1.6'/%3E%3C/svg%3E"); }
    :where(button[type=radio][data-state~="checked"])::before { background-image: radial-gradient(circle, #1b1f24 0 2.5px, transparent 3px); background-size: 100% 100%; }
    :where(button[type=radio][data-off], button[type=checkbox][data-off]) { color: #8a919a; }
    :where(button[type=radio][data-off], button[type=checkbox][data-off])::before { border-color: #b4bac2; background-color: #f0f1f3; }
    :where(button[type=checkbox][data-off][data-state~="checked"])::before { background-image: url("data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 9 9'%3E%3Cpath d='M1 4.5l2.5 2.5L8 1.5' fill='none' stroke='%238a919a' stroke-width='1.6'/%3E%3C/svg%3E"); }
    :where(button[type=radio][data-off][data-state~="checked"])::before { background-image: radial-gradient(circle, #8a919a 0 2.5px, transparent 3px); }
    :where(button[type=radio], button[type=checkbox]):focus-visible { outline: 1px dotted #1b1f24; outline-offset: 0; }
    :where([type=select-dropdown], [type=dropdown]) { display: inline-flex; align-items: center; position: relative;
      box-sizing: border-box; min-width: 8em; min-height: 1.8em; padding: 1px 20px 1px 4px; vertical-align: baseline;
      border: 1px solid #8a94a3; background: #fff; color: #000; cursor: default; }
    :where([type=select-dropdown], [type=dropdown])::after { content: "\\25BE"; position: absolute; top: 0; right: 0; bottom: 0;
      width: 16px; display: flex; align-items: center; justify-content: center; border-left: 1px solid #c5cad1; background: #eef0f3; }
    :where([type=select-dropdown], [type=dropdown]) > caption { display: block; flex: 1; min-width: 0; caption-side: top;
      white-space: nowrap; overflow: hidden; text-overflow: ellipsis; text-align: left; }
    :where([type=select-dropdown], [type=dropdown])[data-off] { background: #f0f1f3; color: #6d6d6d; }
    :where([type=select-dropdown], [type=dropdown]):focus { outline: 1px dotted #1b1f24; outline-offset: -3px; }
    :where([type=select-dropdown], [type=dropdown]) > popup[data-popup] { min-width: 8em; max-height: 20em; overflow: auto;
      padding: 1px; background: #fff; color: #000; border: 1px solid #6b7480; box-shadow: 2px 3px 8px rgba(0, 0, 0, 0.2); }
    :where(popup) > option { display: block; padding: 1px 4px; white-space: nowrap; }
    :where(popup) > option:hover { background: #dde6f3; }
    :where(popup) > option[data-state~="current"] { background: #3875d7; color: #fff; }
    /* Tree lists (their options come as ordik-option): a branch shows an expander, a closed one
       hides what it holds. */
    :where(ordik-option) { display: block; white-space: nowrap; cursor: default; }
    :where(ordik-option) :where(ordik-option) { margin-left: 16px; }
    :where(ordik-option[data-state~="collapsed"]) > :where(ordik-option) { display: none; }
    :where(ordik-option[data-state~="current"]) { background: #3875d7; color: #fff; }
    :where(ordik-option[data-state~="current"]) > :where(ordik-option) { background: #fff; color: #000; }
    /* The expander stands left of the branch's first line, whatever the line is made of. */
    :where(ordik-option[data-state~="expanded"], ordik-option[data-state~="collapsed"]) { position: relative; padding-left: 13px !important; }
    :where(ordik-option[data-state~="expanded"], ordik-option[data-state~="collapsed"])::before { content: ""; position: absolute;
      left: 0; top: calc(0.65em - 4px); width: 9px; height: 9px; box-sizing: border-box; border: 1px solid #8a94a3;
      background: #fff center / 5px 1px no-repeat; }
    :where(ordik-option[data-state~="expanded"])::before { background-image: linear-gradient(#1b1f24, #1b1f24); }
    :where(ordik-option[data-state~="collapsed"])::before { background-image: linear-gradient(#1b1f24, #1b1f24), linear-gradient(#1b1f24, #1b1f24);
      background-size: 5px 1px, 1px 5px; }
    /* Frame-sets and column-resizer tables: the borders the engine moves by a drag. */
    :where(splitter) { display: block; flex: none; min-width: 5px; min-height: 5px; background: #e4e7ec; }
    :where([data-frame="cols"] > splitter) { cursor: col-resize; border-left: 1px solid #c5cad1; border-right: 1px solid #c5cad1; }
    :where([data-frame="rows"] > splitter) { cursor: row-resize; border-top: 1px solid #c5cad1; border-bottom: 1px solid #c5cad1; }
    :where([data-resize]) { background-image: linear-gradient(#c5cad1, #c5cad1); background-size: 1px 100%;
      background-position: right; background-repeat: no-repeat; }
    :where([data-resize][data-edge]) { cursor: col-resize; }
    :where([data-state~="drop-marker"]) { opacity: 0.5; outline: 1px dashed #3d5a80; }
    :where([data-state~="drag-over"]) { outline: 1px solid #3d5a80; }
  `);

  // Flex weights of the engine's "*" lengths: each element's own, never inherited.
  for (const name of ['--ordik-w', '--ordik-h']) {
    try { CSS.registerProperty({ name, syntax: '<number>', inherits: false, initialValue: '0' }); } catch { /* registered */ }
  }

  // The program's resources (pictures, sheets) and its help file are served under the page's path.
  const resourceBase = location.pathname.endsWith('/') ? location.pathname : location.pathname.replace(/[^/]*$/, '');

  const windows = new Map(); // id -> window record
  let socket = null;
  let zTop = 10;
  // The user's input goes as one stream in the order it was given, each input numbered and
  // sent at once; the program applies it in that order and answers each number.
  let lastSeq = 0;
  // The last input the program has answered; while it lags behind, the page is marked
  // data-unanswered.
  let lastAnswered = 0;
  function markUnanswered() {
    document.documentElement.toggleAttribute('data-unanswered', lastAnswered < lastSeq);
  }
  // The number of the last focus the user gave: a focus the program decided before it heard of
  // that one is not obeyed.
  let userFocusSeq = 0;
  // Tabs the page moved its focus on before the program answered: input number -> the node the
  // page focused.
  const tabGuesses = new Map();
  // The element the page focuses on the program's order, while it does: not the user's focus.
  let focusTold = null;
  // The last control that had the focus in a window's page. A menu or a tool bar button pressed
  // for a command does not count: the window a command opens gives the focus back to the control.
  let lastControl = null;
  const holdsFocus = el => !!el && !(el.closest && el.closest('.rebar, menu'));
  // Fields with keys the program has not answered yet.
  const typing = new Set();
  // Controls the page changes itself (sliders, its own lists) that the user changed and the
  // program has not answered yet; each keeps the number of the user's last change (changedSeq)
  // and the value the program last sent (held).
  const changing = new Set();

  // ---------- connection ----------

  // While the program holds changes not saved, the browser asks before the page is left.
  let askBeforeLeaving = false;
  let ended = false;
  window.addEventListener('beforeunload', e => {
    if (!askBeforeLeaving || ended) return;
    e.preventDefault();
    e.returnValue = '';
  });

  // The program has ended: the page says so and no longer looks for it.
  function endSession() {
    ended = true;
    askBeforeLeaving = false;
    document.body.classList.remove('unsaved');
    document.body.classList.add('ended');
    offline.textContent = 'Программа завершила работу. Окно можно закрыть.';
    offline.hidden = false;
  }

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
      // The next page socket numbers its input afresh.
      lastSeq = 0;
      lastAnswered = 0;
      markUnanswered();
      userFocusSeq = 0;
      lastTabSeq = 0;
      tabGuesses.clear();
      typing.clear();
      changing.clear();
      menuSeq = 0;
      menuHeld.length = 0;
      closing = null;
      heldKeys.length = 0;
      // A normal close comes only when the program ends.
      if (ev.code === 1000) endSession();
      if (!ended) offline.hidden = false;
      // 1001: another page took the program over; this one stays quiet.
      if (ev.code !== 1001 && !ended) setTimeout(connect, 1000);
    };
  }

  function transmit(message) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
  }

  // Sends an input of the user; its number.
  function send(message) {
    message.seq = ++lastSeq;
    markUnanswered();
    transmit(message);
    return message.seq;
  }

  // ---------- sanitising HTML from the program ----------

  const droppedTags = new Set(['SCRIPT', 'IFRAME', 'FRAME', 'OBJECT', 'EMBED', 'BASE', 'META', 'LINK', 'NOSCRIPT', 'TEMPLATE', 'FORM']);
  const urlAttrs = new Set(['href', 'src', 'action', 'formaction', 'xlink:href', 'background', 'poster', 'data', 'srcset']);

  function safeUrl(value) {
    const v = value.trim().toLowerCase();
    if (v.startsWith(resourceBase.toLowerCase() + 'res/')) return !v.includes('..') && !v.includes('\\');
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
      for (const a of Array.from(el.attributes)) {
        // The engine's shorthands: an attribute ".name" is a class, "#name" the id.
        if (a.name.length > 1 && (a.name[0] === '.' || a.name[0] === '#')) {
          if (a.name[0] === '.') el.classList.add(a.name.slice(1));
          else el.id = a.name.slice(1);
          el.removeAttribute(a.name);
        } else if (!attrAllowed(a.name, a.value)) el.removeAttribute(a.name);
      }
    }
  }

  function parse(html) {
    // A parsed document is inert: its scripts never run and its images do not load.
    const doc = new DOMParser().parseFromString(String(html), 'text/html');
    clean(doc);
    return doc;
  }

  // The program's mirror markup is XHTML: the nodes are built exactly as the program holds them,
  // with no HTML context rules (captions outside tables, rows of a tbody, nested options).
  const xhtml = 'http://www.w3.org/1999/xhtml';
  function parseNodes(markup) {
    const doc = new DOMParser().parseFromString(`<mirror xmlns="${xhtml}">${markup}</mirror>`, 'application/xhtml+xml');
    if (doc.getElementsByTagName('parsererror').length) {
      console.error('ordik: markup is not well-formed');
      return Array.from(parse(`<body>${markup}`).body.childNodes);
    }
    clean(doc);
    return Array.from(doc.documentElement.childNodes).map(n => document.importNode(n, true));
  }

  // The engine's state pseudo-classes become the states the program sends.
  const engineStates = ['current', 'expanded', 'collapsed', 'checked', 'disabled', 'readonly', 'owns-popup', 'empty',
    'invalid', 'drop-marker', 'drag-over', 'drag-source', 'drop-target', 'popup', 'pressed', 'focusable', 'incomplete'];
  const statePattern = new RegExp(`(?<!res):(${engineStates.join('|')})(?![-\\w(])`, 'g');

  function browserCss(text) {
    return String(text).replace(statePattern, (_, name) => {
      const mark = `[data-state~="${name}"]`;
      // What the engine also takes for the state: the behaviours' "invalid" attribute; elements
      // it counts disabled (by an element around them too) carry "data-off".
      if (name === 'invalid') return `:is(${mark}, [invalid])`;
      if (name === 'disabled') return '[data-off]';
      if (name === 'readonly') return `:is(${mark}, [readonly])`;
      return mark;
    });
  }

  // ---------- windows ----------

  function record(id) { return windows.get(id); }

  function indexNodes(w, root) {
    if (root.nodeType === 1 && root.hasAttribute(NODE)) w.nodes.set(Number(root.getAttribute(NODE)), root);
    for (const el of root.querySelectorAll(`[${NODE}]`)) w.nodes.set(Number(el.getAttribute(NODE)), el);
    if (root.nodeType === 1 && root.hasAttribute('data-off')) showOff(root);
    for (const el of root.querySelectorAll('[data-off]')) showOff(el);
    // A canvas element built again shows the picture it had.
    for (const id of w.pictures.keys()) showPicture(w, w.nodes.get(id));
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
    const w = { id: m.w, frame, bar, title, progress, content, root, nodes: new Map(), pictures: new Map(), layers: new Map(), modal: false, parent: 0, kind: '', host: 0 };
    // The control that had the focus when the window came: it takes it back when the window goes.
    const focused = focusedControl();
    w.returnFocus = holdsFocus(focused) ? focused : lastControl;
    windows.set(m.w, w);
    close.addEventListener('click', () => mayClose(w, send({ t: 'close', w: w.id })));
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
    w.host = parent ? Number(m.host) || 0 : 0;
    // A child window with its own document inside a document window (an editor) fills its
    // parent's content, with no title bar of its own.
    w.embedded = !!parent && !w.host && parent.kind === 'child';
    w.frame.classList.toggle('embedded', w.embedded);
    const host = parent ? (w.host ? layer(parent, w.host) : parent.frame) : desktop;
    if (w.frame.parentNode !== host) {
      host.append(w.frame);
      if (kind !== 'child') w.frame.style.zIndex = String(++zTop);
    }
    if (kind === 'child') {
      if (Number(m.z) > 0) w.frame.style.zIndex = String(Number(m.z));
      w.frame.classList.toggle('maximized', !!m.maximized);
    }
    if (w.embedded) {
      w.frame.style.top = `${parent.content.offsetTop}px`;
    } else if (kind !== 'main') {
      w.asked = { x: Number(m.x) || 0, y: Number(m.y) || 0, width: Number(m.width) || 0, height: Number(m.height) || 0 };
      w.frame.style.left = `${Number(m.x) || 0}px`;
      w.frame.style.top = `${Number(m.y) || 0}px`;
      if (m.width > 0) w.frame.style.width = `${Number(m.width)}px`;
      if (m.height > 0) w.frame.style.height = `${Number(m.height)}px`;
    }
    w.frame.hidden = !m.shown;
    w.fitPending = true;
    w.disabled = m.enabled === false;
    if (w.modal) w.frame.style.zIndex = String(++zTop);
    updateBlocking();
  }

  // A dialog grows, around its centre and inside the page, until its whole content shows:
  // its size comes in dialog units meant for the system's font, and its title bar takes room.
  // At the size the program gave, it also sheds the room its content leaves unused below.
  function fitDialog(w) {
    w.fitPending = false;
    if (w.kind !== 'dialog' || w.frame.hidden) return;
    const c = w.content;
    const f = w.frame;
    const box = f.getBoundingClientRect();
    const dx = Math.max(0, c.scrollWidth - c.clientWidth);
    let dy = Math.max(0, c.scrollHeight - c.clientHeight);
    // Not once the user has sized it.
    const ours = (w.asked && parseFloat(f.style.height) === w.asked.height) || f.style.height === w.fittedHeight;
    if (!dy && ours) dy = -spareBelow(w);
    if (!dx && !dy) return;
    const width = Math.min(innerWidth, box.width + dx);
    const height = Math.min(innerHeight, box.height + dy);
    // Centred where the program put the dialog.
    const centre = w.asked ? { x: w.asked.x + w.asked.width / 2, y: w.asked.y + w.asked.height / 2 } : { x: f.offsetLeft + box.width / 2, y: f.offsetTop + box.height / 2 };
    const left = Math.max(0, Math.min(innerWidth - width, centre.x - width / 2));
    const top = Math.max(0, Math.min(innerHeight - height, centre.y - height / 2));
    const border = f.offsetWidth - f.clientWidth;
    f.style.width = `${Math.round(width - border)}px`;
    f.style.height = `${Math.round(height - border)}px`;
    w.fittedHeight = f.style.height;
    f.style.left = `${Math.round(left)}px`;
    f.style.top = `${Math.round(top)}px`;
  }
  document.fonts.addEventListener('loadingdone', () => { for (const w of windows.values()) fitDialog(w); });

  // The height a dialog's content leaves unused below its last control, the body's own
  // padding aside.
  function spareBelow(w) {
    const doc = w.root.querySelector('.doc');
    if (!doc) return 0;
    let bottom = -Infinity;
    for (const el of doc.children) {
      const s = getComputedStyle(el);
      if (s.display === 'none' || s.position === 'absolute' || s.position === 'fixed') continue;
      const r = el.getBoundingClientRect();
      if (!r.height && !r.width) continue;
      bottom = Math.max(bottom, r.bottom + (parseFloat(s.marginBottom) || 0));
    }
    if (bottom === -Infinity) return 0;
    const room = w.content.getBoundingClientRect().bottom - (parseFloat(getComputedStyle(doc).paddingBottom) || 0) - bottom;
    return room >= 2 ? Math.floor(room) : 0;
  }

  // Child windows shown in an element of their parent's document go into a layer over that
  // element, outside the document, so their input stays theirs.
  function layer(parent, node) {
    let l = parent.layers.get(node);
    if (!l) {
      l = document.createElement('div');
      l.className = 'layer';
      parent.layers.set(node, l);
      parent.frame.append(l);
    }
    placeLayer(parent, node, l);
    return l;
  }

  function placeLayer(parent, node, l) {
    const el = parent.nodes.get(node);
    if (!el || !el.isConnected) { l.hidden = true; return; }
    const r = el.getBoundingClientRect();
    const f = parent.frame.getBoundingClientRect();
    l.hidden = false;
    l.style.left = `${Math.round(r.left - f.left - parent.frame.clientLeft + el.clientLeft)}px`;
    l.style.top = `${Math.round(r.top - f.top - parent.frame.clientTop + el.clientTop)}px`;
    l.style.width = `${Math.round(el.clientWidth)}px`;
    l.style.height = `${Math.round(el.clientHeight)}px`;
  }

  function placeLayers() {
    for (const w of windows.values())
      for (const [node, l] of w.layers) placeLayer(w, node, l);
  }

  function destroyWindow(id) {
    const w = record(id);
    if (!w) return;
    for (const other of Array.from(windows.values()))
      if (other.parent === id && other.id !== id) destroyWindow(other.id);
    if (lastWindow === w) lastWindow = null;
    const hadFocus = w.frame.contains(document.activeElement);
    w.frame.remove();
    windows.delete(id);
    updateBlocking();
    // The focus goes back to the control of the window below that the program keeps focused,
    // unless a window took the focus the program gave it meanwhile.
    const next = topModal() || record(w.parent);
    const focusLost = !document.activeElement || document.activeElement === document.body;
    const back = w.returnFocus && w.returnFocus.isConnected &&
      Array.from(windows.values()).find(x => x.root.contains(w.returnFocus));
    if (hadFocus && focusLost && back && !back.frame.hidden && !back.frame.inert && !back.focusLater) {
      focusAsTold(w.returnFocus);
    } else if (hadFocus && focusLost && next && !next.focusLater) {
      const el = next.root.querySelector('[data-state~="focus"]');
      if (el) focusAsTold(el);
    }
  }

  // Focuses EL as the program holds it: the program is not told of it as of the user's focus.
  function focusAsTold(el) {
    const had = el.getRootNode().activeElement === el;
    focusTold = el;
    try { el.focus(); } finally { focusTold = null; }
    // A field edited in place takes back its caret, as a form field does; a field that had the
    // focus keeps the caret the user sees.
    if (!had && isEditedInPlace(el) && el.keptSelection) setFieldText(el, el.textContent, ...el.keptSelection);
  }

  function focusedControl() {
    let a = document.activeElement;
    while (a && a.shadowRoot && a.shadowRoot.activeElement) a = a.shadowRoot.activeElement;
    return a && a !== document.body ? a : null;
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
      w.frame.inert = off || w.disabled;
      // Windows a modal one disables look as they were; others the program disabled look so.
      w.frame.classList.toggle('disabled', w.disabled && !top);
      // Windows the modal one owns stay above the blocker.
      if (top && !off && w !== top && w.kind !== 'child') w.frame.style.zIndex = String(++zTop);
    }
    focusWaiting();
  }

  // Windows that can take the focus now take what the program focused while they could not.
  // A field not displayed yet (on a page the program shows next) waits until it is, unless the
  // user presses somewhere meanwhile.
  function focusWaiting() {
    for (const w of windows.values()) {
      if (!w.focusLater || w.frame.hidden || w.frame.inert) continue;
      const el = w.focusLater;
      if (el.isConnected && !el.getClientRects().length) continue;
      w.focusLater = null;
      if (el.isConnected) focusAsTold(el);
    }
  }
  // A window that can take the focus and still waits, waits for a field to show.
  document.addEventListener('mousedown', () => {
    for (const w of windows.values())
      if (w.focusLater && !w.frame.hidden && !w.frame.inert) w.focusLater = null;
  }, true);

  // The document's body is the window's content (its own "body" rules apply to it); the root
  // element's id names it too.
  function setDocument(w, html) {
    const holder = document.createElement('div');
    holder.append(...parseNodes(html));
    // The master style sheet comes before the document.
    const top = Array.from(holder.children).find(el => !el.hasAttribute('data-master'));
    let body = holder.querySelector('body');
    if (!body) {
      body = document.createElement('body');
      const content = top && top.tagName === 'HTML' ? Array.from(top.childNodes).filter(n => n.nodeName !== 'HEAD') : Array.from(holder.childNodes);
      body.append(...content);
    }
    body.classList.add('doc');
    // A message box keeps its size: it has no resize grip.
    w.frame.toggleAttribute('data-fixed', body.classList.contains('message-box'));
    const styles = Array.from(holder.querySelectorAll('style'));
    for (const s of styles) {
      s.remove();
      s.textContent = browserCss(s.textContent);
      // A sheet imported from the program's resources comes later: the dialog fits it then.
      s.addEventListener('load', () => fitDialog(w));
    }
    body.remove();
    w.root.replaceChildren(...styles, body);
    w.nodes = new Map();
    w.pictures = new Map();
    if (top && top !== body && top.hasAttribute(NODE)) w.nodes.set(Number(top.getAttribute(NODE)), body);
    indexNodes(w, body);
    showTexts(w, body);
    measureAll(w);
    w.fitPending = true;
  }

  // The marks texts carry as the system shows them: mnemonics of menus and of dialog controls.
  function showTexts(w, root) {
    menuTexts(root);
    if (w.kind === 'dialog') mnemonicTexts(root);
  }

  // "&" before a letter underlines it ("&&" is an "&"); only the first one marks.
  function mnemonicNodes(source) {
    const out = [];
    let plain = '';
    let marked = false;
    for (let i = 0; i < source.length; ++i) {
      const c = source[i];
      if (c !== '&') { plain += c; continue; }
      const next = source[++i];
      if (next === undefined) break;
      if (next === '&' || marked) { plain += next; continue; }
      marked = true;
      out.push(plain);
      plain = '';
      const u = document.createElement('u');
      u.setAttribute('data-mnemonic', '');
      u.textContent = next;
      out.push(u);
    }
    out.push(plain);
    return out.filter(x => x !== '');
  }

  // Captions of dialog controls (labels, buttons, check boxes, group titles) with their mnemonics.
  const captions = 'label, button, legend, [type=radio], [type=checkbox]';
  function mnemonicTexts(root) {
    if (root.nodeType !== 1) return;
    const list = Array.from(root.querySelectorAll(captions));
    if (root.matches(captions)) list.push(root);
    for (const el of list)
      for (const t of Array.from(el.childNodes))
        if (t.nodeType === 3 && t.data.includes('&')) t.replaceWith(...mnemonicNodes(t.data));
  }

  // Menu items as the system shows them: "&" marks the mnemonic ("&&" is an "&"), the text
  // after a tab is the accelerator, in a column of its own.
  function menuTexts(root) {
    if (root.nodeType !== 1) return;
    const items = Array.from(root.querySelectorAll('menu > li'));
    if (root.tagName === 'LI' && root.parentElement && root.parentElement.tagName === 'MENU') items.push(root);
    for (const li of items) {
      const texts = Array.from(li.childNodes).filter(n => n.nodeType === 3);
      const text = texts.map(n => n.data).join('');
      if (!/[&\t]/.test(text)) continue;
      const tab = text.indexOf('\t');
      const label = document.createElement('span');
      label.setAttribute('data-menu-label', '');
      label.append(...mnemonicNodes((tab < 0 ? text : text.slice(0, tab)).trim()));
      const parts = [label];
      if (tab >= 0) {
        const accel = document.createElement('span');
        accel.setAttribute('data-menu-accel', '');
        accel.textContent = text.slice(tab + 1).trim();
        parts.push(accel);
      }
      li.insertBefore(parts[0], texts[0]);
      if (parts[1]) li.insertBefore(parts[1], texts[0]);
      for (const t of texts) t.remove();
    }
  }

  // ---------- changes ----------

  function applyBatch(items) {
    for (const it of items) {
      try { apply(it); } catch (e) { console.error('ordik: change not applied', e); }
    }
    for (const w of windows.values()) if (w.fitPending) fitDialog(w);
    placeLayers();
    focusWaiting();
    closingAnswered();
    window.dispatchEvent(new CustomEvent('ordik:batch'));
  }

  function apply(it) {
    if (!it || typeof it !== 'object') return;
    switch (it.t) {
      case 'reset':
        askBeforeLeaving = false;
        document.body.classList.remove('unsaved');
        for (const id of Array.from(windows.keys())) destroyWindow(id);
        return;
      case 'window': updateWindow(it); return;
      case 'destroy': destroyWindow(it.w); return;
      case 'document': { const w = record(it.w); if (w) setDocument(w, it.html); return; }
      case 'ack': answered(Number(it.seq) || 0); return;
      case 'print': printDocument(it.html); return;
      case 'help': openHelp(it.url); return;
      case 'busy': document.body.classList.toggle('busy', !!it.busy); return;
      case 'leave':
        askBeforeLeaving = !!it.ask;
        document.body.classList.toggle('unsaved', askBeforeLeaving);
        return;
      case 'ended': endSession(); return;
      case 'clipboard':
        if (navigator.clipboard) navigator.clipboard.writeText(String(it.text ?? '')).catch(() => {});
        return;
      case 'progress': showProgress(it.w, Number(it.percent)); return;
      case 'flash': flashWindow(it.w, Number(it.count) || 1); return;
    }
    const w = record(it.w);
    if (!w) return;
    if (it.t === 'image') { takePicture(w, Number(it.n), it); return; }
    const el = w.nodes.get(Number(it.n));
    if (!el) return;
    switch (it.t) {
      case 'attr': setAttribute(el, String(it.name), it.value, Number(it.seq) || 0); break;
      case 'text': {
        forgetChildren(w, el);
        const text = String(it.text ?? '');
        if (isEditedInPlace(el)) setFieldText(el, text); else el.textContent = text;
        showPicture(w, el);
        showTexts(w, el);
        break;
      }
      case 'children': {
        forgetChildren(w, el);
        // A style element's children are its sheet's text.
        if (el instanceof HTMLStyleElement) { el.textContent = browserCss(String(it.html ?? '')); break; }
        const nodes = parseNodes(String(it.html ?? ''));
        const typedIn = isEditedInPlace(el) && el.getRootNode().activeElement === el;
        el.replaceChildren(...nodes);
        if (typedIn) setFieldText(el, el.textContent, el.textContent.length);
        for (const s of el.querySelectorAll('style')) s.textContent = browserCss(s.textContent);
        indexNodes(w, el);
        showTexts(w, el);
        w.fitPending = true;
        for (const m of el.querySelectorAll('[data-measure]')) w.observer.observe(m);
        break;
      }
      case 'remove':
        forgetNodes(w, el);
        el.remove();
        w.pictures.get(Number(it.n))?.remove();
        w.pictures.delete(Number(it.n));
        break;
      case 'state': setStates(el, String(it.states ?? '')); break;
      case 'value':
        if (programKeys(el) && isTextField(el)) programText(el, it);
        else if (changesInPage(el)) programValue(el, String(it.value ?? ''), Number(it.seq) || 0);
        else setValue(el, it);
        break;
      case 'focus': {
        const seq = Number(it.seq) || 0;
        if (tabAnswered(seq, Number(it.n))) break;
        if (overridden(seq)) break;
        // A window not shown yet, or under a modal one, takes the focus once it can; so does a
        // field of a page the same batch shows (a tab the program switches to after it).
        if (w.frame.hidden || w.frame.inert || !el.getClientRects().length) w.focusLater = el;
        else { w.focusLater = null; focusAsTold(el); }
        break;
      }
      case 'scroll': el.scrollIntoView({ block: it.top ? 'start' : 'nearest' }); break;
      case 'popup': showPopup(w, el, it); break;
      case 'unpopup': hidePopup(el); break;
    }
  }

  function forgetChildren(w, el) {
    for (const child of Array.from(el.children)) forgetNodes(w, child);
  }

  // SEQ: the user's input the program had applied when it sent the change.
  function setAttribute(el, name, value, seq) {
    if (value === null || value === undefined) {
      if (/^[a-zA-Z_:][-a-zA-Z0-9_:.]*$/.test(name)) el.removeAttribute(name);
      if (name === 'data-off') showOff(el);
      return;
    }
    const v = String(value);
    if (!attrAllowed(name, v) || name.toLowerCase() === NODE) return;
    el.setAttribute(name, v);
    if (name === 'data-off') showOff(el);
    // A slider the program moves moves in the page even after the user dragged it.
    if (name === 'value' && isSlider(el)) programValue(el, v, seq);
  }

  const isSlider = el => el instanceof HTMLInputElement && el.type === 'range';
  // Controls the page moves itself on the user's keys and mouse, telling the program each change.
  const changesInPage = el => isSlider(el) || (el instanceof HTMLSelectElement && !el.multiple);

  // The program's value of a control the page changes itself, as it was after the user's input
  // numbered SEQ. The control shows it unless the user changed it again since: a value from
  // before that change would put the control back, and the next step would start from there.
  // The answer to the change decides.
  function programValue(el, value, seq) {
    el.held = value;
    if (changing.has(el) && seq < el.changedSeq) return;
    if (el.value !== value) el.value = value;
  }

  // The user changed a control the page changes itself: the program is told, and answers this change.
  function userChanged(el, seq) {
    el.changedSeq = seq;
    changing.add(el);
  }

  // An element the program counts disabled takes no focus, keys or clicks: a form field by its
  // own disabled mark, a field edited in place or a list the program runs by being inert.
  function showOff(el) {
    const off = el.hasAttribute('data-off');
    if (el instanceof HTMLInputElement || el instanceof HTMLButtonElement || el instanceof HTMLSelectElement ||
      el instanceof HTMLTextAreaElement || el instanceof HTMLFieldSetElement || el instanceof HTMLOptionElement) el.disabled = off;
    else if (el.hasAttribute('data-keys') || el.hasAttribute('tabindex') || el.hasAttribute('data-nav')) el.inert = off;
  }

  // A state the page shows for itself while the user drags.
  function markState(el, name, on) {
    const list = (el.getAttribute('data-state') || '').split(/\s+/).filter(x => x && x !== name);
    if (on) list.push(name);
    el.setAttribute('data-state', list.join(' '));
  }

  function setStates(el, states) {
    el.setAttribute('data-state', states);
    const list = states.split(/\s+/);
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
    } else if (isEditedInPlace(el)) {
      setFieldText(el, value, it.start, it.end);
    } else {
      el.setAttribute('value', value);
    }
  }

  function showPopup(w, el, it) {
    // A point is in the document, as the program measures it.
    const anchor = (it.anchor && w.nodes.get(Number(it.anchor))) || w.root.querySelector('.doc') || w.content;
    const r = anchor.getBoundingClientRect();
    let x = r.left + (anchor.clientLeft || 0);
    let y = r.top + (anchor.clientTop || 0);
    if (it.place === 'below') { x = r.left; y = r.bottom; } else if (it.place === 'right') { x = r.right; y = r.top; } else { x += Number(it.x) || 0; y += Number(it.y) || 0; }
    el.setAttribute('data-popup', '');
    // A popup inside a hidden element (a submenu shown on its own) shows through it.
    for (let host = el.parentElement; host; host = host.parentElement) {
      if (getComputedStyle(host).display !== 'none') continue;
      host.setAttribute('data-popup-host', '');
      (el.popupHosts ||= []).push(host);
    }
    const size = el.getBoundingClientRect();
    x = Math.max(0, Math.min(x, innerWidth - size.width));
    y = Math.max(0, Math.min(y, innerHeight - size.height));
    el.style.left = `${Math.round(x)}px`;
    el.style.top = `${Math.round(y)}px`;
  }

  function hidePopup(el) {
    el.removeAttribute('data-popup');
    el.style.left = '';
    el.style.top = '';
    for (const host of el.popupHosts || [])
      if (!host.querySelector('[data-popup]')) host.removeAttribute('data-popup-host');
    el.popupHosts = null;
  }

  // ---------- canvas pictures ----------

  // A canvas element's picture is a <canvas> over its padding box, kept by node id so that the
  // element built again gets it back. Each change brings the area that differs, in RGBA.
  function takePicture(w, id, it) {
    const [width, height] = Array.isArray(it.size) ? it.size.map(Number) : [];
    const [x, y, cw, ch] = Array.isArray(it.area) ? it.area.map(Number) : [];
    if (![width, height, x, y, cw, ch].every(Number.isInteger) || width <= 0 || height <= 0 || cw <= 0 || ch <= 0 ||
      x < 0 || y < 0 || x + cw > width || y + ch > height) return;
    const pixels = base64Bytes(String(it.rgba ?? ''));
    if (!pixels || pixels.length !== cw * ch * 4) return;
    let picture = w.pictures.get(id);
    if (!picture || picture.width !== width || picture.height !== height) {
      picture?.remove();
      picture = document.createElement('canvas');
      picture.width = width;
      picture.height = height;
      picture.setAttribute('data-picture', '');
      w.pictures.set(id, picture);
    }
    picture.getContext('2d').putImageData(new ImageData(pixels, cw, ch), x, y);
    showPicture(w, w.nodes.get(id));
  }

  function showPicture(w, el) {
    const picture = el && w.pictures.get(Number(el.getAttribute(NODE)));
    if (!picture || picture.parentNode === el) return;
    el.setAttribute('data-canvas', '');
    el.prepend(picture);
  }

  function base64Bytes(text) {
    if (!/^[A-Za-z0-9+/]*={0,2}$/.test(text)) return null;
    const binary = atob(text);
    const bytes = new Uint8ClampedArray(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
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

  // @page rules of a style text (the sheet's page frame: margins, header, footer, page numbers).
  function pageRules(css) {
    const rules = [];
    let rest = '';
    let i = 0;
    for (let at; (at = css.slice(i).search(/@page\b/i)) >= 0;) {
      const start = i + at;
      const open = css.indexOf('{', start);
      if (open < 0) break;
      let depth = 0;
      let end = open;
      for (; end < css.length; ++end) {
        if (css[end] === '{') ++depth;
        else if (css[end] === '}' && --depth === 0) break;
      }
      rest += css.slice(i, start);
      rules.push(css.slice(start, end + 1));
      i = end + 1;
    }
    return { rules: rules.join('\n'), rest: rest + css.slice(i) };
  }

  function printDocument(html) {
    const doc = parse(html);
    const root = printView.shadowRoot || printView.attachShadow({ mode: 'open' });
    const styles = Array.from(doc.querySelectorAll('style'));
    // Page rules work only in the document's own sheets; the rest stays with the report.
    const page = document.createElement('style');
    for (const s of styles) {
      s.remove();
      const split = pageRules(s.textContent);
      page.textContent += split.rules + '\n';
      s.textContent = browserCss(split.rest);
    }
    root.replaceChildren(...styles.map(s => document.importNode(s, true)),
      ...Array.from(doc.body.childNodes).map(n => document.importNode(n, true)));
    document.head.append(page);
    const title = document.title;
    if (doc.title) document.title = doc.title;
    document.body.classList.add('printing');
    const done = () => {
      document.body.classList.remove('printing');
      root.replaceChildren();
      page.remove();
      document.title = title;
    };
    window.addEventListener('afterprint', done, { once: true });
    window.print();
  }

  function openHelp(url) {
    const u = String(url ?? '');
    try {
      const target = new URL(u, location.href);
      if (target.origin !== location.origin) return;
      if (target.pathname.startsWith(resourceBase + 'help/')) {
        // The help file is not a page: the browser saves it for the system's viewer.
        const a = document.createElement('a');
        a.href = target.href;
        a.download = '';
        a.hidden = true;
        document.body.append(a);
        a.click();
        a.remove();
        return;
      }
      window.open(target.href, '_blank', 'noopener');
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

  // While the pointer is captured, positions stay relative to where the element was at the
  // press: the program holds that place until the drag ends, though the page may move it.
  let pressed = null; // { el, rect }
  function relative(el, e) {
    const r = pressed && pressed.el === el ? pressed.rect : el.getBoundingClientRect();
    // Whole pixels as mouse events give them (pointer events give fractions).
    return { x: Math.round(Math.trunc(e.clientX) - r.left - el.clientLeft), y: Math.round(Math.trunc(e.clientY) - r.top - el.clientTop) };
  }

  function isTextField(el) {
    return el instanceof HTMLTextAreaElement || isEditedInPlace(el) ||
      (el instanceof HTMLInputElement && !['checkbox', 'radio', 'button', 'submit', 'reset', 'file', 'range', 'color', 'image'].includes(el.type));
  }

  // Engine fields that are not the page's own form fields (widgets, cells): edited in place.
  function isEditedInPlace(el) {
    return !!el && el.nodeType === 1 && el.hasAttribute('data-keys') && !(el instanceof HTMLInputElement) &&
      !(el instanceof HTMLTextAreaElement) && el.isContentEditable;
  }

  function selectionOf(el) {
    const root = el.getRootNode();
    return root.getSelection ? root.getSelection() : document.getSelection();
  }

  function fieldText(el) { return isEditedInPlace(el) ? el.textContent : String(el.value ?? ''); }

  // The field's selection in UTF-16 units of its text.
  function fieldSelection(el) {
    if (!isEditedInPlace(el)) return [el.selectionStart ?? 0, el.selectionEnd ?? 0];
    // A field that lost the focus before its queued keys went keeps the caret the program last
    // gave it.
    const sel = el.getRootNode().activeElement === el ? selectionOf(el) : null;
    const r = sel && sel.rangeCount ? sel.getRangeAt(0) : null;
    if (!r || !el.contains(r.startContainer) || !el.contains(r.endContainer)) return el.keptSelection ?? [0, 0];
    const offset = (node, at) => {
      const pre = document.createRange();
      pre.selectNodeContents(el);
      pre.setEnd(node, at);
      return pre.toString().length;
    };
    el.keptSelection = [offset(r.startContainer, r.startOffset), offset(r.endContainer, r.endOffset)];
    return el.keptSelection;
  }

  function setFieldText(el, text, start, end) {
    const focused = el.getRootNode().activeElement === el;
    if (el.textContent !== text) {
      el.textContent = text;
      // Text the program types without placing the caret ends where it typed: at the end.
      if (typeof start !== 'number') start = end = text.length;
    }
    if (typeof start !== 'number') return;
    const node = el.firstChild || el;
    const length = node.nodeType === 3 ? node.length : 0;
    const a = Math.max(0, Math.min(start, length));
    const b = Math.max(0, Math.min(typeof end === 'number' ? end : start, length));
    el.keptSelection = [a, b];
    if (!focused) return;
    const sel = selectionOf(el);
    if (sel) sel.setBaseAndExtent(node, a, node, b);
  }

  function programKeys(el) { return !!el && el.hasAttribute('data-keys'); }
  function followsMouse(el) { return !!el && el.hasAttribute('data-mouse'); }
  // A column's border is taken within 4 pixels left of a header cell's right edge, as the
  // program takes it.
  function resizeCursor(el, e) {
    const r = el.getBoundingClientRect();
    const x = e.clientX - r.left;
    el.toggleAttribute('data-edge', x >= r.width - 4 && x <= r.width);
  }
  function navigated(el) { return el && el.closest ? el.closest('[data-nav]') : null; }
  // The page's own controls keep their keys inside lists and grids of the program.
  function isFormControl(el) {
    return el instanceof HTMLInputElement || el instanceof HTMLSelectElement || el instanceof HTMLTextAreaElement ||
      el instanceof HTMLButtonElement || (!!el && el.isContentEditable);
  }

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

  // Keys that only change modifiers stay in the page; a field the program edits takes all others
  // (its behaviour may move the caret, step the value or leave the field itself).
  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'Meta', 'CapsLock', 'AltGraph', 'Dead']);
  // Keys that lists, grids and drop-down lists of the program move through.
  const navigationKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown', ' ', 'Delete', 'Insert', 'Backspace']);

  function keyMessage(w, el, e) {
    const m = { t: 'key', w: w.id, n: idOf(el), key: e.key, code: virtualKey(e), ...mods(e) };
    return m;
  }

  // A key of a field the program edits goes at once with the text and selection the page shows
  // as it is typed. Where the program lets the page show typed letters at once (data-echo: the
  // most characters the field takes, 0 any), the page shows the key's edit before the answer;
  // the program's text, when it comes, is the truth, with the keys it has not answered yet
  // shown over it.
  // EDIT: what the key does to the field's text, when the page knows it better than keyEdit.
  function sendKey(w, el, message, edit = null) {
    if (!el.isConnected || !windows.has(w.id) || blocked(w)) return 0;
    message.text = fieldText(el);
    [message.start, message.end] = fieldSelection(el);
    if (!el.typed || !el.typed.length) {
      el.typed = [];
      el.shown = { text: message.text, start: message.start, end: message.end };
    }
    // After a key whose edit only the program knows, the page's text and caret are behind it;
    // not after the user came back to the field by Tab: the caret is the one he sees now.
    if (el.typed.some(k => !k.edit && k.seq > (el.enteredSeq || 0))) message.behind = true;
    const seq = send(message);
    el.typed.push({ seq, edit: echoes(el) ? edit ?? keyEdit(message) : null });
    typing.add(el);
    showTyped(el);
    return seq;
  }

  function echoes(el) {
    if (!el.hasAttribute('data-echo')) return false;
    const states = (el.getAttribute('data-state') || '').split(/\s+/);
    return !states.includes('disabled') && !states.includes('readonly') && !el.readOnly && !el.disabled;
  }

  // What a key does to the field's text, as the program's default edit does it; null when only
  // the program knows.
  function keyEdit(m) {
    if (m.ctrl || m.alt || typeof m.clip === 'string') return null;
    if (m.key.length === 1 && m.key >= ' ') return { insert: m.key };
    if (m.key === 'Backspace' || m.key === 'Delete') return { erase: m.key };
    return null;
  }

  // "0~9,-": the characters and ranges a field takes (all when it names none).
  function filterTakes(filter, c) {
    if (!filter) return true;
    for (let i = 0; i < filter.length; ++i) {
      if (i + 2 < filter.length && filter[i + 1] === '~') {
        if (c >= filter[i] && c <= filter[i + 2]) return true;
        i += 2;
      } else if (filter[i] === c) return true;
    }
    return false;
  }

  function applyEdit(el, f, edit) {
    const limit = Number(el.getAttribute('data-echo')) || 0;
    let a = Math.min(f.start, f.end);
    let b = Math.max(f.start, f.end);
    if (edit.insert !== undefined) {
      if (!Array.from(edit.insert).every(c => filterTakes(el.getAttribute('data-filter'), c))) return f;
      if (limit && f.text.length - (b - a) + edit.insert.length > limit) return f;
      return { text: f.text.slice(0, a) + edit.insert + f.text.slice(b), start: a + edit.insert.length, end: a + edit.insert.length };
    }
    if (edit.erase === undefined) return f;
    if (a === b && edit.erase === 'Backspace') a = Math.max(0, a - 1);
    if (a === b && edit.erase === 'Delete') b = Math.min(f.text.length, b + 1);
    return { text: f.text.slice(0, a) + f.text.slice(b), start: a, end: a };
  }

  // Shows the field as the program last left it with the edits of the keys still on their way
  // over it, up to the first key whose edit only the program knows. A field that shows no edit
  // of its own is left as it is, unless the program's text came (FRESH).
  function showTyped(el, fresh = false) {
    let f = el.shown;
    if (!f) return;
    let edits = 0;
    for (const k of el.typed || []) {
      if (!k.edit) break;
      f = applyEdit(el, f, k.edit);
      ++edits;
    }
    if (!edits && !el.predicted && !fresh) return;
    el.predicted = edits > 0;
    setValue(el, { value: f.text, start: f.start, end: f.end });
  }

  // The field's text as the program has it after the input numbered it.seq.
  function programText(el, it) {
    if (typeof it.echo === 'number') {
      if (it.echo >= 0) el.setAttribute('data-echo', String(it.echo));
      else el.removeAttribute('data-echo');
    }
    const text = String(it.value ?? '');
    const seq = Number(it.seq) || 0;
    // A caret the user set with the mouse after the input answered stays where he put it.
    if ((el.pointing || seq < (el.pointedSeq || 0)) && text === fieldText(el)) {
      [it.start, it.end] = fieldSelection(el);
    }
    const start = typeof it.start === 'number' ? it.start : text.length;
    el.shown = { text, start, end: typeof it.end === 'number' ? it.end : start };
    if (el.typed) el.typed = el.typed.filter(k => k.seq > seq);
    if (!el.typed || !el.typed.length) {
      typing.delete(el);
      el.predicted = false;
      setValue(el, it);
    } else {
      showTyped(el, true);
    }
  }

  // The program has applied the input numbered SEQ and all before it.
  function answered(seq) {
    lastAnswered = Math.max(lastAnswered, seq);
    markUnanswered();
    // A control the user changed shows what the program holds once it has taken the last change
    // (the program may have kept another value, sending no change).
    for (const el of Array.from(changing)) {
      if (seq < el.changedSeq) continue;
      changing.delete(el);
      if (el.isConnected && el.held !== undefined && el.value !== el.held) el.value = el.held;
    }
    for (const el of Array.from(typing)) {
      const before = el.typed.length;
      el.typed = el.typed.filter(k => k.seq > seq);
      if (!el.typed.length) typing.delete(el);
      if (el.typed.length !== before && el.isConnected) showTyped(el);
    }
    menuAnswered(seq);
  }

  // Whether the user gave the focus elsewhere after the input a focus of the program answers,
  // in a window that still takes input.
  function overridden(seq) {
    if (seq >= Math.max(userFocusSeq, lastTabSeq)) return false;
    const el = focusedControl();
    const w = el && Array.from(windows.values()).find(x => x.root.contains(el));
    return !!w && !blocked(w) && !w.frame.hidden;
  }

  // ---------- Tab ----------
  // Tab and Shift+Tab move the focus in the page at once, along the program's own Tab order (the
  // elements it marks, enabled and shown, in document order), so that the keys that follow are
  // typed into the field the user sees focused. The program hears the Tab for the field it was
  // typed in and where the page went: when it takes the focus elsewhere or keeps it, its answer
  // wins and the keys sent meanwhile go where its focus is.
  let lastTabSeq = 0;

  function isTabStop(el) {
    if (!el.hasAttribute('data-tab') && !(el.getAttribute('data-state') || '').split(/\s+/).includes('focusable')) return false;
    if (!el.hasAttribute('data-tab') && el.getAttribute('tabindex') === '-1') return false;
    if (el.closest('[data-off]')) return false;
    return el.checkVisibility ? el.checkVisibility({ visibilityProperty: true }) : el.getClientRects().length > 0;
  }

  // The element the page focuses for a stop: an editable drop-down list is typed into at its caption.
  function stopFocus(stop) {
    return Array.from(stop.children).find(c => c.localName === 'caption' && c.hasAttribute('data-keys')) || stop;
  }

  // Moves the focus on from the window's element FIELD; false when the program decides alone.
  function tabAhead(w, e) {
    const field = e.target;
    const stops = Array.from(w.root.querySelectorAll('[data-tab], [data-state~="focusable"]')).filter(isTabStop);
    let from = nodeOf(w, field);
    // Typed where no element of the window has the focus: the program knows where Tab goes.
    if (!from) return false;
    while (from && from !== w.root && !stops.includes(from)) {
      if (from.getAttribute && from.getAttribute('data-tab') === 'own') return false;
      from = from.parentNode;
    }
    if (!stops.length || (from && from.getAttribute && from.getAttribute('data-tab') === 'own')) return false;
    const at = stops.indexOf(from);
    const back = e.shiftKey;
    const next = at < 0 ? stops[back ? stops.length - 1 : 0] : stops[(at + (back ? stops.length - 1 : 1)) % stops.length];
    const to = stopFocus(next);
    e.preventDefault();
    const m = { ...keyMessage(w, nodeOf(w, field), e), target: idOf(to) };
    let seq;
    // The field the page left keeps its text: the keys typed into it after it shows at once.
    if (programKeys(field) && isTextField(field)) seq = sendKey(w, field, m, {});
    else {
      if (isTextField(field)) { m.text = fieldText(field); [m.start, m.end] = fieldSelection(field); }
      seq = send(m);
    }
    if (!seq) return true;
    lastTabSeq = seq;
    tabGuesses.set(seq, idOf(to));
    if (to.getRootNode().activeElement !== to) focusAsTold(to);
    to.enteredSeq = seq;
    return true;
  }

  // The program's focus after the Tab numbered SEQ: true when the page takes no order from it,
  // having gone there already or on since. Where the program kept the focus or put it elsewhere,
  // its focus wins, unless the user has given the focus himself since.
  function tabAnswered(seq, n) {
    if (!tabGuesses.has(seq)) return false;
    const guess = tabGuesses.get(seq);
    for (const s of Array.from(tabGuesses.keys())) if (s <= seq) tabGuesses.delete(s);
    if (guess === n || seq < userFocusSeq) return true;
    // The later Tabs went on from the wrong field.
    tabGuesses.clear();
    lastTabSeq = seq;
    return false;
  }

  // A paste key the program gets waits for the browser's paste event, which brings the text.
  let pendingPaste = null;
  const isPasteKey = e => !e.altKey && (((e.ctrlKey || e.metaKey) && !e.shiftKey && e.code === 'KeyV') ||
    (e.shiftKey && !e.ctrlKey && e.key === 'Insert'));
  const pastedText = e => {
    const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    return new TextEncoder().encode(text).length <= 65536 ? text : '';
  };

  // A window with an open menu, or with its menu bar in keyboard mode, takes the keys of menus.
  const activeMenu = 'menu[data-popup], .menubar > li[data-state~="current"]';
  const menuKeys = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Enter', 'Escape', 'F10']);
  function menuWindow() { return Array.from(windows.values()).find(x => !blocked(x) && x.root.querySelector(activeMenu)); }

  // Keys of menus typed before the program answered the last one wait for its answer, which
  // shows whether a menu took the keys.
  let menuSeq = 0;
  const menuHeld = [];
  function sendMenuKey(m) {
    menuSeq = send(m);
  }
  function menuAnswered(seq) {
    if (seq !== menuSeq) return;
    menuSeq = 0;
    while (!menuSeq && menuHeld.length) {
      const { w, e } = menuHeld.shift();
      if (windows.has(w.id)) onKey(w, e, undefined, true);
    }
  }

  // Alt pressed and let go with no other key between reaches the program as Alt alone.
  let altAlone = false;
  function onKeyUp(w, e) {
    if (e.key !== 'Alt' || !altAlone) return;
    altAlone = false;
    e.preventDefault();
    w = menuWindow() || w;
    const field = w.root.contains(e.target) ? e.target : null;
    const m = { ...keyMessage(w, field && nodeOf(w, field), e), shift: false, ctrl: false, alt: false };
    if (field && isTextField(field)) {
      m.text = fieldText(field);
      [m.start, m.end] = fieldSelection(field);
      if (programKeys(field)) { sendKey(w, field, m); return; }
    }
    sendMenuKey(m);
  }

  function onKey(w, e, clip, held = false) {
    if (e.isComposing) return;
    const menuKey = !e.ctrlKey && !e.metaKey && (e.key.length === 1 || menuKeys.has(e.key));
    if (!held && clip === undefined) {
      altAlone = e.key === 'Alt' && !e.ctrlKey && !e.shiftKey && !e.metaKey;
      if (menuSeq && menuKey) {
        e.preventDefault();
        menuHeld.push({ w, e });
        return;
      }
    }
    const menus = menuKey ? menuWindow() : null;
    if (menus) {
      e.preventDefault();
      sendMenuKey(keyMessage(menus, null, e));
      return;
    }
    if (e.key === 'Tab' && !e.ctrlKey && !e.metaKey && !e.altKey && tabAhead(w, e)) return;
    const el = nodeOf(w, e.target);
    const field = e.target;
    const ctrl = e.ctrlKey || e.metaKey || e.altKey;
    const toProgram = programKeys(field) && isTextField(field);
    if (clip === undefined && isPasteKey(e) && (toProgram || !isTextField(field))) {
      pendingPaste = { w, e };
      setTimeout(() => { if (pendingPaste && pendingPaste.e === e) { pendingPaste = null; onKey(w, e, null); } }, 0);
      return;
    }
    const withClip = m => { if (typeof clip === 'string') m.clip = clip; return m; };
    const dialogKey = (e.key === 'Escape') || (e.key === 'Enter' && !(field instanceof HTMLTextAreaElement) && !(field instanceof HTMLSelectElement));
    if (toProgram) {
      // The program filters and edits this field; the page shows its answer.
      if (modifierKeys.has(e.key)) return;
      e.preventDefault();
      const seq = sendKey(w, field, withClip(keyMessage(w, el, e)));
      if (dialogKey) mayClose(w, seq);
      return;
    }
    // Lists, grids and drop-down lists the program runs: it moves through them and takes typed letters.
    const nav = isTextField(field) || isFormControl(field) ? null : navigated(el);
    if (nav && !ctrl && (navigationKeys.has(e.key) || e.key.length === 1)) {
      e.preventDefault();
      send(withClip(keyMessage(w, nav, e)));
      return;
    }
    const fkey = /^F[0-9]{1,2}$/.test(e.key);
    const localEdit = isTextField(field) && ctrl && !e.altKey && ['c', 'v', 'x', 'a', 'z', 'y', 'Insert'].includes(e.key.length === 1 ? e.key.toLowerCase() : e.key);
    if (followsMouse(el) || fkey || (ctrl && !localEdit) || dialogKey) {
      if (fkey || (ctrl && !localEdit) || followsMouse(el)) e.preventDefault();
      const m = withClip(keyMessage(w, el, e));
      if (isTextField(field)) { m.text = fieldText(field); [m.start, m.end] = fieldSelection(field); }
      const seq = send(m);
      if (dialogKey) mayClose(w, seq);
    }
  }

  // A modal window's button or close box pressed, or Enter or Escape typed in it, may close it:
  // the keys typed meanwhile wait, and then go in order where the focus is, in the window beneath
  // when it has closed.
  let closing = null; // { w, seq: that input's number, sync: the number of the question after it }
  const heldKeys = [];
  function mayClose(w, seq) {
    if (w.modal && seq) closing = { w, seq, sync: 0 };
  }
  // The keys go once the window has gone, or once the program has handled what the press or
  // key brought about while the window stays.
  function closingAnswered() {
    if (!closing) return;
    if (windows.has(closing.w.id)) {
      if (lastAnswered < closing.seq || (closing.sync && lastAnswered < closing.sync)) return;
      if (!closing.sync) {
        closing.sync = send({ t: 'sync', w: closing.w.id });
        return;
      }
    }
    closing = null;
    replayHeld();
  }
  document.addEventListener('keydown', e => {
    if (!closing || e.isComposing || modifierKeys.has(e.key)) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    heldKeys.push({ key: e.key, code: e.code, shiftKey: e.shiftKey, ctrlKey: e.ctrlKey, altKey: e.altKey, metaKey: e.metaKey });
  }, true);
  // Text that comes without keys waits as typed letters.
  document.addEventListener('beforeinput', e => {
    if (!closing || e.inputType !== 'insertText' || !e.data) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    for (const key of e.data) heldKeys.push({ key, code: '', shiftKey: false, ctrlKey: false, altKey: false, metaKey: false });
  }, true);
  function replayHeld() {
    while (!closing && heldKeys.length) {
      const k = heldKeys.shift();
      let target = focusedControl();
      let w = target && Array.from(windows.values()).find(x => x.root.contains(target));
      if (!w) {
        w = keyWindow();
        target = document.body;
      }
      if (!w || blocked(w)) continue;
      const e = { ...k, target, isComposing: false, defaultPrevented: false, preventDefault() { this.defaultPrevented = true; } };
      onKey(w, e);
      // A field the page edits itself takes the letter as the browser would have put it there.
      const letter = k.key.length === 1 && !k.ctrlKey && !k.metaKey && !k.altKey;
      if (letter && !e.defaultPrevented && isTextField(target) && !programKeys(target) && !target.readOnly && !target.disabled) {
        try { target.setRangeText(k.key, target.selectionStart, target.selectionEnd, 'end'); } catch { continue; }
        target.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
      }
    }
  }

  // The paste the key waited for, or one from the page's menu into a field the program edits.
  function onPaste(w, e) {
    const p = pendingPaste;
    if (p && p.w === w) {
      pendingPaste = null;
      e.preventDefault();
      onKey(w, p.e, pastedText(e));
    } else if (programKeys(e.target) && isTextField(e.target)) {
      e.preventDefault();
      const message = { t: 'key', w: w.id, n: idOf(nodeOf(w, e.target)), key: 'v', code: 86, shift: false, ctrl: true, alt: false, clip: pastedText(e) };
      sendKey(w, e.target, message);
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
    // Input to a window a modal one blocks is refused; a key refused so flashes the modal window.
    const guard = handler => e => {
      if (!blocked(w)) { handler(e); return; }
      e.preventDefault();
      e.stopPropagation();
      if (e.type === 'keydown' && !modifierKeys.has(e.key)) flashWindow(topModal().id, 1);
    };

    // A click, double click or drag in a text field the program edits tells it the caret and
    // selection the page put there, which the program's answers to earlier input do not move.
    const pointed = (el, m) => {
      if (!programKeys(el) || !isTextField(el) || el.getRootNode().activeElement !== el) return send(m);
      m.text = fieldText(el);
      [m.start, m.end] = fieldSelection(el);
      el.pointing = false;
      el.pointedSeq = send(m);
      return el.pointedSeq;
    };
    root.addEventListener('pointerdown', e => {
      const el = e.target;
      if (!programKeys(el) || !isTextField(el) || e.button !== 0) return;
      el.pointing = true;
      // A drag let go outside the field brings no click to it: the next input tells the program.
      window.addEventListener('pointerup', () => setTimeout(() => {
        if (!el.pointing) return;
        el.pointing = false;
        el.pointedSeq = lastSeq + 1;
      }, 0), { once: true, capture: true });
    }, true);
    root.addEventListener('click', guard(e => {
      if (e.target.closest && e.target.closest('a[href]')) e.preventDefault();
      const el = nodeOf(w, e.target);
      const point = el ? relative(el, e) : { x: 0, y: 0 };
      const seq = pointed(el, { t: 'click', w: w.id, n: idOf(el), ...point, button: e.button, ...mods(e) });
      if (e.target.closest && e.target.closest('button, input[type=button], input[type=submit]')) mayClose(w, seq);
    }));
    root.addEventListener('dblclick', guard(e => {
      const el = nodeOf(w, e.target);
      const point = el ? relative(el, e) : { x: 0, y: 0 };
      pointed(el, { t: 'dblclick', w: w.id, n: idOf(el), ...point, button: e.button, ...mods(e) });
    }));
    root.addEventListener('keydown', guard(e => onKey(w, e)));
    root.addEventListener('keyup', guard(e => onKeyUp(w, e)));
    root.addEventListener('paste', guard(e => onPaste(w, e)));
    // The program edits its fields: pasting or dropping text with the mouse does not.
    // Text that comes without keys (an input method, a virtual keyboard) reaches it as typed letters.
    root.addEventListener('beforeinput', e => {
      if (!programKeys(e.target)) return;
      e.preventDefault();
      const el = e.target;
      if (e.inputType !== 'insertText' || !e.data || !isTextField(el) || blocked(w)) return;
      for (const key of e.data) sendKey(w, el, { t: 'key', w: w.id, n: idOf(nodeOf(w, el)), key, code: 0, shift: false, ctrl: false, alt: false });
    });
    root.addEventListener('input', guard(e => {
      const el = e.target;
      if (programKeys(el) || !(isTextField(el))) return;
      send({ t: 'value', w: w.id, n: idOf(nodeOf(w, el)), text: valueOf(el) });
    }));
    root.addEventListener('change', guard(e => {
      const el = e.target;
      if (programKeys(el)) return;
      const seq = send({ t: 'value', w: w.id, n: idOf(nodeOf(w, el)), text: valueOf(el) });
      if (changesInPage(el)) userChanged(el, seq);
    }));
    let pressedAt = 0;
    root.addEventListener('mousedown', () => { pressedAt = performance.now(); }, true);
    root.addEventListener('focusin', e => { if (holdsFocus(e.target)) lastControl = e.target; });
    root.addEventListener('focusin', guard(e => {
      const el = nodeOf(w, e.target);
      if (!el || e.target === focusTold) return;
      userFocusSeq = send({ t: 'focus', w: w.id, n: idOf(el), mouse: performance.now() - pressedAt < 500 });
    }));
    root.addEventListener('wheel', guard(e => {
      const under = nodeOf(w, e.target);
      const selector = navigated(under);
      const popup = selector?.getAttribute('data-nav') === 'popup';
      const el = popup && !followsMouse(under) ? selector : under;
      if (!followsMouse(el) && !programKeys(el) && !popup) return;
      if (followsMouse(el) || popup) e.preventDefault();
      send({ t: 'wheel', w: w.id, n: idOf(el), delta: e.deltaY < 0 ? 1 : -1, ...relative(el, e), ...mods(e) });
    }), { passive: false });
    // A press on a canvas captures the pointer: the drag goes on, and ends, outside it.
    root.addEventListener('pointerdown', e => {
      const el = nodeOf(w, e.target);
      if (!followsMouse(el) || blocked(w)) return;
      try { el.setPointerCapture(e.pointerId); } catch { /* pointer gone */ }
      pressed = { el, rect: el.getBoundingClientRect() };
    });
    // Scrolling moves what the program measures: it hears the new places at once.
    let scrolled = false;
    root.addEventListener('scroll', () => {
      if (scrolled) return;
      scrolled = true;
      requestAnimationFrame(() => {
        scrolled = false;
        const items = Array.from(root.querySelectorAll('[data-measure]')).map(el => measure(w, el)).filter(Boolean);
        if (items.length) send({ t: 'sizes', w: w.id, items });
      });
    }, true);
    // The release goes to the element that has the pointer (the page lets it go before its mouseup).
    for (const [type, kind] of [['mousedown', 'mousedown'], ['pointerup', 'mouseup']]) {
      root.addEventListener(type, guard(e => {
        if (type === 'pointerup' && e.pointerType !== 'mouse') return;
        const el = kind === 'mouseup' && pressed ? pressed.el : nodeOf(w, e.target);
        if (!followsMouse(el)) return;
        // The last move goes first: a drag ends where the mouse was let go.
        if (kind === 'mouseup' && pendingMove) { send(pendingMove); pendingMove = null; }
        send({ t: kind, w: w.id, n: idOf(el), ...relative(el, e), button: e.button, ...mods(e) });
        if (kind === 'mouseup') pressed = null;
      }));
    }
    root.addEventListener('mousemove', guard(e => {
      const el = nodeOf(w, e.target);
      if (el?.hasAttribute('data-resize') && pressed?.el !== el) resizeCursor(el, e);
      if (!followsMouse(el)) return;
      const first = !pendingMove;
      pendingMove = { t: 'mousemove', w: w.id, n: idOf(el), ...relative(el, e), button: e.buttons & 1 ? 0 : -1, ...mods(e) };
      if (first) requestAnimationFrame(() => { const m = pendingMove; pendingMove = null; if (m) send(m); });
    }));
    // Over the items of menus while a popup is shown, the program hears where the mouse is.
    let hovered = null;
    root.addEventListener('mouseover', guard(e => {
      const el = nodeOf(w, e.target);
      if (!el || el === hovered || !el.closest('menu') || !root.querySelector('[data-popup]')) return;
      hovered = el;
      send({ t: 'mousemove', w: w.id, n: idOf(el), ...relative(el, e), button: -1, ...mods(e) });
    }));
    root.addEventListener('mouseout', e => { if (!e.relatedTarget) hovered = null; });
    root.addEventListener('contextmenu', guard(e => {
      e.preventDefault();
      const el = nodeOf(w, e.target);
      // The program places the menu by the element's box: it learns it first.
      const box = el && !el.hasAttribute('data-measure') ? measure(w, el) : null;
      if (box) send({ t: 'sizes', w: w.id, items: [box] });
      send({ t: 'contextmenu', w: w.id, n: idOf(el), ...(el ? relative(el, e) : { x: 0, y: 0 }), ...mods(e) });
    }));

    // Drag and drop: the page shows where a drop would go, the program decides what it does.
    let drag = null; // { el, id, target, marker, over }
    const clearMarks = () => {
      if (!drag) return;
      if (drag.marker) { drag.marker.remove(); drag.marker = null; }
      if (drag.over) { markState(drag.over, 'drag-over', false); drag.over = null; }
    };
    // The element that takes the dragged one under the pointer, as the engine's accept-drop says.
    const dropTarget = start => {
      for (let el = start; el && el !== root; el = el.parentNode) {
        if (el.nodeType !== 1 || !el.hasAttribute('data-accept')) continue;
        try { if (drag.el.matches(el.getAttribute('data-accept')) && !drag.el.contains(el)) return el; } catch { /* not a selector here */ }
      }
      return null;
    };
    // Where an inserted element would go: before this child of the target (null: at the end).
    const insertBefore = (target, e) => {
      let child = e.target;
      while (child && child.parentNode !== target) child = child.parentNode;
      if (!child || child === drag.marker) return drag.marker ? drag.marker.nextElementSibling : null;
      const r = child.getBoundingClientRect();
      let next = e.clientY >= r.top + r.height / 2 ? child.nextElementSibling : child;
      if (next === drag.marker) next = drag.marker.nextElementSibling;
      return next;
    };
    root.addEventListener('dragstart', guard(e => {
      const el = e.target.nodeType === 1 && e.target.closest ? e.target.closest('[data-drag]') : null;
      if (!el || !root.contains(el) || el.hasAttribute('data-off')) { e.preventDefault(); return; }
      drag = { el, id: idOf(el), marker: null, over: null };
      e.dataTransfer.setData('text/plain', '');
      e.dataTransfer.effectAllowed = 'copyMove';
      markState(el, 'drag-source', true);
    }));
    root.addEventListener('dragover', e => {
      if (!drag || blocked(w)) return;
      const target = dropTarget(e.target);
      if (!target) { clearMarks(); return; }
      e.preventDefault();
      e.dataTransfer.dropEffect = e.ctrlKey ? 'copy' : 'move';
      if (drag.over !== target) {
        clearMarks();
        drag.over = target;
        markState(target, 'drag-over', true);
      }
      if (target.getAttribute('data-drop') === 'insert') {
        // The engine's marker: a copy of the dragged element where it would be inserted.
        if (!drag.marker) {
          drag.marker = drag.el.cloneNode(true);
          for (const x of [drag.marker, ...drag.marker.querySelectorAll('*')]) {
            x.removeAttribute(NODE);
            x.removeAttribute('id');
            x.removeAttribute('draggable');
          }
          drag.marker.setAttribute('data-state', 'drop-marker');
          drag.marker.classList.add('drop-marker');
        }
        const before = insertBefore(target, e);
        if (drag.marker.parentNode !== target || drag.marker.nextElementSibling !== before) target.insertBefore(drag.marker, before);
      }
    });
    root.addEventListener('drop', guard(e => {
      e.preventDefault();
      if (!drag) return;
      const target = dropTarget(e.target);
      let on = target;
      if (target && target.getAttribute('data-drop') === 'insert') {
        // Dropped before the element after the marker; at the end on the target itself.
        on = drag.marker && drag.marker.parentNode === target ? drag.marker.nextElementSibling : insertBefore(target, e);
        while (on && !on.hasAttribute(NODE)) on = on.nextElementSibling;
        if (on === drag.el) on = drag.el.nextElementSibling;
        if (!on) on = target;
      } else if (!target) {
        on = nodeOf(w, e.target);
      }
      const message = { t: 'drop', w: w.id, n: drag.id, target: idOf(on), ...(on ? relative(on, e) : { x: 0, y: 0 }), ...mods(e) };
      if (on && on !== target) message.y = 0;
      clearMarks();
      markState(drag.el, 'drag-source', false);
      drag = null;
      if (message.target) send(message);
    }));
    root.addEventListener('dragend', () => {
      if (!drag) return;
      clearMarks();
      markState(drag.el, 'drag-source', false);
      drag = null;
    });

    // Sizes of elements the program measures.
    w.observer = new ResizeObserver(entries => {
      const items = entries.map(entry => measure(w, entry.target)).filter(Boolean);
      if (!items.length) return;
      if (!buttonHeld) { send({ t: 'sizes', w: w.id, items }); return; }
      if (!heldSizes.has(w.id)) heldSizes.set(w.id, new Map());
      for (const it of items) heldSizes.get(w.id).set(it[0], it);
    });
  }

  // An element's box as the program takes it: [id, width, height, x, y] in its document.
  function measure(w, el) {
    const id = idOf(el);
    if (!id) return null;
    const doc = w.root.querySelector('.doc');
    const origin = doc ? doc.getBoundingClientRect() : { left: 0, top: 0 };
    const r = el.getBoundingClientRect();
    return [id, Math.round(r.width), Math.round(r.height), Math.round(r.left - origin.left), Math.round(r.top - origin.top)];
  }

  // Sizes measured while a mouse button is held (the user drags an edge) go when it is let go,
  // so the program's answer to a size never lags behind the drag.
  let buttonHeld = false;
  const heldSizes = new Map(); // window id -> node id -> size
  const releaseSizes = () => {
    buttonHeld = false;
    for (const [id, items] of heldSizes) if (windows.has(id)) send({ t: 'sizes', w: id, items: Array.from(items.values()) });
    heldSizes.clear();
  };
  document.addEventListener('pointerdown', () => { buttonHeld = true; }, true);
  for (const type of ['pointerup', 'pointercancel']) document.addEventListener(type, releaseSizes, true);
  window.addEventListener('blur', releaseSizes);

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

  // The window the user last pressed takes the keys typed where no window has the focus.
  let lastWindow = null;
  desktop.addEventListener('pointerdown', e => {
    const frame = e.target.closest ? e.target.closest('.window') : null;
    if (frame) lastWindow = record(Number(frame.dataset.window)) || lastWindow;
    // A press outside a window closes its popups (inside, the program closes them itself).
    const path = e.composedPath();
    altAlone = false;
    for (const w of windows.values())
      if (!path.includes(w.root) && !blocked(w) && w.root.querySelector(`[data-popup], ${activeMenu}`))
        send({ t: 'mousedown', w: w.id, n: 0, x: 0, y: 0, button: 0, ...mods(e) });
  }, true);
  // The window that takes keys typed where no window has the focus; an open menu takes them first.
  function keyWindow() {
    let w = topModal() || menuWindow();
    if (!w && lastWindow && windows.has(lastWindow.id) && !lastWindow.frame.hidden) w = lastWindow;
    if (!w) w = Array.from(windows.values()).find(x => x.kind === 'main');
    return w && !blocked(w) ? w : null;
  }
  for (const [type, handler] of [['keydown', onKey], ['keyup', onKeyUp]])
    document.addEventListener(type, e => {
      if (e.target !== document.body && e.target !== document.documentElement) return;
      const w = keyWindow();
      if (w) handler(w, e);
    });
  window.addEventListener('resize', placeLayers);
  // Chromium sends wheel turns to a page only when its document listens for them; the windows'
  // own listeners are in their shadow roots.
  document.addEventListener('wheel', () => {}, { passive: false });

  connect();
})();
