// The program's start, last of the page's files: the keys go to the page at once, and the module
// is decoded, unpacked and started after the first paint of the window's picture.
// Owns: start.
// Uses: program.js ($, queue, module, fail), focus.js (focusKeys) and all the others, through the
// module's calls.

// The program starts once the browser has painted the window's first picture. The keys go to
// the window from the start: what is typed, clicked or pasted before the program runs waits in
// the queue for it.
focusKeys();
let started = false;
function start() {
  if (started) return;
  started = true;
  // The input waiting for the program, for the page's checks.
  document.body.dataset.waitingAtStart = String(queue.length);
  // The module's bytes are in the page gzipped as base64, in an element that is not a script the
  // browser runs: decoded by the browser's own decoder where it has one and unpacked by its
  // DecompressionStream. Not before the first paint: the stream's tasks would come before it.
  const moduleBytes = $("module-bytes");
  const base64 = moduleBytes.textContent.trim();
  moduleBytes.remove();
  let packed;
  if (typeof Uint8Array.fromBase64 === "function") {
    packed = Uint8Array.fromBase64(base64);
  } else {
    const decoded = atob(base64);
    packed = new Uint8Array(decoded.length);
    for (let i = 0; i < decoded.length; ++i) packed[i] = decoded.charCodeAt(i);
  }
  const unpacking = new DecompressionStream("gzip");
  new Response(new Response(packed).body.pipeThrough(unpacking)).arrayBuffer().then((bytes) => {
    module.wasmBinary = new Uint8Array(bytes);
    startVantrel(module);
  }, (error) => fail("The program could not be unpacked: " + error));
}
// After the frame that paints the page; a page that is not painted (a tab behind others)
// starts all the same.
requestAnimationFrame(() => setTimeout(start, 0));
setTimeout(start, 500);
