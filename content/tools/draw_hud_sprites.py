#!/usr/bin/env python3
"""Draws the gameplay HUD's pictures into content/sprites/ (PNG, RGBA): the pause and help
buttons, the two faces of the driving-controls toggle, the coin, the collision warning, the
minimap's frame and the camera button. Standard library only:

    python3 content/tools/draw_hud_sprites.py

Round buttons sit on a dark disc with a light rim, so they read over snow and fog as well as
over dark ground."""
import math

from sprite_canvas import Canvas, shade, write_all

WHITE = (245, 245, 245, 255)
DARK = (20, 26, 36, 255)


def round_button(fill, size=96):
    c = Canvas(size, size)
    m = size / 2
    c.circle(m, m + 1.5, m - 1, (0, 0, 0, 90))  # drop shadow
    c.circle(m, m, m - 2, (235, 240, 248, 255))
    c.circle(m, m, m - 6, fill)
    c.circle(m, m - 4, m - 12, shade(fill, 1.12), start=20, end=160)  # a light sheen on the top
    return c


def pause():
    c = round_button((32, 44, 66, 235))
    for x in (33, 53):
        c.rect(x, 28, x + 10, 68, WHITE, r=3)
    return c


def help_sign():
    c = round_button((40, 110, 210, 240))
    # The question mark: a hook (an arc open at the lower left), a stem and a dot.
    c.circle(48, 38, 17, WHITE, inner=9, start=300, end=180)
    c.line(53, 52, 48, 58, 8, WHITE)
    c.rect(44, 56, 52, 64, WHITE, r=2)
    c.circle(48, 74, 5.5, WHITE)
    return c


def wheel(c, cx, cy, r, col):
    c.circle(cx, cy, r, col, inner=r - 7)
    # A wide hub on a crossbar with one spoke down, as a car's wheel is seen from the seat.
    c.line(cx - r + 4, cy - 2, cx + r - 4, cy - 2, 6, col)
    c.line(cx, cy, cx, cy + r - 4, 7, col)
    c.rect(cx - 10, cy - 8, cx + 10, cy + 7, col, r=5)


def controls_shown():
    # The driving controls are on screen: a bright steering wheel on green.
    c = round_button((40, 150, 70, 240))
    wheel(c, 48, 48, 27, WHITE)
    return c


def controls_hidden():
    # The driving controls are hidden: the wheel greyed and struck through; a tap brings it back.
    c = round_button((70, 74, 82, 235))
    wheel(c, 48, 48, 27, (160, 164, 172, 255))
    c.line(24, 72, 72, 24, 11, (235, 240, 248, 255))
    c.line(24, 72, 72, 24, 7, (220, 50, 40, 255))
    return c


def coin():
    c = Canvas(64, 64)
    c.circle(32, 33, 30, (0, 0, 0, 80))
    c.circle(32, 32, 29, (170, 110, 10, 255))
    c.circle(32, 32, 25, (255, 200, 40, 255))
    c.circle(32, 32, 19, (225, 160, 20, 255), inner=16)
    star = []
    for k in range(10):
        t = math.radians(90 + 36 * k)
        r = 12 if k % 2 == 0 else 5
        star.append((32 + r * math.cos(t), 33 - r * math.sin(t)))
    c.poly(star, (255, 240, 170, 255))
    c.circle(24, 22, 5, (255, 250, 220, 160))  # glint
    return c


def collision():
    # A warning sign: a rounded triangle with an exclamation mark.
    c = Canvas(64, 64)
    tri = [(32, 5), (61, 57), (3, 57)]
    c.poly([(x, y + 2) for x, y in tri], (0, 0, 0, 90))
    c.poly(tri, (120, 20, 15, 255))
    c.poly([(32, 13), (54, 52), (10, 52)], (250, 190, 30, 255))
    c.rect(29, 24, 35, 41, DARK, r=2)
    c.circle(32, 46, 3.5, DARK)
    return c


def minimap_frame(size=220, border=10, r=18):
    # A square frame around the map view: dark outside, a light inner edge, see-through within.
    c = Canvas(size, size)

    def hole(x, y, inset):
        lo, hi = inset, size - inset
        if not (lo <= x <= hi and lo <= y <= hi):
            return False
        cx, cy = min(max(x, lo + r), hi - r), min(max(y, lo + r), hi - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    c.fill(lambda x, y: not hole(x, y, border), (0, 0, size, size), (22, 30, 44, 235))
    c.fill(lambda x, y: hole(x, y, border) and not hole(x, y, border + 3), (0, 0, size, size), (230, 236, 245, 255))
    c.poly([(size / 2, 1), (size / 2 + 9, border + 1), (size / 2 - 9, border + 1)], (230, 70, 55, 255))  # north
    return c


def camera():
    c = round_button((32, 44, 66, 235))
    c.rect(22, 34, 74, 68, WHITE, r=6)
    c.rect(36, 27, 56, 36, WHITE, r=3)
    c.circle(48, 51, 13, (32, 44, 66, 255))
    c.circle(48, 51, 9, (120, 170, 230, 255))
    c.circle(45, 48, 3, (230, 240, 255, 255))
    c.rect(64, 38, 70, 42, (250, 200, 60, 255), r=1)
    return c


def main():
    write_all({"hud-pause": pause(), "hud-help": help_sign(), "hud-controls-shown": controls_shown(),
               "hud-controls-hidden": controls_hidden(), "hud-coin": coin(), "hud-collision": collision(),
               "hud-minimap-frame": minimap_frame(), "hud-camera": camera()})


if __name__ == "__main__":
    main()
