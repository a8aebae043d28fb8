// Keeps one build of the game for starts without a connection. Each build
// writes its id below, so a new build served is a new worker: it stores the
// new files, takes over, and drops the old ones. The page asks for the
// game's files with ?v=<build>, so they never mix across builds.
'use strict';
var BUILD = '@BUILD_ID@';
var CACHE = 'runner-' + BUILD;
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('runner-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page itself comes from the network when it can, so a new build shows
// at once; everything else, and the page when offline, from this build's store.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(function () {
      return caches.match('index.html', { cacheName: CACHE });
    }));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE }).then(function (hit) {
    return hit || fetch(request);
  }));
});
