"""FoodTable.txt: every food of the composition table in the program's format.

Each food is one composition line (the 20 fields of a composition file's
first line, each followed by ",") with two more fields: the table's food
number and the table's own name. Field 0 is a food name the program accepts
(the table's name without its leading category marks), field 2 the group the
food belongs to in Nemlo. Lines starting with ";" are comments.
"""

from nemlo_text import cell_text, check_name

FILE_NAME = "FoodTable.txt"
CREDIT = "日本食品標準成分表2020年版（八訂）（文部科学省）"

# First words that say nothing without the category before them
# ("(かに類) 加工品 がん漬" keeps "かに類").
_GENERIC_WORDS = {"加工品", "缶詰", "漬物"}

# Nemlo group of each food group of the table (01 to 18); the exceptions
# below come first.
_GROUP_OF_TABLE_GROUP = {
    "01": 9, "02": 7, "03": 10, "04": 5, "05": 11, "06": 6, "07": 8, "08": 6, "09": 6,
    "10": 3, "11": 4, "12": 0, "13": 2, "14": 10, "15": 11, "16": 12, "17": 10,
}

# Prepared foods (table group 18) go to a dish group: soups to スープ, main
# dishes to 献立, the rest to 副菜. A dish line of 100 g is one 100 g serving.
_SOUP_WORDS = ("スープ類", "汁物類")
_MAIN_DISH_WORDS = ("カレー類", "シチュー類", "丼の具", "牛飯の具", "ピラフ", "グラタン", "ちまき")

# Grams of one drink as served, by words of the table name (first match).
_DRINK_SERVINGS = (
    ("インスタントコーヒー", 2), ("ピュアココア", 6), ("ミルクココア", 20), ("抹茶", 2), ("昆布茶", 2),
    ("青汁", 3), ("ビール", 350), ("発泡酒", 350), ("缶チューハイ", 350), ("炭酸飲料類", 350),
    ("スポーツドリンク", 500), ("清酒", 180), ("ぶどう酒", 120), ("蒸留酒類", 30), ("混成酒類", 60),
    ("紹興酒", 60), ("浸出液", 150),
)
_DEFAULT_DRINK_SERVING = 200


class TableError(Exception):
    pass


def tidy(text):
    """Blanks around and between the words of a table name cut to one."""
    return " ".join(text.split())


def _is_category(word):
    return (word[0], word[-1]) in (("<", ">"), ("(", ")"))


def food_name(table_name, table_group):
    """A food name for a table food: the name without its leading categories."""
    words = tidy(table_name).split(" ")
    if table_group == "18":
        words = words[2:]  # cuisine and kind of dish: "洋風料理 コロッケ類"
    kept = None
    while words and _is_category(words[0]):
        kept = words.pop(0)
    if kept and kept[0] == "(" and (not words or words[0] in _GENERIC_WORDS):
        words.insert(0, kept[1:-1])
    return " ".join(words)


def group_of(table_name, table_group):
    """The Nemlo group (0 to 17) that a table food belongs to."""
    words = tidy(table_name).split(" ")
    if table_group == "18":
        if any(w in words for w in _SOUP_WORDS):
            return 17
        if any(m in table_name for m in _MAIN_DISH_WORDS):
            return 13
        return 15
    if table_group == "13":
        if words[0] == "<その他>" or any(w in table_name for w in ("(液状乳類)", "(粉乳類)", "乳酸菌飲料", "ドリンクタイプ")):
            return 1
        return 2
    if table_group == "14" and "(バター類)" in words:
        return 2
    if table_group == "16" and "みりん" in words:
        return 10
    if table_group in ("06", "07") and ("果実飲料" in words or any(w.endswith("ジュース") for w in words)):
        return 12
    return _GROUP_OF_TABLE_GROUP[table_group]


def drink_serving(table_name):
    if table_name.endswith(" 茶"):
        return 3  # tea leaves, as spooned into the pot
    for word, grams in _DRINK_SERVINGS:
        if word in table_name:
            return grams
    return _DEFAULT_DRINK_SERVING


def table_lines(rows, columns, number_of, shipped_servings):
    """Comment lines and one line per table food, in the table's order.

    rows: the rows of body.csv; columns: composition field -> body.csv column;
    number_of: a body.csv value as a number text; shipped_servings: food
    number -> serving (g) of the shipped drinks made from that food.
    """
    lines = [
        ";Nemlo 食品成分表  " + CREDIT + "の全%d食品" % len(rows),
        ";食品名,分量,群番,ｶﾛﾘｰ,蛋白,脂質,炭水,ｶﾙｼｳ,鉄,A,B1,B2,C,重量,繊維,塩分,ｶﾘｳﾑ,ｺﾚｽﾃ,水分,ﾌﾟﾘﾝ,食品番号,成分表の食品名,",
        ";値は可食部100gあたり(Aはレチノール活性当量μg)。ﾌﾟﾘﾝは空欄で、食品群の既定値になります。",
        ";群番は登録先の食品群です。飲料の分量は1杯のg、献立・副菜・スープは100gを1人分とします。",
    ]
    names = {}
    numbers = set()
    for row in rows:
        number, table_group, full_name = row[1], row[0], tidy(row[3])
        where = "body.csv %s %s" % (number, full_name)
        if number in numbers or len(number) != 5 or not number.isdigit():
            raise TableError("%s: food number missing or given twice" % where)
        numbers.add(number)
        name = food_name(row[3], table_group)
        try:
            check_name(name)
        except ValueError as e:
            raise TableError("%s: %s" % (where, e))
        if "," in full_name or full_name.encode("cp932").decode("cp932") != full_name:
            raise TableError("%s: the table's name cannot be written as a field" % where)
        if name in names:
            raise TableError("%s: name %s is also the name of %s" % (where, name, names[name]))
        names[name] = number
        group = group_of(row[3], table_group)
        if group == 12:
            portion = shipped_servings.get(number, drink_serving(full_name))
        else:
            portion = 100
        fields = [""] * 22
        fields[0] = name
        fields[1] = cell_text(str(portion), 1)
        fields[2] = str(group)
        for field, column in columns.items():
            fields[field] = cell_text(number_of(row[column]), field)
        fields[13] = cell_text("100", 13)
        fields[20] = number
        fields[21] = full_name
        lines.append("".join(f + "," for f in fields))
    return lines
