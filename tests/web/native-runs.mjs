// The seeded runs both the browser tests play, and the native game's traces of the same flags
// that the browsers' traces must equal, line for line.

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The page's address for the game's flags: {level: 1, trace: ''} gives "?level=1&trace".
export function queryOf(flags) {
  return '?' + Object.entries(flags).map(([name, value]) => (value === '' ? name : `${name}=${value}`)).join('&');
}

// A short name for a run, for messages and file names: "level1-seed3", "endless-seed5".
export function runName(flags) {
  return ('endless' in flags ? 'endless' : `level${flags.level}`) + `-seed${flags.seed}`;
}

// The native game's trace of a headless run with `flags`.
export function nativeTrace(game, flags) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'aeloria-native-'));
  try {
    const file = path.join(folder, 'trace.jsonl');
    const args = Object.entries(flags).filter(([name]) => name !== 'trace')
        .map(([name, value]) => (value === '' ? `--${name}` : `--${name}=${value}`));
    execFileSync(game, ['--headless', '--size', '108x192', ...args, '--data-dir', path.join(folder, 'data'),
                        '--trace', file],
                 {stdio: 'ignore', env: {...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy'}});
    return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line);
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

export function describeDifference(difference) {
  return `line ${difference.line} differs:\n  browser ${difference.browser}\n  native  ${difference.native}`;
}

// The first line where two traces part, or null when they are the same.
export function firstDifference(browserLines, nativeLines) {
  const count = Math.max(browserLines.length, nativeLines.length);
  for (let i = 0; i < count; ++i) {
    if (browserLines[i] !== nativeLines[i]) {
      return {line: i + 1, browser: browserLines[i] ?? '(trace ended)', native: nativeLines[i] ?? '(trace ended)'};
    }
  }
  return null;
}
