// Takes the page's picture for the README: the window with zero filling ticked and a negative
// 32-bit value typed into the signed decimal field, part of the signed hex field selected, its
// focus ring shown.
//   node tests/web/screenshot.js PAGE-URL OUTPUT.png [VALUE]
"use strict";
const { launch } = require("./browser.js");

(async () => {
  const [url, output, value = "-1234567890"] = process.argv.slice(2);
  const { context, close } = await launch({ viewport: { width: 400, height: 320 }, deviceScaleFactor: 2 });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('[data-control="5001"]');
  const settle = () => page.evaluate(() => window.vantrelSettled());
  await page.keyboard.press("Alt+KeyZ");
  await page.keyboard.press("Alt+KeyC");
  await page.keyboard.type(value);
  await page.keyboard.press("Alt+KeyX");
  await page.keyboard.press("Home");
  await page.keyboard.press("Shift+ArrowRight");
  await page.keyboard.press("Shift+ArrowRight");
  await page.keyboard.press("Shift+ArrowRight");
  await settle();
  // The keys came from the keyboard: the focused field has its ring, which the picture shows.
  const ring = await page.evaluate(() => {
    const field = document.activeElement.closest(".field");
    return !!field && document.activeElement.matches(":focus-visible") && getComputedStyle(field).outlineStyle !== "none";
  });
  if (!ring) throw new Error("the focused field has no focus ring");
  // The caret blinks: the picture is taken with it shown.
  await page.addStyleTag({ content: ".caret { animation: none !important; }" });
  await page.locator("#window").screenshot({ path: output });
  await close();
})().catch((e) => { console.error(e); process.exit(1); });
