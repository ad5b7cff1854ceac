// The browser's input for the program: keys by their virtual key or as the characters they type,
// characters that come without a key, Shift held over the keys and clicks between its press and
// its release, the mouse's buttons and drags at their pixel in the window, the right click that
// opens the fields' menu, the close box, and the keys kept on the page's input element.
// Owns: shiftHeld, modifiers, releaseShift, virtualKey, point, buttonDown, menuAt.
// Uses: program.js (Kind, modifier bits, elements, push, event, queue), clipboard.js
// (pasteFromKey, readClipboardInto), help.js (helpOpen, closeHelp), focus.js (focusKeys,
// restoreKeys).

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
  // Ctrl+V and Shift+Insert go to the program with the browser's clipboard (clipboard.js).
  if ((vk === 86 && held === Control) || (vk === 45 && held === Shift)) {
    pasteFromKey(vk, m);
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
keys.addEventListener("focusout", (e) => { if (!keys.contains(e.relatedTarget)) releaseShift(); });

// Characters that come without a key of their own: from an input method, a dead key, a
// virtual keyboard.
keys.addEventListener("compositionend", (e) => {
  if (e.data) push(event(Kind.Text, [], e.data));
  restoreKeys();
});
keys.addEventListener("input", (e) => {
  if (!e.isComposing && e.inputType === "insertText" && e.data) push(event(Kind.Text, [], e.data));
  if (!e.isComposing) restoreKeys();
});

function point(e) {
  const r = client.getBoundingClientRect();
  const scaleX = r.width / (client.offsetWidth || 1), scaleY = r.height / (client.offsetHeight || 1);
  return [Math.floor((e.clientX - r.left) / scaleX), Math.floor((e.clientY - r.top) / scaleY)];
}
let buttonDown = false;
windowElement.addEventListener("mousedown", (e) => {
  e.preventDefault();
  focusKeys();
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
  // The edit control's menu pastes the platform's clipboard, which the browser's may fill
  // first: the input that follows waits for it, so that it reaches the menu in order.
  const right = event(Kind.RightClick, [p[0], p[1], 0]);
  right.pending = true;
  push(right);
  readClipboardInto(right);
});
window.addEventListener("focus", () => { if (!helpOpen) focusKeys(); });
document.addEventListener("mousedown", (e) => {
  if (!helpOpen && !windowElement.contains(e.target) && e.target.tagName !== "BUTTON") {
    e.preventDefault();
    focusKeys();
  }
});
$("close-box").addEventListener("click", () => push(event(Kind.Close)));
