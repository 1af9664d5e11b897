// Plays the browser build in the two engines besides Chromium that phones run: Firefox (Debian's
// Firefox ESR, driven by puppeteer-core over WebDriver BiDi) and WebKit (WebKitGTK's MiniBrowser
// through WebKitWebDriver, which needs a display: run under xvfb-run). In each: the menu drawn, a
// tap reaching the game, a seeded level and an endless climb giving the native traces, the
// progress kept across a reload, and the game opening offline once visited where the engine has
// service workers.
//
//   xvfb-run -a node engines-test.mjs --dir build-web/app --native-game PATH [--engines firefox,webkit]
//                                     [--figures FILE] [--stamp scripts/web-stamp.sh]
//                                     [--only REGEX] [--except REGEX]
//
// --only and --except choose the checks by name. The first menu frame of a first visit
// (firstMenuFrameMs) is measured by the check of that name, which is the browser's first load.
// --figures adds this run's figures to those already in the file.
//
// Classic WebDriver has no console, so the page's console lines are collected in the page by a
// script put first in the <head> of a copy of the build, which is served.

import puppeteer from 'puppeteer-core';
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {describeDifference, firstDifference, nativeTrace, queryOf, runName} from './native-runs.mjs';

const kTracePrefix = 'aeloria-trace ';
const kWidth = 412;
const kHeight = 915;
// The menu's play button in logical px from the top-left of a 1080 x 1920 layout, anchored to the
// middle of the screen.
const kPlayButton = {x: 540, y: 1110};
const kLevelRun = {level: 1, autopilot: '', seed: 3, trace: ''};
const kClimbRun = {endless: '', seed: 5, autopilot: '', 'max-seconds': 20, trace: ''};

const kCollector = `<script>
  window.aeloriaLines = [];
  ['log', 'warn', 'error'].forEach(function (level) {
    var write = console[level];
    console[level] = function () {
      var line = Array.prototype.join.call(arguments, ' ');
      window.aeloriaLines.push(line);
      // The second frame from the menu's start, as the Chromium test measures it.
      if (window.aeloriaMenuFrameMs === undefined && line.indexOf('"event":"scene_loaded","name":"Menu"') >= 0) {
        window.aeloriaMenuFrameMs = null;
        requestAnimationFrame(function () {
          requestAnimationFrame(function () { window.aeloriaMenuFrameMs = performance.now(); });
        });
      }
      return write.apply(console, arguments);
    };
  });
</script>`;

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json', '.ogg': 'audio/ogg'};

function readOptions(argv) {
  const options = {dir: 'build-web/app', engines: 'firefox,webkit'};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '').replace(/-(\w)/g, (_, c) => c.toUpperCase());
    options[name] = argv[i + 1];
  }
  return options;
}

// A copy of the build with the collector first in the page, stamped again so that its offline
// worker keeps the page as served.
function buildWithCollector(dir, stamp) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'aeloria-engines-'));
  fs.cpSync(dir, copy, {recursive: true});
  const page = path.join(copy, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', '<head>\n' + kCollector));
  execFileSync(stamp, [copy], {stdio: 'ignore'});
  return copy;
}

// The game is served from this folder of the site, so that its offline worker (which answers
// every page of its scope with the game) leaves the site's other pages be.
const kGameFolder = '/game';

// Serves the build; `offline` drops every connection, as a phone without a network would see it.
function serve(folder) {
  const dir = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (server.offline) {
      request.socket.destroy();
      return;
    }
    const address = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (!address.startsWith(kGameFolder + '/')) {
      response.writeHead(200, {'Content-Type': 'text/html'}).end('<!DOCTYPE html><title>another page</title>');
      return;
    }
    const name = address.slice(kGameFolder.length);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache'};
    response.writeHead(200, headers).end(fs.readFileSync(file));
  });
  server.offline = false;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- The two drivers, behind one small interface --------------------------------------------------

// open(url), run(body): the value of an async function with `body`, click(x, y) in CSS px,
// screenshot(): PNG as base64, close().
class FirefoxDriver {
  static async start() {
    const browser = await puppeteer.launch({browser: 'firefox', executablePath: '/usr/bin/firefox-esr', headless: true});
    const page = await browser.newPage();
    await page.setViewport({width: kWidth, height: kHeight});
    return new FirefoxDriver(browser, page);
  }

  constructor(browser, page) {
    this.name = 'Firefox';
    this.browser = browser;
    this.page = page;
  }

  open(url) {
    return this.page.goto(url, {waitUntil: 'load'});
  }

