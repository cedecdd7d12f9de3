// The browser build played in headless Chromium: the automation scripts
// through the page, taps and touches at real coordinates, the save across
// a reload, the keys and the page's cards, and the screens against the
// desktop's headless screenshots.
//
//   FH_SITE     the built site (default build-web/site)
//   FH_NATIVE   the desktop game, for the screen comparison (default build/fernhollow;
//               the comparison is skipped without it)
//   CHROMIUM    the browser (default: chromium on PATH)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { chromium } from "playwright-core";
import { serve } from "../../app/web/tools/serve.mjs";
import { MOMENTS, compareInPage, nativeShot } from "./screens.mjs";
import { TRACK_CANVASES, collectGarbage, tourPieces, walk } from "./tour.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const site = path.resolve(process.env.FH_SITE || path.join(repo, "build-web/site"));
const native = path.resolve(process.env.FH_NATIVE || path.join(repo, "build/fernhollow"));
const shotDir = fs.mkdtempSync(path.join(os.tmpdir(), "fh-web-"));

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim(); } catch { /* next */ }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

let browser, base, server;
before(async () => {
  ({ server, url: base } = await serve(site, { extra: { "/tests/": path.join(repo, "tests"), "/shots/": shotDir } }));
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
           "--disable-sync", "--no-first-run", "--disable-quic",
           // The browser's own rule for sound (web audio waits for the player's
           // gesture); "user-gesture-required" would let web audio play at once.
           "--autoplay-policy=document-user-activation-required"],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(shotDir, { recursive: true, force: true });
});

