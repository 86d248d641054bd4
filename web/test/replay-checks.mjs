// The browser's recordings: a sitting played with ?record=1 is kept on the device, the pause
// panel's "Save replay" hands it over, and the desktop replays it to every digest.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {check, launch, openPage, touchTap} from './page-tools.mjs';

export async function replayChecks(url, desktopGame, contentDir, resultsDir) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-replay-'));
  const browser = await launch(profile);
  try {
    const page = await openPage(browser, url + '?record=1');
    await page.waitForFunction(() => window.pdPage.frames > 20, {timeout: 120000, polling: 100});
    await touchTap(page, 195, 633);  // "Tap to play"
    const started = await page.evaluate(() => window.pdPage.frames);
    await page.waitForFunction((from) => window.pdPage.frames > from + 180, {timeout: 120000},
                               started);
    await page.keyboard.press('Escape');  // the pause panel
    await page.waitForFunction((from) => window.pdPage.frames > from + 200, {timeout: 60000},
                               started);
    await page.screenshot({path: path.join(resultsDir, 'pause-save-replay.png')});
    await touchTap(page, 195, 743);  // "Save replay", low on the pause panel
    await page.waitForFunction(() => window.pdPage.savedReplay, {timeout: 30000, polling: 100})
        .catch(() => {});
    const sitting = await page.evaluate(() => window.pdPage.savedReplay || '');
    check(sitting.startsWith('{"recording":1') && sitting.endsWith('{"end":true}\n'),
          'the pause panel\'s "Save replay" hands over the sitting so far',
          sitting.slice(0, 200));
    const file = path.join(resultsDir, 'browser-sitting.jsonl');
    fs.writeFileSync(file, sitting);
    let told = '';
    try {
      // Another build's packaging of the same content is told, not a difference of play.
      execFileSync(desktopGame, ['--headless', '--content', contentDir, '--replay', file,
                                 '--replay-anyway'], {stdio: ['ignore', 'ignore', 'pipe'],
                                                      encoding: 'utf8'});
    } catch (error) {
      told = String(error.stderr) || 'exit ' + error.status;
    }
    check(sitting !== '' && !told.includes('differs'),
          'the browser\'s sitting replays on the desktop to every digest', told.slice(0, 400));
    await page.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}
