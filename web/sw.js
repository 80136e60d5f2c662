// The page's service worker: keeps one whole build of the site in a cache of its own, so a
// second visit starts from it and plays with no network at all.
//
// Each build has a version (a hash of its files) and a cache named after it, filled whole
// before the worker takes over: a new build is either all there or not used at all. The
// page asks for its files with ?v=VERSION, so a page keeps getting the files of the build it
// started with even after a newer one has taken over; an older build's cache is deleted once
// no page of it is left. The saved progress lives in IndexedDB, which no cache touches.
'use strict';

// Filled in by web/build-site.mjs: { version, files: [paths relative to this worker] }.
const BUILD = /*@BUILD@*/ null;
const PREFIX = 'quenby-';
const CACHE = PREFIX + BUILD.version;
// Holds the version of the build whose worker took over last, and the caches it found of
// the builds before it: only those are ever deleted, so a newer build's cache, filled while
// an older worker still answers an older page, is never taken for an old one.
const CURRENT = PREFIX + 'current';
const scope = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // no-cache: the browser asks the server whether its copy is current (usually a short
    // "not modified" for files the page just downloaded) instead of trusting it blindly.
    await cache.addAll(BUILD.files.map((f) => new Request(new URL(f, scope), { cache: 'no-cache' })));
    await self.skipWaiting();
  })().catch(async (error) => {
    // Half a build is never used: the next visit tries again. The open pages say why.
    await caches.delete(CACHE);
    for (const page of await self.clients.matchAll({ type: 'window', includeUncontrolled: true })) {
      page.postMessage({ quenbyNotKept: BUILD.version, reason: String(error) });
    }
    throw error;
  }));
});

// Deletes the caches of the builds before this one unless more pages are open than `ours`
// (the pages known to be of this build): another page may be of an older build and still
// ask for its files. Only the worker of the build that took over last deletes.
async function prune(ours) {
  const meta = await caches.open(CURRENT);
  const current = await meta.match('version');
  if (!current || (await current.text()) !== BUILD.version) return;
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  if (pages.length > ours) return;
  const retired = await meta.match('retired');
  for (const name of retired ? await retired.json() : []) await caches.delete(name);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const before = (await caches.keys())
      .filter((name) => name.startsWith(PREFIX) && name !== CACHE && name !== CURRENT);
    const meta = await caches.open(CURRENT);
    await meta.put('retired', new Response(JSON.stringify(before)));
    await meta.put('version', new Response(BUILD.version));
    await self.clients.claim();
    await prune(0);
  })());
});

// A page of this build has started: if it is the only page left, no other build is in use.
self.addEventListener('message', (event) => {
  if (event.data && event.data.quenbyStarted === BUILD.version) event.waitUntil(prune(1));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const version = url.searchParams.get('v');
    const cacheName = version ? PREFIX + version : CACHE;
    // The page opens from the build's own copy of it, with or without index.html and a query.
    const page = url.origin + url.pathname;
    const key = page === scope || page === scope + 'index.html' ? scope : request;
    const hit = await caches.match(key, { cacheName });
    return hit || fetch(request);
  })());
});
