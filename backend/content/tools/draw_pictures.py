#!/usr/bin/env python3
"""Draws the SVG pictures of the sample content: licence types, road signs, video and chapter
thumbnails, article thumbnails and the sample learner's avatar.

The pictures are plain SVG 1.1 with presentation attributes only (no CSS, filters, masks, clip
paths or external references), because the backend renders them with Qt SVG, which reads only
the SVG Tiny subset. Text is limited to digits and Latin letters in a generic sans-serif face so
that no particular font has to be installed.

Usage: draw_pictures.py [CONTENT_DIR]   (default: the folder above this script)
"""

import math
import os
import sys

BLUE = "#0163FF"  # product blue
INK = "#1F2633"
WINDOW = "#CFE2FF"
PAINT = "#FFFFFF"
SHADOW = "#E3E8EF"
HUB = "#C9CFD9"
LAMP = "#FFC940"
TAIL = "#F25C54"

SIGN_RED = "#D7141A"
SIGN_BLUE = "#1A55A5"
SIGN_GREEN = "#00804A"
SIGN_YELLOW = "#FFCE00"
SIGN_BLACK = "#111111"
ASPHALT = "#5B5F66"
MARK_WHITE = "#FFFFFF"
MARK_YELLOW = "#F5C400"


def document(width, height, title, body):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n'
        f"<title>{title}</title>\n"
        f"{body}"
        "</svg>\n"
    )


def fmt(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def points(pts):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)


def stroke_path(d, color, width, cap="round", join="round", extra=""):
    return (
        f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
        f'stroke-linecap="{cap}" stroke-linejoin="{join}"{extra}/>\n'
    )


def fill_path(d, color, outline=None, width=0):
    line = f' stroke="{outline}" stroke-width="{fmt(width)}" stroke-linejoin="round"' if outline else ""
    return f'<path d="{d}" fill="{color}"{line}/>\n'


def polygon(pts, color, outline=None, width=0):
    line = f' stroke="{outline}" stroke-width="{fmt(width)}" stroke-linejoin="round"' if outline else ""
    return f'<polygon points="{points(pts)}" fill="{color}"{line}/>\n'


def circle(cx, cy, r, color, outline=None, width=0):
    line = f' stroke="{outline}" stroke-width="{fmt(width)}"' if outline else ""
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{color}"{line}/>\n'


def rect(x, y, w, h, color, rx=0, outline=None, width=0):
    line = f' stroke="{outline}" stroke-width="{fmt(width)}" stroke-linejoin="round"' if outline else ""
    corner = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{corner} fill="{color}"{line}/>\n'


def line(x1, y1, x2, y2, color, width, cap="round", dash=None):
    pattern = f' stroke-dasharray="{dash}"' if dash else ""
    return (
        f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" stroke="{color}" '
        f'stroke-width="{fmt(width)}" stroke-linecap="{cap}"{pattern}/>\n'
    )


def text(x, y, content, size, color, weight="bold", anchor="middle"):
    return (
        f'<text x="{fmt(x)}" y="{fmt(y)}" font-family="sans-serif" font-size="{fmt(size)}" '
        f'font-weight="{weight}" fill="{color}" text-anchor="{anchor}">{content}</text>\n'
    )


def group(body, transform):
    return f'<g transform="{transform}">\n{body}</g>\n'


def arrow_head(tip_x, tip_y, angle_deg, length, half_width, color):
    """A filled triangle whose tip is at (tip_x, tip_y), pointing along angle_deg (0 = right, 90 = down)."""
    a = math.radians(angle_deg)
    bx, by = tip_x - length * math.cos(a), tip_y - length * math.sin(a)
    nx, ny = -math.sin(a), math.cos(a)
    return polygon(
        [(tip_x, tip_y), (bx + nx * half_width, by + ny * half_width), (bx - nx * half_width, by - ny * half_width)],
        color,
    )


# ---------------------------------------------------------------------------------------------
# Vehicles, side view facing right, 180 x 140

def wheel(cx, cy=106, r=13):
    return circle(cx, cy, r, INK) + circle(cx, cy, r * 0.42, HUB)


def ground(x1=12, x2=168):
    return f'<ellipse cx="{fmt((x1 + x2) / 2)}" cy="121" rx="{fmt((x2 - x1) / 2)}" ry="5" fill="{SHADOW}"/>\n'


def badge(symbol):
    """Round product-blue badge in the top-right corner marking a qualification licence."""
    body = circle(156, 22, 15, BLUE, PAINT, 3)
    if symbol == "person":
        body += circle(156, 15.5, 4, PAINT)
        body += fill_path("M148,31 Q148,21 156,21 Q164,21 164,31 Z", PAINT)
    elif symbol == "box":
        body += rect(148, 15, 16, 14, PAINT, rx=1.5)
        body += line(148, 20, 164, 20, BLUE, 2, cap="butt")
        body += line(156, 15, 156, 20, BLUE, 2, cap="butt")
    elif symbol == "flame":
        body += fill_path("M156,10 Q166,20 162,28 Q159,33 156,33 Q150,33 149,27 Q148,21 153,16 "
                          "Q153,22 156,23 Q158,17 156,10 Z", PAINT)
    elif symbol == "taxi":
        body += rect(147, 18, 18, 9, PAINT, rx=2)
        body += rect(151, 13, 10, 6, PAINT, rx=1.5)
        body += circle(151, 28, 2.5, PAINT)
        body += circle(161, 28, 2.5, PAINT)
    return body


def sedan_body(front_x=166):
    return (
        fill_path("M16,104 L16,84 Q16,74 26,72 L52,68 L70,50 Q75,45 83,45 L114,45 Q121,45 126,50 L144,68 "
                  f"L158,71 Q{front_x},73 {front_x},82 L{front_x},104 Z", PAINT, INK, 2.5)
        + fill_path("M59,68 L73,52 Q76,49 81,49 L96,49 L96,68 Z", WINDOW, INK, 1.5)
        + fill_path("M100,49 L113,49 Q118,49 122,53 L137,68 L100,68 Z", WINDOW, INK, 1.5)
        + rect(18, 78, 146, 5, BLUE)
        + line(98, 70, 98, 100, "#B8C0CC", 1.5)
        + line(104, 88, 112, 88, "#8A94A6", 2)
        + line(66, 88, 74, 88, "#8A94A6", 2)
        + rect(156, 74, 9, 5, LAMP, rx=2)
        + rect(17, 73, 6, 7, TAIL, rx=1.5)
    )


def car_c1():
    return ground() + sedan_body() + wheel(48) + wheel(136)


