// The boxes of a field's drawn characters, in the page: for page.evaluate(characterBoxes, ID).
// The field's text is drawn as runs of text (page/controls.js); each character's box is the
// browser's own of it (Range.getBoundingClientRect), in the viewport's CSS pixels, with the
// character.
"use strict";

function characterBoxes(id) {
  const text = document.querySelector(`[data-control="${id}"] .text`);
  const boxes = [];
  const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (let i = 0; i < node.data.length; ++i) {
      const range = document.createRange();
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      const r = range.getBoundingClientRect();
      boxes.push({ ch: node.data[i], left: r.left, right: r.right, top: r.top, bottom: r.bottom,
        width: r.width, height: r.height });
    }
  }
  return boxes;
}

module.exports = { characterBoxes };
