// Keeps every thread of a browser on the processors this process was given (taskset). The
// software rasteriser behind WebGL pins its worker threads to processors 0..N-1, where N is how
// many this process may use, whichever those are: on processors 5 and 6 its threads ran on 0
// and 1, beside other work. Checked every half second, so threads made later follow too.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';

const allowed = fs.readFileSync('/proc/self/status', 'utf8').match(/^Cpus_allowed_list:\s*(\S+)/m)[1];

function descendants(root) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      parents.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch {
      // gone already
    }
  }
  const tree = new Set([String(root)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents)
      if (!tree.has(pid) && tree.has(parent)) {
        tree.add(pid);
        grew = true;
      }
  }
  return [...tree];
}

function strayThreads(pid) {
  const stray = [];
  for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
    const status = fs.readFileSync(`/proc/${pid}/task/${tid}/status`, 'utf8');
    if (status.match(/^Cpus_allowed_list:\s*(\S+)/m)[1] !== allowed) stray.push(tid);
  }
  return stray;
}

export function keepOnOwnProcessors(browser) {
  const pin = () => {
    for (const pid of descendants(browser.process().pid)) {
      try {
        for (const tid of strayThreads(pid)) execFileSync('taskset', ['-p', '-c', allowed, tid], {stdio: 'ignore'});
      } catch {
        // the process or thread ended meanwhile
      }
    }
  };
  pin();
  const timer = setInterval(pin, 500);
  timer.unref();
  return () => clearInterval(timer);
}
