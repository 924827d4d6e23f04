#!/usr/bin/python3
# Writes the ground textures (content/textures/NAME.png and NAME_normal.png): grass, dirt,
# gravel, snow, asphalt and the marked road. Every picture tiles: its noise is made periodic
# in the frequency domain and its features (stones, dashes) wrap across the edges, so a
# picture repeated over a site shows no seams. Run with Debian's python3 and its numpy and
# PIL (python3-numpy, python3-pil), from the project root:
#   /usr/bin/python3 content/tools/textures.py [SIZE]
# Seeds are fixed, so a rebuild writes the same pictures.
import os, sys

import numpy as np
from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "textures")
SIZE = int(sys.argv[1]) if len(sys.argv) > 1 else 512


def noise(rng, n, beta, lo=1.0, hi=None):
    """Periodic noise in 0..1 with a 1/f^beta spectrum between frequencies lo and hi."""
    white = rng.standard_normal((n, n))
    fy = np.fft.fftfreq(n)[:, None] * n
    fx = np.fft.fftfreq(n)[None, :] * n
    f = np.sqrt(fx * fx + fy * fy)
    f[0, 0] = 1.0
    gain = f ** -beta  # amplitude falls as 1/f^beta
    gain[f < lo] = 0.0
    if hi:
        gain[f > hi] = 0.0
    out = np.real(np.fft.ifft2(np.fft.fft2(white) * gain))
    out -= out.min()
    return out / max(out.max(), 1e-9)


def cells(rng, n, count):
    """Periodic Voronoi: distance to the nearest and second-nearest of `count` points, and
    the index of the nearest, on a torus (so stones wrap across the edges)."""
    pts = rng.random((count, 2)) * n
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    d1 = np.full((n, n), 1e9, np.float32)
    d2 = np.full((n, n), 1e9, np.float32)
    idx = np.zeros((n, n), np.int32)
    for k, (py, px) in enumerate(pts):
        dy = np.abs(yy - py); dy = np.minimum(dy, n - dy)
        dx = np.abs(xx - px); dx = np.minimum(dx, n - dx)
        d = np.sqrt(dx * dx + dy * dy)
        closer = d < d1
        d2 = np.where(closer, d1, np.minimum(d2, d))
        idx = np.where(closer, k, idx)
        d1 = np.where(closer, d, d1)
    return d1, d2, idx


def mix(a, b, t):
    t = t[..., None]
    return a * (1 - t) + b * t


def colour(rgb):
    return np.array(rgb, np.float32)[None, None, :] / 255.0


def save(name, rgb, height, strength):
    os.makedirs(OUT, exist_ok=True)
    img = np.clip(rgb * 255.0 + 0.5, 0, 255).astype(np.uint8)
    Image.fromarray(img, "RGB").save(os.path.join(OUT, name + ".png"), optimize=True)
    # Tangent-space normals (+y up, as glTF reads them) from the height's wrapped slopes.
    gx = (np.roll(height, -1, 1) - np.roll(height, 1, 1)) * strength
    gy = (np.roll(height, -1, 0) - np.roll(height, 1, 0)) * strength
    nz = np.ones_like(height)
    nrm = np.stack([-gx, gy, nz], -1)
    nrm /= np.linalg.norm(nrm, axis=-1, keepdims=True)
    Image.fromarray(np.clip((nrm * 0.5 + 0.5) * 255 + 0.5, 0, 255).astype(np.uint8), "RGB").save(
        os.path.join(OUT, name + "_normal.png"), optimize=True)
    print("wrote", name)


def grass(n):
    rng = np.random.default_rng(11)
    broad, mid, fine = noise(rng, n, 2.2), noise(rng, n, 1.4, 8), noise(rng, n, 0.6, 40)
    base = mix(colour((58, 92, 34)), colour((96, 128, 48)), broad)
    base = mix(base, colour((120, 140, 70)), np.clip(mid * 1.4 - 0.5, 0, 1))
    bare = np.clip((noise(rng, n, 2.0, 2) - 0.72) * 5, 0, 1)           # worn earth patches
    base = mix(base, colour((104, 84, 56)), bare * 0.8)
    base *= (0.8 + 0.4 * fine)[..., None]                               # blades
    return base, 0.5 * broad + 0.5 * fine


