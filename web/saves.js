// Saved progress in the browser: the save folder is an in-memory folder backed by the page's IndexedDB (IDBFS).
// It is loaded before the game's main() runs (so before the store opens), copied back after every committed
// write (the game calls Module.vantorFlushSaves) and when the page is hidden or left. One copy runs at a time; a
// request made during a copy starts another one after it, so the last write is always copied.
var VANTOR_SAVE_DIR = '/saves';
Module['arguments'] = ['--data', '/data', '--save-dir', VANTOR_SAVE_DIR].concat(Module['arguments'] || []);
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;  // node: the folder is memory only
  // Storage the browser may clear under pressure unless the page asks to keep it (granted or not, as it decides).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  FS.mkdir(VANTOR_SAVE_DIR);
  FS.mount(IDBFS, {}, VANTOR_SAVE_DIR);
  addRunDependency('vantor-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('Saved progress could not be loaded:', error);
    removeRunDependency('vantor-saves');
  });
}]);

(function () {
  var copying = false;
  var again = false;
  function copy() {
    copying = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.error('Saved progress could not be stored:', error);
      copying = false;
      if (again) copy();
      else Module['savesStored'] = (Module['savesStored'] || 0) + 1;  // copies finished with nothing waiting (tests)
    });
  }
  Module['vantorFlushSaves'] = function () {
    if (typeof IDBFS === 'undefined' || typeof indexedDB === 'undefined') return;
    if (copying) again = true;
    else copy();
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module['vantorFlushSaves']();
    });
    window.addEventListener('pagehide', function () { Module['vantorFlushSaves'](); });
  }
})();
