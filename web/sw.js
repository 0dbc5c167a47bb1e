// SPDX-License-Identifier: MIT
// The page's service worker: on the first visit it keeps every file of the site in one
// cache named after the site's content; afterwards the page, its worker and the
// WebAssembly module come from that cache, with or without a network. A site whose files
// changed has another name: its worker installs the new cache whole, then drops the old.
'use strict';

// Written by the build (service_worker.cmake): a digest of every file of the site, and
// their names.
const VERSION = '@SUNCOORD_SITE_VERSION@';
const FILES = [@SUNCOORD_SITE_FILES@];
const CACHE = `suncoord-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past any HTTP cache: the files of this version, not a stale mix.
    await cache.addAll(FILES.map((name) => new Request(name, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('suncoord-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page with any query (a link with answers) is index.html.
    const scope = new URL(self.registration.scope);
    const page = url.pathname === scope.pathname || url.pathname === `${scope.pathname}index.html`;
    const key = new URL(page ? 'index.html' : url.pathname, page ? scope : url.origin).href;
    const kept = await cache.match(key);
    return kept || fetch(request);
  })());
});
