// The browser build as a phone game: its manifest and chromium's installability check, the
// service worker's cache and an offline reload that reaches the race, the loading screen before
// the first frame on a slow network, Share and Rate, a hidden page, a phone on its side, the
// worker's answers to a new build and to a file that is not the build's, and a file missing on
// the server. Run by test-web.mjs.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {check, kPhone, kSlowNetwork, launch, openPage, touchTap} from './page-tools.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kDesktopAgent = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/140.0 Safari/537.36';
// Where the main screen's controls sit at 390x844 (phone-main-screen.png).
const kTapToPlay = [195, 633], kRate = [117, 759], kShare = [272, 759];
const kBuildFiles = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'index.data',
                     'index.html', 'index.js', 'index.wasm', 'manifest.webmanifest'];

async function withBrowser(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-pwa-'));
  const browser = await launch(profile);
  try {
    return await body(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const framesPast = (page, count) =>
    page.waitForFunction((n) => window.pdPage && window.pdPage.frames > n,
                         {timeout: 120000, polling: 100}, count);

const traceHas = (page, text) => page.waitForFunction((wanted) => {
  try {
    return new TextDecoder().decode(Module.FS.readFile('/trace.jsonl')).includes(wanted);
  } catch (error) {
    return false;
  }
}, {timeout: 30000, polling: 200}, text).then(() => true, () => false);

// Polls across the page's own reloads, which end the evaluations under way.
async function eventually(page, predicate, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    try {
      const value = await page.evaluate(predicate);
      if (value) return value;
    } catch (error) {
      // the page is reloading
    }
    await sleep(250);
  }
  return null;
}

// The caches of the game's origin, and the files of the page's own build's cache.
const cachesOf = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const own = 'parcel-dash-' + pdBuild.version;
  const files = names.includes(own) ?
      (await (await caches.open(own)).keys()).map((r) => new URL(r.url).pathname.split('/').pop()) : [];
  return {version: pdBuild.version, names, files: files.sort()};
});

const workerActive = (page) => eventually(page, async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return Boolean(registration && registration.active && registration.active.state === 'activated');
});

async function installAndOffline(browser, url) {
  const page = await openPage(browser, url);
  await framesPast(page, 5);
  const session = await page.createCDPSession();
  const manifest = await session.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  const icons = (parsed.icons || []).map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
  check(manifest.errors.length === 0 && parsed.display === 'fullscreen' &&
        parsed.orientation === 'portrait' &&
        JSON.stringify(icons) === '["192x192 any","512x512 any","512x512 maskable"]',
        'the manifest asks for a full-screen portrait game with its 192, 512 and maskable icons',
        JSON.stringify({errors: manifest.errors, icons}));
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, 'chromium finds the game installable',
        JSON.stringify(installabilityErrors));

  check(await workerActive(page), 'the service worker is installed after the first visit');
  const cached = await cachesOf(page);
  check(JSON.stringify(cached.names) === JSON.stringify(['parcel-dash-' + cached.version]) &&
        JSON.stringify(cached.files) === JSON.stringify(kBuildFiles),
        'the worker keeps every file of the build in the cache of its version',
        JSON.stringify(cached));

  await page.setOfflineMode(true);
  await page.goto(url + '?trace=1', {waitUntil: 'load'});
  await framesPast(page, 20);
  await touchTap(page, ...kTapToPlay);
  check(await traceHas(page, 'LevelStarted'), 'offline, a reload reaches the race');
  await page.close();
}

// On a slow network the title and a filling bar show from the first paint to the first frame.
async function loadingScreen(browser, url, resultsDir) {
  const page = await openPage(browser, url, {network: kSlowNetwork, waitUntil: 'domcontentloaded'});
  await page.waitForFunction(
      () => parseFloat(document.getElementById('loading-fill').style.width) > 0,
      {timeout: 60000, polling: 50}).catch(() => {});
  const early = await page.evaluate(() => ({
    frames: window.pdPage.frames,
    shown: !document.getElementById('loading').hidden,
    title: document.querySelector('#loading h1').textContent,
    bar: document.getElementById('loading-fill').style.width}));
  await page.screenshot({path: path.join(resultsDir, 'phone-loading.png')});
  await framesPast(page, 0);
  const gone = await page.evaluate(() => document.getElementById('loading').hidden);
  check(early.frames === 0 && early.shown && early.title === 'Parcel Dash' &&
        parseFloat(early.bar) > 0 && gone,
        'on a slow network the title and a filling bar show until the first frame, then go',
        JSON.stringify({early, gone}));
  await page.close();
}

