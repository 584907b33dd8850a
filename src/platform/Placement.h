#pragma once

#include <string_view>

#include "foundation/Settings.h"

class QWidget;

namespace platform {

// Twips per pixel of the screen the widget is on (15 at 96 dots per inch).
int TwipsPerPixel(const QWidget* window);

// Restores the window's stored placement under `name` in "Win" (centred when
// there is none or it lies off the screen); does nothing to a maximised or
// minimised window. Call while the window loads.
void RestorePlacement(QWidget* window, const foundation::Settings& settings, std::string_view name);

// Stores the window's placement under `name`: a minimised window is returned
// to the normal state first; a maximised one stores its maximised bounds.
void StorePlacement(QWidget* window, const foundation::Settings& settings, std::string_view name);

}  // namespace platform
