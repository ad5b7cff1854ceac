// The page's service worker, where the page is served over http(s) (page/install.js registers
// it): it keeps the page and the files beside it in a cache named after the build, and answers
// a request for one of them from the network while there is one (so that a new build is seen at
// once, and kept) and from the cache when there is none. A new build is a new worker (its cache's
// name is in it), which takes over at once and drops the caches of the builds before it. The
// build puts the cache's name and the files in place of their markers (assemble.cmake).
"use strict";

const Cache = "@CACHE@";
const Files = [@FILES@];
const kept = Files.map((name) => new URL(name, self.registration.scope).href);

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== Cache && name.startsWith("vantrel-"))
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The file that a request asks for, without its query; the folder's own address is its page.
function fileOf(request) {
  const url = new URL(request.url);
  url.search = "";
  url.hash = "";
  if (url.pathname.endsWith("/")) url.pathname += "index.html";
  return url.href;
}

self.addEventListener("fetch", (e) => {
  const request = e.request;
  const file = fileOf(request);
  if (request.method !== "GET" || !kept.includes(file)) return;
  let stored = null;
  const answer = fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      stored = caches.open(Cache).then((cache) => cache.put(file, copy));
    }
    return response;
  }, () => caches.open(Cache).then((cache) => cache.match(file)).then((cached) => cached || Response.error()));
  e.respondWith(answer);
  e.waitUntil(answer.then(() => stored, () => null));
});
