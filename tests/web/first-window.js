// The window's first picture, which the page is loaded with (front/web/first-window.html): the
// window as the program in the page draws it once it has started and is waiting for input, with
// @VERSION@ in place of the version, which the build puts back.
// tests/web/page-checks.js sees that the page's picture is still that drawing; after a change to
// what the window shows at its start or to how the page draws it, this writes the picture again
// (scripts/first-window-web).
//   node tests/web/first-window.js PAGE-URL
"use strict";
const fs = require("fs");
const path = require("path");
const { launch } = require("./browser.js");
const { withPlaceholder } = require("./version.js");

const pictureFile = path.join(__dirname, "..", "..", "front", "web", "first-window.html");

// The window's markup once the program has drawn it and waits, in the browser tests' viewport.
async function drawnWindow(page) {
  await page.evaluate(() => window.vantrelSettled());
  return page.evaluate(() => document.getElementById("window").outerHTML);
}

async function main() {
  const { context, close } = await launch();
  const page = await context.newPage();
  await page.goto(process.argv[2]);
  fs.writeFileSync(pictureFile, withPlaceholder(await drawnWindow(page)) + "\n");
  await close();
  console.log(path.relative(process.cwd(), pictureFile));
}

if (require.main === module) main().catch((e) => { console.error(e); process.exit(1); });

module.exports = { pictureFile, drawnWindow };
