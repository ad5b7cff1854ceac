// The window that the program describes after each message it has handled: the description
// (JSON, with the controls that changed) put onto the views, the window's own state (caption,
// size, focus, attributes for the checks), the fields' menu, the fields' names for the
// accessibility tree, and the beeps, help calls and copies that came with it.
// Owns: views, frame, drawFrame, draw, drawMenu, menuElement, menuPlace, keepInView, labelFields,
// module.vantrelDraw.
// Uses: program.js (elements, module), controls.js (makeView, place, advances, mnemonicText, the
// style bits, the drawing of fields, rulers and lists), beep.js (beep),
// help.js (openHelp), clipboard.js (copyOut), focus.js (followFocus, atNextFrame).

const HH_DISPLAY_TOPIC = 0;

const views = new Map(); // window handle -> view
let beepsSeen = -1, helpSeen = -1;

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
  let focusedView = null;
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
    if (focused) focusedView = view;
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
      if (view.input) view.input.setAttribute("aria-disabled", c.enabled ? "false" : "true");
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
  // The menu, beeps and help calls are part of the window's own state: new only with it.
  if (s.frame) {
    drawMenu(f.menu, f.menuRect);
    if (beepsSeen >= 0 && f.beeps > beepsSeen) beep();
    beepsSeen = f.beeps;
    if (helpSeen >= 0 && f.help.length > helpSeen) {
      const call = f.help[f.help.length - 1];
      if (call[1] === HH_DISPLAY_TOPIC) openHelp(call[0]);
    }
    helpSeen = f.help.length;
  }
  if (s.copied !== undefined) copyOut(s.copied);
  // The open menu has the keys, as the platform's menu has them.
  followFocus(menuElement && !menuElement.hidden ? menuElement : focusedView ? focusedView.focusElement : client);
  atNextFrame();
}

// The open menu (a field's, or the window's system menu) where the program's platform lays it
// out: its rectangle and each item's, in the client area's pixels, kept in the viewport. The
// platform takes its keys (the arrows, Enter, an item's letter, Escape) and the pointer over it
// (input.js's point maps a pixel of the menu as drawn onto the program's menu).
let menuElement = null, menuShown = "", menuPlace = [0, 0];
function drawMenu(entries, rect) {
  const shown = JSON.stringify([entries, rect]);
  if (shown === menuShown) return;
  menuShown = shown;
  if (!menuElement) {
    menuElement = document.createElement("div");
    menuElement.className = "menu";
    menuElement.setAttribute("role", "menu");
    menuElement.tabIndex = -1;
    client.appendChild(menuElement);
  }
  menuElement.hidden = !entries.length;
  menuElement.textContent = "";
  menuElement.removeAttribute("aria-activedescendant");
  if (entries.length) menuPlace = [rect[0], rect[1]];
  menuElement.style.left = menuPlace[0] + "px";
  menuElement.style.top = menuPlace[1] + "px";
  if (!entries.length) return;
  menuElement.style.width = rect[2] - rect[0] + "px";
  menuElement.style.height = rect[3] - rect[1] + "px";
  entries.forEach(([text, enabled, highlighted, separator, , top, , bottom], i) => {
    const item = document.createElement("div");
    item.style.height = item.style.lineHeight = bottom - top + "px";
    if (separator) {
      item.className = "separator";
      item.setAttribute("role", "separator");
    } else {
      item.className = "item" + (enabled ? "" : " disabled") + (highlighted ? " highlighted" : "");
      item.id = "menu-item-" + i;
      if (highlighted) menuElement.setAttribute("aria-activedescendant", item.id);
      item.setAttribute("role", "menuitem");
      item.setAttribute("aria-disabled", enabled ? "false" : "true");
      // "&Close\tAlt+F4": the item's text, and its key at the right.
      const [label, key] = text.split("\t");
      mnemonicText(item, label);
      if (key) {
        const k = document.createElement("span");
        k.className = "key";
        k.textContent = key;
        item.appendChild(k);
      }
    }
    menuElement.appendChild(item);
  });
  keepInView(menuElement, menuPlace);
}

// A menu at `at` that would stand out past the viewport's right or bottom edge is moved left and
// up by as much, as the platform keeps a menu on the screen (a narrow viewport draws it larger).
function keepInView(e, at) {
  const r = e.getBoundingClientRect(), c = client.getBoundingClientRect();
  const unit = c.width / (client.offsetWidth || 1);
  const view = document.documentElement;
  const dx = Math.ceil(Math.max(0, r.right - view.clientWidth) / unit);
  const dy = Math.ceil(Math.max(0, r.bottom - view.clientHeight) / unit);
  if (dx) e.style.left = Math.max(0, at[0] - dx) + "px";
  if (dy) e.style.top = Math.max(0, at[1] - dy) + "px";
}

// Each field is named by the label to its left and the group it is in ("Signed Hex :"); the mode
// box has no label of its own (the one to its left is the weight box's).
const Names = { 5014: "Insert or overwrite mode" };
let labelled = false;
function labelFields(s) {
  if (labelled) return;
  labelled = true;
  const all = s.controls.map((c) => ({ c: c, view: views.get(c.hwnd) }));
  for (const f of all) {
    if (f.view.kind !== "field" && f.view.kind !== "combo" && f.view.kind !== "box") continue;
    if (Names[f.c.id]) {
      f.view.element.setAttribute("aria-label", Names[f.c.id]);
      continue;
    }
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
    if (ids.length) f.view.focusElement.setAttribute("aria-labelledby", ids.join(" "));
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
