#!/usr/bin/env python3
# Takes docs/screenshots/yard-*.png: the yard (scene 2) with every machine owned, driven from
# each of its three machines in turn (chosen as "selectedcar"), standing at the depot, the
# backhoe loader at work and its pause panel, in the desktop game under
# xvfb-run at 1280 x 720 (Mesa's software renderer). Prints, per picture, the share of its
# commonest exact colour, which stays under 40% when nothing whites the view out, and writes
# each picture with its image data deflated at zlib's best.
#   python3 docs/screenshots/take_yard.py [build/dev/app/constructsim]
import json, os, struct, subprocess, sys, tempfile, zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "docs", "screenshots")
SCREEN = [1280, 720]
MACHINES = [(0, "backhoe"), (1, "excavator"), (2, "truck")]

def scenario(vehicle, extra):
    return {"name": "the yard on vehicle %d, for its screenshot" % vehicle, "seed": 1, "screen": SCREEN,
            "prefs": {"vehiclebuy1": 1, "vehiclebuy2": 1, "selectedcar": vehicle, "sound": 0, "music": 0}, "start": 2,
            "steps": [{"frames": 2}, {"expect": "YardController.Driven", "eq": vehicle},
                      {"seconds": 3}] + extra}

def recompress(png):
    """The same pixels with the image data deflated at zlib's best, so a picture stays small."""
    with open(png, "rb") as f: data = f.read()
    chunks, i, image = [], 8, b""
    while i < len(data):
        n = struct.unpack(">I", data[i:i + 4])[0]
        kind, body = data[i + 4:i + 8], data[i + 8:i + 8 + n]
        if kind == b"IDAT": image += body
        else: chunks.append((kind, body))
        i += 12 + n
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    out = data[:8]
    for kind, body in chunks:
        if kind == b"IEND": out += chunk(b"IDAT", zlib.compress(zlib.decompress(image), 9))
        out += chunk(kind, body)
    with open(png, "wb") as f: f.write(out)

def commonest_share(png):
    try:
        from PIL import Image  # Debian's python3-pil
    except ImportError:
        return float("nan")
    im = Image.open(png).convert("RGB")
    counts = im.getcolors(im.width * im.height)
    return max(c for c, _ in counts) / (im.width * im.height)

def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/dev/app/constructsim")
    shots = [(v, "yard-" + name, []) for v, name in MACHINES]
    # The backhoe loader's arm raised on the controller's stick, then the pause panel.
    shots.append((0, "yard-backhoe-working", [{"pad": {"leftStick": [0, -1]}}, {"seconds": 1.5}, {"pad": None},
                                              {"keys": {"H": "down"}}, {"frames": 2}, {"keys": {"H": "up"}}, {"frames": 2}]))
    shots.append((0, "yard-paused", [{"keys": {"Escape": "down"}}, {"frames": 2}, {"keys": {"Escape": "up"}}, {"frames": 2}]))
    with tempfile.TemporaryDirectory() as tmp:
        for k, (vehicle, name, extra) in enumerate(shots):
            path = os.path.join(tmp, name + ".json")
            with open(path, "w") as f: json.dump(scenario(vehicle, extra), f)
            png = os.path.join(OUT, name + ".png")
            run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 %dx%dx24" % tuple(SCREEN), game, "--mute", "--fast",
                                  "--data-dir", os.path.join(tmp, "data%d" % k), "--scenario", path, "--screenshot", png],
                                 cwd=ROOT, capture_output=True, text=True, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            summary = [l for l in run.stdout.splitlines() + run.stderr.splitlines() if "passed" in l or "FAIL" in l]
            if os.path.exists(png): recompress(png)
            share = commonest_share(png) if os.path.exists(png) else float("nan")
            print("%s: exit %d, commonest colour %.1f%%  %s" % (name, run.returncode, 100 * share, " | ".join(summary)))

if __name__ == "__main__":
    main()
