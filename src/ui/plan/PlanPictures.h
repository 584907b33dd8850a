#pragma once

#include <QPixmap>

namespace ui {

// The pictures the exercise and diet plan windows are built with (32 x 32).
// An index without a picture gives a null pixmap.
QPixmap ExercisePicture(int index);   // the exercise window's pictures 0..15
QPixmap ActivityPicture(int row);     // the diet plan's activities 0..39
QPixmap SexPicture(bool male);        // imgPolice for men, imgNurse for women

}  // namespace ui
