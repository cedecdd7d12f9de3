// A small static file server for the site: the browser will not load
// WebAssembly from file://. Loopback only unless told otherwise.
//
//   node serve.mjs SITE_DIR [--host 127.0.0.1] [--port 8080]
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".json": "application/json",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".svg": "image/svg+xml",
  ".otf": "font/otf", ".png": "image/png", ".fhs": "text/plain; charset=utf-8",
};

// Serves root; `extra` maps a path prefix ("/tests/") to another folder.
export function serve(root, { host = "127.0.0.1", port = 0, extra = {} } = {}) {
  root = path.resolve(root);
  extra = Object.fromEntries(Object.entries(extra).map(([k, v]) => [k, path.resolve(v)]));
  const server = http.createServer((req, res) => {
    try {
      answer(req, res);
    } catch {
      // Whatever one request does, the server goes on serving the others.
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  });
  function answer(req, res) {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();  // a malformed address must not stop the server
      return;
    }
    // No file of the site has a NUL or another control character in its name.
    if (/[\u0000-\u001f\u007f]/.test(rel)) { res.writeHead(400).end(); return; }
    let base = root;
    for (const [prefix, dir] of Object.entries(extra)) {
      if (rel.startsWith(prefix)) { base = dir; rel = rel.slice(prefix.length - 1); break; }
    }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(base, path.normalize(rel));
    if (!file.startsWith(base + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n"); return; }
      res.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      res.end(data);
    });
  }
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve({ server, url: `http://${host === "0.0.0.0" ? "127.0.0.1" : host}:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const dir = args.find((a, i) => !a.startsWith("--") && !(i > 0 && args[i - 1].startsWith("--")));
  const opt = (name, def) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : def; };
  if (!dir) { console.error("usage: serve.mjs SITE_DIR [--host H] [--port P]"); process.exit(2); }
  const { url } = await serve(path.resolve(dir), { host: opt("--host", "127.0.0.1"), port: Number(opt("--port", 8080)) });
  console.log(`Fernhollow is served at ${url}`);
}
