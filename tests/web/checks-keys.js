// The page's keys on keyboards other than the US one: letters by the letter they type on the
// person's layout (German, French, Dvorak, a Mac's Option), Cmd+C/X/V, every copy on the
// browser's clipboard, and the edits of an on-screen keyboard that come as input events. The
// keys of other layouts are made as the browser reports them (their key and code), in the page.
// Checks in the form of page-checks.js, which takes them.
"use strict";

const text = (page, id) => page.textContent(`[data-control="${id}"]`);
const settle = (page) => page.evaluate(() => window.vantrelSettled());
function expectEqual(what, expected, shown) {
  if (expected !== shown) throw new Error(`${what}: expected ${JSON.stringify(expected)}, shown ${JSON.stringify(shown)}`);
}
const zeroFilling = (page) => page.getAttribute('[data-control="5011"]', "aria-checked");
const focused = (page) => page.evaluate(() => {
  const f = document.querySelector('#client [data-control][data-focused="yes"]');
  return f ? Number(f.dataset.control) : 0;
});

// A key of another layout, as the browser reports it: its modifiers' keys down first, then the
// key down and up, then the modifiers up. `key` is what it types, `code` its place (by the US
// keyboard's names); mods: any of Alt, Control, Shift, Meta. Answers whether the page took the
// key down from the browser (its default prevented).
function press(page, key, code, mods = []) {
  return page.evaluate(({ key, code, mods }) => {
    const keys = document.activeElement;
    const names = { Alt: "AltLeft", Control: "ControlLeft", Shift: "ShiftLeft", Meta: "MetaLeft" };
    const state = { altKey: false, ctrlKey: false, shiftKey: false, metaKey: false };
    const flag = { Alt: "altKey", Control: "ctrlKey", Shift: "shiftKey", Meta: "metaKey" };
    const send = (type, k, c) => {
      const e = new KeyboardEvent(type, Object.assign({ key: k, code: c, bubbles: true, cancelable: true }, state));
      keys.dispatchEvent(e);
      return e.defaultPrevented;
    };
    for (const m of mods) {
      state[flag[m]] = true;
      send("keydown", m, names[m]);
    }
    const taken = send("keydown", key, code);
    send("keyup", key, code);
    for (const m of mods.slice().reverse()) {
      state[flag[m]] = false;
      send("keyup", m, names[m]);
    }
    return taken;
  }, { key, code, mods });
}

const checks = [];
const check = (name, body, options = {}) => checks.push({ name, body, opensPage: !!options.opensPage });

// As Windows maps a Latin layout to virtual keys: the key that types "z" is VK_Z wherever it is,
// and the accelerators, which are the characters typed with Alt, follow the letters.
check("Alt with a letter goes by the letter it types on German, French and Dvorak keyboards", async (page) => {
  const steps = [
    // [layout, key, code, what follows]
    ["German", "y", "KeyZ", { zero: "false" }],
    ["German", "z", "KeyY", { zero: "true" }],
    ["French", "w", "KeyZ", { zero: "true" }],
    ["French", "z", "KeyW", { zero: "false" }],
    ["Dvorak", "x", "KeyB", { field: 5005 }],
    ["Dvorak", "b", "KeyN", { field: 5003 }],
    ["Dvorak", "d", "KeyH", { field: 5001 }],
    ["Dvorak", "h", "KeyJ", { field: 5002 }],
    ["Dvorak", "z", "Slash", { zero: "true" }],
  ];
  for (const [layout, key, code, expected] of steps) {
    await press(page, key, code, ["Alt"]);
    await settle(page);
    const what = `${layout} Alt+${key.toUpperCase()} (at ${code})`;
    if (expected.zero) expectEqual(`zero filling after ${what}`, expected.zero, await zeroFilling(page));
    if (expected.field) expectEqual(`the field with the focus after ${what}`, expected.field, await focused(page));
  }
  // Ctrl too: Dvorak's C (at I) is Ctrl+C, a character the fields refuse with a beep, where
  // Ctrl+I would be a Tab.
  const beeps = async () => Number(await page.getAttribute("#window", "data-beeps"));
  const before = await beeps();
  await press(page, "c", "KeyI", ["Control"]);
  await settle(page);
  expectEqual("beeps for Dvorak Ctrl+C", 1, (await beeps()) - before);
  expectEqual("the field with the focus after Dvorak Ctrl+C", 5002, await focused(page));
});

