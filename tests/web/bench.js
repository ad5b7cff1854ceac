// The page's benchmarks, each beside a floor measured in the same run of the same headless
// browser (Chromium, then Firefox ESR, or the browsers named):
//   weight: the bytes of the page and the files beside it that it loads over http, raw and
//     gzipped, beside the budget (256 KB raw, 96 KB gzipped);
//   start-up: navigation to the window first painted (the page is loaded with the window's
//     picture), and to the program's first drawing (from there on the program handles input),
//     beside a page that runs a minimal wasm module and draws one element;
//   typing: a key event to all six fields drawn, beside a page that echoes the key into one element.
//   node tests/web/bench.js PAGE-FILE [ROUNDS [BROWSER...]]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { launch, Browsers } = require("./browser.js");

// The mean of the middle 80%: the browser's clocks tick in 0.1 ms steps, which a median keeps
// and a mean of many samples smooths.
const trimmedMean = (values) => {
  const v = values.slice().sort((a, b) => a - b);
  const cut = Math.floor(v.length / 10);
  const kept = v.slice(cut, v.length - cut);
  return kept.reduce((sum, x) => sum + x, 0) / kept.length;
};
const kb = (bytes) => (bytes / 1024).toFixed(1) + " KB";

// Navigation start to the first drawing by the page's program, and to the first paint with
// content in it (the browser's first-contentful-paint: the window's picture in vantrel's page,
// the drawn element in the floor's).
async function startUp(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchFirstDraw !== undefined);
  const t = await page.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list, observer) => {
      const paint = list.getEntriesByName("first-contentful-paint")[0];
      if (paint) {
        observer.disconnect();
        resolve([window.benchFirstDraw, paint.startTime]);
      }
    }).observe({ type: "paint", buffered: true });
  }));
  await page.close();
  return t;
}

// The keys typed into a fresh page, each key's time from its event to the page drawn; the first
// `warm` keys (the browser compiling what the first keys run) are typed but not counted. Each key
// comes to a page that has rendered the one before (its frame laid out and painted), as a
// person's keys, a tenth of a second apart, do: a key sent while the browser still renders the
// one before waits for that before its event is dispatched, which is the frame's time, not the
// key's. Both pages wait alike.
async function typing(context, url, keys, warm) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.benchFirstDraw !== undefined);
  await page.evaluate(() => {
    window.addEventListener("keydown", (e) => { window.benchKeyTime = e.timeStamp; }, true);
  });
  const hasSettled = await page.evaluate(() => typeof window.vantrelSettled === "function");
  const times = [];
  for (let i = 0; i < keys.length; ++i) {
    await page.keyboard.press(keys[i]);
    if (hasSettled) await page.evaluate(() => window.vantrelSettled());
    const time = await page.evaluate(() => window.benchLastDraw - window.benchKeyTime);
    if (i >= warm) times.push(time);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  }
  await page.close();
  return times;
}

