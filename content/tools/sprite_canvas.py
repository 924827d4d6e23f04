"""The sprite drawers' canvas: filled shapes (rounded rectangles, circles, rings and arcs,
polygons, thick lines) blended onto an RGBA picture and written as PNG. Shapes are drawn at
3x and averaged down for smooth edges. Standard library only."""
import math
import os
import struct
import zlib

SS = 3  # supersampling factor


class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w * SS, h * SS
        self.px = [list(fill) for _ in range(self.w * self.h)]

    # All coordinates in output pixels, origin top-left.
    def _blend(self, i, c):
        a = c[3] / 255.0
        p = self.px[i]
        out_a = a + p[3] / 255.0 * (1 - a)
        if out_a <= 0:
            return
        for k in range(3):
            p[k] = (c[k] * a + p[k] * (p[3] / 255.0) * (1 - a)) / out_a
        p[3] = out_a * 255

    def fill(self, inside, box, c):
        x0, y0, x1, y1 = [int(v * SS) for v in box]
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                if inside((x + 0.5) / SS, (y + 0.5) / SS):
                    self._blend(y * self.w + x, c)

    def rect(self, x0, y0, x1, y1, c, r=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(inside, (x0, y0, x1, y1), c)

    def circle(self, cx, cy, r, c, inner=0, start=None, end=None):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if d > r * r or d < inner * inner:
                return False
            if start is None:
                return True
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return start <= a <= end if start <= end else (a >= start or a <= end)
        self.fill(inside, (cx - r, cy - r, cx + r, cy + r), c)

    def poly(self, pts, c):
        def inside(x, y):
            n, hit = len(pts), False
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    hit = not hit
            return hit
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), c)

    def line(self, ax, ay, bx, by, width, c):
        dx, dy = bx - ax, by - ay
        n = math.hypot(dx, dy) or 1
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.poly([(ax + ox, ay + oy), (bx + ox, by + oy), (bx - ox, by - oy), (ax - ox, ay - oy)], c)

    def png(self, path):
        w, h = self.w // SS, self.h // SS
        rows = []
        for y in range(h):
            row = bytearray([0])
            for x in range(w):
                acc = [0.0] * 4
                for sy in range(SS):
                    for sx in range(SS):
                        p = self.px[(y * SS + sy) * self.w + x * SS + sx]
                        a = p[3]
                        acc[0] += p[0] * a
                        acc[1] += p[1] * a
                        acc[2] += p[2] * a
                        acc[3] += a
                a = acc[3] / (SS * SS)
                rgb = [acc[k] / acc[3] if acc[3] else 0 for k in range(3)]
                row += bytes([int(round(min(255, max(0, v)))) for v in rgb + [a]])
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
        data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def shade(c, k):
    return tuple(int(min(255, max(0, v * k))) for v in c[:3]) + (c[3] if len(c) > 3 else 255,)


SPRITES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sprites")


def write_all(sprites):
    """Writes each named canvas to content/sprites/<name>.png."""
    os.makedirs(SPRITES, exist_ok=True)
    for name, canvas in sprites.items():
        canvas.png(os.path.join(SPRITES, name + ".png"))