  run(body) {
    return this.page.evaluate(`(async () => { ${body} })()`);
  }

  click(x, y) {
    return this.page.mouse.click(x, y);
  }

  screenshot() {
    return this.page.screenshot({encoding: 'base64'});
  }

  close() {
    return this.browser.close();
  }
}

class WebKitDriver {
  static async start() {
    const port = 4444 + Math.floor(Math.random() * 1000);
    // Under Xvfb WebKitGTK composites through Mesa's software rasterizer, whose code its
    // compositor thread crashes in now and then (a segfault in swrast_dri.so, the page lost);
    // compositing the page without it leaves the game's own WebGL drawing as it is.
    const process = spawn('WebKitWebDriver', [`--port=${port}`],
                          {stdio: 'ignore', env: {...globalThis.process.env, WEBKIT_DISABLE_COMPOSITING_MODE: '1'}});
    const driver = new WebKitDriver(process, `http://127.0.0.1:${port}`);
    for (let tries = 0; ; ++tries) {
      try {
        const session = await driver.call('POST', '/session', {capabilities: {alwaysMatch: {
          'webkitgtk:browserOptions': {args: ['--automation']}}}});
        driver.session = `/session/${session.sessionId}`;
        break;
      } catch (error) {
        if (tries > 50) {
          process.kill();
          throw error;
        }
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
    }
    await driver.call('POST', `${driver.session}/window/rect`, {width: kWidth, height: kHeight});
    return driver;
  }

  constructor(process, address) {
    this.name = 'WebKit';
    this.process = process;
    this.address = address;
  }

  async call(method, route, body) {
    const response = await fetch(this.address + route, {method, headers: {'Content-Type': 'application/json'},
                                                        body: body && JSON.stringify(body)});
    const answer = await response.json();
    if (answer.value && answer.value.error) {
      throw new Error(`${route}: ${answer.value.error}: ${answer.value.message}`);
    }
    return answer.value;
  }

  open(url) {
    return this.call('POST', `${this.session}/url`, {url});
  }

  run(body) {
    const script = `const done = arguments[arguments.length - 1];
      (async () => { ${body} })().then(done, (error) => done({aeloriaError: String(error)}));`;
    return this.call('POST', `${this.session}/execute/async`, {script, args: []}).then((value) => {
      if (value && value.aeloriaError) {
        throw new Error(value.aeloriaError);
      }
      return value;
    });
  }

  click(x, y) {
    return this.call('POST', `${this.session}/actions`, {actions: [{type: 'pointer', id: 'finger',
      parameters: {pointerType: 'mouse'}, actions: [
        {type: 'pointerMove', duration: 0, x: Math.round(x), y: Math.round(y), origin: 'viewport'},
        {type: 'pointerDown', button: 0}, {type: 'pause', duration: 50}, {type: 'pointerUp', button: 0}]}]});
  }

  screenshot() {
    return this.call('GET', `${this.session}/screenshot`);
  }

  async close() {
    try {
      await this.call('DELETE', this.session);
    } finally {
      this.process.kill();
    }
  }
}

// --- One game page --------------------------------------------------------------------------------

class Game {
  constructor(driver, origin) {
    this.driver = driver;
    this.origin = origin;
  }

  load(query) {
    return this.driver.open(this.origin + kGameFolder + '/' + query);
  }

  lines() {
    return this.driver.run('return window.aeloriaLines || [];');
  }

  async trace() {
    return (await this.lines()).filter((line) => line.startsWith(kTracePrefix)).map((line) => line.slice(kTracePrefix.length));
  }

