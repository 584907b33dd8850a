// The group tabs and the food palette: colours and places of the tabs, the
// rows of the palette and its scrolling, the selection mark and the texts
// shown for a food.

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "foundation/Numbers.h"
#include "nutrition/Portion.h"
#include "platform/Fonts.h"

using testsupport::MainWindowFixture;

namespace {

// The food counts matter for the scroll tests: the palette has 12 cells per row and 48 cells per
// page, and the tests expect 60 foods to scroll to 2, 50 foods to 1 and 30 foods not at all.
constexpr int kFruit = 8;      // 果物: 50 foods
constexpr int kCereals = 9;    // 穀類: 60 foods
constexpr int kPotatoes = 7;   // 芋類: 30 foods
constexpr int kEatingOut = 14; // 外食: 22 foods, shown first

// Tabs are found by object name lblTab_<n>; the result is checked for null once, in the colour
// test.
QLabel* tab(const MainWindowFixture& f, int n) { return f.child<QLabel>(QStringLiteral("lblTab_%1").arg(n)); }

// The foods of a shipped group, in the palette's order.
std::vector<std::string> shippedFoods(int group)
{
    // Food names come from the shipped Ico folder, in the order the tests compare palette cells
    // against.
    return catalogue::FoodGroups(std::filesystem::path(NEMLO_SHIP_DIR) / "Ico").FoodNames(group);
}

}  // namespace