async function main() {
  const [file, roundsText, ...named] = process.argv.slice(2);
  const rounds = Number(roundsText || 15);
  const browsers = named.length ? named : Browsers;
  const html = fs.readFileSync(file);
  // Over http the page loads the service worker beside it, which keeps the files that it names.
  const folder = path.dirname(file);
  const worker = fs.readFileSync(path.join(folder, "service-worker.js"), "latin1");
  const kept = JSON.parse(/const Files = (\[[^\]]*\]);/.exec(worker)[1]);
  const names = [...new Set([path.basename(file), "service-worker.js", ...kept])];
  let raw = 0, gzipped = 0;
  const each = names.map((name) => {
    const bytes = fs.readFileSync(path.join(folder, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    return `${name} ${bytes.length} (${packed})`;
  });
  const held = (pattern) => {
    const m = pattern.exec(html.toString("latin1"));
    return m ? Buffer.from(m[1], "base64") : Buffer.alloc(0);
  };
  const packedModule = held(/id="module-bytes">\s*([A-Za-z0-9+/]+={0,2})/);
  // (An older page, measured for a comparison, holds the module unpacked.)
  const moduleGzipped = packedModule[0] === 0x1f && packedModule[1] === 0x8b;
  const wasmBytes = moduleGzipped ? zlib.gunzipSync(packedModule).length : packedModule.length;
  const faceBytes = held(/url\(data:font\/woff;base64,([A-Za-z0-9+/]+={0,2})\)/).length;
  console.log("Page weight: the page (markup, style, script, help page, the module and the window's face in");
  console.log("one file) and the files beside it that it loads over http, each gzipped on its own");
  console.log(`  ${each.join(", ")}`);
  console.log(`  raw ${raw} bytes (${kb(raw)}), ${(raw / (256 * 1024)).toFixed(2)} of the 256 KB budget`);
  console.log(`  gzipped -9 ${gzipped} bytes (${kb(gzipped)}), ${(gzipped / (96 * 1024)).toFixed(2)} of the 96 KB budget`);
  console.log(`  of which the wasm module: ${wasmBytes} bytes (${kb(wasmBytes)}), held ` +
    `${moduleGzipped ? `gzipped (${packedModule.length} bytes) ` : ""}as base64; the window's face: ` +
    `${faceBytes} bytes (${kb(faceBytes)}), as base64`);

  for (const browser of browsers) await timings(browser, "file://" + path.resolve(file), rounds);
}

// The start-up and the typing in one browser, each beside its floor in the same browser.
async function timings(browser, page, rounds) {
  const floor = "file://" + path.join(__dirname, "bench", "empty-wasm.html");
  const echo = "file://" + path.join(__dirname, "bench", "echo.html");
  // Firefox's clocks tick in whole milliseconds for a page by default, too coarse for a key of
  // one: its timer precision is asked for in full, for both pages of each figure alike.
  const { context, close } = await launch({ browser, firefoxPrefs: { "privacy.reduceTimerPrecision": false } });
  console.log(`In headless ${browser}`);
  // One load of each first, so that neither pays for the browser's own first start.
  await startUp(context, page);
  await startUp(context, floor);
  const ours = [], floors = [];
  for (let i = 0; i < rounds; ++i) {
    ours.push(await startUp(context, page));
    floors.push(await startUp(context, floor));
  }
  // A trimmed mean, not a median: the browser reports the first paint in steps of a few
  // milliseconds, which a median of few loads keeps whole.
  console.log(`Start-up, trimmed mean of ${rounds} loads from the file system`);
  [["navigation to the window first painted", 1, " (goal <= 1.1x)"],
    ["navigation to the program's first drawing", 0, " (goal <= 2.0x)"]].forEach(([what, k, goal]) => {
    const a = trimmedMean(ours.map((t) => t[k])), b = trimmedMean(floors.map((t) => t[k]));
    console.log(`  ${what}: vantrel ${a.toFixed(1)} ms, minimal wasm page ${b.toFixed(1)} ms: ` +
      `${(a / b).toFixed(2)}x${goal}`);
  });

  // The pages take turns, a short run of keys each, so that a change in the machine's load
  // during the run falls on both alike.
  const keys = [];
  for (let i = 0; i < 24; ++i) keys.push(i % 2 ? "Backspace" : "Digit7");
  const typed = [], echoed = [];
  for (let i = 0; i < rounds; ++i) {
    typed.push(...await typing(context, page, keys, 4));
    echoed.push(...await typing(context, echo, keys, 4));
  }
  const c = trimmedMean(typed), d = trimmedMean(echoed);
  console.log(`Typing, key event to the page drawn (six fields / one element), trimmed mean of ${typed.length} keys`);
  console.log(`  vantrel ${c.toFixed(3)} ms, echo page ${d.toFixed(3)} ms: ${(c / d).toFixed(2)}x (goal <= 1.3x)`);
  await close();
}

main().catch((e) => { console.error(e); process.exit(1); });
