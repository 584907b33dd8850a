#pragma once

#include <filesystem>
#include <functional>

#include "catalogue/FoodGroup.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/OleDate.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "foundation/UserInterface.h"
#include "meals/ShownDay.h"
#include "nutrition/Profile.h"
#include "ui/main/DayEvents.h"

class QWidget;

namespace ui {

// What the windows need from the rest of the program, handed in by main()
// (or by a test, which passes fakes it can inspect). A window takes
// `const MainServices&` in its constructor and keeps a copy (the members are
// references). Windows never reach for global objects, nor into another
// window's members: the shown day, the food groups and the profile are here.
struct MainServices {
    const foundation::ProgramFolder& folder;
    const foundation::Settings& settings;
    const foundation::Clock& clock;
    foundation::Dialogs& dialogs;
    foundation::Speech& speech;
    foundation::Sound& sound;
    // The program log; its entries also show in the main window's status line.
    foundation::Log& log;
    const catalogue::FoodGroups& groups;
    // The user's profile and what follows from it; nutrition::LoadProfile
    // reads it afresh from the settings.
    nutrition::ProfileState& profile;
    // The shown day: its date, record, working state and rules.
    meals::ShownDay& shownDay;
    // dayChanged() after every change of the shown day; RequestDispAllx().
    DayEvents& dayEvents;
    // Opens a document with the desktop's program and waits until it ends.
    std::function<void(QWidget* owner, const std::filesystem::path&)> openDocument = {};
    // Shows a text file in the modal text window; returns when it is closed.
    std::function<void(QWidget* owner, const std::filesystem::path&)> showTextFile = {};
    // Opens the help file: the desktop's viewer, else the program's own.
    // Empty: openDocument opens it.
    std::function<void(QWidget* owner, const std::filesystem::path&)> openHelp = {};
    // Shows the weigh-in window modally; returns when it is closed. Empty:
    // no weigh-in opens (window tests that are not about it).
    std::function<void(QWidget* owner, const std::function<void(foundation::OleDate)>& showDay)> showWakeup = {};
};

// The state the windows share, built once on top of the platform services:
// the log, the food groups, the profile, the shown day and its events.
// main() builds one; a window test builds one on fakes and passes Services()
// to the window under test. While it lives, failed settings writes go to its
// log (and so to the status line).
class SharedState final {
public:
    SharedState(const foundation::ProgramFolder& folder, foundation::Settings& settings,
                const foundation::Clock& clock, foundation::Dialogs& dialogs, foundation::Speech& speech,
                foundation::Sound& sound);
    ~SharedState();
    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // The services over this state, without an opener or a text window.
    MainServices Services();

    foundation::Log log;
    catalogue::FoodGroups groups;
    nutrition::ProfileState profile;
    meals::ShownDay shownDay;
    DayEvents dayEvents;

private:
    const foundation::ProgramFolder& m_folder;
    foundation::Settings& m_settings;
    const foundation::Clock& m_clock;
    foundation::Dialogs& m_dialogs;
    foundation::Speech& m_speech;
    foundation::Sound& m_sound;
};

}  // namespace ui
