// The browser build's test: Debian's chromium, headless, at a phone's size with touch. Plays
// every shipped level's script in one sitting (the progress kept in the browser from page load
// to page load), checks each outcome and each whole trace against the desktop build's sitting,
// keeps a picture of each finish, and checks the page's answers to bad input. Run by
// scripts/test-web.sh.
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {check, checkCounts, kPhone, launch, openPage, touchTap} from './page-tools.mjs';
import {pwaChecks} from './pwa-checks.mjs';
import {replayChecks} from './replay-checks.mjs';
import {describeDifference, firstDifference} from './trace-difference.mjs';

const [url, desktopGame, contentDir, resultsDir, goldenDir] = process.argv.slice(2);
const rebaseline = process.env.PD_REBASELINE_WEB === '1';
const kLevelTimeoutMs = 15 * 60 * 1000;
// The outcome of a level: what the end line says of the race.
const kOutcomeFields = ['levelState', 'currentLevelIndex', 'player', 'rival', 'error'];

// The level list as the game reads it.
function shippedLevels() {
  const listed = execFileSync(desktopGame, ['--list-levels', '--content', contentDir], {encoding: 'utf8'});
  return listed.split('\n').filter((line) => line !== '');
}

function lines(text) {
  return text.split('\n').filter((line) => line.trim() !== '').map((line) => JSON.parse(line));
}

// The desktop names content files by their place on disk, the browser by /content.
function outcome(endLine) {
  const picked = {};
  for (const field of kOutcomeFields) if (endLine && field in endLine) picked[field] = endLine[field];
  if (picked.error) picked.error = picked.error.split(contentDir).join('/content');
  return picked;
}

// The desktop's sitting: every level's script in turn on one data folder, headless, at the
// phone's screen size.
function desktopSitting(levels) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-desktop-'));
  const traces = {};
  for (const level of levels) {
    const trace = path.join(resultsDir, `${level}.desktop.jsonl`);
    try {
      execFileSync(desktopGame, ['--headless', '--window-size', `${kPhone.width}x${kPhone.height}`,
                                 '--data-dir', data, '--content', contentDir,
                                 '--script', path.join(contentDir, 'scripts', level + '.json'),
                                 '--trace', trace], {stdio: 'ignore'});
    } catch (error) {
      // A lost level still writes its trace; the comparison tells.
    }
    traces[level] = fs.readFileSync(trace, 'utf8');
  }
  fs.rmSync(data, {recursive: true, force: true});
  return traces;
}

async function waitEnded(page, timeout) {
  await page.waitForFunction(() => window.pdPage && window.pdPage.ended !== null,
                             {timeout, polling: 250});
  // The last save must reach IndexedDB before the next page load.
  await page.waitForFunction(() => !window.pdPage.persisting, {timeout: 30000, polling: 100});
  return page.evaluate(() => window.pdPage.ended);
}

const readTrace = (page) => page.evaluate(() => {
  try {
    return new TextDecoder().decode(Module.FS.readFile('/trace.jsonl'));
  } catch (error) {
    return '';
  }
});

const digest = (text) => createHash('sha256').update(text).digest('hex').slice(0, 16);

// The browser's own pins: its trace and final transforms, with the desktop sitting's trace they
// were taken beside. When the desktop's trace has moved too, the game was changed on purpose
// (its desktop pins are re-pinned by scripts/rebaseline-traces.sh): the browser's pins are then
// out of date, said but not failed, since the outcome check above still holds both builds to
// each other. When only the browser's trace moved, the browser build plays differently.
function goldenCheck(level, trace, endLine, desktopTrace) {
  const pin = `trace ${digest(trace)}\ntransforms ${endLine ? endLine.transforms : ''}\n`;
  const beside = `desktop ${digest(desktopTrace)}\n`;
  const file = path.join(goldenDir, level + '.txt');
  if (rebaseline) {
    fs.mkdirSync(goldenDir, {recursive: true});
    fs.writeFileSync(file, pin + beside);
    return;
  }
  const pinned = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  if (!pinned.endsWith(beside)) {
    console.log(`note ${level}: the game plays differently on the desktop too since the browser's ` +
                'pins were taken; re-pin them with PD_REBASELINE_WEB=1 bash scripts/test-web.sh');
    return;
  }
  check(pinned === pin + beside, `${level}: the browser's trace matches its pinned hashes`,
        `pinned ${JSON.stringify(pinned)}, now ${JSON.stringify(pin + beside)}`);
}

