#pragma once

class QWidget;

namespace platform {

// How a box meets the desktop's input method (fcitx5, IBus: kana-kanji
// conversion). Every QLineEdit, spin box, date box and text edit of a window is
// marked with one of these two right after it is made.

// A box for numbers, dates and times (grams, kg, minutes, "07:30",
// "2024/05/01"): the input method is off while the box has the focus, so a
// user whose input method is in Japanese mode types digits without switching
// it off first, and a virtual keyboard offers its number keys. What the box
// accepts is still its own business (validator, spin box range): ':', '/'
// and '.' keep working.
void MarkNumberBox(QWidget* box);

// A box for names, the diary and recipe text: the input method is on, and
// any number hints the box had are cleared. Undoes MarkNumberBox.
void MarkTextBox(QWidget* box);

}  // namespace platform
