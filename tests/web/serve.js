// A static web server for the page: serves the files of one folder on 127.0.0.1, GET and HEAD
// only, nothing outside the folder. Prints the address once it listens.
//   node tests/web/serve.js FOLDER [PORT]   (port 0 or none: a free one)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");

const root = fs.realpathSync(process.argv[2] || ".");
const port = Number(process.argv[3] || 0);
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".css": "text/css", ".png": "image/png", ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json" };

const server = http.createServer((request, response) => {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch (_) {
    response.writeHead(400).end();
    return;
  }
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(root, path.normalize(name));
  fs.realpath(file, (error, real) => {
    if (error || (real !== root && !real.startsWith(root + path.sep))) {
      response.writeHead(404).end();
      return;
    }
    fs.stat(real, (statError, stat) => {
      if (statError || !stat.isFile()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(real)] || "application/octet-stream",
        "Content-Length": stat.size, "Cache-Control": "no-cache" });
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(real).pipe(response);
    });
  });
});
server.listen(port, "127.0.0.1", () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
