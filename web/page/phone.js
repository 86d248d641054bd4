// The phone's browser around the game: full screen from the first tap where the browser allows
// it (refused, play goes on as it is), a phone turned on its side asked to turn back, no
// long-press menu, and a hidden page keeps the progress and goes quiet.
'use strict';
window.pdPhone = function (persist, audioContext) {
  const askFullScreen = () => {
    removeEventListener('touchend', askFullScreen, true);
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    if (matchMedia('(display-mode: fullscreen)').matches) return;
    root.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock &&
                    screen.orientation.lock('portrait'))
        .catch(() => {});
  };
  addEventListener('touchend', askFullScreen, true);
  // Turned on its side the page covers the game (web/shell.html's #turn): the race pauses as
  // when the game loses the focus.
  const sideways = matchMedia('(orientation: landscape) and (max-height: 500px) and (pointer: coarse)');
  const turned = () => document.documentElement.classList.toggle('sideways', sideways.matches);
  turned();
  sideways.addEventListener('change', (event) => {
    turned();
    if (event.matches) dispatchEvent(new FocusEvent('blur'));
  });
  // A long press brings up no menu anywhere on the page (the loading screen too).
  addEventListener('contextmenu', (event) => event.preventDefault());

  // The player may swipe the browser away next: the saves go to storage now, and the sound
  // stops until the page is seen again.
  let suspended = null;
  const away = () => {
    persist();
    const context = audioContext();
    if (context && context.state === 'running') {
      suspended = context;
      context.suspend();
    }
  };
  const back = () => {
    if (suspended) suspended.resume();
    suspended = null;
  };
  document.addEventListener('visibilitychange', () => (document.hidden ? away() : back()));
  addEventListener('pagehide', away);

  // What a notch, rounded corners or the home bar cover (web/shell.html's #safe-area takes the
  // page's env(safe-area-inset-*) as its padding), in CSS pixels as the game measures the
  // screen; read again whenever the page turns or resizes. The game keeps its controls inside
  // and takes the insets again when `version` moves (web/src/BrowserLoop.cpp).
  const probe = document.getElementById('safe-area');
  const safeArea = window.pdSafeArea = {insets: [0, 0, 0, 0], version: 0};
  const readSafeArea = () => {
    const style = getComputedStyle(probe);
    const insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
        .map((value) => Math.max(0, Math.round(parseFloat(value) || 0)));
    if (insets.every((inset, side) => inset === safeArea.insets[side])) return;
    safeArea.insets = insets;
    safeArea.version += 1;
  };
  readSafeArea();
  addEventListener('resize', readSafeArea);
  addEventListener('orientationchange', readSafeArea);
};
