#pragma once

// A tool window's world: its own temporary program folder with the shipped
// list files, fake dialogs, speech and sound, a clock that stands at
// 2024-01-05 08:00, and the shared state (profile, shown day, day events)
// that main() would hand to the window.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Clock.h"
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
    ui::SharedState shared;
    ui::MainServices services;
    meals::ShownDay& shown;
    nutrition::ProfileState& profile;
    // RequestDispAllx() calls, answered as the main window does: the day is
    // recomputed and saved when dirty.
    int dispAllxRequests = 0;

    ToolWindowFixture()
        : folder(prepare(tmp.path())), settings(folder.settingsFile),
          shared(folder, settings, clock, dialogs, speech, sound), services(shared.Services()),
          shown(shared.shownDay), profile(shared.profile)
    {
        QObject::connect(&shared.dayEvents, &ui::DayEvents::dispAllxRequested, &shared.dayEvents, [this] {
            ++dispAllxRequests;
            shown.RecomputeAndSave();
        });
    }

    static std::filesystem::path prepare(const std::filesystem::path& program)
    {
        foundation::ProgramFolder(program).Prepare();
        for (const char* file : {"Exw.txt", "rmr-table.txt"})
            std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / file, program / file);
        return program;
    }

    std::filesystem::path data() const { return folder.data; }

    // Writes the record of `date` with a wake-up at 06:30 and the weight (and
    // the timeline's points), and shows it.
    void writeShownDay(float weight = 60, foundation::OleDate date = foundation::DateFromYmd(2024, 1, 5),
                       const std::vector<meals::AnalyzerPoint>& points = {})
    {
        meals::DayRecord record;
        record.DayWeight = weight;
        record.WakeTime = date + foundation::TimeFromHms(6, 30, 0);
        record.Points = points;
        foundation::WriteFileAtomically(meals::DayFilePath(data(), date), meals::DayRecordBytes(record, {}));
        shown.SetShownDate(date);
        shown.Load();
    }

    meals::DayRecord readDay(foundation::OleDate date) const
    {
        meals::DayRecord record;
        meals::LoadDayRecord(date, data(), record);
        return record;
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