async function shareAndRate(browser, url) {
  // A phone's share sheet, stubbed: Linux chromium has none.
  const stub = () => {
    window.pdShared = [];
    Object.defineProperty(navigator, 'share', {value: (data) => {
      window.pdShared.push(data);
      return Promise.resolve();
    }});
  };
  const phone = await openPage(browser, url + '?trace=1', {before: stub});
  await framesPast(phone, 20);
  await touchTap(phone, ...kShare);
  await sleep(1000);
  const framesAfterTap = await phone.evaluate(() => window.pdPage.frames);
  await sleep(1000);
  const shared = await phone.evaluate(() => ({
    calls: window.pdShared, page: location.origin + location.pathname,
    frames: window.pdPage.frames}));
  check(shared.calls.length === 1 && shared.calls[0].title === 'Parcel Dash' &&
        shared.calls[0].url === shared.page,
        'Share hands the page\'s own address and the title to the share sheet', JSON.stringify(shared));
  check(shared.frames > framesAfterTap + 10 && !(await traceHas(phone, 'LevelStarted')),
        'the game runs on after Share, still on the main screen', JSON.stringify(shared));
  await phone.close();

  // No share sheet: the address is copied, or shown, and the page says so.
  const plain = await openPage(browser, url);
  await framesPast(plain, 20);
  await touchTap(plain, ...kShare);
  const said = await eventually(plain, () => {
    const box = document.getElementById('notice');
    return !box.hidden && box.textContent.includes(location.origin + location.pathname) && box.textContent;
  }, 5000);
  check(Boolean(said), 'without a share sheet the address is copied and the page says so',
        String(said));
  await plain.close();

  // A desktop's browser has no store to rate in: no Rate button, its place starts the race.
  const desktop = await openPage(browser, url + '?trace=1', {agent: kDesktopAgent});
  await framesPast(desktop, 20);
  await touchTap(desktop, ...kRate);
  check(await traceHas(desktop, 'LevelStarted'),
        'on a desktop\'s browser there is no Rate button: a tap there starts the race');
  await desktop.close();
}

// The browser window minimised, as a phone's browser goes to the background, and back.
async function setWindow(page, windowState) {
  const session = await page.createCDPSession();
  const {windowId} = await session.send('Browser.getWindowForTarget');
  // A full-screen window is restored before it can be minimised.
  if (windowState === 'minimized') {
    await session.send('Browser.setWindowBounds', {windowId, bounds: {windowState: 'normal'}});
  }
  await session.send('Browser.setWindowBounds', {windowId, bounds: {windowState}});
  await session.detach();
  await sleep(500);
}

// What is in the saves folder and not yet in IndexedDB reaches it when the page is hidden; the
// sound stops while it is, and plays again when it comes back.
async function hiddenTab(browser, url) {
  const page = await openPage(browser, url + '?trace=1');
  await framesPast(page, 20);
  await touchTap(page, ...kTapToPlay);
  await traceHas(page, 'LevelStarted');
  const fullScreen = await eventually(page, () => document.fullscreenElement !== null, 3000);
  check(Boolean(fullScreen), 'the first tap puts the game in full screen');
  await page.evaluate(() => Module.FS.writeFile('/data/hidden-marker', 'kept'));
  await setWindow(page, 'minimized');
  const hidden = await page.evaluate(async () => {
    const stored = await new Promise((resolve) => {
      const request = indexedDB.open('/data');
      request.onerror = () => resolve('no database');
      request.onsuccess = () => {
        const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA')
                        .get('/data/hidden-marker');
        get.onsuccess = () => resolve(get.result ? 'stored' : 'missing');
        get.onerror = () => resolve('missing');
      };
    });
    return {stored, sound: Module.SDL2.audioContext.state, visibility: document.visibilityState};
  });
  await setWindow(page, 'normal');
  await framesPast(page, (await page.evaluate(() => window.pdPage.frames)) + 5);
  const sound = await page.evaluate(() => Module.SDL2.audioContext.state);
  check(hidden.visibility === 'hidden' && hidden.stored === 'stored',
        'a hidden page writes the saves to storage', JSON.stringify(hidden));
  check(hidden.sound === 'suspended' && sound === 'running',
        'the sound stops while the page is hidden and plays when it is back',
        JSON.stringify({hidden: hidden.sound, back: sound}));
  await page.close();
}

