// How long the browser build takes to load at a phone's size in headless chromium: cold (a new
// profile, nothing cached) on a fair and on a slow phone network as the DevTools protocol
// throttles them, when the title first shows and when the game's first frame is drawn; and the
// second visit, served by the service worker from its cache. Run by scripts/bench-web.sh.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {kFairNetwork, kSlowNetwork, launch, openPage} from './page-tools.mjs';

const [url, runsArg] = process.argv.slice(2);
const runs = Number(runsArg) || 3;
const kNetworks = [['9 Mbit/s, 60 ms', kFairNetwork], ['1.6 Mbit/s, 150 ms', kSlowNetwork]];

// The title is the page's first content: its first contentful paint. On the way to the first
// frame: the game's code compiled, and the game started (its content read, its first scene
// built) with its frames to come.
async function timings(page) {
  await page.waitForFunction(() => window.pdPage && window.pdPage.frames > 0,
                             {timeout: 120000, polling: 20});
  return page.evaluate(() => {
    const paint = performance.getEntriesByName('first-contentful-paint')[0];
    const compiled = performance.getEntriesByName('pd-wasm-compiled')[0];
    return {title: paint ? paint.startTime : NaN, compiled: compiled ? compiled.startTime : NaN,
            started: window.pdPage.startedAt, frame: window.pdPage.firstFrameAt};
  });
}

async function visits(network) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pd-web-load-'));
  const browser = await launch(profile);
  try {
    const cold = await openPage(browser, url, {network, waitUntil: 'domcontentloaded'});
    const first = await timings(cold);
    await cold.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.active && registration.active.state === 'activated';
    }, {timeout: 120000, polling: 250});
    await cold.close();
    const cached = await openPage(browser, url, {network, waitUntil: 'domcontentloaded'});
    const second = await timings(cached);
    await cached.close();
    return {first, second};
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (values) => `${median(values).toFixed(0)} ms (${values.map((v) => v.toFixed(0)).join(', ')})`;
console.log(`loading at 390x844, ${runs} cold runs each: median (each run)`);
console.log('| network | title shown | first frame | second visit: title | second visit: first frame |');
console.log('| --- | --- | --- | --- | --- |');
const seconds = [];
for (const [name, network] of kNetworks) {
  const results = [];
  for (let run = 0; run < runs; run++) results.push(await visits(network));
  console.log(`| ${name} | ${ms(results.map((r) => r.first.title))} | ${ms(results.map((r) => r.first.frame))} | ` +
              `${ms(results.map((r) => r.second.title))} | ${ms(results.map((r) => r.second.frame))} |`);
  seconds.push([name, results.map((r) => r.second)]);
}
console.log('\nthe second visit on its way to the first frame, from the page\'s start: median (each run)');
console.log('| network | game compiled | game started | first frame |');
console.log('| --- | --- | --- | --- |');
for (const [name, second] of seconds)
  console.log(`| ${name} | ${ms(second.map((s) => s.compiled))} | ${ms(second.map((s) => s.started))} | ` +
              `${ms(second.map((s) => s.frame))} |`);
