// Plays the scenario files against the page in a headless browser (browser.js: Chromium, or
// Firefox with VANTREL_BROWSER=firefox): each step becomes the browser's own keyboard and mouse
// events (and the browser's clipboard for a paste), and each expectation is read from what the
// page shows.
//
//   node tests/web/scenarios.js PAGE-URL SCENARIO-FOLDER [--host DIFFERENTIAL] [--known FILE | --until FILE] [NAME...]
//
// With --host, the records of `record` steps are compared with the stand-in's own, from
// `DIFFERENTIAL host FILE`. With --known, FILE (tests/web/known-gaps.txt, known-gaps.js) names
// what the page cannot show in this browser: steps, one a line as "NAME.txt:LINE reason", where
// a failure is counted apart as a known difference (an entry whose step passes, or that names no
// scenario of the folder, fails the run until it is removed). With --until, the random stories,
// whose steps cannot be listed, are played up to the first line that an `until` entry matches.
"use strict";
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const { launch, browserName, grantClipboard, doubleClick, answersWithin } = require("./browser.js");
const { withVersion } = require("./version.js");
const { knownGaps } = require("./known-gaps.js");
const { characterBoxes } = require("./field-text.js");

const Controls = { udec: 5001, uhex: 5002, ubin: 5003, sdec: 5004, shex: 5005, sbin: 5006,
  topmost: 5008, format: 5009, help: 5010, "zero-filling": 5011, "unsigned-ruler": 5012,
  "signed-ruler": 5013, mode: 5014, weight: 5101 };
const FieldNames = ["udec", "uhex", "ubin", "sdec", "shex", "sbin"];
const NameOf = Object.fromEntries(Object.entries(Controls).map(([n, id]) => [id, n]));
const EditTextLeft = 1, EditCharWidth = 6, BorderWidth = 1, ComboItemHeight = 13;

// Scenario keys as Playwright names them.
const KeyNames = { Backspace: "Backspace", Tab: "Tab", Enter: "Enter", Shift: "Shift",
  Ctrl: "Control", Alt: "Alt", Escape: "Escape", Space: "Space", End: "End", Home: "Home",
  Left: "ArrowLeft", Up: "ArrowUp", Right: "ArrowRight", Down: "ArrowDown", Insert: "Insert",
  Delete: "Delete", NumPad0: "Numpad0", NumPad1: "Numpad1", Minus: "Minus", PageUp: "PageUp",
  PageDown: "PageDown", F4: "F4", F10: "F10", Apps: "ContextMenu" };
// The access keys of the field's context menu, as `menu ITEM` names its items.
const MenuKeys = { Undo: "KeyU", Cut: "KeyT", Copy: "KeyC", Paste: "KeyP", Delete: "KeyD",
  "Select All": "KeyA" };
const Escapes = { r: "\r", n: "\n", t: "\t" };

function splitWords(line) {
  const words = [];
  let i = 0;
  while (i < line.length) {
    if (line[i] === " " || line[i] === "\t") { ++i; continue; }
    if (line[i] === "#") break;
    let word = "";
    if (line[i] === '"') {
      ++i;
      while (i < line.length && line[i] !== '"') {
        if (line[i] === "\\" && i + 1 < line.length) {
          ++i;
          word += Escapes[line[i]] || line[i];
          ++i;
          continue;
        }
        word += line[i++];
      }
      if (i === line.length) throw new Error("unterminated quote");
      ++i;
    } else {
      while (i < line.length && line[i] !== " " && line[i] !== "\t") word += line[i++];
    }
    words.push(word);
  }
  return words;
}

function parse(text) {
  const steps = [];
  text.split("\n").forEach((line, index) => {
    let words = splitWords(line).map(withVersion);
    if (!words.length) return;
    let standInOnly = false;
    if (words[0] === "stand-in:") { standInOnly = true; words = words.slice(1); }
    steps.push({ line: index + 1, standInOnly, verb: words[0], words: words.slice(1) });
  });
  return steps;
}

// The browser the scenarios are played in (browser.js's launch).
let browser = "chromium";

