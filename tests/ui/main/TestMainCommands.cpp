// The main window's own commands: the food advice after a placement, the
// timeline keys, save, reset to defaults, the status line and the keys that
// open other windows.

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include "MainWindowFixture.h"
#include "analyzer/Timeline.h"
#include "nutrition/Portion.h"
#include "nutrition/Profile.h"

using namespace foundation;
using testsupport::MainWindowFixture;
using testsupport::Today;

namespace {

// Group index that PlaceFood passes to ComputePortion, and the group into which the chime test
// writes its set meal, so a food written there can then be placed by name.
constexpr int kEatingOut = 14;

// Today's record with a wake-up time, a weight and the wake-up point already
// booked, as the morning weigh-in leaves it.
void WriteWokenDay(const std::filesystem::path& data, OleDate day)
{
    // The single analyzer point at the wake time is the baseline the tests count from: a Space
    // booking raises the count to two, and a refused booking leaves it at one.
    meals::DayRecord record;
    record.DayWeight = 60;
    record.WakeTime = day + TimeFromHms(6, 30);
    meals::AnalyzerPoint wake;
    wake.Time = record.WakeTime;
    record.Points.push_back(wake);
    // A fresh fixture's data folder may not exist yet; create_directories does nothing when it
    // already does.
    std::filesystem::create_directories(data);
    WriteFileAtomically(meals::DayFilePath(data, day), meals::DayRecordBytes(record, {}));
}

// Places a food the way a tap would. It puts the slot computed for that name (group kEatingOut,
// amount "1") into the shown state, clears TargetMeal to -1, then calls MoveTapFood. The callers
// then read the advice from the status line, the sound recorder or the day file.
void PlaceFood(MainWindowFixture& f, const std::string& name)
{
    f.shown.CurrentFood = nutrition::ComputePortion(f.shared.groups, name, kEatingOut, "1").slot;
    f.shown.TargetMeal = -1;
    f.window->MoveTapFood();
}

// The protein shortfall in grams that the advice reports, or -1.
int ProteinShortfall(const QString& advice)
{
    // The pattern is anchored at the start, so only a shortfall that opens the advice counts. For
    // advice beginning 蛋白質が12グラム不足しています。 this returns 12; any other opening gives -1.
    const auto m = QRegularExpression(QStringLiteral("^蛋白質が(\\d+)グラム不足しています。")).match(advice);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

// Each test builds its own MainWindowFixture, so no settings, files or recorded speech pass from
// one test to the next.
class TestMainCommands final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Places the same food on today and on yesterday and compares the two shortfalls. Worked
    // example: with a protein target of 60 g and a total of 10 g, yesterday expects lround(60 -
    // 10) = 50 and today expects lround(18 - 10) = 8.
    void testAdviceAfterAPlacementScalesToTodaysMealsButNotForAPastDay()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today() - 1, 6, 60);
        f.load();
        PlaceFood(f, "ざるそば");
        const QString today = f.status();
        QVERIFY2(ProteinShortfall(today) >= 0, qPrintable(today));
        QCOMPARE(f.child<QLabel>(QStringLiteral("lblSys"))->palette().color(QPalette::WindowText), QColor(0, 0, 255));