// A French keyboard's top row types "&", "é" ... "à" and its digits with Shift: with Alt, Windows
// gives the character typed, so Alt+Shift with the key of 0 and 1 fills, Alt alone does not.
check("Alt+0 and Alt+1 on a French keyboard are the keys of 0 and 1 with Shift", async (page) => {
  await page.keyboard.type("4095");
  await press(page, "h", "KeyH", ["Alt"]);
  const steps = [
    // [key, code, mods, unsigned decimal after it], each over the last two hexadecimal digits
    ["\u00e0", "Digit0", ["Alt"], "4095"],
    ["0", "Digit0", ["Alt", "Shift"], "3840"],
    ["&", "Digit1", ["Alt"], "3840"],
    ["1", "Digit1", ["Alt", "Shift"], "3857"],
  ];
  for (const [key, code, mods, expected] of steps) {
    await page.keyboard.press("Home");
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+End");
    await press(page, key, code, mods);
    await settle(page);
    expectEqual(`unsigned decimal after French ${mods.join("+")} with the key of ${key}`, expected, await text(page, 5001));
  }
});

// A Mac's Option types characters of its own, and makes dead keys of some letters: the letter is
// the layout's for the key where the browser tells the layout, else the key's place.
check("Option with a letter on a Mac is Alt with the layout's letter for the key", async (page) => {
  await page.addInitScript(() => {
    Object.defineProperty(Navigator.prototype, "platform", { get: () => "MacIntel" });
    const german = new Map([["KeyY", "z"], ["KeyZ", "y"], ["KeyN", "n"], ["KeyX", "x"]]);
    Object.defineProperty(Navigator.prototype, "keyboard",
      { get: () => ({ getLayoutMap: () => Promise.resolve(german) }) });
  });
  await page.goto(page.checkUrl);
  await settle(page);
  // Option+Z on a German Mac.
  await press(page, "\u03a9", "KeyY", ["Alt"]);
  await settle(page);
  expectEqual("zero filling after Option+Z", "true", await zeroFilling(page));
  // Option+N, a dead key.
  await press(page, "Dead", "KeyN", ["Alt"]);
  await settle(page);
  expectEqual("the field with the focus after Option+N", 5006, await focused(page));
}, { opensPage: true });

// Cmd+C, Cmd+X and Cmd+V are Ctrl+Insert, Shift+Delete and Shift+Insert; the paste's text comes
// in the browser's paste event, which the page leaves the key to make.
check("Cmd+C, Cmd+X and Cmd+V copy, cut and paste with the browser's clipboard; other Cmd keys are the browser's", async (page) => {
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.keyboard.type("4095");
  await page.keyboard.press("Alt+KeyH");
  await page.keyboard.press("End");
  await page.keyboard.press("Shift+Home");
  expectEqual("Cmd+C taken from the browser", true, await press(page, "c", "KeyC", ["Meta"]));
  await settle(page);
  expectEqual("clipboard after Cmd+C", "FFF", await clipboard());
  expectEqual("unsigned hex after Cmd+C", "FFF", await text(page, 5002));
  await page.keyboard.press("Shift+ArrowLeft");
  await press(page, "x", "KeyX", ["Meta"]);
  await settle(page);
  expectEqual("clipboard after Cmd+X", "FF", await clipboard());
  expectEqual("unsigned hex after Cmd+X", "F", await text(page, 5002));
  expectEqual("Cmd+R left to the browser", false, await press(page, "r", "KeyR", ["Meta"]));
  await page.keyboard.press("Alt+KeyB");
  await page.keyboard.press("End");
  await page.keyboard.press("Shift+Home");
  const left = await page.evaluate(() => {
    const keys = document.activeElement;
    const state = { key: "v", code: "KeyV", metaKey: true, bubbles: true, cancelable: true };
    const down = new KeyboardEvent("keydown", state);
    keys.dispatchEvent(down);
    // What the browser does with a Cmd+V that the page leaves to it.
    if (!down.defaultPrevented) {
      const data = new DataTransfer();
      data.setData("text/plain", "1 0000 0000");
      keys.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }
    keys.dispatchEvent(new KeyboardEvent("keyup", state));
    return !down.defaultPrevented;
  });
  expectEqual("Cmd+V left to the browser's paste", true, left);
  await settle(page);
  expectEqual("unsigned decimal after Cmd+V", "256", await text(page, 5001));
  expectEqual("beeps", "0", await page.getAttribute("#window", "data-beeps"));
});

