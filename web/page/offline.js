// Offline play: the service worker (sw.js) keeps the build for the next visit. It is registered
// after the first frame, so that its downloads never slow the game's own. A worker of a newer
// build waiting to take over is asked to at once, and does when this is the game's one page: the
// page then reloads into the new build before the player has touched it. Where there is no service
// worker, or it fails, the game loads from the network as before.
'use strict';
window.pdOffline = {
  start(page) {
    page.serviceWorker = 'none';
    if (!('serviceWorker' in navigator)) return;
    // Until the player's first touch a reload loses nothing: the game may show its first frame
    // before the new build's worker has taken over.
    let touched = false;
    for (const type of ['pointerdown', 'touchstart', 'keydown'])
      addEventListener(type, () => { touched = true; }, {capture: true, once: true});
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (touched || page.reloading) return;
      page.reloading = true;
      location.reload();
    });
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (registration && registration.waiting && navigator.serviceWorker.controller)
        registration.waiting.postMessage('take-over-if-alone');
    }, () => {});
  },
  keep(build, page) {
    if (!build || !('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(() => {
      page.serviceWorker = 'registered';
    }, (error) => {
      page.serviceWorker = 'failed';
      console.log('no offline play: ' + error.message);
    });
  },
};
