// Run inside tax1989.js, before the program: the stored files. The folder
// /returns lives in the page's IndexedDB (IDBFS) and is the program's current
// folder, so a saved return, LPT1.PRN and anything uploaded are there after
// a reload. The page's script reaches the files through Module.tax1989Files.
var tax1989StoredFolder = '/returns';

Module['preRun'] = (Module['preRun'] || []).concat([function () {
  FS.mkdir(tax1989StoredFolder);
  FS.mount(IDBFS, {}, tax1989StoredFolder);
  FS.chdir(tax1989StoredFolder);
  // The program starts once what the page stored last time is back.
  addRunDependency('tax1989-stored-files');
  FS.syncfs(true, function (error) {
    if (error) err('tax1989: the stored files could not be read: ' + error);
    removeRunDependency('tax1989-stored-files');
  });
}]);

Module['tax1989Files'] = (function () {
  // One write to IndexedDB at a time; a request during one runs after it.
  var saving = false;
  var again = false;
  var waiters = [];

  function save(done) {
    if (done) waiters.push(done);
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      if (error) err('tax1989: the files could not be stored: ' + error);
      saving = false;
      if (again) {
        again = false;
        save();
        return;
      }
      var finished = waiters;
      waiters = [];
      finished.forEach(function (callback) { callback(error); });
    });
  }

  function path(name) {
    return tax1989StoredFolder + '/' + name;
  }

  return {
    // The names of the stored files, sorted.
    list: function () {
      return FS.readdir(tax1989StoredFolder).filter(function (name) {
        return name !== '.' && name !== '..' && FS.isFile(FS.stat(path(name)).mode);
      }).sort();
    },
    read: function (name) {
      return FS.readFile(path(name));
    },
    // Stores the bytes under the name (no folders) and writes IndexedDB.
    write: function (name, bytes, done) {
      FS.writeFile(path(name), bytes);
      save(done);
    },
    save: save,
  };
})();
