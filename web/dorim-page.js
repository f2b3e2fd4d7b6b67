// The page around the game: it starts the game once the page is cross-origin isolated (the game's
// threads need shared memory), mirrors the status line for screen readers, keeps the game's keys
// from the browser, opens the menu when the browser's Esc ends the pointer lock, and shows the
// ended page after the menu's Exit.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');
  const status = document.getElementById('status');

  // Keys the browser keeps for itself: its developer tools and full screen.
  const browserKeys = new Set(['F11', 'F12']);
  let lastEscape = -1e9;
  const kStatusSettleMs = 150;
  let statusTimer = 0;
  let pendingStatus = null;  // the text the game shows, not yet read out, since pendingSince
  let pendingSince = 0;
  let firstFrameMarked = false;

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onRuntimeInitialized: function () {
      performance.mark('runtime-ready');  // downloaded, compiled, its workers and storage ready
      loading.classList.add('hidden');
      canvas.focus();
    },
    // The status line as the game draws it, for the aria-live region: a text is read out once it
    // has stood for a moment, so a line the game shows for a frame or two between two moves does
    // not interrupt the one that follows. A long frame can hold the moment's timer back until the
    // next text arrives: a text that has stood its moment by then is read out all the same.
    dorimStatus: function (text) {
      if (!firstFrameMarked) {
        firstFrameMarked = true;
        performance.mark('first-frame');  // the status line comes with the table's first frame
      }
      const now = performance.now();
      clearTimeout(statusTimer);
      if (pendingStatus !== null && now - pendingSince >= kStatusSettleMs) {
        readOut(pendingStatus);
      }
      pendingStatus = text;
      pendingSince = now;
      statusTimer = setTimeout(function () {
        readOut(pendingStatus);
        pendingStatus = null;
      }, kStatusSettleMs);
    },
    // The game has left through its menu and saved; the page says so.
    dorimEnded: function () {
      if (document.pointerLockElement) {
        document.exitPointerLock();
      }
      ended.classList.remove('hidden');
      ended.focus();
    },
  };

  function readOut(text) {
    if (status.textContent !== text) {
      status.textContent = text;
    }
  }

  // The right button puts a piece into a slot: no browser menu over the table.
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  ended.addEventListener('click', function () { window.location.reload(); });
  ended.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' || event.key === ' ') {
      window.location.reload();
    }
  });

  // No scrolling, no find-as-you-type, no reload on F5: the game reads these keys.
  window.addEventListener('keydown', function (event) {
    if (event.key === 'Escape') {
      lastEscape = performance.now();
    }
    if (!ended.classList.contains('hidden') || event.ctrlKey || event.metaKey || event.altKey ||
        browserKeys.has(event.key)) {
      return;
    }
    event.preventDefault();
  }, true);

  // The browser takes Esc to leave the pointer lock and does not pass it on: the game still gets
  // its Esc, so the menu opens as on the desktop. A click into the canvas takes the lock again.
  // Only a lock that was held and ends counts: taking the lock can report an end first.
  let locked = false;
  document.addEventListener('pointerlockchange', function () {
    const wasLocked = locked;
    locked = document.pointerLockElement === canvas;
    if (!wasLocked || locked || !ended.classList.contains('hidden') ||
        performance.now() - lastEscape < 250 || !window.Module._DorimPressEscape) {
      return;  // no lock ended, the game has ended, or the game had the key itself
    }
    window.Module._DorimPressEscape();
  });

  function startGame() {
    const script = document.createElement('script');
    script.src = 'dorim.js';
    document.body.appendChild(script);
  }

  // A static host that cannot send the isolation headers: our service worker adds them, and the
  // page starts again under it once.
  if (window.crossOriginIsolated) {
    startGame();
  } else if ('serviceWorker' in navigator && !sessionStorage.getItem('dorimIsolationTried')) {
    sessionStorage.setItem('dorimIsolationTried', '1');
    navigator.serviceWorker.register('dorim-isolation.js').then(function (registration) {
      if (registration.active && !navigator.serviceWorker.controller) {
        window.location.reload();
      }
      navigator.serviceWorker.addEventListener('controllerchange', function () {
        window.location.reload();
      });
    }, function (error) {
      loading.textContent = 'Dorim needs a cross-origin isolated page (' + error + ').';
    });
  } else {
    loading.textContent = 'Dorim needs a cross-origin isolated page: serve it with the ' +
      'Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy headers.';
  }
})();