// A fresh page (its own storage) at `query`; fails on any script error in the page.
async function open(query = "", options = {}) {
  const context = options.context || await browser.newContext({ viewport: { width: 1280, height: 768 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(base + query);
  await page.waitForFunction(() => window.fernhollow && window.fernhollow.ready);
  await page.evaluate(() => window.fernhollow.ready);
  page.errors = errors;
  page.done = async () => {
    assert.deepEqual(errors, [], "errors in the page");
    await context.close();
  };
  return page;
}

const q = (page, what) => page.evaluate((w) => window.fernhollow.query(w), what);
const until = (page, what, value, timeout = 15000) =>
  page.waitForFunction(([w, v]) => window.fernhollow.query(w) === v, [what, value], { timeout });

// Where the stage's canvas lies on the page (CSS px).
const stageRect = (page) => page.evaluate(() => {
  const r = document.getElementById("stage").getBoundingClientRect();
  return { x: r.left, y: r.top, w: r.width, h: r.height };
});
// The centre of a target on the page, from its box on the stage.
async function pagePoint(page, target) {
  const box = (await q(page, `box:${target}`)).split(",").map(Number);
  assert.equal(box.length, 4, `no box for ${target}`);
  const r = await stageRect(page);
  return [r.x + (box[0] + box[2] / 2) * r.w / 800, r.y + (box[1] + box[3] / 2) * r.h / 480];
}

// A finger's tap as a phone's touch screen sends it: Chromium's own touch
// input (CDP), so the browser decides which of its events count as a gesture.
async function fingerTap(page, [x, y]) {
  const cdp = page.cdp || (page.cdp = await page.context().newCDPSession(page));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y, id: 1 }] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

const phone = (width, height, deviceScaleFactor = 2) =>
  browser.newContext({ viewport: { width, height }, deviceScaleFactor, hasTouch: true, isMobile: true });

describe("scripts through the page", () => {
  // The screen-flow and menu scripts the desktop suite plays headless, with
  // every link set up as a publisher's settings would.
  for (const name of ["loader_to_title", "title_menu", "new_game_flow", "menus", "arrow_graph"]) {
    test(name, async () => {
      const page = await open(`?script=/tests/scripts/${name}.fhs&mute&settings=/tests/scripts/publisher-settings.json`);
      const r = await page.evaluate(() => window.fernhollow.scriptResult);
      assert.equal(r.code, 0, r.messages);
      await page.done();
    });
  }

  test("the walkthrough reaches the final screen, and the page draws all of it", async () => {
    const page = await open("?script=/tests/scripts/walkthrough.fhs&mute&paused");
    const r = await page.evaluate(() => window.fernhollow.scriptResult);
    assert.equal(r.code, 0, r.messages);
    assert.equal(await q(page, "label:root"), "finalpages");
    await page.waitForFunction(() => window.fernhollow.settled());
    const f = await page.evaluate(() => window.fernhollow.frameStats());
    assert.ok(f.items > 10 && f.missingArt === 0, JSON.stringify(f));
    await page.done();
  });

  test("a failing expect and a bad line come back with their messages", async () => {
    const page = await open("?script=/tests/web/to_title.fhs&mute");
    const r = await page.evaluate(() => window.fernhollow.runScript(
      "expect label:root == main\n", "wrong.fhs"));
    assert.equal(r.code, 1);
    assert.match(r.messages, /wrong\.fhs:1: expect label:root == main failed: actual playpage/);
    const bad = await page.evaluate(() => window.fernhollow.runScript("jump root\n", "bad.fhs"));
    assert.equal(bad.code, 2);
    await page.done();
  });
});

describe("input at real coordinates", () => {
  test("a mouse click on Play, then on Next, starts the game and the sound", async () => {
    const page = await open("?script=/tests/web/to_title.fhs");
    assert.equal(await page.evaluate(() => window.fernhollow.audioUnlockedInGesture()), false);
    await page.mouse.click(...await pagePoint(page, "root/play_btn"));
    await until(page, "label:root", "instrcutionpage");
    // The click unlocked the sound inside the browser's event.
    assert.equal(await page.evaluate(() => window.fernhollow.audioUnlockedInGesture()), true);
    await page.waitForFunction(() => window.fernhollow.audioState() === "running");
    await page.mouse.click(...await pagePoint(page, "root/next_btn"));
    await until(page, "label:root", "main");
    await page.done();
  });

  test("a click on a link opens its address in a new tab", async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 768 } });
    // No network here: the outside address answers from the test.
    await context.route((u) => !u.href.startsWith(base), (r) => r.fulfill({ body: "elsewhere", contentType: "text/plain" }));
    // A publisher's settings: the shipped ones set no address, and hide the link.
    const page = await open("?script=/tests/web/to_title.fhs&mute&settings=/tests/scripts/publisher-settings.json", { context });
    await page.mouse.click(...await pagePoint(page, "root/play_btn"));
    await until(page, "label:root", "instrcutionpage");
    const opened = context.waitForEvent("page");
    await page.mouse.click(...await pagePoint(page, "root/more_btn"));
    const tab = await opened;
    await tab.waitForLoadState();
    assert.equal(tab.url(), "https://games.test/store");
    await page.done();
  });

  test("a touch on a phone-sized page does the same", async () => {
    const context = await browser.newContext({ viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true });
    const page = await open("?script=/tests/web/to_title.fhs&mute", { context });
    await page.touchscreen.tap(...await pagePoint(page, "root/play_btn"));
    await until(page, "label:root", "instrcutionpage");
    await page.touchscreen.tap(...await pagePoint(page, "root/next_btn"));
    await until(page, "label:root", "main");
    await page.done();
  });

  test("a 19.5:9 phone keeps the stage in shape: round buttons stay round, the sides are frame", async () => {
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    const page = await open("?script=/tests/web/to_title.fhs&mute", { context });
    const r = await stageRect(page);
    assert.ok(Math.abs(r.w / r.h - 5 / 3) < 0.01, `the stage is ${r.w} x ${r.h}`);
    assert.ok(Math.abs(r.h - 390) < 1 && Math.abs(r.x - (844 - r.w) / 2) < 1, `the stage lies at ${JSON.stringify(r)}`);
    // A button's box is as wide as it is tall on the page exactly as on the stage.
    const box = (await q(page, "box:root/menubtn1")).split(",").map(Number);
    const sx = r.w / 800, sy = r.h / 480;
    assert.ok(Math.abs(sx - sy) < 0.005, `scales ${sx} and ${sy}`);
    // The frame beside the stage is the dark frame, not the picture pulled wide.
    const shot = await page.screenshot({ clip: { x: 2, y: 180, width: 20, height: 20 } });
    const px = await page.evaluate(async (b64) => {
      const img = new Image(); img.src = `data:image/png;base64,${b64}`; await img.decode();
      const c = document.createElement("canvas"); c.width = img.width; c.height = img.height;
      const g = c.getContext("2d"); g.drawImage(img, 0, 0); return Array.from(g.getImageData(10, 10, 1, 1).data);
    }, shot.toString("base64"));
    assert.ok(px[0] < 40 && px[1] < 50 && px[2] < 60, `the frame is ${px}`);
    // A touch at the button's centre on the page still reaches it.
    assert.equal(box.length, 4);
    await page.touchscreen.tap(...await pagePoint(page, "root/play_btn"));
    await until(page, "label:root", "instrcutionpage");
    await page.done();
  });

  test("one finger's tap on Play starts the sound", async () => {
    // Read through CDP without a gesture: Playwright's evaluate counts as the
    // player's gesture and would start the sound itself.
    const context = await phone(640, 360);
    const page = await context.newPage();
    const cdp = page.cdp = await context.newCDPSession(page);
    const quiet = async (expr) => (await cdp.send("Runtime.evaluate",
      { expression: expr, returnByValue: true, awaitPromise: true, userGesture: false })).result.value;
    const poll = async (expr, timeout = 15000) => {
      for (const end = Date.now() + timeout; !await quiet(expr);) {
        assert.ok(Date.now() < end, `still not: ${expr}`);
        await new Promise((r) => setTimeout(r, 50));
      }
    };
    await page.goto(base + "?script=/tests/web/to_title.fhs");
    await poll("!!(window.fernhollow && window.fernhollow.scriptResult)");
    assert.equal(await quiet("window.fernhollow.scriptResult.code"), 0);
    assert.equal(await quiet("navigator.userActivation.hasBeenActive"), false);
    assert.equal(await quiet("window.fernhollow.audioState()"), "suspended");
    const box = (await quiet("window.fernhollow.query('box:root/play_btn')")).split(",").map(Number);
    await fingerTap(page, [(box[0] + box[2] / 2) * 640 / 800, (box[1] + box[3] / 2) * 360 / 480]);
    await poll("window.fernhollow.query('label:root') === 'instrcutionpage'");
    await poll("window.fernhollow.audioState() === 'running'", 5000);
    assert.equal(await quiet("window.fernhollow.audioUnlockedInGesture()"), true);
    await context.close();
  });

  test("at 640 x 360 every control's touch area is at least 48 x 48 CSS px, and a finger beside the menu button opens the menu", async () => {
    const walk = fs.readFileSync(path.join(repo, "tests/scripts/walkthrough.fhs"), "utf8");
    const screens = {
      title: ["wait 6300\n", ["menubtn1", "play_btn"]],
      room: ["wait 6300\ntap root/play_btn\ntap root/next_btn\nwait 1500\n",
             ["menubtn", "walk_btn", "notebook/btn", "pannals/Up_Arr", "pannals/Down_Arr", "Left_btn", "Right_btn"]],
      // The kitchen with two things in the bar.
      kitchen: [walk.slice(0, walk.indexOf("expect label:root == f6")), ["pannals/content/md6", "pannals/content/md28"]],
    };
    for (const [name, [script, needed]] of Object.entries(screens)) {
      fs.writeFileSync(path.join(shotDir, `touch-${name}.fhs`), script);
      const page = await open(`?script=/shots/touch-${name}.fhs&mute&paused`, { context: await phone(640, 360) });
      assert.equal((await page.evaluate(() => window.fernhollow.scriptResult)).code, 0);
      // From each control's centre outwards, as far as a tap still reaches it (stage px).
      const areas = await page.evaluate(() => {
        const f = window.fernhollow;
        return f.query("controls:").trim().split("\n").map((line) => {
          const [p, box] = line.split(" ");
          const [x, y, w, h] = box.split(",").map(Number);
          const cx = x + w / 2, cy = y + h / 2;
          const reach = (dx, dy) => {
            let d = 0;
            while (d < 200 && f.query(`hit:${cx + dx * (d + 0.25)},${cy + dy * (d + 0.25)}`) === p) d += 0.25;
            return d;  // the last point that reached it (d + 0.25 out) is within a quarter pixel of the edge
          };
          return { p, w: reach(-1, 0) + reach(1, 0) + 0.5, h: reach(0, -1) + reach(0, 1) + 0.5 };
        });
      });
      const shown = areas.map((a) => a.p.replace(/^\//, ""));
      for (const n of needed) assert.ok(shown.includes(n), `${name}: no ${n} among ${shown.join(" ")}`);
      // The room's own things lie on the room's picture, whose decor answers taps: they keep their
      // areas. Things parked on the edge of the bar's window (a sliver of a point) are not shown.
      for (const a of areas.filter((c) => !c.p.startsWith("/scene/") && c.w > 2 && c.h > 2)) {
        const css = [a.w * 640 / 800, a.h * 360 / 480];
        assert.ok(css[0] >= 48 && css[1] >= 48, `${name}: ${a.p} takes taps over ${css[0].toFixed(1)} x ${css[1].toFixed(1)} CSS px`);
      }
      await page.done();
    }
    // A finger just beside the menu button's picture (outside it) reaches the button.
    const page = await open("?script=/tests/web/to_title.fhs&mute", { context: await phone(640, 360) });
    const box = (await q(page, "box:root/menubtn1")).split(",").map(Number);
    await fingerTap(page, [(box[0] - 3) * 640 / 800, (box[1] + box[3] / 2) * 360 / 480]);
    await until(page, "y:root/menubg1", "0");
    await page.done();
  });

  test("Space held, or a long press on the clock, rings what can be tapped until let go", async () => {
    const page = await open("?script=/tests/web/to_title.fhs&mute");
    await page.mouse.click(...await pagePoint(page, "root/play_btn"));
    await until(page, "label:root", "instrcutionpage");
    await page.mouse.click(...await pagePoint(page, "root/next_btn"));
    await until(page, "label:root", "main");
    await page.keyboard.down(" ");
    await until(page, "exists:root/reveal/ring1", "true");
    await page.keyboard.up(" ");
    await until(page, "exists:root/reveal/ring1", "false");
    await page.mouse.move(...await pagePoint(page, "root/timer_plate"));
    await page.mouse.down();
    await until(page, "exists:root/reveal/ring1", "true");
    await page.mouse.up();
    await until(page, "exists:root/reveal/ring1", "false");
    await page.done();
  });

  test("the settings screen's full screen switch takes the page full screen, and back", async () => {
    const page = await open("?script=/tests/web/to_title.fhs&mute");
    await page.mouse.click(...await pagePoint(page, "root/menubtn1"));
    await page.mouse.click(...await pagePoint(page, "TitleMenu/settings_btn"));
    await until(page, "y:root/settings_pnl", "0");
    await page.mouse.click(...await pagePoint(page, "SettingsPanel/full_value"));
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.mouse.click(...await pagePoint(page, "SettingsPanel/full_value"));
    await page.waitForFunction(() => document.fullscreenElement === null);
    await page.done();
  });

  test("the phone's Back (the page's history) opens the exit dialog and the page stays", async () => {
    const page = await open("?script=/tests/web/to_title.fhs&mute", { context: await phone(844, 390, 3) });
    const url = page.url();
    await page.evaluate(() => history.back());
    await until(page, "root:ExitAdShow", "true");
    assert.equal(page.url(), url);
    // The entry of ours is put back, so the next Back comes to the game again.
    await page.waitForFunction(() => history.state && history.state.fernhollow === true);
    await page.done();
  });

  test("Escape is Back: the exit dialog, and its Yes closes the game", async () => {
    const page = await open("?script=/tests/web/to_title.fhs&mute");
    await page.keyboard.press("Escape");
    assert.equal(await q(page, "root:ExitAdShow"), "true");
    await until(page, "root:isBackground", "true");
    await until(page, "y:root/ext_level", "0");  // the dialog is in place
    await page.mouse.click(...await pagePoint(page, "ExitDialog/exYes"));
    await page.waitForFunction(() => document.getElementById("closed").classList.contains("shown"));
    await page.done();
  });
});

