// The page's lasting files: /data is kept in the browser's IndexedDB. It is loaded before the
// program starts, and written back after every change under it (a file closed after writing, a
// rename, a removal, a new folder), one write-back at a time; Module.filesWritten counts the
// write-backs finished, for tests. A write-back starts after the program's step that changed the
// files (never between a save's temporary file and its rename), and reads the files only once
// IndexedDB answers, so a file removed in between fails it: it is then done again. When the page
// is hidden or left, the program writes its unsaved work at once and the write-back starts
// without waiting.
//
// Each tab would write back its own view of the files over the other's, so only one tab of the
// browser has them at a time: a page starts once it holds the lock "vorbelline-files" (a Web
// Lock, held until the tab closes), and a second tab waits, saying so, until the first is gone.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  Module.filesWritten = 0;
  var writing = 0, again = false, failures = 0;  // writing: the number of the write-back under way
  var started = 0;
  function writeBack() {
    if (writing) { again = true; return; }
    var mine = writing = ++started;
    FS.syncfs(false, function (err) {
      if (writing !== mine) return;  // a failed write-back answers once more when its last part ends
      writing = 0;
      if (err) {
        if (++failures === 3) console.error('vorbelline: the files could not be kept in the browser: errno', err.errno);
        again = true;
      } else {
        failures = 0;
        Module.filesWritten++;
      }
      if (again && failures < 10) {
        again = false;
        setTimeout(writeBack, err ? 100 : 0);  // after a failure, once its other parts are done
      }
    });
  }
  // The page hidden or left: the unsaved work now, then its write-back at once.
  function keepWorkNow() {
    if (!loaded || !Module.calledRun || !Module._keepUnsavedWorkNow) return;
    Module._keepUnsavedWorkNow();
    writeBack();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') keepWorkNow();
  });
  window.addEventListener('pagehide', keepWorkNow);
  var due = false;
  function writeBackSoon() {
    if (due) return;
    due = true;
    setTimeout(function () { due = false; writeBack(); }, 0);
  }
  function underData(path) { return typeof path === 'string' && path.indexOf('/data/') === 0; }
  var loaded = false;  // the load itself writes the files: no write-back may start before its end
  function after(name, changes) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      if (loaded && changes.apply(null, arguments)) writeBackSoon();
      return result;
    };
  }
  after('close', function (stream) { return (stream.flags & 3) !== 0 && underData(stream.path); });
  after('rename', function (from, to) { return underData(PATH_FS.resolve(from)) || underData(PATH_FS.resolve(to)); });
  after('unlink', function (path) { return underData(PATH_FS.resolve(path)); });
  after('rmdir', function (path) { return underData(PATH_FS.resolve(path)); });
  after('mkdir', function (path) { return underData(PATH_FS.resolve(path)); });
  addRunDependency('vorbelline-files');
  function load() {
    FS.syncfs(true, function (err) {
      if (err) console.error('vorbelline: the kept files could not be read: errno', err.errno);
      loaded = Module.filesLoaded = true;
      removeRunDependency('vorbelline-files');
    });
  }
  if (!navigator.locks) { load(); return; }  // an old browser: one tab is up to the user
  navigator.locks.request('vorbelline-files', { ifAvailable: true }, function (lock) {
    if (lock) { load(); return new Promise(function () {}); }  // held for the tab's life
    if (Module.waitingForOtherTab) Module.waitingForOtherTab();
    return navigator.locks.request('vorbelline-files', function () {
      load();
      return new Promise(function () {});
    });
  });
});
