#pragma once

#include <QImage>
#include <string>

namespace ui {

// The icon of a food added from the composition table: a rounded tile in the
// colour of its group's tab with the name's first character, 32 x 32.
QImage TableFoodIcon(const std::string& name, int group);

// The same as the bytes of an icon file; empty when it cannot be encoded.
std::string TableFoodIconBytes(const std::string& name, int group);

}  // namespace ui