describe("memory on a phone", () => {
  test("walking through rooms keeps every canvas the page holds within the art budget, and nothing else alive", async () => {
    // A budget of 32 MiB, less than the parlour and the kitchen with their
    // close-ups need at 844 x 390 at 3x.
    const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3,
                                               hasTouch: true, isMobile: true, serviceWorkers: "block" });
    await context.addInitScript(TRACK_CANVASES);
    const page = await open("?script=/tests/web/to_title.fhs&mute&settings=/tests/web/budget-32.json", { context });
    const walkthrough = fs.readFileSync(path.join(repo, "tests/scripts/walkthrough.fhs"), "utf8");
    const pieces = tourPieces(walkthrough);
    const budget = 32 * 1048576 / 4;
    let most = 0;
    const rooms = new Set();
    await walk(page, pieces.slice(0, 45), {
      after: async () => {
        most = Math.max(most, (await page.evaluate(() => window.fernhollow.held())).pixels);
        rooms.add(await q(page, "label:root"));
      },
    });
    assert.ok(rooms.has("main") && rooms.has("f6"), [...rooms].join(" "));
    const held = await page.evaluate(() => window.fernhollow.held());
    assert.equal(held.budget, budget);
    // The running count is what the painter holds, of every kind.
    assert.equal(held.pixels, held.counted, JSON.stringify(held));
    assert.ok(most <= budget, `held ${most} pixels after a screen, budget ${budget}: ${JSON.stringify(held)}`);
    assert.ok(held.smalls.canvases > 0 && held.smalls.pixels < budget / 8, JSON.stringify(held.smalls));
    // Nothing let go stays alive with its pixels: after a collection the
    // page's canvases are the stage's and the painter's.
    await collectGarbage(page);
    const alive = await page.evaluate(() => window.__fhCanvases());
    const now = await page.evaluate(() => window.fernhollow.held());
    assert.ok(alive.pixels - alive.stage <= now.pixels, `${JSON.stringify(alive)} against ${now.pixels}`);
    await page.done();
  });

  test("on a 3x phone the canvas, text and the small pictures are at 3x, the large pictures at 2x", async () => {
    const texts = {};
    for (const dpr of [2, 3]) {
      const page = await open("?script=/tests/web/to_title.fhs&mute&paused", { context: await phone(844, 390, dpr) });
      await page.waitForFunction(() => window.fernhollow.settled(), null, { timeout: 20000 });
      const d = await page.evaluate(() => window.fernhollow.density());
      assert.ok(Math.abs(d.canvas - dpr) < 0.01, `canvas at ${d.canvas} pixels a CSS pixel`);
      const cssW = await page.evaluate(() => document.getElementById("stage").clientWidth);
      const [[, btnW]] = await page.evaluate(() => window.fernhollow.rastersOf("btn_menu"));
      const [[, bgW]] = await page.evaluate(() => window.fernhollow.rastersOf("title_bg"));
      // The menu button's raster has the canvas's pixels for the button's size
      // on the stage, the title's picture two pixels a CSS pixel.
      const btn = (await q(page, "box:root/menubtn1")).split(",").map(Number);
      const bg = (await q(page, "box:root/titlebg")).split(",").map(Number);
      assert.ok(Math.abs(btnW - btn[2] * cssW * dpr / 800) <= 2, `btn_menu ${btnW} px wide at ${dpr}x`);
      assert.ok(Math.abs(bgW - bg[2] * cssW * 2 / 800) <= 2, `title_bg ${bgW} px wide at ${dpr}x`);
      texts[dpr] = new Map((await page.evaluate(() => window.fernhollow.texts())).map((t) => [t.text, t.px]));
      await page.done();
    }
    const common = [...texts[3].keys()].filter((t) => texts[2].has(t) && texts[2].get(t) >= 10);
    assert.ok(common.length > 0, "no text on the title at both densities");
    for (const t of common) {
      const ratio = texts[3].get(t) / texts[2].get(t);
      assert.ok(Math.abs(ratio - 1.5) < 0.1, `"${t}" set at ${texts[3].get(t)} px at 3x, ${texts[2].get(t)} px at 2x`);
    }
  });
});