        // Left steps the shown day back by one, so the second placement lands on yesterday.
        f.key(Qt::Key_Left);
        QCOMPARE(f.shown.ShownDate(), Today() - 1);
        PlaceFood(f, "ざるそば");
        const QString past = f.status();
        // After breakfast today 0.3 of the target is due; on a past day all of it.
        nutrition::ProfileState profile;
        nutrition::LoadProfile(profile, f.settings);
        // Both expectations subtract this one total, read from yesterday's file after its
        // placement. The test therefore relies on yesterday's totals matching today's after the
        // same single food.
        const double protein = f.day(Today() - 1).DayTotals[catalogue::kProtein];
        QCOMPARE(ProteinShortfall(past), static_cast<int>(std::lround(profile.ProteinTarget - protein)));
        QCOMPARE(ProteinShortfall(today), static_cast<int>(std::lround(profile.ProteinTarget * 0.3 - protein)));
        // Shortfall advice plays no sound, unlike the three-nutrient case in the next test.
        QVERIFY(f.sound.played.empty());
    }

    void testThreeWellTakenNutrientsPlayTheChime()
    {
        MainWindowFixture f;
        f.load();
        // A breakfast that covers 0.3 to 0.42 of each target: protein, fat and carbohydrate in range.
        nutrition::ProfileState profile;
        nutrition::LoadProfile(profile, f.settings);
        const auto grams = [](double target) { return target * 0.35; };
        // The protein, fat and carbohydrate grams fill the fifth to seventh comma-separated fields
        // of the food line. std::to_string writes them with six decimals, for example 21.000000
        // for a 60 g target.
        testsupport::WriteFood(f.iconRoot(), kEatingOut, "定食",
                               "定食,100,14,500," + std::to_string(grams(profile.ProteinTarget)) + "," +
                                   std::to_string(grams(profile.FatTarget)) + "," +
                                   std::to_string(grams(profile.CarbTarget)) + ",,,,,,,100,,,,,,,");
        PlaceFood(f, "定食");
        QVERIFY2(f.status().contains(QStringLiteral("たいへん良い食事です")), qPrintable(f.status()));
        // Exactly one sound is played, and the advice counts all three nutrients as in range.
        QCOMPARE(f.sound.played, std::vector<std::string>{"im"});
        QCOMPARE(f.window->Advice().count, 3);
    }

    void testSpaceBooksThePendingFoodAndBackspaceRemovesIt()
    {
        MainWindowFixture f;
        // Today must already have a wake-up point; the next test shows that Space on a day without
        // one for today books nothing.
        WriteWokenDay(f.data(), Today());
        f.load();
        PlaceFood(f, "ざるそば");
        const float energy = f.day().Slots[0].Nutrients[catalogue::kEnergy];
        QVERIFY(energy > 0);
        // The clock is set after loading, with 30 seconds past the minute, so the check below
        // shows that the booking keeps only the minute.
        f.clock.Set(DateFromCivil({2024, 1, 5, 7, 42, 30}));
        f.key(Qt::Key_Space);
        meals::DayRecord day = f.day();
        QCOMPARE(day.Points.size(), size_t{2});
        QVERIFY(SameMinute(day.Points[1].Time, DateFromCivil({2024, 1, 5, 7, 42, 0})));
        QCOMPARE(day.Points[1].Intake, energy);
        // The day file is stored as CP932, so it is converted before searching. The booking must
        // appear after the [Analyzer] header in the yy/MM/dd HH:mm form.
        const std::string bytes = Cp932ToUtf8(*ReadFileBytes(meals::DayFilePath(f.data(), Today())));
        const size_t analyzer = bytes.find("[Analyzer]");
        QVERIFY(analyzer != std::string::npos);
        QVERIFY(bytes.find("24/01/05 07:42", analyzer) != std::string::npos);
        QVERIFY(f.speech.spoken.back() == "OK");

        // Backspace asks before removing a booking with food; No keeps it.
        f.dialogs.answers = {false, true};
        f.key(Qt::Key_Backspace);
        QCOMPARE(f.dialogs.questions.size(), size_t{1});
        QCOMPARE(f.day().Points.size(), size_t{2});
        f.key(Qt::Key_Backspace);
        QCOMPARE(f.dialogs.questions.size(), size_t{2});
        QCOMPARE(f.day().Points.size(), size_t{1});
    }

    // Booking at the current time is refused on any day but today. The refusal is spoken, and
    // yesterday keeps only its wake point.
    void testSpaceOnAnotherDayBooksNothing()
    {
        MainWindowFixture f;
        WriteWokenDay(f.data(), Today() - 1);
        f.load();
        f.key(Qt::Key_Left);
        PlaceFood(f, "ざるそば");
        f.key(Qt::Key_Space);
        QCOMPARE(f.speech.spoken.back(), std::string("現在時刻の入力は当日のみ有効です。"));
        QCOMPARE(f.day(Today() - 1).Points.size(), size_t{1});
    }

    void testSaveWritesTheDayAndAnswersOk()
    {
        MainWindowFixture f;
        f.load();
        // The day file is deleted after loading, so only the save action can bring it back.
        std::filesystem::remove(meals::DayFilePath(f.data(), Today()));
        f.child<QAction>(QStringLiteral("mnuSave"))->trigger();
        QVERIFY(std::filesystem::exists(meals::DayFilePath(f.data(), Today())));
        QCOMPARE(f.speech.spoken.back(), std::string("OK"));
        QVERIFY(!f.shown.Dirty());
    }

    void testARefusedSaveIsNotAnsweredOk()
    {
        MainWindowFixture f;
        f.load();
        // Clearing the speech record after loading leaves only what this save says.
        f.shown.SetShownDate(Today() + 1);  // tomorrow cannot be stored
        f.speech.spoken.clear();
        f.child<QAction>(QStringLiteral("mnuSave"))->trigger();
        QVERIFY(std::find(f.speech.spoken.begin(), f.speech.spoken.end(), "OK") == f.speech.spoken.end());
        QVERIFY(std::find(f.speech.spoken.begin(), f.speech.spoken.end(), "明日以降は保存できません") != f.speech.spoken.end());
        QVERIFY(!std::filesystem::exists(meals::DayFilePath(f.data(), Today() + 1)));
    }

    // A stored Wstart from an earlier year is reset to the first of January, while one within the
    // year stays. Both rows assume the fixture's current year is 2024.
    void testResetToDefaults_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("last year") << QStringLiteral("2023/11/30") << QStringLiteral("2024/01/01");
        QTest::newRow("this year") << QStringLiteral("2024/01/03") << QStringLiteral("2024/01/03");
    }

    void testResetToDefaults()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        MainWindowFixture f;
        // Every value set here differs from what the reset must restore, so each check below
        // proves that the reset changed it.
        f.settings.PutSys("Wstart", stored.toStdString());
        f.settings.PutSys("DragIcon", 0);
        f.settings.PutSys("Iedit", "True");
        f.settings.PutSys("Gadget", "7,7,7,7,7,7,7,7");
        f.load();
        f.child<QAction>(QStringLiteral("mnuOptResetSystem"))->trigger();
        QCOMPARE(QString::fromStdString(f.settings.GetSysText("Wstart")), expected);
        // The default gadget list ends with a comma and puts kind 10 on panel 6.
        QCOMPARE(f.settings.GetSysText("Gadget"), std::string("0,1,2,3,4,5,10,7,"));
        QCOMPARE(f.settings.GetSysText("DragIcon"), std::string("1"));
        QCOMPARE(f.settings.GetSysText("Iedit"), std::string());
        QVERIFY(f.child<QAction>(QStringLiteral("mnuSysArrow"))->isChecked());
        QVERIFY(!f.child<QAction>(QStringLiteral("mnuSysEditor"))->isChecked());
        QCOMPARE(f.window->DragIconOption, 1);
        // Integer division allows a small slack: any width whose product with PixelSize falls in
        // 12660..12669 passes.
        QCOMPARE(f.window->frameGeometry().width() * f.window->PixelSize / 10, 12660 / 10);
        QCOMPARE(f.speech.spoken.back(), std::string("OK"));
    }

    void testTheExternalEditorOptionIsStored()
    {
        MainWindowFixture f;
        // The option is enabled only when a file named iedit is present in the temporary folder,
        // and this runs before loading. Each trigger flips the stored value between True and
        // False.
        QVERIFY(foundation::WriteFileAtomically(f.tmp.path() / "iedit", "program"));
        f.load();
        auto* option = f.child<QAction>(QStringLiteral("mnuSysEditor"));
        QVERIFY(option->isEnabled());
        option->trigger();
        QVERIFY(option->isChecked());
        QCOMPARE(f.settings.GetSysText("Iedit"), std::string("True"));
        option->trigger();
        QCOMPARE(f.settings.GetSysText("Iedit"), std::string("False"));
    }

    void testStatusLineShowsAndSpeaksTheAdvicePieceByPiece()
    {
        MainWindowFixture f;
        f.load();
        PlaceFood(f, "ざるそば");
        QLabel* line = f.child<QLabel>(QStringLiteral("lblSys"));
        // The status line is cleared first, so the hover alone must bring the advice back.
        f.window->SetStatus("", 0);
        MainWindowFixture::move(line, {5, 5}, Qt::NoButton);
        QCOMPARE(f.status().toStdString(), f.window->Advice().text);
        f.speech.spoken.clear();
        MainWindowFixture::press(line);
        std::vector<std::string> pieces;
        // The advice is split on commas and empty pieces are dropped. For example, "A,B," gives
        // {"A","B"}, and each piece must be spoken as its own utterance, in order.
        for (const QString& p : QString::fromStdString(f.window->Advice().text).split(QLatin1Char(','), Qt::SkipEmptyParts))
            pieces.push_back(p.toStdString());
        QVERIFY(pieces.size() >= 2);
        QCOMPARE(f.speech.spoken, pieces);
    }

    void testKeysOpenTheHelpTheLogAndTheSettings()
    {
        MainWindowFixture f;
        std::vector<std::pair<std::filesystem::path, bool>> shown;
        std::vector<std::filesystem::path> opened;
        f.services.openDocument = [&](QWidget*, const std::filesystem::path& p) { opened.push_back(p); };
        // Records whether the window reports its editor as open while the file is being shown.
        f.services.showTextFile = [&](QWidget*, const std::filesystem::path& p) {
            shown.emplace_back(p, f.window->EditorOpen);
        };
        // The window is rebuilt after both callbacks are replaced, so it uses the recording
        // versions.
        f.window = std::make_unique<ui::frmMain>(f.services);
        f.load();
        f.key(Qt::Key_F1);
        QCOMPARE(opened.size(), size_t{1});
        QCOMPARE(opened[0].filename().string(), std::string("help.mht"));
        f.key(Qt::Key_L);
        f.key(Qt::Key_S);
        QCOMPARE(shown.size(), size_t{2});
        QCOMPARE(shown[0].first, f.folder.logFile);
        QCOMPARE(shown[1].first, f.folder.settingsFile);
        QVERIFY(shown[0].second && shown[1].second);  // the editor counts as open meanwhile
        QVERIFY(!f.window->EditorOpen);
        // F4 has no binding: neither recorder grows.
        f.key(Qt::Key_F4);  // does nothing
        QCOMPARE(opened.size(), size_t{1});
        QCOMPARE(shown.size(), size_t{2});
    }

    void testToolStripOptionsIconPopsUpTheOptionsMenu()
    {
        MainWindowFixture f;
        f.load();
        QLabel* options = f.child<QLabel>(QStringLiteral("imgTool_7"));
        MainWindowFixture::click(options);
        auto* menu = f.child<QMenu>(QStringLiteral("mnuOptions"));
        // The popup can appear only after the event loop runs, hence the retrying check; hiding it
        // keeps it from staying open.
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
        QCOMPARE(options->toolTip(), QStringLiteral("オプション"));
    }
};

QTEST_MAIN(TestMainCommands)
#include "TestMainCommands.moc"
