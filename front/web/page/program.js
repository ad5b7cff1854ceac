// The page's side of the converter, first of the files that the build joins into the page's one
// script (front/web/CMakeLists.txt names them in order; they share one function's names). Nothing
// here decides what the window does; the program does.
// This one is the page's link with the program: the module object that the glue is started with
// and its calls (front/web/web.cpp), the queue of input events that the program's idle handler
// empties, the settling that drivers wait for, the closed window and the failed start.
// Owns: Kind, Shift/Control/Alt, $ and the page's elements (windowElement, caption, client,
// keys: the client area, where the keys come from the focused control's element), queue, push,
// release, event, CodePage80, bytesOf, textOfBytes, module, settle, copiesPending,
// framesPending, fail.
// Uses: nothing of the others.

// Event kinds and modifier bits, as front/web/web.cpp reads them.
const Kind = { Key: 1, KeyDown: 2, KeyUp: 3, Text: 4, Paste: 5, Clipboard: 6, MouseDown: 7,
  MouseMove: 8, MouseUp: 9, RightClick: 10, Close: 11, AltText: 12 };
const Shift = 1, Control = 2, Alt = 4;

const $ = (id) => document.getElementById(id);
const windowElement = $("window");
const caption = $("caption");
const client = $("client");
// The keys, characters and clipboard events come from the element that has the focus in the
// client area (page/focus.js).
const keys = client;

// The input that the program's idle handler takes, one event at a time.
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
// The program's code page is the platform's ANSI one, Windows-1252: Latin-1 but for the bytes
// 80 to 9F, which hold these characters (0 where the code page has none, and the byte stands
// for itself).
const CodePage80 = [
  0x20ac, 0, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
  0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017d, 0,
  0, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
  0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0, 0x017e, 0x0178];
const CodePageBytes = new Map(CodePage80.map((c, i) => [c, 0x80 + i]).filter(([c]) => c !== 0));
// One byte a character, as the platform's conversion to the code page makes it: a character that
// it does not hold becomes '?'.
function bytesOf(text) {
  const chars = Array.from(text);
  const bytes = new Uint8Array(chars.length);
  for (let i = 0; i < chars.length; ++i) {
    const c = chars[i].codePointAt(0);
    bytes[i] = CodePageBytes.get(c) || (c <= 0xff ? c : 0x3f);
  }
  return bytes;
}
// The program's text, whose characters are its bytes (the descriptions carry each byte as the
// character of that number), as the platform gives it to another program: the bytes 80 to 9F
// as the code page's characters.
function textOfBytes(text) {
  return text.replace(/[\u0080-\u009f]/g, (c) => {
    const mapped = CodePage80[c.charCodeAt(0) - 0x80];
    return mapped !== 0 ? String.fromCharCode(mapped) : c;
  });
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
// Work that the page does at the next frame (page/focus.js).
let framesPending = 0;
function settle() {
  if (waiting && !queue.length && !copiesPending && !framesPending) {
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
$("reopen").addEventListener("click", () => location.reload());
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
