// The page side of the browser build: the command line from the address, the lasting store,
// the page's events the game needs (hidden, back, device motion, safe area), the sound's start,
// the files fetched after the first frame, the offline worker and its updates, the screen kept
// awake, and files handed to the player.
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

  // A failed copy is tried again, sooner at first, then every half minute; the game is told
  // while the newest saves are not in the store.
  var kRetryFirstMs = 1000;
  var kRetryMostMs = 30000;
  var retryMs = kRetryFirstMs;
  var retryTimer = null;
  var storeFailing = false;

  // A page kept in the browser's back-forward cache is frozen the moment its `pagehide` ends, and
  // a transaction it opened then stays open until the page is thrown away or shown again. WebKit
  // makes every later transaction of the site wait behind it: the next start of the game would
  // never read its saves. So a page on its way into that cache opens none, lets go of the
  // database, and copies what is left once it is shown again.
  var frozen = false;
  var copyOnReturn = false;
  // The transactions of the saves' database not yet ended, and whether the page ended them itself.
  var liveTransactions = [];
  var interrupted = false;

  // A copy or the first read that takes this long is waiting for a transaction that will not end
  // (another page of the game frozen with one open): said in the console, and the player is told
  // that the saves are not in the store until it ends.
  var kStuckMs = 10000;
  var stuckTimer = null;

  function tellStoreFailing(failing) {
    if (failing === storeFailing) {
      return;
    }
    storeFailing = failing;
    if (listening) {
      Module._aeloria_page_store_failing(failing ? 1 : 0);
    }
  }

  // Resolves once no copy is in flight (the browser test waits on it before reloading).
  function persisted() {
    if (!persisting) {
      return Promise.resolve();
    }
    return new Promise(function (resolve) { persistWaiters.push(resolve); });
  }

  function onCopied(error) {
    persisting = false;
    clearTimeout(stuckTimer);
    if (interrupted) {
      // Ended by the page on its way into the back-forward cache: not a failure, made again.
      interrupted = false;
      error = null;
      persistAgain = true;
    }
    if (error) {
      console.error('aeloria: the saves could not be copied to the browser store: ' + error);
      // The connection may be the broken part (the database deleted or closed under it): the next
      // try opens a new one.
      forgetDatabase();
      tellStoreFailing(true);
      if (!retryTimer) {
        retryTimer = setTimeout(function () { retryTimer = null; persistFiles(); }, retryMs);
        retryMs = Math.min(retryMs * 2, kRetryMostMs);
      }
    } else {
      retryMs = kRetryFirstMs;
      tellStoreFailing(false);
    }
    if (persistAgain) {
      persistAgain = false;
      persistFiles();
      return;
    }
    persistWaiters.splice(0).forEach(function (resolve) { resolve(); });
  }

  function onCopyStuck() {
    console.error('aeloria: the saves could not be copied to the browser store: it has been held by another ' +
                  'page of the game for ' + kStuckMs / 1000 + ' s');
    tellStoreFailing(true);
  }

  function persistFiles() {
    askToKeepStore();
    if (frozen) {
      copyOnReturn = true;
      return;
    }
    // Two copies in flight at once could finish in the wrong order; fold them into one more.
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    stuckTimer = setTimeout(onCopyStuck, kStuckMs);
    try {
      FS.syncfs(false, onCopied);
    } catch (error) {
      onCopied(error);
    }
  }

  function forgetDatabase() {
    var db = IDBFS.dbs[kStoreFolder];
    delete IDBFS.dbs[kStoreFolder];
    if (db) {
      try { db.close(); } catch (ignored) { /* already closed */ }
    }
  }

  function onDatabaseLost() {
    forgetDatabase();
    // Opened again only once the deletion is through (the browser queues it behind the deletion).
    setTimeout(persistFiles, 0);
  }

  function track(transaction) {
    liveTransactions.push(transaction);
    var forget = function () {
      liveTransactions = liveTransactions.filter(function (live) { return live !== transaction; });
    };
    ['complete', 'abort', 'error'].forEach(function (name) { transaction.addEventListener(name, forget); });
    return transaction;
  }

  function enterBackForwardCache() {
    frozen = true;
    // A copy under way is ended here rather than frozen halfway.
    interrupted = persisting;
    liveTransactions.splice(0).forEach(function (transaction) {
      try { transaction.abort(); } catch (ignored) { /* already finished */ }
    });
    forgetDatabase();
  }

  function leaveBackForwardCache() {
    frozen = false;
    if (copyOnReturn) {
      copyOnReturn = false;
      persistFiles();
    }
  }

  // emscripten's copy hears a transaction's `error` and `complete` only; one aborted for want of
  // space fires neither, and the copy would never end. Its end is also heard here, once.
  // Reading the saves back only reads: its transaction is read-only, so that it does not wait
  // behind another page's read that will not end (emscripten asks for a read-write one).
  function watchAborts() {
    var reconcile = IDBFS.reconcile;
    IDBFS.reconcile = function (src, dst, callback) {
      var db = src.type === 'remote' ? src.db : dst.db;
      var settled = false;
      var once = function (error) {
        if (!settled) {
          settled = true;
          callback(error);
        }
      };
      var mode = dst.type === 'local' ? 'readonly' : 'readwrite';
      var own = db.transaction;
      db.transaction = function (names) {
        var transaction = own.call(db, names, mode);
        transaction.addEventListener('abort', function () {
          once(transaction.error || new Error('the copy was aborted'));
        });
        return transaction;
      };
      try {
        reconcile(src, dst, once);
      } catch (error) {
        once(error);
      } finally {
        db.transaction = own;
      }
    };
    // A database deleted elsewhere (the browser's site data cleared, another tab) waits for this
    // page to let go; the next copy makes it anew from the files here.
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB(name, function (error, db) {
        if (db && !db.aeloriaWatched) {
          db.aeloriaWatched = true;
          db.transaction = function () {
            return track(IDBDatabase.prototype.transaction.apply(db, arguments));
          };
          db.addEventListener('versionchange', onDatabaseLost);
          db.addEventListener('close', onDatabaseLost);
        }
        callback(error, db);
      });
    };
  }

  // --- Keeping the store ------------------------------------------------------------------------

  // Browsers may clear a site's storage when short of space, and Safari does after seven days
  // without a visit unless the game is on the home screen: asked once, at the first save.
  var keepAsked = false;
  var pendingNotices = [];
  var kHomeScreenNotice = 0;
  var kExportNotice = 1;
  var kHomeScreenHintKey = 'aeloria-home-screen-hint';
  var kExportReminderKey = 'aeloria-export-reminder';
  var kExportReminderEveryMs = 7 * 24 * 3600 * 1000;

  function tellStoreNotice(notice) {
    if (listening) {
      Module._aeloria_page_store_notice(notice);
    } else {
      pendingNotices.push(notice);
    }
  }

  function remembered(key) {
    try { return Number(localStorage.getItem(key)) || 0; } catch (ignored) { return 0; }
  }

  function remember(key) {
    try { localStorage.setItem(key, String(Date.now())); } catch (ignored) { /* not kept, asked again */ }
  }

  function onAppleTouchDevice() {
    return /iPhone|iPad|iPod/.test(navigator.userAgent) ||
           (navigator.platform === 'MacIntel' && navigator.maxTouchPoints > 1);
  }

  function installed() {
    return navigator.standalone === true ||
           (window.matchMedia && window.matchMedia('(display-mode: standalone)').matches);
  }

  function remindToExport() {
    if (Date.now() - remembered(kExportReminderKey) < kExportReminderEveryMs) {
      return;
    }
    remember(kExportReminderKey);
    tellStoreNotice(kExportNotice);
  }

  function askToKeepStore() {
    if (keepAsked) {
      return;
    }
    keepAsked = true;
    if (onAppleTouchDevice() && !installed()) {
      // Only the home screen keeps the saves there; asking the browser changes nothing.
      if (!remembered(kHomeScreenHintKey)) {
        remember(kHomeScreenHintKey);
        tellStoreNotice(kHomeScreenNotice);
      }
      return;
    }
    if (!navigator.storage || !navigator.storage.persist) {
      remindToExport();
      return;
    }
    navigator.storage.persist().then(function (kept) {
      if (!kept) {
        remindToExport();
      }
    }, remindToExport);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    watchAborts();
    FS.mkdir(kStoreFolder);
    FS.mount(IDBFS, {}, kStoreFolder);
    ENV.AELORIA_DATA_DIR = kDataFolder;
    // The game starts once the saves are read back from IndexedDB.
    addRunDependency('aeloria-saves');
    var slowRead = setTimeout(function () {
      console.warn('aeloria: the saves are still being read from the browser store; another page of the game ' +
                   'holds it');
    }, kStuckMs);
    FS.syncfs(true, function (error) {
      clearTimeout(slowRead);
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

  // --- Late files -------------------------------------------------------------------------------

  // Files left out of the first download (the music, most of its bytes): fetched one after another
  // once the game's first frame is drawn, each written into the game's files at its own path
  // (late/PATH is /PATH; scripts/web-stamp.sh lists them in aeloriaLateFiles). The game asks
  // whether a file is still coming and waits for it; the one it waits for is fetched next. A fetch
  // that fails (offline on a first visit, a server gone) is tried again, sooner at first.
  var kLateFolder = 'late/';
  var lateQueue = (window.aeloriaLateFiles || []).slice();
  var lateComing = {};
  var lateStarted = false;
  var lateFetching = false;
  var lateRetryMs = kRetryFirstMs;
  var lateWaiters = [];
  var firstFrameAt = null;

  function gamePathOf(file) {
    return '/' + file.slice(kLateFolder.length);
  }

  function lateFileOf(path) {
    return kLateFolder + path.replace(/\/+/g, '/').replace(/^\//, '');
  }

  lateQueue.forEach(function (file) { lateComing[gamePathOf(file)] = true; });

  function isFileComing(path) {
    return lateComing[gamePathOf(lateFileOf(path))] === true;
  }

  function hurryFile(path) {
    var at = lateQueue.indexOf(lateFileOf(path));
    if (at > 0) {
      lateQueue.unshift(lateQueue.splice(at, 1)[0]);
    }
  }

  // Resolves once every late file is in the game's files.
  function lateFilesArrived() {
    if (lateStarted && lateQueue.length === 0) {
      return Promise.resolve();
    }
    return new Promise(function (resolve) { lateWaiters.push(resolve); });
  }

  function writeLateFile(file, bytes) {
    var path = gamePathOf(file);
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(bytes));
    delete lateComing[path];
    lateQueue.splice(lateQueue.indexOf(file), 1);
  }

  function fetchNextLateFile() {
    if (lateFetching) {
      return;
    }
    var file = lateQueue[0];
    if (!file) {
      lateWaiters.splice(0).forEach(function (resolve) { resolve(); });
      return;
    }
    lateFetching = true;
    fetch(file).then(function (response) {
      if (!response.ok) {
        throw new Error('the server answered ' + response.status);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      writeLateFile(file, bytes);
      lateRetryMs = kRetryFirstMs;
      lateFetching = false;
      fetchNextLateFile();
    }).catch(function (error) {
      lateFetching = false;
      console.warn('aeloria: ' + file + ' could not be fetched (' + error + '); the game goes on without it ' +
                   'and tries again');
      setTimeout(fetchNextLateFile, lateRetryMs);
      lateRetryMs = Math.min(lateRetryMs * 2, kRetryMostMs);
    });
  }

  // The first frame is what a slow phone waits for; the late files and the offline worker, which
  // fetches every file again to keep it, wait until it is on the screen.
  function firstFrameDrawn() {
    if (lateStarted) {
      return;
    }
    lateStarted = true;
    firstFrameAt = performance.now();
    setTimeout(function () {
      fetchNextLateFile();
      // The worker's copies then come from the browser's cache rather than twice from the server.
      lateFilesArrived().then(registerWorker);
    }, 0);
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

  function onPageHide(event) {
    if (event.persisted) {
      enterBackForwardCache();
    }
    setSoundMuted(true);
    Module._aeloria_page_hidden(1);
  }

  function onPageShow(event) {
    if (event.persisted) {
      leaveBackForwardCache();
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

  // A phone takes the WebGL context away when short of graphics memory or after a long time in
  // the background. Without preventDefault the browser never gives it back.
  function onContextLost(event) {
    event.preventDefault();
    console.warn('aeloria: the drawing context was lost');
    Module._aeloria_page_drawing_lost(1);
  }

  function onContextRestored() {
    Module._aeloria_page_drawing_lost(0);
  }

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
    Module.canvas.addEventListener('webglcontextlost', onContextLost, false);
    Module.canvas.addEventListener('webglcontextrestored', onContextRestored, false);
    if (!history.state || !history.state.aeloria) {
      history.pushState({aeloria: true}, '');
    }
    if (waitingWorker) {
      Module._aeloria_page_update_ready();
    }
    if (storeFailing) {
      Module._aeloria_page_store_failing(1);
    }
    pendingNotices.splice(0).forEach(function (notice) { Module._aeloria_page_store_notice(notice); });
  }

  function stopListening() {
    listening = false;
    document.removeEventListener('visibilitychange', onVisibility);
    window.removeEventListener('pagehide', onPageHide);
    window.removeEventListener('pageshow', onPageShow);
    window.removeEventListener('devicemotion', onMotion);
    window.removeEventListener('popstate', onHistoryBack);
    gestureEvents.forEach(function (name) { document.removeEventListener(name, onGesture, true); });
    Module.canvas.removeEventListener('webglcontextlost', onContextLost, false);
    Module.canvas.removeEventListener('webglcontextrestored', onContextRestored, false);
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

  // --- Language fonts fetched when their language is chosen -----------------------------------

  // Not part of the first visit: a font of a few hundred kB that most players never need. The
  // offline worker keeps each one once fetched. `request` goes back to the game with the answer,
  // which it ignores when another language was chosen meanwhile.
  function fetchFont(url, path, request) {
    fetch(url).then(function (response) {
      if (!response.ok) {
        throw new Error(url + ': ' + response.status);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(bytes));
      Module._aeloria_page_font_fetched(request, 1);
    }).catch(function (error) {
      console.error('aeloria: cannot fetch the font ' + url + ': ' + error);
      Module._aeloria_page_font_fetched(request, 0);
    });
  }

  Module.aeloriaPage = {
    fetchFont: fetchFont,
    listen: listen,
    stopListening: stopListening,
    persistFiles: persistFiles,
    persisted: persisted,
    isStoreFailing: function () { return storeFailing; },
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
    isFileComing: isFileComing,
    hurryFile: hurryFile,
    firstFrameDrawn: firstFrameDrawn,
    lateFilesArrived: lateFilesArrived,
    firstFrameAt: function () { return firstFrameAt; },
  };
})();
