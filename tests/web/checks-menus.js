// The page's checks of the open menu under the pointer: the item under it highlighted (greyed or
// not, none over a separator) as the program's platform highlights it, and on a narrow viewport,
// where the menu is drawn larger, a tap on an item chooses the program's item.
// tests/web/page-checks.js runs them with its own, each from a fresh page.
"use strict";
const { tap, onTouchScreen } = require("./browser.js");

const checks = [];
const check = (name, body, options = {}) => checks.push({ name, body, opensPage: !!options.opensPage });

const settle = (page) => page.evaluate(() => window.vantrelSettled());
function expectEqual(what, expected, shown) {
  const e = JSON.stringify(expected), s = JSON.stringify(shown);
  if (e !== s) throw new Error(`${what}: expected ${e}, shown ${s}`);
}
// The open menu's items as drawn: each text, "-" after a greyed one, "*" after the highlighted
// one, "|" for a separator; and the middle of each.
// An item's key at its right follows its text after "=".
const menu = (page) => page.evaluate(() => Array.from(document.querySelectorAll(".menu:not([hidden]) > *")).map((i) => {
  const r = i.getBoundingClientRect();
  const key = i.querySelector(".key");
  const text = key ? i.textContent.slice(0, -key.textContent.length) + "=" + key.textContent : i.textContent;
  return {
    shown: i.classList.contains("separator") ? "|" : text +
      (i.getAttribute("aria-disabled") === "true" ? "-" : "") + (i.classList.contains("highlighted") ? "*" : ""),
    x: r.x + r.width / 2, y: r.y + r.height / 2,
  };
}));
const shown = (items) => items.map((i) => i.shown).join(",");

check("the pointer over the open menu highlights the item under it, greyed or not, and none over a separator", async (page) => {
  // Nothing to paste: Paste is greyed.
  await page.evaluate(() => navigator.clipboard.writeText("").catch(() => {}));
  await page.keyboard.type("42");
  const box = await page.locator('[data-control="5001"]').boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: "right" });
  await settle(page);
  const items = await menu(page);
  expectEqual("menu", "Undo-,|,Cut-,Copy-,Paste-,Delete-,|,Select All", shown(items));
  for (const [over, expected] of [
    [4, "Undo-,|,Cut-,Copy-,Paste-*,Delete-,|,Select All"],
    [7, "Undo-,|,Cut-,Copy-,Paste-,Delete-,|,Select All*"],
    [6, "Undo-,|,Cut-,Copy-,Paste-,Delete-,|,Select All"],
    [0, "Undo-*,|,Cut-,Copy-,Paste-,Delete-,|,Select All"],
  ]) {
    await page.mouse.move(items[over].x, items[over].y);
    await settle(page);
    expectEqual(`menu with the pointer over item ${over}`, expected, shown(await menu(page)));
  }
  // The system menu is drawn as the platform lays it out for the window's style. Its loop, and
  // the keyboard's menu mode that Escape leaves, wait for each key with the program in them.
  await page.keyboard.press("Escape");
  await page.keyboard.press("Alt+Space");
  await settle(page);
  expectEqual("system menu", "Restore-*,Move,Size-,Minimize,Maximize-,|,Close=Alt+F4", shown(await menu(page)));
  await page.keyboard.press("ArrowDown");
  await settle(page);
  expectEqual("system menu after Down", "Restore-,Move*,Size-,Minimize,Maximize-,|,Close=Alt+F4", shown(await menu(page)));
  for (const key of ["Escape", "Digit6", "Escape", "Digit7"]) {
    await page.keyboard.press(key);
    await settle(page);
  }
  expectEqual("menu", "closed", await page.getAttribute("#window", "data-menu"));
  expectEqual("the field after the menu mode", "427", await page.textContent('[data-control="5001"]'));
});

check("on a 360 x 640 touch screen a tap on an item of the field's menu, drawn larger, chooses it", (given) =>
  onTouchScreen(given.checkUrl, async (page, browser) => {
    await page.keyboard.type("12345");
    const box = await page.locator('[data-control="5001"]').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: "right" });
    await settle(page);
    const items = await menu(page);
    const all = items.find((i) => i.shown === "Select All");
    // A point near the item's bottom edge, which lies over the next item's place in the menu as
    // the window's scale would draw it.
    const selectAll = await page.evaluate(() => {
      const r = Array.from(document.querySelectorAll(".menu .item")).pop().getBoundingClientRect();
      return r.bottom - 2;
    });
    await tap(page, browser, all.x, selectAll);
    await settle(page);
    expectEqual("menu after the tap", "closed", await page.getAttribute("#window", "data-menu"));
    expectEqual("selection after Select All", "0 5", await page.getAttribute('[data-control="5001"]', "data-selection"));
  }), { opensPage: true });

module.exports = checks;