def car_c2():
    body = (
        fill_path("M22,104 L22,80 Q22,70 31,66 L56,50 Q62,45 70,45 L108,45 Q116,45 122,52 L138,68 L152,72 "
                  "Q160,74 160,84 L160,104 Z", PAINT, INK, 2.5)
        + fill_path("M36,66 L59,52 Q63,49 69,49 L86,49 L86,66 Z", WINDOW, INK, 1.5)
        + fill_path("M90,49 L107,49 Q113,49 117,54 L130,66 L90,66 Z", WINDOW, INK, 1.5)
        + rect(24, 76, 134, 5, BLUE)
        + line(88, 68, 88, 100, "#B8C0CC", 1.5)
        + rect(150, 75, 9, 5, LAMP, rx=2)
        + rect(23, 71, 6, 8, TAIL, rx=1.5)
        # automatic gearbox mark on the door
        + circle(110, 90, 9, BLUE)
        + text(110, 94.5, "A", 12, PAINT)
    )
    return ground(18, 162) + body + wheel(50) + wheel(132)


def truck_cab(x, top, front=172, window=True):
    """Cab facing right whose rear wall is at x and roof at top."""
    d = (f"M{x},104 L{x},{top + 6} Q{x},{top} {x + 6},{top} L{front - 12},{top} Q{front - 6},{top} "
         f"{front - 4},{top + 8} L{front},{top + 32} L{front},104 Z")
    body = fill_path(d, PAINT, INK, 2.5)
    if window:
        body += fill_path(f"M{x + 6},{top + 7} L{front - 13},{top + 7} Q{front - 9},{top + 7} {front - 8},{top + 11} "
                          f"L{front - 5},{top + 28} L{x + 6},{top + 28} Z", WINDOW, INK, 1.5)
    body += rect(front - 7, top + 40, 7, 6, LAMP, rx=2)
    return body


def car_c3():
    body = (
        rect(12, 98, 154, 7, INK, rx=2)
        + rect(14, 64, 100, 32, PAINT, rx=2, outline=INK, width=2.5)
        + rect(14, 64, 100, 6, BLUE, rx=2)
        + "".join(line(x, 72, x, 94, "#B8C0CC", 2) for x in (34, 54, 74, 94))
        + truck_cab(118, 50, 166)
        + rect(118, 84, 48, 5, BLUE)
    )
    return ground(10, 170) + body + wheel(42) + wheel(142)


def bus_body(x1, x2, top, windows, door_x, stripe=True):
    body = fill_path(f"M{x1},104 L{x1},{top + 8} Q{x1},{top} {x1 + 8},{top} L{x2 - 12},{top} Q{x2 - 2},{top} "
                     f"{x2},{top + 12} L{x2},104 Z", PAINT, INK, 2.5)
    # windscreen on the front face
    body += fill_path(f"M{x2 - 8},{top + 8} Q{x2 - 3},{top + 8} {x2 - 2},{top + 14} L{x2 - 2},{top + 36} "
                      f"L{x2 - 8},{top + 36} Z", WINDOW, INK, 1.5)
    for wx, ww in windows:
        body += rect(wx, top + 8, ww, 22, WINDOW, rx=2, outline=INK, width=1.5)
    body += rect(door_x, top + 8, 14, 94 - top, WINDOW, rx=2, outline=INK, width=1.5)
    body += line(door_x + 7, top + 8, door_x + 7, 102, INK, 1.2)
    if stripe:
        body += rect(x1 + 2, top + 36, door_x - x1 - 4, 6, BLUE)
    body += rect(x2 - 6, 92, 6, 5, LAMP, rx=2)
    body += rect(x1, 90, 5, 7, TAIL, rx=1.5)
    return body


def car_a1():
    windows = [(18 + i * 24, 20) for i in range(5)]
    return ground(6, 174) + bus_body(10, 172, 40, windows, 140) + wheel(40) + wheel(146)


def car_b1():
    windows = [(34 + i * 24, 20) for i in range(4)]
    return ground(22, 166) + bus_body(26, 164, 46, windows, 132) + wheel(54) + wheel(140)


def car_a2():
    body = (
        rect(6, 40, 118, 54, PAINT, rx=3, outline=INK, width=2.5)
        + rect(6, 82, 118, 6, BLUE)
        + "".join(line(x, 46, x, 78, "#B8C0CC", 1.5) for x in (30, 54, 78, 102))
        + rect(6, 94, 122, 7, INK, rx=2)
        + rect(6, 88, 5, 6, TAIL, rx=1.5)
        + truck_cab(130, 36, 174)
        + rect(130, 82, 44, 5, BLUE)
    )
    r = 11
    return ground(4, 176) + body + wheel(22, 107, r) + wheel(46, 107, r) + wheel(116, 107, r) + wheel(160, 107, r)


def box_truck(box_top=36, container=False):
    body = rect(8, box_top, 120, 96 - box_top, PAINT, rx=3, outline=INK, width=2.5)
    if container:
        body += "".join(line(x, box_top + 6, x, 90, "#B8C0CC", 2) for x in range(20, 128, 10))
    body += rect(8, 80, 120, 6, BLUE)
    body += rect(6, 96, 162, 7, INK, rx=2)
    body += rect(8, 88, 5, 6, TAIL, rx=1.5)
    body += truck_cab(132, 40, 174)
    body += rect(132, 84, 42, 5, BLUE)
    r = 12
    return ground(4, 176) + body + wheel(30, 106, r) + wheel(58, 106, r) + wheel(154, 106, r)


def car_b2():
    return box_truck()


def motorcycle(three_wheels):
    body = ""
    if three_wheels:
        body += wheel(58, 106, 14)  # the second rear wheel, seen behind the first
        body += rect(14, 60, 62, 32, PAINT, rx=2, outline=INK, width=2.5)
        body += rect(14, 60, 62, 6, BLUE, rx=2)
        body += rect(14, 92, 70, 6, INK, rx=2)
        rear = 46
    else:
        rear = 42
        body += stroke_path("M38,96 L64,92", "#8A94A6", 5)  # exhaust
    body += stroke_path(f"M{rear},106 L84,94 L118,92", INK, 5)
    body += rect(82, 76, 26, 18, "#8A94A6", rx=3, outline=INK, width=2)  # engine
    body += fill_path("M96,74 Q98,62 110,62 L124,62 Q130,62 128,70 L124,78 L98,78 Z", BLUE, INK, 2)  # tank
    body += fill_path("M66,70 Q66,64 74,64 L98,64 L98,72 L70,74 Q66,74 66,70 Z", INK)  # seat
    body += stroke_path("M142,106 L126,56", INK, 5)  # fork
    body += stroke_path("M118,52 L128,54 L136,48", INK, 4)  # handlebar
    body += circle(134, 66, 5, LAMP, INK, 1.5)
    body += stroke_path("M128,88 Q136,84 146,88", INK, 3)  # front mudguard
    return ground(20, 164) + body + wheel(rear, 106, 14) + wheel(142, 106, 14)


def car_d():
    return motorcycle(True)


def car_e():
    return motorcycle(False)


