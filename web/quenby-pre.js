// The page's side of the game in the WebAssembly build, run inside the game's module
// before it starts: the preference folder lives on IndexedDB, and the hooks the game calls
// (src/engine/backend/web/WebPage.h) land here.

// The saved progress is read from IndexedDB before main runs, so the game finds its
// preference file in /prefs as on the desktop. A browser without IndexedDB (some private
// modes) still plays, starting from defaults, and says so.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/prefs');
  FS.mount(IDBFS, {}, '/prefs');
  addRunDependency('quenby-prefs');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Preference folder /prefs not loaded from IndexedDB (' + error +
                   '); progress starts from defaults and is not kept');
    }
    removeRunDependency('quenby-prefs');
  });
});

// Each write of the preference folder is copied to IndexedDB. The game replaces its file
// by writing a temporary one and renaming it; one copy carries both in one IndexedDB
// transaction, so the stored folder holds the old file or the new one, never half.
// Copies do not overlap: a write during a copy asks for one more copy after it.
//
// Two tabs share the one store: one tab at a time (a Web Lock) reads the stored file,
// which the game merges under its own changes (progress keeps the higher value), and only
// then copies the folder, so a tab never writes back a stale store over the other's.
var quenbySave = { running: false, again: false };
var quenbyStoredCopy = '/tmp/quenby-stored-prefs.json';

// The bytes IndexedDB holds for the preference file, or null.
function quenbyStoredPrefs(callback) {
  IDBFS.getDB('/prefs', function (error, db) {
    if (error) return callback(null);
    var store = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME);
    var request = store.get('/prefs/prefs.json');
    request.onsuccess = function () { callback(request.result ? request.result.contents : null); };
    request.onerror = function () { callback(null); };
  });
}

function quenbyOneTabAtATime(work) {
  if (navigator.locks) {
    navigator.locks.request('quenby-prefs', function () { return new Promise(work); });
  } else {
    work(function () {});
  }
}

Module['quenbySavePreferences'] = function () {
  if (quenbySave.running) {
    quenbySave.again = true;
    return;
  }
  quenbySave.running = true;
  quenbyOneTabAtATime(function (done) {
    quenbyStoredPrefs(function (stored) {
      if (FS.analyzePath(quenbyStoredCopy).exists) FS.unlink(quenbyStoredCopy);
      if (stored) FS.writeFile(quenbyStoredCopy, stored);
      var changes = Module._quenby_prefs_merge();
      FS.syncfs(false, function (error) {
        if (error) {
          console.error('Preference folder /prefs not saved to IndexedDB: ' + error);
        } else {
          Module._quenby_prefs_synced(changes);
        }
        done();
        quenbySave.running = false;
        if (quenbySave.again) {
          quenbySave.again = false;
          Module['quenbySavePreferences']();
        }
      });
    });
  });
};
// True once every write so far is in IndexedDB.
Module['quenbyPreferencesSaved'] = function () {
  return !quenbySave.running && !quenbySave.again;
};

Module['quenbyFirstFrame'] = function () {
  (Module['print'] || console.log)('Page first frame at ' + Math.round(performance.now()) + ' ms');
  if (Module['onFirstFrame']) Module['onFirstFrame']();
};
Module['quenbyFailed'] = function (reason) {
  console.error(reason);
  if (Module['onFailed']) Module['onFailed'](reason);
};