// A keypad digit with Num Lock on, as a keyboard gives it. Playwright's keypad has Num Lock off
// in Chromium, where the key goes through the DevTools protocol; WebDriver's keypad digits (what
// Playwright's keypad keys become over BiDi, in Firefox) are the digits' keys with Num Lock on.
async function pressKeypadDigit(page, modifierText, digit) {
  if (browser === "firefox") {
    await page.keyboard.press(modifierText.split("+").filter(Boolean).map((m) => KeyNames[m] + "+").join("") +
      "Numpad" + digit);
    return;
  }
  const bits = { Alt: 1, Ctrl: 2, Shift: 8 };
  const modifiers = modifierText.split("+").filter(Boolean).reduce((m, k) => m | bits[k], 0);
  const cdp = await page.context().newCDPSession(page);
  const key = { modifiers, key: String(digit), code: "Numpad" + digit,
    windowsVirtualKeyCode: 96 + digit, location: 3 };
  const held = modifierText.split("+").filter(Boolean).map((m) => KeyNames[m]);
  for (const m of held) await page.keyboard.down(m);
  await cdp.send("Input.dispatchKeyEvent", Object.assign({ type: modifiers & 3 ? "rawKeyDown" : "keyDown",
    text: modifiers & 3 ? undefined : String(digit) }, key));
  await cdp.send("Input.dispatchKeyEvent", Object.assign({ type: "keyUp" }, key));
  for (const m of held.reverse()) await page.keyboard.up(m);
  await cdp.detach();
}

function playwrightKey(word) {
  const parts = word.split("+");
  const key = parts.pop();
  const mods = parts.map((m) => KeyNames[m]);
  let name = KeyNames[key];
  if (!name && /^[a-z0-9]$/.test(key)) name = /[a-z]/.test(key) ? "Key" + key.toUpperCase() : "Digit" + key;
  if (!name || mods.some((m) => !m)) throw new Error("unknown key " + word);
  return mods.concat([name]).join("+");
}

// What the page shows, read from its elements alone.
function observe() {
  const w = document.getElementById("window");
  const get = (id) => document.querySelector(`[data-control="${id}"]`);
  const controls = {};
  for (const e of document.querySelectorAll("#client [data-control]")) {
    const id = e.dataset.control;
    if (controls[id]) continue;
    const r = e.getBoundingClientRect();
    controls[id] = {
      text: e.textContent,
      selection: e.dataset.selection !== undefined ? e.dataset.selection.split(" ").map(Number) : null,
      checked: e.getAttribute("aria-checked"),
      enabled: e.getAttribute("aria-disabled") !== "true",
      focused: e.dataset.focused === "yes",
      rect: [r.left, r.top, r.width, r.height],
    };
  }
  const caption = get(0);
  return {
    controls,
    caption: caption ? caption.textContent : null,
    title: document.title,
    topmost: w.dataset.topmost,
    caret: w.dataset.caret,
    beeps: Number(w.dataset.beeps || 0),
    focus: w.dataset.focus,
    left: Number(w.dataset.left), top: Number(w.dataset.top),
    menu: w.dataset.menu,
    help: document.body.dataset.help || null,
    helpShown: !document.getElementById("help").hidden,
    exitCode: document.body.dataset.exitCode,
    closed: !document.getElementById("closed").hidden,
  };
}

function focusName(o) {
  if (o.focus === "none") return "none";
  if (o.focus === "window") return "window";
  for (const [id, c] of Object.entries(o.controls)) {
    if (c.focused) return NameOf[id] || "other";
  }
  return "other";
}

function describe(o) {
  let out = "";
  for (const f of FieldNames) {
    const c = o.controls[Controls[f]];
    out += `${f}: "${c.text}" ${c.selection[0]} ${c.selection[1]}\n`;
  }
  out += `focus: ${focusName(o)}\ncaption: ${o.caption}\nmode: ${o.controls[Controls.mode].text}\n`;
  out += `weight: "${o.controls[Controls.weight].text}"\nwidth: ${o.controls[Controls.format].text}\n`;
  out += `zero-filling: ${o.controls[Controls["zero-filling"]].checked === "true" ? "yes" : "no"}\n`;
  out += `topmost box: ${o.controls[Controls.topmost].checked === "true" ? "yes" : "no"}\n`;
  out += `topmost: ${o.topmost}\n`;
  return out;
}

