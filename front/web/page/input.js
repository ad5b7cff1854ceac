// The browser's input for the program: keys by their virtual key or as the characters they type,
// letters by the letter they type on the person's layout, Cmd+C/X/V as the Windows keys that copy,
// cut and paste, characters and edits that come without a key, Shift held over the keys and
// clicks between its press and its release, the mouse's buttons and drags at their pixel in the
// window (over the open Format list where a narrow viewport draws it larger, and over the open
// menu), the right click that opens the fields' menu, the close box, and the keys kept on the page's input element.
// Owns: shiftHeld, modifiers, releaseShift, mac, layoutMap, layoutCharacter, virtualKey,
// commandKey, giveEdit, editGiven, point, buttonDown.
// Uses: program.js (Kind, modifier bits, elements, push, event, queue), draw.js (menuElement,
// menuPlace), clipboard.js (pasteFromKey, readClipboardInto), help.js (helpOpen, closeHelp),
// focus.js (focusKeys, restoreKeys).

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

// Virtual keys of the keys that do not type a character, and of the keys other than letters by
// their place on a US keyboard (for Control and Alt with them).
const Named = { Backspace: 8, Tab: 9, Enter: 13, Pause: 19, Escape: 27, PageUp: 33, PageDown: 34,
  End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Insert: 45,
  Delete: 46, ContextMenu: 93, Clear: 12 };
const Codes = { Space: 32, Minus: 189, Equal: 187, BracketLeft: 219, BracketRight: 221,
  Backslash: 220, Semicolon: 186, Quote: 222, Backquote: 192, Comma: 188, Period: 190,
  Slash: 191, NumpadMultiply: 106, NumpadAdd: 107, NumpadSubtract: 109, NumpadDecimal: 110,
  NumpadDivide: 111, NumpadEnter: 13 };
// What the US keyboard's keys other than letters type at each place, without and with Shift.
const UsCharacters = { Digit1: "1!", Digit2: "2@", Digit3: "3#", Digit4: "4$", Digit5: "5%",
  Digit6: "6^", Digit7: "7&", Digit8: "8*", Digit9: "9(", Digit0: "0)", Minus: "-_", Equal: "=+",
  BracketLeft: "[{", BracketRight: "]}", Backslash: "\\|", Semicolon: ";:", Quote: "'\"",
  Backquote: "`~", Comma: ",<", Period: ".>", Slash: "/?", Space: "  " };
const Ignored = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "CapsLock",
  "NumLock", "ScrollLock", "Dead", "Process", "Unidentified", "Compose"]);

// Option on a Mac types characters of its own (Option+Z is an omega), where Alt on Windows and
// Linux leaves the key's character as it is.
const mac = /^(Mac|iP)/.test(navigator.platform || "");
// The character that each key types on the person's layout, by its code, where the browser tells
// it (navigator.keyboard, not in every browser): read at the start and when the page gets the
// keys again, as the layout may have been switched meanwhile.
let layoutMap = null;
function readLayout() {
  try {
    navigator.keyboard.getLayoutMap().then((map) => { layoutMap = map; }, () => {});
  } catch (_) { /* no layout from this browser */ }
}
if (navigator.keyboard && navigator.keyboard.getLayoutMap) {
  readLayout();
  window.addEventListener("focus", readLayout);
}

// The character that the key of `e` types on the person's layout with the modifiers that change
// characters there (Shift, AltGr), as Windows translates a key with Alt or Ctrl held: the key's
// own, or for a key that Option changed, the layout's letter for it; null where it is not known.
function layoutCharacter(e) {
  if (!(mac && e.altKey)) return Array.from(e.key).length === 1 ? e.key : null;
  const base = layoutMap && layoutMap.get(e.code);
  if (!base || !/^[a-z]$/.test(base)) return null;
  return e.shiftKey ? base.toUpperCase() : base;
}

