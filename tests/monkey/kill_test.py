#!/usr/bin/env python3
"""Kills monkey runs with SIGKILL at random moments and checks that nothing flushed is lost.

usage: kill_test.py SIM KILLS [SEED]

Every run plays on the same store folder with --journal, which prints the store as opened,
then each flush as it is about to be written ("pending") and once written ("flushed"). When
a run is killed, the store the next run opens must hold every flushed value, and the one
flush that was under way at the kill either whole or not at all.
"""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time


def fail(message):
    print("kill_test: " + message, file=sys.stderr)
    sys.exit(1)


def run_and_kill(sim, folder, seed, delay):
    """Starts a monkey run, kills it `delay` seconds after it opened the store (or lets it
    end when delay is None); returns its journal lines and its exit code."""
    with tempfile.TemporaryFile() as errors:
        proc = subprocess.Popen([sim, "--monkey", "60" if delay is not None else "0", "--seed", str(seed),
                                 "--place-seconds", "0.5", "--data-dir", folder, "--journal"],
                                stdout=subprocess.PIPE, stderr=errors, text=True)
        lines = []
        opened = threading.Event()

        def read():
            for line in proc.stdout:
                lines.append(json.loads(line))
                opened.set()
            opened.set()

        reader = threading.Thread(target=read)
        reader.start()
        if delay is not None:
            if not opened.wait(120):
                proc.kill()
                fail("seed %d: the run did not open the store within 120 s" % seed)
            time.sleep(delay)
            proc.send_signal(signal.SIGKILL)
        code = proc.wait()
        reader.join()
        if delay is None or code != -signal.SIGKILL:
            errors.seek(0)
            text = errors.read().decode(errors="replace")
            if delay is not None or code != 0:
                fail("seed %d: the run ended by itself with exit code %d:\n%s" % (seed, code, text))
        return lines


def main():
    if len(sys.argv) < 3:
        fail("usage: kill_test.py SIM KILLS [SEED]")
    sim, kills = sys.argv[1], int(sys.argv[2])
    base = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    rng = random.Random(base)
    with tempfile.TemporaryDirectory() as folder:
        saved = {}  # every value flushed so far
        under_way = None  # the flush written when the last run was killed, maybe
        flushes = 0
        for i in range(kills + 1):
            last = i == kills
            seed = base + i
            lines = run_and_kill(sim, folder, seed, None if last else rng.uniform(0.0, 2.0))
            if not lines or "opened" not in lines[0]:
                fail("seed %d: the journal does not start with the opened store" % seed)
            found = lines[0]["opened"]
            whole = dict(saved, **under_way) if under_way else None
            if found != saved and found != whole:
                lost = {k: (v, found.get(k)) for k, v in (whole or saved).items() if found.get(k) != v}
                fail("seed %d (after %d kills): the store lost flushed values (key: (flushed, read)): %s"
                     % (seed, i, lost))
            saved, under_way = dict(found), None
            for entry in lines[1:]:
                if "pending" in entry:
                    under_way = entry["pending"]
                elif "flushed" in entry:
                    saved.update(under_way)
                    under_way = None
                    flushes += 1
        print("kill_test: %d kills, %d flushes seen, every flushed value read back" % (kills, flushes))


if __name__ == "__main__":
    main()
