#!/usr/bin/env python3
"""Draws the tool bar images and the program icon.

Each picture is a short list of vector shapes. The script writes every picture as PNG at
several sizes (antialiased by supersampling, no imaging library needed) and the program
icon also as SVG for the desktop's scalable icon folder.

    scripts/draw-images.py            # writes src/resources/images, src/resources/icons, packaging/icons
"""
import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUPER = 4  # samples per pixel along each axis


def rgba(hexcolour, alpha=255):
    h = hexcolour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


# ---- shapes: each gives a coverage test in design units and an SVG element -------------------

def seg_dist2(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return qx * qx + qy * qy


def inside_polygon(px, py, pts):
    c = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
            c = not c
    return c


class Shape:
    def __init__(self, fill=None, stroke=None, width=1.0):
        self.fill = rgba(fill) if fill else None
        self.stroke = rgba(stroke) if stroke else None
        self.width = width
        self.fill_hex, self.stroke_hex = fill, stroke

    def paint_attrs(self):
        a = 'fill="%s"' % (self.fill_hex or "none")
        if self.stroke_hex:
            a += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (
                self.stroke_hex, self.width)
        return a


class Polygon(Shape):
    def __init__(self, pts, **kw):
        super().__init__(**kw)
        self.pts = pts

    def bbox(self):
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        return min(xs), min(ys), max(xs), max(ys)

    def filled(self, x, y):
        return inside_polygon(x, y, self.pts)

    def edge_dist2(self, x, y):
        n = len(self.pts)
        return min(seg_dist2(x, y, *self.pts[i], *self.pts[(i + 1) % n]) for i in range(n))

    def svg(self):
        pts = " ".join("%g,%g" % (round(x, 3), round(y, 3)) for x, y in self.pts)
        return '<polygon points="%s" %s/>' % (pts, self.paint_attrs())


class Polyline(Shape):
    def __init__(self, pts, stroke, width=1.0):
        super().__init__(stroke=stroke, width=width)
        self.pts = pts

    def bbox(self):
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        return min(xs), min(ys), max(xs), max(ys)

    def filled(self, x, y):
        return False

    def edge_dist2(self, x, y):
        return min(seg_dist2(x, y, *self.pts[i], *self.pts[i + 1]) for i in range(len(self.pts) - 1))

    def svg(self):
        pts = " ".join("%g,%g" % (round(x, 3), round(y, 3)) for x, y in self.pts)
        return '<polyline points="%s" %s/>' % (pts, self.paint_attrs())


class Circle(Shape):
    def __init__(self, cx, cy, r, **kw):
        super().__init__(**kw)
        self.cx, self.cy, self.r = cx, cy, r

    def bbox(self):
        return self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r

    def filled(self, x, y):
        return (x - self.cx) ** 2 + (y - self.cy) ** 2 <= self.r ** 2

    def edge_dist2(self, x, y):
        return (math.hypot(x - self.cx, y - self.cy) - self.r) ** 2

    def svg(self):
        return '<circle cx="%g" cy="%g" r="%g" %s/>' % (self.cx, self.cy, self.r, self.paint_attrs())


def rect(x0, y0, x1, y1, **kw):
    return Polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], **kw)


