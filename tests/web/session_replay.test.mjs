// SPDX-License-Identifier: MIT
// The page replays the recorded sessions (session_replay.mjs) and must
// show, after every step, exactly what the form gives on its recording
// view: the native session_states (ZMR_SESSION_STATES, or beside the native
// zmr-rating that tools/test-web is given, in its build's tests/support).
// The sessions: the worked examples and the hand-written ones of
// tests/support/sessions, and the random ones of seeds 1 to 200
// (ZMR_REPLAY_SEEDS="FIRST LAST" for others).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { root, sharedBrowserAndSite } from './browser.mjs';
import { kStepFailed, replaySessions } from './session_replay.mjs';

const native = process.env.ZMR_NATIVE_RATING ?? path.join(root, 'build/app/zmr-rating');
const statesProgram = process.env.ZMR_SESSION_STATES ??
  path.join(path.dirname(native), '../tests/support/session_states');
const [firstSeed, lastSeed] = (process.env.ZMR_REPLAY_SEEDS ?? '1 200').split(' ').map(Number);

// The output of a run, session by session.
function bySession(text) {
  const sessions = new Map();
  let name = null;
  for (const line of text.split('\n')) {
    if (line.startsWith('session ')) {
      name = line.slice('session '.length);
      sessions.set(name, []);
    } else if (name !== null && line !== '') {
      sessions.get(name).push(line);
    }
  }
  return sessions;
}

// Where two sessions part: the step's heading and the first line that
// differs in its block.
function firstDifference(expected, shown) {
  for (let i = 0; i < Math.max(expected.length, shown.length); i++) {
    if (expected[i] !== shown[i]) {
      let step = i;
      while (step > 0 && !(expected[step] ?? '').startsWith('step ')) step--;
      return { step: expected[step], form: expected[i], page: shown[i] };
    }
  }
  return null;
}

// Where the page differs from the desktop windows by design: it filters a
// pasted text as it filters typed keys (README), so a hand-written session
// that pastes what a filter changes parts from the form's states at that
// step, and only there is it let go. Random sessions paste only what the
// filters leave as it is.
const kByDesign = [
  { session: 'paste-full-stop', step: 'step 6 paste 14.5', why: 'a pasted full stop becomes the separator, as typed' },
  { session: 'not-a-class', step: 'step 1 paste Фрегат\\s', why: 'nothing typed, or pasted, reaches a box' },
  { session: 'box-text-and-list', step: 'step 2 paste 7', why: 'nothing typed, or pasted, reaches a box' },
];

const shared = sharedBrowserAndSite();

test('the page shows after every step of every session what the form gives',
  { skip: !existsSync(statesProgram) && `no native session_states at ${statesProgram}`, timeout: 3_600_000 },
  async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'zmr-sessions-'));
    try {
      const handWritten = path.join(root, 'tests/support/sessions');
      const files = readdirSync(handWritten).filter((f) => f.endsWith('.session')).sort()
        .map((f) => path.join(handWritten, f));
      for (let seed = firstSeed; seed <= lastSeed; seed++) {
        const file = path.join(dir, `random-${seed}.session`);
        writeFileSync(file, execFileSync(statesProgram, ['--random', String(seed)]));
        files.push(file);
      }
      const expected = execFileSync(statesProgram, files, { encoding: 'utf8', maxBuffer: 1 << 30 });
      const shown = await replaySessions(shared.browser, shared.server.url, files);
      const expectedSessions = bySession(expected);
      const shownSessions = bySession(shown);
      const differing = [];
      for (const [name, lines] of expectedSessions) {
        const difference = firstDifference(lines, shownSessions.get(name) ?? []);
        const designed = kByDesign.find((d) => d.session === name);
        const failed = difference?.page?.startsWith(kStepFailed);
        if (designed && difference?.step === designed.step && !failed) continue;
        if (designed && !difference) {
          differing.push(`${name} gives the form's states, where the page was to differ: ${designed.why}`);
        } else if (difference) {
          differing.push(`${name} at "${difference.step}": the form shows "${difference.form}", ` +
            `the page "${difference.page}"`);
        }
      }
      if (differing.length === 0) return;
      assert.fail(`${differing.length} of ${files.length} sessions differ from the form's states:\n` +
        differing.join('\n'));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });

test('a step the page cannot carry out is named with its session; the states before it and the other sessions stay',
  async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'zmr-sessions-'));
    try {
      // The second step names a separator no language here writes; the
      // session after it replays as ever.
      const broken = path.join(dir, 'broken.session');
      writeFileSync(broken, '# one step the page can take, one it cannot\nclick Hull\nseparator ;\ntype 5\n');
      const after = path.join(dir, 'after.session');
      writeFileSync(after, 'click Hold\ntype 12\n');
      const shown = bySession(await replaySessions(shared.browser, shared.server.url, [broken, after]));
      assert.deepEqual([...shown.keys()], ['broken', 'after']);
      const lines = shown.get('broken');
      assert.deepEqual(lines.filter((line) => line.startsWith('step ')), ['step 0', 'step 1 click Hull', 'step 2 separator ;']);
      assert.ok(lines.includes('focus Hull'), 'the state after the first step is kept');
      assert.match(lines.at(-1), new RegExp(`^${kStepFailed}session broken, step 2 separator ;: .*separator`));
      assert.ok(shown.get('after').includes('text Hold [12]'), `the next session: ${shown.get('after').join(' | ')}`);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
