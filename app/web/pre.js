// The page side of the browser build: the command line from the address, the lasting store,
// the page's events the game needs (hidden, back, device motion, safe area), the sound's start,
// the offline worker and its updates, the screen kept awake, and files handed to the player.
// Runs before the game's own code; the game reaches it as Module.aeloriaPage.

var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  'use strict';

  // The game's saves live here, copied to IndexedDB after every save and when the page hides.
  var kStoreFolder = '/persist';
  var kDataFolder = kStoreFolder + '/Aeloria';
  var kTracePrefix = 'aeloria-trace ';

  // "?level=1&autopilot&seed=3&trace" gives "--level=1 --autopilot --seed=3 --trace=-": the
  // desktop's flags, with the trace written to the console.
  function argumentsFromQuery(search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, name) {
      if (name === 'trace' && value === '') {
        value = '-';
      }
      args.push(value === '' ? '--' + name : '--' + name + '=' + value);
    });
    return args;
  }

  Module.arguments = argumentsFromQuery(window.location.search);
  Module.canvas = Module.canvas || document.getElementById('canvas');
  Module.print = Module.print || function (text) { console.log(text); };
  Module.printErr = Module.printErr || function (text) { console.error(text); };

  // --- The lasting store ------------------------------------------------------------------------

  var persisting = false;
  var persistAgain = false;

  var persistWaiters = [];

  // Resolves once no copy is in flight (the browser test waits on it before reloading).
  function persisted() {
    if (!persisting) {
      return Promise.resolve();
    }
    return new Promise(function (resolve) { persistWaiters.push(resolve); });
  }

  function persistFiles() {
    // Two copies in flight at once could finish in the wrong order; fold them into one more.
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) {
        console.error('aeloria: the saves could not be copied to the browser store: ' + error);
      }
      if (persistAgain) {
        persistAgain = false;
        persistFiles();
        return;
      }
      persistWaiters.splice(0).forEach(function (resolve) { resolve(); });
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(kStoreFolder);
    FS.mount(IDBFS, {}, kStoreFolder);
    ENV.AELORIA_DATA_DIR = kDataFolder;
    // The game starts once the saves are read back from IndexedDB.
    addRunDependency('aeloria-saves');
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('aeloria: the browser store could not be read (' + error + '); starting without saves');
      }
      removeRunDependency('aeloria-saves');
    });
  });

  // --- Sound ------------------------------------------------------------------------------------

  // Browsers keep sound off until the player touches the page; SDL makes its audio context early.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function resumeSound() {
    var context = audioContext();
    if (context && context.state === 'suspended' && !document.hidden) {
      context.resume();
    }
  }

  function setSoundMuted(muted) {
    var context = audioContext();
    if (!context) {
      return;
    }
    if (muted && context.state === 'running') {
      context.suspend();
    } else if (!muted) {
      resumeSound();
    }
  }

  // --- Device motion ----------------------------------------------------------------------------

  var kStandardGravity = 9.80665;
  var motionWanted = false;

  function onMotion(event) {
    var reading = event.accelerationIncludingGravity;
    if (!reading || reading.x === null || reading.x === undefined) {
      return;
    }
    // Like SDL's accelerometer, the reading is the push against gravity: tilted to the right,
    // x goes negative.
    Module._aeloria_page_motion(-reading.x / kStandardGravity);
  }

  // Some browsers give device motion only after asking the player, and only during a tap.
  function requestMotion() {
    motionWanted = false;
    if (typeof DeviceMotionEvent === 'undefined' || typeof DeviceMotionEvent.requestPermission !== 'function') {
      return;
    }
    DeviceMotionEvent.requestPermission().then(function (answer) {
      if (answer !== 'granted') {
        console.warn('aeloria: device motion was not allowed; tilt steering stays still');
      }
    }, function () {
      // Not inside a tap after all: ask on the next one.
      motionWanted = true;
    });
  }

  // --- The offline worker and its updates -------------------------------------------------------

  var version = window.aeloriaVersion || 'unknown';
  console.log('aeloria: version ' + version);

  // A new version is installed beside the running one and waits; the game offers it in the menu.
  var waitingWorker = null;
  var reloadOnNewWorker = false;
  var workerRegistration = null;

  function offerUpdate(worker) {
    waitingWorker = worker;
    console.log('aeloria: a new version is ready');
    if (listening) {
      Module._aeloria_page_update_ready();
    }
  }

  function watchForUpdates(registration) {
    workerRegistration = registration;
    // Without a controller this is the first visit: the worker only fills its cache.
    if (registration.waiting && navigator.serviceWorker.controller) {
      offerUpdate(registration.waiting);
    }
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) {
          offerUpdate(worker);
        }
      });
    });
  }

  // Workers only run on secure pages: https, or http from this machine.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !/^https?:$/.test(location.protocol)) {
      return;
    }
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (reloadOnNewWorker) {
        window.location.reload();
      }
    });
    navigator.serviceWorker.register('sw.js').then(watchForUpdates, function (error) {
      console.warn('aeloria: the game will not open offline (' + error + ')');
    });
  }

  // The new worker takes over once the saves are in the store; the page then starts again in it.
  function applyUpdate() {
    if (!waitingWorker || reloadOnNewWorker) {
      return;
    }
    reloadOnNewWorker = true;
    persisted().then(function () { waitingWorker.postMessage({type: 'activate'}); });
  }

  // After the saves are in the store.
  function restart() {
    persistFiles();
    persisted().then(function () { window.location.reload(); });
  }

  registerWorker();

  // --- The screen kept awake --------------------------------------------------------------------

  // The browser lets go of the lock whenever the page is hidden; it is asked for again on return.
  var awakeWanted = false;
  var wakeLock = null;

  function requestWakeLock() {
    if (!awakeWanted || wakeLock || document.hidden || !navigator.wakeLock) {
      return;
    }
    navigator.wakeLock.request('screen').then(function (lock) {
      wakeLock = lock;
      lock.addEventListener('release', function () { wakeLock = null; });
      if (!awakeWanted) {
        lock.release();
      }
    }, function () {
      // Not allowed here (power saving, an old browser): the screen may dim, the game goes on.
    });
  }

  function keepAwake(wanted) {
    awakeWanted = wanted;
    if (wanted) {
      requestWakeLock();
    } else if (wakeLock) {
      wakeLock.release();
    }
  }

  // --- Files to and from the player -------------------------------------------------------------

  function offerFile(name, text) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'application/json'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  // The picked file's text goes to the game through a buffer it hands out for it.
  function deliverPicked(name, text) {
    var nameBytes = lengthBytesUTF8(name) + 1;
    var textBytes = lengthBytesUTF8(text) + 1;
    var buffer = Module._aeloria_page_file_buffer(nameBytes, textBytes);
    if (!buffer) {
      return;
    }
    stringToUTF8(name, buffer, nameBytes);
    stringToUTF8(text, buffer + nameBytes, textBytes);
    Module._aeloria_page_file_picked();
  }

  var kMaxPickedBytes = 4 * 1024 * 1024;

  function pickFile() {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) {
        return;
      }
      // Far beyond any save document; the game refuses it with a reason rather than reading it.
      var read = file.size > kMaxPickedBytes ? Promise.resolve('') : file.text();
      read.then(function (text) { deliverPicked(file.name, text); }, function (error) {
        console.error('aeloria: ' + file.name + ' could not be read: ' + error);
        deliverPicked(file.name, '');
      });
    });
    input.click();
  }

  // --- The page's events ------------------------------------------------------------------------

  var listening = false;

  function onVisibility() {
    setSoundMuted(document.hidden);
    Module._aeloria_page_hidden(document.hidden ? 1 : 0);
    if (!document.hidden) {
      requestWakeLock();
      // A phone keeps an installed app open for days: look for a new version on each return.
      if (workerRegistration) {
        workerRegistration.update().catch(function () {});
      }
    }
  }

  function onPageHide() {
    setSoundMuted(true);
    Module._aeloria_page_hidden(1);
  }

  function onPageShow(event) {
    if (event.persisted) {
      onVisibility();
    }
  }

  // The back gesture leaves the state pushed at the start: the game gets Back and the page stays.
  function onHistoryBack() {
    history.pushState({aeloria: true}, '');
    Module._aeloria_page_back();
  }

  function onGesture() {
    resumeSound();
    if (motionWanted) {
      requestMotion();
    }
  }

  var gestureEvents = ['touchend', 'pointerup', 'click', 'keydown'];

  function listen() {
    if (listening) {
      return;
    }
    listening = true;
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('pagehide', onPageHide);
    window.addEventListener('pageshow', onPageShow);
    window.addEventListener('devicemotion', onMotion);
    window.addEventListener('popstate', onHistoryBack);
    gestureEvents.forEach(function (name) { document.addEventListener(name, onGesture, true); });
    if (!history.state || !history.state.aeloria) {
      history.pushState({aeloria: true}, '');
    }
    if (waitingWorker) {
      Module._aeloria_page_update_ready();
    }
  }

  function stopListening() {
    listening = false;
    document.removeEventListener('visibilitychange', onVisibility);
    window.removeEventListener('pagehide', onPageHide);
    window.removeEventListener('pageshow', onPageShow);
    window.removeEventListener('devicemotion', onMotion);
    window.removeEventListener('popstate', onHistoryBack);
    gestureEvents.forEach(function (name) { document.removeEventListener(name, onGesture, true); });
  }

  // The page's safe-area insets in CSS px, by edge: 0 left, 1 top, 2 right, 3 bottom.
  function safeAreaInset(edge) {
    var probe = document.getElementById('safe-area');
    if (!probe) {
      return 0;
    }
    var style = getComputedStyle(probe);
    var value = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom][edge];
    return parseFloat(value) || 0;
  }

  Module.aeloriaPage = {
    listen: listen,
    stopListening: stopListening,
    persistFiles: persistFiles,
    persisted: persisted,
    requestMotion: requestMotion,
    safeAreaInset: safeAreaInset,
    tiltSeen: function () { return Module._aeloria_page_tilt_seen(); },
    tracePrefix: kTracePrefix,
    version: version,
    applyUpdate: applyUpdate,
    restart: restart,
    keepAwake: keepAwake,
    isKeptAwake: function () { return awakeWanted; },
    offerFile: offerFile,
    pickFile: pickFile,
    argumentsFromQuery: argumentsFromQuery,
  };
})();
