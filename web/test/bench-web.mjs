// Browser measurements at a phone's size in headless chromium: the first frame after navigation,
// and the frame rate through each level's script at the display's pace: the median and 99th
// percentile frame intervals and the busiest one. Run by scripts/bench-web.sh, which pins it to two cores.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, levelsArg, scaleArg] = process.argv.slice(2);
const levels = levelsArg.split(',');
const scale = Number(scaleArg);
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-bench-'));
const browser = await puppeteer.launch({executablePath: process.env.PD_CHROMIUM || '/usr/bin/chromium',
                                        headless: true, args, userDataDir: profile});
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
console.log(`phone 390x844 at device scale ${scale}`);
console.log('| level | first frame | frames | median frame | 99th percentile | busiest frame | frames under 55 fps |');
console.log('| --- | --- | --- | --- | --- | --- | --- |');
for (const level of levels) {
  const page = await browser.newPage();
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: scale, isMobile: true,
                                 hasTouch: true}, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  await page.goto(`${url}?level=${level}&script=${level}&paced=1`);
  await page.waitForFunction(() => window.pdPage && window.pdPage.ended !== null,
                             {timeout: 30 * 60 * 1000, polling: 500});
  const {first, times} = await page.evaluate(() => ({first: pdPage.firstFrameAt, times: pdPage.frameTimes}));
  // The first frames build the GPU's buffers and shaders: they are the first frame's cost.
  const intervals = times.slice(1).map((t, i) => t - times[i]).slice(10).sort((a, b) => a - b);
  const slow = intervals.filter((interval) => interval > 1000 / 55).length;
  const busiest = intervals.at(-1);
  console.log(`| ${level} | ${first.toFixed(0)} ms | ${times.length} | ${quantile(intervals, 0.5).toFixed(1)} ms | ` +
              `${quantile(intervals, 0.99).toFixed(1)} ms | ${busiest.toFixed(1)} ms | ${slow} |`);
  await page.close();
}
await browser.close();
fs.rmSync(profile, {recursive: true, force: true});