def dirt(n):
    rng = np.random.default_rng(12)
    broad, mid, fine = noise(rng, n, 2.2), noise(rng, n, 1.5, 6), noise(rng, n, 0.8, 50)
    base = mix(colour((92, 66, 42)), colour((130, 98, 64)), broad)
    d1, d2, idx = cells(rng, n, 400)
    size = (1.5 + 3.0 * rng.random(400))[idx] * n / 512.0
    pebble = np.clip(1.0 - d1 / size, 0, 1) * (rng.random(400)[idx] > 0.4)   # scattered pebbles
    base = mix(base, colour((150, 138, 120)), pebble * 0.7)
    ruts = np.clip((mid - 0.55) * 4, 0, 1)
    base = mix(base, colour((70, 50, 34)), ruts * 0.6)
    base *= (0.85 + 0.3 * fine)[..., None]
    return base, 0.4 * mid + 0.3 * fine + 0.6 * pebble - 0.3 * ruts


def gravel(n):
    rng = np.random.default_rng(13)
    d1, d2, idx = cells(rng, n, 700)
    tone = rng.random(700)[idx]
    stone = np.clip((d2 - d1) / 3.5, 0, 1)
    dome = np.sqrt(np.clip(1.0 - 2.0 * d1 / (d1 + d2 + 1e-6), 0, 1))   # rounded tops
    base = mix(colour((96, 94, 90)), colour((168, 162, 150)), tone)
    base *= (0.7 + 0.3 * dome)[..., None]
    base = mix(colour((52, 48, 44)), base, stone)                       # dark gaps between stones
    base *= (0.85 + 0.3 * noise(rng, n, 0.5, 60))[..., None]
    return base, dome


def snow(n):
    rng = np.random.default_rng(14)
    broad, mid = noise(rng, n, 2.4), noise(rng, n, 1.6, 6)
    base = mix(colour((212, 222, 236)), colour((246, 249, 253)), broad)
    base = mix(base, colour((190, 204, 226)), np.clip((mid - 0.6) * 3, 0, 1) * 0.5)  # blue hollows
    sparkle = (rng.random((n, n)) > 0.9985).astype(np.float32)
    base = np.minimum(base + sparkle[..., None] * 0.15, 1.0)
    return base, 0.7 * broad + 0.3 * mid


def asphalt(n, rng=None):
    rng = rng or np.random.default_rng(15)
    fine, broad = noise(rng, n, 0.3, 80), noise(rng, n, 2.0)
    base = mix(colour((40, 41, 44)), colour((64, 65, 68)), broad)
    grit = np.clip((fine - 0.6) * 3, 0, 1)
    base = mix(base, colour((110, 108, 104)), grit * 0.6)
    patches = np.clip((noise(rng, n, 2.2, 2) - 0.75) * 6, 0, 1)          # repairs, darker
    base = mix(base, colour((30, 30, 32)), patches * 0.6)
    return base, 0.6 * fine + 0.2 * broad


def road(n):
    # The marked road: one tile across a 10 m carriageway (u) and 10 m along it (v): white edge
    # lines 0.3 m in from the kerbs, a dashed centre line (3 m dash, 7 m gap per tile), worn.
    rng = np.random.default_rng(16)
    base, height = asphalt(n, rng)
    u = (np.arange(n) + 0.5) / n * 10.0
    v = (np.arange(n) + 0.5) / n * 10.0
    edge = ((np.abs(u - 0.45) < 0.075) | (np.abs(u - 9.55) < 0.075))[None, :].repeat(n, 0)
    dash = ((np.abs(u - 5.0) < 0.075)[None, :] & (((v - 1.5) % 10.0) < 3.0)[:, None])
    paint = (edge | dash).astype(np.float32)
    wear = np.clip(noise(rng, n, 1.0, 20) * 1.6 - 0.25, 0, 1)
    base = mix(base, colour((232, 232, 224)), paint * wear)
    return base, height + paint * 0.2


if __name__ == "__main__":
    for name, make in (("grass", grass), ("dirt", dirt), ("gravel", gravel), ("snow", snow),
                       ("asphalt", asphalt), ("road", road)):
        rgb, height = make(SIZE)
        save(name, rgb, height.astype(np.float32), {"gravel": 3.0, "dirt": 2.0}.get(name, 1.5))