describe("the page", () => {
  test("the save survives a reload: Continue is offered", async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 768 } });
    const page = await open("?script=/tests/scripts/new_game_flow.fhs&mute", { context });
    assert.equal((await page.evaluate(() => window.fernhollow.scriptResult)).code, 0);
    const saved = await page.evaluate(() => localStorage.getItem("fernhollow:fernhollow"));
    assert.ok(saved && JSON.parse(saved), "nothing in localStorage");
    await page.goto(base + "?script=/tests/web/to_title.fhs&mute");
    await page.waitForFunction(() => window.fernhollow && window.fernhollow.scriptResult);
    assert.equal((await page.evaluate(() => window.fernhollow.scriptResult)).code, 0);
    assert.equal(await q(page, "visible:root/loadbtn"), "true");
    await page.mouse.click(...await pagePoint(page, "root/loadbtn"));
    await until(page, "label:root", "main");
    await page.done();
  });

  test("a phone held upright shows the card and the game waits", async () => {
    const context = await browser.newContext({ viewport: { width: 412, height: 915 }, hasTouch: true, isMobile: true });
    const page = await open("?mute", { context });
    assert.ok(await page.evaluate(() => document.getElementById("turn").classList.contains("shown")));
    const before = await page.evaluate(() => window.fernhollow.now());
    await page.waitForTimeout(400);
    assert.equal(await page.evaluate(() => window.fernhollow.now()), before);
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForFunction((t) => window.fernhollow.now() > t, before);
    assert.ok(!await page.evaluate(() => document.getElementById("turn").classList.contains("shown")));
    await page.done();
  });

  test("a hidden page sends the game to the background and back", async () => {
    const page = await open("?script=/tests/scripts/new_game_flow.fhs&mute");
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const score = Number(await q(page, "root:score"));
    await setHidden(true);
    const held = await page.evaluate(() => window.fernhollow.now());
    await page.waitForTimeout(400);
    assert.equal(await page.evaluate(() => window.fernhollow.now()), held);
    await setHidden(false);
    // Back in front, the game's clock runs on and the score with it.
    await page.waitForFunction((s) => Number(window.fernhollow.query("root:score")) > s + 7, score);
    await page.done();
  });

  test("going offline shows the connection card, coming back hides it", async () => {
    const page = await open("?script=/tests/scripts/new_game_flow.fhs&mute&noads");
    assert.equal(await q(page, "visible:root/popUp"), "false");
    await page.context().setOffline(true);
    await until(page, "visible:root/popUp", "true");  // after the game's two seconds of grace
    await page.context().setOffline(false);
    await until(page, "visible:root/popUp", "false");
    await page.done();
  });

  test("offline, a picture that did not come is not asked for again until the network is back", async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 768 }, serviceWorkers: "block" });
    let failing = true, asked = 0;
    await context.route(/\/art\/btn_play\.svg/, (r) => (failing ? r.abort("internetdisconnected") : r.continue()));
    context.on("request", (r) => { if (/\/art\/btn_play\.svg/.test(r.url())) asked++; });
    const page = await open("?script=/tests/web/to_title.fhs&mute", { context });
    for (let i = 0; i < 100 && asked === 0; ++i) await page.waitForTimeout(50);
    assert.ok(asked >= 1, "the title never asked for its Play button");
    await context.setOffline(true);
    await page.waitForTimeout(500);  // a request under way when the network went
    const offline = asked;
    await page.waitForTimeout(3000);
    assert.ok(asked - offline <= 0, `asked ${asked - offline} times in 3 s offline`);
    assert.ok((await page.evaluate(() => window.fernhollow.frameStats())).missingArt > 0);
    failing = false;
    await context.setOffline(false);
    await page.waitForFunction(() => window.fernhollow.settled(), null, { timeout: 10000 });
    assert.ok(asked > offline, "not asked for again when the network came back");
    await page.done();
  });

  test("the music and the effects arrive from the synthesis worker", async () => {
    const page = await open("?mute");
    // Every sound of the library: the game's five, the answers to taps and the house's actions.
    await page.waitForFunction(() => {
      const f = window.fernhollow;
      return f.soundsExpected() >= 5 && f.soundsReady() === f.soundsExpected();
    }, null, { timeout: 20000 });
    await page.done();
  });
});

