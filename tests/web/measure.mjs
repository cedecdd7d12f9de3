// Measures the browser build against its goals and prints a table:
// frame time in headless Chromium without a GPU at 1280 x 768 (each frame's
// canvas work finished before its time is taken), the first frame after the
// page starts loading, the size of the .wasm compressed, and the pixel
// difference from the desktop's headless screenshots.
//
//   node tests/web/measure.mjs            (after ./scripts/web-build.sh and the desktop build)
//   FH_SITE, FH_NATIVE, CHROMIUM as for browser.test.mjs
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../app/web/tools/serve.mjs";
import { MOMENTS, compareInPage, nativeShot } from "./screens.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const site = path.resolve(process.env.FH_SITE || path.join(repo, "build-web/site"));
const native = path.resolve(process.env.FH_NATIVE || path.join(repo, "build/fernhollow"));
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "fh-measure-"));
const chromiumPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();

const { server, url: base } = await serve(site, { extra: { "/tests/": path.join(repo, "tests"), "/shots/": dir } });
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--disable-quic"],
});
const rows = [];
const fmt = (x, d = 1) => x.toFixed(d);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function page(query, viewport = { width: 1280, height: 768 }) {
  const context = await browser.newContext({ viewport, serviceWorkers: "block" });
  const p = await context.newPage();
  await p.goto(base + query);
  await p.waitForFunction(() => window.fernhollow && window.fernhollow.ready);
  await p.evaluate(() => window.fernhollow.ready);
  p.close = () => context.close();
  return p;
}

// First frame drawn, ms after the page started loading.
const firsts = [], wholes = [];
for (let i = 0; i < 5; ++i) {
  const p = await page("?mute");
  await p.waitForFunction(() => window.fernhollow.stats.firstWholeFrameMs !== null);
  firsts.push(await p.evaluate(() => window.fernhollow.stats.firstFrameMs));
  wholes.push(await p.evaluate(() => window.fernhollow.stats.firstWholeFrameMs));
  await p.close();
}
rows.push(["first frame after the page starts loading (median of 5)", `${fmt(median(firsts), 0)} ms`, "< 1000 ms"]);
rows.push(["first frame with all its pictures (the loader; median of 5)", `${fmt(median(wholes), 0)} ms`, ""]);

// On a phone's slow link (1.6 Mbps, 150 ms round trips), with the build's
// compressed copies and without: the first frame, the title with all its
// pictures (the loader alone takes 7.1 s of the game's time), and the bytes
// sent until then. Each on a fresh page with nothing cached.
for (const compress of [false, true]) {
  const slow = await serve(site, { compress });
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, serviceWorkers: "block" });
  const p = await context.newPage();
  const cdp = await context.newCDPSession(p);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions",
    { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await p.goto(slow.url + "?mute");
  await p.waitForFunction(() => window.fernhollow && window.fernhollow.ready, null, { timeout: 120000 });
  await p.waitForFunction(() => window.fernhollow.query("label:root") === "playpage" &&
                                window.fernhollow.frameStats().missingArt === 0, null, { timeout: 120000, polling: 100 });
  const title = await p.evaluate(() => performance.now());
  const first = await p.evaluate(() => window.fernhollow.stats.firstFrameMs);
  const label = compress ? "compressed" : "uncompressed";
  rows.push([`first frame, 1.6 Mbps and 150 ms, ${label}`, `${fmt(first / 1000)} s`, "< 4 s"]);
  rows.push([`title with its pictures, 1.6 Mbps and 150 ms, ${label}`, `${fmt(title / 1000)} s`, "< 8 s"]);
  rows.push([`bytes sent to reach the title, ${label}`, `${fmt(bytes / 1024, 0)} KiB`, ""]);
  await context.close();
  slow.server.close();
}

// Frame time on screens, in real time after a script has brought the game there.
const screens = { title: MOMENTS.title, room: MOMENTS.room };
fs.writeFileSync(path.join(dir, "final.fhs"), fs.readFileSync(path.join(repo, "tests/scripts/walkthrough.fhs"), "utf8"));
for (const [name, script] of Object.entries(screens)) fs.writeFileSync(path.join(dir, `${name}.fhs`), script);
for (const name of ["title", "room", "final"]) {
  const p = await page(`?bench&mute&script=/shots/${name}.fhs`);
  await p.waitForFunction(() => window.fernhollow.settled(), null, { timeout: 20000 });
  await p.evaluate(() => { window.fernhollow.stats.frameMs.length = 0; });
  await p.waitForTimeout(5000);
  const ms = await p.evaluate(() => window.fernhollow.stats.frameMs.slice());
  const f = await p.evaluate(() => window.fernhollow.frameStats());
  ms.sort((a, b) => a - b);
  const mean = ms.reduce((a, b) => a + b, 0) / ms.length;
  rows.push([`frame time, ${name} (${f.items} items, ${f.sprites} sprites; ${ms.length} frames)`,
             `mean ${fmt(mean)} ms, 95th ${fmt(ms[Math.floor(ms.length * 0.95)])} ms, worst ${fmt(ms[ms.length - 1])} ms`, "< 16 ms"]);
  await p.close();
}

// Sizes.
const size = (f) => fs.statSync(path.join(site, f)).size;
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
const kb = (n) => `${fmt(n / 1024, 0)} KiB`;
rows.push(["fernhollow-game.wasm", `${kb(size("fernhollow-game.wasm"))}, gzip ${kb(gz("fernhollow-game.wasm"))}`, "< 1 MB gzip"]);
for (const f of ["fernhollow-game.js", "fernhollow-game.data", "fernhollow-synth.wasm", "fernhollow.js"])
  rows.push([f, `${kb(size(f))}, gzip ${kb(gz(f))}`, ""]);

// Pixels against the desktop.
if (fs.existsSync(native)) {
  for (const name of Object.keys(MOMENTS)) {
    nativeShot(native, dir, name);
    const p = await page(`?script=/shots/${name}.fhs&paused&mute`, { width: 800, height: 480 });
    const r = await compareInPage(p, name);
    fs.writeFileSync(path.join(dir, `${name}-page.png`), Buffer.from(r.page.split(",")[1], "base64"));
    rows.push([`pixels against the desktop, ${name}`,
               `mean difference ${fmt(r.meanDiff * 100, 2)} %, ${fmt(r.differing * 100, 2)} % of pixels off by > 10 %`, "within 2 %"]);
    await p.close();
  }
} else {
  rows.push(["pixels against the desktop", `skipped: no ${native}`, ""]);
}

await browser.close();
server.close();
console.log("| what | measured | goal |\n|---|---|---|");
for (const r of rows) console.log(`| ${r.join(" | ")} |`);
console.log(`\n(pictures in ${dir})`);
