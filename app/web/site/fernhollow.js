// The page's side of Fernhollow in the browser. The game itself (engine,
// house, puzzles, the automation driver) runs in fernhollow-game.wasm;
// this file owns everything that belongs to the browser:
//
//   Painter  draws what the game hands it each frame on the canvas: the
//            pictures rasterised from their SVG files at the canvas's
//            scale, text in the web fonts, pixel buffers and the snow's
//            sprites; every canvas it keeps within one pixel budget.
//   Sound    WebAudio, fed by a Worker that runs the game's synthesiser.
//   host     the save in localStorage, links, the wake lock, the exit card.
//   the loop requestAnimationFrame, stepping the game 30 times a second of
//            wall time; pointer, keys, visibility and network turned into
//            the game's input and app events.
//
// Page options (the query string): noads, mute, paused (draw but never
// step: for comparing screens), nosw (no service worker), bench (each frame's drawing is finished
// before its time is taken), script=URL (an automation script played on
// the game's virtual clock as soon as the game is built), settings=URL (a
// settings file taken over the shipped one, as a publisher's would be).
"use strict";
(() => {
  const STAGE_W = 800, STAGE_H = 480;
  const STEP_MS = 1000 / 30;
  const MAX_CATCH_UP = 4;           // steps after a stall; the rest of the lost time goes
  const RASTER_BUDGET = 48e6;       // pixels of the painter's canvases, until the game gives its own
  const MAX_RASTER = 4e6;           // pixels of one raster: a picture zoomed further is drawn from a coarser step
  const LARGE_PER_CSS = 2;          // large pictures rasterised at most at 2 canvas pixels a CSS pixel
  const RASTERS_IN_FLIGHT = 4;
  const AHEAD_IN_FLIGHT = 2;        // of those, fetched ahead of time: the rest wait for a frame's own
  const UNUSED_MS = 3000;           // text and buffers not drawn this long are freed
  const NIGHT = "#1d2a3a";

  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("stage");
  const ctx = canvas.getContext("2d", { alpha: false });
  const log = [];

  // Every file but the page by its content's address (PATH?h=HASH, from the
  // list the build writes into the page), so that a browser's or the service
  // worker's copy of one build is never taken for another's.
  const built = JSON.parse(document.getElementById("fh-files")?.textContent || "null");
  const addr = (rel) => (built && built.files[rel] ? `${rel}?h=${built.files[rel]}` : rel);

  // ---------------------------------------------------------------- fonts
  // Cabin for the interface and numbers, EB Garamond for the papers and the
  // book, as on the desktop. Text drawn before a face has loaded is drawn
  // again once it has. The serif's regular face (the largest file, first
  // needed after the title) is fetched once the screen after the loader has
  // its pictures, so it does not hold up those of the first two screens.
  const FAMILIES = ['"FH Sans", Cabin, sans-serif', '"FH Serif", "EB Garamond", serif'];
  const fontFiles = [
    ["FH Sans", "Cabin-Regular.otf", "400"], ["FH Sans", "Cabin-Bold.otf", "700"],
    ["FH Serif", "EBGaramond12-Bold.otf", "700"], ["FH Serif", "EBGaramond12-Regular.otf", "400", "later"],
  ];
  let loadLaterFonts;
  const laterFonts = new Promise((resolve) => { loadLaterFonts = resolve; });
  const fontsLoaded = Promise.all(fontFiles.map(async ([family, file, weight, later]) => {
    if (later) await laterFonts;
    const face = new FontFace(family, `url(${addr(`fonts/${file}`)})`, { weight });
    document.fonts.add(face);
    return face.load().catch(() => console.warn(`fonts: fonts/${file} did not load`));
  }));
  setTimeout(loadLaterFonts, 10000);  // whatever the pictures do
  if (params.has("script") || params.has("paused")) loadLaterFonts();  // a script skips the loader's time

  // -------------------------------------------------------------- Painter
  class Painter {
    constructor() {
      this.boxes = [];          // index -> [id, x, y, w, h] (the art manifest)
      this.svgText = new Map(); // index -> Promise<string>
      this.rasters = new Map(); // index -> Map(step -> {canvas, w, h, used})
      this.smalls = new Map();  // index -> {canvas, w, h, used}: a copy at a quarter of its stage size
      this.queue = [];          // [{index, step, w, h}]: fetched ahead of time, the front first
      this.urgent = [];         // the same, wanted by a frame, in its drawing order
      this.queued = new Set();
      this.inFlight = 0;
      this.aheadInFlight = 0;
      this.drawn = 0;           // pictures the last frame drew
      this.screens = 0;         // screens the game has shown
      this.wanted = [];
      this.wantedSet = new Set();
      this.pixels = 0;          // of every canvas below (rasters, small copies, halos, text, buffers)
      this.budget = RASTER_BUDGET;
      this.largeScale = 1;      // raster scale of the large pictures against the canvas's
      this.texts = new Map();
      this.buffers = new Map();
      this.halos = new Map();
      this.frame = 0;
      this.now = 0;
      this.clipped = false;
      this.repaint = true;
      this.w = 1; this.h = 1;
      this.lastSweep = 0;
      this.failed = new Map();  // index -> {tries, retryAt}: pictures whose file did not come
    }

    setManifest(list) { this.boxes = list; }

    // The desktop's art budget (MiB of 4-byte pixels) for all the painter keeps.
    setBudget(mb) { if (mb > 0) this.budget = mb * 1048576 / 4; }

    // Every canvas the painter keeps is made and let go here, so that its
    // pixels are counted; one let go is emptied at once, its pixels gone
    // now rather than at the next collection.
    canvas(w, h) {
      const cv = document.createElement("canvas");
      cv.width = w; cv.height = h;
      this.pixels += cv.width * cv.height;
      return cv;
    }

    free(cv) {
      if (!cv) return;
      this.pixels -= cv.width * cv.height;
      cv.width = cv.height = 0;
    }

    begin(w, h) {
      this.frame++;
      this.now = performance.now();
      this.w = w; this.h = h;
      this.drawn = 0;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = NIGHT;
      ctx.fillRect(0, 0, w, h);
    }

    end() {
      if (this.clipped) ctx.restore();
      this.clipped = false;
      ctx.globalAlpha = 1;
      if (this.now - this.lastSweep > 1000) this.sweep();
      if (this.pixels > this.budget) this.trim();
      this.pump();
    }

    scissor(x, y, w, h) {
      if (this.clipped) ctx.restore();
      this.clipped = w >= 0;
      if (!this.clipped) return;
      ctx.save();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    }

    // The picture's own scale rounded up to a half (x1 .. x4), as the
    // desktop's art cache steps it; anything at or below x1 uses x1.
    static step(scale) { return scale <= 1 ? 1 : Math.min(4, Math.ceil(scale * 2) / 2); }

    // The small pictures (buttons, the bar, icons, under a quarter of the
    // stage) are rasterised at the canvas's full density, the large ones at
    // most at LARGE_PER_CSS (drawn scaled up on a denser canvas).
    artScale(index) {
      const b = this.boxes[index];
      return b[3] * b[4] < STAGE_W * STAGE_H / 4 ? 1 : this.largeScale;
    }

    rasterSize(index, step) {
      const b = this.boxes[index], k = step * this.artScale(index);
      return [Math.max(1, Math.round(b[3] * k * this.w / STAGE_W)),
              Math.max(1, Math.round(b[4] * k * this.h / STAGE_H))];
    }

    // The step for a picture drawn at `scale`, no larger than MAX_RASTER.
    stepFor(index, scale) {
      let step = Painter.step(scale);
      while (step > 1) {
        const [w, h] = this.rasterSize(index, step);
        if (w * h <= MAX_RASTER) break;
        step -= 0.5;
      }
      return step;
    }

    art(index, a, b, c, d, e, f, alpha, scale, glowColor, glowBlur, glowStrength, glowAlpha) {
      const box = this.boxes[index];
      if (!box) return false;
      // A picture wholly off the canvas (a panel waiting above the stage) is
      // neither drawn nor fetched for it.
      const pad = glowAlpha > 0 ? glowBlur * 2 : 0;
      const x0 = box[1] - pad, y0 = box[2] - pad, x1 = box[1] + box[3] + pad, y1 = box[2] + box[4] + pad;
      const xs = [a * x0 + c * y0, a * x1 + c * y0, a * x0 + c * y1, a * x1 + c * y1];
      const ys = [b * x0 + d * y0, b * x1 + d * y0, b * x0 + d * y1, b * x1 + d * y1];
      if (Math.max(...xs) + e <= 0 || Math.min(...xs) + e >= this.w ||
          Math.max(...ys) + f <= 0 || Math.min(...ys) + f >= this.h) return true;
      const step = this.stepFor(index, scale);
      const [w, h] = this.rasterSize(index, step);
      const kept = this.rasters.get(index);
      let r = kept && kept.get(step), whole = true;
      if (!r || r.w !== w || r.h !== h) {
        this.ask(index, step, w, h, true);
        // Until it lands, the nearest raster there is, scaled; else its small
        // copy (and the frame counts the picture as still missing).
        if (!r && kept) r = kept.get(1) || kept.values().next().value;
        if (!r) { r = this.smalls.get(index); whole = false; }
        if (!r) return false;
      }
      r.used = this.frame;
      ctx.setTransform(a, b, c, d, e, f);
      if (glowAlpha > 0) {
        const halo = this.halo(index, r, glowColor, glowBlur, glowStrength, scale);
        ctx.globalAlpha = alpha * glowAlpha;
        ctx.drawImage(halo.canvas, box[1] - halo.pad, box[2] - halo.pad,
                      box[3] + 2 * halo.pad, box[4] + 2 * halo.pad);
      }
      ctx.globalAlpha = alpha;
      ctx.drawImage(r.canvas, box[1], box[2], box[3], box[4]);
      this.drawn++;
      return whole;
    }

    // The picture's alpha blurred (blur stage pixels), multiplied by the
    // strength and tinted: drawn under the picture.
    halo(index, r, color, blur, strength, scale) {
      const key = `${index}|${r.w}x${r.h}|${color}|${blur}|${strength}`;
      let h = this.halos.get(key);
      if (h) { h.used = this.frame; h.at = this.now; return h; }
      const k = this.w / STAGE_W * this.artScale(index);  // raster pixels a stage pixel
      const px = Math.ceil(blur * k);  // raster pixels of padding
      const cv = this.canvas(r.w + 2 * px, r.h + 2 * px);
      const hc = cv.getContext("2d", { willReadFrequently: true });
      hc.filter = `blur(${Math.max(0.5, blur * k / 2)}px)`;
      hc.drawImage(r.canvas, px, px);
      const img = hc.getImageData(0, 0, cv.width, cv.height);
      const p = img.data;
      const cr = (color >> 16) & 255, cg = (color >> 8) & 255, cb = color & 255;
      for (let i = 0; i < p.length; i += 4) {
        p[i] = cr; p[i + 1] = cg; p[i + 2] = cb;
        p[i + 3] = Math.min(255, p[i + 3] * strength);
      }
      hc.putImageData(img, 0, 0);
      h = { canvas: cv, pad: px * this.boxes[index][3] / r.w, used: this.frame, at: this.now };  // pad in local units
      this.halos.set(key, h);
      return h;
    }

    // A picture whose file did not come is asked for again only after a
    // wait that doubles each time (1 s .. 1 min), and never while the
    // browser knows it is offline: its coming back online asks at once.
    waiting(index) {
      const f = this.failed.get(index);
      return !!f && (navigator.onLine === false || performance.now() < f.retryAt);
    }

    online() {
      for (const f of this.failed.values()) f.retryAt = 0;
      this.repaint = true;
    }

    // Asks for a raster: at the front of the queue when a frame wants it now.
    ask(index, step, w, h, now) {
      if (this.waiting(index)) return;
      const key = `${index}|${step}|${w}x${h}`;
      if (this.queued.has(key)) {
        const i = now ? this.queue.findIndex((j) => j.key === key) : -1;
        if (i >= 0) {
          const [job] = this.queue.splice(i, 1);
          job.now = true;
          this.urgent.push(job);
        }
        return;
      }
      this.queued.add(key);
      const job = { key, index, step, w, h, now };
      (now ? this.urgent : this.queue).push(job);
    }

    // The pictures of this screen and those one tap away (from the game).
    want(indices) {
      this.screens++;
      this.askAhead(indices);
      // The rasters of pictures no longer near go (their small copies stay),
      // and so do their files.
      for (const [index, kept] of this.rasters) {
        if (this.wantedSet.has(index)) continue;
        for (const [step, r] of kept) if (r.used < this.frame) { kept.delete(step); this.free(r.canvas); }
        if (!kept.size) this.rasters.delete(index);
      }
      for (const i of this.svgText.keys()) if (!this.wantedSet.has(i)) this.svgText.delete(i);
    }

    askAhead(indices) {
      this.wanted = Array.from(indices);
      this.wantedSet = new Set(this.wanted);
      for (const i of this.wanted) {
        const kept = this.rasters.get(i);
        const [w, h] = this.rasterSize(i, 1);
        const r = kept && kept.get(1);
        if (!r || r.w !== w || r.h !== h) this.ask(i, 1, w, h, false);
      }
      // Started at the frame's end, once the frame has put its own first.
    }

    resized() { this.askAhead(this.wanted); this.repaint = true; }

    // The pictures a frame waits for first (the front of the queue); those
    // fetched ahead of time take only some of the places, so a screen that
    // comes up finds room for its own at once.
    pump() {
      while (this.inFlight < RASTERS_IN_FLIGHT && (this.urgent.length || this.queue.length)) {
        if (!this.urgent.length && this.aheadInFlight >= AHEAD_IN_FLIGHT) break;
        const job = this.urgent.length ? this.urgent.shift() : this.queue.shift();
        const ahead = !job.now;
        // Ahead of time only what fits beside what is kept anyway: when the
        // pictures near are more than the budget, the rest wait for a frame.
        if (ahead && this.keptPixels() + job.w * job.h > this.budget * 0.9) {
          this.queued.delete(job.key);
          continue;
        }
        this.inFlight++;
        if (ahead) this.aheadInFlight++;
        this.rasterise(job).catch((err) => {
          console.warn(`art: ${this.boxes[job.index][0]}: ${err}`);
        }).finally(() => {
          this.inFlight--;
          if (ahead) this.aheadInFlight--;
          this.queued.delete(job.key);
          this.pump();
        });
      }
    }

    // The picture's file; one a frame is waiting for goes before those
    // fetched ahead of time.
    source(index, now) {
      let p = this.svgText.get(index);
      if (!p) {
        p = fetch(addr(`art/${this.boxes[index][0]}.svg`), { priority: now ? "high" : "low" }).then((r) => {
          if (!r.ok) throw new Error(`HTTP ${r.status}`);
          return r.text();
        });
        this.svgText.set(index, p);
        p.then(() => this.failed.delete(index), () => {
          this.svgText.delete(index);
          const tries = (this.failed.get(index)?.tries || 0) + 1;
          this.failed.set(index, { tries, retryAt: performance.now() + Math.min(60000, 1000 * 2 ** (tries - 1)) });
        });
      }
      return p;
    }

    // The browser rasterises the SVG itself, to exactly the pixels the
    // picture covers: the root's size is set and its aspect let go, so on a
    // canvas that is not 5:3 the picture stretches like the stage.
    async rasterise(job) {
      if (job.w !== this.rasterSize(job.index, job.step)[0]) return;  // the canvas has changed size since
      const text = await this.source(job.index, job.now);
      const sized = text.replace(/<svg\b[^>]*>/, (tag) =>
        tag.replace(/\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*')/g, "")
           .replace(/^<svg/, `<svg width="${job.w}" height="${job.h}" preserveAspectRatio="none"`));
      const url = URL.createObjectURL(new Blob([sized], { type: "image/svg+xml" }));
      try {
        const img = new Image();
        img.src = url;
        await img.decode();
        const cv = this.canvas(job.w, job.h);
        cv.getContext("2d").drawImage(img, 0, 0, job.w, job.h);
        // The decoded picture (a whole SVG document and its pixels) goes now,
        // not when a collection finds the element.
        img.removeAttribute("src");
        let kept = this.rasters.get(job.index);
        if (!kept) this.rasters.set(job.index, (kept = new Map()));
        const old = kept.get(job.step);
        if (old) this.free(old.canvas);
        kept.set(job.step, { canvas: cv, w: job.w, h: job.h, used: this.frame });
        this.keepSmall(job.index, cv);
        this.made = (this.made || 0) + 1;
        if (!this.wantedSet.has(job.index)) this.svgText.delete(job.index);
        this.repaint = true;
        if (this.pixels > this.budget) this.trim();
      } finally {
        URL.revokeObjectURL(url);
      }
    }

    // Every picture rasterised leaves a copy at a quarter of its size on the
    // stage each way: drawn, scaled up, when its raster has gone for the
    // budget and until the raster is made again (a few pixels a picture).
    keepSmall(index, from) {
      if (this.smalls.has(index)) return;
      const b = this.boxes[index];
      const w = Math.max(1, Math.min(from.width, Math.round(b[3] / 4)));
      const h = Math.max(1, Math.min(from.height, Math.round(b[4] / 4)));
      const cv = this.canvas(w, h);
      const sc = cv.getContext("2d");
      sc.imageSmoothingQuality = "high";
      sc.drawImage(from, 0, 0, w, h);
      this.smalls.set(index, { canvas: cv, w, h, used: this.frame });
    }

    // Pixels no trim would let go of: the last frame's, the x1 rasters of the
    // pictures near and the small copies.
    keptPixels() {
      let n = 0;
      for (const [index, kept] of this.rasters)
        for (const [step, r] of kept)
          if (r.used >= this.frame || (step === 1 && this.wantedSet.has(index))) n += r.w * r.h;
      for (const s of this.smalls.values()) n += s.w * s.h;
      return n;
    }

    // Over budget, down to nine tenths of it: first whatever is not near (zoom
    // steps, rasters of pictures not near, glows, text, buffers and their
    // copies), then the x1 rasters of the pictures near, last the small
    // copies; the longest undrawn first within each, never what the last
    // frame drew.
    trim() {
      const all = [];
      const add = (rank, used, drop) => { if (used < this.frame) all.push([rank, used, drop]); };
      for (const [index, kept] of this.rasters)
        for (const [step, r] of kept)
          add(step === 1 && this.wantedSet.has(index) ? 1 : 0, r.used, () => {
            kept.delete(step);
            if (!kept.size) this.rasters.delete(index);
            this.free(r.canvas);
          });
      for (const table of [this.texts, this.halos])
        for (const [k, t] of table) if (t.canvas) add(0, t.used, () => { table.delete(k); this.free(t.canvas); });
      for (const [k, b] of this.buffers) {
        for (const [sk, c] of b.sized) add(0, c.used, () => { b.sized.delete(sk); this.free(c.canvas); });
        add(0, b.used, () => this.dropBuffer(k));
      }
      for (const [index, s] of this.smalls) add(2, s.used, () => { this.smalls.delete(index); this.free(s.canvas); });
      all.sort((x, y) => x[0] - y[0] || x[1] - y[1]);
      for (const [, , drop] of all) {
        if (this.pixels <= this.budget * 0.9) break;
        drop();
      }
    }

    dropBuffer(key) {
      const b = this.buffers.get(key);
      if (!b) return;
      for (const c of b.sized.values()) this.free(c.canvas);
      this.free(b.canvas);
      this.buffers.delete(key);
    }

    isSettled() { return this.queue.length === 0 && this.urgent.length === 0 && this.inFlight === 0; }

    // ---- text
    text(str, face, px, wrapPx, maxHeightPx, align, color, a, b, c, d, e, f, alpha, perLocal, gutter) {
      const key = `${face}|${px}|${wrapPx}|${maxHeightPx}|${align}|${color}|${str}`;
      let t = this.texts.get(key);
      if (!t) this.texts.set(key, (t = this.setText(str, face, px, wrapPx, maxHeightPx, align, color)));
      t.used = this.frame;
      t.at = this.now;
      if (!t.canvas) return;
      ctx.setTransform(a, b, c, d, e, f);
      ctx.globalAlpha = alpha;
      ctx.drawImage(t.canvas, gutter, gutter, t.w / perLocal, t.h / perLocal);
    }

    // One canvas as wide as the box: lines broken at newlines and between
    // words at the box width (a word wider than the box stays whole), placed
    // by the alignment, cut at the box bottom; as the desktop sets text.
    setText(str, face, px, wrapPx, maxHeightPx, align, color) {
      const font = `${face & 1 ? "700" : "400"} ${px}px ${FAMILIES[face >> 1]}`;
      ctx.font = font;
      const width = (s) => ctx.measureText(s).width;
      const lines = [];
      for (const para of str.split(/\r\n|\r|\n/)) {
        let line = "";
        for (const word of para.split(" ")) {
          const candidate = line === "" ? word : line + " " + word;
          if (line !== "" && width(candidate) > wrapPx) { lines.push(line); line = word; }
          else line = candidate;
        }
        lines.push(line);
      }
      const m = ctx.measureText("Mg");
      const ascent = Math.round(m.fontBoundingBoxAscent);
      const skip = Math.max(1, Math.round(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent));
      const h = Math.min(lines.length * skip, maxHeightPx);
      if (h <= 0 || lines.every((l) => l === "")) return { canvas: null };
      const cv = this.canvas(wrapPx, h);
      const tc = cv.getContext("2d");
      tc.font = font;
      tc.fillStyle = "#" + color.toString(16).padStart(6, "0");
      lines.forEach((line, i) => {
        if (line === "") return;
        const lw = Math.ceil(tc.measureText(line).width);
        const x = align === 1 ? Math.trunc((wrapPx - lw) / 2) : align === 2 ? wrapPx - lw : 0;
        tc.fillText(line, x, i * skip + ascent);
      });
      return { canvas: cv, w: wrapPx, h };
    }

    // ---- pixel buffers and sprites
    hasBuffer(key, version) {
      const b = this.buffers.get(key);
      return !!b && b.version === version;
    }

    putBuffer(key, version, w, h, rgba) {
      let b = this.buffers.get(key);
      if (!b || b.w !== w || b.h !== h) {
        this.dropBuffer(key);
        b = { canvas: this.canvas(w, h), w, h, sized: new Map() };
        this.buffers.set(key, b);
      }
      b.version = version;
      b.used = this.frame;
      b.at = this.now;
      for (const c of b.sized.values()) this.free(c.canvas);
      b.sized = new Map();  // copies at the pixel sizes sprites are drawn: {canvas, used}
      // A copy: the game's memory may move when it grows.
      b.canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), 0, 0);
    }

    bitmap(key, x, y, w, h, a, b, c, d, e, f, alpha) {
      const buf = this.buffers.get(key);
      if (!buf) return;
      buf.used = this.frame;
      buf.at = this.now;
      ctx.setTransform(a, b, c, d, e, f);
      ctx.globalAlpha = alpha;
      ctx.drawImage(buf.canvas, x, y, w, h);
    }

    // data: count records of (buffer key, x, y, scale, alpha). A canvas draws
    // a thousand small scaled images slowly, so an axis-aligned batch (the
    // snow) draws each flake unscaled at whole pixels from a copy of its
    // buffer made once at that pixel size, as the desktop's software
    // renderer turns such quads into blits.
    sprites(data, count, a, b, c, d, e, f) {
      const blit = b === 0 && c === 0 && a > 0 && d > 0;
      ctx.setTransform(...(blit ? [1, 0, 0, 1, 0, 0] : [a, b, c, d, e, f]));
      let key = -1, buf = null;
      for (let i = 0, o = 0; i < count; ++i, o += 5) {
        if (data[o] !== key) {
          key = data[o];
          buf = this.buffers.get(key);
          if (buf) { buf.used = this.frame; buf.at = this.now; }
        }
        if (!buf) continue;
        const s = data[o + 3];
        ctx.globalAlpha = data[o + 4];
        if (!blit) {
          const w = buf.w * s, h = buf.h * s;
          ctx.drawImage(buf.canvas, data[o + 1] - w / 2, data[o + 2] - h / 2, w, h);
          continue;
        }
        const w = Math.max(1, Math.round(buf.w * s * a)), h = Math.max(1, Math.round(buf.h * s * d));
        let sized = buf.sized.get(w * 65536 + h);
        if (!sized) {
          sized = { canvas: this.canvas(w, h) };
          const sc = sized.canvas.getContext("2d");
          sc.imageSmoothingQuality = "high";
          sc.drawImage(buf.canvas, 0, 0, w, h);
          buf.sized.set(w * 65536 + h, sized);
        }
        sized.used = this.frame;
        ctx.drawImage(sized.canvas, Math.round(a * data[o + 1] + e - w / 2), Math.round(d * data[o + 2] + f - h / 2));
      }
    }

    sweep() {
      this.lastSweep = this.now;
      const old = (v) => this.now - v.at > UNUSED_MS;
      for (const table of [this.texts, this.halos])
        for (const [k, v] of table) if (old(v)) { table.delete(k); this.free(v.canvas); }
      for (const [k, b] of this.buffers) if (old(b)) this.dropBuffer(k);
    }

    // What the painter keeps, by kind: canvases and pixels, counted afresh
    // (`pixels` is the running count the budget is held to).
    held() {
      const out = { budget: this.budget, pixels: this.pixels, wanted: this.wanted.length, made: this.made || 0,
                    queued: this.queue.length + this.urgent.length, inFlight: this.inFlight };
      const count = (name, list) => {
        let n = 0, px = 0;
        for (const cv of list) if (cv && cv.width * cv.height) { n++; px += cv.width * cv.height; }
        out[name] = { canvases: n, pixels: px };
      };
      count("rasters", [...this.rasters.values()].flatMap((k) => [...k.values()].map((r) => r.canvas)));
      count("smalls", [...this.smalls.values()].map((s) => s.canvas));
      count("halos", [...this.halos.values()].map((h) => h.canvas));
      count("texts", [...this.texts.values()].map((t) => t.canvas));
      count("buffers", [...this.buffers.values()].flatMap((b) => [b.canvas, ...[...b.sized.values()].map((c) => c.canvas)]));
      out.counted = ["rasters", "smalls", "halos", "texts", "buffers"].reduce((a, k) => a + out[k].pixels, 0);
      return out;
    }

    // The sizes of the rasters of picture `id`: [[step, w, h], ...].
    rastersOf(id) {
      const index = this.boxes.findIndex((b) => b[0] === id);
      const kept = this.rasters.get(index);
      return kept ? [...kept].map(([step, r]) => [step, r.w, r.h]) : [];
    }

    fontsChanged() {
      for (const t of this.texts.values()) this.free(t.canvas);
      this.texts.clear();
      this.repaint = true;
    }
  }

  // ---------------------------------------------------------------- Sound
  class Sound {
    constructor() {
      this.ctx = null;
      this.buffers = new Map();  // library index -> AudioBuffer
      this.playing = new Map();  // channel -> AudioBufferSourceNode
      this.waiting = new Map();  // channel -> {index, loops}: the music before its samples
      this.next = 1;
      this.ready = false;
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      this.ctx = new AC();
      this.out = this.ctx.createGain();
      this.out.connect(this.ctx.destination);
      // The music (sound 0) and the effects, each with its own loudness.
      this.musicGain = this.ctx.createGain();
      this.effectsGain = this.ctx.createGain();
      this.musicGain.connect(this.out);
      this.effectsGain.connect(this.out);
      this.worker = new Worker(addr("synth-worker.js"));
      this.worker.onmessage = (ev) => this.arrived(ev.data);
      this.worker.postMessage({ js: addr("fernhollow-synth.js"), wasm: addr("fernhollow-synth.wasm") });
    }

    arrived(m) {
      if (m.done) {
        this.ready = true;
        this.expected = m.count;
        // Its work is done: its thread and its module's memory go.
        this.worker.terminate();
        return;
      }
      const frames = m.samples.length / m.channels;
      const buf = this.ctx.createBuffer(m.channels, frames, m.rate);
      for (let ch = 0; ch < m.channels; ++ch) {
        const out = buf.getChannelData(ch);
        for (let i = 0, j = ch; i < frames; ++i, j += m.channels) out[i] = m.samples[j] / 32768;
      }
      this.buffers.set(m.index, buf);
      for (const [ch, w] of this.waiting) {
        if (w.index !== m.index) continue;
        this.waiting.delete(ch);
        this.start(ch, w.index, w.loops);
      }
    }

    // Browsers start sound only inside the player's gesture: called from
    // inside the pointer, touch, click and key events. With a mouse the press
    // counts; with a finger only the lift does (touchend, pointerup, click),
    // so every one of them tries until the sound runs. A moment of silence
    // played inside the gesture wakes the sound of browsers that want one.
    unlock() {
      if (!this.ctx || this.ctx.state === "running") return;
      const inGesture = !!(navigator.userActivation && navigator.userActivation.isActive);
      this.unlockedInGesture = this.unlockedInGesture || inGesture;
      this.ctx.resume().catch(() => {});
      if (inGesture && !this.woken) {
        this.woken = true;
        const src = this.ctx.createBufferSource();
        src.buffer = this.ctx.createBuffer(1, 1, this.ctx.sampleRate);
        src.connect(this.ctx.destination);
        src.start();
      }
    }

    play(index, loops) {
      if (!this.ctx) return -1;
      const ch = this.next++;
      if (this.buffers.has(index)) this.start(ch, index, loops);
      else if (index === 0) this.waiting.set(ch, { index, loops });  // the music starts when it lands
      else return -1;
      return ch;
    }

    start(ch, index, loops) {
      const src = this.ctx.createBufferSource();
      src.buffer = this.buffers.get(index);
      src.connect(index === 0 ? this.musicGain : this.effectsGain);
      if (loops > 1) src.loop = true;
      src.start();
      if (loops > 1 && loops < 2147483647) src.stop(this.ctx.currentTime + src.buffer.duration * loops);
      src.onended = () => { if (this.playing.get(ch) === src) this.playing.delete(ch); };
      this.playing.set(ch, src);
    }

    stop(ch) {
      this.waiting.delete(ch);
      const src = this.playing.get(ch);
      if (src) { this.playing.delete(ch); try { src.stop(); } catch (e) { /* already ended */ } }
    }

    stopAll() { for (const ch of [...this.playing.keys(), ...this.waiting.keys()]) this.stop(ch); }

    setVolume(music, v) {
      if (!this.ctx) return;
      (music ? this.musicGain : this.effectsGain).gain.value = Math.min(1, Math.max(0, v));
    }
  }

  // ----------------------------------------------------------------- host
  const painter = new Painter();
  const sound = new Sound();
  const shots = {};
  let exited = false;
  let wakeWanted = false, wakeLock = null;

  function updateWakeLock() {
    const want = wakeWanted && document.visibilityState === "visible" && !exited;
    if (want && !wakeLock && navigator.wakeLock) {
      wakeLock = "asking";
      navigator.wakeLock.request("screen").then((l) => {
        wakeLock = l;
        l.addEventListener("release", () => { if (wakeLock === l) wakeLock = null; });
        if (!wakeWanted) updateWakeLock();
      }).catch(() => { wakeLock = null; });
    } else if (!want && wakeLock && wakeLock !== "asking") {
      const l = wakeLock;
      wakeLock = null;
      l.release().catch(() => {});
    }
  }

  const host = {
    storeLoad(name) {
      try { return localStorage.getItem("fernhollow:" + name); } catch (e) { return null; }
    },
    // One setItem: the browser keeps the old save or the new one, whole.
    storeSave(name, text) {
      try { localStorage.setItem("fernhollow:" + name, text); return true; } catch (e) { return false; }
    },
    keepAwake(on) { wakeWanted = on; updateWakeLock(); },
    exitApp() {
      exited = true;
      sound.stopAll();
      updateWakeLock();
      document.getElementById("closed").classList.add("shown");
    },
    // Inside the pointer event that asked for it, so the browser lets it open.
    openUrl(url) {
      window.open(url, "_blank", "noopener");
      return true;
    },
    soundPlay: (index, loops) => sound.play(index, loops),
    soundStop: (ch) => sound.stop(ch),
    soundStopAll: () => sound.stopAll(),
    soundVolume: (music, v) => sound.setVolume(music, v),
    fullscreen(on) {
      if (on && !document.fullscreenElement) document.documentElement.requestFullscreen().catch(() => {});
      else if (!on && document.fullscreenElement) document.exitFullscreen().catch(() => {});
    },
    screenshot(path) { shots[path] = canvas.toDataURL("image/png"); },
  };
  document.getElementById("again").addEventListener("click", () => location.reload());

  // ---------------------------------------------------------------- input
  let game = null;
  let pointerId = null;

  function stagePoint(ev) {
    const r = canvas.getBoundingClientRect();
    return [(ev.clientX - r.left) * STAGE_W / Math.max(1, r.width),
            (ev.clientY - r.top) * STAGE_H / Math.max(1, r.height)];
  }

  // Mouse, pen and touch as one pointer: the first one down leads until it lifts.
  canvas.addEventListener("pointerdown", (ev) => {
    ev.preventDefault();
    if (!game || pointerId !== null || (ev.pointerType === "mouse" && ev.button !== 0)) return;
    pointerId = ev.pointerId;
    try { canvas.setPointerCapture(ev.pointerId); } catch (e) { /* synthetic pointers */ }
    canvas.focus({ preventScroll: true });
    sound.unlock();
    game._fh_pointer(0, ...stagePoint(ev));
  });
  canvas.addEventListener("pointermove", (ev) => {
    if (!game || (pointerId !== null && ev.pointerId !== pointerId)) return;
    if (pointerId === null && ev.pointerType !== "mouse") return;
    const [x, y] = stagePoint(ev);
    game._fh_pointer(2, x, y);
    if (ev.pointerType === "mouse") canvas.style.cursor = game._fh_hand_cursor(x, y) ? "pointer" : "default";
  });
  const lift = (ev) => {
    sound.unlock();  // a finger's lift is the gesture that counts for touch
    if (!game || ev.pointerId !== pointerId) return;
    pointerId = null;
    game._fh_pointer(1, ...stagePoint(ev));
  };
  canvas.addEventListener("pointerup", lift);
  canvas.addEventListener("pointercancel", lift);
  canvas.addEventListener("contextmenu", (ev) => ev.preventDefault());
  // The touch's own end and the click after it are gestures in every browser
  // (some count only these for sound), wherever on the page they land.
  for (const type of ["touchend", "click"]) window.addEventListener(type, () => sound.unlock(), { passive: true });

  const KEYS = { Escape: 0, GoBack: 0, BrowserBack: 0, F2: 1, ContextMenu: 1, F3: 2, BrowserSearch: 2, h: 4, H: 4, " ": 5 };
  window.addEventListener("keydown", (ev) => {
    if (!game || ev.repeat) return;
    sound.unlock();
    if (ev.key === "F11") {
      ev.preventDefault();
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else document.documentElement.requestFullscreen().catch(() => {});
      return;
    }
    if (ev.ctrlKey || ev.metaKey || ev.altKey) return;  // the browser's own shortcuts
    const k = KEYS[ev.key];
    if (k !== undefined) ev.preventDefault();
    game._fh_key(k === undefined ? 3 : k);
    if (k === undefined && /^[a-z]$/i.test(ev.key)) game._fh_letter(ev.key.toLowerCase().charCodeAt(0));
  });
  // Space is held for the reveal of what can be tapped; its release ends it.
  window.addEventListener("keyup", (ev) => {
    if (!game || ev.key !== " ") return;
    ev.preventDefault();
    game._fh_key_up_space();
  });
  window.addEventListener("blur", () => { if (game) game._fh_key_up_space(); });

  // A phone's Back button walks the page's history: one entry of our own
  // turns it into the game's Back (the exit dialog), as on the desktop's Escape.
  function trapBack() {
    history.pushState({ fernhollow: true }, "");
    window.addEventListener("popstate", () => {
      if (!game || exited) return;
      game._fh_key(0);
      history.pushState({ fernhollow: true }, "");
    });
  }

  // Hidden, or a phone held upright (the "turn your phone" card): the game
  // is in the background. Each change is told once.
  let active = true;
  function setActive(on) {
    if (on === active || !game) return;
    active = on;
    game._fh_app_event(on ? 0 : 1);
    updateWakeLock();
  }
  const portrait = () => window.innerHeight > window.innerWidth;
  function checkActive() {
    document.getElementById("turn").classList.toggle("shown", portrait());
    setActive(document.visibilityState === "visible" && !portrait());
  }
  document.addEventListener("visibilitychange", checkActive);
  window.addEventListener("resize", checkActive);
  window.addEventListener("online", () => { painter.online(); if (game) game._fh_app_event(2); });
  window.addEventListener("offline", () => game && game._fh_app_event(2));
  window.addEventListener("pagehide", (ev) => { if (game && !ev.persisted && !exited) game._fh_app_event(3); });

  // ----------------------------------------------------------------- loop
  const paused = params.has("paused");
  const bench = params.has("bench");
  // firstFrameMs: the first frame drawn; firstWholeFrameMs: the first with
  // every picture it asked for (ms since the page started loading).
  const stats = { firstFrameMs: null, firstWholeFrameMs: null, frameMs: [], steps: 0 };
  let last = null, behind = 0;

  function fitCanvas() {
    // The screen's own density, so that text and the small pictures are as
    // sharp as the phone's own; the large pictures keep to LARGE_PER_CSS.
    const dpr = window.devicePixelRatio || 1;
    let w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    let h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    const over = Math.sqrt((w * h) / (2560 * 1600));
    if (over > 1) { w = Math.round(w / over); h = Math.round(h / over); }
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w; canvas.height = h;
      painter.largeScale = Math.min(1, LARGE_PER_CSS * Math.max(1, canvas.clientWidth) / w);
      painter.resized();
    }
  }

  function frame(t) {
    requestAnimationFrame(frame);
    if (exited) return;
    if (!active) { last = t; return; }
    fitCanvas();
    if (last === null) last = t;
    behind = Math.min(behind + (t - last), MAX_CATCH_UP * STEP_MS);
    last = t;
    let steps = 0;
    while (behind >= STEP_MS) { behind -= STEP_MS; steps++; }
    if (paused) steps = 0;
    // The stage before its first step is not a screen of the game (every
    // layer is still at its start): the first frame drawn is after a step,
    // and its pictures are the first fetched.
    else if (steps === 0 && game._fh_now() === 0) return;
    const start = performance.now();
    const repaint = painter.repaint || stats.firstFrameMs === null;
    painter.repaint = false;
    const drew = game._fh_frame(steps, canvas.width, canvas.height, repaint ? 1 : 0);
    if (!drew) return;
    if (bench) ctx.getImageData(0, 0, 1, 1);  // the canvas's queued drawing, done now
    const end = performance.now();
    stats.steps += steps;
    if (stats.firstFrameMs === null) stats.firstFrameMs = end;
    if (stats.firstWholeFrameMs === null && game.HEAP32[(game._fh_frame_stats() >> 2) + 1] === 0) stats.firstWholeFrameMs = end;
    if (painter.screens >= 2 && painter.drawn > 0 && painter.isSettled()) loadLaterFonts();
    stats.frameMs.push(end - start);
    if (stats.frameMs.length > 600) stats.frameMs.splice(0, stats.frameMs.length - 600);
  }

  // -------------------------------------------------------- offline play
  // The service worker (sw.js) keeps the whole site of this build, so the
  // game plays with no network after one visit. It is asked for once the
  // first screens have their pictures (it fetches every file, which must
  // not hold them up). A newer build's worker, once it holds every file of
  // its own build, takes over only while the player is at the loader or the
  // title, and the page loads again from it; a game under way goes on with
  // the build it began with, and the new one is there the next time.
  function keepOffline() {
    if (!built || !navigator.serviceWorker || params.has("nosw")) return;
    let asked = false;
    const atStart = () => !!game && (query("frame:root") === "1" || query("label:root") === "playpage");
    const takeOver = (reg) => {
      if (asked || !reg.waiting || !navigator.serviceWorker.controller || !atStart()) return;
      asked = true;
      reg.waiting.postMessage("take-over");
    };
    navigator.serviceWorker.addEventListener("controllerchange", () => { if (asked) location.reload(); });
    navigator.serviceWorker.register("sw.js").then((reg) => {
      // The browser looks for a new worker after a page of its scope is
      // loaded, but Chromium puts that look off for as long as the worker
      // is busy, and this page has every picture of the game fetched
      // through it: a new build could wait minutes to be seen. So the page
      // asks at once (offline the look fails, and the build in hand goes on).
      if (navigator.serviceWorker.controller && !reg.installing && !reg.waiting) reg.update().catch(() => {});
      takeOver(reg);
      // A worker may already be installing when the registration comes back.
      const watch = (w) => w && w.addEventListener("statechange", () => { if (w.state === "installed") takeOver(reg); });
      watch(reg.installing);
      reg.addEventListener("updatefound", () => watch(reg.installing));
      // Asked again each second until it has taken over: the page passes
      // from the loader to the title, and a moment between the two must not
      // end the asking (takeOver itself waits for the loader or the title).
      const again = setInterval(() => { if (asked) clearInterval(again); else takeOver(reg); }, 1000);
    }).catch((err) => console.warn(`offline: the service worker was refused: ${err}`));
  }
  laterFonts.then(keepOffline);

  // ---------------------------------------------------------------- start
  function query(what) { return game.ccall("fh_query", "string", ["string"], [what]); }

  function runScript(text, name) {
    const from = log.length;
    const code = game.ccall("fh_run_script", "number", ["string", "string"], [text, name]);
    painter.repaint = true;
    return { code, messages: log.slice(from).join("\n") };
  }

  const manifest = fetch(addr("art-manifest.json")).then((r) => r.json());
  const script = params.get("script");
  const scriptText = script ? fetch(script).then((r) => r.text()) : Promise.resolve(null);
  const settingsUrl = params.get("settings");
  const settingsText = settingsUrl ? fetch(settingsUrl).then((r) => r.text()) : Promise.resolve(null);

  const api = {
    log, shots, stats, params, built,
    query: (what) => query(what),
    runScript: (text, name = "page.fhs") => runScript(text, name),
    frameStats: () => {
      const p = game._fh_frame_stats() >> 2;
      return { items: game.HEAP32[p], missingArt: game.HEAP32[p + 1], sprites: game.HEAP32[p + 2] };
    },
    // True once every picture the last frame asked for is drawn.
    settled: () => painter.isSettled() && api.frameStats().missingArt === 0 && !painter.repaint,
    // True once the last frame had every picture, whatever is still fetched ahead.
    screenDrawn: () => painter.urgent.length === 0 && painter.inFlight === painter.aheadInFlight &&
                       api.frameStats().missingArt === 0 && !painter.repaint,
    now: () => game._fh_now(),
    audioState: () => (sound.ctx ? sound.ctx.state : "none"),
    // Whether the last unlock ran inside the player's gesture, where the browser honours it.
    audioUnlockedInGesture: () => !!sound.unlockedInGesture,
    soundsReady: () => sound.buffers.size,
    // How many sounds the synthesiser made, once it has made them all (else 0).
    soundsExpected: () => (sound.ready ? sound.expected : 0),
    // What the painter holds: its canvases and their pixels, by kind.
    held: () => painter.held(),
    wasmBytes: () => game.HEAP8.length,
    rastersOf: (id) => painter.rastersOf(id),
    // The text set now: [{px, text}] (its pixel size on the canvas).
    texts: () => [...painter.texts.keys()].map((k) => {
      const parts = k.split("|");
      return { px: Number(parts[1]), text: parts.slice(6).join("|") };
    }),
    // The canvas's pixels a CSS pixel, and the large pictures' raster scale against it.
    density: () => ({ canvas: canvas.width / Math.max(1, canvas.clientWidth), large: painter.largeScale }),
    fontsLoaded,
  };
  window.fernhollow = api;
  api.ready = FernhollowModule({
    locateFile: (file) => addr(file),
    printErr: (s) => { log.push(s); console.warn(s); },
    print: (s) => { log.push(s); console.log(s); },
    host, painter,
  }).then(async (M) => {
    painter.setManifest(await manifest);
    game = M;
    const extra = await settingsText;
    if (extra !== null) M.ccall("fh_use_settings", null, ["string"], [extra]);
    M._fh_start(script ? 1 : 0, params.has("noads") ? 1 : 0, params.has("mute") ? 1 : 0);
    painter.setBudget(M._fh_art_budget_mb());
    fontsLoaded.then(() => painter.fontsChanged());
    const text = await scriptText;
    if (text !== null) api.scriptResult = runScript(text, script);
    trapBack();
    checkActive();
    requestAnimationFrame(frame);
    return api;
  });
})();
