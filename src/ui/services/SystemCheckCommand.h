#pragma once

#include <functional>

#include "foundation/OleDate.h"
#include "ui/main/MainServices.h"

class QWidget;

namespace ui {

// The system check (`mnuOptSystemCheck`, "システム診断"): writes "System.txt"
// in the program folder, shows it in the text window and deletes it. When the
// report cannot be written, a message names it. `wakeTime` 0 means none.
// Returns true when the report was shown.
bool RunSystemCheck(const MainServices& services, QWidget* owner, foundation::OleDate shownDay,
                    foundation::OleDate wakeTime, const std::filesystem::path& backupFolder);

// The system's version, build and platform, joined by ".".
std::string OsBuildText();

}  // namespace ui
