#!/usr/bin/env python3
"""Draws the main menu's pictures into content/sprites/ (PNG, RGBA): the level tiles (coloured
by the map that holds them), the locked tile, the padlock, the five map pictures, the switch
faces and the four upgrade pictures. Standard library only, so any machine can redraw them:

    python3 content/tools/draw_menu_sprites.py"""
import math

from sprite_canvas import Canvas, shade, write_all


# The five maps, in pager order, and the colour of the level tiles each holds (four a map).
MAPS = [("quarry", (214, 128, 40)), ("city", (52, 110, 200)), ("snowfield", (90, 170, 210)),
        ("forest", (46, 140, 60)), ("harbour", (20, 140, 140))]


def level_tile(colour):
    c = Canvas(150, 74)
    c.rect(1, 1, 149, 73, shade(colour, 0.55), r=12)
    c.rect(4, 4, 146, 70, colour + (255,), r=10)
    c.rect(8, 7, 142, 30, shade(colour, 1.25), r=8)
    return c


def locked_tile():
    c = Canvas(150, 74)
    c.rect(1, 1, 149, 73, (60, 62, 68, 255), r=12)
    c.rect(4, 4, 146, 70, (105, 108, 116, 255), r=10)
    for x in range(-60, 150, 22):
        c.line(x, 70, x + 40, 4, 5, (95, 98, 106, 255))
    return c


def padlock():
    c = Canvas(64, 64)
    c.circle(32, 26, 17, (70, 72, 78, 255), inner=11, start=0, end=180)
    c.rect(15, 24, 21, 34, (70, 72, 78, 255))
    c.rect(43, 24, 49, 34, (70, 72, 78, 255))
    c.rect(10, 30, 54, 60, (150, 110, 30, 255), r=6)
    c.rect(13, 33, 51, 57, (235, 185, 50, 255), r=5)
    c.circle(32, 42, 5, (60, 45, 20, 255))
    c.poly([(29, 44), (35, 44), (34, 53), (30, 53)], (60, 45, 20, 255))
    return c


def switch(on):
    c = Canvas(110, 50)
    track = (50, 170, 70, 255) if on else (120, 122, 128, 255)
    c.rect(2, 4, 108, 46, shade(track, 0.6), r=21)
    c.rect(5, 7, 105, 43, track, r=18)
    knob_x = 80 if on else 30
    c.circle(knob_x, 25, 17, (40, 40, 40, 90))
    c.circle(knob_x, 24, 16, (245, 245, 245, 255))
    if on:
        c.line(20, 25, 27, 32, 4, (255, 255, 255, 255))
        c.line(26, 32, 40, 17, 4, (255, 255, 255, 255))
    else:
        c.circle(82, 25, 8, (245, 245, 245, 255), inner=5)
    return c


def icon_frame():
    c = Canvas(110, 110)
    c.circle(55, 55, 53, (30, 60, 110, 255))
    c.circle(55, 55, 48, (55, 105, 185, 255))
    return c


def speed_icon():
    c = icon_frame()
    c.circle(55, 62, 34, (240, 240, 240, 255), inner=27, start=-20, end=200)
    for i in range(7):
        a = math.radians(200 - i * 220 / 6)
        c.line(55 + 22 * math.cos(a), 62 - 22 * math.sin(a), 55 + 27 * math.cos(a), 62 - 27 * math.sin(a), 3,
               (240, 240, 240, 255))
    a = math.radians(35)
    c.line(55, 62, 55 + 25 * math.cos(a), 62 - 25 * math.sin(a), 5, (240, 80, 60, 255))
    c.circle(55, 62, 6, (240, 240, 240, 255))
    return c


def engine_icon():
    c = icon_frame()
    g = (240, 240, 240, 255)
    c.rect(30, 42, 78, 76, g, r=4)
    c.rect(40, 32, 66, 42, g)
    c.rect(48, 24, 58, 32, g)
    c.rect(18, 50, 30, 68, g)
    c.rect(78, 46, 90, 72, g)
    c.rect(36, 48, 72, 70, (55, 105, 185, 255), r=3)
    c.poly([(56, 50), (46, 61), (54, 61), (50, 69), (62, 57), (54, 57)], (250, 200, 40, 255))
    return c


def brakes_icon():
    c = icon_frame()
    c.circle(55, 55, 32, (240, 240, 240, 255))
    c.circle(55, 55, 12, (55, 105, 185, 255))
    for i in range(6):
        a = math.radians(i * 60)
        c.circle(55 + 21 * math.cos(a), 55 + 21 * math.sin(a), 4, (170, 175, 185, 255))
    c.circle(55, 55, 38, (230, 70, 55, 255), inner=31, start=20, end=110)
    return c


