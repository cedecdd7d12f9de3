// The same moment of the game on the desktop and in the page: the desktop's
// headless screenshot (800 x 480) against the page's canvas at 800 x 480,
// both after the same script on the virtual clock.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

// Moments worth comparing: the title (snow, the house banner, text) and
// the first room (a full-screen room view, the bar, the clock's text).
export const MOMENTS = {
  title: "wait 7100\n",
  room: "wait 6300\npress root/play_btn\npress root/next_btn\nwait 3000\n",
};

// Writes <dir>/<name>.fhs (for the page) and <dir>/<name>-native.png (the desktop's picture).
export function nativeShot(nativeBinary, dir, name) {
  const script = MOMENTS[name];
  fs.writeFileSync(path.join(dir, `${name}.fhs`), script);
  const withShot = path.join(dir, `${name}-native.fhs`);
  fs.writeFileSync(withShot, script + `screenshot ${path.join(dir, `${name}-native.png`)}\n`);
  const data = fs.mkdtempSync(path.join(dir, "save-"));
  execFileSync(nativeBinary, ["--headless", "--mute", "--script", withShot, "--data-dir", data],
               { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" }, stdio: "pipe" });
}

// In a page of the site at 800 x 480 played to the moment by `/shots/<name>.fhs`:
// waits until every picture is drawn, then compares the canvas with the
// desktop's picture. Returns the mean difference per channel (0..1) and the
// share of pixels where some channel differs by more than 10 %.
export async function compareInPage(page, name) {
  await page.waitForFunction(() => window.fernhollow.settled(), null, { timeout: 20000 });
  await page.evaluate(() => window.fernhollow.fontsLoaded);
  await page.waitForTimeout(100);
  await page.waitForFunction(() => window.fernhollow.settled(), null, { timeout: 20000 });
  return page.evaluate(async (png) => {
    const canvas = document.getElementById("stage");
    const ours = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const img = new Image();
    img.src = png;
    await img.decode();
    const other = document.createElement("canvas");
    other.width = canvas.width; other.height = canvas.height;
    const oc = other.getContext("2d");
    oc.drawImage(img, 0, 0, canvas.width, canvas.height);
    const theirs = oc.getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0, differing = 0;
    for (let i = 0; i < ours.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(ours[i + c] - theirs[i + c]);
        sum += d;
        if (d > worst) worst = d;
      }
      if (worst > 25) differing++;
    }
    const pixels = ours.length / 4;
    return { width: canvas.width, height: canvas.height, meanDiff: sum / (pixels * 3 * 255), differing: differing / pixels,
             page: canvas.toDataURL("image/png") };
  }, `/shots/${name}-native.png`);
}
