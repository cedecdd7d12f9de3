// Puts the site together: the page, the art as files, the fonts, and the
// art manifest (every picture's id and viewBox, which the game needs at
// start for drawing and hit testing, read here so the page need not fetch
// 500 files before its first frame).
//
//   node make_site.mjs --source REPO --page app/web/site --out SITE --fonts "a.otf,b.otf"
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const { source, page, out } = args;
if (!source || !page || !out) {
  console.error("usage: make_site.mjs --source REPO --page DIR --out DIR [--fonts LIST]");
  process.exit(2);
}

function copyIfChanged(from, to) {
  const data = fs.readFileSync(from);
  if (fs.existsSync(to) && fs.readFileSync(to).equals(data)) return;
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.writeFileSync(to, data);
}

function walk(dir) {
  const found = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) found.push(...walk(p));
    else if (e.isFile()) found.push(p);
  }
  return found;
}

// The viewBox as the desktop reads it: four numbers separated by spaces or
// commas, width and height above zero; anything else leaves the picture out.
const number = /^[+]?(-?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)/;
export function parseViewBox(text) {
  const v = [];
  let s = text;
  for (let i = 0; i < 4; ++i) {
    s = s.replace(/^[ ,\t\n\r]+/, "");
    const m = number.exec(s);
    if (!m) return null;
    const x = Number(m[1]);
    if (!Number.isFinite(x)) return null;
    v.push(x);
    s = s.slice(m[0].length);
  }
  if (s.replace(/^[ ,\t\n\r]+/, "") !== "" || !(v[2] > 0) || !(v[3] > 0)) return null;
  return v;
}

fs.mkdirSync(out, { recursive: true });
for (const f of fs.readdirSync(page)) copyIfChanged(path.join(page, f), path.join(out, f));

const artDir = path.join(source, "assets", "art");
const manifest = [];
for (const f of walk(artDir).filter((p) => p.endsWith(".svg")).sort()) {
  const id = path.relative(artDir, f).split(path.sep).join("/").replace(/\.svg$/, "");
  const text = fs.readFileSync(f, "utf8");
  const root = /<svg\b[^>]*>/.exec(text);
  const vb = root && /\sviewBox\s*=\s*("([^"]*)"|'([^']*)')/.exec(root[0]);
  const box = vb && parseViewBox(vb[2] ?? vb[3]);
  if (!box) {
    console.error(`art: ${f} has no usable viewBox on its <svg> root, skipped`);
    continue;
  }
  manifest.push([id, ...box]);
  copyIfChanged(f, path.join(out, "art", id + ".svg"));
}
const manifestText = JSON.stringify(manifest);
const manifestPath = path.join(out, "art-manifest.json");
if (!fs.existsSync(manifestPath) || fs.readFileSync(manifestPath, "utf8") !== manifestText)
  fs.writeFileSync(manifestPath, manifestText);

for (const font of (args.fonts || "").split(",").filter(Boolean)) {
  if (fs.existsSync(font)) copyIfChanged(font, path.join(out, "fonts", path.basename(font)));
  else console.error(`fonts: ${font} is missing (install fonts-cabin and fonts-ebgaramond); the page falls back to the browser's fonts`);
}
// The game's icon for the web app manifest: the SVG, and PNGs at the sizes
// phones ask for, drawn by librsvg's rsvg-convert.
const icon = path.join(source, "assets", "icon", "fernhollow.svg");
if (fs.existsSync(icon)) {
  copyIfChanged(icon, path.join(out, "icons", "fernhollow.svg"));
  for (const size of [192, 512]) {
    const png = path.join(out, "icons", `fernhollow-${size}.png`);
    if (fs.existsSync(png) && fs.statSync(png).mtimeMs >= fs.statSync(icon).mtimeMs) continue;
    try {
      execFileSync("rsvg-convert", ["-w", String(size), "-h", String(size), "-o", png, icon]);
    } catch {
      console.error("icons: rsvg-convert (librsvg2-bin) is missing; the manifest's PNG icons are not made");
    }
  }
}
console.log(`site: ${manifest.length} pictures in ${out}`);
