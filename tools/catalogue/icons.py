"""32 x 32 food icons: colour emoji or a lettered tile, saved as ICO files.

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

    def icon(self, picture, name, group):
        """Icon for a food.

        picture: an emoji; "#" and the text of a tile; "!" and a pictogram
        (see pictograms.py); or empty for a tile of the name's first character.
        """
        if not picture:
            return self.tile(name[0], group)
        if picture.startswith("#"):
            return self.tile(picture[1:], group)
        if picture.startswith("!"):
            return self.pictogram(picture[1:])
        return self.emoji(picture)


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
    """A picture of (icon, caption) pairs for looking the icons over."""
    side = SIZE * zoom
    cell_w, cell_h = max(72, side + 8), side + 22
    rows = (len(items) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell_w, max(1, rows) * cell_h), (236, 236, 236))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(TILE_FONT, 12)
    for i, (icon, caption) in enumerate(items):
        x, y = (i % columns) * cell_w, (i // columns) * cell_h
        big = icon.resize((side, side), Image.NEAREST)
        sheet.paste(big, (x + (cell_w - side) // 2, y + 3), big)
        draw.text((x + cell_w / 2, y + side + 12), caption[:6], font=font, fill=(0, 0, 0), anchor="mm")
    return sheet
