// Each control of the window as an element: its kind and role from its class and style, its
// place, and how a field (its text, selection and caret), a ruler, the Format list
// and a text with its mnemonic are drawn.
// Owns: the stand-in's metrics and style bits, mnemonicText, kindOf, makeView, place, advances,
// boundaryX, drawField, drawRuler, drawCombo.
// Uses: program.js (client), focus.js (showInField).

// Stand-in metrics (platform/include/standin.h), in pixels.
const EditTextLeft = 1, EditCharWidth = 6, ComboItemHeight = 13, BorderWidth = 1;
const SpaceAdvance = 3, CaretAdvance = 6;
const WS_BORDER = 0x00800000, ES_READONLY = 0x0800, BS_TYPEMASK = 0x0f, BS_GROUPBOX = 7, BS_DEFPUSHBUTTON = 1,
  BS_PUSHBUTTON = 0, SS_TYPEMASK = 0x1f, SS_CENTER = 1, SS_RIGHT = 2;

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

// A field's role is its text box's (page/focus.js), and a label is plain text; a ruler's ticks
// only line up with the binary digits that the field itself holds, so it is hidden from
// assistive technology, and the boxes are read when asked, not at each change (the weight one
// changes at each move of the caret).
const Roles = { combo: "combobox", group: "group", button: "button", check: "checkbox", ruler: "img",
  box: "status" };

function makeView(c) {
  const kind = kindOf(c);
  const e = document.createElement("div");
  e.className = "control " + kind;
  e.dataset.control = String(c.id);
  e.id = "control-" + c.hwnd;
  if (Roles[kind]) e.setAttribute("role", Roles[kind]);
  const view = { kind: kind, element: e, text: null, state: "" };
  view.focusElement = e;
  if (kind === "field") {
    // The text in runs: before the selection, the selection and after it (the last two made at
    // the field's first selection).
    view.chars = document.createElement("span");
    view.chars.className = "text";
    view.chars.setAttribute("aria-hidden", "true");
    view.runs = [view.chars.appendChild(document.createTextNode(""))];
    view.shownRuns = ["", "", ""];
    e.appendChild(view.chars);
    view.caret = document.createElement("i");
    view.caret.className = "caret";
    view.caret.hidden = true;
    e.appendChild(view.caret);
    // The field's text box, which has the keys while the field has the focus: unseen, over the
    // drawn field.
    view.input = document.createElement("input");
    view.input.className = "keys";
    view.input.tabIndex = -1;
    view.input.autocomplete = "off";
    view.input.spellcheck = false;
    view.input.setAttribute("autocapitalize", "off");
    view.input.readOnly = (c.style & ES_READONLY) !== 0;
    e.appendChild(view.input);
    view.focusElement = view.input;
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
    e.setAttribute("aria-live", "off");
  } else if (kind === "ruler") {
    e.setAttribute("aria-hidden", "true");
  }
  if (kind === "check" || kind === "button" || kind === "combo") {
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
// (Past the text's end, a digit's width; a tab, of no advance, takes no room.)
const advance = (text, i) => {
  const a = advances[text.charCodeAt(i)];
  return a === undefined ? EditCharWidth : a;
};

// The client x of the boundary before character `position`: the characters stand where the
// stand-in's edit control puts them, each as wide as its advance in the platform's font.
function boundaryX(c, position) {
  let x = EditTextLeft;
  for (let i = 0; i < position; i++) x += advance(c.text, i);
  return x;
}

// A field's text is one run of the window's face, whose advances are the platform's font's
// (page.css), so that each character stands where the program has it; the selection is a run of
// its own, marked. Only a run that changed is written (a read of the element's own text costs as
// much as a write): a key writes a field's text once, where a cell a character cost a write for
// each character that came, went or changed.
function drawField(view, c, focused, caretShown) {
  const e = view.element;
  const key = c.text + "\u0000" + c.selStart + "," + c.selEnd + "," + focused;
  if (key !== view.state) {
    view.state = key;
    const text = c.text;
    const start = Math.min(c.selStart, text.length), end = Math.max(start, Math.min(c.selEnd, text.length));
    // Without a selection the whole text is the first run.
    const parts = start < end ? [text.slice(0, start), text.slice(start, end), text.slice(end)]
      : [text, "", ""];
    if (view.runs.length === 1 && start < end) {
      const selected = view.chars.appendChild(document.createElement("span"));
      selected.className = "sel";
      view.runs.push(selected.appendChild(document.createTextNode("")),
        view.chars.appendChild(document.createTextNode("")));
    }
    for (let i = 0; i < view.runs.length; ++i) {
      if (view.shownRuns[i] !== parts[i]) {
        view.shownRuns[i] = parts[i];
        view.runs[i].data = parts[i];
      }
    }
    if (c.selStart !== view.selStart || c.selEnd !== view.selEnd) {
      view.selStart = c.selStart;
      view.selEnd = c.selEnd;
      e.dataset.selection = c.selStart + " " + c.selEnd;
    }
  }
  if (key !== view.inputState || c.caret !== view.inputCaret) {
    view.inputState = key;
    view.inputCaret = c.caret;
    showInField(view);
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
  // The open list's chosen item is the one that assistive technology reads as it moves.
  if (c.dropped && c.selection >= 0) view.element.setAttribute("aria-activedescendant", list.id + "-" + c.selection);
  else view.element.removeAttribute("aria-activedescendant");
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
    o.id = list.id + "-" + i;
    o.setAttribute("role", "option");
    o.setAttribute("aria-selected", i === c.selection ? "true" : "false");
    o.textContent = item;
    list.appendChild(o);
  });
}
