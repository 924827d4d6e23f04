#!/usr/bin/env python3
# Takes docs/screenshots/dig-loaded-bed.png and dig-trench.png: level 1's digging scenario
# (tests/scenarios/digging/level01_dig_into_the_bed.json) replayed in the desktop game under
# xvfb-run at the scenario's own screen size, cut short after the second load has heaped up
# in the truck's bed, and after the third, when the pile's snow is gone and the trench the
# bucket cut shows in the mound.
#   python3 docs/screenshots/take_digging.py [build/release/app/constructsim]
import json, os, subprocess, sys, tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
SCENARIO = os.path.join(ROOT, "tests", "scenarios", "digging", "level01_dig_into_the_bed.json")
LOADS = "/Levels/Level1/Excavator.TriggerScript2.v"

# The excavator's work camera, for the trench moved to look down on the dig site from beside it.
CAMERA = "/Levels/Level1/Excavator/Cam"
OVER_THE_SITE = {"move": CAMERA, "position": [-5, 5.5, 2.5], "rotation": [34, 47, 0]}

def cut_after_load(doc, loads, seconds, view=None):
    # The scenario up to its check that `loads` loads are in, then `seconds` more of play.
    steps = doc["steps"]
    at = next(i for i, s in enumerate(steps) if s.get("expect") == LOADS and s.get("eq") == loads)
    return dict(doc, steps=steps[:at + 1] + ([view] if view else []) + [{"seconds": seconds}])

def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/release/app/constructsim")
    with open(SCENARIO) as f:
        doc = json.load(f)
    w, h = doc["screen"]
    with tempfile.TemporaryDirectory() as tmp:
        for name, loads, view in (("dig-loaded-bed", 2, None), ("dig-trench", 3, OVER_THE_SITE)):
            path = os.path.join(tmp, name + ".json")
            with open(path, "w") as f:
                json.dump(cut_after_load(doc, loads, 0.5, view), f)
            png = os.path.join(OUT, name + ".png")
            run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % (w, h), game, "--mute", "--fast",
                                  "--data-dir", os.path.join(tmp, "data-" + name), "--scenario", path, "--screenshot", png],
                                 cwd=ROOT, capture_output=True, text=True)
            summary = [l for l in run.stdout.splitlines() + run.stderr.splitlines() if "passed" in l or "FAIL" in l]
            print("%s: exit %d  %s" % (name, run.returncode, " | ".join(summary)))

if __name__ == "__main__":
    main()
