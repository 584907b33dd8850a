"""Number and text rules of Nemlo's catalogue files.

The program reads the composition files with single-precision numbers and
writes every cell with the cell formatting rule; the helpers here do the same
so that the shipped files look exactly as if the program had written them.
"""

import re
import struct
from decimal import Decimal, ROUND_HALF_UP

CRLF = "\r\n"

GROUP_CAPTIONS = (
    "たまご", "牛乳", "乳製品", "魚介", "肉類", "豆製品", "野菜", "芋類", "果物",
    "穀類", "調味料", "おやつ", "飲料", "献立", "外食", "副菜", "サラダ", "スープ",
    "User1", "User2", "User3", "User4",
)
STANDARD_GROUPS = range(0, 13)
DISH_GROUPS = range(13, 18)

# Longest food name in bytes of code page 932.
MAX_NAME_BYTES = 100

# Purine (mg) read for an empty purine field, by group.
DEFAULT_PURINE = {2: 5.7, 3: 138.0, 4: 117.0, 5: 45.0, 6: 47.0, 9: 36.0, 12: 2.7}

# Decimals of the cell formatting rule by column of the composition line.
_WHOLE_COLUMNS = {1, 2, 3, 7, 9, 16, 17, 18}
_TWO_DECIMAL_COLUMNS = {10, 11}

_LEADING_NUMBER = re.compile(r"\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)")


def f32(x):
    """The single-precision number nearest to x, as a Python float."""
    return struct.unpack("<f", struct.pack("<f", x))[0]


def leading_number(text):
    """Value of the number at the start of text (blanks skipped), 0 if none."""
    m = _LEADING_NUMBER.match(text)
    return float(m.group(1)) if m else 0.0


def cell_text(value, column):
    """The cell formatting rule: zero gives "", else the column's pattern.

    Halves round away from zero. value may be a number or a text (whose
    leading number counts, as when the program formats a cell's text).
    """
    if column == 0:
        return value
    v = f32(leading_number(value) if isinstance(value, str) else float(value))
    if v == 0:
        return ""
    if column in _WHOLE_COLUMNS:
        decimals = 0
    elif column in _TWO_DECIMAL_COLUMNS:
        decimals = 2
    else:
        decimals = 1
    # Like the program: the single's value to 7 significant digits, then the pattern.
    d = Decimal("%.6e" % v).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    return format(d, "f")


def composition_line(fields):
    """The first line of a composition file: 20 fields, each followed by ","."""
    assert len(fields) == 20
    return "".join(f + "," for f in fields)


def read_composition(line):
    """Reading rule: the 20 fields of a first line (missing ones empty)."""
    return (line + "," * 26).split(",")[:20]


def to_katakana(text):
    """Hiragana to katakana, as the glycemic class lookup converts names."""
    out = []
    for ch in text:
        code = ord(ch)
        if 0x3041 <= code <= 0x3096:
            ch = chr(code + 0x60)
        out.append(ch)
    return "".join(out)


def check_name(name):
    """Raise ValueError unless name can be a food or file name of the catalogue."""
    if not name or name != name.strip():
        raise ValueError("empty name or blanks at its ends: %r" % name)
    for bad in ".,/\\:*?\"<>|":
        if bad in name:
            raise ValueError("%r holds %r" % (name, bad))
    if any(ord(c) < 32 for c in name):
        raise ValueError("%r holds a control character" % name)
    if name.encode("cp932").decode("cp932") != name:
        raise ValueError("%r does not survive code page 932" % name)
    if len(name.encode("cp932")) > MAX_NAME_BYTES:
        raise ValueError("%r is longer than %d bytes" % (name, MAX_NAME_BYTES))


def to_cp932(text):
    """Text with CR LF line ends, encoded in code page 932."""
    assert "\r" not in text.replace(CRLF, "")
    return text.encode("cp932")


def lines_to_cp932(lines):
    return to_cp932("".join(line + CRLF for line in lines))
