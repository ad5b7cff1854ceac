// What the input changed, said once the program has handled it, for screen readers: the other
// fields' values and the options that it changed, in one polite announcement, and the overflow
// as an alert, once. The focused control is read as such by the screen reader, and the weight
// readout, which follows the caret, only when asked.
// Owns: Spoken, spoken, announce (and the words last said).
// Uses: program.js ($, queue), draw.js (views), focus.js (keysElement).

// The controls whose changes are said, in this order: the decimal and hexadecimal fields (the
// binary ones spell out the hexadecimal ones' bits, too long to hear after each key; they are
// read when they have the focus), the check boxes, the Format list and the mode box.
const Spoken = [5001, 5002, 5004, 5005, 5011, 5008, 5009, 5014];
const said = $("said"), alerted = $("alerted");
// The spoken controls' views, names and what each showed when last said (from the first
// drawing on), and the caption without an overflow.
let spoken = null, plainCaption = null;

// A control's name as its label gives it, without the label's colon.
function spokenName(view) {
  const e = view.focusElement;
  const ids = e.getAttribute("aria-labelledby");
  const name = ids ? ids.split(" ").map((id) => $(id).textContent).join(" ") : e.getAttribute("aria-label") || "";
  return name.replace(/:/g, " ").replace(/\s+/g, " ").trim();
}
function spokenState(view) {
  const c = view.data;
  if (view.kind === "check") return c.check === 1 ? "checked" : c.check === 2 ? "mixed" : "not checked";
  return c.text === "" ? "empty" : c.text;
}

function say(element, text) {
  // The same words again are words that changed all the same.
  element.textContent = element.textContent === text ? text + "\u00a0" : text;
}

// At the frame after a drawing, once the program has handled all the input: what it changed
// since the last time.
function announce(f) {
  if (queue.length) return;
  if (plainCaption === null) plainCaption = f.caption;
  if (f.caption === plainCaption) {
    if (alerted.textContent) alerted.textContent = "";
  } else if (!alerted.textContent) {
    const words = f.caption.startsWith(plainCaption) ? f.caption.slice(plainCaption.length) : f.caption;
    alerted.textContent = words.replace(/[^\w ]+/g, " ").trim() || f.caption;
  }
  if (!spoken) {
    const byId = new Map();
    for (const view of views.values()) byId.set(view.data.id, view);
    spoken = Spoken.filter((id) => byId.has(id)).map((id) => {
      const view = byId.get(id);
      return { view: view, name: spokenName(view), state: spokenState(view) };
    });
    return;
  }
  let words = "";
  for (const s of spoken) {
    const state = spokenState(s.view);
    if (state === s.state) continue;
    s.state = state;
    if (s.view.focusElement !== keysElement) words += (words ? ", " : "") + s.name + " " + state;
  }
  if (words) say(said, words);
}
