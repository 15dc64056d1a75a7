'use strict';
// The service worker: everything the game needs is cached on install, under this build's name,
// so the game opens without a network and a new build replaces the old one whole.
const CACHE = 'minichores-@BUILD_ID@';
const FILES = [
  './',
  'index.html',
  'app.js',
  'shell.js',
  'manifest.webmanifest',
  'icon.svg',
  'minichores-web.js',
  'minichores-web.wasm',
  'minichores-web.data'@SOUNDS@
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first (ignoring the query, so ?simulate-ads opens offline too), then the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