def handling_icon():
    c = icon_frame()
    g = (240, 240, 240, 255)
    c.circle(55, 55, 34, g, inner=27)
    c.circle(55, 55, 9, g)
    c.line(55, 55, 28, 50, 7, g)
    c.line(55, 55, 82, 50, 7, g)
    c.line(55, 55, 55, 86, 7, g)
    return c


# --- map pictures (520 x 210, drawn at the canvas's 2:1) -----------------------------------

def map_base(ground, road):
    c = Canvas(520, 210)
    c.rect(0, 0, 520, 210, ground + (255,), r=14)
    c.rect(6, 6, 514, 204, shade(ground + (255,), 1.08), r=10)
    c.line(0, 150, 520, 120, 18, road + (255,))
    c.line(250, 0, 290, 210, 14, road + (255,))
    return c


def quarry():
    c = map_base((176, 130, 82), (120, 110, 100))
    for cx, cy, r in ((110, 70, 48), (420, 60, 40), (380, 170, 30)):
        c.circle(cx, cy, r, (140, 96, 56, 255))
        c.circle(cx, cy, r * 0.65, (112, 74, 42, 255))
        c.circle(cx, cy, r * 0.3, (86, 56, 32, 255))
    for x, y in ((180, 170), (200, 185), (60, 170)):
        c.poly([(x, y - 18), (x + 20, y + 10), (x - 20, y + 10)], (196, 160, 110, 255))
    return c


def city():
    c = map_base((150, 160, 150), (70, 72, 78))
    for bx in range(20, 520, 70):
        for by in range(20, 200, 62):
            if abs(by + 20 - (150 - 30 * bx / 520)) < 30 or 225 < bx < 300:
                continue
            h = 0.75 + 0.25 * (((bx * 7 + by * 13) % 5) / 4)
            c.rect(bx, by, bx + 46, by + 40 * h, (200 - (bx % 60), 190, 180, 255), r=3)
            c.rect(bx + 4, by + 4, bx + 42, by + 12, (120, 150, 190, 255), r=2)
    return c


def snowfield():
    c = map_base((232, 240, 248), (170, 180, 195))
    for x, y in ((60, 50), (100, 80), (150, 40), (370, 40), (420, 70), (470, 45), (90, 180), (430, 180)):
        c.poly([(x, y - 22), (x + 16, y + 8), (x - 16, y + 8)], (60, 110, 80, 255))
        c.poly([(x, y - 22), (x + 7, y - 9), (x - 7, y - 9)], (250, 252, 255, 255))
    c.circle(180, 150, 26, (205, 220, 235, 255))
    c.circle(340, 90, 20, (205, 220, 235, 255))
    return c


def forest():
    c = map_base((96, 150, 70), (140, 110, 80))
    for i in range(46):
        x = (i * 97) % 500 + 10
        y = (i * 53) % 190 + 10
        if abs(y - (150 - 30 * x / 520)) < 22 or 235 < x < 305:
            continue
        c.circle(x, y, 12 + (i % 3) * 3, (40 + (i % 4) * 10, 100 + (i % 3) * 12, 45, 255))
    for x in (120, 200, 380):
        c.rect(x, 100, x + 30, 106, (120, 80, 40, 255))
    return c


def harbour():
    c = map_base((190, 180, 150), (90, 90, 95))
    c.poly([(0, 0), (520, 0), (520, 70), (0, 95)], (50, 120, 180, 255))
    for x in (60, 160, 360, 460):
        c.rect(x, 40, x + 20, 100, (120, 100, 80, 255))
    for x, y, col in ((90, 30, (220, 60, 50, 255)), (400, 25, (240, 200, 40, 255))):
        c.rect(x, y, x + 50, y + 16, col, r=6)
    for i, col in enumerate(((200, 70, 50), (50, 120, 190), (60, 150, 70), (220, 170, 40))):
        c.rect(320 + 40 * i, 150, 355 + 40 * i, 175, col + (255,), r=2)
    return c


def main():
    sprites = {"menu-level-locked": locked_tile(), "menu-padlock": padlock(),
               "menu-switch-on": switch(True), "menu-switch-off": switch(False),
               "menu-upgrade-speed": speed_icon(), "menu-upgrade-engine": engine_icon(),
               "menu-upgrade-brakes": brakes_icon(), "menu-upgrade-handling": handling_icon()}
    for i in range(20):
        sprites["menu-level-%d" % (i + 1)] = level_tile(MAPS[i // 4][1])
    for i, draw in enumerate((quarry, city, snowfield, forest, harbour)):
        sprites["menu-map-%d" % (i + 1)] = draw()
    write_all(sprites)


if __name__ == "__main__":
    main()
