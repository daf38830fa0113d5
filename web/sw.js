// Keeps the page's files for offline play. The build writes the list of the site's files and
// its version (a hash of them) in here; the version names the cache, so a new build fills a new
// cache and the old one is dropped.
'use strict';

const CACHE = 'vortanix-@VORTANIX_SITE_VERSION@';
const FILES = ['./', '@VORTANIX_SITE_FILES@'];

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache, so the new cache holds this build's files only.
  const requests = FILES.map((file) => new Request(file, { cache: 'reload' }));
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(requests))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith('vortanix-') && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The page's own files come from the cache (the page's options in its address do not matter);
// everything else, such as a replay, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const navigation = request.mode === 'navigate';
  event.respondWith(
    caches
      .match(request, { cacheName: CACHE, ignoreSearch: navigation })
      .then((cached) => cached || fetch(request)),
  );
});
