// Plays the browser build in Debian's Chromium with a phone's screen, pixel ratio and touch, and
// checks what a player on a phone would see: the menu, a tap reaching the level selection, a whole
// autopilot run, saves across reloads, the pause when the page is hidden, tilt and a damaged save;
// then the installed app: installable, offline after the first visit, a new build taken up in the
// menu with the progress kept, the export downloaded and a picked file imported.
//
//   node browser-test.mjs --dir build-web/app [--native-game PATH] [--traces DIR] [--screenshot FILE]
//                         [--figures FILE] [--chromium PATH] [--stamp scripts/web-stamp.sh]
//                         [--update-screenshot FILE] [--settings-screenshot FILE] [--only REGEX]
//                         [--except REGEX]
//
// With --native-game (the desktop build of the same code), the browser's traces of seeded autopilot
// runs must equal the ones it writes for the same flags, line for line: level 1 played through,
// and several levels, seeds and endless climbs cut short. --traces keeps both sides of each.
// Prints one line per check and the measured figures; exits non-zero when a check fails.

import puppeteer from 'puppeteer-core';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {describeDifference, firstDifference, nativeTrace, queryOf, runName} from './native-runs.mjs';

const kTracePrefix = 'aeloria-trace ';
const kPhone = {
  viewport: {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false},
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/130.0.0.0 Mobile Safari/537.36',
};
const kPhoneAtOnePixel = {...kPhone, viewport: {...kPhone.viewport, deviceScaleFactor: 1}};
// A tenth of the game's screen: drawn at full speed by the software renderer in several pages at
// once, for runs whose trace is all that is looked at.
const kTinyScreen = {...kPhone, viewport: {...kPhone.viewport, width: 108, height: 192, deviceScaleFactor: 1}};
// The logical screen the game lays out for: 1080 px wide, and as tall as the viewport makes it
// from 1920 (9:16) to 2640 (9:22); beyond those it is letterboxed. Layouts are made for 1080 x 1920:
// what is anchored to the middle moves down by half the extra height, what is anchored to the top
// stays (the test phone has no safe-area insets).
const kLogicalWidth = 1080;
const kReferenceHeight = 1920;
function LogicalScreen({width, height}) {
  const tall = (kLogicalWidth * height) / width;
  return {width: kLogicalWidth, height: Math.min(Math.max(tall, kReferenceHeight), (kLogicalWidth * 22) / 9)};
}
// The menu's play button, in logical px from the top-left.
const kPlayButton = {x: 540, y: 1110};
// The menu's update offer (top middle), its settings button, and the settings dialog's export and
// import (the dialog's panel is 1760 px high, centred).
const kUpdateButton = {x: 630, y: 90, top: true};
const kSettingsButton = {x: 970, y: 90, top: true};
const kExportButton = {x: 330, y: 1840 - 330};
const kImportButton = {x: 750, y: 1840 - 330};
const kSeed = 3;
const kRunFlags = {level: 1, autopilot: '', seed: kSeed, trace: ''};
const kRunQuery = queryOf(kRunFlags);
const kOfflineRunSeconds = 5;
// More seeded runs whose browser traces must equal the native ones: other levels and seeds and the
// endless climb (whose layout follows its difficulty curve, the first to part when a build fuses
// multiply-adds). Cut short, and played side by side, to keep the test quick.
const kComparedSeconds = 20;
const kComparedRuns = [
  {level: 5, seed: 1}, {level: 12, seed: 2}, {level: 20, seed: 4}, {endless: '', seed: 3}, {endless: '', seed: 5},
].map((flags) => ({...flags, autopilot: '', 'max-seconds': kComparedSeconds, trace: ''}));

function readOptions(argv) {
  const options = {dir: 'build-web/app', chromium: process.env.CHROMIUM || '/usr/bin/chromium'};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '').replace(/-(\w)/g, (_, c) => c.toUpperCase());
    options[name] = argv[i + 1];
  }
  return options;
}

// --- Serving the build ---------------------------------------------------------------------------

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.ogg': 'audio/ogg'};

// What a phone may download on its first visit before the menu's first frame (Brotli, as served).
const kFirstVisitBudgetBytes = 2.0e6;

// The encodings the build writes beside each file, best first, as scripts/web-serve.py sends them.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// A packed copy older than its file is of an earlier build (a file changed by hand): never sent.
function servedEncoding(request, file) {
  const accepted = (request.headers['accept-encoding'] || '').split(',').map((part) => part.trim().split(';')[0]);
  const fresh = (packed) => fs.existsSync(packed) && fs.statSync(packed).mtimeMs >= fs.statSync(file).mtimeMs;
  return kEncodings.find(([name, suffix]) => accepted.includes(name) && fresh(file + suffix)) || null;
}

