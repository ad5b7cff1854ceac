// The browser's focus on the control that the program has focused, so that assistive technology
// sees that control as focused: a field's own text box (holding the field's text and selection
// as the program shows them), a check box's, the button's or the Format list's element, the
// fields' menu while it is open; their keys come to the client area (program.js's keys).
// Owns: keysElement, composing, focusKeys, followFocus, atNextFrame, showInField, writeBox,
// restoreKeys.
// Uses: program.js (client, framesPending, settle), help.js (helpOpen), draw.js (views, frame),
// announce.js (announce).

// The element that has the keys, as the last drawing left it (before it, the first picture's
// focused field).
let keysElement = null;
// While an input method composes in a field's text box, the box keeps what it has.
let composing = false;
client.addEventListener("compositionstart", () => { composing = true; });
client.addEventListener("compositionend", () => { composing = false; });
// The client area itself has the keys while the program has focused no control.
client.tabIndex = -1;

function focusKeys() {
  const e = keysElement || client.querySelector("[data-focused=yes] .keys") || client;
  if (document.activeElement !== e) e.focus({ preventScroll: true });
}

// After a drawing: the keys go to `element`, unless the person has them elsewhere (the help page,
// the close box or another part of the page that a screen reader moved to).
function followFocus(element) {
  keysElement = element;
  const active = document.activeElement;
  if (!helpOpen && (!active || active === document.body || client.contains(active))) focusKeys();
}

// After a drawing, at the next frame before it is laid out: the fields' text boxes are written
// and what changed is said (announce.js). A new text in the focused box makes the browser lay
// the page out at once (to place the caret for input methods), and the frame lays it out after
// the drawing anyway; several drawings in a frame are said as one.
const boxesToWrite = new Set();
let frameAsked = false;
function atNextFrame() {
  if (frameAsked) return;
  frameAsked = true;
  ++framesPending;
  requestAnimationFrame(() => {
    frameAsked = false;
    for (const view of boxesToWrite) writeBox(view);
    boxesToWrite.clear();
    announce(frame);
    --framesPending;
    settle();
  });
}

// A field's text box holds its text and, while the field has the focus, its selection and, at
// the selection's moving end, its caret.
function showInField(view) {
  boxesToWrite.add(view);
  atNextFrame();
}
function writeBox(view) {
  const input = view.input, c = view.data;
  if (composing && input === document.activeElement) return;
  if (view.inputText !== c.text) {
    view.inputText = c.text;
    input.value = c.text;
  }
  if (!view.focused) return;
  const backward = c.caret === c.selStart && c.selStart !== c.selEnd;
  input.setSelectionRange(c.selStart, c.selEnd, backward ? "backward" : "forward");
}

// What an input method or an on-screen keyboard left in the focused field's box has gone to the
// program as characters: the box shows the program's text and selection again.
function restoreKeys() {
  const input = document.activeElement;
  for (const view of views.values()) {
    if (view.input === input) {
      view.inputText = null;
      composing = false;
      writeBox(view);
    }
  }
}
