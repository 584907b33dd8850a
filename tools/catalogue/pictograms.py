"""Simple drawn pictures for foods that have no emoji (tofu, bottles, roots ...).

A pictogram is named in the icon column as "!kind:colour" or
"!kind:colour:character", colour as six hex digits. Each is drawn on a
128 x 128 canvas (four times the icon size) and reduced by the caller.
"""

from PIL import ImageDraw, ImageFont

CANVAS = 128
OUTLINE = (70, 60, 50, 255)


def _rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))


def _shade(rgb, amount):
    """Lighter (amount > 0) or darker (amount < 0) version of a colour, opaque."""
    if amount >= 0:
        return tuple(round(c + (255 - c) * amount) for c in rgb) + (255,)
    return tuple(round(c * (1 + amount)) for c in rgb) + (255,)


def _label(draw, box, text, font_path):
    if not text:
        return
    x0, y0, x1, y1 = box
    draw.rounded_rectangle(box, radius=6, fill=(255, 255, 250, 255), outline=(120, 110, 100, 255), width=2)
    size = int(min(x1 - x0, y1 - y0) * 0.86)
    font = ImageFont.truetype(font_path, size)
    draw.text(((x0 + x1) / 2, (y0 + y1) / 2 + 2), text, font=font, fill=(40, 30, 30, 255), anchor="mm")


