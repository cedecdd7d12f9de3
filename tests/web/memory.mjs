// The page's memory after walking the whole house on a phone (844 x 390 at
// 3x, touch): the renderer process's resident memory after garbage
// collection, after the browser is told memory is short, and at its peak
// (the kernel's high-water mark), and the
// canvases still alive with their pixels. Each run in a browser of its
// own; min / median / max of the runs.
//
//   node tests/web/memory.mjs [RUNS]     (after ./scripts/web-build.sh; RUNS default 3)
//   FH_SITE, CHROMIUM as for browser.test.mjs
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { serve } from "../../app/web/tools/serve.mjs";
import { TRACK_CANVASES, collectGarbage, rendererMemory, tourPieces, walk } from "./tour.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const site = path.resolve(process.env.FH_SITE || path.join(repo, "build-web/site"));
const chromiumPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const runs = Number(process.argv[2] || 3);
const pieces = tourPieces(fs.readFileSync(path.join(repo, "tests/scripts/walkthrough.fhs"), "utf8"));

const { server, url: base } = await serve(site, { extra: { "/tests/": path.join(repo, "tests") } });
const results = [];
for (let run = 0; run < runs; ++run) {
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--no-first-run", "--disable-quic"],
  });
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
                                             hasTouch: true, isMobile: true, serviceWorkers: "block" });
  await context.addInitScript(TRACK_CANVASES);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const t0 = Date.now();
  await page.goto(base + "?mute&script=/tests/web/to_title.fhs");
  await page.waitForFunction(() => window.fernhollow && window.fernhollow.scriptResult, null, { timeout: 30000 });
  let during = 0;
  await walk(page, pieces, {
    after: async () => { during = Math.max(during, (await rendererMemory(browser))[0].rssKiB); },
  });
  const label = await page.evaluate(() => window.fernhollow.query("label:root"));
  const beforeGc = (await rendererMemory(browser))[0];
  await collectGarbage(page);
  await page.waitForTimeout(1000);
  await collectGarbage(page);
  const mem = (await rendererMemory(browser))[0];
  // What the browser gives back when the system is short of memory (a
  // phone's system tells it so): its caches purged, then collected again.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Memory.simulatePressureNotification", { level: "critical" });
  await page.waitForTimeout(1000);
  await collectGarbage(page);
  const pressed = (await rendererMemory(browser))[0];
  const canvases = await page.evaluate(() => window.__fhCanvases());
  const held = await page.evaluate(() => (window.fernhollow.held ? window.fernhollow.held() : null));
  const r = { label, seconds: (Date.now() - t0) / 1000, afterGcMiB: mem.rssKiB / 1024, beforeGcMiB: beforeGc.rssKiB / 1024,
              pressedMiB: pressed.rssKiB / 1024, peakMiB: mem.peakKiB / 1024, sampledMaxMiB: during / 1024, canvases: canvases.count,
              canvasMiB: canvases.pixels * 4 / 1048576, stage: canvases.stage, held, errors };
  console.log(`run ${run + 1}: ${JSON.stringify(r)}`);
  results.push(r);
  await browser.close();
}
server.close();

const stat = (key, d = 0) => {
  const xs = results.map((r) => r[key]).sort((a, b) => a - b);
  return `${xs[0].toFixed(d)} / ${xs[Math.floor(xs.length / 2)].toFixed(d)} / ${xs[xs.length - 1].toFixed(d)}`;
};
console.log(`\n${runs} runs, the whole house at 844 x 390 at 3x (min / median / max):`);
console.log("| what | measured |\n|---|---|");
console.log(`| renderer process after GC | ${stat("afterGcMiB")} MiB |`);
console.log(`| renderer process after memory pressure and GC | ${stat("pressedMiB")} MiB |`);
console.log(`| renderer process at its peak (VmHWM) | ${stat("peakMiB")} MiB |`);
console.log(`| renderer process, largest after a screen settled | ${stat("sampledMaxMiB")} MiB |`);
console.log(`| canvases alive after GC | ${stat("canvases")} |`);
console.log(`| their pixels | ${stat("canvasMiB")} MiB |`);
console.log(`| time for the tour | ${stat("seconds")} s |`);
