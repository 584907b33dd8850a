#!/usr/bin/python3
"""Builds the data that Nemlo ships in its program folder.

    make_catalogue.py [TABLE_FOLDER] [--out SHIP_FOLDER] [--sheet PNG]

TABLE_FOLDER holds body.csv of the Standard Tables of Food Composition in
Japan 2020 (default: ../shared/data/food-composition-2020 next to the
repository). The output (default: ship/ of the repository) is laid out like
the program folder: Ico/<group>/<food>.ico and .txt for groups 0 to 17 and
the list files, sounds and help document. The same input gives the same bytes.
"""

import argparse
import base64
import csv
import os
import shutil
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

import food_table
import icons
import sounds
from nemlo_text import (CRLF, DEFAULT_PURINE, DISH_GROUPS, GROUP_CAPTIONS, STANDARD_GROUPS,
                        cell_text, check_name, composition_line, f32, leading_number,
                        lines_to_cp932, read_composition, to_katakana)

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

# body.csv column of each composition field 3..18 (field 13 is the weight, 100 g).
TABLE_COLUMNS = {3: 6, 4: 9, 5: 12, 6: 18, 7: 23, 8: 26, 9: 39, 10: 46, 11: 47, 12: 55,
                 14: 16, 15: 57, 16: 22, 17: 11, 18: 7}
MAX_INGREDIENTS = 18


class DataError(Exception):
    pass


def source_lines(name):
    """Lines of a source file of this folder, without comments and blank lines."""
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.startswith("#"):
                yield number, line


def table_number(text):
    """A value of body.csv: "null" is 0; stray marks around a number are dropped."""
    if text == "null":
        return "0"
    kept = "".join(c for c in text if c.isdigit() or c in ".-")
    return kept or "0"


def mend_energy(row):
    """Swaps the energy columns of a row that gives kcal where kJ belong.

    The machine-readable table has such a row (黄身酢: 222 kJ, 930 kcal); a
    kilojoule value is about 4.2 times the kilocalories.
    """
    kj, kcal = leading_number(row[5]), leading_number(row[6])
    if kj and kcal and kj < kcal and abs(kcal / 4.184 - kj) < 0.05 * kj:
        row[5], row[6] = row[6], row[5]
    return row


def load_table(folder):
    """The rows of body.csv in the table's order."""
    path = os.path.join(folder, "body.csv")
    try:
        with open(path, encoding="utf-8") as f:
            return [mend_energy(row) for row in csv.reader(f)]
    except OSError as e:
        raise DataError("%s: %s" % (path, e.strerror))


class Food:
    def __init__(self, name, group, icon, mark=""):
        self.name = name
        self.group = group
        self.icon = icon
        self.mark = mark
        self.fields = None      # the 20 fields of the first line
        self.extra_lines = []   # recipe lines of a dish

    @property
    def folder(self):
        return GROUP_CAPTIONS[self.group]


def load_standard_foods(table):
    foods = []
    rows = csv.reader(line for _, line in source_lines("foods.csv"))
    header = next(rows)
    assert header == ["name", "group", "food_no", "serving", "icon", "mark"], header
    for row in rows:
        where = "foods.csv: %s" % ",".join(row)
        if len(row) != 6:
            raise DataError("%s: 6 fields expected" % where)
        name, group, number, serving, icon, mark = row
        group = int(group)
        if group not in STANDARD_GROUPS:
            raise DataError("%s: not a standard group" % where)
        if number not in table:
            raise DataError("%s: no food %s in the table" % (where, number))
        if (group == 12) != bool(serving):
            raise DataError("%s: a serving is given for drinks and only for them" % where)
        try:
            check_name(name)
        except ValueError as e:
            raise DataError("%s: %s" % (where, e))
        food = Food(name, group, icon, mark)
        food.number = number
        row = table[number]
        fields = [""] * 20
        fields[0] = name
        fields[1] = cell_text(serving or "100", 1)
        fields[2] = cell_text(str(group), 2)
        for field, column in TABLE_COLUMNS.items():
            fields[field] = cell_text(table_number(row[column]), field)
        fields[13] = cell_text("100", 13)
        fields[19] = ""  # no purine in the table: the group's default is read
        food.fields = fields
        foods.append(food)
    return foods