// The case: "FF" pasted, something else copied in another program, then "FF" copied in
// the window. And a copy that the browser's asynchronous clipboard refuses goes by the page's
// copy event.
check("every copy reaches the browser's clipboard, also of the text the program's clipboard holds", async (page) => {
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.evaluate(() => navigator.clipboard.writeText("FF"));
  await page.keyboard.press("Alt+KeyH");
  await page.keyboard.press("Shift+Insert");
  await settle(page);
  expectEqual("unsigned hex after the paste", "FF", await text(page, 5002));
  await page.keyboard.press("End");
  await page.keyboard.press("Shift+Home");
  for (const copy of ["a copy of the pasted text", "the same copy again"]) {
    await page.evaluate(() => navigator.clipboard.writeText("another program's"));
    await page.keyboard.press("Control+Insert");
    await settle(page);
    expectEqual(`clipboard after ${copy}`, "FF", await clipboard());
  }
  await page.evaluate(() => {
    navigator.clipboard.writeText("another program's");
    window.writeText = navigator.clipboard.writeText;
    navigator.clipboard.writeText = () => Promise.reject(new Error("refused"));
  });
  await page.keyboard.press("Control+Insert");
  await settle(page);
  await page.evaluate(() => { navigator.clipboard.writeText = window.writeText; });
  expectEqual("clipboard after a copy that writeText refused", "FF", await clipboard());
});

// The program's texts are in the platform's ANSI code page, Windows-1252: a pasted euro sign is
// its byte 80 there (drawn by the page's face), and a copy gives the euro sign back. The number
// overflows, so the field keeps the text as pasted.
check("a paste and a copy go through the platform's code page: a euro sign is byte 80 in the field and comes back", async (page) => {
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.evaluate(() => navigator.clipboard.writeText("4\u20ac29496729\u21226"));
  await page.keyboard.press("Shift+Insert");
  await settle(page);
  expectEqual("unsigned decimal after the paste", "4\u008029496729\u00996", await text(page, 5001));
  await page.keyboard.press("End");
  await page.keyboard.press("Shift+Home");
  await page.keyboard.press("Control+Insert");
  await settle(page);
  expectEqual("clipboard after the copy", "4\u20ac29496729\u21226", await clipboard());
});

// What an on-screen keyboard gives: key 229 ("Unidentified"), then the edit in beforeinput and,
// unless the page refused that, input; no input where the page's box had nothing to delete. Some
// of an input method's beforeinput events cannot be refused; a browser without beforeinput gives
// input alone. Each edit reaches the program once.
check("an on-screen keyboard's Backspace, Delete, characters and paste (key 229 with input events) reach the program", async (page) => {
  const edit = (inputType, data, how) => page.evaluate(({ inputType, data, how }) => {
    const keys = document.activeElement;
    const key = { key: "Unidentified", keyCode: 229, bubbles: true, cancelable: true };
    keys.dispatchEvent(new KeyboardEvent("keydown", key));
    const before = new InputEvent("beforeinput", { inputType, data, bubbles: true, cancelable: how !== "unrefusable" });
    const refused = how !== "input alone" && !keys.dispatchEvent(before);
    if (!refused && how !== "nothing to delete") {
      keys.dispatchEvent(new InputEvent("input", { inputType, data, bubbles: true }));
    }
    keys.dispatchEvent(new KeyboardEvent("keyup", key));
  }, { inputType, data, how });
  await page.keyboard.type("12345");
  const steps = [
    ["deleteContentBackward", null, "refusable", "1234"],
    ["deleteContentBackward", null, "unrefusable", "123"],
    ["deleteContentBackward", null, "nothing to delete", "12"],
    ["deleteContentBackward", null, "input alone", "1"],
    ["insertText", "9", "refusable", "19"],
    ["insertText", "7", "unrefusable", "197"],
    ["insertFromPaste", "45", "refusable", "19745"],
  ];
  for (const [inputType, data, how, expected] of steps) {
    await edit(inputType, data, how);
    await settle(page);
    expectEqual(`unsigned decimal after ${inputType} (${how})`, expected, await text(page, 5001));
  }
  await page.keyboard.press("Home");
  await edit("deleteContentForward", null, "refusable");
  await settle(page);
  expectEqual("unsigned decimal after deleteContentForward", "9745", await text(page, 5001));
  expectEqual("the field's own box after the edits", "9745",
    await page.evaluate(() => document.activeElement.value));
});

module.exports = checks;