// Serves `folder` (switched with `serveFrom`) as a web server would: every response may be kept
// by the browser but checked again first ("no-cache", with an ETag), in the smallest encoding the
// browser accepts, and the bytes sent are counted.
function serve(folder) {
  const served = {dir: path.resolve(folder), bytes: 0, files: [], encodings: {}, lateBytes: 0};
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(served.dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(served.dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const encoding = servedEncoding(request, file);
    const sent = encoding ? file + encoding[1] : file;
    const stat = fs.statSync(sent);
    const tag = `"${stat.size}-${stat.mtimeMs}"`;
    const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                     'Cache-Control': 'no-cache', 'ETag': tag, 'Vary': 'Accept-Encoding'};
    if (encoding) {
      headers['Content-Encoding'] = encoding[0];
    }
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    served.bytes += stat.size;
    if (name.startsWith('/late/')) {
      served.lateBytes += stat.size;
    }
    served.files.push(path.basename(file));
    served.encodings[path.basename(file)] = encoding ? encoding[0] : 'identity';
    response.writeHead(200, headers);
    fs.createReadStream(sent).pipe(response);
  });
  server.served = served;
  server.serveFrom = (dir) => { served.dir = path.resolve(dir); };
  server.resetCount = () => { served.bytes = 0; served.lateBytes = 0; served.files = []; served.encodings = {}; };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What a phone downloads on its first visit, compressed as a web server would send it: every file
