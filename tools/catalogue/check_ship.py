#!/usr/bin/python3
"""Checks a program folder made by make_catalogue.py.

    check_ship.py [SHIP_FOLDER]

Reads the files back as the program does and reports anything that the
program would not take: text files that are not code page 932 with CR LF
ends, composition lines without 20 fields, energies out of range, dish
ingredients that do not resolve, totals that do not follow from the recipe,
list files naming missing foods, icons that are no 32 x 32 ICO, two icons of
a group with the same pixels, and lines of the composition table that the
table reader would skip.
"""

import os
import struct
import sys
import wave

sys.dont_write_bytecode = True  # keep the source folder clean

from PIL import Image  # noqa: E402

import food_table  # noqa: E402
from nemlo_text import DISH_GROUPS, GROUP_CAPTIONS, STANDARD_GROUPS, check_name, leading_number  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def read_lines(path, problems):
    data = open(path, "rb").read()
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError:
        problems.append("%s: not code page 932" % path)
        return []
    if not text.endswith("\r\n") or text.replace("\r\n", "").count("\r") or text.replace("\r\n", "").count("\n"):
        problems.append("%s: lines must end in CR LF" % path)
    return text[:-2].split("\r\n") if text.endswith("\r\n") else text.split("\r\n")


def check_ico(path, problems):
    """The icon's pixels, or None when it is no single 32 x 32 32-bit ICO."""
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    width, height, _, _, planes, bits, size, offset = struct.unpack("<BBBBHHII", data[6:22])
    if (reserved, kind, count, width, height, bits) != (0, 1, 1, 32, 32, 32) or offset + size != len(data):
        problems.append("%s: not a single 32 x 32 32-bit ICO image" % path)
        return None
    image = Image.open(path)
    image.load()
    if image.size != (32, 32):
        problems.append("%s: reads as %s" % (path, image.size))
        return None
    return image.convert("RGBA").tobytes()


def check_food_table(path, problems):
    """The whole composition table: one composition line and two fields per food."""
    lines = read_lines(path, problems)
    comments = [l for l in lines if l.startswith(";")]
    foods = [l for l in lines if l and not l.startswith(";")]
    if not comments or food_table.CREDIT not in comments[0] or ("全%d食品" % len(foods)) not in comments[0]:
        problems.append("%s: the first line must credit the table and count its foods" % path)
    numbers = set()
    for number, line in enumerate(lines, 1):
        if not line or line.startswith(";"):
            continue
        where = "%s:%d" % (path, number)
        fields = line.split(",")
        if len(fields) != 23 or fields[22] != "":
            problems.append("%s: 22 fields each ending in ',' expected" % where)
            continue
        try:
            check_name(fields[0])
        except ValueError as e:
            problems.append("%s: %s" % (where, e))
        group = fields[2]
        if not group.isdigit() or int(group) not in list(STANDARD_GROUPS) + list(DISH_GROUPS):
            problems.append("%s: group field %r" % (where, group))
        if not 0 <= leading_number(fields[3]) <= 900 or leading_number(fields[13]) != 100:
            problems.append("%s: %s kcal per %s g" % (where, fields[3], fields[13]))
        if len(fields[20]) != 5 or not fields[20].isdigit() or fields[20] in numbers:
            problems.append("%s: food number %r missing or given twice" % (where, fields[20]))
        numbers.add(fields[20])
        if not fields[21]:
            problems.append("%s: no table name" % where)


