// A difference put in by hand into a browser trace is found, and named by level, line, frame
// and event. Run by scripts/test-web.sh before the browser starts (node --test).
import assert from 'node:assert/strict';
import test from 'node:test';
import {describeDifference, firstDifference} from './trace-difference.mjs';

const desktop = [
  '{"t":0.0,"frame":0,"type":"sceneLoaded","scene":"Level2"}',
  '{"t":0.1,"frame":6,"type":"levelState","state":"LevelStarted"}',
  '{"t":17.766668,"frame":1066,"type":"log","line":"(-1.58, 2.70, 65.55)"}',
  '{"t":28.750001,"frame":1725,"type":"end","levelState":"LevelCompleted","transforms":"dd559516d8d277a0"}',
  ''].join('\n');

test('the same trace has no difference', () => {
  assert.equal(firstDifference(desktop, desktop), null);
});

test('an injected difference is named by level, line, frame and event', () => {
  const cases = [
    // a float one step off on the browser
    {browser: desktop.replace('2.70', '2.71'), line: 3, frame: 1066, event: 'log'},
    // only the end line's transforms hash
    {browser: desktop.replace('dd559516d8d277a0', 'dd559516d8d277a1'), line: 4, frame: 1725,
     event: 'end'},
    // a browser trace cut short: the desktop's line is named against "(none)"
    {browser: desktop.split('\n').slice(0, 2).join('\n'), line: 3, frame: 1066, event: 'log'},
  ];
  for (const {browser, line, frame, event} of cases) {
    const difference = firstDifference(desktop, browser);
    assert.deepEqual([difference.line, difference.frame, difference.event], [line, frame, event]);
    const [title, desktopLine, browserLine] = describeDifference('Level2', difference).split('\n');
    assert.equal(title, `Level2: first different line ${line} (frame ${frame}, ${event})`);
    assert.equal(desktopLine, 'desktop: ' + desktop.split('\n')[line - 1]);
    assert.equal(browserLine, 'browser: ' + (browser.split('\n')[line - 1] || '(none)'));
  }
});
