// The meal sheets: tapping foods into a meal, the slot keys, the portion
// cutter and moving between days, each checked against the day's record file.

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "MainWindowFixture.h"
#include "platform/Fonts.h"

using namespace foundation;
using testsupport::Today;
using testsupport::MainWindowFixture;

namespace {

// Group number under which WriteFood stores the test rice; clicking the tab lblTab_9 then shows
// this group, so the rice is food 0 of the palette.
constexpr int kCereals = 9;  // 穀類
// 160 kcal per 100 g: one standard portion (80 kcal) weighs 50 g.
const std::string kRiceLine = "テスト米,100,9,160,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100,0.3,,29,,60,,";

// Copies the FoodName of slots first to first+count-1 in order, so the caller must keep
// first+count within the size of Slots; for example (16, 32) reads slots 16 to 47, lunch and
// dinner.
std::vector<std::string> slotNames(const meals::DayRecord& day, int first, int count)
{
    std::vector<std::string> names;
    for (int n = first; n < first + count; ++n) names.push_back(day.Slots[static_cast<size_t>(n)].FoodName);
    return names;
}

// Strips leading and trailing spaces only; an empty or all-space string gives an empty string. The
// tests trim amounts read back from the day file before comparing, while amounts held in memory
// are compared as they stand.
std::string trimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    // Once b is found, find_last_not_of also finds a character at or after b, so the length is at
    // least 1; for example "  1 " gives b=2, last=2, length 1, result "1".
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

// Each test builds its own MainWindowFixture, so no window, day or file carries over from one test
// to the next.
class TestMealSheets final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests, so every sheet label with Japanese text is drawn with the fonts
    // set up here.
    void initTestCase() { platform::SetupJapaneseFonts(); }