def licence_ky():
    windows = [(14 + i * 20, 16) for i in range(6)]
    body = bus_body(8, 172, 40, windows, 140, stripe=False)
    body += rect(10, 78, 128, 16, "#EEF3FB", outline=INK, width=1.5)  # luggage bays
    body += "".join(line(x, 78, x, 94, INK, 1.2) for x in (42, 74, 106))
    body += rect(10, 74, 128, 4, BLUE)
    return ground(6, 174) + body + wheel(40) + wheel(148) + badge("person")


def licence_hy():
    return box_truck(38, container=True) + badge("box")


def licence_wxp():
    body = (
        rect(6, 96, 162, 7, INK, rx=2)
        + rect(8, 48, 120, 46, PAINT, rx=23, outline=INK, width=2.5)
        + rect(20, 84, 96, 5, BLUE)
        + polygon([(68, 54), (82, 68), (68, 82), (54, 68)], "#FF8A00", INK, 2)
        + rect(66.5, 59, 3, 13, INK)
        + circle(68, 76, 2, INK)
        + rect(8, 86, 5, 6, TAIL, rx=1.5)
        + truck_cab(132, 40, 174)
        + rect(132, 84, 42, 5, BLUE)
    )
    r = 12
    return ground(4, 176) + body + wheel(30, 106, r) + wheel(58, 106, r) + wheel(154, 106, r) + badge("flame")


def licence_czc():
    body = sedan_body()
    body += rect(84, 35, 28, 11, LAMP, rx=3, outline=INK, width=1.5)
    body += text(98, 44, "TAXI", 8, INK)
    body += "".join(rect(22 + i * 8, 90, 4, 4, INK) for i in range(18) if 22 + i * 8 < 160 and not 30 < 22 + i * 8 < 62
                    and not 122 < 22 + i * 8 < 150)
    return ground() + body + wheel(48) + wheel(136) + badge("taxi")


LICENCES = {
    "c1": ("C1 small car", car_c1),
    "c2": ("C2 small automatic car", car_c2),
    "c3": ("C3 low-speed truck", car_c3),
    "a1": ("A1 large bus", car_a1),
    "a2": ("A2 tractor with semi-trailer", car_a2),
    "b1": ("B1 medium bus", car_b1),
    "b2": ("B2 large truck", car_b2),
    "d": ("D three-wheeled motorcycle", car_d),
    "e": ("E two-wheeled motorcycle", car_e),
    "ky": ("Passenger transport", licence_ky),
    "hy": ("Freight transport", licence_hy),
    "wxp": ("Dangerous goods transport", licence_wxp),
    "czc": ("Taxi", licence_czc),
}


# ---------------------------------------------------------------------------------------------
# Pictograms shared by several signs, drawn around (0, 0) and placed with group()

def pedestrian(color, stride=1.0):
    w = 9
    return (
        circle(2, -40, 9, color)
        + stroke_path("M2,-26 L-2,6", color, w + 2)
        + stroke_path(f"M-16,{-6 * stride} L-1,-22 L12,{-6 * stride}", color, w)
        + stroke_path(f"M-2,6 L{-14 * stride},38", color, w)
        + stroke_path(f"M-2,6 L{8 * stride},20 L{12 * stride},38", color, w)
    )


def bicycle(color):
    return (
        circle(-28, 14, 17, "none", color, 6)
        + circle(28, 14, 17, "none", color, 6)
        + stroke_path("M-28,14 L-8,-14 L22,-14 L28,14 M-8,-14 L2,14 L22,-14 M2,14 L-28,14", color, 5)
        + stroke_path("M-14,-22 L-2,-22 M18,-24 L22,-14 M16,-26 L26,-26", color, 5)
        + circle(2, 14, 4, color)
    )


def car_rear(color):
    """A car seen from behind, about 56 wide and 50 high, centred on (0, 0)."""
    return (
        fill_path("M-20,-24 L20,-24 L26,-6 L-26,-6 Z", color)
        + rect(-30, -8, 60, 24, color, rx=6)
        + rect(-26, 14, 12, 12, color, rx=2)
        + rect(14, 14, 12, 12, color, rx=2)
        + rect(-22, -1, 10, 5, PAINT, rx=1.5)
        + rect(12, -1, 10, 5, PAINT, rx=1.5)
    )


def car_side(color):
    """A car seen from the side, facing right, about 80 wide, resting on y = 0."""
    return (
        fill_path("M-40,-8 L-40,-22 Q-40,-28 -34,-29 L-22,-30 L-12,-44 L16,-44 L28,-30 L36,-28 Q40,-27 40,-21 "
                  "L40,-8 Z", color)
        + circle(-22, -6, 8, color, PAINT, 3)
        + circle(22, -6, 8, color, PAINT, 3)
    )


def horn(color):
    return (
        rect(-44, -7, 26, 14, color, rx=3)
        + fill_path("M-20,-7 L20,-26 Q26,-28 26,-22 L26,22 Q26,28 20,26 L-20,7 Z", color)
    )


# ---------------------------------------------------------------------------------------------
# Sign frames, 200 x 200

def prohibition(symbol, slash=False, ring=SIGN_RED, inner=PAINT):
    body = circle(100, 100, 96, PAINT, "#C9CED6", 1)
    body += circle(100, 100, 81, inner, ring, 18)
    body += symbol
    if slash:
        off = 72 * math.cos(math.radians(45))
        body += line(100 - off, 100 - off, 100 + off, 100 + off, ring, 15, cap="butt")
    return body


def warning(symbol):
    # equilateral triangle, apex up; yellow margin, black border, yellow field
    apex, left, right = (100, 12), (4, 178), (196, 178)
    cx, cy = 100, (12 + 178 + 178) / 3

    def shrink(p, k):
        return (cx + (p[0] - cx) * k, cy + (p[1] - cy) * k)

    body = polygon([apex, left, right], SIGN_YELLOW, "#C9A400", 1)
    body += polygon([shrink(p, 0.92) for p in (apex, left, right)], SIGN_BLACK, SIGN_BLACK, 6)
    body += polygon([shrink(p, 0.80) for p in (apex, left, right)], SIGN_YELLOW, SIGN_YELLOW, 4)
    return body + symbol


def mandatory(symbol):
    return circle(100, 100, 96, PAINT, "#C9CED6", 1) + circle(100, 100, 90, SIGN_BLUE) + symbol


def panel(color, symbol, x=6, y=30, w=188, h=140):
    return (
        rect(x, y, w, h, color, rx=14)
        + rect(x + 6, y + 6, w - 12, h - 12, "none", rx=10, outline=PAINT, width=4)
        + symbol
    )


def asphalt(body):
    return rect(0, 0, 200, 200, ASPHALT, rx=10) + body


# ---------------------------------------------------------------------------------------------
# Road signs: (file name, description, drawing)

