// The page's service worker: every file of one build in a cache of its own, so that a second visit starts
// from the cache (without a connection too). A new build serves a new copy of this file (its name below
// changes with the files), which the browser installs on the next visit: it caches the new files, takes
// over, and drops the old build's cache.
const CACHE = "train-ride-@BUILD@";
const FILES = ["./", "index.html", "train-ride.js", "train-ride.wasm", "train-ride.data", "manifest.webmanifest",
               "icon.svg", "icon-192.png", "icon-512.png", "favicon.ico"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Asked for under this build's name, so that no cache between here and the server hands back an old copy.
      .then((cache) => Promise.all(FILES.map((f) =>
        fetch(new Request(`${f}?build=${CACHE}`, { cache: "reload" })).then((response) => {
          if (!response.ok) throw new Error(`${f}: ${response.status}`);
          return cache.put(f, response);
        }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("train-ride-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a replay's options: any address of the page is the cached page.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: request.mode === "navigate" }))
      .then((hit) => hit || fetch(request)));
});
