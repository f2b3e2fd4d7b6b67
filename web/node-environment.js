// Test programs under node see the environment they were started with (the data folder, the
// source folder) and those two folders of the host; everything else, /tmp among it, is the
// runtime's own memory file system, as a test's temporary files need no more.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
  var mounted = [];
  [process.env.DORIM_SOURCE_DIR, process.env.DORIM_DATA_DIR].forEach(function (folder) {
    if (!folder || mounted.some(function (m) { return folder.startsWith(m + '/'); })) {
      return;
    }
    FS.mkdirTree(folder);
    FS.mount(NODEFS, { root: folder }, folder);
    mounted.push(folder);
  });
});