    // Today's record holds soba in place 0 and tea in place 17. The title shows the date. A food
    // whose amount is a count ("1") is labelled with the first three characters of its name, while
    // a gram amount ("150g") shows the amount itself.
    void testStartShowsTodaysRecordAndCaption()
    {
        meals::FoodSlot soba{"ざるそば", 14, "1", {}};
        soba.Nutrients[catalogue::kEnergy] = 300;
        meals::FoodSlot tea{"ウーロン茶", 12, "150g", {}};
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), Today(), 6, 60, {{0, soba}, {17, tea}});
        f.load();
        QCOMPARE(f.window->windowTitle(), QStringLiteral("2024/01/05"));
        QCOMPARE(f.shown.Day().Slots[0].FoodName, std::string("ざるそば"));
        QVERIFY(!f.pic(0)->pixmap().isNull());
        QCOMPARE(f.lblf(0)->text(), QStringLiteral("ざるそ"));
        // A food whose icon is missing still counts and shows its label.
        QVERIFY(f.pic(17)->pixmap().isNull());
        QCOMPARE(f.lblf(17)->text(), QStringLiteral("150g"));
        // Loading a day alone does not mark it as changed.
        QVERIFY(!f.shown.Dirty());
    }

    void testChangesOfTheShownDayAreSavedAndAnnounced()
    {
        MainWindowFixture f;
        f.load();
        // The spy counts dayChanged, which a tap, a requested redraw and a move to another day
        // each emit once.
        QSignalSpy changed(&f.shared.dayEvents, &ui::DayEvents::dayChanged);
        f.tap(0);
        QCOMPARE(changed.count(), 1);

        // Another window changes the day itself and asks for the redraw.
        f.shown.Day().DayWeight = 58.5f;
        // Without MarkDirty the redraw request would have nothing to save; after it the weight is
        // on disk and the flag is cleared.
        f.shown.MarkDirty();
        f.shared.dayEvents.RequestDispAllx();
        QCOMPARE(changed.count(), 2);
        QVERIFY(!f.shown.Dirty());
        QCOMPARE(f.day().DayWeight, 58.5f);
        // The food tapped before is still in place 0 of the saved record, so the save wrote the
        // whole day.
        QCOMPARE(f.day().Slots[0].FoodName, f.palette().FoodAt(0));

        f.key(Qt::Key_Left);  // another day shown is a change too
        QCOMPARE(changed.count(), 3);
    }

    // At 07:30 taps go to breakfast, which has places 0 to 15. Taps 1 to 16 fill them in order.
    // Tap 17 finds no free place and overwrites place 15, so the 16th food is lost.
    void testTappingSeventeenFoodsFillsBreakfastAndReplacesTheLastPlace()
    {
        MainWindowFixture f;
        f.load();
        // Group 14 is the one selected at start-up, and the taps below take their foods from it.
        QCOMPARE(f.palette().SelectedGroup(), 14);
        // Seventeen taps need at least seventeen foods in the palette.
        QVERIFY(f.palette().FoodCount() >= 17);
        std::vector<std::string> foods;
        for (int c = 0; c < 17; ++c) foods.push_back(f.palette().FoodAt(c));

        for (int c = 0; c < 17; ++c) f.tap(c);

        // 07:30: breakfast. Places 0 to 15 in order, the 17th food in place 15.
        std::vector<std::string> expected(foods.begin(), foods.begin() + 15);
        // Expected contents: foods 0 to 14, then food 16 in the last place.
        expected.push_back(foods[16]);
        QCOMPARE(slotNames(f.shown.Day(), 0, 16), expected);
        // Lunch and dinner (places 16 to 47) stay empty.
        QCOMPARE(slotNames(f.shown.Day(), 16, 32), std::vector<std::string>(32));
        // The amount is "1", so the label is the name cut to three characters.
        QCOMPARE(f.lblf(15)->text(), QString::fromStdString(foods[16]).left(3));
        // The last placement is remembered. That is what lets Delete, 'h' and a digit key act on
        // it next.
        QCOMPARE(f.shown.LastSlot, 15);
        QVERIFY(f.shown.AfterDrag);

        // Every tap is written at once.
        const meals::DayRecord onDisk = f.day();
        QCOMPARE(slotNames(onDisk, 0, 16), expected);
        // A tap books one portion, so the amount read back is "1" once its spaces are trimmed.
        QCOMPARE(trimmed(onDisk.Slots[15].Amount), std::string("1"));
        QCOMPARE(onDisk.Slots[15].Group, std::int16_t{14});
        QVERIFY(onDisk.Slots[15].Nutrients[catalogue::kEnergy] > 0);
        QCOMPARE(onDisk.DayWeight, 60.0f);
    }

    // Boundaries of the meals: before 12:00 breakfast (place 0), 12:00 to 16:59 lunch (place 16),
    // from 17:00 dinner (place 32). Each expected slot is the meal's first place.
    void testTheTimeOfDayChoosesTheMeal_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<int>("slot");
        QTest::newRow("11:59 breakfast") << 11 << 59 << 0;
        QTest::newRow("12:00 lunch") << 12 << 0 << 16;
        QTest::newRow("16:59 lunch") << 16 << 59 << 16;
        QTest::newRow("17:00 dinner") << 17 << 0 << 32;
    }

    void testTheTimeOfDayChoosesTheMeal()
    {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(int, slot);
        MainWindowFixture f;
        f.load();
        // The fixture's clock decides the meal; the date matches Today(), so the tap is accepted.
        f.clock.Set(DateFromCivil({2024, 1, 5, hour, minute, 0}));
        // The day is empty, so the food lands in the first place of the chosen meal.
        f.tap(2);
        QCOMPARE(f.shown.Day().Slots[static_cast<size_t>(slot)].FoodName, f.palette().FoodAt(2));
        QCOMPARE(f.day().Slots[static_cast<size_t>(slot)].FoodName, f.palette().FoodAt(2));
    }

    // Delete with nothing touched leaves LastSlot at -1 and changes nothing. After two taps it
    // frees only place 1, both on screen and on disk, and place 0 keeps its food.
    void testDeleteRemovesTheLastTouchedFood()
    {
        MainWindowFixture f;
        f.load();
        f.key(Qt::Key_Delete);  // nothing touched yet
        QCOMPARE(f.shown.LastSlot, -1);
        f.tap(0);
        f.tap(1);
        QCOMPARE(f.shown.LastSlot, 1);
        f.key(Qt::Key_Delete);
        QVERIFY(f.shown.Day().Slots[1].IsFree());
        QVERIFY(f.pic(1)->pixmap().isNull());
        QVERIFY(f.lblf(1)->text().isEmpty());
        const meals::DayRecord onDisk = f.day();
        QVERIFY(!onDisk.Slots[0].IsFree());
        QVERIFY(onDisk.Slots[1].IsFree());
    }

    // The rice has 160 kcal per 100 g, so one portion of 80 kcal is 50 g. 'h' halves it to 25 g,
    // which is 25 × 1.6 = 40 kcal.
    void testHKeyHalvesTheFoodJustPlacedInGrams()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), kCereals, "テスト米", kRiceLine);
        f.load();
        // Switching to the cereals tab makes the rice food 0.
        f.click(f.child(QStringLiteral("lblTab_9")));
        QCOMPARE(f.palette().FoodAt(0), std::string("テスト米"));
        f.tap(0);
        f.key('h');
        // 'h' ends the placement, so AfterDrag is false afterwards.
        QVERIFY(!f.shown.AfterDrag);
        QCOMPARE(f.shown.Day().Slots[0].Amount, std::string("25g"));
        QCOMPARE(f.lblf(0)->text(), QStringLiteral("25g"));
        QCOMPARE(f.shown.Day().Slots[0].Nutrients[catalogue::kEnergy], 40.0f);
        QCOMPARE(trimmed(f.day().Slots[0].Amount), std::string("25g"));
        // A second "h" does nothing: the placement is over.
        f.key('h');
        QCOMPARE(f.shown.Day().Slots[0].Amount, std::string("25g"));
    }

    // A right click on the picture opens the cutter with an empty input. Its label lblc_1 gives
    // half a portion here: 25 g and 40 kcal, both on screen and on disk.
    void testCutterHalfLabelGivesGrams()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), kCereals, "テスト米", kRiceLine);
        f.load();
        f.click(f.child(QStringLiteral("lblTab_9")));
        f.tap(0);
        // OnCutter installs a handler that runs on the cutter once it is shown, and returns a flag
        // telling whether it ran.
        auto ran = testsupport::OnCutter([](ui::frmCut* cut) {
            QCOMPARE(cut->findChild<QLineEdit*>(QStringLiteral("txtInput"))->text(), QString());
            QTest::mouseClick(cut->findChild<QLabel*>(QStringLiteral("lblc_1")), Qt::LeftButton);
        });
        f.click(f.pic(0), Qt::RightButton);
        QVERIFY(*ran);
        QCOMPARE(f.shown.Day().Slots[0].Amount, std::string("25g"));
        QCOMPARE(f.lblf(0)->text(), QStringLiteral("25g"));
        const meals::DayRecord onDisk = f.day();
        QCOMPARE(trimmed(onDisk.Slots[0].Amount), std::string("25g"));
        QCOMPARE(onDisk.Slots[0].Nutrients[catalogue::kEnergy], 40.0f);
    }

    // A digit typed right after a placement opens the cutter with that digit already entered.
    // Adding '5' gives "25", and Return books it as "25g".
    void testDigitAfterAPlacementOpensTheCutterWithIt()
    {
        MainWindowFixture f;
        f.load();
        f.tap(3);
        auto ran = testsupport::OnCutter([](ui::frmCut* cut) {
            auto* input = cut->findChild<QLineEdit*>(QStringLiteral("txtInput"));
            QCOMPARE(input->text(), QStringLiteral("2"));
            QTest::keyClick(input, '5');
            QTest::keyClick(input, Qt::Key_Return);
        });
        f.key('2');
        QVERIFY(*ran);
        QVERIFY(!f.shown.AfterDrag);
        QCOMPARE(QString::fromStdString(f.shown.Day().Slots[0].Amount), QStringLiteral("25g"));
        QCOMPARE(f.lblf(0)->text(), QStringLiteral("25g"));
        QCOMPARE(trimmed(f.day().Slots[0].Amount), std::string("25g"));
        // Without a placement just before, a digit does nothing.
        auto idle = testsupport::OnCutter([](ui::frmCut* cut) { cut->reject(); });
        f.key('7');
        QTest::qWait(50);
        QVERIFY(!*idle);
    }

    // Each row gives what is typed in the cutter, the stored amount and the label. Only amounts
    // ending in g show on the label; the others show the name cut to three characters. Text
    // without a number gets a "g" appended.
    void testCutterAnswers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("label");
        QTest::newRow("tablespoon typed") << QStringLiteral("大匙") << QStringLiteral("-15") << QStringLiteral("テスト");
        QTest::newRow("fraction typed") << QStringLiteral("3/4") << QStringLiteral("0.75") << QStringLiteral("テスト");
        QTest::newRow("grams with g") << QStringLiteral("150g") << QStringLiteral("150g") << QStringLiteral("150g");
        QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral("abcg") << QStringLiteral("abcg");
    }

    void testCutterAnswers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, amount);
        QFETCH(QString, label);
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), kCereals, "テスト米", kRiceLine);
        f.load();
        f.click(f.child(QStringLiteral("lblTab_9")));
        f.tap(0);
        auto ran = testsupport::OnCutter([typed](ui::frmCut* cut) {
            auto* input = cut->findChild<QLineEdit*>(QStringLiteral("txtInput"));
            input->setText(typed);
            QTest::keyClick(input, Qt::Key_Return);
        });
        f.click(f.lblf(0));  // a click on the label opens the cutter
        QVERIFY(*ran);
        QCOMPARE(QString::fromStdString(f.shown.Day().Slots[0].Amount), amount);
        QCOMPARE(f.lblf(0)->text(), label);
        // The saved amount matches the one in memory once its padding spaces are trimmed.
        QCOMPARE(QString::fromStdString(trimmed(f.day().Slots[0].Amount)), amount);
    }

    // Two taps place the rice in places 0 and 1. lblc_4 sets place 0 to "15g". Delete in the
    // cutter of place 1 frees it and clears CurrentFood, and place 0 keeps 15g on disk. Esc leaves
    // the amount as it was.
    void testCutterLabelsForSpoonsAndRemoval()
    {
        MainWindowFixture f;
        testsupport::WriteFood(f.iconRoot(), kCereals, "テスト米", kRiceLine);
        f.load();
        f.click(f.child(QStringLiteral("lblTab_9")));
        f.tap(0);
        f.tap(0);
        auto spoon = testsupport::OnCutter(
            [](ui::frmCut* cut) { QTest::mouseClick(cut->findChild<QLabel*>(QStringLiteral("lblc_4")), Qt::LeftButton); });
        f.click(f.pic(0), Qt::RightButton);
        QVERIFY(*spoon);
        QCOMPARE(f.shown.Day().Slots[0].Amount, std::string("15g"));
        auto remove = testsupport::OnCutter([](ui::frmCut* cut) {
            QTest::keyClick(cut->findChild<QLineEdit*>(QStringLiteral("txtInput")), Qt::Key_Delete);
        });
        f.click(f.pic(1), Qt::RightButton);
        QVERIFY(*remove);
        QVERIFY(f.shown.Day().Slots[1].IsFree());
        QVERIFY(f.shown.CurrentFood.FoodName.empty());
        QVERIFY(f.day().Slots[1].IsFree());
        QCOMPARE(trimmed(f.day().Slots[0].Amount), std::string("15g"));
        // Esc closes without a choice: the amount stays.
        auto cancel = testsupport::OnCutter([](ui::frmCut* cut) {
            QTest::keyClick(cut->findChild<QLineEdit*>(QStringLiteral("txtInput")), Qt::Key_Escape);
        });
        f.click(f.pic(0), Qt::RightButton);
        QVERIFY(*cancel);
        QCOMPARE(f.shown.Day().Slots[0].Amount, std::string("15g"));
    }

    // PlaceAtPointer puts the cutter 16 px below the pointer. At (1020,760) it is held inside the
    // screen: x = 1024-176 = 848 and y = 768-104-32 = 632. Without a pointer it is centred at
    // (424,332).
    void testCutterStaysOnTheScreen()
    {
        const QRect screen(0, 0, 1024, 768);
        const QSize window(176, 104);
        QCOMPARE(ui::frmCut::PlaceAtPointer(QPoint(100, 200), window, screen), QPoint(100, 216));
        const QPoint corner = ui::frmCut::PlaceAtPointer(QPoint(1020, 760), window, screen);
        QCOMPARE(corner, QPoint(1024 - 176, 768 - 104 - 32));
        QCOMPARE(ui::frmCut::PlaceAtPointer(std::nullopt, window, screen), QPoint((1024 - 176) / 2, (768 - 104) / 2));
    }

    // Right on today stays on today. Left shows 4 Jan empty, with its date in the title, while
    // today's tap is already on disk. No file is made for the unchanged 4th. Right again reloads
    // today with its food and icon.
    void testDayNavigationSavesTheDay()
    {
        MainWindowFixture f;
        f.load();
        f.tap(4);
        const std::string food = f.palette().FoodAt(4);
        f.key(Qt::Key_Right);  // today is the last day shown
        QCOMPARE(f.shown.ShownDate(), Today());

        f.key(Qt::Key_Left);
        QCOMPARE(f.shown.ShownDate(), DateFromYmd(2024, 1, 4));
        QCOMPARE(f.window->windowTitle(), QStringLiteral("2024/01/04"));
        QVERIFY(f.shown.Day().Slots[0].IsFree());
        QVERIFY(f.pic(0)->pixmap().isNull());
        QCOMPARE(f.day().Slots[0].FoodName, food);
        QVERIFY(!std::filesystem::exists(f.data() / "20240104.txt"));

        f.key(Qt::Key_Right);
        QCOMPARE(f.shown.ShownDate(), Today());
        QCOMPARE(f.shown.Day().Slots[0].FoodName, food);
        QVERIFY(!f.pic(0)->pixmap().isNull());
    }

    // The 3 Jan record is written with weight 0. Two Lefts from 5 Jan reach it. The tap is saved
    // on moving away, and the empty weight is filled with the profile's 55.
    void testMovingAwaySavesAChangeOfADayWithoutWeight()
    {
        MainWindowFixture f;
        testsupport::WriteDay(f.data(), DateFromYmd(2024, 1, 3), 7, 0);
        f.load();
        f.key(Qt::Key_Left);
        f.key(Qt::Key_Left);
        QCOMPARE(f.shown.ShownDate(), DateFromYmd(2024, 1, 3));
        f.tap(1);
        f.key(Qt::Key_Right);
        const meals::DayRecord onDisk = f.day(DateFromYmd(2024, 1, 3));
        QCOMPARE(onDisk.Slots[0].FoodName, f.palette().FoodAt(1));
        QCOMPARE(onDisk.DayWeight, 55.0f);  // the profile's weight
    }

    void testTapOnADayAfterTodayIsRefused()
    {
        MainWindowFixture f;
        f.load();
        // A date after today is set directly and loaded, because Right never goes past today.
        f.shown.SetShownDate(DateFromYmd(2024, 1, 6));
        f.window->LoadDiet();
        f.tap(0);
        // The tap is refused with a message, nothing is placed, and no file is made for the 6th.
        QCOMPARE(f.dialogs.messages, std::vector<std::string>{"明日以降の食事記録は保存できません。"});
        QVERIFY(f.shown.Day().Slots[0].IsFree());
        QVERIFY(!std::filesystem::exists(f.data() / "20240106.txt"));
    }

    // Esc ends the placement and clears the status line. A later 'h' then has nothing to halve, so
    // the amount stays "1".
    void testEscClearsThePlacement()
    {
        MainWindowFixture f;
        f.load();
        f.tap(0);
        QVERIFY(f.shown.AfterDrag);
        f.key(Qt::Key_Escape);
        QVERIFY(!f.shown.AfterDrag);
        QVERIFY(f.status().isEmpty());
        f.key('h');
        QCOMPARE(f.shown.Day().Slots[0].Amount, std::string("1"));
    }

    // Over a sheet the status line shows that meal's totals, or nothing for an empty meal. Over a
    // picture the tooltip gives the name with "(外食)". At (2,60) of the central widget no meal is
    // current, so CurrentMeal is -1.
    void testPointerOverASheetShowsTheMealTotals()
    {
        MainWindowFixture f;
        f.load();
        f.tap(0);
        f.move(f.sheet(0), {200, 200}, Qt::NoButton);
        QVERIFY2(f.status().startsWith(QStringLiteral("[朝食] ｶﾛﾘｰ=")), qPrintable(f.status()));
        f.move(f.sheet(1), {200, 200}, Qt::NoButton);
        QVERIFY(f.status().isEmpty());  // lunch is empty
        f.move(f.pic(0), {10, 10}, Qt::NoButton);
        QCOMPARE(f.pic(0)->toolTip(), QString::fromStdString(f.palette().FoodAt(0)) + QStringLiteral("(外食)"));
        f.move(f.window->centralWidget(), {2, 60}, Qt::NoButton);
        QCOMPARE(f.shown.CurrentMeal, -1);
    }

    void testEditDietTableOpensTheRecordOrSaysThereIsNone()
    {
        MainWindowFixture f;
        std::vector<std::filesystem::path> shown;
        // The viewer is replaced before the window is rebuilt, because the window takes the
        // services when it is constructed.
        f.services.showTextFile = [&](QWidget*, const std::filesystem::path& p) { shown.push_back(p); };
        f.window = std::make_unique<ui::frmMain>(f.services);
        f.load();
        // Today has a record, so its file is handed to the viewer. For 4 Jan there is no file, so
        // a message is shown instead.
        f.window->EditDietTable();
        QCOMPARE(shown.size(), size_t{1});
        QCOMPARE(shown[0].filename().string(), std::string("20240105.txt"));
        f.key(Qt::Key_Left);
        f.window->EditDietTable();
        QCOMPARE(f.dialogs.messages, std::vector<std::string>{"2024/01/04の食事記録はありません。"});
    }
};

// QTEST_MAIN provides main(), which creates the application and runs every private slot in turn.
QTEST_MAIN(TestMealSheets)
#include "TestMealSheets.moc"
