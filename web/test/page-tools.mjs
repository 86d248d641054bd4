// What the browser test's parts share: the checks' tally, Debian's chromium at a phone's size,
// and a finger's tap.
import puppeteer from 'puppeteer-core';
import {keepOnOwnProcessors} from './own-processors.mjs';

export const kPhone = {width: 390, height: 844, isMobile: true, hasTouch: true};
export const kPhoneAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel) Mobile Safari/537.36';
// Phone networks, as the DevTools protocol throttles them: a fair one and a slow one.
const megabits = (count) => (count * 1e6) / 8;
export const kFairNetwork = {download: megabits(9), upload: megabits(3), latency: 60};
export const kSlowNetwork = {download: megabits(1.6), upload: megabits(0.75), latency: 150};

let failures = 0, passes = 0;
export function check(ok, what, detail = '') {
  if (ok) {
    passes += 1;
    console.log(`ok   ${what}`);
  } else {
    failures += 1;
    console.log(`FAIL ${what}${detail ? '\n     ' + detail : ''}`);
  }
}

export const checkCounts = () => ({passes, failures});

export async function launch(profile) {
  // The page composited in software, as chromium does without a GPU; WebGL on its rasteriser.
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-gpu-compositing',
                '--mute-audio', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.PD_CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args, userDataDir: profile});
  keepOnOwnProcessors(browser);
  return browser;
}

// `before` runs in the page before its own scripts; `network` throttles it ({download, upload}
// in bytes a second, latency in ms: the DevTools protocol's network conditions); `waitUntil` as
// puppeteer's goto takes it; `safeArea` ({top, right, bottom, left} in CSS pixels) is a notched
// phone's env(safe-area-inset-*), through the DevTools protocol.
export async function openPage(browser, address, {scale = 1, before = null, agent = kPhoneAgent,
                                                  network = null, waitUntil = 'load',
                                                  safeArea = null} = {}) {
  const page = await browser.newPage();
  await page.emulate({viewport: {...kPhone, deviceScaleFactor: scale}, userAgent: agent});
  if (network) await page.emulateNetworkConditions(network);
  if (safeArea) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride', {insets: safeArea});
  }
  if (before) await page.evaluateOnNewDocument(before);
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await page.goto(address, {waitUntil});
  return page;
}

// A tap as a finger makes it, through the DevTools protocol.
export async function touchTap(page, x, y) {
  const session = await page.createCDPSession();
  await session.send('Input.dispatchTouchEvent',
                     {type: 'touchStart', touchPoints: [{x, y, id: 1, radiusX: 4, radiusY: 4}]});
  await new Promise((resolve) => setTimeout(resolve, 120));
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await session.detach();
}

