// The page's checks of what it shares with the browser beyond the window: the address's fragment
// both ways, the icons, the web app's manifest and service worker (the page offline), no error
// on the console, and the window centred, scaled on a narrow viewport and tapped there.
// tests/web/page-checks.js runs them with its own, each from a fresh page.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { launch, tap, onTouchScreen } = require("./browser.js");
const { title } = require("./version.js");
const { characterBoxes } = require("./field-text.js");

const checks = [];
const check = (name, body, options = {}) => checks.push({ name, body, opensPage: !!options.opensPage });

const settle = (page) => page.evaluate(() => window.vantrelSettled());
function expectEqual(what, expected, shown) {
  const e = JSON.stringify(expected), s = JSON.stringify(shown);
  if (e !== s) throw new Error(`${what}: expected ${e}, shown ${s}`);
}
const overHttp = (url) => /^https?:/.test(url);
const withFragment = (url, fragment) => url.replace(/#.*$/, "") + fragment;

// What the window shows of the state that the address carries, read from the page's elements.
const windowState = (page) => page.evaluate(() => {
  const control = (id) => document.querySelector(`[data-control="${id}"]`);
  const focused = document.querySelector('[data-control][data-focused="yes"]');
  return {
    fields: [5001, 5002, 5003, 5004, 5005, 5006].map((id) => control(id).textContent),
    format: control(5009).textContent,
    zeroFilling: control(5011).getAttribute("aria-checked"),
    focus: focused ? Number(focused.dataset.control) : 0,
    caption: control(0).textContent,
  };
});
const startState = { fields: ["", "", "", "", "", ""], format: "32 bit", zeroFilling: "false", focus: 5001,
  caption: title };
// The address follows the window a moment after its drawing.
async function addressSays(page, fragment) {
  await settle(page);
  expectEqual("the address's fragment", fragment,
    await page.evaluate(() => window.vantrelAddressWritten().then(() => location.hash)));
}
// A fragment given to the open page, as a user changes the address.
const giveFragment = (page, fragment) => page.evaluate((f) => new Promise((resolve) => {
  window.addEventListener("hashchange", resolve, { once: true });
  location.hash = f;
}), fragment);

check("an address's fragment sets the window as the input that makes it, and the address follows the window", async (page) => {
  const url = page.checkUrl;
  const warnings = [];
  page.on("console", (m) => { if (m.type() === "warning" || m.type() === "warn") warnings.push(m.text()); });
  await page.goto(withFragment(url, "#w=8&z=1&v=FF&f=uhex"));
  await settle(page);
  expectEqual("window opened with #w=8&z=1&v=FF&f=uhex", { fields: ["255", "FF", "11111111", "-1", "-01", "-00000001"],
    format: "8 bit", zeroFilling: "true", focus: 5002, caption: title }, await windowState(page));
  expectEqual("beeps", "0", await page.getAttribute("#window", "data-beeps"));
  await addressSays(page, "#w=8&z=1&v=FF&f=uhex");
  // The address follows: another field, zero filling off, another value, another width.
  await page.keyboard.press("Alt+KeyN");
  await addressSays(page, "#w=8&z=1&v=-00000001&f=sbin");
  await page.keyboard.press("Alt+KeyZ");
  await addressSays(page, "#w=8&z=0&v=-1&f=sbin");
  await page.keyboard.press("End");
  await page.keyboard.press("Backspace");
  await page.keyboard.type("10");
  await addressSays(page, "#w=8&z=0&v=-10&f=sbin");
  await page.keyboard.press("Alt+KeyF");
  await page.keyboard.press("ArrowDown");
  await addressSays(page, "#w=16&z=0&v=-10&f=sbin");
  await settle(page);
  const shown = await windowState(page);
  // The address that the window wrote, opened in a page of its own, makes the same window.
  const other = await page.context().newPage();
  await other.goto(page.url());
  await settle(other);
  expectEqual("window opened with the address that the window wrote", shown, await windowState(other));
  await other.close();
  // The window as it starts says nothing: the fragment goes once the window is back to it.
  await page.keyboard.press("Alt+KeyF");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Alt+KeyD");
  await page.keyboard.press("Home");
  await page.keyboard.press("Shift+End");
  await page.keyboard.press("Backspace");
  await addressSays(page, "");
  expectEqual("address", withFragment(url, ""), page.url().replace(/#$/, ""));
  expectEqual("warnings", [], warnings);
}, { opensPage: true });

check("a fragment that is not one of the window's states is ignored, with one line on the console", async (page) => {
  const bad = ["#w=7", "#w=8&q=1", "#f=hex", "#v=12G&f=uhex", "#z=2&w=8", "#w=8&w=16", "#v=%E0%A4%A",
    "#v=-1&f=udec", "#v=" + "1".repeat(15), "#w=8&z=1&v=FF&f=uhex&", "#v"];
  for (const fragment of bad) {
    const p = await page.context().newPage();
    const lines = [];
    // Chromium calls a console.warn line "warning", Firefox over WebDriver BiDi "warn".
    p.on("console", (m) => lines.push((m.type() === "warn" ? "warning" : m.type()) + ": " + m.text()));
    p.on("pageerror", (e) => lines.push("error: " + e.message));
    await p.goto(withFragment(page.checkUrl, fragment));
    await settle(p);
    expectEqual(`window opened with ${fragment}`, startState, await windowState(p));
    await addressSays(p, "");
    if (lines.length !== 1 || !lines[0].startsWith("warning: ")) {
      throw new Error(`console for ${fragment}: ${JSON.stringify(lines)}, not one warning`);
    }
    await p.close();
  }
}, { opensPage: true });

check("a fragment given to the open page sets the window from what it shows", async (page) => {
  await page.keyboard.type("300");
  await page.keyboard.press("Alt+KeyZ");
  await page.keyboard.press("Insert");
  await addressSays(page, "#w=32&z=1&v=300&f=udec");
  // Typed over the unsigned hex field's text with zero filling off, then on again.
  await giveFragment(page, "#w=16&v=fb&f=uhex");
  await addressSays(page, "#w=16&z=1&v=00FB&f=uhex");
  await settle(page);
  expectEqual("window", { fields: ["251", "00FB", "0000000011111011", "251", "00FB", "0000000011111011"],
    format: "16 bit", zeroFilling: "true", focus: 5002, caption: title }, await windowState(page));
  expectEqual("mode", "OVR", await page.textContent('[data-control="5014"]'));
  await giveFragment(page, "#v=&z=0");
  await addressSays(page, "#w=16&z=0&v=&f=udec");
  await settle(page);
  expectEqual("fields", ["", "", "", "", "", ""], (await windowState(page)).fields);
  // A fragment that the window shows already asks for no input; the address says all of it.
  await giveFragment(page, "#w=16");
  await addressSays(page, "#w=16&z=0&v=&f=udec");
});

// The icon's pictures as res/icon.txt draws them, by their size.
function iconPictures() {
  const pictures = {};
  let rows = null;
  for (const line of fs.readFileSync(path.join(__dirname, "..", "..", "res", "icon.txt"), "utf8").split("\n")) {
    const m = /^icon (\d+)$/.exec(line);
    if (m) pictures[m[1]] = rows = [];
    else if (rows && line && !line.startsWith("#")) rows.push(line);
  }
  return pictures;
}

// What is wrong with the image at `src` as the picture `rows` drawn at `size` pixels, each of its
// pixels the nearest of the picture's: "" when nothing is. Each character of the picture is one
// colour, another than every other character's, and '.' is transparent.
const iconProblem = (page, src, size, rows) => page.evaluate(async ({ src, size, rows }) => {
  const image = new Image();
  image.src = src;
  try {
    await image.decode();
  } catch (e) {
    return "it does not decode";
  }
  if (image.naturalWidth !== size || image.naturalHeight !== size) {
    return `it is ${image.naturalWidth} x ${image.naturalHeight}`;
  }
  const canvas = document.createElement("canvas");
  canvas.width = canvas.height = size;
  const g = canvas.getContext("2d");
  g.drawImage(image, 0, 0);
  const pixels = g.getImageData(0, 0, size, size).data;
  const colourOf = new Map(), characterOf = new Map();
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const ch = rows[Math.floor(y * rows.length / size)][Math.floor(x * rows.length / size)];
      const i = 4 * (y * size + x);
      const alpha = pixels[i + 3], colour = pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2];
      if (ch === "." ? alpha !== 0 : alpha !== 255) return `pixel ${x}, ${y} has alpha ${alpha}, drawn '${ch}'`;
      if (ch === ".") continue;
      if (!colourOf.has(ch)) colourOf.set(ch, colour);
      if (!characterOf.has(colour)) characterOf.set(colour, ch);
      if (colourOf.get(ch) !== colour || characterOf.get(colour) !== ch) {
        return `pixel ${x}, ${y} is ${colour.toString(16)}, drawn '${ch}'`;
      }
    }
  }
  return "";
}, { src, size, rows });

