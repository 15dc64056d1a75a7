'use strict';
// The platform shell of the page: what the game asks of the platform besides drawing, sound and
// the store. A real wrapper (an app's web view, a portal) replaces globalThis.minichoresShell
// before app.js runs; every method here is the whole contract.
globalThis.minichoresShell = globalThis.minichoresShell || (function () {
  const params = new URLSearchParams(location.search);
  // Ads exist only when the page is asked to simulate a network: an interstitial is ready a
  // second after it was cached, and shows as a labelled panel that a tap closes.
  const simulateAds = params.has('simulate-ads');
  const ready = new Set();
  const log = [];  // every call, for a wrapper or a test to read
  return {
    log,
    cacheAd(placement) {
      log.push(['ads', 'cache', placement]);
      if (simulateAds) setTimeout(() => ready.add(placement), 1000);
    },
    isAdAvailable(placement) {
      const available = simulateAds && ready.has(placement);
      log.push(['ads', 'available', placement, available]);
      return available;
    },
    showAd(placement) {
      log.push(['ads', 'show', placement]);
      if (!simulateAds || !ready.has(placement)) return;
      ready.delete(placement);
      const panel = document.getElementById('ad');
      panel.textContent = 'Advertisement (simulated): ' + placement + ' — tap to close';
      panel.style.display = 'block';
      panel.onclick = () => { panel.style.display = 'none'; };
    },
    // Only https: addresses are opened, in a new tab that cannot reach back into this page.
    openUrl(address) {
      log.push(['url', address]);
      let url;
      try { url = new URL(address); } catch (e) { return false; }
      if (url.protocol !== 'https:') return false;
      window.open(url.href, '_blank', 'noopener,noreferrer');
      return true;
    },
    message(text) { log.push(['message', text]); },
  };
})();