// The virtual key of `e`. As Windows maps a Latin layout, a letter's key is the letter's virtual
// key wherever the layout has it (VK_Z is the key that types "z": the key of Y on a German
// keyboard, the one of W on a French one, of B on Dvorak); the key of no Latin letter (a digit,
// a Cyrillic letter) goes by its place.
function virtualKey(e, typed) {
  const code = e.code || "";
  let m;
  if (typed && /^[a-zA-Z]$/.test(typed)) return typed.toUpperCase().charCodeAt(0);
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

// A Mac has no Insert key: Cmd+C, Cmd+X and Cmd+V are the program's Ctrl+Insert, Shift+Delete
// and Shift+Insert (Ctrl+C and Ctrl+V stay the program's own, as on Windows). The other Cmd keys
// are the browser's.
function commandKey(e, vk) {
  if (e.ctrlKey || e.altKey || e.shiftKey) return;
  if (vk === 86) {
    // The browser's paste event brings the text (clipboard.js).
    pasteFromKey(45, Shift);
  } else if (vk === 67 || vk === 88) {
    e.preventDefault();
    push(event(Kind.Key, vk === 67 ? [45, Control] : [46, Shift]));
  }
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
  // On a Mac, Option makes some letters' keys dead keys: with Option they are Alt+letter still.
  const deadOption = mac && e.altKey && e.key === "Dead";
  if (e.isComposing || e.keyCode === 229 || (Ignored.has(e.key) && !deadOption)) return;
  const m = modifiers(e);
  const held = m | (e.shiftKey && shiftHeld ? Shift : 0);
  const typed = layoutCharacter(e);
  const vk = virtualKey(e, typed);
  if (e.metaKey) {
    commandKey(e, vk);
    return;
  }
  // Ctrl+V and Shift+Insert go to the program with the browser's clipboard (clipboard.js).
  if ((vk === 86 && held === Control) || (vk === 45 && held === Shift)) {
    pasteFromKey(vk, m);
    return;
  }
  if (typed && !(m & (Control | Alt))) {
    e.preventDefault();
    push(event(Kind.Text, [], typed));
    return;
  }
  // With Alt, Windows gives the character that the key types on the layout (Alt changes none),
  // which the accelerators are: where the stand-in's US key of that place types another (the
  // French keyboard's top row, whose digits need Shift; a Cyrillic letter), it goes as that
  // character typed with Alt.
  if (typed && (held & (Control | Alt)) === Alt && !/^[a-zA-Z]$/.test(typed) &&
      !/^Numpad/.test(e.code) && (UsCharacters[e.code] || "")[held & Shift ? 1 : 0] !== typed) {
    e.preventDefault();
    push(event(Kind.AltText, [m], typed));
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

// Characters and edits that come without a key of their own (key 229 or "Unidentified"): from an
// input method, a dead key, an on-screen keyboard. An edit goes to the program as the keys that
// make it on Windows; the browser's own editing never acts.
keys.addEventListener("compositionend", (e) => {
  if (e.data) push(event(Kind.Text, [], e.data));
  restoreKeys();
});
const EditKeys = { deleteContentBackward: 8, deleteContentForward: 46, insertLineBreak: 13,
  insertParagraph: 13 };
function giveEdit(e) {
  const data = e.data || (e.dataTransfer ? e.dataTransfer.getData("text/plain") : "");
  if (e.inputType === "insertText" || e.inputType === "insertReplacementText") {
    if (data) push(event(Kind.Text, [], data));
  } else if (e.inputType === "insertFromPaste") {
    // As a paste from the browser's own menu (clipboard.js): Shift+Insert with the text.
    push(event(Kind.Paste, [45, Shift, 1], data));
  } else if (EditKeys[e.inputType]) {
    push(event(Kind.Key, [EditKeys[e.inputType], 0]));
  }
}
// The edit is taken from beforeinput, which comes also where the box has nothing to delete.
// Where it could not be refused, its input event follows in the same task and is not given
// again; a browser without beforeinput gives the input event alone.
let editGiven = null;
keys.addEventListener("beforeinput", (e) => {
  if (e.isComposing || helpOpen) return;
  if (e.cancelable) e.preventDefault();
  giveEdit(e);
  editGiven = e.inputType;
  setTimeout(() => { editGiven = null; }, 0);
});
keys.addEventListener("input", (e) => {
  if (e.isComposing) return;
  if (editGiven !== e.inputType) giveEdit(e);
  editGiven = null;
  restoreKeys();
});

// The window's pixel under the pointer, through the window's scale (fit.js). Over the open
// Format list, which a narrow viewport draws larger than the window (page.css), the list's own
// pixel in the window, so that a tap on an item is a click on the program's item.
function pixelIn(element, r, e) {
  const scaleX = r.width / (element.offsetWidth || 1), scaleY = r.height / (element.offsetHeight || 1);
  return [Math.floor((e.clientX - r.left) / scaleX), Math.floor((e.clientY - r.top) / scaleY)];
}
function point(e) {
  // Over the open menu, which may be drawn larger or moved into the viewport: the menu's own pixel
  // where the program has it.
  if (menuElement && !menuElement.hidden) {
    const r = menuElement.getBoundingClientRect();
    if (e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom) {
      const p = pixelIn(menuElement, r, e);
      return [menuPlace[0] + p[0], menuPlace[1] + p[1]];
    }
  }
  const list = document.documentElement.classList.contains("narrow") && client.querySelector(".list:not([hidden])");
  if (list) {
    const r = list.getBoundingClientRect();
    if (e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom) {
      const p = pixelIn(list, r, e);
      return [list.offsetLeft + p[0], list.offsetTop + p[1]];
    }
  }
  return pixelIn(client, client.getBoundingClientRect(), e);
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
// The pointer's moves while a button is down, and over the open menu, whose item under it the
// platform highlights.
const overMenu = (e) => menuElement && !menuElement.hidden && menuElement.contains(e.target);
window.addEventListener("mousemove", (e) => {
  if (!buttonDown && !overMenu(e)) return;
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
client.addEventListener("contextmenu", (e) => {
  e.preventDefault();
  const p = point(e);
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