def arc_points(cx, cy, r, a0, a1, steps=24):
    """Points of an arc; angles in degrees, growing clockwise on screen (y points down)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# ---- pictures ---------------------------------------------------------------------------------

OUTLINE = "#3a3a3a"


def new_page():
    return [
        Polygon([(5.5, 2.5), (14.5, 2.5), (19.5, 7.5), (19.5, 21.5), (5.5, 21.5)],
                fill="#ffffff", stroke=OUTLINE, width=1.2),
        Polygon([(14.5, 2.5), (14.5, 7.5), (19.5, 7.5)], fill="#d6d6d6", stroke=OUTLINE, width=1.2),
    ]


def open_folder():
    edge = "#7a5208"
    return [
        Polygon([(2.5, 5.5), (8.5, 5.5), (10.5, 7.5), (18.5, 7.5), (18.5, 19.5), (2.5, 19.5)],
                fill="#e3a92c", stroke=edge, width=1.2),
        Polygon([(2.5, 19.5), (6.5, 11.5), (22.5, 11.5), (18.5, 19.5)], fill="#f9d46a", stroke=edge,
                width=1.2),
    ]


def save_disk():
    edge = "#16284d"
    return [
        Polygon([(3.5, 3.5), (18, 3.5), (20.5, 6), (20.5, 20.5), (3.5, 20.5)], fill="#2f62b5",
                stroke=edge, width=1.2),
        rect(7.5, 3.5, 16.5, 9.5, fill="#d9d9d9", stroke=edge, width=1.2),
        rect(13, 5, 15, 8, fill="#2f62b5"),
        rect(6.5, 12.5, 17.5, 20.5, fill="#ffffff", stroke=edge, width=1.2),
        Polyline([(8.5, 15.5), (15.5, 15.5)], stroke="#8a8a8a", width=1),
        Polyline([(8.5, 18), (15.5, 18)], stroke="#8a8a8a", width=1),
    ]


def printer():
    return [
        rect(7.5, 2.5, 16.5, 10, fill="#ffffff", stroke=OUTLINE, width=1.2),
        Polygon([(3.5, 9.5), (20.5, 9.5), (20.5, 17.5), (3.5, 17.5)], fill="#b5b5b5", stroke=OUTLINE,
                width=1.2),
        rect(6.5, 14.5, 17.5, 21.5, fill="#ffffff", stroke=OUTLINE, width=1.2),
        Polyline([(8.5, 17.5), (15.5, 17.5)], stroke="#7a7a7a", width=1),
        Polyline([(8.5, 19.5), (13.5, 19.5)], stroke="#7a7a7a", width=1),
        Circle(18, 12, 1.1, fill="#26b026"),
    ]


def about():
    return [
        Circle(12, 12, 9.5, fill="#2a6fd0", stroke="#174a96", width=1.2),
        Circle(12, 7.3, 1.7, fill="#ffffff"),
        rect(10.6, 10.2, 13.4, 17.8, fill="#ffffff"),
    ]


def context_help():
    blue = "#2a6fd0"
    return [
        Polygon([(3, 2), (3, 17.5), (6.8, 13.9), (9.4, 19.6), (11.8, 18.5), (9.3, 13), (14.2, 13)],
                fill="#111111", stroke="#ffffff", width=1),
        Polyline(arc_points(18, 6.5, 3, 180, 400) + [(18, 11.2), (18, 12.6)], stroke=blue, width=2.2),
        Circle(18, 16.3, 1.4, fill=blue),
    ]


def apple_icon():
    cx, cy, R = 16, 18.5, 12
    body = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        a = t - math.pi / 2  # 0 at the top
        dtop = math.atan2(math.sin(a + math.pi / 2), math.cos(a + math.pi / 2))
        dbot = math.atan2(math.sin(a - math.pi / 2), math.cos(a - math.pi / 2))
        r = R * (1 - 0.20 * math.exp(-(dtop / 0.38) ** 2) - 0.07 * math.exp(-(dbot / 0.35) ** 2))
        r *= 1 + 0.04 * math.cos(2 * a)  # a little wider than tall
        body.append((cx + r * math.cos(a), cy + 0.95 * r * math.sin(a)))
    ax, ay, bx, by = 17.2, 7.2, 26, 3.2
    nx, ny = -(by - ay), bx - ax
    nl = math.hypot(nx, ny)
    nx, ny = nx / nl, ny / nl
    leaf = []
    for i in range(17):
        t = i / 16
        w = 2.6 * math.sin(math.pi * t)
        leaf.append((ax + t * (bx - ax) + nx * w, ay + t * (by - ay) + ny * w))
    for i in range(15, 0, -1):
        t = i / 16
        w = 2.6 * math.sin(math.pi * t)
        leaf.append((ax + t * (bx - ax) - nx * w, ay + t * (by - ay) - ny * w))
    return [
        Polyline([(15.6, 10.5), (15.9, 6.5), (17.4, 2.8)], stroke="#6b4020", width=2),
        Polygon(leaf, fill="#3f9f3a", stroke="#1f5a1f", width=1),
        Polygon(body, fill="#d8372a", stroke="#7a1a10", width=1.2),
        Polygon([(8.5, 14), (10.5, 11), (13, 10.2), (11, 13), (9.6, 17)], fill="#f08a7c"),
    ]


TOOLBAR = [("new", new_page), ("open", open_folder), ("save", save_disk), ("print", printer),
           ("about", about), ("help", context_help)]
TOOLBAR_GRID, TOOLBAR_SIZES = 24, [16, 24, 32, 48]
ICON_GRID, ICON_SIZES = 32, [16, 24, 32, 48, 64, 128, 256]


# ---- rendering --------------------------------------------------------------------------------

def render(shapes, grid, size):
    scale = size / grid
    buf = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]  # premultiplied
    n = SUPER * SUPER
    for shape in shapes:
        # Thin lines stay at least one pixel wide at small sizes.
        half = max(shape.width * scale, 1.0) / 2 / scale if shape.stroke else 0
        x0, y0, x1, y1 = shape.bbox()
        px0 = max(0, int((x0 - half) * scale) - 1)
        py0 = max(0, int((y0 - half) * scale) - 1)
        px1 = min(size, int((x1 + half) * scale) + 2)
        py1 = min(size, int((y1 + half) * scale) + 2)
        for py in range(py0, py1):
            for px in range(px0, px1):
                fill_hits = stroke_hits = 0
                for sy in range(SUPER):
                    y = (py + (sy + 0.5) / SUPER) / scale
                    for sx in range(SUPER):
                        x = (px + (sx + 0.5) / SUPER) / scale
                        if shape.stroke and shape.edge_dist2(x, y) <= half * half:
                            stroke_hits += 1
                        elif shape.fill and shape.filled(x, y):
                            fill_hits += 1
                if not fill_hits and not stroke_hits:
                    continue
                p = buf[py * size + px]
                for colour, hits in ((shape.fill, fill_hits), (shape.stroke, stroke_hits)):
                    if not hits:
                        continue
                    a = colour[3] / 255 * hits / n
                    for c in range(3):
                        p[c] = colour[c] / 255 * a + p[c] * (1 - a)
                    p[3] = a + p[3] * (1 - a)
    return buf


def write_png(path, buf, size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            r, g, b, a = buf[y * size + x]
            if a > 0:
                r, g, b = r / a, g / a, b / a
            rows += bytes(int(round(min(1.0, v) * 255)) for v in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_svg(path, shapes, grid):
    body = "\n  ".join(s.svg() for s in shapes)
    with open(path, "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '  %s\n</svg>\n' % (grid, grid, grid, grid, body))


def main():
    images = os.path.join(ROOT, "src", "resources", "images")
    icons = os.path.join(ROOT, "src", "resources", "icons")
    packaging = os.path.join(ROOT, "packaging", "icons")
    for d in (images, icons, packaging):
        os.makedirs(d, exist_ok=True)
    for index, (name, picture) in enumerate(TOOLBAR):
        for size in TOOLBAR_SIZES:
            write_png(os.path.join(images, "toolbar-%d-%s-%d.png" % (index, name, size)),
                      render(picture(), TOOLBAR_GRID, size), size)
    for size in ICON_SIZES:
        write_png(os.path.join(icons, "kelvora-%d.png" % size), render(apple_icon(), ICON_GRID, size), size)
    write_svg(os.path.join(packaging, "kelvora.svg"), apple_icon(), ICON_GRID)
    return 0


if __name__ == "__main__":
    sys.exit(main())