def turn_arrow(color, direction, width=22):
    """Mandatory-style arrow rising from the bottom and turning left (-1) or right (+1)."""
    s = direction
    x0 = 100 - s * 16
    shaft = stroke_path(f"M{x0},160 L{x0},104 Q{x0},78 {x0 + s * 26},78 L{x0 + s * 44},78", color, width, cap="butt")
    return shaft + arrow_head(x0 + s * 76, 78, 0 if s > 0 else 180, 34, 28, color)


def straight_arrow(color, x=100, top=36, bottom=164, width=22):
    return (stroke_path(f"M{x},{bottom} L{x},{top + 34}", color, width, cap="butt")
            + arrow_head(x, top, -90, 36, 28, color))


def sign_no_vehicles():
    return prohibition("")


def sign_no_entry():
    return circle(100, 100, 96, PAINT, "#C9CED6", 1) + circle(100, 100, 90, SIGN_RED) + rect(34, 86, 132, 28, PAINT)


def sign_no_left_turn():
    return prohibition(turn_arrow(SIGN_BLACK, -1, 18), slash=True)


def sign_no_right_turn():
    return prohibition(turn_arrow(SIGN_BLACK, +1, 18), slash=True)


def sign_no_u_turn():
    symbol = stroke_path("M122,156 L122,84 Q122,56 100,56 Q78,56 78,84 L78,108", SIGN_BLACK, 18, cap="butt")
    symbol += arrow_head(78, 140, 90, 34, 24, SIGN_BLACK)
    return prohibition(symbol, slash=True)


def sign_no_overtaking():
    return prohibition(group(car_rear(SIGN_RED), "translate(68,102)") + group(car_rear(SIGN_BLACK), "translate(132,102)"))


def sign_no_horn():
    symbol = group(horn(SIGN_BLACK), "translate(96,100)")
    symbol += stroke_path("M134,80 Q144,100 134,120", SIGN_BLACK, 6)
    return prohibition(symbol, slash=True)


def sign_no_parking():
    off = 72 * math.cos(math.radians(45))
    body = circle(100, 100, 96, PAINT, "#C9CED6", 1)
    body += circle(100, 100, 81, SIGN_BLUE, SIGN_RED, 18)
    body += line(100 - off, 100 - off, 100 + off, 100 + off, SIGN_RED, 15, cap="butt")
    body += line(100 + off, 100 - off, 100 - off, 100 + off, SIGN_RED, 15, cap="butt")
    return body


def sign_speed_limit_40():
    return prohibition(text(100, 128, "40", 80, SIGN_BLACK))


def sign_end_speed_limit_40():
    body = circle(100, 100, 96, PAINT, "#C9CED6", 1)
    body += circle(100, 100, 86, PAINT, SIGN_BLACK, 6)
    body += text(100, 128, "40", 80, "#8C8C8C")
    for k in (-14, 0, 14):
        body += line(50 + k, 50 - k, 150 + k, 150 - k, SIGN_BLACK, 4, cap="butt")
    return body


def sign_height_limit():
    symbol = polygon([(86, 30), (114, 30), (100, 46)], SIGN_BLACK)
    symbol += polygon([(86, 170), (114, 170), (100, 154)], SIGN_BLACK)
    symbol += text(100, 118, "3.5m", 50, SIGN_BLACK)
    return prohibition(symbol)


def sign_no_pedestrians():
    return prohibition(group(pedestrian(SIGN_BLACK), "translate(100,108)"), slash=True)


def sign_crossroads():
    return warning(stroke_path("M100,64 L100,160 M56,116 L144,116", SIGN_BLACK, 16, cap="butt"))


def sign_t_junction():
    return warning(stroke_path("M56,84 L144,84 M100,84 L100,160", SIGN_BLACK, 16, cap="butt"))


def sharp_curve(s):
    d = f"M{100 - s * 14},160 L{100 - s * 14},118 Q{100 - s * 14},92 {100 + s * 10},92"
    return warning(stroke_path(d, SIGN_BLACK, 16, cap="butt") + arrow_head(100 + s * 40, 92, 0 if s > 0 else 180, 32, 22, SIGN_BLACK))


def sign_sharp_left():
    return sharp_curve(-1)


def sign_sharp_right():
    return sharp_curve(+1)


def sign_winding_road():
    d = "M88,162 Q72,140 94,124 Q118,108 100,90 Q90,80 96,72"
    return warning(stroke_path(d, SIGN_BLACK, 14, cap="butt") + arrow_head(104, 54, -65, 28, 20, SIGN_BLACK))


def sign_pedestrians():
    return warning(group(pedestrian(SIGN_BLACK, 1.0), "translate(100,124) scale(0.95)"))


def sign_children():
    return warning(group(pedestrian(SIGN_BLACK, 1.0), "translate(78,132) scale(0.7)")
                   + group(pedestrian(SIGN_BLACK, 0.8), "translate(122,136) scale(0.62)"))


def sign_traffic_signals():
    body = rect(82, 66, 36, 96, SIGN_BLACK, rx=8)
    body += circle(100, 84, 10, SIGN_RED) + circle(100, 114, 10, SIGN_YELLOW) + circle(100, 144, 10, "#18A058")
    return warning(body)


def sign_steep_ascent():
    body = polygon([(40, 160), (162, 160), (162, 104)], SIGN_BLACK)
    body += group(car_side(SIGN_BLACK), "translate(96,133) rotate(-24.6) scale(0.62)")
    body += text(138, 150, "10%", 20, SIGN_YELLOW)
    return warning(body)


def sign_falling_rocks():
    body = polygon([(56, 66), (92, 66), (84, 100), (96, 128), (80, 160), (48, 160), (48, 96)], SIGN_BLACK)
    body += polygon([(112, 88), (126, 84), (130, 98), (116, 102)], SIGN_BLACK)
    body += polygon([(128, 116), (146, 112), (150, 130), (132, 134)], SIGN_BLACK)
    body += polygon([(104, 140), (120, 138), (122, 156), (106, 158)], SIGN_BLACK)
    body += line(40, 162, 160, 162, SIGN_BLACK, 4, cap="butt")
    return warning(body)


def sign_road_narrows():
    d = "M74,160 L74,124 L88,102 L88,66 M126,160 L126,124 L112,102 L112,66"
    return warning(stroke_path(d, SIGN_BLACK, 10, cap="butt"))


def sign_danger():
    return warning(rect(91, 66, 18, 62, SIGN_BLACK, rx=4) + circle(100, 148, 10, SIGN_BLACK))


def sign_go_straight():
    return mandatory(straight_arrow(PAINT))


def sign_turn_left():
    return mandatory(turn_arrow(PAINT, -1))


def sign_turn_right():
    return mandatory(turn_arrow(PAINT, +1))


def sign_straight_or_left():
    body = stroke_path("M112,164 L112,72", PAINT, 20, cap="butt") + arrow_head(112, 34, -90, 38, 26, PAINT)
    body += stroke_path("M112,140 Q112,118 90,118 L76,118", PAINT, 18, cap="butt")
    body += arrow_head(44, 118, 180, 34, 24, PAINT)
    return mandatory(body)