def block(draw, rgb, text, font):
    """A cube seen from above and the front: tofu and the like."""
    top = [(20, 44), (68, 24), (112, 40), (64, 62)]
    front = [(20, 44), (64, 62), (64, 112), (20, 92)]
    side = [(64, 62), (112, 40), (112, 90), (64, 112)]
    draw.polygon(top, fill=_shade(rgb, 0.35), outline=OUTLINE)
    draw.polygon(front, fill=_shade(rgb, 0.0), outline=OUTLINE)
    draw.polygon(side, fill=_shade(rgb, -0.18), outline=OUTLINE)
    draw.line(top + [top[0]], fill=OUTLINE, width=3)
    draw.line([(20, 44), (20, 92), (64, 112), (112, 90), (112, 40)], fill=OUTLINE, width=3)
    draw.line([(64, 62), (64, 112)], fill=OUTLINE, width=3)
    if text == "grill":
        for x in (30, 44, 58):
            draw.line([(x, 70 + (x - 20) // 3 - 14), (x, 70 + (x - 20) // 3 + 14)], fill=(120, 70, 30, 255), width=5)
    elif text == "dots":
        for x, y in ((32, 64), (46, 80), (54, 62), (80, 70), (96, 62), (88, 86), (36, 84)):
            draw.ellipse((x - 3, y - 3, x + 3, y + 3), fill=(60, 60, 60, 255))


def slab(draw, rgb, text, font):
    """A thin fried sheet: aburaage."""
    top = [(10, 58), (70, 36), (118, 56), (58, 80)]
    draw.polygon(top, fill=_shade(rgb, 0.15), outline=OUTLINE)
    draw.polygon([(10, 58), (58, 80), (58, 96), (10, 74)], fill=_shade(rgb, -0.1))
    draw.polygon([(58, 80), (118, 56), (118, 72), (58, 96)], fill=_shade(rgb, -0.25))
    draw.line(top + [top[0]], fill=OUTLINE, width=3)
    draw.line([(10, 58), (10, 74), (58, 96), (118, 72), (118, 56)], fill=OUTLINE, width=3)
    draw.line([(58, 80), (58, 96)], fill=OUTLINE, width=3)
    for x, y in ((40, 58), (64, 52), (84, 60), (56, 66)):
        draw.ellipse((x - 4, y - 3, x + 4, y + 3), fill=_shade(rgb, -0.2))


def disk(draw, rgb, text, font):
    """A round patty: ganmodoki."""
    draw.ellipse((14, 52, 114, 110), fill=_shade(rgb, -0.25), outline=OUTLINE, width=3)
    draw.ellipse((14, 34, 114, 92), fill=_shade(rgb, 0.05), outline=OUTLINE, width=3)
    for x, y, c in ((44, 56, (230, 120, 40)), (70, 66, (40, 110, 40)), (84, 54, (30, 30, 30)), (56, 72, (230, 120, 40))):
        draw.ellipse((x - 5, y - 4, x + 5, y + 4), fill=c + (255,))


def natto(draw, rgb, text, font):
    """A white pack with brown beans."""
    draw.rounded_rectangle((10, 36, 118, 112), radius=10, fill=(246, 246, 240, 255), outline=OUTLINE, width=3)
    draw.rounded_rectangle((20, 46, 108, 102), radius=8, fill=(235, 230, 215, 255))
    beans = [(34, 60), (52, 56), (70, 60), (88, 56), (42, 76), (60, 74), (78, 78), (96, 74), (34, 90), (54, 92), (72, 94), (90, 90)]
    for x, y in beans:
        draw.ellipse((x - 9, y - 7, x + 9, y + 7), fill=_shade(rgb, 0.0), outline=_shade(rgb, -0.4), width=2)
        draw.ellipse((x - 4, y - 4, x, y - 1), fill=_shade(rgb, 0.45))
    draw.line([(26, 66), (100, 84)], fill=(255, 255, 255, 200), width=2)
    draw.line([(30, 88), (98, 64)], fill=(255, 255, 255, 200), width=2)


def mound(draw, rgb, text, font):
    """A heap of powder or paste on a small plate."""
    draw.ellipse((8, 86, 120, 116), fill=(250, 250, 250, 255), outline=OUTLINE, width=3)
    draw.pieslice((16, 38, 112, 138), 180, 360, fill=_shade(rgb, 0.0), outline=OUTLINE, width=3)
    draw.ellipse((38, 52, 60, 66), fill=_shade(rgb, 0.35))


def bottle(draw, rgb, text, font):
    """A bottle of a liquid seasoning or oil, with a label."""
    draw.rectangle((50, 4, 78, 20), fill=(200, 40, 40, 255), outline=OUTLINE, width=3)
    outline = [(52, 20), (52, 34), (22, 54), (22, 122), (106, 122), (106, 54), (76, 34), (76, 20)]
    draw.polygon(outline, fill=(235, 240, 242, 255))
    draw.polygon([(24, 64), (104, 64), (104, 120), (24, 120)], fill=rgb + (255,))
    draw.line(outline, fill=OUTLINE, width=4)
    draw.line([(22, 122), (106, 122)], fill=OUTLINE, width=4)
    draw.line([(30, 58), (30, 114)], fill=(255, 255, 255, 150), width=5)
    _label(draw, (36, 66, 96, 118), text, font)


def tube(draw, rgb, text, font):
    """A squeeze tube: mayonnaise, mustard, wasabi."""
    draw.rounded_rectangle((48, 2, 80, 22), radius=4, fill=(210, 50, 50, 255), outline=OUTLINE, width=3)
    outline = [(38, 22), (90, 22), (112, 122), (16, 122)]
    draw.polygon(outline, fill=rgb + (255,))
    draw.line(outline + [outline[0]], fill=OUTLINE, width=4)
    draw.line([(18, 116), (110, 116)], fill=_shade(rgb, -0.3), width=6)
    _label(draw, (34, 50, 94, 108), text, font)


def tub(draw, rgb, text, font):
    """An open tub of paste: miso."""
    draw.ellipse((10, 24, 118, 58), fill=_shade(rgb, -0.05), outline=OUTLINE, width=3)
    draw.polygon([(10, 41), (118, 41), (108, 112), (20, 112)], fill=(236, 226, 206, 255))
    draw.line([(10, 41), (20, 112), (108, 112), (118, 41)], fill=OUTLINE, width=3)
    draw.ellipse((16, 28, 112, 54), fill=_shade(rgb, 0.0))
    draw.ellipse((36, 32, 70, 44), fill=_shade(rgb, 0.3))
    _label(draw, (42, 62, 86, 104), text, font)


def sheet(draw, rgb, text, font):
    """A flat square sheet: nori, dried kelp."""
    draw.polygon([(8, 50), (76, 20), (120, 60), (52, 100)], fill=_shade(rgb, 0.0), outline=OUTLINE)
    draw.line([(8, 50), (76, 20), (120, 60), (52, 100), (8, 50)], fill=OUTLINE, width=3)
    draw.line([(30, 52), (90, 30)], fill=_shade(rgb, 0.25), width=3)
    draw.line([(44, 70), (104, 46)], fill=_shade(rgb, 0.25), width=3)


def cubes(draw, rgb, text, font):
    """Three sugar cubes."""
    for ox, oy in ((10, 52), (60, 52), (36, 14)):
        top = [(ox, oy + 14), (ox + 30, oy + 4), (ox + 58, oy + 14), (ox + 28, oy + 26)]
        draw.polygon(top, fill=_shade(rgb, 0.4), outline=OUTLINE)
        draw.polygon([(ox, oy + 14), (ox + 28, oy + 26), (ox + 28, oy + 58), (ox, oy + 46)], fill=_shade(rgb, 0.0), outline=OUTLINE)
        draw.polygon([(ox + 28, oy + 26), (ox + 58, oy + 14), (ox + 58, oy + 46), (ox + 28, oy + 58)], fill=_shade(rgb, -0.2), outline=OUTLINE)


def root(draw, rgb, text, font):
    """A long white root with green leaves: daikon."""
    draw.polygon([(40, 10), (54, 34), (58, 8), (66, 34), (84, 6), (76, 38)], fill=(70, 160, 60, 255), outline=(40, 90, 30, 255))
    draw.polygon([(42, 40), (86, 34), (100, 110), (88, 122), (76, 112)], fill=rgb + (255,), outline=OUTLINE)
    draw.line([(42, 40), (76, 112), (88, 122), (100, 110), (86, 34)], fill=OUTLINE, width=3)
    draw.polygon([(42, 40), (86, 34), (84, 50), (48, 54)], fill=(150, 200, 110, 255))
    for y in (64, 80, 96):
        draw.line([(62 + (y - 64) // 4, y), (74 + (y - 64) // 4, y - 2)], fill=_shade(rgb, -0.2), width=2)


def stick(draw, rgb, text, font):
    """Thin long sticks: burdock, asparagus, okra."""
    for x0, y0, x1, y1 in ((20, 110, 96, 14), (36, 118, 112, 26)):
        draw.line([(x0, y0), (x1, y1)], fill=OUTLINE, width=18)
        draw.line([(x0, y0), (x1, y1)], fill=rgb + (255,), width=12)
        draw.line([(x0 + 2, y0 - 4), (x1 + 2, y1 - 4)], fill=_shade(rgb, 0.3), width=3)


def ball(draw, rgb, text, font):
    """A round root with leaves: turnip, taro."""
    draw.polygon([(50, 8), (60, 34), (64, 6), (70, 34), (86, 10), (74, 40)], fill=(70, 160, 60, 255), outline=(40, 90, 30, 255))
    draw.ellipse((22, 34, 106, 112), fill=rgb + (255,), outline=OUTLINE, width=3)
    draw.ellipse((38, 48, 60, 70), fill=_shade(rgb, 0.4))
    draw.line([(64, 112), (66, 124)], fill=OUTLINE, width=3)


def lotus(draw, rgb, text, font):
    """A slice of lotus root."""
    draw.ellipse((10, 18, 118, 110), fill=rgb + (255,), outline=OUTLINE, width=3)
    for x, y in ((64, 64), (64, 36), (64, 92), (38, 50), (90, 50), (38, 80), (90, 80)):
        draw.ellipse((x - 10, y - 10, x + 10, y + 10), fill=(250, 250, 245, 255), outline=_shade(rgb, -0.35), width=2)


def bowl(draw, rgb, text, font):
    """A bowl of clear broth."""
    draw.chord((8, 10, 120, 118), 0, 180, fill=(200, 60, 50, 255), outline=OUTLINE, width=3)
    draw.ellipse((8, 46, 120, 82), fill=_shade(rgb, 0.0), outline=OUTLINE, width=3)
    draw.ellipse((30, 54, 62, 66), fill=_shade(rgb, 0.35))
    draw.rectangle((46, 112, 82, 120), fill=(160, 40, 35, 255), outline=OUTLINE, width=2)


def kobachi(draw, rgb, text, font):
    """A small bowl of a simmered or dressed side dish; text: colour of bits in it."""
    draw.pieslice((16, 30, 112, 100), 180, 360, fill=_shade(rgb, 0.0), outline=OUTLINE, width=3)
    if text:
        bits = _rgb(text) + (255,)
        for x, y in ((42, 52), (62, 44), (80, 54), (54, 60), (88, 62)):
            draw.line([(x - 7, y + 3), (x + 7, y - 3)], fill=bits, width=6)
    draw.chord((8, 18, 120, 122), 0, 180, fill=(245, 245, 238, 255), outline=OUTLINE, width=3)
    draw.line([(8, 70), (120, 70)], fill=OUTLINE, width=3)
    draw.arc((24, 40, 104, 112), 30, 150, fill=(40, 70, 140, 255), width=5)
    draw.rectangle((46, 116, 82, 124), fill=(225, 225, 218, 255), outline=OUTLINE, width=2)


DRAWERS = {
    "block": block, "slab": slab, "disk": disk, "natto": natto, "mound": mound,
    "bottle": bottle, "tube": tube, "tub": tub, "sheet": sheet, "cubes": cubes,
    "root": root, "stick": stick, "ball": ball, "lotus": lotus, "bowl": bowl,
    "kobachi": kobachi,
}


def draw(canvas, picture, font_path):
    """Draw "kind:colour[:text]" on a CANVAS x CANVAS transparent picture."""
    parts = picture.split(":")
    kind, colour = parts[0], parts[1]
    text = parts[2] if len(parts) > 2 else ""
    if kind not in DRAWERS:
        raise ValueError("no pictogram %r" % kind)
    DRAWERS[kind](ImageDraw.Draw(canvas), _rgb(colour), text, font_path)