// The game time of the trace's last sample of where the runners are (every half second).
const lastSample = (page) => page.evaluate(() => {
  const lines = new TextDecoder().decode(Module.FS.readFile('/trace.jsonl')).trim().split('\n');
  const samples = lines.map((line) => JSON.parse(line)).filter((line) => line.type === 'positions');
  return samples.length ? samples.at(-1).t : -1;
});

// A race left for another app stands still while it is away, and is paused when it comes back:
// the pause panel shows and the game time stays where it was.
async function hiddenRace(browser, url, resultsDir) {
  const page = await openPage(browser, url + '?trace=objects');
  await framesPast(page, 20);
  await touchTap(page, ...kTapToPlay);
  await traceHas(page, 'LevelStarted');
  await sleep(1500);
  const before = await lastSample(page);
  await setWindow(page, 'minimized');
  const hiddenFrames = await page.evaluate(() => window.pdPage.frames);
  await sleep(1500);
  const framesWhileHidden = (await page.evaluate(() => window.pdPage.frames)) - hiddenFrames;
  await setWindow(page, 'normal');
  await framesPast(page, hiddenFrames + 60);
  await sleep(1000);
  const after = await lastSample(page);
  await page.screenshot({path: path.join(resultsDir, 'phone-back-paused.png')});
  check(before > 0 && framesWhileHidden === 0 && after <= before + 0.5,
        'a race left hidden stands still and is paused when the page comes back',
        JSON.stringify({before, framesWhileHidden, after}));
  await page.close();
}

// A phone turned on its side mid-race: the page asks to turn it back, and upright it is gone.
async function turnedPhone(browser, url, resultsDir) {
  const page = await openPage(browser, url + '?trace=1');
  await framesPast(page, 20);
  await touchTap(page, ...kTapToPlay);
  await traceHas(page, 'LevelStarted');
  const turnShown = () => getComputedStyle(document.getElementById('turn')).display !== 'none';
  const upright = await page.evaluate(turnShown);
  await page.setViewport({...kPhone, width: kPhone.height, height: kPhone.width, isLandscape: true});
  const sideways = await eventually(page, turnShown, 3000);
  await page.screenshot({path: path.join(resultsDir, 'phone-sideways.png')});
  await page.setViewport(kPhone);
  // The page restyles after the turn as it did for the first one: wait for it as above.
  const back = !(await eventually(page, `!(${turnShown.toString()})()`, 3000));
  check(!upright && sideways && !back,
        'a phone on its side is asked to turn upright, and the game shows again when it is',
        JSON.stringify({upright, sideways, back}));
  await page.close();
}

// A copy of the build on its own port, for the worker's answers to builds that change.
async function serveCopy(root, port, alter) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-copy-'));
  for (const name of fs.readdirSync(path.join(root, 'build-web'))) {
    const file = path.join(root, 'build-web', name);
    if (fs.statSync(file).isFile()) fs.copyFileSync(file, path.join(folder, name));
  }
  alter(folder);
  const server = spawn('bash', [path.join(root, 'scripts', 'serve-web.sh')],
                       {env: {...process.env, PD_WEB_DIR: folder, PD_WEB_PORT: String(port)},
                        stdio: 'ignore'});
  const address = `http://127.0.0.1:${port}/index.html`;
  for (let i = 0; i < 50; i++) {
    if (await fetch(address).then((response) => response.ok, () => false)) break;
    await sleep(100);
  }
  return {folder, address, stop: () => {
    server.kill();
    fs.rmSync(folder, {recursive: true, force: true});
  }};
}