check("the page's icon, and over http the manifest's icons, are the program's icon", async (page) => {
  const pictures = iconPictures();
  const icons = await page.evaluate(() => Array.from(document.querySelectorAll('link[rel="icon"]'))
    .map((l) => ({ src: l.href, sizes: l.getAttribute("sizes") })));
  expectEqual("the page's icons", ["16x16", "32x32"], icons.map((i) => i.sizes).sort());
  for (const icon of icons) {
    if (!icon.src.startsWith("data:image/png;base64,")) throw new Error(`icon ${icon.sizes} is not in the page`);
    const size = Number(icon.sizes.split("x")[0]);
    const problem = await iconProblem(page, icon.src, size, pictures[size]);
    if (problem) throw new Error(`icon ${icon.sizes}: ${problem}`);
  }
  if (!overHttp(page.url())) return;
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const answer = await fetch(link.href);
    return { url: answer.url, text: await answer.text() };
  });
  const icon = JSON.parse(manifest.text).icons;
  expectEqual("the manifest's icons", ["192x192 image/png", "512x512 image/png"],
    icon.map((i) => i.sizes + " " + i.type).sort());
  const largest = String(Math.max(...Object.keys(pictures).map(Number)));
  for (const i of icon) {
    const problem = await iconProblem(page, new URL(i.src, manifest.url).href, Number(i.sizes.split("x")[0]),
      pictures[largest]);
    if (problem) throw new Error(`manifest icon ${i.sizes}: ${problem}`);
  }
});

