"""32 x 32 food icons: colour emoji or a lettered tile, saved as ICO files.

Foods that share a picture are told apart by a mark: a character on a small
badge in the lower right corner (cooking state, cut or kind), optionally a
second one in the upper left, and a colour the picture is recoloured to.
Every icon is a single 32-bit BMP image inside an ICO file (with its AND
mask), the form that Qt's ICO reader and the Windows shell both load.
"""

import struct

from PIL import Image, ImageDraw, ImageFont

import pictograms

SIZE = 32
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_PIXELS = 109  # the only size of the font's colour bitmaps
TILE_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
TILE_SCALE = 4  # tiles are drawn this many times larger, then reduced

BADGE = 16  # side of a mark's badge in pixels
BADGE_FONT_PIXELS = 14  # drawn without smoothing: crisp strokes stay legible at this size
MARKED_PICTURE = 28  # a picture with a badge shrinks to this size, leaving the corner free
# Badge colours of the cooking and processing states; kinds and cuts are navy.
BADGE_COLOURS = {
    "生": (30, 135, 60), "焼": (210, 80, 20), "揚": (185, 120, 0), "炒": (200, 55, 55),
    "煮": (140, 80, 35), "ゆ": (25, 105, 200), "蒸": (0, 140, 150), "干": (150, 105, 35),
    "乾": (150, 105, 35), "塩": (85, 95, 115), "燻": (100, 60, 40), "缶": (115, 115, 125),
    "水": (25, 105, 200), "冷": (50, 140, 215), "漬": (120, 65, 150), "粉": (150, 125, 80),
    "低": (0, 135, 175), "無": (0, 135, 175),
}
KIND_COLOUR = (35, 55, 125)