describe("the site's server", () => {
  test("serves the site and nothing outside it, and lives through bad addresses", async () => {
    assert.equal((await fetch(base + "index.html")).status, 200);
    for (const bad of ["%E0%A4%A", "%2e%2e/%2e%2e/etc/passwd", "..%2f..%2fetc%2fpasswd"]) {
      assert.notEqual((await fetch(base + bad)).status, 200, bad);
    }
    // A NUL or another control character in the path: refused, and the server lives on.
    for (const bad of ["%00", "index.html%00.png", "a%0Ab", "%1B%5B2J", "%7F"]) {
      assert.equal((await fetch(base + bad)).status, 400, bad);
      assert.equal((await fetch(base + "index.html")).status, 200, `still serving after ${bad}`);
    }
    assert.equal((await fetch(base + "index.html")).status, 200, "still serving");
  });
});

describe("the site's files", () => {
  // One request with exactly these headers (fetch would add and undo its own encoding).
  const raw = (rel, headers = {}) => new Promise((resolve, reject) => {
    http.get(base + rel, { headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
  const built = () => JSON.parse(fs.readFileSync(path.join(site, "files.json"), "utf8"));

  test("go compressed as the browser takes them, and by their content's address for a year", async () => {
    const { files } = built();
    const YEAR = /max-age=31536000/;
    const cases = [
      // [file, Accept-Encoding, encoding sent]
      ["fernhollow-game.wasm", "gzip, deflate, br", "br"],
      ["fernhollow-game.wasm", "gzip", "gzip"],
      ["fernhollow-game.wasm", "br;q=0, gzip;q=0.5", "gzip"],
      ["fernhollow-game.wasm", "identity", undefined],
      ["fernhollow-game.wasm", "", undefined],
      ["art/title_bg.svg", "br", "br"],
      ["fonts/Cabin-Regular.otf", "gzip, br", "br"],
      ["index.html", "gzip, br", "br"],
    ];
    for (const [rel, accept, encoding] of cases) {
      const plain = fs.readFileSync(path.join(site, rel));
      const addr = files[rel] ? `${rel}?h=${files[rel]}` : rel;
      const r = await raw(addr, accept ? { "Accept-Encoding": accept } : {});
      const what = `${addr} with "${accept}"`;
      assert.equal(r.status, 200, what);
      assert.equal(r.headers["content-encoding"], encoding, what);
      assert.equal(r.headers.vary, "Accept-Encoding", what);
      const body = encoding === "br" ? zlib.brotliDecompressSync(r.body)
        : encoding === "gzip" ? zlib.gunzipSync(r.body) : r.body;
      assert.ok(body.equals(plain), `${what}: not the file`);
      if (encoding) assert.ok(r.body.length < plain.length, what);
      // Only an address naming the file's content may be kept.
      assert.match(r.headers["cache-control"], files[rel] ? YEAR : /no-cache/, what);
    }
    for (const rel of ["fernhollow-game.wasm", "fernhollow-game.wasm?h=000000000000", "sw.js", "files.json", ""]) {
      const r = await raw(rel, { "Accept-Encoding": "br" });
      assert.equal(r.status, 200, rel);
      assert.match(r.headers["cache-control"], /no-cache/, rel);
    }
    assert.equal((await raw(`art/no_such_picture.svg?h=${files["art/title_bg.svg"]}`)).status, 404);
  });

  test("the page asks for every file by its address, the loader's pictures first and the title's before the book's font", async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 768 }, serviceWorkers: "block" });
    const asked = [];
    context.on("request", (r) => { if (r.url().startsWith(base)) asked.push(r.url().slice(base.length)); });
    const page = await open("?mute", { context });
    await until(page, "label:root", "playpage", 20000);
    await page.waitForFunction(() => window.fernhollow.settled());
    const { files } = built();
    for (const a of asked.slice(1)) assert.match(a, /\?h=[0-9a-f]{12}$/, `${a} is not asked for by its content`);
    assert.ok(asked.every((a) => a === "?mute" || files[a.replace(/\?h=.*$/, "")]), "asked for a file not in the build");
    const art = asked.filter((a) => a.startsWith("art/")).map((a) => a.replace(/^art\/|\.svg\?.*$/g, ""));
    assert.deepEqual(art.slice(0, 4).filter((id) => !id.startsWith("loader_")), [], art.slice(0, 8).join(" "));
    const font = asked.findIndex((a) => a.startsWith("fonts/EBGaramond12-Regular.otf"));
    assert.ok(font > asked.findIndex((a) => a.startsWith("art/title_bg.svg")), "the book's font came before the title");
    await page.done();
  });
});

