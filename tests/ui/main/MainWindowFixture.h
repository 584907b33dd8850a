#pragma once

// A main window on its own temporary program folder, with a few food groups
// copied from the shipped catalogue, fake dialogs, speech and sound, and a
// clock that stands at 2024-01-05 07:30 until a test moves it.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "catalogue/CompositionFile.h"
#include "catalogue/FoodGroup.h"
#include "foundation/AtomicFile.h"
#include "foundation/Clock.h"
#include "foundation/Cp932.h"
#include "foundation/OleDate.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "meals/DayRecordFile.h"
#include "ui/main/FoodPalette.h"
#include "ui/main/frmCut.h"
#include "ui/main/frmMain.h"

namespace testsupport {

// The day the fixture's clock stands on.
inline foundation::OleDate Today() { return foundation::DateFromYmd(2024, 1, 5); }

// The shipped folder of a group, copied whole into the icon root.
inline void CopyShippedGroup(const std::filesystem::path& iconRoot, int group)
{
    const std::string caption(catalogue::GroupCaption(group));
    std::filesystem::copy(std::filesystem::path(NEMLO_SHIP_DIR) / "Ico" / caption, iconRoot / caption,
                          std::filesystem::copy_options::recursive);
}

// A food of our own: an icon borrowed from the shipped catalogue and a
// composition line (UTF-8, written as CP932). An empty line writes no
// composition file.
inline void WriteFood(const std::filesystem::path& iconRoot, int group, const std::string& name,
                      const std::string& line)
{
    const std::filesystem::path folder = iconRoot / std::string(catalogue::GroupCaption(group));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / "Ico" / "外食" / "ざるそば.ico",
                               folder / (name + ".ico"), std::filesystem::copy_options::overwrite_existing);
    if (!line.empty()) foundation::WriteFileAtomically(folder / (name + ".txt"), foundation::Utf8ToCp932(line) + "\r\n");
}

// Writes a day record with the meals core's writer: wake-up time, weight and
// the given slots.
inline void WriteDay(const std::filesystem::path& dataFolder, foundation::OleDate day, int wakeHour, float weight,
                     const std::vector<std::pair<int, meals::FoodSlot>>& slots = {})
{
    meals::DayRecord record;
    record.DayWeight = weight;
    record.WakeTime = wakeHour < 0 ? 0 : day + foundation::TimeFromHms(wakeHour, 30, 1);
    for (const auto& [n, slot] : slots) record.Slots[static_cast<size_t>(n)] = slot;
    std::filesystem::create_directories(dataFolder);
    foundation::WriteFileAtomically(meals::DayFilePath(dataFolder, day), meals::DayRecordBytes(record, {}));
}

inline meals::DayRecord ReadDay(const std::filesystem::path& dataFolder, foundation::OleDate day)
{
    meals::DayRecord record;
    meals::LoadDayRecord(day, dataFolder, record);
    return record;
}

struct MainWindowFixture {
    TempFolder tmp;
    foundation::ProgramFolder folder;
    foundation::Settings settings;
    foundation::ManualClock clock{foundation::DateFromCivil({2024, 1, 5, 7, 30, 0})};
    FakeDialogs dialogs;
    FakeSpeech speech;
    FakeSound sound;
    ui::SharedState shared;
    ui::MainServices services;
    meals::ShownDay& shown;
    std::unique_ptr<ui::frmMain> window;

    // Copies the groups (外食 by default, the group shown first) and writes
    // today's record with a wake-up time of 06:30 and a weight of 60 kg.
    explicit MainWindowFixture(std::initializer_list<int> groups = {14}, bool todayRecord = true)
        : folder(prepare(tmp.path())),
          settings(folder.settingsFile),
          shared(folder, settings, clock, dialogs, speech, sound),
          services(shared.Services()),
          shown(shared.shownDay)
    {
        for (int g : groups) CopyShippedGroup(tmp.path() / "Ico", g);
        if (todayRecord) WriteDay(tmp.path() / "data", Today(), 6, 60);
        window = std::make_unique<ui::frmMain>(services);
    }

    // The icon root and the glycemic list every program folder ships with.
    static std::filesystem::path prepare(const std::filesystem::path& p)
    {
        std::filesystem::create_directory(p / "Ico");
        std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / "Glycemic.txt", p / "Glycemic.txt");
        return p;
    }

    void load()
    {
        QSignalSpy spy(window.get(), &ui::frmMain::backLoadFinished);
        window->Load();
        QVERIFY(spy.wait(5000));
    }

    std::filesystem::path iconRoot() const { return tmp.path() / "Ico"; }
    std::filesystem::path data() const { return tmp.path() / "data"; }
    meals::DayRecord day(foundation::OleDate d = Today()) const { return ReadDay(data(), d); }

    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    QLabel* pic(int n) const { return child<QLabel>(QStringLiteral("pic_%1").arg(n)); }
    QLabel* lblf(int n) const { return child<QLabel>(QStringLiteral("lblf_%1").arg(n)); }
    QLabel* img(int c) const { return child<QLabel>(QStringLiteral("img_%1").arg(c)); }
    QLabel* lbln(int c) const { return child<QLabel>(QStringLiteral("lbln_%1").arg(c)); }
    QWidget* sheet(int k) const { return child(QStringLiteral("picSheet_%1").arg(k)); }
    QString status() const { return child<QLabel>(QStringLiteral("lblSys"))->text(); }
    ui::FoodPalette& palette() const { return *window->foodPalette(); }

    // Pointer events sent straight to a widget, as the window system delivers them.
    static void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {16, 16},
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, modifiers);
        QApplication::sendEvent(w, &e);
    }
    static void move(QWidget* w, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, buttons, modifiers);
        QApplication::sendEvent(w, &e);
    }
    static void release(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {16, 16},
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, modifiers);
        QApplication::sendEvent(w, &e);
    }
    static void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {16, 16})
    {
        press(w, button, at);
        release(w, button, at);
    }
    // A drag from `source`: press and move far enough. On the offscreen
    // platform the drag ends at once, without a drop.
    static void dragFrom(QWidget* source, Qt::MouseButton button = Qt::LeftButton,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(source, button, {16, 16}, modifiers);
        move(source, {40, 40}, button, modifiers);
    }
    // The drop the window system delivers to the widget under the pointer.
    static void dropOn(QWidget* target, QPoint at = {16, 16})
    {
        QMimeData data;
        data.setData(ui::frmMain::FoodDragMimeType, QByteArray("food"));
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    void tap(int cell) { click(img(cell)); }
    void key(Qt::Key k) { QTest::keyClick(window.get(), k); }
    void key(char c) { QTest::keyClick(window.get(), c); }
};

// Runs `act` on the portion cutter once it is shown modally and has the
// focus, as a user would; the returned flag tells whether it ran. Watching
// ends after 3 s, or when the test lets go of the flag.
inline std::shared_ptr<bool> OnCutter(std::function<void(ui::frmCut*)> act)
{
    auto ran = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = ran;
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, watch, act, ticks] {
        std::shared_ptr<bool> flag = watch.lock();
        if (!flag || ++*ticks > 300) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* cut = qobject_cast<ui::frmCut*>(QApplication::activeModalWidget());
        if (!cut || !cut->isVisible() || (QApplication::activeWindow() != cut && *ticks < 50)) return;
        timer->stop();
        timer->deleteLater();
        QCoreApplication::processEvents();
        *flag = true;
        act(cut);
    });
    timer->start();
    return ran;
}

}  // namespace testsupport