def sign_keep_right():
    body = stroke_path("M58,58 L118,118", PAINT, 22, cap="butt") + arrow_head(148, 148, 45, 44, 30, PAINT)
    return mandatory(body)


def sign_roundabout():
    # three arcs travelled counter-clockwise, as traffic circulates in right-hand traffic
    body = ""
    r = 46
    for k in range(3):
        start = math.radians(-90 + k * 120 + 36)
        end = math.radians(-90 + k * 120 + 120)
        x1, y1 = 100 + r * math.cos(end), 100 + r * math.sin(end)
        x2, y2 = 100 + r * math.cos(start), 100 + r * math.sin(start)
        body += stroke_path(f"M{fmt(x1)},{fmt(y1)} A{r},{r} 0 0 0 {fmt(x2)},{fmt(y2)}", PAINT, 14, cap="butt")
        tip = start - 28 / r
        tx, ty = 100 + r * math.cos(tip), 100 + r * math.sin(tip)
        heading = math.degrees(math.atan2(ty - y2, tx - x2))
        body += arrow_head(tx, ty, heading, 28, 17, PAINT)
    return mandatory(body)


def sign_sound_horn():
    return mandatory(group(horn(PAINT), "translate(94,100)") + stroke_path("M134,78 Q146,100 134,122 M148,66 Q164,100 148,134", PAINT, 6))


def sign_minimum_speed_50():
    return mandatory(text(100, 128, "50", 80, PAINT))


def sign_walk():
    return mandatory(group(pedestrian(PAINT), "translate(100,106) scale(1.2)"))


def sign_bicycles():
    return mandatory(group(bicycle(PAINT), "translate(100,96) scale(1.15)"))


def sign_pedestrian_crossing():
    body = rect(14, 14, 172, 172, SIGN_BLUE, rx=12)
    body += polygon([(100, 28), (174, 166), (26, 166)], PAINT)
    body += "".join(rect(46 + i * 24, 146, 14, 14, SIGN_BLUE) for i in range(5))
    body += group(pedestrian(SIGN_BLACK), "translate(100,106) scale(0.82)")
    return rect(8, 8, 184, 184, PAINT, rx=16, outline="#C9CED6", width=1) + body


def sign_parking():
    return panel(SIGN_BLUE, text(100, 150, "P", 130, PAINT), x=20, y=20, w=160, h=160)


def fuel_pump(color, ground_color):
    return (
        rect(-30, -46, 44, 90, color, rx=6)
        + rect(-22, -36, 28, 22, ground_color, rx=3)
        + rect(-38, 40, 60, 10, color, rx=3)
        + stroke_path("M14,-30 L28,-18 L28,24 Q28,32 34,30 L36,-6", color, 6)
    )


def sign_fuel_station():
    return panel(SIGN_BLUE, group(fuel_pump(PAINT, SIGN_BLUE), "translate(94,96)"), x=20, y=20, w=160, h=160)


def expressway_symbol(color):
    return (
        polygon([(-40, 40), (-8, -36), (8, -36), (40, 40), (22, 40), (4, -4), (-4, -4), (-22, 40)], color)
        + rect(-46, -20, 92, 12, color, rx=2)
        + rect(-46, -8, 8, 30, color) + rect(38, -8, 8, 30, color)
    )


def sign_expressway_start():
    return panel(SIGN_GREEN, group(expressway_symbol(PAINT), "translate(100,104)"))


def sign_expressway_end():
    body = group(expressway_symbol(PAINT), "translate(100,104)")
    body += line(44, 50, 156, 150, SIGN_RED, 12, cap="round")
    return panel(SIGN_GREEN, body)


def sign_exit():
    body = text(72, 118, "EXIT", 40, PAINT)
    body += stroke_path("M134,150 L134,104 L158,80", PAINT, 14, cap="butt")
    body += arrow_head(172, 66, -45, 30, 20, PAINT)
    return panel(SIGN_GREEN, body)


def sign_dead_end():
    body = rect(88, 70, 24, 100, PAINT) + rect(56, 44, 88, 26, SIGN_RED)
    return panel(SIGN_BLUE, body, x=20, y=20, w=160, h=160)


def sign_junction_ahead():
    body = stroke_path("M100,160 L100,58", PAINT, 26, cap="butt")
    body += stroke_path("M34,92 L166,92", PAINT, 14, cap="butt")
    body += arrow_head(100, 46, -90, 28, 26, PAINT)
    return panel(SIGN_BLUE, body)


def sign_lane_directions():
    body = ""
    body += stroke_path("M56,156 L56,96 Q56,80 44,80", PAINT, 10, cap="butt") + arrow_head(26, 80, 180, 20, 14, PAINT)
    body += stroke_path("M100,156 L100,74", PAINT, 10, cap="butt") + arrow_head(100, 48, -90, 26, 16, PAINT)
    body += stroke_path("M144,156 L144,96 Q144,80 156,80", PAINT, 10, cap="butt") + arrow_head(174, 80, 0, 20, 14, PAINT)
    body += line(78, 48, 78, 160, PAINT, 4, cap="butt", dash="10,8")
    body += line(122, 48, 122, 160, PAINT, 4, cap="butt", dash="10,8")
    return panel(SIGN_BLUE, body, x=10, y=30, w=180, h=140)


def sign_emergency_phone():
    handset = fill_path("M-38,-22 Q-40,-36 -26,-38 L-14,-38 Q-8,-38 -8,-30 L-8,-22 Q-8,-16 -16,-14 "
                        "Q-12,0 0,10 Q8,14 16,12 Q18,4 24,4 L32,4 Q40,4 40,12 L40,22 Q38,36 24,36 "
                        "Q-2,36 -20,14 Q-36,-4 -38,-22 Z", PAINT)
    return panel(SIGN_GREEN, group(handset, "translate(100,100) scale(1.1)"), x=20, y=20, w=160, h=160)


def sign_service_area():
    body = group(fuel_pump(PAINT, SIGN_GREEN), "translate(68,100) scale(0.8)")
    body += stroke_path("M126,62 L126,96 M116,62 L116,84 Q116,96 126,96 Q136,96 136,84 L136,62 M126,96 L126,142",
                        PAINT, 6)
    body += fill_path("M148,62 Q162,74 160,100 L154,100 L154,142 L148,142 Z", PAINT)
    return panel(SIGN_GREEN, body)


def road_edges():
    return line(18, 0, 18, 200, MARK_WHITE, 5, cap="butt") + line(182, 0, 182, 200, MARK_WHITE, 5, cap="butt")