describe("installed from the browser", () => {
  test("the manifest names the game, its icons and a landscape full screen", async () => {
    const html = fs.readFileSync(path.join(site, "index.html"), "utf8");
    const href = /<link rel="manifest" href="([^"]+)"/.exec(html)[1];
    const m = await (await fetch(base + href)).json();
    assert.equal(m.name, "Fernhollow");
    assert.equal(m.display, "fullscreen");
    assert.equal(m.orientation, "landscape");
    assert.ok(m.theme_color && m.background_color);
    const sizes = [];
    for (const icon of m.icons) {
      const r = await fetch(base + icon.src);
      assert.equal(r.status, 200, icon.src);
      const data = Buffer.from(await r.arrayBuffer());
      if (icon.type === "image/png") sizes.push(`${data.readUInt32BE(16)}x${data.readUInt32BE(20)}`);
      if (icon.type === "image/png") assert.equal(sizes.at(-1), icon.sizes, icon.src);
    }
    assert.deepEqual(sizes, ["192x192", "512x512"]);
  });

  test("after one visit the game plays offline, and a new build replaces the old one whole", async () => {
    // A site of its own, so that a second build can be put in its place.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "fh-site-"));
    fs.cpSync(site, dir, { recursive: true });
    const own = await serve(dir);
    const context = await browser.newContext({ viewport: { width: 844, height: 390 } });
    let page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const ready = async () => {
      await page.waitForFunction(() => window.fernhollow && window.fernhollow.ready, null, { timeout: 30000 });
      await page.evaluate(() => window.fernhollow.ready);
    };
    const versionOf = () => JSON.parse(fs.readFileSync(path.join(dir, "files.json"), "utf8")).version;
    const oldVersion = versionOf();
    try {
      await page.goto(own.url + "?mute");
      await ready();
      // The worker has every file of the build once it controls the page.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
      await context.setOffline(true);
      await page.reload();
      await ready();
      await page.waitForFunction(() => window.fernhollow.query("label:root") === "playpage" &&
                                       window.fernhollow.frameStats().missingArt === 0, null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => window.fernhollow.built.version), oldVersion);
      await context.setOffline(false);

      // A new build: one file changed, the site finished again.
      fs.appendFileSync(path.join(dir, "fernhollow.js"), "\n// the next build\n");
      execFileSync(process.execPath, [path.join(repo, "app/web/tools/finish_site.mjs"),
                                      "--page", path.join(repo, "app/web/site"), "--out", dir]);
      const newVersion = versionOf();
      assert.notEqual(newVersion, oldVersion);
      await page.reload();
      // The old build's page finds the new worker, which takes over at the title
      // and loads the page again. A browser may hold the old worker while it
      // still answers a request; then the new build is there the next time the
      // game is opened, which is what a player who closes and comes back gets.
      for (let i = 0; ; ++i) {
        assert.ok(i < 360, "the new build never replaced the old one");
        if (i === 120) {
          await page.close();
          page = await context.newPage();
          page.on("pageerror", (e) => errors.push(e.message));
          await page.goto(own.url + "?mute");
        }
        const v = await page.evaluate(() => window.fernhollow && window.fernhollow.built && window.fernhollow.built.version)
          .catch(() => null);
        if (v === newVersion) break;
        await page.waitForTimeout(250);
      }
      await ready();
      assert.deepEqual(await page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith("fernhollow-"))),
                       [`fernhollow-${newVersion}`]);
      // Everything the new page was served came from the new build.
      const script = await page.evaluate(async () => (await (await fetch(document.querySelector('script[src^="fernhollow.js"]').src)).text()));
      assert.match(script, /the next build/);
      await context.setOffline(true);
      await page.reload();
      await ready();
      await page.waitForFunction(() => window.fernhollow.query("label:root") === "playpage", null, { timeout: 30000 });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      own.server.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe("the screens against the desktop's", { skip: !fs.existsSync(native) && `no desktop game at ${native}` }, () => {
  // Within 2 % of the desktop's headless picture at the same moment.
  for (const name of Object.keys(MOMENTS)) {
    test(name, async () => {
      nativeShot(native, shotDir, name);
      const page = await open(`?script=/shots/${name}.fhs&paused&mute`, { viewport: { width: 800, height: 480 } });
      const r = await compareInPage(page, name);
      fs.writeFileSync(path.join(shotDir, `${name}-page.png`), Buffer.from(r.page.split(",")[1], "base64"));
      assert.equal(`${r.width}x${r.height}`, "800x480");
      assert.ok(r.meanDiff < 0.02 && r.differing < 0.02,
                `${name}: mean difference ${(r.meanDiff * 100).toFixed(2)} %, ${(r.differing * 100).toFixed(2)} % of pixels differ`);
      await page.done();
    });
  }
});