// the offline worker keeps at once (not those it fetches on demand), and the worker; Brotli from the
// build's own .br files.
function downloadBytes(dir) {
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const kept = worker.match(/const kFiles = \[(.*)\];/)[1];
  const names = ['sw.js', ...Array.from(kept.matchAll(/name: '([^']+)'/g), (match) => match[1])];
  let raw = 0;
  let gzipped = 0;
  let brotli = 0;
  const byFile = {};
  for (const name of names) {
    const data = fs.readFileSync(path.join(dir, name));
    const packed = path.join(dir, name + '.br');
    const brotliSize = fs.existsSync(packed) ? fs.statSync(packed).size : data.length;
    raw += data.length;
    gzipped += zlib.gzipSync(data, {level: 9}).length;
    brotli += brotliSize;
    byFile[name] = brotliSize;
  }
  return {files: names.length, raw, gzipped, brotli, brotliByFile: byFile};
}

// --- One game page ---------------------------------------------------------------------------------

class GamePage {
  // `beforeLoad(page)` runs before the first load (to set the browser up for it).
  static async open(context, origin, query, device = kPhone, beforeLoad = null) {
    const page = await context.newPage();
    await page.emulate(device);
    if (beforeLoad) {
      await beforeLoad(page);
    }
    const game = new GamePage(page);
    GamePage.last = game;
    page.on('console', (message) => game.onConsole(message.text()));
    page.on('pageerror', (error) => game.errors.push(String(error)));
    await game.load(origin + '/' + query);
    return game;
  }

  constructor(page) {
    this.page = page;
    this.trace = [];
    this.messages = [];
    this.errors = [];
    this.waiters = [];
  }

  async load(url) {
    this.trace = [];
    this.messages = [];
    await this.page.goto(url, {waitUntil: 'load'});
  }

  async reload(url) {
    this.trace = [];
    this.messages = [];
    await this.page.goto(url, {waitUntil: 'load'});
  }

  version() {
    return this.page.evaluate(() => window.aeloriaVersion);
  }

  onConsole(text) {
    if (!text.startsWith(kTracePrefix)) {
      this.messages.push(text);
      return;
    }
    const line = text.slice(kTracePrefix.length);
    this.trace.push(line);
    const event = JSON.parse(line);
    this.waiters = this.waiters.filter((waiter) => !waiter(event));
  }

  // The first trace event (already seen or still to come) that `matches` accepts.
  waitFor(matches, what, seconds = 30) {
    const seen = this.trace.map((line) => JSON.parse(line)).find(matches);
    if (seen) {
      return Promise.resolve(seen);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${what} within ${seconds} s; ` +
                                                      `last events: ${this.trace.slice(-3).join(' ')}`)),
                               seconds * 1000);
      this.waiters.push((event) => {
        if (!matches(event)) {
          return false;
        }
        clearTimeout(timer);
        resolve(event);
        return true;
      });
    });
  }

  waitForScene(name, seconds) {
    return this.waitFor((e) => e.event === 'scene_loaded' && e.name === name, `scene "${name}"`, seconds);
  }

  events(name) {
    return this.trace.map((line) => JSON.parse(line)).filter((e) => e.event === name);
  }

  // A logical screen point in CSS px of the page, through the same letterbox the game draws with.
  toPage(point) {
    const {width, height} = kPhone.viewport;
    const logical = LogicalScreen(kPhone.viewport);
    const scale = Math.min(width / logical.width, height / logical.height);
    const y = point.top ? point.y : point.y + (logical.height - kReferenceHeight) / 2;
    return {x: (width - logical.width * scale) / 2 + point.x * scale,
            y: (height - logical.height * scale) / 2 + y * scale};
  }

  async tap(logicalPoint) {
    const at = this.toPage(logicalPoint);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  // Resolves once the browser has drawn `count` more frames.
  frames(count = 2) {
    return this.page.evaluate((n) => new Promise((resolve) => {
      const next = () => (--n <= 0 ? resolve(performance.now()) : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }), count);
  }

  // The first page message (already seen or still to come) that `pattern` matches.
  async waitForMessage(pattern, what, seconds = 10) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const seen = this.messages.find((text) => pattern.test(text));
      if (seen) {
        return seen;
      }
      if (Date.now() > deadline) {
        throw new Error(`no ${what} within ${seconds} s; last messages: ${this.messages.slice(-3).join(' | ')}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  // Every copy of the saves to IndexedDB has finished.
  persisted() {
    return this.page.evaluate(() => Module.aeloriaPage.persisted());
  }

  storedFiles() {
    return this.page.evaluate(() => FS.readdir('/persist/Aeloria').filter((name) => !name.startsWith('.')));
  }

  readStored(name) {
    return this.page.evaluate((file) => FS.readFile('/persist/Aeloria/' + file, {encoding: 'utf8'}), name);
  }

  // How many distinct colours the page shows: a blank or error page has a handful.
  async colourCount(screenshotPath) {
    const png = await this.page.screenshot({encoding: 'base64'});
    if (screenshotPath) {
      fs.writeFileSync(screenshotPath, Buffer.from(png, 'base64'));
    }
    return this.page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const colours = new Set();
      for (let i = 0; i < pixels.length; i += 4 * 7) {
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
      return colours.size;
    }, png);
  }
}

// --- The checks ---------------------------------------------------------------------------------

const figures = {};
const failures = [];
// The saves after the level run played to its end, with level 1 passed.
let passedProgress = null;
// --only REGEX runs only the checks whose names match, --except REGEX all but those (the start's
// checks are run alone on the machine, the rest beside the other engines' test).
let selectedChecks = null;
let exceptedChecks = null;

async function check(name, body) {
  if ((selectedChecks && !selectedChecks.test(name)) || (exceptedChecks && exceptedChecks.test(name))) {
    return;
  }
  const started = Date.now();
  try {
    await body();
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL  ${name}: ${error.message}`);
    if (GamePage.last) {
      console.log('      the page said: ' + GamePage.last.messages.slice(-5).join(' | '));
    }
  }
}

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

// Turning the phone to landscape and back: the canvas follows the viewport at the pixel ratio
// and the game goes on drawing.
async function checkRotation(game) {
  const portrait = kPhone.viewport;
  const backing = () => game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  for (const viewport of [{...portrait, width: portrait.height, height: portrait.width, isLandscape: true}, portrait]) {
    await game.page.setViewport(viewport);
    await game.frames(5);
    const [width, height] = await backing();
    const wanted = [viewport.width, viewport.height].map((side) => Math.round(side * viewport.deviceScaleFactor));
    expect(Math.abs(width - wanted[0]) <= 1 && Math.abs(height - wanted[1]) <= 1,
           `the canvas is ${width}x${height} px in a ${viewport.width}x${viewport.height} viewport, not ${wanted.join('x')}`);
  }
}

// The same run played by the native game, as the page's address hands its flags to the browser's,
// in a fresh data folder as the browser's is (saves change what the trace records).
// Compares a browser trace with the native one of the same flags, keeping both in --traces;
// the first difference, or null.
function compareWithNative(options, flags, browserLines) {
  const native = nativeTrace(options.nativeGame, flags);
  if (options.traces) {
    fs.mkdirSync(options.traces, {recursive: true});
    fs.writeFileSync(path.join(options.traces, `native-${runName(flags)}.jsonl`), native.join('\n') + '\n');
    fs.writeFileSync(path.join(options.traces, `browser-${runName(flags)}.jsonl`), browserLines.join('\n') + '\n');
  }
  return firstDifference(browserLines, native);
}

// --- The installed app ----------------------------------------------------------------------------

// The page's version, reported by the page and the one the build stamped into a folder.
function stampedVersion(dir) {
  return /'([0-9a-f]+)'/.exec(fs.readFileSync(path.join(dir, 'aeloria-version.js'), 'utf8'))[1];
}

// A second build: the first one's folder with one changed file, stamped by the build's own script.
function secondBuild(dir, stamp) {
  const second = fs.mkdtempSync(path.join(os.tmpdir(), 'aeloria-second-build-'));
  fs.cpSync(dir, second, {recursive: true, filter: (name) => !/CMakeFiles|\.a$|Makefile|\.cmake$/.test(name)});
  fs.appendFileSync(path.join(second, 'index.html'), '<!-- the second build -->\n');
  execFileSync(stamp, [second], {stdio: 'ignore'});
  return second;
}

// Resolves once the page's load that `action` starts has happened.
async function reloadedBy(game, action) {
  game.trace = [];
  await Promise.all([game.page.waitForNavigation({waitUntil: 'load', timeout: 30000}), action()]);
}

async function checkInstalledApp(browser, server, origin, options) {
  // Nothing installs into an incognito context: this one is the browser's own, fresh at its launch.
  const context = browser.defaultBrowserContext();
  let game;
  let firstVersion;
  await check('the page is installable; the menu comes before the music, which arrives and plays; the worker keeps it all after the first visit', async () => {
    server.resetCount();
    game = await GamePage.open(context, origin, '?trace', kPhoneAtOnePixel);
    await game.waitForScene('Menu', 20);
    const session = await game.page.createCDPSession();
    const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
    expect(installabilityErrors.length === 0,
           'installability errors: ' + installabilityErrors.map((error) => error.errorId).join(', '));
    // The late files (the music) come after the menu's first frame, and the menu's loop plays
    // once it is there; the run's loops come while the menu is up.
    await game.page.evaluate(() => Module.aeloriaPage.lateFilesArrived());
    const late = await game.page.evaluate(() => {
      const firstFrame = Module.aeloriaPage.firstFrameAt();
      const fetched = performance.getEntriesByType('resource').filter((entry) => /\/late\//.test(entry.name));
      return {firstFrame, count: fetched.length, earliest: Math.min(...fetched.map((entry) => entry.startTime)),
              listed: window.aeloriaLateFiles.length};
    });
    expect(late.listed > 0 && late.count === late.listed, `${late.count} of ${late.listed} late files were fetched`);
    expect(late.firstFrame !== null && late.earliest >= late.firstFrame,
           `a late file was fetched at ${late.earliest} ms, before the first frame at ${late.firstFrame} ms`);
    await game.waitForMessage(/^Audio: menu_\d+ has arrived and plays/, 'the menu\'s music starting once it came');
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    const state = await game.page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state));
    expect(state === 'activated', `the worker is ${state}`);
    firstVersion = await game.version();
    expect(firstVersion === stampedVersion(options.dir), `the page reports version ${firstVersion}`);
    const caches = await game.page.evaluate(() => caches.keys());
    expect(caches.length === 1 && caches[0] === 'aeloria-' + firstVersion, `caches: ${caches.join(', ')}`);
    // The worker's copy comes from the browser's HTTP cache, checked with the server, so the game
    // comes down once; only the page itself comes twice (once as "/", once as index.html).
    figures.firstVisitServedBytes = server.served.bytes - server.served.lateBytes;
    figures.lateServedBytes = server.served.lateBytes;
    const fonts = server.served.files.filter((name) => name.endsWith('.otf'));
    expect(fonts.length === 0, `the first visit fetched the language fonts ${fonts.join(', ')}`);
    const once = figures.download.raw + fs.statSync(path.join(options.dir, 'index.html')).size;
    expect(server.served.bytes <= once, `the first visit sent ${server.served.bytes} bytes, more than ${once}`);
    expect(figures.firstVisitServedBytes <= kFirstVisitBudgetBytes,
           `the first visit sent ${figures.firstVisitServedBytes} bytes before the late files, more than ` +
           `${kFirstVisitBudgetBytes}`);
  });

  // The seeded run played online to its end shows what the whole run does with these files; offline
  // the same run only has to start and play.
  await check(`a cached start downloads next to nothing; offline the game opens and plays a seeded run for ${kOfflineRunSeconds} s`, async () => {
    expect(game, 'no installed page');
    server.resetCount();
    await game.reload(origin + '/?trace');
    await game.waitForScene('Menu', 20);
    await game.frames(2);
    figures.cachedStart = {bytes: server.served.bytes, files: [...server.served.files]};
    expect(!server.served.files.some((name) => /aeloria\.(wasm|data|js)$/.test(name)),
           `a cached start downloaded ${server.served.files.join(', ')}`);

    await game.page.setOfflineMode(true);
    await game.reload(origin + '/?trace');
    await game.waitForScene('Menu', 20);
    figures.offlineFirstMenuFrameMs = Math.round(await game.frames(2));
    await game.page.evaluate(() => Module.aeloriaPage.lateFilesArrived());
    await game.reload(origin + '/' + queryOf({...kRunFlags, 'max-seconds': kOfflineRunSeconds}));
    await game.waitFor((e) => e.event === 'run_state' && e.state === 'Playing', 'the run playing', 30);
    await game.waitFor((e) => e.event === 'autopilot_end', 'end of the run', 60);
    expect(game.errors.length === 0, game.errors.join('; '));
    await game.page.setOfflineMode(false);
  });

  await check('a server caught halfway through an update is not taken up: no cache mixes two builds', async () => {
    expect(game, 'no installed page');
    // The second build's worker, with one file still of yet another build.
    const torn = secondBuild(options.dir, options.stamp);
    fs.appendFileSync(path.join(torn, 'aeloria.js'), '\n// yet another build\n');
    server.serveFrom(torn);
    try {
      const outcome = await game.page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) =>
        registration.update().then(() => new Promise((resolve) => {
          const worker = registration.installing;
          if (!worker) {
            resolve('no new worker');
            return;
          }
          worker.addEventListener('statechange', () => {
            if (worker.state === 'redundant' || worker.state === 'installed') {
              resolve(worker.state);
            }
          });
        }))));
      expect(outcome === 'redundant', `the torn build's worker ended ${outcome}`);
      const caches = await game.page.evaluate(() => caches.keys());
      expect(caches.length === 1 && caches[0] === 'aeloria-' + firstVersion, `caches: ${caches.join(', ')}`);
    } finally {
      server.serveFrom(options.dir);
      fs.rmSync(torn, {recursive: true, force: true});
    }
  });

  await check('a second build is taken up as one new version from the menu, with the progress kept', async () => {
    expect(game, 'no installed page');
    // The progress of the level run played to its end, put in this store while no game runs (only
    // --help): the update must keep it.
    expect(passedProgress && /\\"isPassed\\":true/.test(passedProgress), 'no passed level from the level run');
    await game.reload(origin + '/?help');
    await game.page.waitForFunction(() => typeof FS !== 'undefined' && FS.analyzePath('/persist/Aeloria').exists);
    await game.page.evaluate((text) => {
      FS.writeFile('/persist/Aeloria/prefs.json', text);
      Module.aeloriaPage.persistFiles();
    }, passedProgress);
    await game.persisted();
    const second = secondBuild(options.dir, options.stamp);
    const secondVersion = stampedVersion(second);
    expect(secondVersion !== firstVersion, 'the second build has the first one\'s version');
    server.serveFrom(second);
    try {
      await game.reload(origin + '/?trace');
      await game.waitForScene('Menu', 20);
      await game.waitFor((e) => e.event === 'update_offered', 'the offer of the update', 30);
      if (options.updateScreenshot) {
        await game.frames(5);
        await game.page.screenshot({path: options.updateScreenshot});
      }
      expect(await game.version() === firstVersion, 'the new version started before it was offered');
      // The passed level is in it.
      await game.persisted();
      const progress = await game.readStored('prefs.json');
      expect(/\\"isPassed\\":true/.test(progress), 'no passed level saved before the update');
      await reloadedBy(game, () => game.tap(kUpdateButton));
      await game.waitForScene('Menu', 20);
      const now = await game.version();
      expect(now === secondVersion, `after the update the page is version ${now}, not ${secondVersion}`);
      const caches = await game.page.evaluate(() => caches.keys());
      expect(caches.length === 1 && caches[0] === 'aeloria-' + secondVersion,
             `after the update the caches are ${caches.join(', ')}`);
      expect(await game.readStored('prefs.json') === progress, 'the progress changed with the update');
    } finally {
      server.serveFrom(options.dir);
      fs.rmSync(second, {recursive: true, force: true});
    }
  });

  await check('the settings download the export and import a picked file, then the game starts again with it', async () => {
    expect(game, 'no installed page');
    await game.page.evaluate(() => {
      window.offeredFiles = [];
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        const name = this.download;
        window.offeredFiles.push(fetch(this.href).then((response) => response.text()).then((text) => ({name, text})));
        click.call(this);
      };
    });
    await game.tap(kSettingsButton);
    await game.waitFor((e) => e.event === 'dialog_shown' && /Setting/.test(e.kind), 'the settings', 10);
    await game.frames(30);
    if (options.settingsScreenshot) {
      await game.page.screenshot({path: options.settingsScreenshot});
    }
    await game.tap(kExportButton);
    await game.page.waitForFunction(() => window.offeredFiles.length > 0, {timeout: 10000});
    const offered = await game.page.evaluate(() => window.offeredFiles[0]);
    const stored = JSON.parse(await game.readStored('prefs.json'));
    expect(offered.name === 'GameData.export.json', `the download is called ${offered.name}`);
    expect(offered.text === stored.GameData, 'the download is not the stored progress');

    // The same progress with other coins comes back through the picker.
    const carried = JSON.parse(offered.text);
    carried.coin = 4321;
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'aeloria-import-')), 'carried.json');
    fs.writeFileSync(file, JSON.stringify(carried));
    const [chooser] = await Promise.all([game.page.waitForFileChooser({timeout: 10000}), game.tap(kImportButton)]);
    await reloadedBy(game, () => chooser.accept([file]));
    await game.waitForScene('Menu', 20);
    const imported = JSON.parse(JSON.parse(await game.readStored('prefs.json')).GameData);
    expect(imported.coin === 4321, `after the import the coins are ${imported.coin}`);
    const files = await game.storedFiles();
    expect(files.includes('GameData.before-import.json'), `nothing kept aside: ${files.join(', ')}`);
    fs.rmSync(path.dirname(file), {recursive: true, force: true});
  });
  if (game) {
    await game.page.close();
  }
}

