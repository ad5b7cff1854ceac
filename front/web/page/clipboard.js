// The browser's clipboard both ways: the text of a paste (a paste key's, the browser's own menu's),
// the text that the fields' menu may paste, and what the program copies, put on the browser's
// clipboard. The browser's own copy and cut are refused: the program's keys do them.
// Owns: pasteKey, pasteFromKey, readClipboardInto, copying, copyOut.
// Uses: program.js (Kind, Shift, keys, push, release, event, bytesOf, textOfBytes, copiesPending,
// settle).

// The key that asked for a paste, waiting for the browser's paste event with the text.
let pasteKey = null;

// Ctrl+V and Shift+Insert: the browser's paste event brings the clipboard's text, and the key
// goes to the program with it.
// Where the browser gives no paste event (nothing to paste, or no clipboard for the page),
// the key goes on alone soon after, and the platform's own clipboard is pasted.
function pasteFromKey(vk, m) {
  const paste = event(Kind.Paste, [vk, m, 0]);
  paste.pending = true;
  pasteKey = paste;
  push(paste);
  setTimeout(() => {
    if (paste.pending) {
      paste.pending = false;
      if (pasteKey === paste) pasteKey = null;
      release();
    }
  }, 50);
}

keys.addEventListener("paste", (e) => {
  e.preventDefault();
  const text = e.clipboardData ? e.clipboardData.getData("text/plain") : "";
  const paste = pasteKey && pasteKey.pending ? pasteKey : null;
  pasteKey = null;
  if (paste) {
    paste.numbers[2] = 1;
    paste.bytes = bytesOf(text);
    paste.pending = false;
    release();
  } else {
    // A paste from the browser's own menu: as Shift+Insert with that text.
    push(event(Kind.Paste, [45, Shift, 1], text));
  }
});

// Where the page may read the browser's clipboard without asking (the permission already
// granted), its text goes with the pending event `right` (the right click that opens the
// fields' menu) onto the platform's clipboard; the event goes on once the answer is in.
function readClipboardInto(right) {
  const done = (text) => {
    if (typeof text === "string") {
      right.numbers[2] = 1;
      right.bytes = bytesOf(text);
    }
    right.pending = false;
    release();
  };
  const read = () => navigator.clipboard.readText().then(done, () => done());
  if (navigator.permissions && navigator.clipboard && navigator.clipboard.readText) {
    navigator.permissions.query({ name: "clipboard-read" })
      .then((s) => (s.state === "granted" ? read() : done()), () => done());
  } else {
    done();
  }
}

// The text that the page copies itself, in the copy event that its own copy command makes.
let copying = null;
keys.addEventListener("copy", (e) => {
  e.preventDefault();
  if (copying !== null && e.clipboardData) e.clipboardData.setData("text/plain", copying);
});
keys.addEventListener("cut", (e) => e.preventDefault());

// What the program put on its clipboard (each copy and cut, also of the text that was there),
// onto the browser's; the page is settled once it is there.
function copyOut(bytes) {
  const text = textOfBytes(bytes);
  ++copiesPending;
  // The browser's copy command, its copy event given the text.
  const fallback = () => {
    const put = (e) => {
      e.clipboardData.setData("text/plain", text);
      e.preventDefault();
      e.stopImmediatePropagation();
    };
    document.addEventListener("copy", put, true);
    try { document.execCommand("copy"); } catch (_) { /* nothing more to try */ }
    document.removeEventListener("copy", put, true);
  };
  const done = () => {
    --copiesPending;
    settle();
  };
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch((e) => { console.warn("copy: " + e); fallback(); }).then(done);
  } else {
    fallback();
    done();
  }
}
