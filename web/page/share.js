// Share and Rate in the browser, never leaving the game's tab: Share hands the address to the
// system's share sheet where there is one (phones), else copies it and says so; the store's
// link opens only on Android, the one phone system with a store app for the game.
'use strict';
window.pdLinks = function (notice) {
  const hasStore = /Android/i.test(navigator.userAgent);
  const copy = (url) => {
    const said = () => notice('Link copied: ' + url);
    const unsaid = () => notice('Share this link: ' + url);
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(url).then(said, unsaid);
    else
      unsaid();
  };
  return {
    hasStore,
    share: (url) => {
      if (!navigator.share) return copy(url);
      navigator.share({title: document.title, url}).catch((error) => {
        if (error.name !== 'AbortError') copy(url);
      });
    },
    open: (url) => {
      if (/^market:/i.test(url)) {
        // Android hands the store's scheme to the store app; the page stays as it is.
        if (hasStore) location.href = url;
        return;
      }
      window.open(url, '_blank', 'noopener');
    },
  };
};