def arrow_marking(x, y, kind, color=MARK_WHITE):
    """Lane arrow painted on the road, drawn for a lane centred on x, head near y."""
    if kind == "straight":
        return stroke_path(f"M{x},{y + 70} L{x},{y + 24}", color, 8, cap="butt") + arrow_head(x, y, -90, 26, 13, color)
    s = -1 if kind == "left" else 1
    return (stroke_path(f"M{x},{y + 70} L{x},{y + 34} Q{x},{y + 20} {x + s * 14},{y + 20}", color, 8, cap="butt")
            + arrow_head(x + s * 34, y + 20, 0 if s > 0 else 180, 20, 12, color))


def marking_white_dashed():
    return asphalt(road_edges() + line(100, -10, 100, 210, MARK_WHITE, 6, cap="butt", dash="36,24")
                   + arrow_marking(58, 104, "straight") + arrow_marking(142, 104, "straight"))


def marking_white_solid():
    return asphalt(road_edges() + line(100, 0, 100, 200, MARK_WHITE, 6, cap="butt")
                   + arrow_marking(58, 104, "straight") + arrow_marking(142, 104, "straight"))


def marking_yellow_dashed():
    return asphalt(road_edges() + line(100, -10, 100, 210, MARK_YELLOW, 6, cap="butt", dash="36,24")
                   + arrow_marking(142, 104, "straight") + group(arrow_marking(58, 26, "straight"), "rotate(180,58,66)"))


def marking_double_yellow():
    return asphalt(road_edges() + line(94, 0, 94, 200, MARK_YELLOW, 5, cap="butt")
                   + line(106, 0, 106, 200, MARK_YELLOW, 5, cap="butt")
                   + arrow_marking(142, 104, "straight") + group(arrow_marking(58, 26, "straight"), "rotate(180,58,66)"))


def marking_yellow_solid_dashed():
    return asphalt(road_edges() + line(94, 0, 94, 200, MARK_YELLOW, 5, cap="butt")
                   + line(106, -10, 106, 210, MARK_YELLOW, 5, cap="butt", dash="30,20")
                   + arrow_marking(142, 104, "straight") + group(arrow_marking(58, 26, "straight"), "rotate(180,58,66)"))


def marking_zebra():
    body = road_edges()
    body += "".join(rect(30 + i * 26, 60, 14, 80, MARK_WHITE) for i in range(6))
    body += line(24, 176, 176, 176, MARK_WHITE, 6, cap="butt")
    return asphalt(body)


def marking_stop_line():
    body = road_edges()
    body += line(72, 70, 72, 200, MARK_WHITE, 4, cap="butt")
    body += line(128, 70, 128, 200, MARK_WHITE, 4, cap="butt")
    body += line(20, 66, 180, 66, MARK_WHITE, 10, cap="butt")
    body += arrow_marking(45, 100, "left") + arrow_marking(100, 100, "straight") + arrow_marking(155, 100, "right")
    return asphalt(body)


def marking_direction_arrows():
    body = road_edges()
    body += line(72, 0, 72, 200, MARK_WHITE, 4, cap="butt") + line(128, 0, 128, 200, MARK_WHITE, 4, cap="butt")
    body += arrow_marking(45, 24, "left") + arrow_marking(100, 24, "straight") + arrow_marking(155, 24, "right")
    body += arrow_marking(45, 112, "left") + arrow_marking(100, 112, "straight") + arrow_marking(155, 112, "right")
    return asphalt(body)


def marking_yellow_grid():
    body = rect(30, 30, 140, 140, "none", outline=MARK_YELLOW, width=6)
    for k in range(-140, 141, 28):
        # diagonal lines clipped to the box by hand
        x1, y1 = 30 + max(0, k), 30 + max(0, -k)
        x2, y2 = 170 - max(0, -k), 170 - max(0, k)
        body += line(x1, y1, x2, y2, MARK_YELLOW, 4, cap="butt")
        body += line(200 - x1, y1, 200 - x2, y2, MARK_YELLOW, 4, cap="butt")
    return asphalt(body)


def marking_diversion():
    body = line(100, 0, 40, 200, MARK_WHITE, 6, cap="butt") + line(100, 0, 160, 200, MARK_WHITE, 6, cap="butt")
    for y in (60, 100, 140, 180):
        half = (y / 200) * 60
        body += stroke_path(f"M{fmt(100 - half)},{y} L100,{y - 26} L{fmt(100 + half)},{y}", MARK_WHITE, 6, cap="butt",
                            join="miter")
    return asphalt(body)


def marking_give_way():
    body = road_edges()
    body += line(20, 40, 180, 40, MARK_WHITE, 6, cap="butt", dash="18,12")
    body += line(20, 54, 180, 54, MARK_WHITE, 6, cap="butt", dash="18,12")
    body += polygon([(70, 90), (130, 90), (100, 176)], "none", MARK_WHITE, 7)
    return asphalt(body)


SIGNS = [
    # prohibition
    ("no-vehicles", "No vehicles", sign_no_vehicles),
    ("no-entry", "No entry", sign_no_entry),
    ("no-left-turn", "No left turn", sign_no_left_turn),
    ("no-right-turn", "No right turn", sign_no_right_turn),
    ("no-u-turn", "No U-turn", sign_no_u_turn),
    ("no-overtaking", "No overtaking", sign_no_overtaking),
    ("no-horn", "No horn", sign_no_horn),
    ("no-parking", "No stopping or parking", sign_no_parking),
    ("speed-limit-40", "Speed limit 40", sign_speed_limit_40),
    ("end-speed-limit-40", "End of speed limit 40", sign_end_speed_limit_40),
    ("height-limit", "Height limit 3.5 m", sign_height_limit),
    ("no-pedestrians", "No pedestrians", sign_no_pedestrians),
    # warning
    ("crossroads", "Crossroads", sign_crossroads),
    ("t-junction", "T-junction", sign_t_junction),
    ("sharp-left", "Sharp left bend", sign_sharp_left),
    ("sharp-right", "Sharp right bend", sign_sharp_right),
    ("winding-road", "Winding road", sign_winding_road),
    ("pedestrians", "Pedestrians", sign_pedestrians),
    ("children", "Children", sign_children),
    ("traffic-signals", "Traffic signals", sign_traffic_signals),
    ("steep-ascent", "Steep ascent", sign_steep_ascent),
    ("falling-rocks", "Falling rocks", sign_falling_rocks),
    ("road-narrows", "Road narrows on both sides", sign_road_narrows),
    ("danger", "Danger", sign_danger),
    # mandatory
    ("go-straight", "Go straight", sign_go_straight),
    ("turn-left", "Turn left", sign_turn_left),
    ("turn-right", "Turn right", sign_turn_right),
    ("straight-or-left", "Straight or left", sign_straight_or_left),
    ("keep-right", "Keep right", sign_keep_right),
    ("roundabout", "Roundabout", sign_roundabout),
    ("sound-horn", "Sound horn", sign_sound_horn),
    ("minimum-speed-50", "Minimum speed 50", sign_minimum_speed_50),
    ("walk", "Pedestrians only", sign_walk),
    ("bicycles", "Non-motor vehicles only", sign_bicycles),
    ("pedestrian-crossing", "Pedestrian crossing", sign_pedestrian_crossing),
    # guide
    ("parking", "Parking", sign_parking),
    ("fuel-station", "Fuel station", sign_fuel_station),
    ("expressway-start", "Expressway begins", sign_expressway_start),
    ("expressway-end", "Expressway ends", sign_expressway_end),
    ("exit", "Exit", sign_exit),
    ("dead-end", "Dead end", sign_dead_end),
    ("junction-ahead", "Junction ahead", sign_junction_ahead),
    ("lane-directions", "Lane directions", sign_lane_directions),
    ("emergency-phone", "Emergency telephone", sign_emergency_phone),
    ("service-area", "Service area", sign_service_area),
    # road markings
    ("white-dashed-line", "White dashed lane line", marking_white_dashed),
    ("white-solid-line", "White solid lane line", marking_white_solid),
    ("yellow-dashed-line", "Yellow dashed centre line", marking_yellow_dashed),
    ("double-yellow-line", "Double solid yellow line", marking_double_yellow),
    ("yellow-solid-dashed-line", "Yellow solid and dashed line", marking_yellow_solid_dashed),
    ("zebra-crossing", "Zebra crossing", marking_zebra),
    ("stop-line", "Stop line", marking_stop_line),
    ("direction-arrows", "Direction arrows", marking_direction_arrows),
    ("yellow-grid", "Yellow grid", marking_yellow_grid),
    ("diversion-lines", "Diversion lines", marking_diversion),
    ("give-way-line", "Give-way line", marking_give_way),
]


