// What the page does beyond what the scenarios show: the window's first picture and the keys
// typed before the program has started, the browser's clipboard both ways, the warning beep, the
// help page, characters without keys, the accessible tree, and that the browser's own editing
// never acts. Each check from a fresh page.
//   node tests/web/page-checks.js PAGE-URL [--known FILE]
// With --known, the checks that FILE (tests/web/known-gaps.txt) names as what the page cannot
// show in this browser are counted apart when they fail; one that passes, or an entry that names
// no check, fails the run until the entry goes.
"use strict";
const fs = require("fs");
const { launch, browserName, grantClipboard, answersWithin } = require("./browser.js");
const { knownGaps } = require("./known-gaps.js");
const { pictureFile, drawnWindow, attributesInOrder } = require("./first-window.js");
const { title, withVersion } = require("./version.js");

const checks = [];
const check = (name, body, options = {}) => checks.push({ name, body, opensPage: !!options.opensPage });

const text = (page, id) => page.textContent(`[data-control="${id}"]`);
const settle = (page) => page.evaluate(() => window.vantrelSettled());
function expectEqual(what, expected, shown) {
  if (expected !== shown) throw new Error(`${what}: expected ${JSON.stringify(expected)}, shown ${JSON.stringify(shown)}`);
}

// Where two texts first differ, for a message.
function firstDifference(a, b) {
  let at = 0;
  while (a[at] === b[at]) ++at;
  return `from character ${at}: ${JSON.stringify(a.slice(at, at + 40))}, drawn ${JSON.stringify(b.slice(at, at + 40))}`;
}

// Holds back the page's frames and timers until window.releaseStart() is called: the program
// (which starts after the page's first frame, or a moment after the page at the latest) cannot
// start before that however slowly the check goes. For a check that opens the page itself.
async function holdStart(page) {
  await page.addInitScript(() => {
    const frames = [], timers = [];
    const { requestAnimationFrame, setTimeout } = window;
    window.requestAnimationFrame = (f) => frames.push(f);
    window.setTimeout = (f, delay, ...args) => timers.push(() => f(...args));
    window.releaseStart = () => {
      Object.assign(window, { requestAnimationFrame, setTimeout });
      frames.splice(0).forEach((f) => f(performance.now()));
      timers.splice(0).forEach((f) => f());
    };
  });
}

// The picture in the page as it is loaded, before the program has started, and the file it is
// built from, with the version put in.
check("the window's picture that the page is loaded with is the program's first drawing", async (page) => {
  await holdStart(page);
  await page.goto(page.checkUrl, { waitUntil: "domcontentloaded" });
  const loaded = await attributesInOrder(page, await page.evaluate(() => document.getElementById("window").outerHTML));
  await page.evaluate(() => window.releaseStart());
  const drawn = await attributesInOrder(page, await drawnWindow(page));
  const picture = await attributesInOrder(page, withVersion(fs.readFileSync(pictureFile, "utf8").trim()));
  if (picture !== drawn) {
    throw new Error("front/web/first-window.html is not what the program draws at its start " +
      `(${firstDifference(picture, drawn)}); scripts/first-window-web writes it again`);
  }
  if (loaded !== drawn) {
    throw new Error(`the page is loaded with another picture than the program draws (${firstDifference(loaded, drawn)})`);
  }
}, { opensPage: true });

// The keys are typed while the program is held back from its start. The page records how much
// input was waiting when the program started.
check("keys typed before the program has started wait for it", async (page) => {
  await holdStart(page);
  await page.goto(page.checkUrl, { waitUntil: "domcontentloaded" });
  await page.keyboard.type("255");
  await page.evaluate(() => window.releaseStart());
  await page.waitForFunction(() => document.body.dataset.waitingAtStart !== undefined);
  expectEqual("inputs waiting when the program started", "3",
    await page.evaluate(() => document.body.dataset.waitingAtStart));
  await settle(page);
  expectEqual("unsigned hex", "FF", await text(page, 5002));
}, { opensPage: true });

check("a copy in a field (Ctrl+Insert) reaches the browser's clipboard, and Shift+Insert pastes from it", async (page) => {
  await page.keyboard.type("4095");
  await page.keyboard.press("Alt+KeyH");
  await page.keyboard.press("Home");
  await page.keyboard.press("Shift+End");
  await page.keyboard.press("Control+Insert");
  // Settled once the browser's clipboard has taken the text.
  await settle(page);
  expectEqual("clipboard after Ctrl+Insert", "FFF", await page.evaluate(() => navigator.clipboard.readText()));
  await page.evaluate(() => navigator.clipboard.writeText("1 0000 0000"));
  await page.keyboard.press("Alt+KeyB");
  await page.keyboard.press("Home");
  await page.keyboard.press("Shift+End");
  await page.keyboard.press("Shift+Insert");
  await settle(page);
  expectEqual("unsigned decimal after Shift+Insert", "256", await text(page, 5001));
  expectEqual("the focused field's own text box", await text(page, 5003), await page.inputValue(":focus"));
});

