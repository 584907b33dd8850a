#pragma once

// A tool window's world: its own temporary program folder with the shipped
// list files, fake dialogs, speech and sound, a clock that stands at
// 2024-01-05 08:00, the profile state and the shown day of the main window.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <string>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "analyzer/Timeline.h"
#include "foundation/AtomicFile.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/OleDate.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "meals/DayRecordFile.h"
#include "nutrition/Profile.h"
#include "ui/main/MainServices.h"

namespace testsupport {

struct ToolWindowFixture {
    TempFolder tmp;
    foundation::ProgramFolder folder;
    foundation::Settings settings;
    foundation::ManualClock clock{foundation::DateFromCivil({2024, 1, 5, 8, 0, 0})};
    FakeDialogs dialogs;
    FakeSpeech speech;
    FakeSound sound;
    FakeStatusLine status;
    foundation::Log log;
    ui::MainServices services;
    nutrition::ProfileState profile;
    foundation::OleDate shownDate = foundation::DateFromYmd(2024, 1, 5);
    meals::DayRecord day;

    ToolWindowFixture()
        : folder(tmp.path()), settings(folder.settingsFile), log(folder.logFile, settings, clock, dialogs, &status),
          services{folder, settings, clock, dialogs, speech, sound}
    {
        folder.Prepare();
        for (const char* file : {"Exw.txt", "rmr-table.txt"})
            std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / file, tmp.path() / file);
    }

    std::filesystem::path data() const { return folder.data; }

    // Writes the record of `date` with a wake-up at 06:30 and the weight, and
    // reads it as the shown day.
    void writeShownDay(float weight = 60, foundation::OleDate date = foundation::DateFromYmd(2024, 1, 5))
    {
        meals::DayRecord record;
        record.DayWeight = weight;
        record.WakeTime = date + foundation::TimeFromHms(6, 30, 0);
        foundation::WriteFileAtomically(meals::DayFilePath(data(), date), meals::DayRecordBytes(record, {}));
        shownDate = date;
        loadShownDay();
    }
    void loadShownDay() { meals::LoadDayRecord(shownDate, data(), day); }

    meals::DayRecord readDay(foundation::OleDate date) const
    {
        meals::DayRecord record;
        meals::LoadDayRecord(date, data(), record);
        return record;
    }

    analyzer::TimelineEnvironment timeline()
    {
        return analyzer::TimelineEnvironment{shownDate, clock, profile.profile.BodyWeight, log, dialogs, speech,
                                             &status, data(), {}, {}, {}, {}};
    }

    bool saveShownDay()
    {
        meals::SaveEnvironment env{data(), clock, shownDate, profile.profile.BodyWeight, dialogs, speech, {}};
        return meals::SaveDayRecord(shownDate, day, env) == meals::SaveOutcome::Written;
    }

    // Pointer events sent straight to a widget, as the window system delivers them.
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void drag(QWidget* w, QPoint from, QPoint to)
    {
        mouse(w, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        mouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
};

}  // namespace testsupport
