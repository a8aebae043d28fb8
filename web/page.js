// The page around the game: it checks what the browser offers, keeps the
// game to one tab, downloads the game's three files at once under one
// loading bar (the code compiling while it streams in), starts the sound on
// the first touch, and says in plain words what went wrong when something
// does. The build fills in BUILD: its id and the size and SHA-256 of each file.
(function () {
  'use strict';
  var BUILD = @BUILD@;
  var STALL_SECONDS = 20;  // a download that brings no byte for this long has stalled
  var LOCK_NAME = 'runner-game';

  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('canvas'), loading = $('loading'), statusLine = $('status'), fill = $('fill');
  var message = $('message'), notice = $('notice');
  var pageStart = performance.now();
  // What the page shows, for whoever looks from outside (the browser test).
  var page = window.RunnerPage = { failure: null, notice: null, build: BUILD.id };

  function showMessage(kind, title, text, button, action) {
    loading.hidden = true;
    canvas.hidden = true;
    message.querySelector('h1').textContent = title;
    message.querySelector('p').textContent = text;
    var b = message.querySelector('button');
    b.hidden = !button;
    b.textContent = button || '';
    b.onclick = action || function () { location.reload(); };
    message.hidden = false;
    return kind;
  }

  // A failure ends the game on the page: it stops behind the message.
  function fail(kind, title, text, button) {
    if (page.failure) return;
    page.failure = { kind: kind, title: title };
    console.error('Runner: ' + title + ' ' + text);
    if (window.Module && Module.pauseMainLoop) Module.pauseMainLoop();
    var sound = soundContext();
    if (sound) sound.suspend();
    showMessage(kind, title, text, button === undefined ? 'Reload' : button);
  }

  function showNotice(kind, text) {
    page.notice = { kind: kind, text: text };
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(function () { notice.hidden = true; }, 8000);
  }

  function webgl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  // --- One tab at a time -------------------------------------------------
  // Two tabs of one browser share the saved progress, and the last to save
  // would win: the game runs in the tab holding the lock, and another tab
  // waits for it and starts once that tab is closed.
  function claimTheGame(start) {
    if (!navigator.locks) return start();
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
      if (lock) {
        start();
        return new Promise(function () {});  // held while the page lives
      }
      showMessage('elsewhere', 'The game is open in another tab',
                  'It is already running in another tab or window of this browser. Play it there, ' +
                  'or close it there and the game starts here.');
      page.elsewhere = true;
      navigator.locks.request(LOCK_NAME, function () {
        page.elsewhere = false;
        message.hidden = true;
        canvas.hidden = false;
        loading.hidden = false;
        start();
        return new Promise(function () {});
      });
    });
  }

  // --- Downloads ---------------------------------------------------------
  function LoadError(kind, file, detail) {
    this.kind = kind;
    this.file = file;
    this.detail = detail || '';
  }

  var received = 0, expected = 0;
  var broken = {};  // the first fault of each file, as the browser's own error may hide it
  function progress(bytes) {
    received += bytes;
    fill.style.width = Math.min(100, 100 * received / expected) + '%';
  }

  // The file's body as a stream, counted into the loading bar; it fails
  // when the file is missing, stalls, or ends at another size than the build's.
  function open(name) {
    var size = BUILD.files[name].bytes;
    var controller = new AbortController(), timer = 0, stalled = false;
    function watch() {
      clearTimeout(timer);
      timer = setTimeout(function () { stalled = true; controller.abort(); }, STALL_SECONDS * 1000);
    }
    function why(error) {
      clearTimeout(timer);
      if (!(error instanceof LoadError)) error = new LoadError(stalled ? 'stalled' : 'network', name, String(error));
      return (broken[name] = error);
    }
    watch();
    return fetch(name + '?v=' + BUILD.id, { signal: controller.signal }).then(function (response) {
      if (!response.ok) throw new LoadError(response.status === 404 ? 'missing' : 'network', name, response.status);
      var reader = response.body.getReader(), got = 0;
      return new ReadableStream({
        pull: function (out) {
          return reader.read().then(function (part) {
            if (part.done) {
              clearTimeout(timer);
              if (got !== size) throw new LoadError(got < size ? 'damaged' : 'foreign', name, got + ' bytes of ' + size);
              out.close();
              return;
            }
            watch();
            got += part.value.length;
            progress(part.value.length);
            out.enqueue(part.value);
          }).catch(function (error) { out.error(why(error)); });
        }
      });
    }, function (error) { throw why(error); });
  }

  function hex(buffer) {
    return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
      return ('0' + b.toString(16)).slice(-2);
    }).join('');
  }

  // The whole file as `how` ('text' or 'arrayBuffer'), failing with what
  // went wrong in the download rather than the browser's bare stream error.
  function readAll(name, how) {
    return open(name).then(function (body) { return new Response(body)[how](); })
      .catch(function (error) { throw broken[name] || error; });
  }

  // The whole file, checked against the build's SHA-256 where the browser
  // can compute one (pages served over plain http to another machine cannot).
  function fetchChecked(name) {
    return readAll(name, 'arrayBuffer').then(function (bytes) {
      if (!(window.crypto && crypto.subtle)) return bytes;
      return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
        if (hex(digest) !== BUILD.files[name].sha256) throw new LoadError('foreign', name);
        return bytes;
      });
    });
  }

  function explainLoadError(error) {
    if (!(error instanceof LoadError)) error = new LoadError('network', '', String(error));
    console.error('Runner: ' + error.kind + ' ' + error.file + ' ' + error.detail);
    var texts = {
      missing: ['A file of the game is missing',
                'The server does not have "' + error.file + '". The game may be being updated: try again in a minute.'],
      stalled: ['The download stopped',
                'Nothing arrived for ' + STALL_SECONDS + ' seconds. Check the connection (or move to better ' +
                'reception) and try again.'],
      network: ['The game could not be downloaded',
                'The connection failed. Check that you are online and try again.'],
      damaged: ['A file of the game arrived damaged',
                '"' + error.file + '" came incomplete or corrupted. Try again; if it keeps happening, clear this ' +
                'site\'s data in the browser\'s settings.'],
      foreign: ['A file of the game does not match',
                '"' + error.file + '" arrived damaged or belongs to another version of the game (perhaps one half ' +
                'updated on the server). Try again in a minute; if it keeps happening, clear this site\'s data in ' +
                'the browser\'s settings.']
    };
    var t = texts[error.kind] || texts.network;
    fail(error.kind, t[0], t[1], 'Try again');
  }

  // --- Sound -------------------------------------------------------------
  // Browsers start sound only inside a gesture, and a touch counts only as
  // it ends: the page's listeners try on every touch, click or key until
  // the sound runs, and come back if the browser suspends it again.
  var GESTURES = ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'];
  function soundContext() {
    return window.Module && Module.SDL2 && Module.SDL2.audioContext;
  }
  function startSoundOnGesture() {
    function tryStart() {
      var sound = soundContext();
      if (!sound || page.failure) return;
      if (sound.state === 'running') return stopListening(sound);
      sound.resume().then(function () { if (sound.state === 'running') stopListening(sound); }, function () {});
    }
    function stopListening(sound) {
      GESTURES.forEach(function (e) { document.removeEventListener(e, tryStart, true); });
      sound.onstatechange = function () {
        if (sound.state === 'suspended' && !page.failure) listen();
      };
    }
    function listen() {
      GESTURES.forEach(function (e) { document.addEventListener(e, tryStart, true); });
    }
    listen();
  }
  page.soundState = function () {
    var sound = soundContext();
    return sound ? sound.state : 'none';
  };

  // --- The game ----------------------------------------------------------
  function run(code, data, wasm) {
    window.Module = {
      canvas: canvas,
      // The game's log is information, not a warning.
      print: console.log.bind(console),
      printErr: console.log.bind(console),
      getPreloadedPackage: function (name, size) {
        if (data.byteLength !== size) {
          explainLoadError(new LoadError('foreign', 'runner.data'));
          throw new Error('the data file belongs to another build');
        }
        return data;
      },
      instantiateWasm: function (imports, done) {
        wasm.then(function (module) {
          return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
        }).catch(function (error) {
          explainLoadError(broken['runner.wasm'] ||
                           new LoadError(error instanceof WebAssembly.LinkError ? 'foreign' : 'damaged', 'runner.wasm',
                                         String(error)));
        });
        return {};
      },
      setStatus: function () {},
      onFirstFrame: function () {
        Module.firstFrameMs = performance.now() - pageStart;
        loading.hidden = true;
        offerOfflineStart();
      },
      onAbort: function (what) {
        fail('stopped', 'The game stopped', 'Something went wrong inside the game (' + what + '). Reload to ' +
             'play on; your progress is kept.');
      },
      storageRefused: function () {
        showNotice('storage', 'Progress will not be kept: this browser does not let the game store it ' +
                   '(a private window, or storage blocked for this site). Allow storage to keep your level.');
      },
      storageFull: function () {
        showNotice('storage-full', 'Your progress could not be stored: the browser\'s storage is full. Free ' +
                   'some space (or allow this site more) to keep your level.');
      }
    };
    statusLine.textContent = 'Starting…';
    var script = document.createElement('script');
    script.textContent = code;
    document.body.appendChild(script);
  }

  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    fail('graphics-lost', 'The graphics stopped',
         'The browser reset the game\'s graphics, as happens when the device runs short of graphics memory. ' +
         'Your progress is kept: reload to play on.');
  });

  window.addEventListener('error', function (e) {
    if (!window.Module || page.failure) return;
    fail('stopped', 'The game stopped', 'Something went wrong (' + e.message + '). Reload to play on; your ' +
         'progress is kept.');
  });

  // --- Offline start -----------------------------------------------------
  // Once the game runs, a service worker keeps this build for the next
  // start, with or without a connection; a newer build replaces it when served.
  function offerOfflineStart() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').then(function () {
      page.offlineReady = navigator.serviceWorker.ready.then(function () { return true; });
    }, function (error) { console.log('Runner: no offline start (' + error + ')'); });
  }

  function start() {
    expected = BUILD.files['runner.js'].bytes + BUILD.files['runner.wasm'].bytes + BUILD.files['runner.data'].bytes;
    statusLine.textContent = 'Loading…';
    var wasm = open('runner.wasm').then(function (body) {
      return WebAssembly.compileStreaming(new Response(body, { headers: { 'Content-Type': 'application/wasm' } }));
    });
    wasm.catch(function () {});  // told once the game asks for it
    var code = readAll('runner.js', 'text');
    Promise.all([code, fetchChecked('runner.data')]).then(function (files) {
      run(files[0], files[1], wasm);
    }).catch(explainLoadError);
  }

  if (typeof WebAssembly !== 'object' || !window.fetch || !window.ReadableStream) {
    fail('old-browser', 'This browser is too old for the game',
         'The game needs WebAssembly and streaming downloads. Try an up-to-date Chrome, Firefox, Safari or Edge.', '');
  } else if (!webgl2()) {
    fail('no-webgl2', 'This browser cannot show the game',
         'The game draws with WebGL 2, which this browser or device does not offer or has switched off. Try an ' +
         'up-to-date Chrome, Firefox, Safari or Edge, or turn on hardware acceleration in the browser\'s settings.', '');
  } else {
    startSoundOnGesture();
    claimTheGame(start);
  }
})();
