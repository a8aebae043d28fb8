// Runs inside the game's module before main(). The game keeps its files
// (Profile.bin, the log) under /data, which lives in the page's IndexedDB:
// it is read back before main() starts, and every commit from the game
// (after a save) copies the folder back to IndexedDB.
var DATA_DIR = '/data';

Module['arguments'] = Module['arguments'] ||
    ['--data-dir', DATA_DIR, '--resources', '/resources', '--font', '/fonts/DejaVuSans-Bold.ttf'];

Module['preRun'] = (Module['preRun'] || []).concat(function () {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('persistent-data');
    FS.syncfs(true, function (error) {
        if (error) console.warn('Saved progress could not be read: ' + error);
        removeRunDependency('persistent-data');
    });
});

// Commits run one at a time; one asked for meanwhile runs after it, so the
// last write always reaches IndexedDB.
var commitRunning = false, commitWanted = false;
Module['commits'] = 0;
Module['commitPersistentData'] = function () {
    if (commitRunning) {
        commitWanted = true;
        return;
    }
    commitRunning = true;
    FS.syncfs(false, function (error) {
        commitRunning = false;
        if (error) console.warn('Progress could not be stored: ' + error);
        else Module['commits']++;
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
