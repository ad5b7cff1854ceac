// Starts a browser headless through playwright-core, which never downloads a browser of its own:
// Debian's Chromium (the executable on PATH, or CHROMIUM) over the DevTools protocol, or Debian's
// Firefox ESR (on PATH, or FIREFOX) over WebDriver BiDi. launch({ browser }) or VANTREL_BROWSER
// chooses it, Chromium unless told. Each start has a fresh profile.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { chromium, firefox } = require("playwright-core");

const Browsers = ["chromium", "firefox"];

function onPath(variable, names) {
  if (process.env[variable]) return process.env[variable];
  for (const name of names) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch (_) {
      // try the next name
    }
  }
  throw new Error(`no ${names[0]} on PATH`);
}

const chromiumPath = () => onPath("CHROMIUM", ["chromium", "chromium-browser"]);
const firefoxPath = () => onPath("FIREFOX", ["firefox-esr", "firefox"]);

// The browser that launch() starts: the option, else VANTREL_BROWSER, else Chromium.
function browserName(options = {}) {
  const name = options.browser || process.env.VANTREL_BROWSER || "chromium";
  if (!Browsers.includes(name)) throw new Error(`unknown browser "${name}" (${Browsers.join(" or ")})`);
  return name;
}

async function launchChromium(options) {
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

// Firefox through a channel of "moz-" (playwright-core's WebDriver BiDi driver, which talks to a
// stock Firefox) with the executable given. Not a persistent profile: there playwright-core waits
// for the load of Firefox's first window, which Firefox loaded before the driver listened, and
// never hears of it. A new context of the browser has no such window; playwright-core makes the
// browser's fresh profile and removes it.
async function launchFirefox(options) {
  const browser = await firefox.launch({
    channel: "moz-firefox",
    executablePath: firefoxPath(),
    headless: true,
    firefoxUserPrefs: options.firefoxPrefs || {},
  });
  const context = await browser.newContext({
    viewport: options.viewport || { width: 800, height: 600 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: !!options.hasTouch,
  });
  const close = async () => {
    await context.close();
    await browser.close();
  };
  return { context, close };
}

// { context, close, browser }: a browser context to open pages in, what ends the browser, and
// the browser's name. options.firefoxPrefs: preferences of Firefox's profile.
async function launch(options = {}) {
  const browser = browserName(options);
  const started = await (browser === "firefox" ? launchFirefox(options) : launchChromium(options));
  return Object.assign(started, { browser });
}

// Lets the pages of `url` read and write the browser's clipboard without asking: Chromium's
// permissions, granted to the page's origin (to every origin for a page of the file system).
// Firefox has no such permissions: a page writes the clipboard in answer to the person's input
// (the runner's calls into the page count as such), reads what it wrote itself, and gets the
// rest in the paste event of a paste key; any other read asks with Firefox's own Paste button.
async function grantClipboard(started, url) {
  if (started.browser === "firefox") return;
  const permissions = ["clipboard-read", "clipboard-write"];
  if (url.startsWith("http")) await started.context.grantPermissions(permissions, { origin: new URL(url).origin });
  else await started.context.grantPermissions(permissions);
}

// The page's WebDriver BiDi session in Firefox, found through playwright-core's server objects
// (they run in this process), for the input actions that playwright-core does not send itself.
function bidiSession(page) {
  const server = page._connection && page._connection.toImpl ? page._connection.toImpl(page) : null;
  const session = server && server.delegate && server.delegate._session;
  if (!session || typeof session.send !== "function") throw new Error("no BiDi session of the page in playwright-core");
  return session;
}

// A double click of the left button at (x, y). Firefox makes a double click (the second press's
// count of 2) only of the presses of one chain of WebDriver actions, and playwright-core sends
// each press and release over BiDi in a command of its own, which Firefox takes for two single
// clicks: the one chain goes to the page's BiDi session, as the pointer that playwright-core's own
// commands move.
async function doubleClick(page, browser, x, y) {
  if (browser !== "firefox") {
    await page.mouse.dblclick(x, y);
    return;
  }
  const session = bidiSession(page);
  const press = [{ type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }];
  await session.send("input.performActions", {
    context: session.sessionId,
    actions: [{ type: "pointer", id: "pw_mouse", parameters: { pointerType: "mouse" },
      actions: [{ type: "pointerMove", x, y }, ...press, ...press] }],
  });
}

// A tap of one finger at (x, y), in a context made with hasTouch. playwright-core 1.57's tap over
// WebDriver BiDi (touchscreen.tap, and so locator.tap) sends Firefox nothing at all: the page
// sees no event of it. Firefox's own touch input does come through BiDi's input actions, as a
// pointer of type "touch", which Firefox turns into the pointer, touch and compatibility mouse
// events of a tap, as Chromium does for playwright-core's own tap.
async function tap(page, browser, x, y) {
  if (browser !== "firefox") {
    await page.touchscreen.tap(x, y);
    return;
  }
  const session = bidiSession(page);
  await session.send("input.performActions", {
    context: session.sessionId,
    actions: [{ type: "pointer", id: "vantrel_touch", parameters: { pointerType: "touch" },
      actions: [{ type: "pointerMove", x, y }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }],
  });
}

// A phone's screen: `url` opened in a browser of its own with a viewport of 360 x 640 CSS pixels
// and touch input, and run(page, browser) once the page has settled; the browser closed after it.
async function onTouchScreen(url, run) {
  const { context, close, browser } = await launch({ viewport: { width: 360, height: 640 }, hasTouch: true });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate(() => window.vantrelSettled());
    return await run(page, browser);
  } finally {
    await close();
  }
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

module.exports = { Browsers, launch, browserName, grantClipboard, doubleClick, tap, onTouchScreen, chromiumPath,
  firefoxPath, answersWithin };