// The page's beep (a tone and a flash of the caption, gone again a moment later) is read from
// the page's count of the beeps it gave, beside the program's own count.
check("a refused character beeps: the program's beep is counted and the page gives it", async (page) => {
  await page.keyboard.type("z");
  await settle(page);
  expectEqual("beeps", "1", await page.getAttribute("#window", "data-beeps"));
  expectEqual("beeps the page gave", "1", await page.getAttribute("body", "data-beeps-given"));
  expectEqual("unsigned decimal", "", await text(page, 5001));
});

check("Help opens the help page over the window, and Escape gives the keys back", async (page) => {
  await page.keyboard.press("Alt+KeyP");
  await settle(page);
  expectEqual("help shown", false, await page.isHidden("#help"));
  const heading = await page.frameLocator("#help-frame").locator("h1").textContent();
  expectEqual("help heading", title, heading);
  expectEqual("new tab link", true, (await page.getAttribute("#help-tab", "href")).startsWith("blob:"));
  await page.keyboard.press("Escape");
  expectEqual("help hidden", true, await page.isHidden("#help"));
  // As after the platform's viewer, the window has the focus itself; a click on a field gives
  // it the focus, and the keys reach it.
  const field = await page.locator('[data-control="5001"]').boundingBox();
  await page.mouse.click(field.x + field.width / 2, field.y + field.height / 2);
  await page.keyboard.type("9");
  await settle(page);
  expectEqual("unsigned decimal after the help", "9", await text(page, 5001));
});

check("characters that come without a key (input methods) are typed; others are '?'", async (page) => {
  await page.keyboard.insertText("42");
  await settle(page);
  expectEqual("unsigned decimal", "42", await text(page, 5001));
  await page.keyboard.press("Alt+KeyX");
  await page.keyboard.insertText("\u00e9");
  await page.keyboard.insertText("\u20ac");
  await settle(page);
  expectEqual("beeps for two refused characters", "2", await page.getAttribute("#window", "data-beeps"));
  expectEqual("signed hex", "2A", await text(page, 5005));
});

check("every control is an element with its number, its text and a role", async (page) => {
  const controls = await page.evaluate(() => Array.from(document.querySelectorAll("[data-control]"))
    .map((e) => ({ id: e.dataset.control, role: e.getAttribute("role"), text: e.textContent, className: e.className })));
  const byId = Object.fromEntries(controls.map((c) => [c.id, c]));
  expectEqual("caption", title, byId[0].text);
  expectEqual("document title", title, await page.title());
  expectEqual("mode", "INS", byId[5014].text);
  expectEqual("format", "32 bit", byId[5009].text);
  expectEqual("help button", "Help", byId[5010].text);
  // Each role and name once in the accessible tree (a field's is its text box's); the labels are
  // its text, and the rulers are not in it.
  const named = [["textbox", "Unsigned Dec :", 5001], ["textbox", "Signed Hex :", 5005], ["textbox", "Signed Bin :", 5006],
    ["checkbox", "Topmost", 5008], ["combobox", "Format :", 5009], ["button", "Help", 5010],
    ["checkbox", "Zero filling", 5011], ["status", "Insert or overwrite mode", 5014], ["status", "Weight :", 5101]];
  for (const [role, name, id] of named) {
    const found = page.getByRole(role, { name, exact: true });
    const shown = await found.evaluateAll((all) => all.map((e) => e.closest("[data-control]").dataset.control));
    expectEqual(`the ${role} named ${JSON.stringify(name)}`, String(id), shown.join(" "));
  }
  expectEqual("pictures in the tree", 0, await page.getByRole("img").count());
  for (const c of controls) if (!c.role && !/\b(label|field)\b/.test(c.className)) throw new Error(`control ${c.id} has no role`);
});

check("the Format list opens and chooses with keys, and shows its items while open", async (page) => {
  for (let i = 0; i < 6; ++i) await page.keyboard.press("Tab");
  await page.keyboard.press("Alt+ArrowDown");
  await settle(page);
  const items = await page.evaluate(() => Array.from(document.querySelectorAll(".list:not([hidden]) [role=option]"))
    .map((o) => o.textContent));
  expectEqual("items", "8 bit,16 bit,32 bit", items.join(","));
  expectEqual("expanded", "true", await page.getAttribute('[data-control="5009"]', "aria-expanded"));
  await page.keyboard.press("ArrowUp");
  await page.keyboard.press("Enter");
  await settle(page);
  expectEqual("format", "16 bit", await text(page, 5009));
  expectEqual("expanded after Enter", "false", await page.getAttribute('[data-control="5009"]', "aria-expanded"));
});

