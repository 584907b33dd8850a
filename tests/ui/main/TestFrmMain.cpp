/*
 * Tests of the main window: start-up on a fresh temporary program folder, the layout at several
 * client sizes, closing while speaking or with the editor open, the stored window placement, the
 * menus and the drag icon option. MainFixture builds a ProgramFolder, Settings, a manual clock and
 * fake dialogs, speech and sound, hands them to a SharedState, then creates frmMain from its
 * services. Load finishes in the background, so loadAndWait blocks until backLoadFinished arrives
 * or five seconds pass. Opening a document is redirected into the opened list, so the help menu
 * can be checked without starting a viewer.
 */
#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "platform/Fonts.h"
#include "ui/main/frmMain.h"

using namespace foundation;

namespace {

// A main window on a temporary program folder with fake dialogs, speech and sound.
struct MainFixture {
    // Declared first because members are built in declaration order: the temporary folder must
    // exist before folder and settings use its path.
    testsupport::TempFolder tmp;
    ProgramFolder folder;
    Settings settings;
    // A fixed clock makes the window title and the shown date predictable.
    ManualClock clock{DateFromCivil({2024, 1, 5, 7, 30, 0})};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    testsupport::FakeSound sound;
    std::vector<std::filesystem::path> opened;
    ui::SharedState shared;
    ui::MainServices services;
    // Bound to shared.shownDay; shared is declared above it, so the reference points at an already
    // built object.
    meals::ShownDay& shown;
    std::unique_ptr<ui::frmMain> window;

    explicit MainFixture(bool withIconRoot = true)
        : folder(prepare(tmp.path(), withIconRoot)),
          settings(folder.settingsFile),
          shared(folder, settings, clock, dialogs, speech, sound),
          services(shared.Services()),
          shown(shared.shownDay)
    {
        // The hook replaces openDocument before the window is created from services, so opened
        // files are only recorded.
        services.openDocument = [this](QWidget*, const std::filesystem::path& p) { opened.push_back(p); };
        window = std::make_unique<ui::frmMain>(services);
    }

    // Static because it runs in the initialiser list before any member exists; it makes Ico only
    // when asked, so the start without an icon root can be tested.
    static std::filesystem::path prepare(const std::filesystem::path& p, bool withIconRoot)
    {
        if (withIconRoot) std::filesystem::create_directory(p / "Ico");
        return p;
    }

    void loadAndWait()
    {
        QSignalSpy spy(window.get(), &ui::frmMain::backLoadFinished);
        window->Load();
        // If the wait fails, QVERIFY records the failure and returns from this helper only.
        QVERIFY(spy.wait(5000));
    }