  // The first trace event `matches` accepts, polled for up to `seconds`.
  async waitFor(matches, what, seconds) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const found = (await this.trace()).map((line) => JSON.parse(line)).find(matches);
      if (found) {
        return found;
      }
      if (Date.now() > deadline) {
        const said = (await this.lines()).filter((line) => !line.startsWith(kTracePrefix)).slice(-3).join(' | ');
        throw new Error(`no ${what} within ${seconds} s; the page said: ${said}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 250));
    }
  }

  async waitForMenu() {
    try {
      return await this.waitFor((e) => e.event === 'scene_loaded' && e.name === 'Menu', 'menu', 30);
    } catch (error) {
      const loads = await this.driver.run(`return JSON.stringify({controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
        files: performance.getEntriesByType('resource').map((e) => e.name.replace(/.*\\//, '') + ':' + Math.round(e.responseEnd))});`);
      throw new Error(`${error.message}; ${loads}`);
    }
  }

  frames(count) {
    return this.driver.run(`return await new Promise((resolve) => {
      let n = ${count};
      const next = () => (--n <= 0 ? resolve(n) : requestAnimationFrame(next));
      requestAnimationFrame(next);
    });`);
  }

  // Distinct colours on the page's screenshot, decoded by the page itself: a blank page has a few.
  async colourCount() {
    const png = await this.driver.screenshot();
    return this.driver.run(`
      const image = new Image();
      image.src = 'data:image/png;base64,${png}';
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const colours = new Set();
      for (let i = 0; i < pixels.length; i += 4 * 7) {
        colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
      return colours.size;`);
  }

  // A logical point of the menu in CSS px, through the letterbox the game draws with (the same
  // rules as the Chromium test's).
  async toPage(point) {
    const {width, height} = await this.driver.run('return {width: innerWidth, height: innerHeight};');
    const tall = (1080 * height) / width;
    const logical = {width: 1080, height: Math.min(Math.max(tall, 1920), (1080 * 22) / 9)};
    const scale = Math.min(width / logical.width, height / logical.height);
    return {x: (width - logical.width * scale) / 2 + point.x * scale,
            y: (height - logical.height * scale) / 2 + (point.y + (logical.height - 1920) / 2) * scale};
  }

  // Another page of the same site, which runs no game.
  leave() {
    return this.driver.open(this.origin + '/another-page');
  }

  // Deletes the saves of earlier checks, from a page of the same site that runs no game.
  async wipeSaves() {
    await this.leave();
    const result = await this.driver.run(`return await new Promise((resolve) => {
      const request = indexedDB.deleteDatabase('/persist');
      request.onsuccess = () => resolve('deleted');
      request.onerror = () => resolve('failed: ' + request.error);
      request.onblocked = () => resolve('blocked');
    });`);
    expect(result === 'deleted', `the saves of earlier checks could not be deleted (${result})`);
  }

  stored() {
    return this.driver.run(`await Module.aeloriaPage.persisted();
      return FS.readFile('/persist/Aeloria/prefs.json', {encoding: 'utf8'});`);
  }

  // The stored progress of each level, as the game keeps it.
  async levels() {
    return JSON.parse(JSON.parse(await this.stored()).GameData).levelDatas;
  }
}

// --- The checks -----------------------------------------------------------------------------------

const failures = [];
const figures = {};
let selection = {only: null, except: null};

async function check(name, body) {
  if ((selection.only && !selection.only.test(name)) || (selection.except && selection.except.test(name))) {
    return;
  }
  const started = Date.now();
  try {
    await body();
    console.log(`ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failures.push(name);
    console.log(`FAIL  ${name}: ${error.message}`);
  }
}

function expect(condition, message) {
  if (!condition) {
    throw new Error(message);
  }
}

async function playToEnd(game, flags) {
  await game.wipeSaves();
  await game.load(queryOf(flags));
  await game.waitFor((e) => e.event === 'autopilot_end', `the end of ${runName(flags)}`, 120);
}

async function compareRun(game, options, flags) {
  // The native run starts without saves; so must this one.
  await game.wipeSaves();
  game.finished = null;
  await game.load(queryOf(flags));
  const native = nativeTrace(options.nativeGame, flags);
  try {
    await game.waitFor((e) => e.event === 'autopilot_end', `the end of ${runName(flags)}`, 120);
  } catch (error) {
    // A run that never ends has usually parted from the native one first: say where.
    const played = await game.trace();
    const parted = firstDifference(played, native.slice(0, played.length));
    throw new Error(`${error.message} (${played.length} of ${native.length} lines` +
                    (parted ? `; ${describeDifference(parted)})` : ', all equal so far)'));
  }
  game.finished = flags;
  const difference = firstDifference(await game.trace(), native);
  expect(!difference, difference && describeDifference(difference));
}

// A page left for another one may be kept, frozen, in the browser's back-forward cache, holding
// whatever it had open of the site's storage; the next start must read the saves all the same.
async function checkStartAfterFinishedRun(game) {
  if (game.finished !== kLevelRun) {
    await playToEnd(game, kLevelRun);
  }
  game.finished = null;
  await game.leave();
  await game.load('?trace');
  await game.waitForMenu();
  const [first, second] = await game.levels();
  expect(first.isPassed && first.stars > 0 && second.isUnlocked,
         `the finished run's progress is not there: ${JSON.stringify([first, second])}`);
}

async function checkEngine(start, options, server) {
  const origin = `http://127.0.0.1:${server.address().port}`;
  let driver;
  try {
    driver = await start();
  } catch (error) {
    failures.push(`${start.name}: ${error.message}`);
    console.log(`FAIL  the browser did not start: ${error.message}`);
    return;
  }
  const name = driver.name;
  const game = new Game(driver, origin);
  const started = Date.now();
  figures[name] = {};
  try {
    await check(`${name}: the first menu frame of a first visit`, async () => {
      await game.load('?trace');
      await game.waitForMenu();
      const at = await game.driver.run(`return await new Promise((resolve) => {
        const look = () => (typeof window.aeloriaMenuFrameMs === 'number' ? resolve(window.aeloriaMenuFrameMs)
                                                                           : setTimeout(look, 50));
        look();
      });`);
      figures[name].firstMenuFrameMs = Math.round(at);
    });

    await check(`${name}: the menu is drawn and a tap opens the level selection`, async () => {
      await game.load('?trace');
      await game.waitForMenu();
      await game.frames(20);
      const colours = await game.colourCount();
      expect(colours > 50, `the page shows only ${colours} colours`);
      const at = await game.toPage(kPlayButton);
      await driver.click(at.x, at.y);
      const shown = await game.waitFor((e) => e.event === 'dialog_shown', 'dialog', 10);
      expect(/Level/i.test(shown.kind), `the tap opened "${shown.kind}", not the level selection`);
    });

    if (options.nativeGame) {
      await check(`${name}: a seeded level run gives the native trace`, () => compareRun(game, options, kLevelRun));
    }
    await check(`${name}: after a finished run and another page, the game starts with its progress`,
                () => checkStartAfterFinishedRun(game));
    if (options.nativeGame) {
      await check(`${name}: a seeded endless climb gives the native trace`, () => compareRun(game, options, kClimbRun));
    }

    await check(`${name}: the progress is kept across a reload`, async () => {
      await game.load('?trace');
      await game.waitForMenu();
      const before = await game.stored();
      expect(before.includes('GameData'), 'nothing was saved to keep');
      await game.load('?trace');
      await game.waitForMenu();
      expect(await game.stored() === before, 'the saves read back after the reload differ from those written');
    });

    const workers = await driver.run("return 'serviceWorker' in navigator && window.isSecureContext;");
    if (!workers) {
      console.log(`skip  ${name}: no service workers here, so no offline start`);
    } else {
      await check(`${name}: once visited the game opens offline`, async () => {
        const ready = await driver.run(`return await Promise.race([
          navigator.serviceWorker.ready.then(() => 'ready'),
          new Promise((resolve) => setTimeout(() => resolve('no worker took the page within 15 s'), 15000))]);`);
        const said = ready === 'ready' ? '' : (await game.lines()).filter((line) => / offline /.test(line)).join(' | ');
        expect(ready === 'ready', `${ready} ${said}`);
        // The worker controls the page from the next load on.
        await game.load('?trace');
        await game.waitForMenu();
        server.offline = true;
        try {
          await game.load('?trace');
          await game.waitForMenu();
        } finally {
          server.offline = false;
        }
      });
    }
  } finally {
    figures[name].seconds = (Date.now() - started) / 1000;
    await driver.close();
  }
}

// Adds `figures` to those in `file` (a run split into parts writes each part's), engine by engine.
function writeFigures(file, figures) {
  const all = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
  for (const [name, values] of Object.entries(figures)) {
    all[name] = {...all[name], ...values};
  }
  fs.writeFileSync(file, JSON.stringify(all, null, 2) + '\n');
}

async function main() {
  const options = readOptions(process.argv.slice(2));
  selection = {only: options.only ? new RegExp(options.only) : null,
               except: options.except ? new RegExp(options.except) : null};
  const stamp = options.stamp || path.join(path.dirname(new URL(import.meta.url).pathname), '../../scripts/web-stamp.sh');
  const dir = buildWithCollector(options.dir, stamp);
  const server = await serve(dir);
  const engines = {firefox: FirefoxDriver.start.bind(FirefoxDriver), webkit: WebKitDriver.start.bind(WebKitDriver)};
  try {
    // One engine after the other: each draws in software, and two at once share two cores.
    for (const engine of options.engines.split(',')) {
      expect(engines[engine], `no engine "${engine}" (firefox, webkit)`);
      await checkEngine(engines[engine], options, server);
    }
  } finally {
    server.close();
    fs.rmSync(dir, {recursive: true, force: true});
  }
  console.log('figures ' + JSON.stringify(figures));
  if (options.figures) {
    writeFigures(options.figures, figures);
  }
  if (failures.length > 0) {
    console.log(`${failures.length} check(s) failed in the other engines`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
