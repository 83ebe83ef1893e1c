// The page's start-up inside the game's module: the saved games live in IndexedDB.
// The data folder the game computes (XDG rules under emscripten's home, /home/web_user) sits on
// an IndexedDB file system, read in before the game starts. Module.lfKeepSaves writes it back;
// the game calls it after every committed write, and the page when it is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const folder = "/home/web_user/.local/share";
  FS.mkdirTree(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency("lf-saves");
  FS.syncfs(true, function (err) {
    if (err) console.warn("limbfall: the saved games could not be read (" + err + "); starting afresh");
    removeRunDependency("lf-saves");
  });
});

(function () {
  let writing = false;
  let again = false;
  Module.lfSavesKept = 0;  // copies finished, for the page and its tests
  Module.lfKeepSaves = function () {
    if (writing) {
      again = true;  // the copy in flight may have missed this write: one more follows it
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn("limbfall: the saved games could not be written (" + err + ")");
      else Module.lfSavesKept++;
      if (again) {
        again = false;
        Module.lfKeepSaves();
      }
    });
  };
})();