// A server in front of the page's, for a network that goes away: it passes each request on while
// it is online, and ends each connection at once when it is not.
function frontServer(origin) {
  const sockets = new Set();
  let online = true;
  const server = http.createServer((request, response) => {
    if (!online) {
      request.socket.destroy();
      return;
    }
    const onward = http.request(new URL(request.url, origin), { method: request.method, headers: request.headers },
      (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      });
    onward.on("error", () => response.writeHead(502).end());
    request.pipe(onward);
  });
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    origin: `http://127.0.0.1:${server.address().port}`,
    goOffline() {
      online = false;
      sockets.forEach((s) => s.destroy());
    },
    close: () => new Promise((done) => { sockets.forEach((s) => s.destroy()); server.close(done); }),
  })));
}

check("over http the page can be installed (manifest, service worker) and, once loaded, opens offline", async (page) => {
  const url = new URL(page.checkUrl);
  if (!overHttp(url.href)) {
    // Opened from a file, the page has neither and works as it is.
    await page.goto(url.href);
    await settle(page);
    expectEqual("manifest", 0, await page.locator('link[rel="manifest"]').count());
    expectEqual("service worker", false, await page.evaluate(() =>
      !!(navigator.serviceWorker && navigator.serviceWorker.controller)));
    return;
  }
  const front = await frontServer(url.origin);
  const { context, close } = await launch();
  try {
    const p = await context.newPage();
    const errors = [];
    p.on("pageerror", (e) => errors.push(e.message));
    await p.goto(front.origin + url.pathname);
    await settle(p);
    // The service worker takes the page over once it has kept the page's files.
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const manifest = await p.evaluate(async () => {
      const answer = await fetch(document.querySelector('link[rel="manifest"]').href);
      return { url: answer.url, data: await answer.json() };
    });
    const m = manifest.data;
    expectEqual("manifest's names", [title, "Vantrel"], [m.name, m.short_name]);
    expectEqual("manifest's display", "standalone", m.display);
    const scope = new URL(m.scope || ".", manifest.url).href;
    const start = new URL(m.start_url, manifest.url).href;
    if (!start.startsWith(scope) || !p.url().startsWith(scope)) {
      throw new Error(`start ${start} and page ${p.url()} are not both in the scope ${scope}`);
    }
    // Where the browser says itself what keeps the page from being installed (Chromium).
    let cdp = null;
    try {
      cdp = await context.newCDPSession(p);
    } catch (_) {
      // not in this browser
    }
    if (cdp) {
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      expectEqual("Chromium's installability errors", [], installabilityErrors.map((e) => e.errorId));
      await cdp.detach();
    }
    // The manifest's start address opens the page too.
    await p.goto(start);
    await settle(p);
    front.goOffline();
    await context.setOffline(true);
    await p.reload();
    await settle(p);
    await p.keyboard.type("255");
    await settle(p);
    expectEqual("unsigned hex offline", "FF", await p.textContent('[data-control="5002"]'));
    const q = await context.newPage();
    await q.goto(front.origin + url.pathname + "#w=8&z=1&v=111&f=ubin");
    await settle(q);
    expectEqual("unsigned binary offline, from the address", "00000111", await q.textContent('[data-control="5003"]'));
    if (errors.length) throw new Error("page error: " + errors.join("; "));
  } finally {
    await close();
    await front.close();
  }
}, { opensPage: true });

