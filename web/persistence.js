// Runs inside the game's module before main(). The game keeps its files
// (Profile.bin, the log) under /data, which lives in the page's IndexedDB:
// it is read back before main() starts, and every commit from the game
// (after a save) copies the folder back to IndexedDB. A browser that keeps
// no IndexedDB for the page (a private window, storage blocked) still plays,
// in memory, and the page says that progress will not be kept.
var DATA_DIR = '/data';

Module['arguments'] = Module['arguments'] ||
    ['--data-dir', DATA_DIR, '--resources', '/resources', '--font', '/fonts/DejaVuSans-Bold.ttf'];

var storageKept = true;
function storageRefused(error) {
    console.log('Saved progress cannot be kept: ' + error);
    storageKept = false;
    if (Module['storageRefused']) Module['storageRefused']();
}

Module['preRun'] = (Module['preRun'] || []).concat(function () {
    FS.mkdir(DATA_DIR);
    var idb = null;
    try {
        idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
    } catch (e) {  // some browsers throw on the very lookup when storage is blocked
    }
    if (!idb) return storageRefused('this browser offers no IndexedDB');
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('persistent-data');
    FS.syncfs(true, function (error) {
        if (error) storageRefused(error);
        removeRunDependency('persistent-data');
    });
});

// Commits run one at a time; one asked for meanwhile runs after it, so the
// last write always reaches IndexedDB.
var commitRunning = false, commitWanted = false, commitFailureTold = false;
Module['commits'] = 0;
Module['commitPersistentData'] = function () {
    if (!storageKept) return;
    if (commitRunning) {
        commitWanted = true;
        return;
    }
    commitRunning = true;
    FS.syncfs(false, function (error) {
        commitRunning = false;
        if (error) {
            console.log('Progress could not be stored: ' + error);
            if (!commitFailureTold && Module['storageFull']) Module['storageFull']();
            commitFailureTold = true;
        } else {
            Module['commits']++;
        }
        if (commitWanted) {
            commitWanted = false;
            Module['commitPersistentData']();
        }
    });
};

// The runner's report as it stands (the same JSON as --report writes).
Module['report'] = function () {
    return JSON.parse(UTF8ToString(_runner_report()));
};
