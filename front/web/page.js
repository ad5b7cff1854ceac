// The page's side of the converter: draws the window that the program on the stand-in describes
// after each message it has handled, and queues the browser's keys, characters, mouse and paste
// for the stand-in's driver. Nothing here decides what the window does; the program does.
"use strict";

(function () {
  // Event kinds and modifier bits, as front/web/web.cpp reads them.
  const Kind = { Key: 1, KeyDown: 2, KeyUp: 3, Text: 4, Paste: 5, Clipboard: 6, MouseDown: 7,
    MouseMove: 8, MouseUp: 9, RightClick: 10, Close: 11 };
  const Shift = 1, Control = 2, Alt = 4;
  // Stand-in metrics (platform/include/standin.h), in pixels.
  const EditTextLeft = 1, EditCharWidth = 6, ComboItemHeight = 13, BorderWidth = 1;
  const SpaceAdvance = 3, CaretAdvance = 6;
  const WS_BORDER = 0x00800000, BS_TYPEMASK = 0x0f, BS_GROUPBOX = 7, BS_DEFPUSHBUTTON = 1,
    BS_PUSHBUTTON = 0, SS_TYPEMASK = 0x1f, SS_CENTER = 1, SS_RIGHT = 2;
  const HH_DISPLAY_TOPIC = 0;

  const $ = (id) => document.getElementById(id);
  const windowElement = $("window");
  const caption = $("caption");
  const client = $("client");
  const keys = $("keys");

  // ---- Input: a queue that the program's idle handler empties -------------------------------
  const queue = [];
  let wake = null;
  let current = null;

  function push(event) {
    queue.push(event);
    release();
  }
  function release() {
    if (wake && queue.length && !queue[0].pending) {
      const w = wake;
      wake = null;
      w();
    }
  }
  // One byte a character: the program's code page holds Latin-1; others become '?', as the
  // platform's conversion to it makes them.
  function bytesOf(text) {
    const chars = Array.from(text);
    const bytes = new Uint8Array(chars.length);
    for (let i = 0; i < chars.length; ++i) {
      const c = chars[i].codePointAt(0);
      bytes[i] = c <= 0xff ? c : 0x3f;
    }
    return bytes;
  }
  function event(kind, numbers, text) {
    return { kind: kind, numbers: numbers || [], bytes: text === undefined ? null : bytesOf(text) };
  }

  const module = {
    print: () => {},
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail("The program stopped: " + what),
    // The glue "quits" by throwing each time main returns to it, also when main has only gone
    // to sleep; the page has nothing to quit, and a throw costs the start a millisecond or two.
    quit: () => {},
  };
  // Resolved once the program has handled all the input queued so far and the page shows the
  // outcome (a copy: once on the browser's clipboard): for a driver that must know when to look
  // (the test runner, the benchmarks).
  let settledWaiters = [];
  let waiting = false;
  let copiesPending = 0;
  function settle() {
    if (waiting && !queue.length && !copiesPending) {
      const w = settledWaiters;
      settledWaiters = [];
      w.forEach((resolve) => resolve());
    }
  }
  window.vantrelSettled = () => new Promise((resolve) => { settledWaiters.push(resolve); settle(); });
  module.vantrelWait = () => new Promise((resolve) => {
    wake = () => { waiting = false; resolve(); };
    waiting = true;
    release();
    settle();
  });
  module.vantrelNext = (pointer, heap32) => {
    if (!queue.length || queue[0].pending) return -1;
    current = queue.shift();
    const fields = [current.kind].concat(current.numbers);
    for (let i = 0; i < 6; ++i) heap32[(pointer >> 2) + i] = fields[i] | 0;
    return current.bytes ? current.bytes.length : 0;
  };
  module.vantrelText = (pointer, heapu8) => {
    heapu8.set(current.bytes, pointer);
  };
  module.vantrelClosed = (code) => {
    waiting = true;
    queue.length = 0;
    setTimeout(settle, 0);
    windowElement.hidden = true;
    $("closed").hidden = false;
    document.title = "Vantrel";
    document.body.dataset.exitCode = String(code);
  };
  module.vantrelDesktop = (pointer, heap32) => {
    heap32[pointer >> 2] = window.innerWidth;
    heap32[(pointer >> 2) + 1] = window.innerHeight;
  };

  function fail(text) {
    windowElement.hidden = true;
    const failed = $("failed");
    failed.textContent = text;
    failed.hidden = false;
  }

  // Shift goes to the program when it goes down and when it comes up, as a keyboard gives it, so
  // that it stays held over the keys and clicks in between; those then come without Shift of
  // their own, or the program would see it released after each.
  let shiftHeld = false;
  function modifiers(e) {
    const altGraph = e.getModifierState && e.getModifierState("AltGraph");
    return (e.shiftKey && !shiftHeld ? Shift : 0) | (e.ctrlKey && !altGraph ? Control : 0) |
      (e.altKey && !altGraph ? Alt : 0);
  }
  function releaseShift() {
    if (shiftHeld) {
      shiftHeld = false;
      push(event(Kind.KeyUp, [16]));
    }
  }

  // Virtual keys of the keys that do not type a character, and of the keys by their place on a
  // US keyboard (for Control and Alt with them).
  const Named = { Backspace: 8, Tab: 9, Enter: 13, Pause: 19, Escape: 27, PageUp: 33, PageDown: 34,
    End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45,
    Delete: 46, ContextMenu: 93, Clear: 12 };
  const Codes = { Space: 32, Minus: 189, Equal: 187, BracketLeft: 219, BracketRight: 221,
    Backslash: 220, Semicolon: 186, Quote: 222, Backquote: 192, Comma: 188, Period: 190,
    Slash: 191, NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109, NumpadDecimal: 110,
    NumpadDivide: 111, NumpadEnter: 13 };
  const Ignored = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock",
    "NumLock", "ScrollLock", "Dead", "Process", "Unidentified", "Compose"]);

  function virtualKey(e) {
    const code = e.code || "";
    let m;
    if ((m = /^Key([A-Z])$/.exec(code))) return m[1].charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(code))) return m[1].charCodeAt(0);
    if ((m = /^Numpad([0-9])$/.exec(code))) {
      // Without Num Lock the keypad's keys are the moving keys.
      return e.key.length === 1 ? 96 + Number(m[1]) : Named[e.key] || 0;
    }
    if ((m = /^F([0-9]+)$/.exec(e.key))) return 111 + Number(m[1]);
    if (Named[e.key] !== undefined) return Named[e.key];
    if (Codes[code] !== undefined) return Codes[code];
    return 0;
  }

  // The key that asked for a paste, waiting for the browser's paste event with the text.
  let pasteKey = null;
  let helpOpen = false;

  keys.addEventListener("keydown", (e) => {
    if (helpOpen) {
      if (e.key === "Escape") closeHelp();
      e.preventDefault();
      return;
    }
    if (e.key === "Shift" && !shiftHeld) {
      shiftHeld = true;
      push(event(Kind.KeyDown, [16]));
    }
    if (e.isComposing || e.keyCode === 229 || Ignored.has(e.key)) return;
    const m = modifiers(e);
    const held = m | (e.shiftKey && shiftHeld ? Shift : 0);
    const vk = virtualKey(e);
    // Ctrl+V and Shift+Insert: the browser's paste event brings the clipboard's text, and the key
    // goes to the program with it.
    // Where the browser gives no paste event (nothing to paste, or no clipboard for the page),
    // the key goes on alone soon after, and the platform's own clipboard is pasted.
    if ((vk === 86 && held === Control) || (vk === 45 && held === Shift)) {
      const paste = event(Kind.Paste, [vk, m, 0]);
      paste.pending = true;
      pasteKey = paste;
      push(paste);
      setTimeout(() => {
        if (paste.pending) {
          paste.pending = false;
          if (pasteKey === paste) pasteKey = null;
          release();
        }
      }, 50);
      return;
    }
    const chars = Array.from(e.key);
    if (chars.length === 1 && !(m & (Control | Alt))) {
      e.preventDefault();
      push(event(Kind.Text, [], e.key));
      return;
    }
    if (!vk) return;
    e.preventDefault();
    push(event(Kind.Key, [vk, m]));
  });
  keys.addEventListener("keyup", (e) => {
    if (e.key === "Shift") releaseShift();
    if (!helpOpen && !Ignored.has(e.key)) e.preventDefault();
  });
  // A Shift let go while the page has not the keys (another window, the help page) is not
  // reported: it is taken as let go when the keys leave.
  keys.addEventListener("blur", releaseShift);
  keys.addEventListener("paste", (e) => {
    e.preventDefault();
    const text = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
    const paste = pasteKey && pasteKey.pending ? pasteKey : null;
    pasteKey = null;
    if (paste) {
      paste.numbers[2] = 1;
      paste.bytes = bytesOf(text);
      paste.pending = false;
      release();
    } else {
      // A paste from the browser's own menu: as Shift+Insert with that text.
      push(event(Kind.Paste, [45, Shift, 1], text));
    }
  });
  // Characters that come without a key of their own: from an input method, a dead key, a
  // virtual keyboard.
  keys.addEventListener("compositionend", (e) => {
    if (e.data) push(event(Kind.Text, [], e.data));
    keys.value = "";
  });
  keys.addEventListener("input", (e) => {
    if (!e.isComposing && e.inputType === "insertText" && e.data) push(event(Kind.Text, [], e.data));
    if (!e.isComposing) keys.value = "";
  });
  keys.addEventListener("copy", (e) => e.preventDefault());
  keys.addEventListener("cut", (e) => e.preventDefault());

  function point(e) {
    const r = client.getBoundingClientRect();
    const scaleX = r.width / (client.offsetWidth || 1), scaleY = r.height / (client.offsetHeight || 1);
    return [Math.floor((e.clientX - r.left) / scaleX), Math.floor((e.clientY - r.top) / scaleY)];
  }
  let buttonDown = false;
  windowElement.addEventListener("mousedown", (e) => {
    e.preventDefault();
    keys.focus({ preventScroll: true });
    if (e.button !== 0 || !client.contains(e.target) && e.target !== client) return;
    buttonDown = true;
    const p = point(e);
    push(event(Kind.MouseDown, [p[0], p[1], modifiers(e), e.detail > 1 && e.detail % 2 === 0 ? 1 : 0]));
  });
  window.addEventListener("mousemove", (e) => {
    if (!buttonDown) return;
    const p = point(e);
    const last = queue[queue.length - 1];
    if (last && last.kind === Kind.MouseMove && !last.pending) {
      last.numbers = [p[0], p[1], modifiers(e)];
      return;
    }
    push(event(Kind.MouseMove, [p[0], p[1], modifiers(e)]));
  });
  window.addEventListener("mouseup", (e) => {
    if (!buttonDown || e.button !== 0) return;
    buttonDown = false;
    const p = point(e);
    push(event(Kind.MouseUp, [p[0], p[1], modifiers(e)]));
  });
  let menuAt = [0, 0];
  client.addEventListener("contextmenu", (e) => {
    e.preventDefault();
    const p = point(e);
    menuAt = p;
    // The edit control's menu pastes the platform's clipboard: where the page may read the
    // browser's clipboard without asking, that text is put there first. The input that follows
    // waits for it, so that it reaches the menu in order.
    const right = event(Kind.RightClick, [p[0], p[1], 0]);
    right.pending = true;
    push(right);
    const done = (text) => {
      if (typeof text === "string") {
        right.numbers[2] = 1;
        right.bytes = bytesOf(text);
      }
      right.pending = false;
      release();
    };
    const read = () => navigator.clipboard.readText().then(done, () => done());
    if (navigator.permissions && navigator.clipboard && navigator.clipboard.readText) {
      navigator.permissions.query({ name: "clipboard-read" })
        .then((s) => (s.state === "granted" ? read() : done()), () => done());
    } else {
      done();
    }
  });
  window.addEventListener("focus", () => { if (!helpOpen) keys.focus({ preventScroll: true }); });
  document.addEventListener("mousedown", (e) => {
    if (!helpOpen && e.target !== keys && !windowElement.contains(e.target) &&
        e.target.tagName !== "BUTTON") {
      e.preventDefault();
      keys.focus({ preventScroll: true });
    }
  });

  // ---- The beep and the help ----------------------------------------------------------------
  // The audio context is made at the first beep (making one takes long enough to be felt in a
  // key's answer); a beep comes in answer to a key or a click, which lets it sound.
  let audio = null;
  // The beeps given, for the page's checks (the flash is soon gone).
  let beepsGiven = 0;
  function tone() {
    const now = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "triangle";
    oscillator.frequency.value = 660;
    gain.gain.setValueAtTime(0.2, now);
    gain.gain.exponentialRampToValueAtTime(0.001, now + 0.15);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(now);
    oscillator.stop(now + 0.16);
  }
  function beep() {
    document.body.dataset.beepsGiven = String(++beepsGiven);
    caption.classList.add("flash");
    setTimeout(() => caption.classList.remove("flash"), 150);
    if (!audio && window.AudioContext) {
      try { audio = new AudioContext(); } catch (_) { audio = null; }
    }
    if (!audio) return;
    if (audio.state === "running") tone();
    else audio.resume().then(tone, () => {});
  }

  const helpHtml = $("help-page").textContent;
  let helpUrl = null;
  function openHelp(file) {
    const topic = file.indexOf("::/") >= 0 ? file.slice(file.indexOf("::/") + 3) : "Home.html";
    // The frame is made at the first help: an empty one would cost the page's start a document.
    let frame = $("help-frame");
    if (!frame) {
      frame = document.createElement("iframe");
      frame.id = "help-frame";
      frame.title = "Vantrel help";
      frame.addEventListener("load", () => {
        if (frame.contentDocument) {
          frame.contentDocument.addEventListener("keydown", (e) => { if (e.key === "Escape") closeHelp(); });
        }
      });
      $("help").appendChild(frame);
    }
    if (topic.toLowerCase() === "home.html") {
      frame.srcdoc = helpHtml;
    } else {
      frame.srcdoc = "<p>The help has no page " + topic.replace(/[<&]/g, "") + ".</p>";
    }
    if (!helpUrl) helpUrl = URL.createObjectURL(new Blob([helpHtml], { type: "text/html" }));
    $("help-tab").href = helpUrl;
    $("help").hidden = false;
    helpOpen = true;
    document.body.dataset.help = file;
    $("help-close").focus();
  }
  function closeHelp() {
    $("help").hidden = true;
    helpOpen = false;
    keys.focus({ preventScroll: true });
  }
  $("help-close").addEventListener("click", closeHelp);
  $("help").addEventListener("keydown", (e) => { if (e.key === "Escape") closeHelp(); });
  $("close-box").addEventListener("click", () => push(event(Kind.Close)));
  $("reopen").addEventListener("click", () => location.reload());

  function copyOut(text) {
    ++copiesPending;
    const fallback = () => {
      keys.value = text;
      keys.select();
      try { document.execCommand("copy"); } catch (_) { /* nothing more to try */ }
      keys.value = "";
    };
    const done = () => {
      --copiesPending;
      settle();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch((e) => { console.warn("copy: " + e); fallback(); }).then(done);
    } else {
      fallback();
      done();
    }
  }

  // ---- Drawing --------------------------------------------------------------------------------
  const views = new Map(); // window handle -> view
  let beepsSeen = -1, helpSeen = -1;

  function mnemonicText(element, text) {
    // "&Dec :" shows "Dec :" with its D underlined; "&&" is one '&'.
    element.textContent = "";
    let plain = "";
    for (let i = 0; i < text.length; ++i) {
      if (text[i] === "&" && i + 1 < text.length) {
        ++i;
        if (text[i] !== "&") {
          if (plain) element.appendChild(document.createTextNode(plain));
          plain = "";
          const u = document.createElement("u");
          u.textContent = text[i];
          element.appendChild(u);
          continue;
        }
      }
      plain += text[i];
    }
    if (plain) element.appendChild(document.createTextNode(plain));
  }

  function kindOf(c) {
    const cls = c.className.toUpperCase();
    if (cls === "EDIT") return "field";
    if (cls === "COMBOBOX") return "combo";
    if (cls === "BUTTON") {
      const type = c.style & BS_TYPEMASK;
      if (type === BS_GROUPBOX) return "group";
      if (type === BS_PUSHBUTTON || type === BS_DEFPUSHBUTTON) return "button";
      return "check";
    }
    if (/^[ ^]*\^[ ^]*$/.test(c.text)) return "ruler";
    return c.style & WS_BORDER ? "box" : "label";
  }

  const Roles = { field: "textbox", combo: "combobox", group: "group", button: "button",
    check: "checkbox", ruler: "img", box: "status", label: "generic" };

  function makeView(c) {
    const kind = kindOf(c);
    const e = document.createElement("div");
    e.className = "control " + kind;
    e.dataset.control = String(c.id);
    e.id = "control-" + c.hwnd;
    e.setAttribute("role", Roles[kind]);
    const view = { kind: kind, element: e, text: null, state: "" };
    if (kind === "field") {
      view.chars = document.createElement("span");
      view.chars.className = "text";
      view.cells = [];
      view.shownCells = 0;
      e.appendChild(view.chars);
      view.caret = document.createElement("i");
      view.caret.className = "caret";
      view.caret.hidden = true;
      e.appendChild(view.caret);
    } else if (kind === "group" || kind === "check" || kind === "button") {
      if (kind === "check") {
        view.mark = document.createElement("span");
        view.mark.className = "mark";
        view.mark.setAttribute("aria-hidden", "true");
        e.appendChild(view.mark);
      }
      view.name = document.createElement("span");
      view.name.className = kind === "group" ? "title" : "name";
      view.name.id = "name-" + c.hwnd;
      e.appendChild(view.name);
      e.setAttribute("aria-labelledby", view.name.id);
    } else if (kind === "combo") {
      view.value = document.createElement("span");
      view.value.className = "value";
      e.appendChild(view.value);
      const arrow = document.createElement("span");
      arrow.className = "arrow";
      arrow.setAttribute("aria-hidden", "true");
      e.appendChild(arrow);
      view.list = document.createElement("div");
      view.list.className = "list";
      view.list.id = "list-" + c.hwnd;
      view.list.setAttribute("role", "listbox");
      view.list.hidden = true;
      e.setAttribute("aria-controls", view.list.id);
      e.setAttribute("aria-haspopup", "listbox");
    } else if (kind === "box") {
      e.setAttribute("aria-live", "polite");
    }
    if (kind === "check" || kind === "button" || kind === "field" || kind === "combo") {
      e.tabIndex = -1;
    }
    client.appendChild(e);
    if (view.list) client.appendChild(view.list);
    return view;
  }

  function place(e, x, y, w, h) {
    const at = x + "," + y + "," + w + "," + h;
    if (e.placedAt === at) return;
    e.placedAt = at;
    // One declaration block, parsed once, instead of four properties set one by one.
    e.style.cssText = "left:" + x + "px;top:" + y + "px;width:" + w + "px;height:" + h + "px";
  }

  // Each character's advance in the platform's font, as the program's first description gives
  // them (by character code).
  let advances = [];
  // (Past the text's end, a digit's width.)
  const advance = (text, i) => advances[text.charCodeAt(i)] || EditCharWidth;

  // The client x of the boundary before character `position`: the characters stand where the
  // stand-in's edit control puts them, each as wide as its advance in the platform's font.
  function boundaryX(c, position) {
    let x = EditTextLeft;
    for (let i = 0; i < position; i++) x += advance(c.text, i);
    return x;
  }

  // A field's text is one cell a character, as wide as the character's advance, the selected
  // cells marked; the glyphs come from a monospaced font centred in their cells.
  function drawField(view, c, focused, caretShown) {
    const e = view.element;
    const key = c.text + "\u0000" + c.selStart + "," + c.selEnd + "," + focused;
    if (key !== view.state) {
      view.state = key;
      // What each cell shows is kept beside it, so that only what changed is written (a read of
      // the element's own text or style costs as much as a write).
      const text = c.text;
      const start = Math.min(c.selStart, text.length), end = Math.min(c.selEnd, text.length);
      const cells = view.cells;
      const box = view.chars;
      // Cells past the text are emptied and hidden, not removed: a removal costs the browser
      // more than that does, and the next key often brings the cell back.
      for (let i = text.length; i < view.shownCells; ++i) {
        const cell = cells[i];
        cell.element.hidden = true;
        cell.glyph.data = cell.ch = "";
      }
      while (cells.length < text.length) {
        const element = box.appendChild(document.createElement("span"));
        cells.push({ element: element, glyph: element.appendChild(document.createTextNode("")), ch: "",
          width: 0, sel: false });
      }
      for (let i = view.shownCells; i < text.length; ++i) cells[i].element.hidden = false;
      view.shownCells = text.length;
      for (let i = 0; i < text.length; ++i) {
        const cell = cells[i];
        const ch = text[i], width = advance(text, i), sel = i >= start && i < end;
        if (cell.ch !== ch) {
          cell.ch = ch;
          cell.glyph.data = ch;
        }
        if (cell.width !== width) {
          cell.width = width;
          cell.element.style.width = width + "px";
        }
        if (cell.sel !== sel) {
          cell.sel = sel;
          cell.element.className = sel ? "sel" : "";
        }
      }
      if (c.selStart !== view.selStart || c.selEnd !== view.selEnd) {
        view.selStart = c.selStart;
        view.selEnd = c.selEnd;
        e.dataset.selection = c.selStart + " " + c.selEnd;
      }
    }
    const caretAt = caretShown ? c.caret : -1;
    if (caretAt !== view.caretAt) {
      view.caretAt = caretAt;
      if (caretShown !== view.caretShown) {
        view.caretShown = caretShown;
        view.caret.hidden = !caretShown;
      }
      if (caretShown) {
        view.caret.style.left = BorderWidth + boundaryX(c, c.caret) - 1 + "px";
      }
    }
  }

  function drawRuler(view, c) {
    if (view.text === c.text) return;
    const e = view.element;
    e.textContent = "";
    let left = 0;
    for (const ch of c.text) {
      if (ch === "^") {
        const tick = document.createElement("span");
        tick.className = "tick";
        tick.style.left = left + "px";
        tick.textContent = "^";
        e.appendChild(tick);
      } else {
        e.appendChild(document.createTextNode(" "));
      }
      left += ch === "^" ? CaretAdvance : SpaceAdvance;
    }
  }

  function drawCombo(view, c) {
    view.value.textContent = c.text;
    view.element.setAttribute("aria-expanded", c.dropped ? "true" : "false");
    const list = view.list;
    list.dataset.items = JSON.stringify(c.items);
    list.hidden = !c.dropped;
    if (!c.dropped) return;
    const top = c.y + c.h;
    place(list, c.x, top, c.w, c.items.length * ComboItemHeight + 2 * BorderWidth);
    const state = c.items.join("\n") + "\u0000" + c.selection;
    if (list.dataset.state === state) return;
    list.dataset.state = state;
    list.textContent = "";
    c.items.forEach((item, i) => {
      const o = document.createElement("div");
      o.className = i === c.selection ? "option chosen" : "option";
      o.setAttribute("role", "option");
      o.setAttribute("aria-selected", i === c.selection ? "true" : "false");
      o.textContent = item;
      list.appendChild(o);
    });
  }

  // The window's own state (caption, size, focus, caret, menu, beeps, help calls) as last described:
  // a description brings it only when it changed.
  let frame = { window: 0 };

  // The window itself, when its state came with the description.
  function drawFrame(f) {
    windowElement.hidden = false;
    if (caption.shownText !== f.caption) {
      caption.shownText = f.caption;
      caption.textContent = f.caption;
      document.title = f.caption;
    }
    const clientSize = "position:relative;width:" + f.width + "px;height:" + f.height + "px";
    if (client.shownSize !== clientSize) {
      client.shownSize = clientSize;
      client.style.cssText = clientSize;
    }
    // What the window shows beyond its controls, as attributes (written only when they change).
    const attributes = [f.topmost ? "yes" : "no", String(f.left), String(f.top),
      f.caretShown ? "shown" : "hidden", String(f.beeps), f.menuOpen ? "open" : "closed",
      f.focus === f.window ? "window" : f.focus ? "control" : "none", String(!f.active)];
    const shownAttributes = attributes.join(" ");
    if (shownAttributes !== windowElement.shownAttributes) {
      windowElement.shownAttributes = shownAttributes;
      ["topmost", "left", "top", "caret", "beeps", "menu", "focus"].forEach((name, i) => {
        windowElement.dataset[name] = attributes[i];
      });
      windowElement.classList.toggle("inactive", !f.active);
    }
  }

  function draw(s) {
    if (s.advances) advances = s.advances;
    if (s.frame) {
      frame = s.frame;
      if (frame.window) drawFrame(frame);
    }
    const f = frame;
    if (!f.window) return;
    let focusedId = "";
    // The description holds the controls that changed, each with what changed; the others, and
    // the rest of each, keep what they had.
    for (const c of s.controls) {
      let view = views.get(c.hwnd);
      if (!view) {
        view = makeView(c);
        views.set(c.hwnd, view);
        view.data = c;
      } else {
        Object.assign(view.data, c);
      }
      view.dirty = true;
    }
    for (const view of views.values()) {
      const c = view.data;
      const focused = f.focus === c.hwnd;
      const caretHere = f.caretShown && f.caretOwner === c.hwnd;
      if (focused) focusedId = view.element.id;
      // A control that shows what it showed before is left alone.
      if (!view.dirty && focused === view.focused && caretHere === view.caretHere) continue;
      view.dirty = false;
      view.focused = focused;
      view.caretHere = caretHere;
      const e = view.element;
      place(e, c.x, c.y, c.w, c.h);
      const flags = (c.visible ? 1 : 0) | (c.enabled ? 2 : 0) | (focused ? 4 : 0);
      if (flags !== view.flags) {
        view.flags = flags;
        e.hidden = !c.visible;
        e.classList.toggle("disabled", !c.enabled);
        e.setAttribute("aria-disabled", c.enabled ? "false" : "true");
        e.classList.toggle("focused", focused);
        e.dataset.focused = focused ? "yes" : "no";
      }
      switch (view.kind) {
        case "field":
          drawField(view, c, focused, caretHere);
          break;
        case "ruler":
          drawRuler(view, c);
          break;
        case "combo":
          drawCombo(view, c);
          break;
        case "check":
          view.mark.textContent = c.check === 1 ? "\u2714" : c.check === 2 ? "\u25a0" : "";
          e.setAttribute("aria-checked", c.check === 1 ? "true" : c.check === 2 ? "mixed" : "false");
          if (view.text !== c.text) mnemonicText(view.name, c.text);
          break;
        case "group":
        case "button":
          if (view.text !== c.text) mnemonicText(view.name, c.text);
          e.classList.toggle("pushed", !!c.pushed);
          e.classList.toggle("default", view.kind === "button" && (c.style & BS_TYPEMASK) === BS_DEFPUSHBUTTON);
          break;
        default:
          if (view.text !== c.text) {
            if (view.kind === "label") mnemonicText(e, c.text);
            else e.textContent = c.text;
            const align = c.style & SS_TYPEMASK;
            e.classList.toggle("centre", align === SS_CENTER);
            e.classList.toggle("right", align === SS_RIGHT);
          }
      }
      view.text = c.text;
    }
    labelFields(s);
    if (focusedId !== keys.activeId) {
      keys.activeId = focusedId;
      if (focusedId) keys.setAttribute("aria-activedescendant", focusedId);
      else keys.removeAttribute("aria-activedescendant");
    }
    // The menu, beeps and help calls are part of the window's own state: new only with it.
    if (s.frame) {
      drawMenu(f.menu);
      if (beepsSeen >= 0 && f.beeps > beepsSeen) beep();
      beepsSeen = f.beeps;
      if (helpSeen >= 0 && f.help.length > helpSeen) {
        const call = f.help[f.help.length - 1];
        if (call[1] === HH_DISPLAY_TOPIC) openHelp(call[0]);
      }
      helpSeen = f.help.length;
    }
    if (s.copied !== undefined) copyOut(s.copied);
  }

  // The edit control's menu, where the right button opened it. The platform takes its keys (the
  // arrows, Enter, an item's letter, Escape); any click closes it.
  let menuElement = null, menuShown = "";
  function drawMenu(entries) {
    const shown = JSON.stringify(entries);
    if (shown === menuShown) return;
    menuShown = shown;
    if (!menuElement) {
      menuElement = document.createElement("div");
      menuElement.className = "menu";
      menuElement.setAttribute("role", "menu");
      client.appendChild(menuElement);
    }
    menuElement.hidden = !entries.length;
    menuElement.textContent = "";
    menuElement.style.left = menuAt[0] + "px";
    menuElement.style.top = menuAt[1] + "px";
    for (const [text, enabled, highlighted] of entries) {
      const item = document.createElement("div");
      item.className = "item" + (enabled ? "" : " disabled") + (highlighted ? " highlighted" : "");
      item.setAttribute("role", "menuitem");
      item.setAttribute("aria-disabled", enabled ? "false" : "true");
      mnemonicText(item, text);
      menuElement.appendChild(item);
    }
  }

  // Each field is named by the label to its left and the group it is in ("Signed Hex :").
  let labelled = false;
  function labelFields(s) {
    if (labelled) return;
    labelled = true;
    const all = s.controls.map((c) => ({ c: c, view: views.get(c.hwnd) }));
    for (const f of all) {
      if (f.view.kind !== "field" && f.view.kind !== "combo" && f.view.kind !== "box") continue;
      let best = null;
      for (const l of all) {
        if (l.view.kind !== "label") continue;
        const sameRow = Math.abs((l.c.y + l.c.h / 2) - (f.c.y + f.c.h / 2)) < 8;
        if (sameRow && l.c.x + l.c.w <= f.c.x + 2 && (!best || l.c.x > best.c.x)) best = l;
      }
      const ids = [];
      for (const g of all) {
        if (g.view.kind === "group" && f.c.x >= g.c.x && f.c.y >= g.c.y &&
            f.c.x + f.c.w <= g.c.x + g.c.w && f.c.y + f.c.h <= g.c.y + g.c.h) {
          ids.push(g.view.name.id);
        }
      }
      if (best) ids.push(best.view.element.id);
      if (ids.length) f.view.element.setAttribute("aria-labelledby", ids.join(" "));
    }
  }

  // The window's picture that the page was loaded with makes way for the program's first drawing.
  let pictureShown = true;
  // When the page first and last drew the window, for the benchmarks (scripts/bench-web).
  module.vantrelDraw = (json) => {
    if (pictureShown) client.textContent = "";
    draw(JSON.parse(json));
    const now = performance.now();
    if (pictureShown) window.benchFirstDraw = now;
    pictureShown = false;
    window.benchLastDraw = now;
  };

  // The program starts once the browser has painted the window's first picture. The keys go to
  // the window from the start: what is typed, clicked or pasted before the program runs waits in
  // the queue for it.
  keys.focus({ preventScroll: true });
  let started = false;
  function start() {
    if (started) return;
    started = true;
    // The input waiting for the program, for the page's checks.
    document.body.dataset.waitingAtStart = String(queue.length);
    // The module's bytes are in the page as base64, in an element that is not a script the
    // browser runs; they are decoded by the browser's own decoder where it has one.
    const moduleBytes = $("module-bytes");
    const base64 = moduleBytes.textContent.trim();
    moduleBytes.remove();
    if (typeof Uint8Array.fromBase64 === "function") {
      module.wasmBinary = Uint8Array.fromBase64(base64);
    } else {
      const decoded = atob(base64);
      module.wasmBinary = new Uint8Array(decoded.length);
      for (let i = 0; i < decoded.length; ++i) module.wasmBinary[i] = decoded.charCodeAt(i);
    }
    startVantrel(module);
  }
  // After the frame that paints the page; a page that is not painted (a tab behind others)
  // starts all the same.
  requestAnimationFrame(() => setTimeout(start, 0));
  setTimeout(start, 500);
})();
