#pragma once

#include <QPixmap>
#include <filesystem>

namespace ui {

// A food's icon file as a 32 x 32 picture (other sizes are stretched), made
// for the screen's density (platform::SharpPixmap); a null picture when the
// file is missing or cannot be read.
QPixmap ReadFoodIcon(const std::filesystem::path& file);

// The arrow picture `imgArrow` that palette and slot drags show when the
// drag-icon option is off.
QPixmap ArrowPicture();

}  // namespace ui
