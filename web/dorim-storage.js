// The game's storage folder (settings, statistics, the saved game) kept in the browser's IndexedDB:
// read before the game starts, and copied back whenever the game has replaced a file there
// (Module.dorimPersist, called after every atomic write) and when the page is hidden or left.
// Linked into the game's script (--pre-js), so it sees the runtime's FS and IDBFS.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/home/web_user/.config/Dorim';  // where the settings store keeps its files
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  var syncing = false;
  var again = false;
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.warn('Dorim: the game could not be stored in this browser (' + error + ')');
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }
  Module['dorimPersist'] = persist;
  addEventListener('pagehide', persist);
  addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      persist();
    }
  });
  addRunDependency('dorim-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Dorim: the stored game could not be read (' + error + '); starting afresh');
    }
    removeRunDependency('dorim-storage');
  });
});
