// Browser measurements at a phone's size in headless chromium: the first frame after navigation,
// and the frame rate through each level's script at the display's pace. A frame's interval is the
// time between the display frames two game frames began in: 16.7 ms at 60 fps, a multiple of it
// when the display went by without a new frame (a missed frame). The work is the time from a
// display frame's start to the end of the game's frame in it; the GPU time, what the GPU spent on
// the frame's drawing (timer queries). Run by scripts/bench-web.sh, which
// pins it to two cores.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import {keepOnOwnProcessors} from './own-processors.mjs';

const [url, levelsArg, scaleArg] = process.argv.slice(2);
const levels = levelsArg.split(',');
const scale = Number(scaleArg);
// No GPU here: chromium composites the page in software, as it does on a machine without one,
// and WebGL alone runs on its software rasteriser.
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu-compositing',
              '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-bench-'));
const browser = await puppeteer.launch({executablePath: process.env.PD_CHROMIUM || '/usr/bin/chromium',
                                        headless: true, args, userDataDir: profile});
keepOnOwnProcessors(browser);
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
// The share of the device's pixels drawn at the end, and the changes on the way (at frame: scale;
// frame 0 is where the page started, from the visit before). Scripted runs draw at full resolution.
const drawingScale = (changes) => {
  if (changes.length === 0) return 'full';
  const path = changes.map(({frame, scale}) => `${frame}: ${scale.toFixed(2)}`).join(', ');
  return `${changes.at(-1).scale.toFixed(2)} (${path})`;
};
const ms = (value) => `${value.toFixed(1)} ms`;
console.log(`phone 390x844 at device scale ${scale}`);
console.log('| level | first frame | frames | median interval | 99th percentile | longest interval | ' +
            'missed frames | median work | busiest work | GPU time median / p99 | drawing scale |');
console.log('| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |');
for (const level of levels) {
  const page = await browser.newPage();
  await page.emulate({viewport: {width: 390, height: 844, deviceScaleFactor: scale, isMobile: true,
                                 hasTouch: true}, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  await page.goto(`${url}?level=${level}&script=${level}&paced=1`);
  await page.waitForFunction(() => window.pdPage && window.pdPage.ended !== null,
                             {timeout: 30 * 60 * 1000, polling: 500});
  const {first, starts, ends, scales, gpu} = await page.evaluate(
      () => ({first: pdPage.firstFrameAt, starts: pdPage.frameStarts, ends: pdPage.frameTimes,
              scales: pdPage.drawingScales, gpu: pdPage.gpuTimes}));
  // The first frames build the GPU's buffers and shaders: they are the first frame's cost.
  const skip = 10;
  const intervals = starts.slice(1).map((t, i) => t - starts[i]).slice(skip).sort((a, b) => a - b);
  const work = ends.map((t, i) => t - starts[i]).slice(skip).sort((a, b) => a - b);
  const gpuTimes = gpu.slice(skip).sort((a, b) => a - b);
  const gpuColumn = gpuTimes.length ?
      `${ms(quantile(gpuTimes, 0.5))} / ${ms(quantile(gpuTimes, 0.99))}` : 'not offered';
  const display = quantile(intervals, 0.5);
  const missed = intervals.reduce((sum, interval) => sum + Math.round(interval / display) - 1, 0);
  console.log(`| ${level} | ${first.toFixed(0)} ms | ${starts.length} | ${ms(display)} | ` +
              `${ms(quantile(intervals, 0.99))} | ${ms(intervals.at(-1))} | ${missed} | ` +
              `${ms(quantile(work, 0.5))} | ${ms(work.at(-1))} | ${gpuColumn} | ${drawingScale(scales)} |`);
  await page.close();
}
await browser.close();
fs.rmSync(profile, {recursive: true, force: true});
