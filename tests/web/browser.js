// Starts Debian's Chromium headless through playwright-core, which never downloads a browser of
// its own: the executable is the one on PATH (or CHROMIUM). Each start has a fresh profile.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium } = require("playwright-core");

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (_) {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH");
}

async function launch(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantrel-chromium-"));
  const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run", "--no-default-browser-check",
    "--autoplay-policy=no-user-gesture-required", "--disable-dev-shm-usage"];
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !root,
    args: args,
    viewport: options.viewport || { width: 800, height: 600 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: !!options.hasTouch,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// A check or a scenario on `page` (run(page)) fails once the page has given no answer for this
// long: it waits for a page that no longer answers (a program that went back to sleep in the
// middle of a message, say), and is reported as failed instead of holding the run up. Each
// answer (whatever the page's script returns to the runner, a settled page above all) starts the
// time again, so that a check that goes on, however slowly, is never cut short; the runner's
// other waits on the page have no time limit of their own.
const HangSeconds = 120;
function answersWithin(page, run) {
  let last = Date.now();
  const evaluate = page.evaluate;
  page.evaluate = function (...args) {
    return evaluate.apply(this, args).finally(() => { last = Date.now(); });
  };
  page.setDefaultTimeout(0);
  let timer;
  const hang = new Promise((_, reject) => {
    const look = () => {
      const left = last + HangSeconds * 1000 - Date.now();
      if (left <= 0) reject(new Error(`no answer from the page for ${HangSeconds} s`));
      else timer = setTimeout(look, left);
    };
    look();
  });
  const running = run(page);
  // What the run still waits for fails when the page is closed after a hang.
  running.catch(() => {});
  return Promise.race([running, hang]).finally(() => clearTimeout(timer));
}

module.exports = { launch, chromiumPath, answersWithin };
