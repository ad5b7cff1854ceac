// The address carries the window's state in its fragment, both ways. #w=8&z=1&v=FF&f=uhex is the
// width (8, 16 or 32), zero filling (0 or 1), the value, and the field it is typed in (udec, uhex,
// ubin, sdec, shex, sbin: unsigned and signed decimal, hexadecimal and binary); each may be left
// out. Opening such an address, or changing the fragment of the open page, gives the program the
// input that a user would give for it once it waits for input, one step after the other: the
// width chosen in the Format list, zero filling clicked off for the typing, a click into the
// field, the value typed over its text, zero filling clicked on. What the window then shows is
// the program's. The address follows the window (history.replaceState) once what it would say
// has changed and the window has kept it a moment; the window as it starts says nothing. A fragment that is not
// one of these is ignored, with one line on the console.
// Owns: FieldNames, readFragment, applyFragment, followWindow, window.vantrelAddressWritten.
// Uses: program.js (Kind, queue, event, release, wake, module), controls.js (the stand-in's
// metrics), draw.js (views, frame, module.vantrelDraw).

const FieldNames = ["udec", "uhex", "ubin", "sdec", "shex", "sbin"];
const WidthNames = ["8", "16", "32"];
// The characters of each field's notation, as many as the program reads of a field.
const FieldValues = [/^[0-9]{0,14}$/, /^[0-9A-Fa-f]{0,16}$/, /^[01]{0,38}$/,
  /^(?=.{0,14}$)-?[0-9]*$/, /^(?=.{0,16}$)-?[0-9A-Fa-f]*$/, /^(?=.{0,38}$)-?[01]*$/];
const FirstField = 5001, ZeroFillBox = 5011, FormatList = 5009;
const VK_SHIFT = 16, VK_END = 35, VK_BACK = 8;
// The address is written once the window has shown the same state for this long (ms): a write
// costs the browser most of a millisecond, which a key typed meanwhile would wait for, and
// browsers refuse more than a few hundred writes in ten seconds.
const AddressPause = 250;

