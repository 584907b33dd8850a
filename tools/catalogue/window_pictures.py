#!/usr/bin/python3
"""Draws the pictures of the exercise and diet plan windows.

    window_pictures.py [--out FOLDER]

Writes 32 x 32 PNG pictures (colour emoji from Noto Color Emoji) and the Qt
resource list pictures.qrc into FOLDER (default: src/ui/pictures of the
repository): exercise_00 .. exercise_15 for the exercise window's 16
pictures in the order of Exw.txt, activity_00 .. activity_39 for the diet
plan's forty activities, and police / nurse for the plan's picture of the
chosen sex. The same fonts give the same bytes.
"""

import argparse
import io
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

import icons

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

# The exercise window's pictures, in the order of exercises.csv.
EXERCISES = [
    "🐕",   # 散歩
    "🏃",   # ジョギング
    "👟",   # ランニング
    "🚲",   # 自転車
    "🏊",   # 水泳
    "📻",   # ラジオ体操
    "⏫",   # 踏み台昇降
    "🏋",   # 筋力トレーニング
    "🚶",   # ウォーキング
    "⏩",   # 速歩き
    "🪜",   # 階段昇り
    "🧘",   # ヨガ
    "💃",   # エアロビクス
    "🎾",   # テニス
    "⛳",   # ゴルフ
    "🧹",   # 掃除
]

# The diet plan's forty activities, rows 0 to 39.
ACTIVITIES = [
    "🪥", "🚃", "🚗", "🚶", "💼", "💻", "🛒", "🚲", "📖", "🍚",   # 身支度 .. 食事
    "🧹", "🧽", "🧸", "👶", "🪁", "♿", "📦", "🌷", "🔨", "🌾",   # 掃除 .. 農作業
    "🏠", "🍳", "🧺", "🛁", "🙆", "🧘", "🚴", "💃", "🏋", "💪",   # 団らん .. ダンベル
    "🪜", "⚽", "👣", "🏃", "🤸", "⛳", "🪢", "🏊", "🎾", "🤺",   # 階段 .. 剣道
]

SEXES = {"police": "👮", "nurse": "👩"}


def png_bytes(image):
    out = io.BytesIO()
    # No timestamps or other chunks that would change between runs.
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def build(out):
    painter = icons.IconPainter()
    names = []
    pictures = [("exercise_%02d" % i, s) for i, s in enumerate(EXERCISES)]
    pictures += [("activity_%02d" % i, s) for i, s in enumerate(ACTIVITIES)]
    pictures += list(SEXES.items())
    os.makedirs(out, exist_ok=True)
    for name, symbol in pictures:
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png_bytes(painter.emoji(symbol)))
        names.append(name + ".png")
    qrc = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/pictures">']
    qrc += ['    <file>%s</file>' % n for n in names]
    qrc += ['</qresource>', '</RCC>', '']
    with open(os.path.join(out, "pictures.qrc"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(qrc))
    return len(names)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(REPO, "src", "ui", "pictures"), help="folder to write")
    args = parser.parse_args(argv)
    print("%d pictures" % build(args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