async function play(page, url, name, steps, hostRecords) {
  const failures = [];
  const records = [];
  const desktop = steps.filter((s) => s.verb === "desktop").map((s) => s.words.map(Number));
  if (desktop.length) await page.setViewportSize({ width: desktop[0][0], height: desktop[0][1] });
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await page.waitForSelector('[data-control="5001"]');
  const settle = () => page.evaluate(() => window.vantrelSettled());
  await settle();
  // Each story starts with an empty clipboard, as on the stand-in; the browser's outlives pages.
  await page.evaluate(() => navigator.clipboard.writeText(""));
  const where = (step) => `${name}.txt:${step.line}`;
  const fail = (step, what) => failures.push(`${where(step)}: ${what}`);
  const compare = (step, what, expected, shown) => {
    if (String(expected) !== String(shown)) fail(step, `${what}: expected "${expected}", shown "${shown}"`);
  };
  let beepsSeen = 0;
  const helpOpened = [];
  let closed = false;
  const rulerStart = (await page.evaluate(observe)).controls[Controls["signed-ruler"]].rect;
  const rectOf = async (control) => (await page.evaluate(observe)).controls[Controls[control]].rect;
  // The boundary before character `at` (past the text, its end) as the page draws it: the left
  // edge of that character's box, or the right edge of the last one; with the width of the
  // character after it, for a double click in its middle.
  const editPoint = async (control, at) => {
    const o = await page.evaluate(observe);
    const c = o.controls[Controls[control]];
    const position = Math.min(Number(at), c.text.length);
    const r = c.rect;
    const boxes = await page.evaluate(characterBoxes, Controls[control]);
    const cell = position < boxes.length ? { x: boxes[position].left, width: boxes[position].width }
      : boxes.length ? { x: boxes[boxes.length - 1].right, width: 6 } : null;
    const x = cell ? cell.x : r[0] + BorderWidth + EditTextLeft;
    return { x: x + 0.5, y: r[1] + r[3] / 2, width: cell ? cell.width : EditCharWidth };
  };
  const centre = (r) => ({ x: r[0] + Math.floor((r[2] - 2 * BorderWidth) / 2) + BorderWidth + 0.5,
    y: r[1] + Math.floor((r[3] - 2 * BorderWidth) / 2) + BorderWidth + 0.5 });
  const setClipboard = (text) => page.evaluate((t) => navigator.clipboard.writeText(t), text);

  for (const step of steps) {
    const w = step.words;
    switch (step.verb) {
      case "desktop":
        break;
      case "type":
        await page.keyboard.type(w[0]);
        break;
      case "press":
        for (const word of w) {
          const keypad = /^((?:\w+\+)*)NumPad([0-9])$/.exec(word);
          if (keypad) await pressKeypadDigit(page, keypad[1], Number(keypad[2]));
          else if (!(await page.keyboard.press(playwrightKey(word)).then(() => true, (e) => {
            // A key that the browser's driver has not (Firefox's WebDriver has no Applications
            // key): the steps after it would show only that, and are not played.
            if (!/Unknown key/.test(e.message)) throw e;
            fail(step, `the browser's driver cannot press ${word}: ${e.message}`);
            return false;
          }))) return failures;
        }
        break;
      case "hold":
        await page.keyboard.down(playwrightKey(w[0]));
        break;
      case "release":
        await page.keyboard.up(playwrightKey(w[0]));
        break;
      case "paste": {
        let text = w[0];
        let at = 1;
        if (w[at] === "times") { text = text.repeat(Number(w[at + 1])); at += 2; }
        const fromMenu = w[at] === "from" && w[at + 1] === "menu";
        await setClipboard(text);
        if (fromMenu) {
          const o = await page.evaluate(observe);
          const focused = Object.values(o.controls).find((c) => c.focused);
          const p = centre(focused.rect);
          await page.mouse.click(p.x, p.y, { button: "right" });
          await page.keyboard.press("KeyP");
        } else {
          await page.keyboard.press("Shift+Insert");
        }
        break;
      }
      case "menu": {
        const o = await page.evaluate(observe);
        const focused = Object.values(o.controls).find((c) => c.focused);
        const p = centre(focused.rect);
        await page.mouse.click(p.x, p.y, { button: "right" });
        await page.keyboard.press(MenuKeys[w[0]]);
        break;
      }
      case "click": {
        if (w.length === 2 && w[0] === "menu") {
          // The middle of the item as the page draws it: the first separator, or the item of
          // that text.
          const box = await page.evaluate((item) => {
            const items = Array.from(document.querySelectorAll(".menu:not([hidden]) > *"));
            const found = items.find((i) => item === "separator" ? i.classList.contains("separator")
              : i.classList.contains("item") && i.textContent.slice(0, i.textContent.length -
                (i.querySelector(".key") || { textContent: "" }).textContent.length) === item);
            if (!found) return null;
            const r = found.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
          }, w[1]);
          if (!box) { fail(step, `no menu item "${w[1]}" drawn`); break; }
          await page.mouse.click(box.x, box.y);
          break;
        }
        const p = w.length === 3 && w[1] === "at" ? await editPoint(w[0], w[2]) : centre(await rectOf(w[0]));
        await page.mouse.click(p.x, p.y);
        break;
      }
      case "right-click": {
        const p = w.length === 3 ? await editPoint(w[0], w[2]) : centre(await rectOf(w[0]));
        await page.mouse.click(p.x, p.y, { button: "right" });
        break;
      }
      case "doubleclick": {
        const p = await editPoint(w[0], w[2]);
        await doubleClick(page, browser, p.x + Math.floor(p.width / 2) - (p.width > 2 ? 1 : 0), p.y);
        break;
      }
      case "drag": {
        const a = await editPoint(w[0], w[2]);
        const b = await editPoint(w[0], w[4]);
        await page.mouse.move(a.x, a.y);
        await page.mouse.down();
        await page.mouse.move(b.x, b.y);
        await page.mouse.up();
        break;
      }
      case "mouse-down":
      case "mouse-move":
      case "mouse-up": {
        const p = await editPoint(w[0], w[2]);
        await page.mouse.move(p.x, p.y);
        if (step.verb === "mouse-down") await page.mouse.down();
        if (step.verb === "mouse-up") await page.mouse.up();
        break;
      }
      case "choose": {
        // A click on the box unless its list is open already, then one where the item is drawn
        // in the opened list, as the other runners do.
        const r = await rectOf(w[0]);
        const items = await page.evaluate((id) => {
          const list = document.getElementById("list-" + document.querySelector(`[data-control="${id}"]`).id.slice(8));
          return list.dataset.items ? JSON.parse(list.dataset.items) : [];
        }, Controls[w[0]]);
        const index = items.indexOf(w[1]);
        if (index < 0) { fail(step, `no item "${w[1]}"`); break; }
        const p = centre(r);
        const open = await page.evaluate((id) => {
          const list = document.getElementById("list-" + document.querySelector(`[data-control="${id}"]`).id.slice(8));
          return !list.hidden;
        }, Controls[w[0]]);
        if (!open) {
          await page.mouse.click(p.x, p.y);
          await settle();
        }
        await page.mouse.click(r[0] + Math.floor(r[2] / 2) + 0.5,
          r[1] + r[3] + BorderWidth + index * ComboItemHeight + Math.floor(ComboItemHeight / 2) + 0.5);
        break;
      }
      case "close":
        closed = true;
        await page.click("#close-box");
        break;
      case "record":
      case "expect":
        break;
      default:
        fail(step, "unknown step " + step.verb);
    }
    await settle();
    // The help page opens over the window and takes the keys; the person reading it closes it.
    // An `expect help` looks at what opened since the last one.
    const help = await page.evaluate(() => !document.getElementById("help").hidden && document.body.dataset.help);
    if (help) {
      helpOpened.push(help);
      await page.keyboard.press("Escape");
      await settle();
    }
    if (step.verb === "record") records.push(describe(await page.evaluate(observe)));
    if (step.verb !== "expect") continue;
    const o = await page.evaluate(observe);
    const what = w[0];
    const control = (n) => o.controls[Controls[n]];
    switch (what) {
      case "text":
        compare(step, "text of " + w[1], w[2], control(w[1]).text);
        break;
      case "fields":
        FieldNames.forEach((f, i) => compare(step, "field " + f, w[i + 1], control(f).text));
        break;
      case "selection":
        compare(step, "selection of " + w[1], w[2] + " " + w[3], control(w[1]).selection.join(" "));
        break;
      case "weight":
      case "mode":
        compare(step, what, w[1], control(what).text);
        break;
      case "caption":
        compare(step, what, w[1], o.caption);
        compare(step, "document title", w[1], o.title);
        break;
      case "checked":
        compare(step, "check mark of " + w[1], w[2], control(w[1]).checked === "true" ? "yes" : "no");
        break;
      case "enabled":
        compare(step, w[1] + " enabled", w[2], control(w[1]).enabled ? "yes" : "no");
        break;
      case "focus":
        compare(step, "focus", w[1], focusName(o));
        break;
      case "topmost":
        compare(step, what, w[1], o.topmost);
        break;
      case "ruler-offset":
        // The ruler moves sideways only: its height in the window and its size stay.
        compare(step, what, w[1], control("signed-ruler").rect[0] - rulerStart[0]);
        compare(step, "ruler's top edge", rulerStart[1], control("signed-ruler").rect[1]);
        compare(step, "ruler's size", rulerStart.slice(2).join("x"), control("signed-ruler").rect.slice(2).join("x"));
        break;
      case "position":
        compare(step, "left edge", w[1], o.left);
        compare(step, "top edge", w[2], o.top);
        break;
      case "caret":
        compare(step, "caret", w[1], o.caret);
        break;
      case "beeps":
        compare(step, "beeps", w[1], o.beeps - beepsSeen);
        beepsSeen = o.beeps;
        break;
      case "help":
        if (helpOpened.length !== 1) fail(step, `expected one help page opened, saw ${helpOpened.length}`);
        else compare(step, "help file", w[1], helpOpened[0]);
        helpOpened.length = 0;
        break;
      case "responsive":
        await settle();
        if (o.menu === "open") fail(step, "a menu is still open");
        console.log(`  ${where(step)}: expect responsive: the time and the clipboard not checked by the page runner`);
        break;
      case "menu":
        compare(step, what, w[1], o.menu);
        break;
      case "exit":
        break;
      case "centred":
        console.log(`  ${where(step)}: expect centred: not checked by the page runner`);
        break;
      default:
        fail(step, "unknown expectation " + what);
    }
  }
  // A step may have ended the program (Close in the system menu).
  if (!closed && await page.evaluate(() => document.body.dataset.exitCode === undefined)) {
    await page.click("#close-box");
    await settle();
  }
  // Settled after the close: the program has ended, or gone back to wait with its window.
  if (await page.evaluate(() => document.body.dataset.exitCode === undefined)) {
    failures.push(`${name}.txt: the window did not close`);
  }
  const exit = steps.find((s) => s.verb === "expect" && s.words[0] === "exit");
  if (exit) compare(exit, "exit code", exit.words[1], await page.evaluate(() => document.body.dataset.exitCode));
  for (const e of errors) failures.push(`${name}.txt: page error: ${e}`);
  if (hostRecords) {
    // The first record that differs, line by line: the page's, then the stand-in's.
    const host = hostRecords.split(/^# record \d+\n/m).slice(1);
    const at = records.findIndex((r, i) => r !== host[i]);
    if (at >= 0 || host.length !== records.length) {
      const i = at >= 0 ? at : Math.min(records.length, host.length);
      const recordStep = steps.filter((st) => st.verb === "record")[i];
      const page = (records[i] || "").split("\n"), stand = (host[i] || "").split("\n");
      const lines = [];
      for (let k = 0; k < Math.max(page.length, stand.length); ++k) {
        if (page[k] !== stand[k]) lines.push(`    page: ${page[k]}\n    stand-in: ${stand[k]}`);
      }
      failures.push(`${name}.txt:${recordStep ? recordStep.line : 0}: record ${i + 1} differs from the ` +
        `stand-in's (${records.length} records, ${host.length} on the stand-in):\n${lines.join("\n")}`);
    }
  }
  return failures;
}

async function main() {
  const args = process.argv.slice(2);
  let host = null;
  const hostAt = args.indexOf("--host");
  if (hostAt >= 0) { host = args[hostAt + 1]; args.splice(hostAt, 2); }
  let known = { steps: [], until: [] };
  for (const option of ["--known", "--until"]) {
    const at = args.indexOf(option);
    if (at < 0) continue;
    known = knownGaps(args[at + 1], browserName());
    if (option === "--until") known.steps = [];
    else known.until = [];
    args.splice(at, 2);
  }
  const gaps = known.steps;
  const [url, folder, ...names] = args;
  const all = fs.readdirSync(folder).filter((f) => f.endsWith(".txt")).sort();
  const files = all.filter((f) => !names.length || names.includes(f.slice(0, -4)));
  let failed = 0, passed = 0, knownFailures = 0, inPart = 0;
  for (const g of gaps) {
    if (!all.includes(g.name + ".txt")) {
      ++failed;
      console.log(`FAIL known difference ${g.name}.txt:${g.line}\n  ${folder} has no ${g.name}.txt: remove the entry`);
    }
  }
  const started = await launch();
  const { context, close } = started;
  browser = started.browser;
  await grantClipboard(started, url);
  for (const file of files) {
    const name = file.slice(0, -4);
    const text = fs.readFileSync(path.join(folder, file), "utf8");
    let steps = parse(text);
    let hostRecords = host && steps.some((s) => s.verb === "record")
      ? execFileSync(host, ["host", path.join(folder, file)], { encoding: "utf8" }) : null;
    // Up to the first line that an entry of `until` matches, with the stand-in's records of the
    // steps before it.
    const lines = text.split("\n");
    const cut = steps.find((s) => known.until.some((u) => u.pattern.test(lines[s.line - 1].trim())));
    if (cut) {
      steps = steps.filter((s) => s.line < cut.line);
      const kept = steps.filter((s) => s.verb === "record").length;
      if (hostRecords) {
        hostRecords = hostRecords.split(/^(?=# record \d+\n)/m).filter((r) => r.startsWith("# record "))
          .slice(0, kept).join("");
      }
      ++inPart;
    }
    const page = await context.newPage();
    const failures = await answersWithin(page, () => play(page, url, name, steps, hostRecords))
      .catch((e) => [`${name}.txt: ${e.message}`]);
    await page.close();
    const shown = new Set();
    const unknown = failures.filter((f) => {
      const m = /^([\w-]+)\.txt:(\d+):/.exec(f);
      const gap = m && gaps.find((g) => g.name === m[1] && g.line === Number(m[2]));
      if (gap) { ++knownFailures; shown.add(gap); console.log(`known: ${f}\n       (${gap.reason})`); }
      return !gap;
    });
    // An entry whose step passed is no longer a difference.
    for (const g of gaps) {
      if (g.name === name && !shown.has(g)) {
        unknown.push(`${name}.txt:${g.line}: the known difference does not show any more ` +
          `(${g.reason}): remove it from the list of known differences`);
      }
    }
    if (unknown.length) {
      ++failed;
      console.log(`FAIL ${name}`);
      for (const f of unknown) console.log("  " + f);
    } else {
      ++passed;
      console.log(`ok   ${name}${cut ? `, up to line ${cut.line}` : ""}`);
    }
  }
  await close();
  console.log(`${passed} scenarios passed, ${failed} failed, ${knownFailures} known differences`);
  if (inPart) {
    console.log(`${inPart} played in part in ${browser}, up to: ` +
      known.until.map((u) => `${u.pattern} (${u.reason})`).join("; "));
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(2); });