async function sitting(levels, desktop, summary) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-profile-'));
  const browser = await launch(profile);
  try {
    for (const level of levels) {
      const started = Date.now();
      const page = await openPage(browser, url + `?script=${level}`);
      const ended = await waitEnded(page, kLevelTimeoutMs);
      const trace = await readTrace(page);
      fs.writeFileSync(path.join(resultsDir, `${level}.browser.jsonl`), trace);
      await page.screenshot({path: path.join(resultsDir, `${level}-finish.png`)});
      const browserLines = lines(trace), desktopLines = lines(desktop[level]);
      const browserEnd = browserLines.at(-1), desktopEnd = desktopLines.at(-1);
      check(ended.code === 0, `${level}: the script plays to its end in the browser`,
            `exit code ${ended.code}: ${browserEnd && browserEnd.error}`);
      check(JSON.stringify(outcome(browserEnd)) === JSON.stringify(outcome(desktopEnd)),
            `${level}: the same outcome as the desktop build`,
            `desktop ${JSON.stringify(outcome(desktopEnd))}\n     browser ${JSON.stringify(outcome(browserEnd))}`);
      goldenCheck(level, trace, browserEnd, desktop[level]);
      // The same physics and maths on both: the whole trace, end line and transforms included.
      const difference = firstDifference(desktop[level], trace);
      const described = difference && describeDifference(level, difference);
      check(!difference, `${level}: the browser's trace is the desktop's, line for line`,
            described && described.replaceAll('\n', '\n     '));
      summary.push(`| ${level} | ${browserEnd ? browserEnd.levelState : '-'} | ` +
                   `${browserEnd ? browserEnd.frame : '-'} | ${desktopEnd ? desktopEnd.frame : '-'} | ` +
                   `${difference ? `line ${difference.line} (frame ${difference.frame}, ${difference.event})` : 'none'} | ` +
                   `${((Date.now() - started) / 1000).toFixed(0)} s |`);
      if (difference)
        fs.writeFileSync(path.join(resultsDir, `${level}.difference.txt`), described + '\n');
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

async function phoneChecks(desktopMissingError) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-phone-'));
  const browser = await launch(profile);
  try {
    // At the phone's own density: the canvas fills the portrait screen, nothing scrolls, and
    // the first tap starts the race and the sound.
    const page = await openPage(browser, url + '?trace=1', {scale: 3});
    await page.waitForFunction(() => window.pdPage.frames > 20, {timeout: 120000, polling: 100});
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const changes = window.pdPage.drawingScales;
      const gpuTimes = window.pdPage.gpuTimes;
      return {width: canvas.width, height: canvas.height, cssWidth: box.width,
              drawingScale: changes.length ? changes.at(-1).scale : 1,
              gpuTimed: gpuTimes.length > 0 && gpuTimes.every((ms) => ms >= 0 && ms < 1000),
              cssHeight: box.height, scrollHeight: document.documentElement.scrollHeight,
              touchAction: getComputedStyle(canvas).touchAction,
              audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'};
    });
    // The drawing buffer is the screen's pixels times the drawing scale, which a software GPU
    // lowers to keep up with the display.
    check(layout.cssWidth === 390 && layout.cssHeight === 844 &&
          layout.width === Math.round(1170 * layout.drawingScale) &&
          layout.height === Math.round(2532 * layout.drawingScale),
          'the canvas fills the phone screen at its pixel ratio and drawing scale',
          JSON.stringify(layout));
    check(layout.gpuTimed, 'the GPU\'s frame times are measured (timer queries)',
          JSON.stringify(layout));
    check(layout.scrollHeight <= 844 && layout.touchAction === 'none',
          'the page neither scrolls nor takes touch gestures', JSON.stringify(layout));
    await page.screenshot({path: path.join(resultsDir, 'phone-main-screen.png')});
    // "Tap to play" sits low in the middle of the main screen.
    await touchTap(page, 195, 633);
    await page.waitForFunction(
        () => new TextDecoder().decode(Module.FS.readFile('/trace.jsonl')).includes('LevelStarted'),
        {timeout: 60000, polling: 200}).catch(() => {});
    const afterTap = await page.evaluate(() => ({
      trace: new TextDecoder().decode(Module.FS.readFile('/trace.jsonl')),
      audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'}));
    check(afterTap.trace.includes('LevelStarted'), 'a finger\'s tap on "Tap to play" starts the race');
    // Headless chromium may let sound start before any tap; a phone's browser does not.
    check(afterTap.audio === 'running', 'the sound plays after the first tap',
          `before the tap ${layout.audio}, after it ${afterTap.audio}`);
    await page.screenshot({path: path.join(resultsDir, 'phone-race.png')});
    await page.close();

    // A notched phone: the page hands the game its env(safe-area-inset-*), and the pause button
    // comes down out of the notch, where a finger's tap reaches it and the game time stops.
    const notched = await openPage(browser, url + '?trace=objects',
                                   {scale: 3, safeArea: {top: 120, right: 0, bottom: 34, left: 0}});
    await notched.waitForFunction(() => window.pdPage.frames > 20, {timeout: 120000, polling: 100});
    const traceLines = () => notched.evaluate(() => new TextDecoder()
        .decode(Module.FS.readFile('/trace.jsonl')).trim().split('\n').map((l) => JSON.parse(l)));
    check((await traceLines()).some((line) => line.line === 'safe area 120,0,34,0'),
          'a notched phone\'s safe area reaches the game',
          JSON.stringify(await notched.evaluate(() => window.pdSafeArea)));
    // The runners' samples (every half second of game time) tell the race going on, or frozen.
    const sampleTimes = () => {
      const lines = new TextDecoder().decode(Module.FS.readFile('/trace.jsonl')).trim().split('\n')
          .map((line) => JSON.parse(line));
      const started = lines.find((line) => line.state === 'LevelStarted');
      return lines.filter((line) => line.type === 'positions' && started && line.t > started.t)
          .map((line) => line.t);
    };
    await touchTap(notched, 195, 640);
    const racing = await notched.waitForFunction(`(${sampleTimes})().length >= 2`,
                                                 {timeout: 60000, polling: 200})
        .then(() => true, () => false);
    // The pause button's middle: 86 and 96 reference pixels from the safe area's top left.
    await touchTap(notched, 31, 120 + 35);
    // Frozen: sixty frames drawn (a second of racing at the least) without a new sample.
    const frozen = await notched.waitForFunction(`(() => {
      const last = (${sampleTimes})().at(-1);
      const seen = window.pdFrozenSince;
      if (!seen || seen.last !== last) window.pdFrozenSince = {last, frames: window.pdPage.frames};
      return window.pdPage.frames - window.pdFrozenSince.frames >= 60;
    })()`, {timeout: 60000, polling: 200}).then(() => true, () => false);
    await notched.screenshot({path: path.join(resultsDir, 'phone-notched-pause.png')});
    check(racing && frozen, 'the pause button below the notch pauses the race',
          JSON.stringify({racing, frozen, samples: await notched.evaluate(`(${sampleTimes})()`)}));
    await notched.close();

    // No WebGL 2: a page that says so.
    const noWebGl = await openPage(browser, url, {before: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    }});
    await noWebGl.waitForFunction(() => window.pdPage && window.pdPage.ended, {timeout: 30000});
    const unsupported = await noWebGl.evaluate(() => {
      const box = document.getElementById('unsupported');
      return box.hidden ? '' : box.textContent;
    });
    check(unsupported.includes('needs WebGL 2'), 'without WebGL 2 the page says the game needs it');
    await noWebGl.screenshot({path: path.join(resultsDir, 'no-webgl2.png')});
    await noWebGl.close();

    // Storage refused, as in some private windows: the game plays and says so once.
    const noStorage = await openPage(browser, url, {before: () => {
      Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('refused', 'SecurityError'); }});
    }});
    await noStorage.waitForFunction(() => window.pdPage.frames > 20, {timeout: 120000, polling: 100});
    const notice = await noStorage.evaluate(() => ({
      shown: !document.getElementById('notice').hidden,
      text: document.getElementById('notice').textContent,
      count: document.querySelectorAll('#notice').length}));
    check(notice.shown && notice.text.includes('progress') && notice.count === 1,
          'with storage refused the game plays on and says once that progress is not kept',
          JSON.stringify(notice));
    await noStorage.close();

    // Two tabs on one storage: the first keeps the saves, the second plays without saving and
    // says so.
    const firstTab = await openPage(browser, url);
    await firstTab.waitForFunction(() => window.pdPage.frames > 20, {timeout: 120000, polling: 100});
    const secondTab = await openPage(browser, url);
    await secondTab.waitForFunction(() => window.pdPage.frames > 20, {timeout: 120000, polling: 100});
    const tabs = await Promise.all([firstTab, secondTab].map((tab) => tab.evaluate(() => ({
      holds: window.Module.pdHoldsSaves,
      told: window.pdPage.log.some((line) => line.includes('this one plays without saving'))}))));
    check(tabs[0].holds === true && !tabs[0].told && tabs[1].holds === false && tabs[1].told,
          'a second tab on the same storage plays without saving and says so', JSON.stringify(tabs));
    await secondTab.close();
    await firstTab.close();

    // A content file that cannot be read: the desktop's error text, on the page.
    const missing = await openPage(browser, url + '?script=NoSuchLevel');
    await missing.waitForFunction(() => window.pdPage.ended, {timeout: 60000, polling: 100});
    const shown = await missing.evaluate(() => document.getElementById('errors').textContent);
    const expected = desktopMissingError.replace(path.join(contentDir, 'scripts'), '/content/scripts');
    check(expected !== '' && shown.includes(expected),
          'a content file that fails to load shows the desktop\'s error text on the page',
          `desktop "${expected}", page "${shown}"`);
    await missing.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

function desktopMissingScriptError() {
  try {
    execFileSync(desktopGame, ['--headless', '--content', contentDir, '--script',
                               path.join(contentDir, 'scripts', 'NoSuchLevel.json')],
                 {stdio: ['ignore', 'ignore', 'pipe'], encoding: 'utf8'});
  } catch (error) {
    const line = String(error.stderr).split('\n').find((text) => text.startsWith('error: '));
    return line || '';
  }
  return '';
}

fs.mkdirSync(resultsDir, {recursive: true});
// PD_WEB_TEST_LEVELS=3 plays only the first three levels of the sitting, for a quick look.
const levels = shippedLevels().slice(0, Number(process.env.PD_WEB_TEST_LEVELS) || undefined);
const summary = ['| level | browser end | browser frames | desktop frames | first trace difference | time |',
                 '| --- | --- | --- | --- | --- | --- |'];
const desktop = desktopSitting(levels);
await sitting(levels, desktop, summary);
await phoneChecks(desktopMissingScriptError());
await replayChecks(url, desktopGame, contentDir, resultsDir);
await pwaChecks(url, resultsDir, path.dirname(contentDir));
fs.writeFileSync(path.join(resultsDir, 'summary.md'), summary.join('\n') + '\n');
console.log(summary.join('\n'));
const {passes, failures} = checkCounts();
console.log(`browser test: ${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
