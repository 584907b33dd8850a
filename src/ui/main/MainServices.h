#pragma once

#include <filesystem>
#include <functional>

#include "foundation/Clock.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "foundation/UserInterface.h"

class QWidget;

namespace ui {

// What the windows need from the rest of the program, handed in by main()
// (or by a test, which passes fakes it can inspect). Windows never reach for
// global objects.
struct MainServices {
    const foundation::ProgramFolder& folder;
    const foundation::Settings& settings;
    const foundation::Clock& clock;
    foundation::Dialogs& dialogs;
    foundation::Speech& speech;
    foundation::Sound& sound;
    // Opens a document with the desktop's program and waits until it ends.
    std::function<void(QWidget* owner, const std::filesystem::path&)> openDocument = {};
    // Shows a text file in the modal text window; returns when it is closed.
    std::function<void(QWidget* owner, const std::filesystem::path&)> showTextFile = {};
};

}  // namespace ui
