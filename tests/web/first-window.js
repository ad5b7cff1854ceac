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

// `html` with every element's attributes in the order of their names, for a comparison of two
// pictures: the order of an element's attributes in its markup is the browser's (Chromium puts a
// style set through the element's style object after the others, Firefox where it was first set).
function attributesInOrder(page, html) {
  return page.evaluate((markup) => {
    const template = document.createElement("template");
    template.innerHTML = markup;
    for (const e of template.content.querySelectorAll("*")) {
      const attributes = Array.from(e.attributes, (a) => [a.name, a.value])
        .sort((a, b) => (a[0] < b[0] ? -1 : 1));
      for (const [name] of attributes) e.removeAttribute(name);
      for (const [name, value] of attributes) e.setAttribute(name, value);
    }
    return template.innerHTML;
  }, html);
}

// Written from Chromium whatever VANTREL_BROWSER says, so that the file does not change with the
// browser's order of attributes.
async function main() {
  const { context, close } = await launch({ browser: "chromium" });
  const page = await context.newPage();
  await page.goto(process.argv[2]);
  fs.writeFileSync(pictureFile, withPlaceholder(await drawnWindow(page)) + "\n");
  await close();
  console.log(path.relative(process.cwd(), pictureFile));
}

if (require.main === module) main().catch((e) => { console.error(e); process.exit(1); });

module.exports = { pictureFile, drawnWindow, attributesInOrder };