def one_icon_portion(food):
    """The values and grams of one icon of a standard food, as a recipe reads them.

    The program reads the first line back with single-precision numbers and
    applies the portion rule to an amount of 1; the same steps are done here.
    """
    fields = read_composition(composition_line(food.fields))
    values = [f32(leading_number(fields[i])) for i in range(3, 20)]
    if fields[19] == "":
        values[16] = f32(DEFAULT_PURINE.get(food.group, 0.0))
    u = f32(leading_number(fields[1])) or f32(100)
    k = values[0]
    w = values[10] or f32(100)
    if food.group == 6:
        factor, grams = f32(1), f32(100)
    elif food.group == 12:
        factor, grams = f32(u / 100), u
    elif k != 0:
        factor = f32(f32(80) / k)
        grams = f32(w * factor)
    else:
        factor, grams = f32(f32(100) / w), f32(100)
    one = [f32(v * factor) for v in values]
    one[10] = grams or f32(100)
    return one


def load_dishes(by_name):
    dishes = []
    dish = None
    texts = {}
    for number, line in source_lines("dishes.txt"):
        where = "dishes.txt:%d" % number
        if line.startswith("== "):
            parts = line[3:].split()
            if len(parts) < 3:
                raise DataError("%s: '== group name icon [mark]' expected" % where)
            group = int(parts[0])
            if group not in DISH_GROUPS:
                raise DataError("%s: not a dish group" % where)
            try:
                check_name(parts[1])
            except ValueError as e:
                raise DataError("%s: %s" % (where, e))
            dish = Food(parts[1], group, parts[2], " ".join(parts[3:]))
            dish.ingredients = []
            dishes.append(dish)
            texts[dish] = []
        elif dish is None:
            raise DataError("%s: a line before the first dish" % where)
        elif line.startswith(">"):
            texts[dish].append(line[1:].strip())
        else:
            parts = line.split()
            if len(parts) != 2 or leading_number(parts[1]) <= 0.1:
                raise DataError("%s: 'food grams' expected" % where)
            if parts[0] not in by_name:
                raise DataError("%s: no standard food %s" % (where, parts[0]))
            dish.ingredients.append((by_name[parts[0]], parts[1]))
            if len(dish.ingredients) > MAX_INGREDIENTS:
                raise DataError("%s: more than %d ingredients" % (where, MAX_INGREDIENTS))
    for dish in dishes:
        if not dish.ingredients:
            raise DataError("dishes.txt: %s has no ingredients" % dish.name)
        compute_dish(dish, texts[dish])
    return dishes


def compute_dish(dish, text):
    """Totals line and recipe lines, as the recipe editor saves them."""
    totals = [f32(0)] * 17
    for food, quantity in dish.ingredients:
        one = one_icon_portion(food)
        icons_of_quantity = f32(f32(leading_number(quantity)) / one[10])
        for i in range(17):
            totals[i] = f32(totals[i] + f32(one[i] * icons_of_quantity))
    weight = cell_text(totals[10], 13)
    fields = [dish.name, weight, " %d " % dish.group]
    fields += [cell_text(totals[i], i + 3) for i in range(17)]
    dish.fields = fields
    dish.totals = totals
    lines = ["%s,%s, %d " % (food.name, quantity, food.group) for food, quantity in dish.ingredients]
    lines += [",,,"] * (MAX_INGREDIENTS - len(lines))
    if text:
        lines.append("[Recipi]")
        lines += text
    dish.extra_lines = lines


def load_glycemic_classes(standard_names):
    classes = [[], [], [], []]
    current = None
    for number, line in source_lines("glycemic.txt"):
        if line.startswith("["):
            current = int(line[1])
            continue
        name = line.strip()
        if current is None or name not in standard_names:
            raise DataError("glycemic.txt:%d: %s is no shipped standard food" % (number, name))
        classes[current].append(name)
    return classes


def default_glycemic_class(group):
    if group in (7, 9, 11) or group >= 13:
        return 0
    if group in (1, 2, 5, 6):
        return 3
    return 2


def glycemic_text(classes, standard_foods):
    """Glycemic.txt, after checking that every food finds its intended class.

    The program takes the first class line that contains the food's name, so a
    short name can be caught by a longer one listed in an earlier line.
    """
    lines = [",".join(to_katakana(n) for n in names) for names in classes]
    listed = {n: c for c, names in enumerate(classes) for n in names}
    for food in standard_foods:
        key = to_katakana(food.name)
        default = default_glycemic_class(food.group)
        found = next((c for c, line in enumerate(lines) if key in line), default)
        wanted = listed.get(food.name, default)
        if found != wanted:
            raise DataError("glycemic.txt: %s would fall in class %d instead of %d"
                            % (food.name, found, wanted))
    head = [
        ";Nemlo 食品の血糖上昇の速さの分類(グリセミック分類)",
        ";コメント行(;で始まる行)と空行を除いた最初の4行が、分類0から3の食品名の一覧です。",
        ";食品名はカタカナで書き、どの行にも含まれない食品は食品群ごとの分類になります。",
        ";分類0:速い(ごはん・パン・めん・いも)  分類1:とても速い(砂糖・あめ・甘い飲み物)",
        ";分類2:ふつう(そば・パスタ・玄米・果物)  分類3:ゆっくり(牛乳・豆・ナッツ・野菜)",
    ]
    return head + lines


