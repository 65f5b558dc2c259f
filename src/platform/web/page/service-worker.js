// service-worker.js: keeps the page's files, so that it plays without the network after the
// first visit. The network comes first, so that a new edition is seen at once; the kept
// copy answers only when the network does not.
"use strict";

const kCache = "tarvos-realm-page";
const kPageFiles = ["./", "index.html", "page.css", "storage.js", "page.js", "tarvos.js", "tarvos.wasm",
                    "manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kPageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

// Only the page's own files: requests to other origins go to the network untouched, and the
// WebSocket of an online war never comes here (browsers give no WebSocket to a service
// worker), so nothing of a war is kept or answered from the cache.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request);
      // One copy of each file, whatever options its address carries.
      const key = new URL(request.url);
      key.search = "";
      if (response.ok) await cache.put(key.href, response.clone());
      return response;
    } catch (error) {
      // The game's options are in the address: any address of the page is the page.
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