    QString status() const { return window->findChild<QLabel*>(QStringLiteral("lblSys"))->text(); }
    QWidget* area(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
};

}  // namespace

class TestFrmMain final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testFirstStartCreatesFoldersAndShowsStartupTime()
    {
        MainFixture f;
        f.loadAndWait();
        QVERIFY(std::filesystem::is_directory(f.tmp / "data"));
        // Start-up creates the data folder and four user icon folders under Ico.
        for (const char* u : {"User1", "User2", "User3", "User4"}) QVERIFY(std::filesystem::is_directory(f.tmp / "Ico" / u));
        // The three sections in order. Start-up writes only the default
        // profile and the log's record of the missing 外食 folder, the group
        // the palette shows first; the chosen group is not stored.
        const QStringList ini = QString::fromStdString(*ReadFileBytes(f.tmp / "Nemlo.ini")).split(QStringLiteral("\r\n"));
        QCOMPARE(ini.first(), QStringLiteral("[A]"));
        QCOMPARE(ini[1], QStringLiteral("[Sys]"));
        QCOMPARE(ini.filter(QRegularExpression(QStringLiteral("^\\["))),
                 QStringList({QStringLiteral("[A]"), QStringLiteral("[Sys]"), QStringLiteral("[Win]")}));
        // The default profile written at first start.
        QVERIFY(ini.contains(QStringLiteral("Profile=160,55,40,0,50,,3,0,2,")));
        QVERIFY(ini.filter(QStringLiteral("Log=LoadGrpIcons_")).size() == 1);
        QVERIFY(ini.filter(QStringLiteral("Grp=")).isEmpty());
        // Group 14 is the one the palette shows first.
        QCOMPARE(f.window->CurrentGroup, 14);
        QVERIFY(f.status().endsWith(QStringLiteral("ms")));
        bool ok = false;
        // The status ends with "ms"; chopped(2) drops the suffix and the rest must parse as a
        // whole number of milliseconds.
        f.status().chopped(2).toInt(&ok);
        QVERIFY(ok);
        // From the first reading of a day on, the caption shows that day.
        QVERIFY(ui::frmMain::ProgramCaption().startsWith(QStringLiteral("Nemlo")));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("2024/01/05"));
        QCOMPARE(f.shown.ShownDate(), DateFromYmd(2024, 1, 5));
        for (const char* name : {"picSidebar_0", "picSidebar_1", "picMBox", "picGrpSheet", "picTabStrip"})
            QVERIFY2(f.area(name)->isVisible(), name);
        QVERIFY(!f.shown.Dirty());
    }

    void testStartsWithoutIconRoot()
    {
        MainFixture f(false);
        f.loadAndWait();
        // Without an Ico folder start-up neither creates one nor fails to report its time.
        QVERIFY(!std::filesystem::exists(f.tmp / "Ico"));
        QVERIFY(f.status().endsWith(QStringLiteral("ms")));
    }

    void testLayoutFollowsTheWindowSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1000 wide") << 1000 << 700;
        QTest::newRow("designed") << 844 << 640;
        QTest::newRow("large") << 1600 << 1000;
    }

    void testLayoutFollowsTheWindowSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        MainFixture f;
        f.loadAndWait();
        QWidget* client = f.window->centralWidget();
        // The frame's extra size is added so the client area gets exactly width x height.
        f.window->resize(width + (f.window->width() - client->width()), height + (f.window->height() - client->height()));
        QCoreApplication::processEvents();
        const int W = client->width();
        // Side bar width is (W - 16) / 4.5, truncated: for W = 1000 it is 984 / 4.5 = 218.67, so
        // 218; each sheet is then (1000 - 436 - 6) / 3 = 186 apart and 184 wide.
        const int sw = static_cast<int>((W - 16) / 4.5);
        QCOMPARE(f.area("picSidebar_0")->width(), sw);
        QCOMPARE(f.area("picSidebar_1")->x(), W - sw);
        const int sheet = (W - 2 * sw - 6) / 3;
        for (int k = 0; k < 3; ++k) {
            QWidget* s = f.area(k == 0 ? "picSheet_0" : k == 1 ? "picSheet_1" : "picSheet_2");
            QCOMPARE(s->width(), sheet - 2);
            QCOMPARE(s->x(), k * sheet);
        }
        // Tab strip and palette lie under the sheets, the status line at the bottom.
        QVERIFY(f.area("picTabStrip")->y() > f.area("picMBox")->geometry().bottom());
        QVERIFY(f.area("picGrpSheet")->y() > f.area("picTabStrip")->geometry().bottom());
        QCOMPARE(f.area("picStatus")->geometry().bottom(), client->height() - 1);
        // About two ninths of the width for each side bar.
        QVERIFY(std::abs(sw * 4.5 / W - 1.0) < 0.05);
    }

    void testCloseWhileSpeakingBeepsAndStaysOpen()
    {
        MainFixture f;
        f.loadAndWait();
        // With CloseButton(false) the close is refused: one beep of 2000, StopSpeaking set and the
        // window still shown; after CloseButton(true) the close goes through.
        f.window->CloseButton(false);
        QVERIFY(!f.window->close());
        QCOMPARE(f.sound.beeps, std::vector<int>{2000});
        QVERIFY(f.window->StopSpeaking);
        QVERIFY(f.window->isVisible());
        f.window->CloseButton(true);
        QVERIFY(f.window->close());
    }

    void testCloseWithEditorOpenAsksToCloseIt()
    {
        MainFixture f;
        f.loadAndWait();
        // The EditorOpen flag alone blocks closing and speaks a request to close the editor.
        f.window->EditorOpen = true;
        QVERIFY(!f.window->close());
        QCOMPARE(f.speech.spoken, std::vector<std::string>{"エディターを終了してください"});
    }

    void testCloseStoresThePlacementAndRestoresItNextTime()
    {
        {
            MainFixture f;
            f.loadAndWait();
            QVERIFY(f.window->close());
            // The placement is stored as Win "Main" with four comma-separated values; the third is
            // the frame width multiplied by PixelSize.
            QStringList parts = QString::fromStdString(f.settings.GetWinText("Main")).split(QLatin1Char(','));
            QCOMPARE(parts.size(), 4);
            const int tpp = f.window->PixelSize;
            QCOMPARE(parts[2].toInt(), f.window->frameGeometry().width() * tpp);
        }
        MainFixture g;
        // Stored values are divided by PixelSize on restore: if PixelSize were 15, a width of
        // 12000 would give 800 pixels and a position of 1500 would give 100.
        g.settings.PutWin("Main", "1500,1500,12000,9000");
        g.loadAndWait();
        const int tpp = g.window->PixelSize;
        QCOMPARE(g.window->frameGeometry().width(), 12000 / tpp);
        QCOMPARE(g.window->pos(), QPoint(1500 / tpp, 1500 / tpp));
    }

    void testMenusArePresentAndHelpOpensTheHelpFile()
    {
        MainFixture f;
        f.loadAndWait();
        auto* quit = f.window->findChild<QAction*>(QStringLiteral("mnuQuit"));
        QVERIFY(quit);
        QCOMPARE(quit->text(), QStringLiteral("終了(&X)"));
        for (const char* name : {"mnuSave", "mnuT_wakeup", "mnuT_find", "mnuT_diary", "mnuT_wtgraph", "mnuT_exw",
                                 "mnuT_gadget", "mnuT_dietplan", "mnuHelpHelp", "mnuSysArrow", "mnuOptResetSystem"})
            QVERIFY2(f.window->findChild<QAction*>(QString::fromLatin1(name)), name);
        // Help goes through the openDocument hook, so exactly one path is recorded and it ends in
        // help.mht.
        f.window->findChild<QAction*>(QStringLiteral("mnuHelpHelp"))->trigger();
        QCOMPARE(f.opened.size(), size_t{1});
        QCOMPARE(f.opened[0].filename().string(), std::string("help.mht"));
    }

    void testDragIconOptionIsStored()
    {
        MainFixture f;
        f.loadAndWait();
        auto* arrow = f.window->findChild<QAction*>(QStringLiteral("mnuSysArrow"));
        QVERIFY(!arrow->isChecked());
        // Triggering the unchecked option stores DragIcon as "1" and sets DragIconOption to 1.
        arrow->trigger();
        QCOMPARE(f.settings.GetSysText("DragIcon"), std::string("1"));
        QCOMPARE(f.window->DragIconOption, 1);
    }
};

QTEST_MAIN(TestFrmMain)
#include "TestFrmMain.moc"
