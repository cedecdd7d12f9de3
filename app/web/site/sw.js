// Fernhollow's service worker: keeps one whole build of the site, so the
// game plays with no network at all after one visit.
//
// Each build has its own cache ("fernhollow-" + its version, which the build
// writes below). Installing fetches every file of the build by its content's
// address (files.json) and the page, and fails unless they all belong to
// this version: a build is kept whole or not at all. Pages are answered from
// that cache alone; the older build's cache is dropped once the new worker
// takes over, which the page asks for only while the player is still at the
// loader or the title (a game under way finishes on the build it started).
"use strict";
const VERSION = "__VERSION__";
const CACHE = `fernhollow-${VERSION}`;

self.addEventListener("install", (ev) => {
  ev.waitUntil((async () => {
    const list = await (await fetch(`files.json?v=${VERSION}`, { cache: "no-store" })).json();
    if (list.version !== VERSION) throw new Error(`files.json is of build ${list.version}, not ${VERSION}`);
    const page = await fetch("./", { cache: "no-store" });
    if (!page.ok || !(await page.clone().text()).includes(VERSION)) throw new Error("the page is of another build");
    const cache = await caches.open(CACHE);
    await cache.put("./", page);
    await cache.addAll(Object.entries(list.files).map(([rel, hash]) => `${rel}?h=${hash}`));
  })().catch(async (err) => {
    await caches.delete(CACHE);
    throw err;
  }));
});

self.addEventListener("activate", (ev) => {
  ev.waitUntil((async () => {
    for (const key of await caches.keys()) if (key.startsWith("fernhollow-") && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener("message", (ev) => {
  if (ev.data === "take-over") self.skipWaiting();
});

// The page (whatever its query) and every file by its address from this
// build's cache; anything else (another site, a test's files) from the network.
self.addEventListener("fetch", (ev) => {
  const req = ev.request;
  const url = new URL(req.url);
  if (req.method !== "GET" || url.origin !== location.origin) return;
  const navigate = req.mode === "navigate";
  const scope = new URL(self.registration.scope);
  if (navigate && url.pathname !== scope.pathname && url.pathname !== `${scope.pathname}index.html`) return;
  ev.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A file asked for by its plain name (the manifest's icons) is this build's copy.
    const hit = await cache.match(navigate ? "./" : req, { ignoreSearch: !url.searchParams.has("h") });
    return hit || fetch(req);
  })());
});