// The window's state that `hash` asks for: its width (an index of the Format list) and zero
// filling, or -1 where it does not say; its value, or undefined; the field, or -1. Null for no
// fragment, and { bad } naming the part that is not understood.
function readFragment(hash) {
  const text = hash.replace(/^#/, "");
  if (!text) return null;
  const said = {};
  for (const part of text.split("&")) {
    const at = part.indexOf("=");
    const name = part.slice(0, at);
    if (at < 0 || !["w", "z", "v", "f"].includes(name) || name in said) return { bad: part };
    try {
      said[name] = decodeURIComponent(part.slice(at + 1));
    } catch (_) {
      return { bad: part };
    }
  }
  const width = said.w === undefined ? -1 : WidthNames.indexOf(said.w);
  const zero = said.z === undefined ? -1 : ["0", "1"].indexOf(said.z);
  const field = said.f === undefined ? -1 : FieldNames.indexOf(said.f);
  if (width < 0 && said.w !== undefined) return { bad: "w=" + said.w };
  if (zero < 0 && said.z !== undefined) return { bad: "z=" + said.z };
  if (field < 0 && said.f !== undefined) return { bad: "f=" + said.f };
  if (said.v !== undefined && !FieldValues[Math.max(field, 0)].test(said.v)) return { bad: "v=" + said.v };
  return { width: width, zero: zero, value: said.v, field: field };
}

// What the page last drew of the control with this number.
function controlNumbered(id) {
  for (const view of views.values()) if (view.data.id === id) return view.data;
  return null;
}
// The value field that had the focus last, as the program's own active field.
let activeField = 0;

function fragmentOf() {
  const list = controlNumbered(FormatList), box = controlNumbered(ZeroFillBox);
  const field = controlNumbered(FirstField + activeField);
  if (!list || !box || !field) return "";
  const w = WidthNames[list.selection], z = box.check === 1 ? "1" : "0", v = field.text;
  if (w === "32" && z === "0" && v === "" && activeField === 0) return "";
  return "#w=" + w + "&z=" + z + "&v=" + encodeURIComponent(v) + "&f=" + FieldNames[activeField];
}

// A click of the left button at a point of the window's client area, as input.js gives it.
function clickAt(x, y) {
  return [event(Kind.MouseDown, [x, y, 0, 0]), event(Kind.MouseUp, [x, y, 0])];
}
const middleOf = (c) => clickAt(c.x + (c.w >> 1), c.y + (c.h >> 1));

// The input for `state`, as steps: each step makes its input from the window as the program
// has drawn it once the input of the step before has been handled.
function stepsFor(state) {
  let zeroFillOff = false;
  const field = () => controlNumbered(FirstField + Math.max(state.field, 0));
  const zeroFill = () => controlNumbered(ZeroFillBox).check === 1;
  return [
    () => {
      const list = controlNumbered(FormatList);
      return state.width >= 0 && list.selection !== state.width && !list.dropped ? middleOf(list) : [];
    },
    () => {
      // The item where the opened list draws it.
      const list = controlNumbered(FormatList);
      if (state.width < 0 || !list.dropped) return [];
      return clickAt(list.x + (list.w >> 1), list.y + list.h + BorderWidth +
        state.width * ComboItemHeight + (ComboItemHeight >> 1));
    },
    () => {
      // The value is typed without zero filling, each digit where it is typed.
      zeroFillOff = state.value !== undefined && zeroFill();
      return zeroFillOff ? middleOf(controlNumbered(ZeroFillBox)) : [];
    },
    () => {
      if (state.field < 0 && state.value === undefined) return [];
      const c = field();
      return clickAt(c.x + BorderWidth + EditTextLeft, c.y + (c.h >> 1));
    },
    () => {
      // Over the whole of the field's text: Shift+End from the caret that the click put at 0.
      if (state.value === undefined) return [];
      const text = field().text;
      const typed = text ? [event(Kind.KeyDown, [VK_SHIFT]), event(Kind.Key, [VK_END, 0]),
        event(Kind.KeyUp, [VK_SHIFT])] : [];
      if (state.value) typed.push(event(Kind.Text, [], state.value));
      else if (text) typed.push(event(Kind.Key, [VK_BACK, 0]));
      return typed;
    },
    () => {
      const wanted = state.zero >= 0 ? state.zero === 1 : zeroFillOff;
      return (state.zero >= 0 || zeroFillOff) && wanted !== zeroFill() ? middleOf(controlNumbered(ZeroFillBox)) : [];
    },
    () => {
      addressApplying = false;
      addressFollowed = null;
      return [];
    },
  ];
}

// The steps wait in the input queue, each until what is before it has been handled and drawn.
let addressApplying = false;
function takeSteps() {
  while (queue.length && queue[0].step) queue.unshift(...queue.shift().step());
}
// The fragment of the address applied: at the program's first drawing, before any input that
// came earlier (at the front of the queue), later after it.
function applyFragment(first) {
  const state = readFragment(location.hash);
  if (!state || state.bad !== undefined) {
    if (state) {
      console.warn("The address's fragment " + location.hash + " is ignored at \"" + state.bad + "\": it is " +
        "not w=8|16|32, z=0|1, v=VALUE and f=udec|uhex|ubin|sdec|shex|sbin, each at most once, joined by &");
    }
    addressFollowed = null;
    return;
  }
  addressApplying = true;
  const steps = stepsFor(state).map((step) => ({ kind: 0, numbers: [], bytes: null, pending: true, step: step }));
  if (first) {
    queue.unshift(...steps);
  } else {
    queue.push(...steps);
    // The program waits with nothing before the steps: the first is made now.
    if (wake && queue[0] === steps[0]) {
      takeSteps();
      release();
      followWindow();
    }
  }
}

// What the address is to say of the window as last drawn, and the writing of it, once the window
// has kept it for AddressPause.
let addressFollowed = null, addressTimer = null;
function followWindow() {
  if (addressApplying) return;
  const fragment = fragmentOf();
  if (fragment === addressFollowed) return;
  addressFollowed = fragment;
  clearTimeout(addressTimer);
  addressTimer = setTimeout(writeAddress, AddressPause);
}
function writeAddress() {
  addressTimer = null;
  if (addressApplying) return;
  const fragment = addressFollowed;
  if (location.hash !== fragment) {
    history.replaceState(history.state, "", fragment || location.pathname + location.search);
  }
  addressWaiters.splice(0).forEach((resolve) => resolve());
}
// Resolved once the address says what the window shows, with no writing of it waiting: for the
// page's checks, after the page has settled.
const addressWaiters = [];
window.vantrelAddressWritten = () => new Promise((resolve) => {
  if (addressTimer || addressApplying) addressWaiters.push(resolve);
  else resolve();
});

let addressDrawn = false;
const drawWindow = module.vantrelDraw;
module.vantrelDraw = (json) => {
  drawWindow(json);
  if (!frame.window) return;
  const focused = views.get(frame.focus);
  const id = focused ? focused.data.id : 0;
  if (id >= FirstField && id < FirstField + FieldNames.length) activeField = id - FirstField;
  if (!addressDrawn) {
    addressDrawn = true;
    applyFragment(true);
  }
  takeSteps();
  followWindow();
};
window.addEventListener("hashchange", () => {
  if (addressDrawn) applyFragment(false);
});
