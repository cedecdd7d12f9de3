// The whole house walked in a page in real time, for the page's memory: the
// walkthrough cut into the pieces between the player's moves, each played
// on the game's clock and then left on screen until every picture it asked
// for is drawn (what is fetched ahead may still come), as a player who
// stops to look at each screen. And what the
// memory is: the renderer process's (Linux /proc, the process found
// through CDP) and the canvases the page holds.
import fs from "node:fs";
import path from "node:path";

// The walkthrough's pieces: a cut before each tap, press or drag that
// follows a wait or an expect (the game at rest). The final score counts
// the seconds of play, which the real time between pieces adds to, so it
// is not checked.
export function tourPieces(walkthroughText) {
  const pieces = [];
  let piece = [], resting = false;
  for (const raw of walkthroughText.split("\n")) {
    const line = raw.replace(/#.*/, "").trim();
    if (!line || /^expect (root:score|text:root\/total_txt) /.test(line)) continue;
    const move = /^(tap|press|drag|tapxy) /.test(line);
    if (move && resting && piece.length) { pieces.push(piece.join("\n") + "\n"); piece = []; }
    piece.push(line);
    resting = /^(wait|expect) /.test(line);
  }
  if (piece.length) pieces.push(piece.join("\n") + "\n");
  return pieces;
}

// Before any of the page's own scripts: every canvas the page makes is
// remembered (weakly), so that what is still alive after a collection can
// be counted whoever made it.
export const TRACK_CANVASES = () => {
  const made = [];
  const create = Document.prototype.createElement;
  Document.prototype.createElement = function (name, ...rest) {
    const el = create.call(this, name, ...rest);
    if (String(name).toLowerCase() === "canvas") made.push(new WeakRef(el));
    return el;
  };
  window.__fhCanvases = () => {
    let count = 0, pixels = 0;
    for (const ref of made) {
      const c = ref.deref();
      if (!c || c.width * c.height === 0) continue;
      count++;
      pixels += c.width * c.height;
    }
    const stage = document.getElementById("stage");
    return { count, pixels, stage: stage ? stage.width * stage.height : 0 };
  };
};

// Renderer processes of the browser: [{pid, rssKiB, peakKiB}], largest first.
export async function rendererMemory(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  await cdp.detach();
  const out = [];
  for (const p of processInfo.filter((x) => x.type === "renderer")) {
    let status;
    try { status = fs.readFileSync(path.join("/proc", String(p.id), "status"), "utf8"); } catch { continue; }
    const kib = (name) => Number((new RegExp(`^${name}:\\s+(\\d+) kB`, "m").exec(status) || [0, 0])[1]);
    out.push({ pid: p.id, rssKiB: kib("VmRSS"), peakKiB: kib("VmHWM") });
  }
  return out.sort((a, b) => b.rssKiB - a.rssKiB);
}

// Garbage collection in the page, more than once (a canvas freed by one
// collection may let go of what only it held).
export async function collectGarbage(page) {
  const cdp = await page.context().newCDPSession(page);
  for (let i = 0; i < 3; ++i) await cdp.send("HeapProfiler.collectGarbage");
  await cdp.detach();
}

// Plays the pieces in order, each then given until its screen has every
// picture (or `settleMs`). `after(i)` runs after each piece has settled.
export async function walk(page, pieces, { settleMs = 20000, after } = {}) {
  for (let i = 0; i < pieces.length; ++i) {
    const r = await page.evaluate(([t, n]) => window.fernhollow.runScript(t, n), [pieces[i], `tour-${i + 1}.fhs`]);
    if (r.code !== 0) throw new Error(`tour piece ${i + 1}: code ${r.code}\n${r.messages}\n${pieces[i]}`);
    await page.waitForFunction(() => window.fernhollow.screenDrawn(), null, { timeout: settleMs, polling: 50 })
      .catch(() => {});  // a screen still changing (snow, a clock) is walked on from all the same
    if (after) await after(i);
  }
}