# ---------------------------------------------------------------------------------------------
# Video and chapter thumbnails, 320 x 180

def car_top(x, y, angle=0, color=BLUE, length=46, width=24):
    """A car seen from above, centred on (x, y), pointing along angle (0 = up)."""
    hl, hw = length / 2, width / 2
    body = rect(-hw, -hl, width, length, color, rx=6, outline=INK, width=1.5)
    body += rect(-hw + 3, -hl + 9, width - 6, 9, WINDOW, rx=2)
    body += rect(-hw + 3, hl - 13, width - 6, 7, WINDOW, rx=2)
    body += rect(-hw + 2, -hl + 1, 5, 3, LAMP, rx=1) + rect(hw - 7, -hl + 1, 5, 3, LAMP, rx=1)
    return group(body, f"translate({fmt(x)},{fmt(y)}) rotate({fmt(angle)})")


def step_badge(step):
    if not step:
        return ""
    return circle(292, 28, 18, BLUE, PAINT, 3) + text(292, 35, str(step), 20, PAINT)


def play_mark():
    return ('<circle cx="160" cy="90" r="22" fill="#000000" fill-opacity="0.35"/>\n'
            + polygon([(153, 78), (153, 102), (173, 90)], PAINT))


def scene_reverse_parking(step):
    body = rect(0, 0, 320, 180, "#6B7078")
    body += rect(0, 0, 320, 74, "#5B5F66")
    # the bay: yellow side lines, open towards the road
    body += stroke_path("M128,74 L128,170 L192,170 L192,74", MARK_YELLOW, 5, cap="butt", join="miter")
    body += line(0, 74, 320, 74, MARK_YELLOW, 4, cap="butt")
    positions = {0: (210, 44, -90), 1: (240, 44, -90), 2: (176, 86, -40), 3: (160, 128, 0)}
    x, y, a = positions.get(step, positions[0])
    if step in (0, 1, 2):
        body += stroke_path("M236,44 Q170,44 162,120", PAINT, 3, extra=' stroke-dasharray="8,6"')
        body += arrow_head(161, 136, 95, 14, 8, PAINT)
    body += car_top(x, y, a if step else -90)
    if step == 0:
        body += play_mark()
    return body + step_badge(step)


def scene_hill_start(step):
    body = rect(0, 0, 320, 180, "#E8F1FF")
    body += polygon([(0, 170), (320, 60), (320, 180), (0, 180)], "#6B7078")
    # stop marker post on the slope
    mx = 200
    my = 170 - (mx / 320) * 110
    body += line(mx, my, mx, my - 40, INK, 3) + rect(mx - 3, my - 40, 24, 14, MARK_YELLOW, outline=INK, width=1.5)
    positions = {0: 90, 1: 110, 2: 180, 3: 240}
    cx = positions.get(step, 150)
    cy = 170 - (cx / 320) * 110
    body += group(car_side(BLUE), f"translate({fmt(cx)},{fmt(cy)}) rotate(-19) scale(0.8)")
    if step == 3:
        body += stroke_path("M256,96 L292,84", BLUE, 4) + arrow_head(304, 80, -19, 14, 8, BLUE)
    if step == 0:
        body += play_mark()
    return body + step_badge(step)


def two_lane_road(color="#6B7078"):
    body = rect(0, 0, 320, 180, "#9CCB7A")
    body += rect(70, 0, 180, 180, color)
    body += line(76, 0, 76, 180, MARK_WHITE, 4, cap="butt") + line(244, 0, 244, 180, MARK_WHITE, 4, cap="butt")
    body += line(160, -10, 160, 190, MARK_WHITE, 4, cap="butt", dash="24,18")
    return body


def scene_lane_change(step):
    body = two_lane_road()
    body += car_top(204, 150, 0, "#F2F4F7")
    positions = {0: (116, 60, 0), 1: (116, 96, 0), 2: (150, 74, 24), 3: (204, 56, 0)}
    x, y, a = positions.get(step, positions[0])
    body += car_top(x, y, a)
    if step in (0, 2):
        body += stroke_path("M116,120 Q116,80 160,64 Q200,50 204,20", PAINT, 3, extra=' stroke-dasharray="8,6"')
    if step == 1:
        body += circle(128, 74, 5, LAMP) + circle(128, 74, 9, "none", LAMP, 2)
    if step == 0:
        body += play_mark()
    return body + step_badge(step)


def scene_pull_over(step):
    body = two_lane_road()
    body += rect(250, 0, 70, 180, "#C8CDD4")  # pavement
    positions = {0: (204, 100, 0), 1: (204, 96, 0), 2: (222, 92, 14), 3: (228, 86, 0)}
    x, y, a = positions.get(step, positions[0])
    body += car_top(x, y, a)
    if step in (0, 1):
        body += circle(x + 9, y - 22, 5, LAMP) + circle(x + 9, y - 22, 9, "none", LAMP, 2)
    if step == 3:
        body += line(241, 120, 248, 120, INK, 2) + text(284, 126, "30cm", 14, INK)
    if step == 0:
        body += play_mark()
    return body + step_badge(step)


SCENES = {
    "reverse-parking": scene_reverse_parking,
    "hill-start": scene_hill_start,
    "lane-change": scene_lane_change,
    "pull-over": scene_pull_over,
}


