// The headless runner under node: the game reads its folders from the real environment.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (const name of ["HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"]) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
});
