// The save folder (/save, engine/web/web_platform.h) lives in IndexedDB:
// mounted and filled from the browser's copy before main starts, so the game
// reads its saved progress as plain files, and copied back after each save.
// If the browser's copy cannot be read, nothing is ever copied back: the
// defaults the game starts with must not overwrite the player's progress.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (typeof indexedDB === "undefined") return;
  var folder = "/save";
  var readable = false;
  var syncing = false;
  var again = false;
  var idle = [];

  function sync() {
    if (!readable) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("progress could not be saved in the browser: " + error);
      if (again) {
        again = false;
        sync();
        return;
      }
      idle.splice(0).forEach(function (resolve) { resolve(); });
    });
  }

  Module["syncSaveFolder"] = sync;
  // Resolves once every save so far is in IndexedDB.
  Module["saveFolderIdle"] = function () {
    return syncing ? new Promise(function (resolve) { idle.push(resolve); }) : Promise.resolve();
  };

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("save-folder");
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn("saved progress could not be read from the browser; it is left as it was: " + error);
    } else {
      readable = true;
    }
    removeRunDependency("save-folder");
  });
});
