#!/usr/bin/env python3
# Takes docs/screenshots/levelNN.png: each level opened from the menu's level page, its
# objective started, then a few seconds of play, in the desktop game under xvfb-run at
# 1280 x 720 (Mesa's software renderer). Prints, per picture, the share of its commonest exact
# colour, which stays under 40% when nothing whites the view out.
#   python3 docs/screenshots/take_levels.py [build/release/app/constructsim] [LEVEL ...]
import json, os, subprocess, sys, tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
SCREEN = [1280, 720]

def scenario(level):
    eq = lambda sel, v: {"expect": sel, "eq": v}
    return {"name": "level %d in play, for its screenshot" % level, "seed": 1, "screen": SCREEN,
            "prefs": {"Levelunlocked": level, "coins": 50, "sound": 0, "music": 0}, "start": 0,
            "steps": [{"frames": 1}, {"press": "/Canvas/MainPage/Play"}, {"press": "/Canvas/LevelPage/Levels/L%d" % level},
                      {"frames": 2}, eq("scene", 1),
                      {"until": "/HUD/Objective/Start.shown", "eq": True, "within": 15},
                      {"press": "/HUD/Objective/Start"}, {"seconds": 3}, eq("GameController::timestart", True)]}

def commonest_share(png):
    from PIL import Image  # Debian's python3-pil
    im = Image.open(png).convert("RGB")
    counts = im.getcolors(im.width * im.height)
    return max(c for c, _ in counts) / (im.width * im.height)

def main():
    args = sys.argv[1:]
    game = args.pop(0) if args and not args[0].isdigit() else os.path.join(ROOT, "build/release/app/constructsim")
    levels = [int(a) for a in args] or list(range(20))
    with tempfile.TemporaryDirectory() as tmp:
        for level in levels:
            path = os.path.join(tmp, "level%02d.json" % level)
            with open(path, "w") as f: json.dump(scenario(level), f)
            png = os.path.join(OUT, "level%02d.png" % level)
            run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % tuple(SCREEN), game, "--mute", "--fast",
                                  "--data-dir", os.path.join(tmp, "data%d" % level), "--scenario", path, "--screenshot", png],
                                 cwd=ROOT, capture_output=True, text=True, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            summary = [l for l in run.stdout.splitlines() + run.stderr.splitlines() if "passed" in l or "FAIL" in l]
            share = commonest_share(png) if os.path.exists(png) else float("nan")
            print("level %2d: exit %d, commonest colour %.1f%%  %s" % (level, run.returncode, 100 * share, " | ".join(summary)))

if __name__ == "__main__":
    main()
