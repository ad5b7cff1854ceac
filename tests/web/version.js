// The program's version for the page's tests (scripts/version: project(VERSION) of
// CMakeLists.txt), and the texts that hold @VERSION@ in its place: the scenario files and the
// window's first picture (front/web/first-window.html).
"use strict";
const path = require("path");
const { execFileSync } = require("child_process");

const version = execFileSync(path.join(__dirname, "..", "..", "scripts", "version"),
  { encoding: "utf8" }).trim();
const placeholder = "@VERSION@";
const title = `Vantrel ${version}`;

// The text with the version in place of each @VERSION@.
const withVersion = (text) => text.split(placeholder).join(version);
// The text with @VERSION@ in place of the version in each "Vantrel <version>", as the picture
// is written back.
const withPlaceholder = (text) => text.split(title).join(`Vantrel ${placeholder}`);

module.exports = { version, title, withVersion, withPlaceholder };