// --- The store failing under the game ------------------------------------------------------------

const kSaveFailedBanner = 'store banner: Progress could not be saved — free some space or export it';

// A file written beside the saves, as a save of the game would be, copied to the browser's store.
function writeBesideSaves(game, name, text) {
  return game.page.evaluate((file, content) => {
    FS.writeFile('/persist/Aeloria/' + file, content);
    Module.aeloriaPage.persistFiles();
  }, name, text);
}

async function checkStorageFailures(browser, origin) {
  await check('with the quota spent the game says the saves fail, keeps trying and keeps them once there is room', async () => {
    const context = await browser.createBrowserContext();
    // The browser weighs writes against the quota it knew when the database was opened: the quota
    // is spent before the page opens it.
    let session;
    const game = await GamePage.open(context, origin, '?trace', kPhone, async (page) => {
      session = await page.createCDPSession();
      await session.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
    });
    await game.waitForScene('Menu', 20);
    // Large enough for the browser to weigh it against the quota (it lets a few bytes through).
    await writeBesideSaves(game, 'while-full.txt', 'kept after all '.repeat(10000));
    await game.waitForMessage(new RegExp('^' + kSaveFailedBanner), 'the banner on the failed save');
    expect(await game.page.evaluate(() => Module.aeloriaPage.isStoreFailing()), 'the page forgot the failure');
    await session.send('Storage.overrideQuotaForOrigin', {origin});
    await game.waitForMessage(/^store banner hidden/, 'the banner going once a retry worked', 15);
    await game.reload(origin + '/?trace');
    await game.waitForScene('Menu', 20);
    const files = await game.storedFiles();
    expect(files.includes('while-full.txt'), `the save made while full was lost: ${files.join(', ')}`);
    await context.close();
  });

  await check('the browser store deleted under a running game is made again from its saves', async () => {
    const context = await browser.createBrowserContext();
    const game = await GamePage.open(context, origin, '?trace');
    await game.waitForScene('Menu', 20);
    await writeBesideSaves(game, 'before.txt', 'one');
    await game.persisted();
    const deleted = await game.page.evaluate(() => new Promise((resolve) => {
      const request = indexedDB.deleteDatabase('/persist');
      request.onsuccess = () => resolve('deleted');
      request.onerror = () => resolve('failed: ' + request.error);
      request.onblocked = () => resolve('blocked');
    }));
    expect(deleted === 'deleted', `the deletion was ${deleted}`);
    await game.frames(5);
    await game.persisted();
    await writeBesideSaves(game, 'after.txt', 'two');
    await game.persisted();
    const before = (await game.storedFiles()).sort().join(', ');
    await game.reload(origin + '/?trace');
    await game.waitForScene('Menu', 20);
    const after = (await game.storedFiles()).sort().join(', ');
    expect(after === before, `the saves were not all stored again: ${after}, not ${before}`);
    expect(!game.messages.some((text) => text.startsWith(kSaveFailedBanner)), 'a working store was reported failing');
    await context.close();
  });
}

