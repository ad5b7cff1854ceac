// The window's text in the browser's fonts, at 100%, 150% and 200% (the browser's device scale):
// every text stands inside its own control, clear by a pixel at least of every control it does
// not belong to (a group by its frame), and a field's characters stand where the program has
// them, each as wide as its advance in the platform's font (the caret's place before and after
// it, which the page takes from the program's advances), selected or not (the selection is a run
// of text of its own), also for a pasted text with characters that no key types. The boxes are
// the browser's own of each text (Range.getBoundingClientRect), in CSS pixels. Each check in a browser of its own at
// its scale. Taken by page-checks.js.
"use strict";
const { launch, grantClipboard } = require("./browser.js");
const { characterBoxes } = require("./field-text.js");

// A text may reach past its own control's edge by rounding only; a control it does not belong
// to keeps a pixel of the window's face between them.
const Slack = 0.5, Clearance = 1;
// A group's frame (page.css, .group::before): a line two pixels wide inside the group's box, its
// top one 6 pixels below the box's top.
const FrameTop = 6, FrameWidth = 2;

const fields = [[5001, "D"], [5002, "H"], [5003, "B"], [5004, "C"], [5005, "X"], [5006, "N"]];
// A paste into the unsigned decimal field that overflows, so that the field keeps the text: a
// no-break space, a tab, Latin-1 letters, a soft hyphen and a carriage return among the digits.
const Pasted = "4\u00a029\t4\u00e99\u00c06\u00ff7\u00ad29\r6";

// Every shown text of the window's controls (the rulers' marks are drawn, not text), with the
// box of its control, and the boxes of the controls and of the groups' frames.
function measure({ slack, clearance, frameTop, frameWidth }) {
  const box = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
  const controls = Array.from(document.querySelectorAll("#client .control")).filter(shown);
  const areas = [];
  for (const e of controls) {
    const b = box(e.getBoundingClientRect());
    if (e.classList.contains("group")) {
      const top = b.top + frameTop;
      [[b.left, top, b.right, top + frameWidth], [b.left, b.bottom - frameWidth, b.right, b.bottom],
        [b.left, top, b.left + frameWidth, b.bottom], [b.right - frameWidth, top, b.right, b.bottom]]
        .forEach(([left, t, right, bottom]) => areas.push({ owner: e, left, top: t, right, bottom }));
    } else {
      areas.push(Object.assign({ owner: e }, b));
    }
  }
  const texts = [];
  for (const e of controls) {
    if (e.classList.contains("ruler")) continue;
    const walker = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.data.trim() || !shown(node.parentElement)) continue;
      const range = document.createRange();
      range.selectNodeContents(node);
      texts.push({ owner: e, text: node.data, box: box(range.getBoundingClientRect()),
        within: box(e.getBoundingClientRect()) });
    }
  }
  const name = (e) => `${e.className.split(" ").slice(1, 2)} ${e.dataset.control} ("${e.textContent.trim()}")`;
  const at = (b) => `${b.left.toFixed(2)}..${b.right.toFixed(2)} x ${b.top.toFixed(2)}..${b.bottom.toFixed(2)}`;
  const faults = [];
  for (const t of texts) {
    const b = t.box, w = t.within;
    if (b.left < w.left - slack || b.right > w.right + slack || b.top < w.top - slack ||
        b.bottom > w.bottom + slack) {
      faults.push(`"${t.text}" at ${at(b)} goes out of its control, ${name(t.owner)} at ${at(w)}`);
    }
    for (const a of areas) {
      if (a.owner === t.owner) continue;
      const gap = Math.max(a.left - b.right, b.left - a.right, a.top - b.bottom, b.top - a.bottom);
      if (gap < clearance) {
        faults.push(`"${t.text}" of ${name(t.owner)} at ${at(b)} is ${gap.toFixed(2)} px from ` +
          `${name(a.owner)} at ${at(a)}`);
      }
    }
  }
  return faults;
}

