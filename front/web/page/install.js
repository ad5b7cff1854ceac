// The page as a web app that can be installed, where it is served over http(s): its manifest and
// the service worker that keeps it for use offline (front/web/service-worker.js), both beside
// the page. Opened from the file system it has neither and works as it is.
// Owns: nothing that the others use.
// Uses: nothing of the others.

if (location.protocol === "http:" || location.protocol === "https:") {
  const manifest = document.createElement("link");
  manifest.rel = "manifest";
  manifest.href = "manifest.webmanifest";
  document.head.appendChild(manifest);
  // Once the page has loaded, so that the worker's start and its first fetches wait for the
  // program's.
  if (navigator.serviceWorker) {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("service-worker.js")
        .catch((e) => console.warn("The page is not kept for use offline: " + e.message));
    });
  }
}
