// The browser's half of the determinism bench: each level played fresh in a page of its own, and
// after each other level in one page (?levels=OTHER,LEVEL), every page on a fresh profile so no
// progress carries over. Writes each page's trace into a folder as LEVEL.jsonl (fresh) and
// LEVEL.after.OTHER.jsonl, for build/bench/bench_Determinism --traces to compare. Run by
// bench/determinism-web.sh, which may share the levels to play among several of these at once
// (the optional fourth argument: the levels this one plays fresh and after every other).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {launch, openPage} from './page-tools.mjs';

const [url, outDir, levelsArg, ownArg] = process.argv.slice(2);
const levels = levelsArg.split(',');
const ownLevels = ownArg ? ownArg.split(',') : levels;
const kPageTimeoutMs = 20 * 60 * 1000;

async function playSitting(browser, sitting, file) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, `${url}?levels=${sitting.join(',')}`);
    await page.waitForFunction(() => window.pdPage && window.pdPage.ended !== null,
                               {timeout: kPageTimeoutMs, polling: 250});
    const trace = await page.evaluate(() => {
      try {
        return new TextDecoder().decode(Module.FS.readFile('/trace.jsonl'));
      } catch (error) {
        return '';
      }
    });
    fs.writeFileSync(path.join(outDir, file), trace);
  } finally {
    await context.close();
  }
}

fs.mkdirSync(outDir, {recursive: true});
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-determinism-'));
const browser = await launch(profile);
try {
  for (const level of ownLevels) {
    const started = Date.now();
    await playSitting(browser, [level], `${level}.jsonl`);
    for (const before of levels)
      if (before !== level) await playSitting(browser, [before, level], `${level}.after.${before}.jsonl`);
    console.log(`${level}: fresh and after ${levels.length - 1} others in ` +
                `${((Date.now() - started) / 1000).toFixed(0)} s`);
  }
} finally {
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
