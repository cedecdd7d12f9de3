// A small static file server for the site: the browser will not load
// WebAssembly from file://. Loopback only unless told otherwise.
//
//   node serve.mjs SITE_DIR [--host 127.0.0.1] [--port 8080]
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8", ".json": "application/json",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".svg": "image/svg+xml",
  ".otf": "font/otf", ".png": "image/png", ".fhs": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};
const COMPRESSIBLE = /\.(html|js|mjs|json|webmanifest|wasm|data|svg|otf|txt)$/;
const YEAR = "public, max-age=31536000, immutable";

// The encodings the browser takes (q above 0), from its Accept-Encoding.
function accepted(header = "") {
  const ok = new Set();
  for (const part of String(header).split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && !(Number(q.slice(2)) > 0))) ok.add(name);
  }
  return ok;
}

// The copy made at build time (NAME.br, NAME.gz) the browser takes, if it is
// as new as the file.
function precompressed(file, mtimeMs, header) {
  const ok = accepted(header);
  for (const [encoding, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!ok.has(encoding) && !(encoding === "gzip" && ok.has("x-gzip"))) continue;
    try {
      const st = fs.statSync(file + ext);
      if (st.isFile() && st.mtimeMs >= mtimeMs) return [encoding, file + ext];
    } catch { /* no such copy */ }
  }
  return null;
}

// Serves root; `extra` maps a path prefix ("/tests/") to another folder.
// `compress: false` sends every file as it is (to measure what the copies save).
export function serve(root, { host = "127.0.0.1", port = 0, extra = {}, compress = true } = {}) {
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
    let rel, hash;
    try {
      const url = new URL(req.url, "http://x");
      rel = decodeURIComponent(url.pathname);
      hash = url.searchParams.get("h");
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
      try {
        send(req, res, file, data, hash);
      } catch {
        if (!res.headersSent) res.writeHead(500);
        res.end();
      }
    });
  }
  // An address that names the file's content (?h= its hash, as the page
  // asks for everything but itself) is kept for a year; anything else is
  // checked again each time. The build's gzip or brotli copy goes when the
  // browser takes it.
  function send(req, res, file, data, hash) {
    const headers = {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": hash && hash === crypto.createHash("sha256").update(data).digest("hex").slice(0, 12)
        ? YEAR : "no-cache",
    };
    let body = data;
    if (compress && COMPRESSIBLE.test(file)) {
      headers.Vary = "Accept-Encoding";
      const copy = precompressed(file, fs.statSync(file).mtimeMs, req.headers["accept-encoding"]);
      if (copy) { headers["Content-Encoding"] = copy[0]; body = fs.readFileSync(copy[1]); }
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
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