// Most slots build their own MainWindowFixture, so no window, setting or icon folder carries over
// from one test to the next.
class TestFoodPalette final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test; the captions and texts compared below are Japanese.
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testTabsStandInTwoRowsInTheirColours()
    {
        MainWindowFixture f;
        f.load();
        // Eight colours for 22 tabs: tab n takes colours[n / 3], so tabs 0 to 2 share the first
        // colour and tab 21 takes colours[7].
        const QColor colours[] = {QColor(255, 255, 192), QColor(192, 255, 255), QColor(192, 255, 192),
                                  QColor(255, 224, 128), QColor(64, 192, 192),  QColor(64, 192, 128),
                                  QColor(Qt::white),     QColor(192, 255, 255)};
        // 22 tabs, laid out in two rows of 11.
        for (int n = 0; n < 22; ++n) {
            QLabel* label = tab(f, n);
            QVERIFY(label);
            QCOMPARE(label->text(), QString::fromUtf8(catalogue::GroupCaption(n).data(),
                                                      static_cast<qsizetype>(catalogue::GroupCaption(n).size())));
            QCOMPARE(label->palette().color(QPalette::Window), colours[n / 3]);
            QCOMPARE(f.child(QStringLiteral("shp_%1").arg(n))->palette().color(QPalette::Window), colours[n / 3]);
            // Only the selected tab is bold, and at start the selected group is kEatingOut.
            QCOMPARE(label->font().bold(), n == kEatingOut);
        }
        // Row n div 11, column n mod 11; the selected tab stands 3 pixels higher.
        QCOMPARE(tab(f, 3)->y(), tab(f, 0)->y());
        QVERIFY(tab(f, 11)->y() > tab(f, 10)->y());
        // Tab 14 is selected at start, so it sits 3 pixels above its neighbour 13 in the same row.
        QCOMPARE(tab(f, 14)->y(), tab(f, 13)->y() - 3);
        QVERIFY(tab(f, 1)->x() > tab(f, 0)->x());
        // Tab 12 is row 1, column 1, so it shares the x of tab 1.
        QCOMPARE(tab(f, 12)->x(), tab(f, 1)->x());
    }

    void testSelectingATabStoresTheGroupAndShowsItsFoods()
    {
        MainWindowFixture f({kEatingOut, kFruit});
        f.load();
        // Pressing cell 1 marks it first, so the checks below can show that changing group clears
        // the mark and the shown slot.
        f.press(f.img(1));
        QCOMPARE(f.palette().MarkedCell(), 1);
        f.click(tab(f, kFruit));
        // The chosen group is stored as the Sys setting "Grp" in decimal text: "8" for kFruit.
        QCOMPARE(f.settings.GetSysText("Grp"), std::string("8"));
        QCOMPARE(f.window->CurrentGroup, kFruit);
        QCOMPARE(f.palette().SelectedGroup(), kFruit);
        QVERIFY(tab(f, kFruit)->font().bold());
        QVERIFY(!tab(f, kEatingOut)->font().bold());
        // The tab that lost the selection drops back level with tab 13 in its row.
        QCOMPARE(tab(f, kEatingOut)->y(), tab(f, 13)->y());
        QCOMPARE(f.palette().MarkedCell(), -1);
        QVERIFY(!f.child(QStringLiteral("shpMark"))->isVisible());
        QCOMPARE(f.shown.SelectedSlot, -1);
        const std::vector<std::string> foods = shippedFoods(kFruit);
        QCOMPARE(f.palette().FoodAt(0), foods[0]);
        // A cell caption is the first three characters of the food name.
        QCOMPARE(f.lbln(0)->text(), QString::fromStdString(foods[0]).left(3));
        QVERIFY(!f.img(0)->pixmap().isNull());
    }

    void testOneRowScrollReadsOnlyTheNewRow()
    {
        MainWindowFixture f({kEatingOut, kCereals});
        f.load();
        f.click(tab(f, kCereals));
        const std::vector<std::string> foods = shippedFoods(kCereals);
        QCOMPARE(f.palette().FoodCount(), 60);
        QCOMPARE(f.palette().ScrollMaximum(), 2);
        // Cell 12 is row 1, column 0; its picture is kept so it can be compared with cell 0 after
        // a one-row scroll, which shows that pictures are shifted rather than reread.
        const QImage row1Cell0 = f.img(12)->pixmap().toImage();

        long long reads = f.palette().IconReads();
        f.key(Qt::Key_Down);
        QCOMPARE(f.palette().Scroll(), 1);
        // A one-row scroll reads only the 12 icons of the row that comes in at the bottom, foods
        // 48 to 59.
        QCOMPARE(f.palette().IconReads() - reads, 12LL);
        QCOMPARE(f.img(0)->pixmap().toImage(), row1Cell0);
        // At scroll 1, cell c shows food 12 + c, so cell 47 holds food 59, the last one.
        for (int c = 0; c < 48; ++c) QCOMPARE(f.palette().FoodAt(c), foods[static_cast<size_t>(12 + c)]);
        QCOMPARE(f.lbln(47)->text(), QString::fromStdString(foods[59]).left(3));

        reads = f.palette().IconReads();
        f.key(Qt::Key_Up);
        QCOMPARE(f.palette().Scroll(), 0);
        // Scrolling back reads just the 12 foods of the new top row, foods 0 to 11.
        QCOMPARE(f.palette().IconReads() - reads, 12LL);
        QCOMPARE(f.palette().FoodAt(0), foods[0]);

        // A jump of two rows loads the whole page.
        reads = f.palette().IconReads();
        f.child<QScrollBar>(QStringLiteral("VScroll1"))->setValue(2);
        QCOMPARE(f.palette().IconReads() - reads, 36LL);  // foods 24 to 59
        QCOMPARE(f.palette().FoodAt(35), foods[59]);
        // At scroll 2 only 36 foods remain on the page, so cells 36 to 47 are empty.
        QVERIFY(f.palette().FoodAt(36).empty());
        f.key(Qt::Key_Down);  // already at the bottom
        QCOMPARE(f.palette().Scroll(), 2);
    }

    void testGroupOfFiftyFoodsScrollsOneRow()
    {
        MainWindowFixture f({kEatingOut, kFruit});
        f.load();
        f.click(tab(f, kFruit));
        const std::vector<std::string> foods = shippedFoods(kFruit);
        QCOMPARE(f.palette().FoodCount(), 50);
        QCOMPARE(f.palette().ScrollMaximum(), 1);
        const long long reads = f.palette().IconReads();
        f.key(Qt::Key_Down);
        QCOMPARE(f.palette().Scroll(), 1);
        // For 50 foods the row that comes in at scroll 1 holds only foods 48 and 49, so just 2
        // icons are read.
        QCOMPARE(f.palette().IconReads() - reads, 2LL);
        QCOMPARE(f.palette().FoodAt(36), foods[48]);
        QCOMPARE(f.palette().FoodAt(37), foods[49]);
        // Cells past the last food have no name, no caption and no picture.
        for (int c = 38; c < 48; ++c) {
            QVERIFY(f.palette().FoodAt(c).empty());
            QVERIFY(f.lbln(c)->text().isEmpty());
            QVERIFY(f.img(c)->pixmap().isNull());
        }
    }

    void testGroupOfThirtyFoodsDoesNotScroll()
    {
        MainWindowFixture f({kEatingOut, kPotatoes});
        f.load();
        f.click(tab(f, kPotatoes));
        QCOMPARE(f.palette().FoodCount(), 30);
        // 30 foods fit on the 48-cell page, so the scroll maximum is 0 and Down leaves the scroll
        // at 0.
        QCOMPARE(f.palette().ScrollMaximum(), 0);
        f.key(Qt::Key_Down);
        QCOMPARE(f.palette().Scroll(), 0);
        QVERIFY(!f.palette().FoodAt(29).empty());
        QVERIFY(f.palette().FoodAt(30).empty());
    }

    void testEveryIconIsListedWhateverItsName()
    {
        MainWindowFixture f({kEatingOut});
        // Names a user could not type for a new food are still shown: the
        // food is the file name up to its first ".".
        const std::filesystem::path folder = f.iconRoot() / std::string(catalogue::GroupCaption(kEatingOut));
        // The front icon of the group is copied under the two odd names into the group's folder
        // before loading.
        const std::filesystem::path someIcon = f.shared.groups.FoodIcons(kEatingOut).front().file;
        for (const char* name : {"カレー.大盛.ico", "a,b.ico"})
            std::filesystem::copy_file(someIcon, folder / name);
        f.load();
        // The 22 shipped foods of the group plus the two copies give 24.
        QCOMPARE(f.palette().FoodCount(), 24);
        QCOMPARE(f.palette().FoodAt(0), std::string("a,b"));
        QVERIFY(!f.img(0)->pixmap().isNull());
        bool found = false;
        for (int c = 0; c < 24 && !found; ++c) {
            if (f.palette().FoodAt(c) != "カレー") continue;
            found = true;
            QCOMPARE(f.lbln(c)->text(), QStringLiteral("カレー"));
            QVERIFY(!f.img(c)->pixmap().isNull());
        }
        QVERIFY(found);
        // A name a day file cannot hold is shown but not placed.
        f.tap(0);
        QVERIFY(f.day().Slots[0].IsFree());
        QCOMPARE(f.dialogs.messages.size(), size_t(1));
    }

    void testLoadMarkIconScrollsToTheFoodAndMarksIt()
    {
        MainWindowFixture f({kEatingOut, kCereals});
        f.load();
        const std::vector<std::string> foods = shippedFoods(kCereals);
        // The name goes through toUpper before the lookup, and the lookup must still find food 59.
        f.window->LoadMarkIcon(kCereals, QString::fromStdString(foods[59]).toUpper().toStdString());
        QCOMPARE(f.palette().SelectedGroup(), kCereals);
        QCOMPARE(f.window->CurrentGroup, kCereals);
        // Food 59 is in the fifth row; scroll 1 is the first position that shows it, in cell 59 -
        // 12 = 47.
        QCOMPARE(f.palette().Scroll(), 1);
        QCOMPARE(f.palette().MarkedCell(), 47);
        QCOMPARE(f.palette().FoodAt(47), foods[59]);
        QWidget* mark = f.child(QStringLiteral("shpMark"));
        QVERIFY(mark->isVisible());
        // The mark is a 36 x 36 square starting 2 pixels up and left of the cell picture; Line1 is
        // a vertical and Line2 a horizontal one-pixel line along its left and top edges.
        QCOMPARE(mark->geometry(), QRect(f.img(47)->pos() - QPoint(2, 2), QSize(36, 36)));
        QCOMPARE(f.child(QStringLiteral("Line1"))->geometry(), QRect(f.img(47)->pos() + QPoint(-1, -2), QSize(1, 34)));
        QCOMPARE(f.child(QStringLiteral("Line2"))->geometry(), QRect(f.img(47)->pos() + QPoint(-2, -1), QSize(34, 1)));
        // The setting is not changed.
        QVERIFY(f.settings.GetSysText("Grp").empty());

        // Food 3 is in the first row, so the palette scrolls back to 0 and marks cell 3 directly.
        f.window->LoadMarkIcon(kCereals, foods[3]);
        QCOMPARE(f.palette().Scroll(), 0);
        QCOMPARE(f.palette().MarkedCell(), 3);
    }

    void testMissingUserGroupShowsAnEmptyPalette()
    {
        MainWindowFixture f;
        f.load();
        // Cell 0 holds a food before the folder is removed, so the empty palette afterwards comes
        // only from the missing User2 folder.
        QVERIFY(f.palette().HoldsFood(0));
        std::filesystem::remove_all(f.iconRoot() / "User2");
        f.click(tab(f, 19));
        QCOMPARE(f.palette().SelectedGroup(), 19);
        QVERIFY(tab(f, 19)->font().bold());
        // Tab 19 is selected and drawn bold even though its folder is gone, and it stands 3 pixels
        // above tab 20.
        QCOMPARE(tab(f, 19)->y(), tab(f, 20)->y() - 3);
        for (int c = 0; c < 48; ++c) {
            QVERIFY(!f.palette().HoldsFood(c));
            QVERIFY(f.img(c)->pixmap().isNull());
        }
    }

    void testMissingStandardGroupIsLoggedAndKeepsThePalette()
    {
        MainWindowFixture f;
        f.load();
        const std::string first = f.palette().FoodAt(0);
        f.click(tab(f, 3));  // 魚介 is not in this program folder
        // The failed group is not selected; the palette keeps the group and the foods it showed
        // before.
        QCOMPARE(f.palette().SelectedGroup(), kEatingOut);
        QCOMPARE(f.palette().FoodAt(0), first);
        const auto log = foundation::ReadTextLines(f.folder.logFile);
        QVERIFY(log && !log->empty());
        // The last log line names the loading routine and the missing folder.
        QVERIFY(log->back().find("LoadGrpIcons_") != std::string::npos);
        QVERIFY(log->back().find("魚介/ が正しくセットされていません") != std::string::npos);
    }

    void testCellCaptionIsTheFirstThreeCharacters_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        // Each row gives an icon file and its expected caption: a long name is cut to three
        // characters, and a name shorter than three keeps only the part before ".ico".
        QTest::newRow("six characters") << QStringLiteral("かぼちゃの煮.ico") << QStringLiteral("かぼち");
        QTest::newRow("dot third") << QStringLiteral("あじ.ico") << QStringLiteral("あじ");
        QTest::newRow("dot second") << QStringLiteral("桃.ico") << QStringLiteral("桃");
        QTest::newRow("three") << QStringLiteral("ABC.ico") << QStringLiteral("ABC");
    }

    void testCellCaptionIsTheFirstThreeCharacters()
    {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        // CellCaption is static, so it is tested without a window.
        QCOMPARE(ui::FoodPalette::CellCaption(file), caption);
    }

    void testPressPicksTheFoodAndPreviewsIt()
    {
        MainWindowFixture f;
        f.load();
        // Cell 2 of the start group, kEatingOut.
        const std::string food = f.palette().FoodAt(2);
        f.press(f.img(2));
        QCOMPARE(f.shown.CurrentFood.FoodName, food);
        QCOMPARE(f.shown.CurrentFood.Group, std::int16_t{kEatingOut});
        // A press picks a portion with amount "1", whose energy must be above zero for a food with
        // composition data.
        QCOMPARE(f.shown.CurrentFood.Amount, std::string("1"));
        QVERIFY(f.shown.CurrentFood.Nutrients[catalogue::kEnergy] > 0);
        auto* preview = f.child<QLabel>(QStringLiteral("picTop"));
        QVERIFY(!preview->pixmap().isNull());
        QCOMPARE(preview->toolTip(), QString::fromStdString(food));
        QCOMPARE(f.palette().MarkedCell(), 2);
        // A food that has composition data is not announced by speech.
        QVERIFY(f.speech.spoken.empty());
    }

    void testFoodWithoutCompositionIsAnnouncedAndStillPicked()
    {
        MainWindowFixture f;
        // The empty last argument gives the food no composition; the test expects it in cell 0.
        testsupport::WriteFood(f.iconRoot(), kEatingOut, "ああ未登録", "");
        f.load();
        QCOMPARE(f.palette().FoodAt(0), std::string("ああ未登録"));
        f.move(f.img(0), {5, 5}, Qt::NoButton);
        // Unlike a food with data, hovering over this one puts nothing in the status line.
        QVERIFY(f.status().isEmpty());
        f.press(f.img(0));
        QCOMPARE(f.speech.spoken, std::vector<std::string>{"成分データが未登録です。"});
        QCOMPARE(f.shown.CurrentFood.FoodName, std::string("ああ未登録"));
        QVERIFY(!f.child<QLabel>(QStringLiteral("picTop"))->pixmap().isNull());
        // Releasing over the cell still places the food in slot 0 of the shown day.
        f.release(f.img(0));
        QCOMPARE(f.shown.Day().Slots[0].FoodName, std::string("ああ未登録"));
    }

    void testPointerOverAFoodShowsItsPortion()
    {
        MainWindowFixture f;
        f.load();
        const std::string food = f.palette().FoodAt(5);
        // The expected status text comes from the same portion computation with amount "1", energy
        // and weight rounded with RoundEven.
        const meals::FoodSlot portion = nutrition::ComputePortion(f.shared.groups, food, kEatingOut, "1").slot;
        const QString expected = QStringLiteral("%1 %2Kcal(%3g)")
                                     .arg(QString::fromStdString(food))
                                     .arg(foundation::RoundEven(portion.Nutrients[catalogue::kEnergy]))
                                     .arg(foundation::RoundEven(portion.Nutrients[catalogue::kWeight]));
        f.move(f.img(5), {5, 5}, Qt::NoButton);
        QCOMPARE(f.status(), expected);
        // The status text is drawn in black.
        QCOMPARE(f.child<QLabel>(QStringLiteral("lblSys"))->palette().color(QPalette::WindowText), QColor(Qt::black));
        // Over the palette's background a placement is over.
        f.tap(5);
        // The tap leaves AfterDrag set; moving over the palette's background clears it.
        QVERIFY(f.shown.AfterDrag);
        f.move(f.child(QStringLiteral("picGrpSheet")), {2, 2}, Qt::NoButton);
        QVERIFY(!f.shown.AfterDrag);
        // Over a tab no meal is current.
        f.move(tab(f, 0), {2, 2}, Qt::NoButton);
        // CurrentMeal -1 means no meal is current.
        QCOMPARE(f.shown.CurrentMeal, -1);
    }
};

// QTEST_MAIN builds the application and runs each private slot of the test object.
QTEST_MAIN(TestFoodPalette)
#include "TestFoodPalette.moc"