async function main() {
  const options = readOptions(process.argv.slice(2));
  selectedChecks = options.only ? new RegExp(options.only) : null;
  exceptedChecks = options.except ? new RegExp(options.except) : null;
  options.stamp = options.stamp || path.join(path.dirname(new URL(import.meta.url).pathname), '../../scripts/web-stamp.sh');
  const server = await serve(options.dir);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=user-gesture-required', '--use-angle=swiftshader',
           '--enable-unsafe-swiftshader'],
  });
  figures.download = downloadBytes(options.dir);

  try {
    await check('the menu is drawn, relaid out when the phone turns; a tap opens the level selection and starts the sound; back closes it', async () => {
      const context = await browser.createBrowserContext();
      const opened = Date.now();
      const game = await GamePage.open(context, origin, '?trace');
      await game.waitForScene('Menu', 20);
      const firstFrame = await game.frames(2);
      figures.firstMenuFrameMs = Math.round(firstFrame);
      figures.firstMenuFrameWallMs = Date.now() - opened;
      await game.frames(20);
      const colours = await game.colourCount(options.screenshot);
      expect(colours > 50, `the page shows only ${colours} colours`);
      await checkRotation(game);
      await game.tap(kPlayButton);
      const shown = await game.waitFor((e) => e.event === 'dialog_shown', 'dialog', 10);
      expect(/Level/i.test(shown.kind), `the tap opened "${shown.kind}", not the level selection`);
      // The tap was the page's first gesture: the sound may start now.
      await game.frames(5);
      const sound = await game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state);
      expect(sound === 'running', `the sound did not start with the first touch (${sound})`);
      // The phone's back gesture closes the front dialog and leaves the page where it is.
      await game.page.evaluate(() => history.back());
      const closed = await game.waitFor((e) => e.event === 'dialog_closed', 'dialog closed by back', 10);
      expect(closed.kind === shown.kind, `back closed "${closed.kind}", not "${shown.kind}"`);
      expect(game.page.url().startsWith(origin), `back left the game for ${game.page.url()}`);
      // A tab cannot quit: back on the bare menu offers no quit prompt, and the game goes on.
      const dialogsBefore = game.events('dialog_shown').length;
      await game.page.evaluate(() => history.back());
      await game.frames(30);
      expect(game.events('dialog_shown').length === dialogsBefore,
             `back on the menu opened "${game.events('dialog_shown').pop().kind}"`);
      expect(game.errors.length === 0, game.errors.join('; '));
      await context.close();
    });

    await check('the menu\'s first frame of a first visit with the CPU slowed four times, as on a slow phone', async () => {
      const context = await browser.createBrowserContext();
      server.resetCount();
      const slowed = (page) => page.createCDPSession().then((session) =>
        session.send('Emulation.setCPUThrottlingRate', {rate: 4}));
      const game = await GamePage.open(context, origin, '?trace', kPhone, slowed);
      await game.waitForScene('Menu', 60);
      figures.slowCpuFirstMenuFrameMs = Math.round(await game.frames(2));
      figures.firstVisitEncodings = {...server.served.encodings};
      figures.firstVisitPageBytes = server.served.bytes;
      expect(game.errors.length === 0, game.errors.join('; '));
      await context.close();
    });

    let runContext;
    let runGame;
    await check('a seeded autopilot run of level 1 completes, felt through the browser\'s vibration, the screen kept awake only while it plays', async () => {
      runContext = await browser.createBrowserContext();
      // At the phone's full pixel ratio the software renderer here draws a few frames a second;
      // the run's rules do not depend on the drawing size, so this one draws at one CSS px a pixel.
      // The phone's vibrator, as the page would reach it.
      const recordVibrations = (page) => page.evaluateOnNewDocument(() => {
        window.vibrations = [];
        navigator.vibrate = (pattern) => (window.vibrations.push(pattern), true);
      });
      runGame = await GamePage.open(runContext, origin, kRunQuery, kPhoneAtOnePixel, recordVibrations);
      const started = Date.now();
      await runGame.waitFor((e) => e.event === 'run_state' && e.state === 'Playing', 'the run playing', 30);
      const awake = await runGame.page.evaluate(() => Module.aeloriaPage.isKeptAwake());
      const end = await runGame.waitFor((e) => e.event === 'autopilot_end', 'end of the run', 240);
      figures.runSeconds = (Date.now() - started) / 1000;
      expect(end.outcome === 'Completed', `the run ended "${end.outcome}"`);
      expect(awake, 'the screen was not kept awake while the run played');
      const after = await runGame.page.evaluate(() => Module.aeloriaPage.isKeptAwake());
      expect(!after, 'the screen was still kept awake after the run');
      await runGame.persisted();
      passedProgress = await runGame.readStored('prefs.json');
      const vibrations = await runGame.page.evaluate(() => window.vibrations);
      expect(vibrations.length > 0 && vibrations.every((ms) => ms > 0),
             `the completed run vibrated ${JSON.stringify(vibrations)}`);
      figures.runFps = await runGame.page.evaluate(() => new Promise((resolve) => {
        let frames = 0;
        const start = performance.now();
        const count = () => (++frames, performance.now() - start < 1000 ? requestAnimationFrame(count)
                                                                          : resolve(frames));
        requestAnimationFrame(count);
      }));
    });

    if (options.nativeGame) {
      await check('the browser trace equals the native trace of the same seed', async () => {
        expect(runGame, 'no run to compare');
        const difference = compareWithNative(options, kRunFlags, runGame.trace);
        figures.traceLines = runGame.trace.length;
        if (difference) {
          figures.traceDifference = difference;
        }
        expect(!difference, difference && describeDifference(difference));
      });

      await check(`levels, seeds and endless climbs cut short at ${kComparedSeconds} s give the native traces`,
                  async () => {
        const started = Date.now();
        const played = await Promise.all(kComparedRuns.map(async (flags) => {
          const context = await browser.createBrowserContext();
          try {
            const game = await GamePage.open(context, origin, queryOf(flags), kTinyScreen);
            await game.waitFor((e) => e.event === 'autopilot_end', `the end of ${runName(flags)}`, 180);
            const memoryBytes = await game.page.evaluate(() => HEAP8.length);
            return {flags, trace: [...game.trace], memoryBytes};
          } finally {
            await context.close();
          }
        }));
        figures.comparedRuns = {count: played.length, seconds: (Date.now() - started) / 1000,
                                lines: played.reduce((sum, run) => sum + run.trace.length, 0)};
        // Against the build's maximum of 512 MiB (iPhones refuse much more).
        figures.wasmMemoryMiB = Math.max(...played.map((run) => run.memoryBytes)) / (1024 * 1024);
        const differing = played
            .map(({flags, trace}) => ({flags, difference: compareWithNative(options, flags, trace)}))
            .filter((run) => run.difference);
        expect(differing.length === 0, differing.map(({flags, difference}) =>
          `${runName(flags)}: ${describeDifference(difference)}`).join('\n'));
      });
    }

    await check('progress survives a reload', async () => {
      expect(runGame, 'no run to reload');
      await runGame.persisted();
      const before = await runGame.readStored('prefs.json');
      expect(before.includes('GameData'), 'the run saved nothing');
      await runGame.reload(origin + '/?trace');
      await runGame.waitForScene('Menu', 20);
      const after = await runGame.readStored('prefs.json');
      expect(after === before, 'the saves read back after the reload differ from those written');
    });

    await check('a damaged stored document is kept aside and the game still starts', async () => {
      expect(runGame, 'no saves to damage');
      // Damaged while the game is not running (--help only prints), so no save of its own mends it.
      await runGame.reload(origin + '/?help');
      await runGame.page.waitForFunction(() => typeof FS !== 'undefined' && FS.analyzePath('/persist/Aeloria').exists);
      await runGame.page.evaluate(() => {
        FS.writeFile('/persist/Aeloria/prefs.json', '{"GameData": "{\\"sc');
        Module.aeloriaPage.persistFiles();
      });
      await runGame.persisted();
      await runGame.reload(origin + '/?trace');
      await runGame.waitForScene('Menu', 20);
      const files = await runGame.storedFiles();
      expect(files.some((name) => name.startsWith('prefs.json.damaged-')),
             `no damaged copy kept aside: ${files.join(', ')}`);
      expect(runGame.messages.some((text) => /could not be read/.test(text)), 'the damage was not reported');
      await runGame.waitForMessage(/^store banner: Your newest save was damaged/, 'the banner telling of the damage');
      await runGame.persisted();
      await runGame.reload(origin + '/?trace');
      await runGame.waitForScene('Menu', 20);
      const kept = await runGame.storedFiles();
      expect(kept.some((name) => name.startsWith('prefs.json.damaged-')), 'the damaged copy did not last');
      await runContext.close();
    });

    await checkStorageFailures(browser, origin);

    await check('hiding the page pauses the run', async () => {
      const context = await browser.createBrowserContext();
      const game = await GamePage.open(context, origin, kRunQuery, kPhoneAtOnePixel);
      await game.waitFor((e) => e.event === 'run_start', 'run start', 30);
      await game.frames(30);
      const other = await context.newPage();
      await other.bringToFront();
      const hidden = await game.page.evaluate(() => document.visibilityState);
      expect(hidden === 'hidden', `the page did not hide (${hidden})`);
      const paused = await game.waitFor((e) => e.event === 'app_paused' && e.paused, 'pause', 5);
      const countWhileHidden = game.trace.length;
      await new Promise((resolve) => setTimeout(resolve, 1500));
      expect(game.trace.length === countWhileHidden, 'the run went on while hidden');
      await game.page.bringToFront();
      const resumed = await game.waitFor((e) => e.event === 'app_paused' && !e.paused, 'resume', 5);
      expect(resumed.t - paused.t < 0.5, `game time went on while hidden (${paused.t} to ${resumed.t})`);
      await context.close();
    });

    await check('a lost drawing context pauses the game; once given back the pictures are drawn again and taps still reach the game', async () => {
      const context = await browser.createBrowserContext();
      const game = await GamePage.open(context, origin, '?trace');
      await game.waitForScene('Menu', 20);
      await game.frames(10);
      await game.page.evaluate(() => {
        window.loseContext = GL.currentContext.GLctx.getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await game.waitFor((e) => e.event === 'app_paused' && e.paused, 'pause on the lost context', 5);
      await game.page.evaluate(() => window.loseContext.restoreContext());
      await game.waitFor((e) => e.event === 'app_paused' && !e.paused, 'resume once the context is back', 5);
      await game.frames(20);
      const colours = await game.colourCount(process.env.AELORIA_RESTORED_SHOT);
      expect(colours > 50, `after the context came back the page shows only ${colours} colours`);
      await game.tap(kPlayButton);
      const shown = await game.waitFor((e) => e.event === 'dialog_shown', 'dialog after the context came back', 10);
      expect(/Level/i.test(shown.kind), `the tap opened "${shown.kind}", not the level selection`);
      expect(game.errors.length === 0, game.errors.join('; '));
      await context.close();
    });

    await check('device motion reaches the tilt the game steers by', async () => {
      const context = await browser.createBrowserContext();
      const game = await GamePage.open(context, origin, '?trace');
      await game.waitForScene('Menu', 20);
      const reading = async (x) => {
        await game.page.evaluate((ax) => window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
          accelerationIncludingGravity: {x: ax, y: 9.0, z: 0}, acceleration: {x: 0, y: 0, z: 0},
          rotationRate: {alpha: 0, beta: 0, gamma: 0}, interval: 16})), x);
        await game.frames(3);
        return game.page.evaluate(() => Module.aeloriaPage.tiltSeen());
      };
      const right = await reading(-4.9);
      const left = await reading(4.9);
      expect(Math.abs(right - 0.5) < 0.01 && Math.abs(left + 0.5) < 0.01,
             `the game read the tilt as ${right} and ${left}, not 0.5 and -0.5`);
      await context.close();
    });

    await checkInstalledApp(browser, server, origin, options);
  } finally {
    await browser.close();
    server.close();
  }

  console.log('figures ' + JSON.stringify(figures));
  if (options.figures) {
    // A run split into parts adds each part's figures to the file.
    const earlier = fs.existsSync(options.figures) ? JSON.parse(fs.readFileSync(options.figures, 'utf8')) : {};
    fs.writeFileSync(options.figures, JSON.stringify({...earlier, ...figures}, null, 2) + '\n');
  }
  if (failures.length > 0) {
    console.log(`${failures.length} browser check(s) failed`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