check("a right click opens the field's menu, drawn with its items; keys move in it and choose, a click closes it", async (page) => {
  await page.evaluate(() => navigator.clipboard.writeText("12"));
  await page.keyboard.type("45");
  await page.keyboard.press("Shift+Home");
  const box = await page.locator('[data-control="5001"]').boundingBox();
  const rightClick = () => page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: "right" });
  await rightClick();
  await settle(page);
  expectEqual("menu", "open", await page.getAttribute("#window", "data-menu"));
  const items = () => page.evaluate(() => Array.from(document.querySelectorAll(".menu:not([hidden]) [role=menuitem]"))
    .map((i) => i.textContent + (i.getAttribute("aria-disabled") === "true" ? "-" : "") +
      (i.classList.contains("highlighted") ? "*" : "")).join(","));
  // With the browser's clipboard holding text, Paste can be chosen.
  expectEqual("menu items", "Undo-,Cut,Copy,Paste,Delete,Select All-", await items());
  // The menu's loop waits for each key with the program in it: what it has highlighted must
  // outlast each wait.
  // Down goes over the greyed Undo too, as the platform's menu does.
  for (const shown of ["Undo-*,Cut,Copy,Paste,Delete,Select All-", "Undo-,Cut*,Copy,Paste,Delete,Select All-",
    "Undo-,Cut,Copy*,Paste,Delete,Select All-", "Undo-,Cut,Copy,Paste*,Delete,Select All-"]) {
    await page.keyboard.press("ArrowDown");
    await settle(page);
    expectEqual("menu items after Down", shown, await items());
  }
  await page.keyboard.press("Enter");
  await settle(page);
  expectEqual("unsigned decimal after Paste", "12", await text(page, 5001));
  expectEqual("menu after Enter", "closed", await page.getAttribute("#window", "data-menu"));
  await rightClick();
  await settle(page);
  expectEqual("menu opened again", "open", await page.getAttribute("#window", "data-menu"));
  await page.mouse.click(box.x + 4, box.y + box.height / 2);
  await settle(page);
  expectEqual("menu", "closed", await page.getAttribute("#window", "data-menu"));
  expectEqual("menu drawn", "", await items());
});

checks.push(...require("./checks-keys.js"));
checks.push(...require("./checks-look.js"));
checks.push(...require("./checks-web-firefox.js"));
checks.push(...require("./checks-share.js"));
checks.push(...require("./checks-menus.js"));
// The accessibility checks (axe-core, the accessible tree, announcements, focus rings).
checks.push(...require("./checks-a11y.js"));

async function main() {
  const args = process.argv.slice(2);
  const knownAt = args.indexOf("--known");
  const gaps = knownAt >= 0 ? knownGaps(args[knownAt + 1], browserName()).checks : [];
  if (knownAt >= 0) args.splice(knownAt, 2);
  const url = args[0];
  const started = await launch();
  const { context, close } = started;
  await grantClipboard(started, url);
  let passed = 0, failed = 0, known = 0;
  for (const g of gaps) {
    if (!checks.some((c) => c.name.startsWith(g.name))) {
      ++failed;
      console.log(`FAIL known difference: no page check "${g.name}": remove the entry`);
    }
  }
  for (const c of checks) {
    const gap = gaps.find((g) => c.name.startsWith(g.name));
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    try {
      await answersWithin(page, async () => {
        if (c.opensPage) {
          page.checkUrl = url;
        } else {
          await page.goto(url);
          await settle(page);
        }
        await c.body(page);
      });
      if (errors.length) throw new Error("page error: " + errors.join("; "));
      if (gap) {
        ++failed;
        console.log(`FAIL ${c.name}\n  the known difference does not show any more (${gap.reason}): ` +
          "remove it from the list of known differences");
      } else {
        ++passed;
        console.log(`ok   ${c.name}`);
      }
    } catch (e) {
      if (gap) {
        ++known;
        console.log(`known: ${c.name}\n  ${e.message.split("\n")[0]}\n       (${gap.reason})`);
      } else {
        ++failed;
        console.log(`FAIL ${c.name}\n  ${e.message.split("\n")[0]}`);
      }
    }
    await page.close();
  }
  await close();
  console.log(`${passed} page checks passed, ${failed} failed, ${known} known differences`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(2); });