def exercise_lines():
    rows = csv.reader(line for _, line in source_lines("exercises.csv"))
    assert next(rows) == ["name", "mets", "description"]
    lines = [";Nemlo 運動の一覧  運動名,代謝亢進率,説明",
             ";代謝亢進率 = 運動で安静時より余分に使う1時間あたりのエネルギー ÷ 1時間あたりの基礎代謝量",
             ";上から順に運動画面の16個の絵に対応します(7番目が踏み台昇降、9番目がウォーキング)。"]
    firsts = set()
    count = 0
    for name, mets, description in rows:
        if name[:2] in firsts:
            raise DataError("exercises.csv: %s shares its first two characters" % name)
        firsts.add(name[:2])
        lines.append("%s,%.1f,%s" % (name, rmr_of(mets), description))
        count += 1
    if count != 16:
        raise DataError("exercises.csv: 16 exercises expected, %d found" % count)
    return lines


def rmr_of(mets):
    """Rate of metabolic increase from METs: resting is 1.2 x basal metabolism."""
    return round(1.2 * (float(mets) - 1.0) + 1e-9, 1)


def display_width(text):
    return len(text.encode("cp932"))


def rmr_table_lines():
    rule = "-" * 64
    lines = [
        "代謝亢進率(RMR)の目安",
        "",
        "代謝亢進率は、活動しているときに余分に使うエネルギーが基礎代謝量の何倍か",
        "を表す数字です。運動のエネルギーは次の式で計算されます。",
        "",
        "  消費エネルギー(kcal) = 代謝亢進率 × 1時間あたりの基礎代謝量 × 時間",
        "",
        "例:1時間あたりの基礎代謝量が50kcalの人が代謝亢進率3.0のウォーキングを",
        "    30分すると、3.0 × 50 × 0.5 = 75kcal です。",
        "",
        "代謝亢進率は METs(安静時の何倍のエネルギーか)から",
        "  代謝亢進率 = 1.2 × (METs - 1)",
        "として求めています(安静時代謝 = 基礎代謝 × 1.2)。",
        "",
    ]
    for _, line in source_lines("rmr.csv"):
        if line.startswith("*"):
            lines += [rule, "[%s]" % line[1:].strip(), "  活動" + " " * 42 + "METs  代謝亢進率", rule]
            continue
        activity, mets = line.rsplit(",", 1)
        pad = max(1, 46 - display_width(activity))
        lines.append("  %s%s%4.1f  %6.1f" % (activity, " " * pad, float(mets), rmr_of(mets)))
    lines += [rule, "",
              "運動画面の運動とその代謝亢進率は Exw.txt に書かれています(運動名,代謝亢進率,説明)。",
              "METsの値は国内外の身体活動の資料をもとにした目安です。体格や強さによって変わります。"]
    return lines


def name_list_lines(source, known, comment=None):
    """Lines "food name,group" of a list file, each naming a shipped food."""
    lines = [comment] if comment else []
    for number, line in source_lines(source):
        name, group = line.split(",")
        if (name, int(group)) not in known:
            raise DataError("%s:%d: %s is not a shipped food of group %s" % (source, number, name, group))
        lines.append("%s,%d" % (name, int(group)))
    return lines