# ---------------------------------------------------------------------------------------------
# Article thumbnails, 200 x 200

def tile(color, body):
    return rect(0, 0, 200, 200, color, rx=28) + body


def art_mirrors():
    body = stroke_path("M150,96 L184,84", INK, 10)  # arm to the door
    body += fill_path("M30,72 Q30,50 54,50 L140,50 Q162,50 160,74 L154,132 Q152,152 130,152 L56,152 "
                      "Q32,152 31,130 Z", INK)
    body += fill_path("M42,76 Q42,62 58,62 L136,62 Q150,62 148,78 L143,126 Q141,140 127,140 L60,140 "
                      "Q43,140 43,124 Z", WINDOW)
    body += polygon([(62, 140), (86, 80), (104, 80), (128, 140)], "#8A94A6")
    body += line(95, 86, 95, 136, PAINT, 3, dash="8,6")
    body += group(car_top(0, 0, 0, BLUE, 26, 14), "translate(102,118)")
    return tile("#E8F1FF", body)


def art_lane_observation():
    body = rect(40, 0, 120, 200, "#6B7078")
    body += line(100, 0, 100, 200, MARK_WHITE, 5, cap="butt", dash="22,16")
    body += car_top(70, 130, 0) + car_top(130, 170, 0, "#F2F4F7")
    body += stroke_path("M70,100 Q70,70 100,60 Q130,50 130,24", PAINT, 4, extra=' stroke-dasharray="8,6"')
    return tile("#9CCB7A", body)


def art_emergency_braking():
    body = polygon([(100, 30), (176, 162), (24, 162)], SIGN_RED, SIGN_RED, 10)
    body += polygon([(100, 58), (152, 148), (48, 148)], PAINT)
    body += rect(93, 84, 14, 40, SIGN_BLACK, rx=3) + circle(100, 136, 7, SIGN_BLACK)
    return tile("#FFF1F0", body)


def art_night_lights():
    body = rect(0, 0, 200, 200, "#14213D", rx=28)
    body += circle(156, 44, 18, "#F6E7A1") + circle(164, 38, 16, "#14213D")
    body += polygon([(86, 128), (200, 92), (200, 178)], "#F6E7A1")
    body += group(car_side(BLUE), "translate(52,150) scale(0.9)")
    body += circle(86, 129, 4, LAMP)
    return body


def art_qr_login():
    body = rect(52, 24, 96, 152, INK, rx=14) + rect(60, 38, 80, 118, PAINT, rx=4)
    cells = ["1110111", "1010101", "1110111", "0001000", "1101011", "0110110", "1011101"]
    for r, row in enumerate(cells):
        for c, v in enumerate(row):
            if v == "1":
                body += rect(69 + c * 9, 60 + r * 9, 8, 8, INK)
    body += rect(86, 162, 28, 5, "#8A94A6", rx=2.5)
    return tile("#E8F1FF", body)


def art_answer_sheet():
    colours = ["#03A990", "#03A990", "#EA2A6A", "#03A990", "#E4E6EB",
               "#03A990", "#EA2A6A", "#03A990", "#E4E6EB", "#E4E6EB",
               "#03A990", "#03A990", "#03A990", "#E4E6EB", "#E4E6EB",
               "#E4E6EB", "#E4E6EB", "#E4E6EB", "#E4E6EB", "#E4E6EB"]
    body = rect(24, 34, 152, 132, PAINT, rx=12)
    for i, colour in enumerate(colours):
        r, c = divmod(i, 5)
        border = "#3080FE" if i == 8 else PAINT
        body += rect(34 + c * 27, 46 + r * 28, 24, 24, colour, rx=5, outline=border, width=2)
    return tile("#F1F3F6", body)


def art_exam_scoring():
    r = 62
    body = circle(100, 100, r, "none", "#E4E6EB", 16)
    end = math.radians(-90 + 360 * 0.9)
    ex, ey = 100 + r * math.cos(end), 100 + r * math.sin(end)
    body += stroke_path(f"M100,{100 - r} A{r},{r} 0 1 1 {fmt(ex)},{fmt(ey)}", BLUE, 16, cap="round")
    body += text(100, 116, "90", 46, BLUE)
    return tile("#E8F1FF", body)


def art_language_licence():
    body = circle(76, 90, 46, "none", BLUE, 6)
    body += f'<ellipse cx="76" cy="90" rx="20" ry="46" fill="none" stroke="{BLUE}" stroke-width="5"/>\n'
    body += line(30, 90, 122, 90, BLUE, 5) + line(38, 66, 114, 66, BLUE, 4) + line(38, 114, 114, 114, BLUE, 4)
    body += rect(104, 118, 76, 50, PAINT, rx=10, outline=INK, width=3)
    body += text(142, 152, "C1", 26, INK)
    return tile("#F1F3F6", body)


ARTICLES = {
    "mirrors": ("Using the mirrors", art_mirrors),
    "lane-observation": ("Looking before a lane change", art_lane_observation),
    "emergency-braking": ("Emergency braking", art_emergency_braking),
    "night-lights": ("Lights at night", art_night_lights),
    "qr-login": ("Logging in by QR code", art_qr_login),
    "practice-sheet": ("Practice and the answer sheet", art_answer_sheet),
    "exam-scoring": ("How the mock exam is scored", art_exam_scoring),
    "language-licence": ("Language and licence type", art_language_licence),
}


def avatar():
    body = rect(0, 0, 200, 200, "#DCEBFF")
    body += circle(100, 100, 100, "#DCEBFF")
    body += circle(100, 82, 36, "#F2C6A0")
    body += fill_path("M64,78 Q62,40 100,38 Q140,38 136,80 Q128,58 100,58 Q74,58 64,78 Z", INK)
    body += fill_path("M36,200 Q40,134 100,128 Q160,134 164,200 Z", BLUE)
    body += fill_path("M86,130 L100,150 L114,130 Z", PAINT)
    return body


# ---------------------------------------------------------------------------------------------

def write(root, relative, content):
    path = os.path.join(root, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(content)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for name, (title, draw) in LICENCES.items():
        write(root, f"licences/{name}.svg", document(180, 140, title, draw()))
    for name, title, draw in SIGNS:
        write(root, f"signs/{name}.svg", document(200, 200, title, draw()))
    for name, draw in SCENES.items():
        write(root, f"videos/{name}.svg", document(320, 180, name, draw(0)))
        for step in (1, 2, 3):
            write(root, f"videos/{name}-ch{step}.svg", document(320, 180, f"{name} {step}", draw(step)))
    for name, (title, draw) in ARTICLES.items():
        write(root, f"articles/{name}.svg", document(200, 200, title, draw()))
    write(root, "users/demo-learner.svg", document(200, 200, "Learner", avatar()))


if __name__ == "__main__":
    main()