// The focused field's characters, each from the caret's place before it to its place after it.
// The caret is at the start; each call moves it one character on.
async function characterAt(page, id, i) {
  const caret = await page.evaluate((id) =>
    document.querySelector(`[data-control="${id}"] .caret`).getBoundingClientRect().left, id);
  const box = (await page.evaluate(characterBoxes, id))[i];
  return box ? { caret, ch: box.ch, left: box.left, right: box.right } : { caret };
}

async function fitsAt(scale, url) {
  const started = await launch({ deviceScaleFactor: scale });
  const { context, close } = started;
  await grantClipboard(started, url);
  try {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url);
    const settle = () => page.evaluate(() => window.vantrelSettled());
    await settle();
    // A value whose texts have every hexadecimal letter and a minus sign, with zero filling.
    await page.keyboard.press("Alt+KeyH");
    await page.keyboard.type("FEDCBA98");
    await page.keyboard.press("Alt+KeyZ");
    await settle();
    const faults = await page.evaluate(measure,
      { slack: Slack, clearance: Clearance, frameTop: FrameTop, frameWidth: FrameWidth });
    for (const [id, key] of fields) {
      await page.keyboard.press(`Alt+Key${key}`);
      await page.keyboard.press("Home");
      await settle();
      await walkField(page, id, settle, faults);
    }
    await page.keyboard.press("Alt+KeyD");
    await page.keyboard.press("Home");
    await page.keyboard.press("Shift+End");
    await page.evaluate((t) => navigator.clipboard.writeText(t), Pasted);
    await page.keyboard.press("Shift+Insert");
    await page.keyboard.press("Home");
    await settle();
    const pasted = await page.textContent('[data-control="5001"] .text');
    if (pasted !== Pasted) {
      faults.push(`field 5001 holds ${JSON.stringify(pasted)} after a paste of ${JSON.stringify(Pasted)}`);
    }
    await walkField(page, 5001, settle, faults);
    await page.close();
    if (errors.length) throw new Error(`page error at ${scale * 100}%: ${errors.join("; ")}`);
    if (faults.length) {
      throw new Error(`${faults.length} at ${scale * 100}%: ${faults.slice(0, 40).join("; ")}` +
        (faults.length > 40 ? "; ..." : ""));
    }
  } finally {
    await close();
  }
}

// The focused field's characters, the caret at its start, each from the caret's place before it
// to its place after it, and where they were once the field is selected from the second one on.
async function walkField(page, id, settle, faults) {
  const shown = await page.textContent(`[data-control="${id}"]`);
  let before = await characterAt(page, id, 0);
  for (let i = 0; i < shown.length; ++i) {
    await page.keyboard.press("ArrowRight");
    await settle();
    const after = await characterAt(page, id, i + 1);
    if (Math.abs(before.left - before.caret) > Slack || Math.abs(before.right - after.caret) > Slack) {
      faults.push(`field ${id} ("${shown}"): character ${i} '${before.ch}' drawn from ` +
        `${before.left.toFixed(2)} to ${before.right.toFixed(2)}, the program has it from ` +
        `${before.caret.toFixed(2)} to ${after.caret.toFixed(2)}`);
    }
    before = after;
  }
  // Selected, from the second character on, the characters stay where they were.
  const unselected = await page.evaluate(characterBoxes, id);
  await page.keyboard.press("Home");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Shift+End");
  await settle();
  const selected = await page.evaluate(characterBoxes, id);
  unselected.forEach((b, i) => {
    const s = selected[i];
    if (!s || s.ch !== b.ch || Math.abs(s.left - b.left) > Slack || Math.abs(s.right - b.right) > Slack) {
      faults.push(`field ${id} ("${shown}") selected from character 1: character ${i} '${b.ch}' drawn ` +
        (s ? `from ${s.left.toFixed(2)} to ${s.right.toFixed(2)}, unselected ` : "no more, unselected ") +
        `from ${b.left.toFixed(2)} to ${b.right.toFixed(2)}`);
    }
  });
}

module.exports = [1, 1.5, 2].map((scale) => ({
  name: `at ${scale * 100}% every text stands clear of the controls it does not belong to, and a ` +
    "field's characters where the program has them, selected or not",
  body: (page) => fitsAt(scale, page.checkUrl),
  opensPage: true,
}));
