// The game's service worker: every file of one build in a cache named after that build, served
// from there, so the game opens offline. A new build is fetched whole and checked against the
// digests written at build time before it is kept; it takes over only when no other page of the
// game is open, and the caches of older builds go only after that. A page so never mixes the
// files of two builds, and a half-downloaded update is never served.
'use strict';
const kVersion = '@PD_VERSION@';
// Each file of the build, relative to this worker, with the SHA-256 of its contents.
const kFiles = @PD_FILES@;
const kCachePrefix = 'parcel-dash-';
const kCache = kCachePrefix + kVersion;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

async function fetchChecked(file) {
  // Revalidated, so that what the page has just downloaded is not sent again.
  const response = await fetch(new Request(file + '?v=' + kVersion, {cache: 'no-cache'}));
  if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
  const body = await response.clone().arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== kFiles[file])
    throw new Error(file + ' is not the one of build ' + kVersion);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const files = Object.keys(kFiles);
    // All of them or none: a file that fails leaves no cache behind and the install fails.
    const responses = await Promise.all(files.map(fetchChecked));
    const cache = await caches.open(kCache);
    try {
      await Promise.all(files.map((file, i) => cache.put(new URL(file, self.location).href, responses[i])));
    } catch (error) {
      await caches.delete(kCache);
      throw error;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache)
          .map((name) => caches.delete(name)))));
});

// A page asks this waiting worker to take over when it has just opened: granted only when it is
// the one page of the game, which then reloads into the new build before its game starts.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over-if-alone') return;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then((pages) => {
    if (pages.length <= 1) return self.skipWaiting();
  }));
});

// The build's own file for a request, or null when the request is not for one.
function ownFile(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return null;
  const scope = new URL('./', self.location).pathname;
  if (!url.pathname.startsWith(scope)) return null;
  const file = url.pathname.slice(scope.length);
  if (request.mode === 'navigate' && (file === '' || file === 'index.html')) return 'index.html';
  // A page of another build asks for its own files: those come from the network.
  const version = url.searchParams.get('v');
  if (version !== null && version !== kVersion) return null;
  return file in kFiles ? file : null;
}

self.addEventListener('fetch', (event) => {
  const file = ownFile(event.request);
  if (!file) return;
  event.respondWith(caches.open(kCache)
      .then((cache) => cache.match(new URL(file, self.location).href))
      .catch(() => undefined)
      .then((cached) => cached || fetch(event.request)));
});
