// The program's version for the page's tests (scripts/version: project(VERSION) of
// CMakeLists.txt).
"use strict";
const path = require("path");
const { execFileSync } = require("child_process");

const version = execFileSync(path.join(__dirname, "..", "..", "scripts", "version"),
  { encoding: "utf8" }).trim();
const title = `Vantrel ${version}`;

module.exports = { version, title };