def help_mht():
    with open(os.path.join(HERE, "help.html"), encoding="utf-8") as f:
        html = f.read().replace("\r\n", "\n").replace("\n", CRLF)
    body = base64.b64encode(html.encode("utf-8")).decode("ascii")
    boundary = "----=_NextPart_000_Nemlo_Help"
    subject = "=?utf-8?B?%s?=" % base64.b64encode("Nemlo ヘルプ".encode("utf-8")).decode("ascii")
    lines = [
        "From: <Nemlo>",
        "Subject: " + subject,
        "Date: Mon, 1 Jan 2024 00:00:00 +0900",
        "MIME-Version: 1.0",
        "Content-Type: multipart/related;",
        '\ttype="text/html";',
        '\tboundary="%s"' % boundary,
        "",
        "This is a multi-part message in MIME format.",
        "",
        "--" + boundary,
        'Content-Type: text/html; charset="utf-8"',
        "Content-Transfer-Encoding: base64",
        "Content-Location: file:///help.htm",
        "",
    ]
    lines += [body[i:i + 76] for i in range(0, len(body), 76)]
    lines += ["", "--" + boundary + "--"]
    return lines


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def build(table_folder, out, sheet_path):
    table_rows = load_table(table_folder)
    table = {row[1]: row for row in table_rows}
    standard = load_standard_foods(table)
    by_name = {}
    for food in standard:
        if food.name in by_name:
            raise DataError("foods.csv: %s is given twice" % food.name)
        by_name[food.name] = food
    dishes = load_dishes(by_name)
    all_foods = standard + dishes
    seen = set()
    for food in all_foods:
        if (food.group, food.name.lower()) in seen:
            raise DataError("%s is given twice in group %d" % (food.name, food.group))
        seen.add((food.group, food.name.lower()))
    known = {(f.name, f.group) for f in all_foods}

    ico_root = os.path.join(out, "Ico")
    for group in list(STANDARD_GROUPS) + list(DISH_GROUPS):
        shutil.rmtree(os.path.join(ico_root, GROUP_CAPTIONS[group]), ignore_errors=True)
    painter = icons.IconPainter()
    pictures = []
    for food in all_foods:
        base = os.path.join(ico_root, food.folder, food.name)
        write(base + ".txt", lines_to_cp932([composition_line(food.fields)] + food.extra_lines))
        try:
            picture = painter.icon(food.icon, food.name, food.group, food.mark)
        except ValueError as e:
            raise DataError("%s (group %d): %s" % (food.name, food.group, e))
        write(base + ".ico", icons.ico_bytes(picture))
        pictures.append((food.group, picture, food.name))
    alike = []
    for group in sorted({g for g, _, _ in pictures}):
        pairs = icons.look_alikes([(name, picture) for g, picture, name in pictures if g == group])
        alike += ["%s: %s and %s" % (GROUP_CAPTIONS[group], a, b) for a, b in pairs]
    if alike:
        raise DataError("icons a user could not tell apart (give the foods marks):\n  " + "\n  ".join(alike))

    classes = load_glycemic_classes(set(by_name))
    write(os.path.join(out, "Glycemic.txt"), lines_to_cp932(glycemic_text(classes, standard)))
    write(os.path.join(out, "Exw.txt"), lines_to_cp932(exercise_lines()))
    write(os.path.join(out, "rmr-table.txt"), lines_to_cp932(rmr_table_lines()))
    write(os.path.join(out, "FoodWiz.txt"),
          lines_to_cp932(name_list_lines("foodwiz.txt", known, ";食品登録ウィザードサンプルアイコン")))
    write(os.path.join(out, "Dayfood.txt"), lines_to_cp932(name_list_lines("dayfood.txt", known)))
    write(os.path.join(out, "sound.wav"), sounds.fanfare())
    write(os.path.join(out, "im.wav"), sounds.chime())
    write(os.path.join(out, "help.mht"), lines_to_cp932(help_mht()))
    servings = {}
    for food in standard:
        if food.group == 12:
            servings.setdefault(food.number, leading_number(food.fields[1]))
    try:
        lines = food_table.table_lines(table_rows, TABLE_COLUMNS, table_number, servings)
    except food_table.TableError as e:
        raise DataError(str(e))
    write(os.path.join(out, food_table.FILE_NAME), lines_to_cp932(lines))

    if sheet_path:
        items = []
        for group in sorted({g for g, _, _ in pictures}):
            items.append(None)
            items += [(picture, name) for g, picture, name in pictures if g == group]
        icons.contact_sheet(items, columns=24).save(sheet_path)

    counts = {}
    for food in all_foods:
        counts[food.group] = counts.get(food.group, 0) + 1
    for group in sorted(counts):
        print("%2d %-6s %4d" % (group, GROUP_CAPTIONS[group], counts[group]))
    print("standard foods %d, dishes %d, table foods %d" % (len(standard), len(dishes), len(table_rows)))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("table", nargs="?",
                        default=os.path.join(REPO, "..", "shared", "data", "food-composition-2020"),
                        help="folder of the food composition table (body.csv)")
    parser.add_argument("--out", default=os.path.join(REPO, "ship"), help="program folder to fill")
    parser.add_argument("--sheet", help="also write a PNG contact sheet of all icons here")
    args = parser.parse_args(argv)
    try:
        build(os.path.normpath(args.table), os.path.normpath(args.out), args.sheet)
    except DataError as e:
        print("make_catalogue: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
