// Page checks of what the browsers do differently, in the form of page-checks.js's (which takes
// them): the clipboard that the fields' menu pastes.
"use strict";
const { browserName } = require("./browser.js");

const text = (page, id) => page.textContent(`[data-control="${id}"]`);
const settle = (page) => page.evaluate(() => window.vantrelSettled());
function expectEqual(what, expected, shown) {
  if (expected !== shown) throw new Error(`${what}: expected ${JSON.stringify(expected)}, shown ${JSON.stringify(shown)}`);
}

const checks = [];
const check = (name, body) => checks.push({ name, body, opensPage: false });

// The program's clipboard holds "12" (a copy in the field, which the browser's takes too), the
// browser's then "99". Where the page may read the browser's clipboard without asking (Chromium,
// with the permission granted), the menu pastes that; Firefox has no such permission, and the
// page leaves its clipboard alone (a read would ask with Firefox's own Paste button), so the menu
// pastes the program's.
check("the fields' menu pastes the browser's clipboard where the page may read it, else what the program copied", async (page) => {
  await page.keyboard.type("12");
  await page.keyboard.press("Shift+Home");
  await page.keyboard.press("Control+Insert");
  await settle(page);
  await page.evaluate(() => navigator.clipboard.writeText("99"));
  await page.keyboard.type("45");
  await page.keyboard.press("Shift+Home");
  const box = await page.locator('[data-control="5001"]').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: "right" });
  await settle(page);
  expectEqual("menu", "open", await page.getAttribute("#window", "data-menu"));
  const paste = await page.evaluate(() => Array.from(document.querySelectorAll(".menu:not([hidden]) [role=menuitem]"))
    .filter((i) => i.textContent === "Paste").map((i) => i.getAttribute("aria-disabled")).join());
  expectEqual("Paste disabled", "false", paste);
  // Undo (greyed), Cut, Copy, Paste.
  for (let i = 0; i < 4; ++i) await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await settle(page);
  expectEqual("menu after Enter", "closed", await page.getAttribute("#window", "data-menu"));
  expectEqual("unsigned decimal after Paste", browserName() === "firefox" ? "12" : "99", await text(page, 5001));
});

module.exports = checks;
