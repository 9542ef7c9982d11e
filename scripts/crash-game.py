#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it plays and saves,
and checks after every kill that the saved progress survived.

    python3 scripts/crash-game.py [--runs 1000] [--game build/src/plankwalk] [--seed N]

--runs counts kills: a run that ends on its own before its kill is checked the
same way and does not count.

Each run starts `plankwalk --headless --data-dir D --autoplay N` on the data folder
the previous run was killed on (a fresh folder every --campaign runs), kills it
after a random pause (every other run: just after the game queued a write, so
that many kills land mid-save), and then checks:
  - the store passes PRAGMA integrity_check;
  - it holds a prefix of the run's writes in the order they were made: the store
    traces every write it queues, begins and commits (PLANKWALK_STORE_TRACE), and
    the values found must be the state after the first m writes for some m no
    smaller than the last write reported committed;
  - every record is complete JSON, and the game itself reads them whole: a short
    start on the folder logs no "cannot be read" and no "repaired" line.
A kill "landed mid-save" when the trace shows a write begun and not committed, or
writes queued and not yet begun. Exits non-zero on the first failed check.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

RECORDS = ("UserData", "SettingData", "SaveGameData")
BAD_LINES = ("cannot be read", "repaired")


def fnv1a(data: bytes) -> str:
    h = 1469598103934665603
    for b in data:
        h ^= b
        h = (h * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def read_store(folder):
    """key -> value of the store, after its integrity check; raises on damage."""
    db = sqlite3.connect(os.path.join(folder, "store.sqlite3"))
    try:
        check = db.execute("PRAGMA integrity_check").fetchall()
        if check != [("ok",)]:
            raise AssertionError("integrity_check: %r" % (check,))
        # A kill before the game's first commit leaves a store without its table yet.
        if not db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'").fetchall():
            return {}
        return dict(db.execute("SELECT key, value FROM kv").fetchall())
    finally:
        db.close()


def read_trace(path):
    writes, begun, committed, failed = [], set(), set(), set()
    if os.path.exists(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if not line.endswith("\n"):
                    break  # cut by the kill
                parts = line.split()
                if parts[0] == "q" and len(parts) == 5:
                    writes.append((int(parts[1]), parts[2], parts[4]))
                elif parts[0] in "bcf" and len(parts) == 2:
                    {"b": begun, "c": committed, "f": failed}[parts[0]].add(int(parts[1]))
    return writes, begun, committed, failed


def prefix_kept(before, writes, after, committed):
    """The m for which `before` with the first m writes applied is `after`, or None.
    States map key -> value hash."""
    state = dict(before)
    lowest = max(committed, default=0)
    found = 0 if state == after and lowest == 0 else None
    for i, (seq, key, digest) in enumerate(writes, start=1):
        if digest == "-":
            state.pop(key, None)
        else:
            state[key] = digest
        if state == after and seq >= lowest:
            found = i
    return found


def wait_for_save(process, trace, nth, then):
    """Returns `then` seconds after the game queued its nth write (or ended): aims
    the kill at a save, where a random moment seldom lands (a commit is well
    under a millisecond, a save comes every second or so)."""
    deadline = time.monotonic() + 10
    while process.poll() is None and time.monotonic() < deadline:
        try:
            with open(trace, "rb") as f:
                if f.read().count(b"\nq ") + 1 >= nth:
                    break
        except FileNotFoundError:
            pass
        time.sleep(0.0002)
    time.sleep(then)


def hashes(values):
    return {k: fnv1a(v.encode("utf-8")) for k, v in values.items()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--game", default=os.path.join(here, "..", "build", "src", "plankwalk"))
    parser.add_argument("--levels", type=int, default=8, help="levels each run is asked to play")
    parser.add_argument("--campaign", type=int, default=10, help="runs on one data folder before a fresh one")
    parser.add_argument("--max-pause", type=float, default=0.6, help="longest pause before the kill, seconds")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    game = os.path.abspath(args.game)
    work = tempfile.mkdtemp(prefix="plankwalk-crash-")
    env = dict(os.environ)
    figures = dict(mid_save=0, kills=0, finished=0, mid_commit=0, queued=0, intact=0, complete=0, writes=0, lost=0)
    started = time.monotonic()
    folder, before = None, {}
    try:
        run = -1
        while figures["kills"] < args.runs:
            run += 1
            if run % args.campaign == 0:
                if folder:
                    shutil.rmtree(folder, ignore_errors=True)
                folder = os.path.join(work, "data-%d" % run)
                os.makedirs(folder)
                before = {}
            trace = os.path.join(work, "trace")
            if os.path.exists(trace):
                os.remove(trace)
            env["PLANKWALK_STORE_TRACE"] = trace
            game_run = subprocess.Popen(
                [game, "--headless", "--data-dir", folder, "--autoplay", str(args.levels)],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
            if run % 2 == 0:
                time.sleep(rng.uniform(0.0, args.max_pause))
            else:
                wait_for_save(game_run, trace, rng.randint(1, 25), rng.uniform(0.0, 0.0006))
            if game_run.poll() is None:
                game_run.send_signal(signal.SIGKILL)
                figures["kills"] += 1
            else:
                figures["finished"] += 1
            code = game_run.wait()
            writes, begun, committed, failed = read_trace(trace)
            if failed:
                raise AssertionError("run %d: the store reported failed writes %s" % (run, sorted(failed)))
            where = "run %d (seed %d, folder %s)" % (run, seed, folder)
            if not os.path.exists(os.path.join(folder, "store.sqlite3")):
                if writes and committed:
                    raise AssertionError("%s: committed writes but no store file" % where)
                figures["intact"] += 1
                figures["complete"] += 1
                continue
            after = hashes(read_store(folder))
            figures["intact"] += 1
            kept = prefix_kept(hashes(before), writes, after, committed)
            if kept is None:
                raise AssertionError("%s: the store is not the state after any prefix of the writes "
                                     "(%d queued, last committed %s)" % (where, len(writes), max(committed, default=0)))
            if code == -signal.SIGKILL:
                in_flight = any(seq in begun and seq not in committed for seq, _, _ in writes)
                unwritten = kept < len(writes)
                figures["mid_commit"] += 1 if in_flight else 0
                figures["queued"] += 1 if unwritten else 0
                figures["mid_save"] += 1 if in_flight or unwritten else 0
            figures["writes"] += len(writes)
            figures["lost"] += len(writes) - kept

            # The game reads every record whole.
            log_path = os.path.join(folder, "plankwalk.log")
            check = subprocess.run([game, "--headless", "--data-dir", folder, "--frames", "2"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                   env={k: v for k, v in env.items() if k != "PLANKWALK_STORE_TRACE"})
            log = check.stderr
            if os.path.exists(log_path):
                with open(log_path, encoding="utf-8", errors="replace") as f:
                    log += f.read()
            bad = [line for line in log.splitlines() if any(b in line for b in BAD_LINES)]
            if check.returncode != 0 or bad:
                raise AssertionError("%s: the game did not read its records whole (exit %d): %s"
                                     % (where, check.returncode, bad[:3]))
            values = read_store(folder)
            for key in RECORDS:
                if key in values:
                    json.loads(values[key])
            figures["complete"] += 1
            before = values
    finally:
        shutil.rmtree(work, ignore_errors=True)
    seconds = time.monotonic() - started
    print("crash-game: %d runs in %.0f s (seed %d): %d kills (%d more runs ended before their kill), "
          "%d kills landed mid-save (%d with a commit in flight, %d with queued writes unwritten; "
          "%d of %d traced writes lost to kills), %d stores intact, %d with every record complete"
          % (run + 1, seconds, seed, figures["kills"], figures["finished"],
             figures["mid_save"], figures["mid_commit"],
             figures["queued"], figures["lost"], figures["writes"], figures["intact"], figures["complete"]))


if __name__ == "__main__":
    try:
        main()
    except AssertionError as failure:
        print("crash-game: FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)
