// The runtime's file system leaves the file that a rename replaces in its table of names, so a
// later lookup of the name may find that old file again, even after the name is unlinked: a save
// replaced once and then removed would still be there. The replaced file leaves the table here.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    var moved = null;
    var replaced = null;
    try {
      moved = FS.lookupPath(oldPath).node;
      replaced = FS.lookupPath(newPath).node;
    } catch (e) {
      // nothing is replaced
    }
    rename(oldPath, newPath);
    if (replaced && replaced !== moved && !FS.isDir(replaced.mode)) {
      FS.hashRemoveNode(replaced);
    }
  };
});
