// Finishes the site once the game's module is linked:
//
//   - names every file by its content: `files.json` maps each path to the
//     first 12 hex digits of its SHA-256, and the page asks for `PATH?h=HASH`,
//     which the server may keep cached for a year (a new build asks for new
//     addresses, so no old copy is ever taken for a new one);
//   - writes the page (`index.html`) with those addresses and the build's
//     version, and the service worker (`sw.js`) with the same version, so a
//     browser sees a new build as a new worker;
//   - makes a gzip and a brotli copy (`NAME.gz`, `NAME.br`) of every file
//     that shrinks, for servers that send them as they are.
//
//   node finish_site.mjs --page app/web/site --out SITE
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const { page, out } = args;
if (!page || !out) {
  console.error("usage: finish_site.mjs --page DIR --out DIR");
  process.exit(2);
}

export const hashOf = (data) => crypto.createHash("sha256").update(data).digest("hex").slice(0, 12);
// The page, its worker and the list of files are asked for by their plain names.
const PLAIN = new Set(["index.html", "sw.js", "files.json", "site.stamp"]);
const COMPRESSIBLE = /\.(html|js|mjs|json|webmanifest|wasm|data|svg|otf|txt)$/;

function walk(dir, rel = "") {
  const found = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const r = rel ? `${rel}/${e.name}` : e.name;
    if (e.isDirectory()) found.push(...walk(path.join(dir, e.name), r));
    else if (e.isFile() && !/\.(gz|br)$/.test(e.name)) found.push(r);
  }
  return found;
}

function writeIfChanged(file, text) {
  if (fs.existsSync(file) && fs.readFileSync(file, "utf8") === text) return;
  fs.writeFileSync(file, text);
}

const files = {};
for (const rel of walk(out).sort()) if (!PLAIN.has(rel)) files[rel] = hashOf(fs.readFileSync(path.join(out, rel)));
const version = hashOf(JSON.stringify(files));
writeIfChanged(path.join(out, "files.json"), JSON.stringify({ version, files }));

// The page: its scripts and preloads by their hashed addresses, the version
// and the list for the script (which asks for every other file by it).
const addr = (rel) => `${rel}?h=${files[rel]}`;
let html = fs.readFileSync(path.join(page, "index.html"), "utf8");
html = html.replace(/\b(src|href)="([^"?#:]+)"/g, (m, attr, rel) => (files[rel] ? `${attr}="${addr(rel)}"` : m));
html = html.replace("<!--files-->",
  `<script id="fh-files" type="application/json">${JSON.stringify({ version, files })}</script>`);
writeIfChanged(path.join(out, "index.html"), html);
const sw = fs.readFileSync(path.join(page, "sw.js"), "utf8").replace("__VERSION__", version);
writeIfChanged(path.join(out, "sw.js"), sw);

// The compressed copies, made again only for files newer than their copies.
let made = 0;
for (const rel of walk(out)) {
  if (!COMPRESSIBLE.test(rel)) continue;
  const file = path.join(out, rel);
  const mtime = fs.statSync(file).mtimeMs;
  let data = null;
  for (const [ext, pack] of [
    [".gz", (d) => zlib.gzipSync(d, { level: 9 })],
    [".br", (d) => zlib.brotliCompressSync(d, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: d.length } })],
  ]) {
    const copy = file + ext;
    if (fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= mtime) continue;
    data ??= fs.readFileSync(file);
    const packed = pack(data);
    // A copy no smaller than the file is not kept: the file goes as it is.
    if (packed.length < data.length) { fs.writeFileSync(copy, packed); made++; }
    else if (fs.existsSync(copy)) fs.rmSync(copy);
  }
}
console.log(`site: version ${version}, ${Object.keys(files).length} files, ${made} compressed copies made`);