check("the page loads without an error on the console or a failed request", async (page) => {
  const problems = [];
  page.on("console", (m) => { if (m.type() === "error") problems.push("console: " + m.text()); });
  page.on("requestfailed", (r) => problems.push(`failed: ${r.url()} ${r.failure().errorText}`));
  page.on("response", (r) => { if (r.status() >= 400) problems.push(`${r.status()}: ${r.url()}`); });
  await page.goto(page.checkUrl);
  await settle(page);
  if (overHttp(page.checkUrl)) {
    await page.evaluate(() => navigator.serviceWorker.ready);
  }
  // The browser fetches the manifest's icons on its own time; a reload before they have come
  // would abort them.
  await page.waitForLoadState("networkidle");
  await page.reload();
  await settle(page);
  expectEqual("errors and failed requests", [], problems);
}, { opensPage: true });

// The window's box on the page, and the browser window's size, once the page has seen a change
// of that size (in the frame after it).
const placement = (page) => page.evaluate(async () => {
  await new Promise((resolve) => requestAnimationFrame(resolve));
  const r = document.getElementById("window").getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height, own: document.getElementById("window").offsetWidth,
    viewWidth: document.documentElement.clientWidth, viewHeight: document.documentElement.clientHeight };
});
function expectCentred(what, p) {
  const dx = p.x + p.width / 2 - p.viewWidth / 2, dy = p.y + p.height / 2 - p.viewHeight / 2;
  if (Math.abs(dx) > 1 || Math.abs(dy) > 1) {
    throw new Error(`${what}: the window's middle is ${dx.toFixed(1)}, ${dy.toFixed(1)} pixels from the viewport's`);
  }
}
// The widest the window may be drawn on a narrow viewport is its width, with a few pixels of
// margin each side.
function expectFitted(what, p) {
  if (p.width > p.viewWidth || p.width < p.viewWidth - 12) {
    throw new Error(`${what}: the window is ${p.width.toFixed(1)} pixels wide in a viewport of ${p.viewWidth}`);
  }
}

check("the window stands in the middle of the viewport, scaled to a narrow one's width", async (page) => {
  const wide = await placement(page);
  expectCentred("800 x 600", wide);
  expectEqual("width at 800 x 600", wide.own, wide.width);
  await page.setViewportSize({ width: 360, height: 640 });
  const narrow = await placement(page);
  expectCentred("360 x 640", narrow);
  expectFitted("360 x 640", narrow);
  // A click in the scaled window lands where it is drawn.
  await page.keyboard.type("1234");
  const cell = (await page.evaluate(characterBoxes, 5002))[1];
  await page.mouse.click(cell.left + 1, cell.top + cell.height / 2);
  await settle(page);
  expectEqual("focus", "yes", await page.getAttribute('[data-control="5002"]', "data-focused"));
  expectEqual("selection after a click before the second digit", "1 1",
    await page.getAttribute('[data-control="5002"]', "data-selection"));
  await page.setViewportSize({ width: 800, height: 600 });
  const back = await placement(page);
  expectCentred("800 x 600 again", back);
  expectEqual("width at 800 x 600 again", back.own, back.width);
});

