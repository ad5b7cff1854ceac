// The list of what the page cannot show (tests/web/known-gaps.txt), read for one browser. Lines
// starting with '#' and empty lines are skipped; any other line is an entry: the name of a
// browser first where it holds in that browser alone, then one of
//   NAME.txt:LINE[,LINE...] reason   steps of a scenario (scenarios.js --known)
//   check "NAME" reason              the page check whose name starts with NAME (page-checks.js)
//   until /PATTERN/ reason           a random story is played up to its first line that PATTERN
//                                    matches (scenarios.js --until: its steps cannot be listed)
"use strict";
const fs = require("fs");
const { Browsers } = require("./browser.js");

// { steps: [{ name, line, reason }], checks: [{ name, reason }], until: [{ pattern, reason }] }
// of the entries that hold in `browser`.
function knownGaps(file, browser) {
  const gaps = { steps: [], checks: [], until: [] };
  fs.readFileSync(file, "utf8").split("\n").forEach((text, index) => {
    let line = text.trim();
    if (!line || line.startsWith("#")) return;
    const bad = (what) => new Error(`${file}:${index + 1}: ${what}: ${text}`);
    const first = /^(\S+)\s+(.*)$/.exec(line);
    let only = null;
    if (first && Browsers.includes(first[1])) {
      only = first[1];
      line = first[2];
    }
    let m;
    if ((m = /^([\w-]+)\.txt:(\d+(?:,\d+)*)\s+(\S.*)$/.exec(line))) {
      for (const n of m[2].split(",")) gaps.steps.push({ name: m[1], line: Number(n), reason: m[3], only });
    } else if ((m = /^check "([^"]+)"\s+(\S.*)$/.exec(line))) {
      gaps.checks.push({ name: m[1], reason: m[2], only });
    } else if ((m = /^until \/(.+)\/\s+(\S.*)$/.exec(line))) {
      gaps.until.push({ pattern: new RegExp(m[1]), reason: m[2], only });
    } else {
      throw bad('not "[BROWSER] NAME.txt:LINE reason", "[BROWSER] check "NAME" reason" or "[BROWSER] until /PATTERN/ reason"');
    }
  });
  const holds = (g) => !g.only || g.only === browser;
  return { steps: gaps.steps.filter(holds), checks: gaps.checks.filter(holds), until: gaps.until.filter(holds) };
}

module.exports = { knownGaps };
