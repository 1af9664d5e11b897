// The game's files for playing offline. scripts/web-stamp.sh writes this worker for each build,
// with the build's version (a hash of its files) and the files to keep with their SHA-256.
//
// Each version keeps its files in a cache of its own, filled whole on install; the old cache goes
// only once the new worker takes over, so a page never mixes the files of two builds. A new worker
// waits until the game says the player is in the menu (the "activate" message), never mid-run.
'use strict';

const kVersion = '@AELORIA_VERSION@';
const kFiles = [@AELORIA_FILES@];
const kCachePrefix = 'aeloria-';
const kCacheName = kCachePrefix + kVersion;

function hex(digest) {
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// A file that does not hash as this build's file (the server got a newer build meanwhile) fails
// the install, so a cache never holds two builds; the next visit tries again.
function fetchChecked(file) {
  // 'no-cache' asks the server: the browser's HTTP cache may answer, but only with its current file.
  return fetch(new Request(file.name, {cache: 'no-cache'})).then((response) => {
    if (!response.ok) {
      throw new Error(`${file.name}: ${response.status}`);
    }
    return response.clone().arrayBuffer().then((bytes) => crypto.subtle.digest('SHA-256', bytes)).then((digest) => {
      if (hex(digest) !== file.sha256) {
        throw new Error(`${file.name} is not the file of version ${kVersion}`);
      }
      return response;
    });
  });
}

function fillCache() {
  return Promise.all(kFiles.map(fetchChecked)).then((responses) => caches.open(kCacheName).then((cache) =>
    Promise.all(responses.map((response, i) => cache.put(kFiles[i].name, response)))));
}

self.addEventListener('install', (event) => {
  event.waitUntil(fillCache().catch((error) => caches.delete(kCacheName).then(() => { throw error; })));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(kCachePrefix) && name !== kCacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'activate') {
    self.skipWaiting();
  } else if (event.data && event.data.type === 'version' && event.source) {
    event.source.postMessage({type: 'version', version: kVersion});
  }
});

// The page's address carries the game's flags ("?level=1&autopilot"): files match without it.
function cachedResponse(request) {
  const wanted = request.mode === 'navigate' ? 'index.html' : request;
  return caches.open(kCacheName).then((cache) => cache.match(wanted, {ignoreSearch: true}));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(cachedResponse(request).then((cached) => cached || fetch(request)));
});