// A new build on the server: while a second page of the game is open the new one is fetched
// beside the old one and waits, and the open pages stay wholly on their own build; once only one
// page is left, its next load runs the new build and the old cache goes.
async function newBuild(browser, root, port) {
  const copy = await serveCopy(root, port, () => {});
  try {
    const page = await openPage(browser, copy.address);
    await framesPast(page, 5);
    await workerActive(page);
    const first = await page.evaluate(() => pdBuild.version);
    const other = await openPage(browser, copy.address);
    await framesPast(other, 5);
    // Built again with another address to share: another version, the same game.
    execFileSync('python3', [path.join(root, 'web', 'package-build.py'), copy.folder,
                             'https://b.test/'], {stdio: 'ignore'});
    // Only the page in front draws frames.
    await page.bringToFront();
    await page.reload({waitUntil: 'load'});
    await framesPast(page, 5);
    const waiting = await eventually(page, async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return Boolean(registration && registration.waiting);
    });
    const during = await cachesOf(page);
    const otherVersion = await other.evaluate(() => pdBuild.version);
    check(waiting && during.version === first && otherVersion === first &&
          during.names.length === 2,
          'a new build is fetched beside the old one while the pages run the old one whole',
          JSON.stringify({waiting, first, otherVersion, during}));
    await other.close();
    await page.reload({waitUntil: 'load'});
    // The page may show the old build's first frames before it reloads into the new one.
    const second = await eventually(
        page, `window.pdPage.frames > 5 && pdBuild.version !== ${JSON.stringify(first)} &&
               pdBuild.version`);
    const after = await eventually(page, async () => {
      const names = await caches.keys();
      return names.length === 1 && names;
    });
    check(second && JSON.stringify(after) === JSON.stringify(['parcel-dash-' + second]),
          'the next load runs the new build, and only then the old one\'s cache goes',
          JSON.stringify({first, second, after}));
    await page.close();
  } finally {
    copy.stop();
  }
}

// A file on the server that is not the build's (a broken upload): the worker keeps nothing, and
// the game loads from the network and plays.
async function brokenUpload(browser, root, port) {
  const copy = await serveCopy(root, port, (folder) => {
    fs.appendFileSync(path.join(folder, 'icon-512.png'), 'not the icon');
  });
  try {
    const page = await openPage(browser, copy.address + '?trace=1');
    await framesPast(page, 20);
    await sleep(3000);
    const state = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return {active: Boolean(registration && registration.active), caches: await caches.keys()};
    });
    await touchTap(page, ...kTapToPlay);
    check(!state.active && state.caches.length === 0 && await traceHas(page, 'LevelStarted'),
          'a build whose files do not match is not kept, and the game plays from the network',
          JSON.stringify(state));
    await page.close();
  } finally {
    copy.stop();
  }
}

// A file the server does not have: the loading screen says which, and what to do.
async function missingFile(browser, root, port, resultsDir) {
  const copy = await serveCopy(root, port, (folder) => {
    for (const suffix of ['', '.gz', '.br']) fs.rmSync(path.join(folder, 'index.data' + suffix));
  });
  try {
    const page = await openPage(browser, copy.address);
    const said = await eventually(page, () => document.getElementById('loading').classList
                                                   .contains('failed') &&
                                               document.getElementById('loading-text').textContent,
                                  30000);
    await page.screenshot({path: path.join(resultsDir, 'phone-load-failed.png')});
    check(String(said).includes('could not download index.data: the server answered 404') &&
          String(said).includes('reload'),
          'a file that fails to download is named on the loading screen', String(said));
    await page.close();
  } finally {
    copy.stop();
  }
}

export async function pwaChecks(url, resultsDir, root) {
  const copyPort = Number(new URL(url).port) + 100;
  await withBrowser((browser) => loadingScreen(browser, url, resultsDir));
  await withBrowser((browser) => installAndOffline(browser, url));
  await withBrowser((browser) => shareAndRate(browser, url));
  await withBrowser((browser) => hiddenTab(browser, url));
  await withBrowser((browser) => hiddenRace(browser, url, resultsDir));
  await withBrowser((browser) => turnedPhone(browser, url, resultsDir));
  await withBrowser((browser) => newBuild(browser, root, copyPort));
  await withBrowser((browser) => brokenUpload(browser, root, copyPort));
  await withBrowser((browser) => missingFile(browser, root, copyPort, resultsDir));
}
