// The page as assistive technology has it: axe-core's rules over the page at its start, after
// typing and an overflow, with the Format list, the fields' menu and the help page open; the
// focused element of the accessible tree, which is the control that the program has focused,
// with its name and value; what is announced after a key; the rings of the focused controls and
// the close box and help link reached from the keyboard. page-checks.js runs them.
"use strict";
const fs = require("fs");

const axeSource = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

const checks = [];
const check = (name, body) => checks.push({ name, body, opensPage: false });

const settle = (page) => page.evaluate(() => window.vantrelSettled());
const text = (page, id) => page.textContent(`[data-control="${id}"]`);
function expectEqual(what, expected, shown) {
  if (JSON.stringify(expected) !== JSON.stringify(shown)) {
    throw new Error(`${what}: expected ${JSON.stringify(expected)}, shown ${JSON.stringify(shown)}`);
  }
}
async function press(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settle(page);
}

// axe-core in the page and in its frames (the help page), run over all of them.
async function axeViolations(page, when) {
  for (const frame of page.frames()) await frame.evaluate(axeSource);
  const found = await page.evaluate(() => window.axe.run(document, { resultTypes: ["violations"] })
    .then((r) => r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`)));
  return found.map((v) => `${when}: ${v}`);
}

check("axe-core finds no violations: at the start, after typing and an overflow, with the Format list, the menu and the help open", async (page) => {
  const found = await axeViolations(page, "at the start");
  await page.keyboard.type("4294967296");
  await settle(page);
  expectEqual("caption after an overflow", true, (await text(page, 0)).endsWith("<Overflow>"));
  found.push(...await axeViolations(page, "after an overflow"));
  for (let i = 0; i < 6; ++i) await page.keyboard.press("Tab");
  await press(page, "Alt+ArrowDown");
  expectEqual("Format list", "true", await page.getAttribute('[data-control="5009"]', "aria-expanded"));
  found.push(...await axeViolations(page, "with the Format list open"));
  await press(page, "Escape", "Shift+Tab");
  const box = await page.locator('[data-control="5006"]').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: "right" });
  await settle(page);
  expectEqual("menu", "open", await page.getAttribute("#window", "data-menu"));
  found.push(...await axeViolations(page, "with the menu open"));
  await press(page, "Escape", "Alt+KeyP");
  expectEqual("help shown", false, await page.isHidden("#help"));
  await page.frameLocator("#help-frame").locator("h1").waitFor();
  found.push(...await axeViolations(page, "with the help open"));
  if (found.length) throw new Error(found.join("; "));
});

// The focused element as the browser's own accessible tree has it where the driver can read it
// (Chromium's), and as Playwright reads the page's roles and names (every browser).
async function focusedInTree(page) {
  const own = await page.locator(":focus").ariaSnapshot();
  const m = /^- (\w+) "([^"]*)"(?:: (.*))?$/.exec(own.split("\n")[0]);
  const read = m ? { role: m[1], name: m[2], value: m[3] === undefined ? "" : m[3].replace(/^"(.*)"$/, "$1") } : { own };
  let cdp = null;
  try {
    cdp = await page.context().newCDPSession(page);
  } catch (_) {
    return read;
  }
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  const focused = nodes.filter((n) => n.role.value !== "RootWebArea" &&
    (n.properties || []).some((p) => p.name === "focused" && p.value.value));
  const browser = focused.map((n) => ({ role: n.role.value === "textField" ? "textbox" : n.role.value,
    name: n.name ? n.name.value : "", value: n.value ? String(n.value.value) : "" }));
  expectEqual("the browser's focused node, as Playwright reads the page", [read], browser.map((b) =>
    read.role === "checkbox" || read.role === "button" || read.role === "menu" ? { ...b, value: read.value } : b));
  return read;
}

// What each control that takes the focus is called, by its number.
const Named = { 5001: ["textbox", "Unsigned Dec :"], 5002: ["textbox", "Unsigned Hex :"],
  5003: ["textbox", "Unsigned Bin :"], 5004: ["textbox", "Signed Dec :"], 5005: ["textbox", "Signed Hex :"],
  5006: ["textbox", "Signed Bin :"], 5008: ["checkbox", "Topmost"], 5009: ["combobox", "Format :"],
  5010: ["button", "Help"], 5011: ["checkbox", "Zero filling"] };

check("the accessible tree's focused element is the program's focused control, named by its group and label, its text its value", async (page) => {
  await page.keyboard.type("255");
  await settle(page);
  expectEqual("focused after 255", { role: "textbox", name: "Unsigned Dec :", value: "255" }, await focusedInTree(page));
  await press(page, "Tab", "Home", "Shift+ArrowRight");
  expectEqual("focused after Tab", { role: "textbox", name: "Unsigned Hex :", value: "FF" }, await focusedInTree(page));
  const selection = () => page.evaluate(() => {
    const e = document.activeElement;
    return [[e.selectionStart, e.selectionEnd, e.selectionDirection].join(" "),
      e.closest("[data-control]").dataset.selection];
  });
  expectEqual("the text box's selection and the field's", ["0 1 forward", "0 1"], await selection());
  await press(page, "End", "Shift+ArrowLeft");
  expectEqual("the selection of Shift+Left, which the program puts the caret behind", ["1 2 forward", "1 2"],
    await selection());
  // Around the window's tab order: the tree follows the program's focus.
  const seen = [];
  for (let i = 0; i < 10; ++i) {
    await press(page, "Tab");
    const id = await page.getAttribute('#client [data-focused="yes"]', "data-control");
    const shown = await focusedInTree(page);
    expectEqual(`focused after ${i + 1} Tabs (control ${id})`, Named[id], [shown.role, shown.name]);
    seen.push(id);
  }
  expectEqual("controls the Tabs went through", 10, new Set(seen).size);
  await press(page, "Alt+KeyC");
  expectEqual("focused after Alt+C", { role: "textbox", name: "Signed Dec :", value: "255" }, await focusedInTree(page));
  // A character from an input method goes to the program, and the box shows the field again
  // (here unchanged: the character is refused).
  await page.keyboard.insertText("z");
  await settle(page);
  expectEqual("beeps", "1", await page.getAttribute("#window", "data-beeps"));
  expectEqual("focused after a refused character from an input method", { role: "textbox", name: "Signed Dec :", value: "255" },
    await focusedInTree(page));
});

// The announcements and alerts are recorded as the page makes them.
async function recordSpeech(page) {
  await page.evaluate(() => {
    window.heard = { said: [], alerted: [] };
    for (const id of ["said", "alerted"]) {
      const e = document.getElementById(id);
      new MutationObserver(() => { if (e.textContent) window.heard[id].push(e.textContent.trim()); })
        .observe(e, { childList: true, characterData: true, subtree: true });
    }
  });
  return () => page.evaluate(() => JSON.parse(JSON.stringify(window.heard)));
}

check("after a key, one announcement of what it changed; the overflow once as an alert; the caret's moves unsaid", async (page) => {
  // The window itself holds no live region (the roles that are live unless told otherwise included).
  expectEqual("live regions in the window", [], await page.evaluate(() => Array.from(document.querySelectorAll(
    "#window [aria-live], #window [role=status], #window [role=alert], #window [role=log], #window [role=timer], #window [role=marquee]"))
    .filter((e) => e.getAttribute("aria-live") !== "off").map((e) => e.id)));
  const heard = await recordSpeech(page);
  await press(page, "7");
  await press(page, "5");
  await press(page, "ArrowLeft");
  await press(page, "Home");
  await press(page, "Shift+End");
  await press(page, "End");
  await press(page, "Insert");
  await press(page, "Insert");
  expectEqual("said", { said: ["Unsigned Hex 7, Signed Dec 7, Signed Hex 7", "Unsigned Hex 4B, Signed Dec 75, Signed Hex 4B",
    "Insert or overwrite mode OVR", "Insert or overwrite mode INS"], alerted: [] }, await heard());
  // 7500000000 is more than 32 bits hold; the caption says so until the value fits again.
  for (let i = 0; i < 9; ++i) await press(page, "0");
  await press(page, "Backspace");
  await press(page, "Backspace");
  const after = await heard();
  expectEqual("alerts", ["Overflow"], after.alerted);
  expectEqual("said after the last Backspace", "Unsigned Hex 2CB41780, Signed Dec 750000000, Signed Hex 2CB41780",
    after.said[after.said.length - 1]);
  // A key in another field: the unsigned decimal field is one of those said.
  await press(page, "Alt+KeyX", "Home", "Delete");
  const last = (await heard()).said.pop();
  expectEqual("said after a Delete in the signed hex field", "Unsigned Dec 213129088, Unsigned Hex CB41780, Signed Dec 213129088", last);
});

// A ring around the control when the keys come from the keyboard: the element's own outline, or
// the field's around its text box.
const ring = (page) => page.evaluate(() => {
  const e = document.activeElement;
  const drawn = e.classList.contains("keys") ? e.closest(".field") : e;
  const style = getComputedStyle(drawn);
  return e.matches(":focus-visible") && style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 1;
});

check("a ring on the focused control from the keyboard; the help's link and the close box reached from it", async (page) => {
  for (let i = 0; i < 10; ++i) {
    await press(page, "Tab");
    const id = await page.getAttribute('#client [data-focused="yes"]', "data-control");
    expectEqual(`ring on control ${id}`, true, await ring(page));
  }
  await press(page, "Alt+KeyP");
  await page.keyboard.press("Shift+Tab");
  expectEqual("before the help's Close", { role: "link", name: "Open in a new tab" }, await page.evaluate(() =>
    ({ role: document.activeElement.tagName === "A" && document.activeElement.href ? "link" : "", name: document.activeElement.textContent })));
  expectEqual("ring on the help's link", true, await ring(page));
  await page.keyboard.press("Shift+Tab");
  expectEqual("before the help's link", "Close", await page.evaluate(() => document.activeElement.getAttribute("aria-label")));
  expectEqual("ring on the close box", true, await ring(page));
  await page.keyboard.press("Enter");
  await page.waitForSelector("#closed:not([hidden])");
});

module.exports = checks;
