// Where the browser's trace of a level first leaves the desktop's: the line, and the frame and
// kind of that line (from the desktop's side when it has one), so a report names where to look.
export function firstDifference(desktop, browser) {
  const a = desktop.split('\n'), b = browser.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] === b[i]) continue;
    const shown = a[i] || b[i];
    let frame = '?', event = '?';
    try {
      ({frame, type: event} = JSON.parse(shown));
    } catch (error) {
      event = 'not JSON';
    }
    return {line: i + 1, frame, event, desktop: a[i] || '(none)', browser: b[i] || '(none)'};
  }
  return null;
}

// "Level3: first different line 17 (frame 1066, log)" and both lines.
export function describeDifference(level, difference) {
  return `${level}: first different line ${difference.line} ` +
         `(frame ${difference.frame}, ${difference.event})\n` +
         `desktop: ${difference.desktop}\nbrowser: ${difference.browser}`;
}