def tab_colour(group):
    """Colour of a group's tab in the main window, as (r, g, b)."""
    colours = ((255, 255, 192), (192, 255, 255), (192, 255, 192), (255, 224, 128),
               (64, 192, 192), (64, 192, 128), (255, 255, 255), (192, 255, 255))
    return colours[group // 3]


def _reduce(image, box):
    """image scaled to fit a box x box square, centred on a transparent 32 x 32."""
    w, h = image.size
    scale = box / max(w, h)
    size = (max(1, round(w * scale)), max(1, round(h * scale)))
    # Scaling premultiplied pixels keeps dark fringes off transparent edges.
    small = image.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")
    out = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    out.paste(small, ((SIZE - size[0]) // 2, (SIZE - size[1]) // 2))
    return out


class IconPainter:
    """Draws icons; keeps the fonts and the pictures already drawn."""

    def __init__(self):
        self._emoji_font = ImageFont.truetype(EMOJI_FONT, EMOJI_PIXELS)
        self._tile_font = ImageFont.truetype(TILE_FONT, 24 * TILE_SCALE)
        self._small_tile_font = ImageFont.truetype(TILE_FONT, 15 * TILE_SCALE)
        self._badge_font = ImageFont.truetype(TILE_FONT, BADGE_FONT_PIXELS)
        self._cache = {}

    def emoji(self, symbol):
        key = ("emoji", symbol)
        if key not in self._cache:
            canvas = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
            ImageDraw.Draw(canvas).text((8, 8), symbol, font=self._emoji_font, embedded_color=True)
            box = canvas.getbbox()
            if box is None or box[2] - box[0] < 20:
                raise ValueError("the emoji font has no picture for %r" % symbol)
            self._cache[key] = _reduce(canvas.crop(box), 30)
        return self._cache[key]

    def tile(self, text, group):
        """A rounded tile in the group's tab colour with one or two characters."""
        key = ("tile", text, group)
        if key not in self._cache:
            big = SIZE * TILE_SCALE
            face = tab_colour(group)
            edge = tuple(max(0, c - 72) for c in face)
            canvas = Image.new("RGBA", (big, big), (0, 0, 0, 0))
            draw = ImageDraw.Draw(canvas)
            draw.rounded_rectangle((4, 4, big - 5, big - 5), radius=7 * TILE_SCALE,
                                   fill=face + (255,), outline=edge + (255,), width=2 * TILE_SCALE)
            font = self._tile_font if len(text) == 1 else self._small_tile_font
            draw.text((big / 2, big / 2 + TILE_SCALE), text, font=font, fill=(32, 32, 32, 255), anchor="mm")
            self._cache[key] = canvas.resize((SIZE, SIZE), Image.LANCZOS)
        return self._cache[key]

    def pictogram(self, picture):
        key = ("pictogram", picture)
        if key not in self._cache:
            canvas = Image.new("RGBA", (pictograms.CANVAS, pictograms.CANVAS), (0, 0, 0, 0))
            pictograms.draw(canvas, picture, TILE_FONT)
            self._cache[key] = _reduce(canvas.crop(canvas.getbbox()), 30)
        return self._cache[key]

    def icon(self, picture, name, group, mark=""):
        """Icon for a food.

        picture: an emoji; "#" and the text of a tile; "!" and a pictogram
        (see pictograms.py); or empty for a tile of the name's first character.
        mark: see marked().
        """
        if not picture:
            base = self.tile(name[0], group)
        elif picture.startswith("#"):
            base = self.tile(picture[1:], group)
        elif picture.startswith("!"):
            base = self.pictogram(picture[1:])
        else:
            base = self.emoji(picture)
        return marked(base, mark, self._badge_font) if mark else base


def parse_mark(mark):
    """The characters and the colour of a mark: "焼", "も 和", "紅 ~d8432c", "~ef8a96"."""
    characters, colour = [], None
    for token in mark.split():
        if token.startswith("~"):
            if colour or len(token) != 7 or any(c not in "0123456789abcdef" for c in token[1:]):
                raise ValueError("mark %r: one colour as ~ and six hex digits" % mark)
            colour = tuple(int(token[i:i + 2], 16) for i in (1, 3, 5))
        elif len(token) == 1:
            characters.append(token)
        else:
            raise ValueError("mark %r: a badge holds one character" % mark)
    if len(characters) > 2:
        raise ValueError("mark %r: at most two badges" % mark)
    return characters, colour


def recoloured(image, rgb):
    """The picture in another colour: each pixel keeps its lightness relative
    to the picture's mean lightness, so shading and outlines stay."""
    pixels = list(image.getdata())
    opaque = [(r * 299 + g * 587 + b * 114) // 1000 for r, g, b, a in pixels if a]
    mean = max(1, sum(opaque) // max(1, len(opaque)))
    out = []
    for r, g, b, a in pixels:
        light = (r * 299 + g * 587 + b * 114) // 1000
        out.append(tuple(min(255, c * light // mean) for c in rgb) + (a,))
    result = Image.new("RGBA", image.size)
    result.putdata(out)
    return result


def _badge(draw, box, character, font):
    colour = BADGE_COLOURS.get(character, KIND_COLOUR)
    draw.rounded_rectangle(box, radius=3, fill=colour + (255,), outline=(255, 255, 255, 255), width=1)
    x0, y0, x1, y1 = box
    draw.text(((x0 + x1 + 1) / 2, (y0 + y1 + 1) / 2), character, font=font, fill=(255, 255, 255, 255), anchor="mm")


def marked(picture, mark, font):
    """A picture with its mark: recoloured, then a badge in the lower right
    corner (the picture shrinks towards the upper left to leave it room) and a
    second badge in the upper left corner."""
    characters, colour = parse_mark(mark)
    base = recoloured(picture, colour) if colour else picture
    if not characters:
        return base
    out = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    small = base.convert("RGBa").resize((MARKED_PICTURE, MARKED_PICTURE), Image.LANCZOS).convert("RGBA")
    offset = SIZE - MARKED_PICTURE if len(characters) > 1 else 0
    out.alpha_composite(small, (offset, 0))
    draw = ImageDraw.Draw(out)
    draw.fontmode = "1"
    _badge(draw, (SIZE - BADGE, SIZE - BADGE, SIZE - 1, SIZE - 1), characters[0], font)
    if len(characters) > 1:
        _badge(draw, (0, 0, BADGE - 1, BADGE - 1), characters[1], font)
    return out


# Two icons of a group must differ clearly in at least this many pixels (a
# channel of the premultiplied colour by more than CLEAR_DIFFERENCE), or a user
# could not tell them apart at a glance: "コ" and "ロ" on the same picture
# differ in fewer.
MIN_DIFFERENT_PIXELS = 16
CLEAR_DIFFERENCE = 48


def _premultiplied(image):
    return [(r * a // 255, g * a // 255, b * a // 255, a) for r, g, b, a in image.getdata()]


def look_alikes(named_pictures):
    """Pairs of names whose pictures differ in fewer than MIN_DIFFERENT_PIXELS
    pixels, in the order given."""
    pixels = [(name, _premultiplied(picture)) for name, picture in named_pictures]
    pairs = []
    for i, (name_a, a) in enumerate(pixels):
        for name_b, b in pixels[i + 1:]:
            different = 0
            for p, q in zip(a, b):
                if abs(p[0] - q[0]) > CLEAR_DIFFERENCE or abs(p[1] - q[1]) > CLEAR_DIFFERENCE or \
                        abs(p[2] - q[2]) > CLEAR_DIFFERENCE or abs(p[3] - q[3]) > CLEAR_DIFFERENCE:
                    different += 1
                    if different >= MIN_DIFFERENT_PIXELS:
                        break
            if different < MIN_DIFFERENT_PIXELS:
                pairs.append((name_a, name_b))
    return pairs


def ico_bytes(image):
    """A 32 x 32 RGBA picture as an ICO file holding one 32-bit BMP image."""
    assert image.size == (SIZE, SIZE) and image.mode == "RGBA"
    pixels = image.load()
    colour = bytearray()
    mask = bytearray()
    for y in range(SIZE - 1, -1, -1):  # BMP rows run bottom-up
        bits = 0
        for x in range(SIZE):
            r, g, b, a = pixels[x, y]
            if a == 0:
                r = g = b = 0
                bits |= 0x80000000 >> x
            colour += bytes((b, g, r, a))
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    image_data = header + bytes(colour) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image_data), 6 + 16)
    return directory + entry + image_data


def contact_sheet(items, columns=12, zoom=2):
    """A picture of (icon, caption) pairs for looking the icons over; an item
    None starts a new row."""
    side = SIZE * zoom
    cell_w, cell_h = max(72, side + 8), side + 22
    places = []
    column = row = 0
    for item in items:
        if item is None:
            if column:
                column, row = 0, row + 1
            continue
        places.append((item, column, row))
        column += 1
        if column == columns:
            column, row = 0, row + 1
    rows = row + (1 if column else 0)
    sheet = Image.new("RGB", (columns * cell_w, max(1, rows) * cell_h), (236, 236, 236))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(TILE_FONT, 12)
    for (icon, caption), column, row in places:
        x, y = column * cell_w, row * cell_h
        big = icon.resize((side, side), Image.NEAREST)
        sheet.paste(big, (x + (cell_w - side) // 2, y + 3), big)
        draw.text((x + cell_w / 2, y + side + 12), caption[:6], font=font, fill=(0, 0, 0), anchor="mm")
    return sheet