check("on a 360 x 640 touch screen every control, the Format list's items and the menu's are 24 pixels or more, and a tap focuses a field with the caret where it is tapped", (given) =>
  onTouchScreen(given.checkUrl, async (page, browser) => {
    // The fields, the check boxes, the Format list, the Help button and the mode box.
    for (const id of [5001, 5002, 5003, 5004, 5005, 5006, 5008, 5009, 5010, 5011, 5014]) {
      const box = await page.locator(`[data-control="${id}"]`).boundingBox();
      if (box.width < 24 || box.height < 24) {
        throw new Error(`control ${id} is ${box.width.toFixed(1)} x ${box.height.toFixed(1)} pixels`);
      }
    }
    const p = await placement(page);
    expectCentred("360 x 640", p);
    expectFitted("360 x 640", p);
    // The close box takes the taps in a square of 24 pixels around its middle.
    const close24 = await page.evaluate(() => {
      const r = document.getElementById("close-box").getBoundingClientRect();
      const x = r.x + r.width / 2, y = r.y + r.height / 2;
      return [[-11.5, -11.5], [11.5, -11.5], [-11.5, 11.5], [11.5, 11.5]]
        .map(([dx, dy]) => document.elementFromPoint(x + dx, y + dy))
        .every((e) => e && e.closest("#close-box"));
    });
    expectEqual("close box taken in 24 x 24 pixels", true, close24);
    await page.keyboard.type("12345");
    await settle(page);
    for (const [id, at] of [[5002, 2], [5001, 4], [5003, 0]]) {
      const cell = (await page.evaluate(characterBoxes, id))[at];
      await tap(page, browser, cell.left + 1, cell.top + cell.height / 2);
      await settle(page);
      expectEqual(`control ${id} focused by a tap`, "yes", await page.getAttribute(`[data-control="${id}"]`, "data-focused"));
      expectEqual(`selection after a tap before character ${at} of ${id}`, `${at} ${at}`,
        await page.getAttribute(`[data-control="${id}"]`, "data-selection"));
      expectEqual("the field's own box has the focus", String(id), await page.evaluate(() => {
        const box = document.activeElement.closest("[data-control]");
        return box ? box.getAttribute("data-control") : "";
      }));
    }
    // The opened Format list's items and the fields' menu's, each 24 pixels or more and in the
    // viewport; a tap on an item of the list chooses it.
    const middle = (b) => [b.x + b.width / 2, b.y + b.height / 2];
    const targets = async (what, selector) => {
      const boxes = await page.locator(selector).evaluateAll((items) => items.map((i) => {
        const r = i.getBoundingClientRect();
        return { text: i.textContent, x: r.x, y: r.y, width: r.width, height: r.height };
      }));
      if (!boxes.length) throw new Error(`no ${what} drawn`);
      for (const b of boxes) {
        if (b.width < 24 || b.height < 24) {
          throw new Error(`${what} "${b.text}" is ${b.width.toFixed(1)} x ${b.height.toFixed(1)} pixels`);
        }
        if (b.x < 0 || b.y < 0 || b.x + b.width > p.viewWidth || b.y + b.height > p.viewHeight) {
          throw new Error(`${what} "${b.text}" is not all in the viewport`);
        }
      }
      return boxes;
    };
    await tap(page, browser, ...middle(await page.locator('[data-control="5009"]').boundingBox()));
    await settle(page);
    expectEqual("Format list opened by a tap", "true", await page.getAttribute('[data-control="5009"]', "aria-expanded"));
    const options = await targets("the Format list's item", ".list:not([hidden]) .option");
    await tap(page, browser, ...middle(options.find((o) => o.text === "16 bit")));
    await settle(page);
    expectEqual("Format list after a tap on 16 bit", ["false", "16 bit"], [
      await page.getAttribute('[data-control="5009"]', "aria-expanded"), await page.textContent('[data-control="5009"]')]);
    // The menu of a field at the right, which the menu's width would take past the viewport's edge.
    await page.mouse.click(...middle(await page.locator('[data-control="5005"]').boundingBox()), { button: "right" });
    await settle(page);
    expectEqual("menu", "open", await page.getAttribute("#window", "data-menu"));
    await targets("the menu's item", ".menu:not([hidden]) .item");
    await page.keyboard.press("Escape");
    await settle(page);
    expectEqual("menu", "closed", await page.getAttribute("#window", "data-menu"));
    // The help page's bar, over the window, unscaled.
    await tap(page, browser, ...await page.locator('[data-control="5010"]').boundingBox()
      .then((b) => [b.x + b.width / 2, b.y + b.height / 2]));
    await settle(page);
    for (const id of ["help-close", "help-tab"]) {
      const box = await page.locator("#" + id).boundingBox();
      if (box.height < 24) throw new Error(`the help page's ${id} is ${box.height.toFixed(1)} pixels high`);
    }
  }), { opensPage: true });

module.exports = checks;