def check(ship):
    problems = []
    ico_root = os.path.join(ship, "Ico")
    foods = {}
    for group in list(STANDARD_GROUPS) + list(DISH_GROUPS):
        folder = os.path.join(ico_root, GROUP_CAPTIONS[group])
        names = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".ico"))
        texts = sorted(f[:-4] for f in os.listdir(folder) if f.endswith(".txt"))
        if names != texts:
            problems.append("%s: icons and composition files differ" % folder)
        pictures = {}
        for name in names:
            foods[(group, name)] = read_lines(os.path.join(folder, name + ".txt"), problems)
            pixels = check_ico(os.path.join(folder, name + ".ico"), problems)
            if pixels is not None:
                if pixels in pictures:
                    problems.append("%s: icons of %s and %s are the same picture" % (folder, pictures[pixels], name))
                pictures.setdefault(pixels, name)

    for (group, name), lines in sorted(foods.items()):
        where = "%s/%s.txt" % (GROUP_CAPTIONS[group], name)
        first = lines[0] if lines else ""
        fields = first.split(",")
        if len(fields) != 21 or fields[20] != "" or fields[0] != name:
            problems.append("%s: first line needs 20 fields each ending in ','" % where)
            continue
        kcal = leading_number(fields[3])
        if group in STANDARD_GROUPS:
            if len(lines) != 1:
                problems.append("%s: a standard food has one line" % where)
            if not 0 <= kcal <= 900 or leading_number(fields[13]) != 100:
                problems.append("%s: %s kcal per %s g" % (where, fields[3], fields[13]))
            if leading_number(fields[2]) != group:
                problems.append("%s: group field %r" % (where, fields[2]))
            continue
        if fields[2] != " %d " % group or fields[1] != fields[13]:
            problems.append("%s: group or weight fields of the dish line" % where)
        recipe = lines[1:19]
        if len(recipe) != 18:
            problems.append("%s: 18 ingredient lines expected" % where)
        weight = 0.0
        energy = 0.0
        for line in recipe:
            if line.startswith(","):
                continue
            part = line.split(",")
            key = (int(leading_number(part[2])), part[0])
            if key not in foods or key[0] not in STANDARD_GROUPS:
                problems.append("%s: ingredient %s of group %d not found" % (where, key[1], key[0]))
                continue
            grams = leading_number(part[1])
            weight += grams
            energy += leading_number(foods[key][0].split(",")[3]) * grams / 100
        if abs(weight - leading_number(fields[13])) > 0.05 or abs(energy - kcal) > 1:
            problems.append("%s: totals %s kcal / %s g, recipe gives %.1f kcal / %.1f g"
                            % (where, fields[3], fields[13], energy, weight))
        if len(lines) > 19 and lines[19] != "[Recipi]":
            problems.append("%s: line 20 must be [Recipi]" % where)

    names_by_group = {}
    for group, name in foods:
        names_by_group.setdefault(group, set()).add(name)
    for list_file in ("Dayfood.txt", "FoodWiz.txt"):
        for line in read_lines(os.path.join(ship, list_file), problems):
            if line.startswith(";"):
                continue
            name, group = line.split(",")
            if name not in names_by_group.get(int(group), ()):
                problems.append("%s: %s is no food of group %s" % (list_file, name, group))

    exercises = [l for l in read_lines(os.path.join(ship, "Exw.txt"), problems) if l and not l.startswith(";")]
    if len(exercises) != 16 or not exercises[6].startswith("踏み台") or not exercises[8].startswith("ウォーキング"):
        problems.append("Exw.txt: 16 exercises with the step exercise 7th and walking 9th expected")
    for line in exercises:
        if len(line.split(",")) != 3 or leading_number(line.split(",")[1]) <= 0:
            problems.append("Exw.txt: %s" % line)
    classes = [l for l in read_lines(os.path.join(ship, "Glycemic.txt"), problems) if l and not l.startswith(";")]
    if len(classes) != 4:
        problems.append("Glycemic.txt: four class lines expected")
    read_lines(os.path.join(ship, "rmr-table.txt"), problems)
    check_food_table(os.path.join(ship, food_table.FILE_NAME), problems)
    mht = read_lines(os.path.join(ship, "help.mht"), problems)
    if "MIME-Version: 1.0" not in mht:
        problems.append("help.mht: no MIME header")
    for sound, low, high in (("sound.wav", 1.2, 1.8), ("im.wav", 0.2, 0.6)):
        with wave.open(os.path.join(ship, sound)) as w:
            seconds = w.getnframes() / w.getframerate()
            if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, 22050) or not low <= seconds <= high:
                problems.append("%s: format or length" % sound)

    counts = {}
    for group, _ in foods:
        counts[group] = counts.get(group, 0) + 1
    return problems, counts


def main(argv):
    ship = argv[0] if argv else os.path.join(os.path.dirname(os.path.dirname(HERE)), "ship")
    problems, counts = check(ship)
    for group in sorted(counts):
        print("%2d %s %d" % (group, GROUP_CAPTIONS[group], counts[group]))
    for p in problems:
        print(p)
    print("%d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
