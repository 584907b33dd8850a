/*
 * Tests the catalogue's search windows: the modal keyword window frmFind, and the results window
 * frmFound and ranking window frmRanking that FoodFinder opens. A modal window is driven by a
 * polling timer started before the blocking call, and icon labels are clicked with raw mouse
 * events. SearchFixture writes rice under three spellings, spinach, two protein-rich foods and a
 * dish using two of them. Assertions read the grids' food lists, label texts, spoken words,
 * remembered settings and FoodFinder's signals.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "ServicesFixture.h"
#include "catalogue/CompositionTable.h"
#include "catalogue/FoodRanking.h"
#include "platform/QtText.h"
#include "ui/catalogue/FoodFinder.h"
#include "ui/catalogue/FoodIconGrid.h"
#include "ui/catalogue/frmFind.h"
#include "ui/catalogue/frmFound.h"
#include "ui/catalogue/frmRanking.h"
#include "ui/main/FoodPictures.h"

using catalogue::FoodRef;
using testsupport::ServicesFixture;

namespace {

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at = {16, 16})
{
    // A press reports its button as held, and a release reports no button held, as the window
    // system would.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Runs `act` on the keyword window once it is shown modally; gives up after 3 s.
void OnKeywordWindow(std::function<void(ui::frmFind*)> act)
{
    // The timer must be started before the modal Run(), whose event loop delivers the timeouts.
    // The counter is shared because the lambda is not mutable; the timer has no parent and deletes
    // itself.
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, ticks] {
        auto* find = qobject_cast<ui::frmFind*>(QApplication::activeModalWidget());
        if (!find && ++*ticks < 300) return;
        timer->stop();
        timer->deleteLater();
        if (find) act(find);
    });
    timer->start(10);
}

// A small catalogue: rice written three ways, a dish with spinach, and the
// protein-rich foods of the ranking.
struct SearchFixture : ServicesFixture {
    SearchFixture()
    {
        // The two rice entries share the same composition, so their ranking by the search alone
        // decides their order.
        Food(9, "ごはん", "156,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100,1.5,,29,,60,");
        Food(9, "ゴハン大盛り", "156,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100,1.5,,29,,60,");
        Food(9, "玄米ごはん", "152,2.8,1.0,35.6,7,0.6,,0.16,0.02,,100,1.4,,95,,60,");
        Food(6, "ほうれん草", "20,2.2,0.4,3.1,49,2,350,0.11,0.2,35,100,2.8,,690,,92.4,");
        Food(4, "ささみ", "98,23.9,0.8,0.1,4,0.3,5,0.09,0.11,3,100,,0.1,410,66,75,");
        Food(3, "まぐろ", "115,26.4,1.4,0.1,5,1.1,83,0.1,0.05,,100,,0.1,380,50,70,");
        Dish(15, "ささみのサラダ", {"ささみ,50, 4 ", "ほうれん草,30, 6 "});
        // The group the finder reports as current; Esc in the results must hand this back.
        finder.currentGroup = [] { return 14; };
    }
    ui::FoodFinder finder{services, &owner};
};

}  // namespace

class TestFoodSearchWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keywordWindowRemembersTheWordAndEscGivesNone()
    {
        ServicesFixture f;
        // The remembered word under "Grep" fills the box already selected. Return gives back the
        // typed word, stores it under "Grep" and records the window's place under "wFind".
        f.settings.PutSys("Grep", "まぐろ");
        ui::frmFind find(f.services, &f.owner);
        OnKeywordWindow([](ui::frmFind* w) {
            auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtKwd"));
            QCOMPARE(box->text(), QStringLiteral("まぐろ"));
            QCOMPARE(box->selectedText(), QStringLiteral("まぐろ"));  // typing replaces it
            box->setText(QStringLiteral("さけ"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(find.Run(), QStringLiteral("さけ"));
        QCOMPARE(f.settings.GetSysText("Grep"), std::string("さけ"));
        QVERIFY(!f.settings.GetWinText("wFind").empty());

        OnKeywordWindow([](ui::frmFind* w) { QTest::keyClick(w->findChild<QLineEdit*>(QStringLiteral("txtKwd")), Qt::Key_Escape); });
        // Esc returns an empty string and keeps the remembered word.
        QCOMPARE(find.Run(), QString());
        QCOMPARE(f.settings.GetSysText("Grep"), std::string("さけ"));
    }

    void searchShowsEverySpellingBestFirstAndPlacesAFood()
    {
        SearchFixture f;
        QSignalSpy searched(&f.finder, &ui::FoodFinder::searched);
        // Half-width katakana finds the hiragana spelling, the full-width katakana one and the
        // word inside "玄米ごはん", in that order. SearchWord is emptied after use, while the title
        // keeps the word as typed.
        f.finder.SearchWord = QStringLiteral("ｺﾞﾊﾝ");
        QVERIFY(f.finder.SearchCommand());
        QCOMPARE(searched.size(), 1);
        QVERIFY(f.finder.SearchWord.isEmpty());
        ui::frmFound* found = f.finder.Found();
        QVERIFY(found->isVisible());
        QCOMPARE(found->windowTitle(), QStringLiteral("ｺﾞﾊﾝ"));
        QCOMPARE(found->Grid().Foods(),
                 (std::vector<FoodRef>{{9, "ごはん"}, {9, "ゴハン大盛り"}, {9, "玄米ごはん"}}));
        QCOMPARE(found->findChild<QLabel*>(QStringLiteral("lblf_1"))->text(), QStringLiteral("ゴハン"));
        QVERIFY(!found->findChild<QLabel*>(QStringLiteral("img_0"))->pixmap().isNull());
        // The tip joins name, group name and energy, 156 kcal per the written composition.
        QCOMPARE(found->TipOf({9, "ごはん"}), QStringLiteral("ごはん (穀類) 156Kcal"));
        // The caption is spoken once, a moment after the window opened.
        QTRY_COMPARE_WITH_TIMEOUT(f.speech.spoken.size(), std::size_t(1), 3000);
        QCOMPARE(f.speech.spoken.front(), std::string("ｺﾞﾊﾝ"));

        QSignalSpy pressed(&f.finder, &ui::FoodFinder::foodPressed);
        QSignalSpy chosen(&f.finder, &ui::FoodFinder::foodChosen);
        QLabel* second = found->findChild<QLabel*>(QStringLiteral("img_1"));
        // A press emits foodPressed with the second icon's food. The release emits foodChosen,
        // hides the results and stores their place under "Found".
        mouse(second, QEvent::MouseButtonPress, Qt::LeftButton);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed.front().front().value<FoodRef>(), (FoodRef{9, "ゴハン大盛り"}));
        mouse(second, QEvent::MouseButtonRelease, Qt::LeftButton);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.front().front().value<FoodRef>(), (FoodRef{9, "ゴハン大盛り"}));
        QVERIFY(!found->isVisible());
        QVERIFY(!f.settings.GetWinText("Found").empty());
    }

    void escInTheResultsGoesBackToTheGroupOfBefore()
    {
        SearchFixture f;
        QSignalSpy restore(&f.finder, &ui::FoodFinder::restoreGroup);
        // The group name itself is a search word: all three group 9 foods match it.
        f.finder.SearchWord = QStringLiteral("穀類");
        QVERIFY(f.finder.SearchCommand());
        QCOMPARE(f.finder.Found()->Grid().Foods().size(), std::size_t(3));
        // Esc emits restoreGroup with 14, the value currentGroup returns, and hides the results.
        QTest::keyClick(f.finder.Found(), Qt::Key_Escape);
        QCOMPARE(restore.size(), 1);
        QCOMPARE(restore.front().front().toInt(), 14);
        QVERIFY(!f.finder.Found()->isVisible());
    }

    void searchWithoutHitsSaysSoAndOpensNothing()
    {
        SearchFixture f;
        f.finder.SearchWord = QStringLiteral("ﾅｯﾄｳ");
        QVERIFY(!f.finder.SearchCommand());
        // The spoken text names the missing word in hiragana, not in the half-width form typed.
        QCOMPARE(f.speech.spoken, (std::vector<std::string>{"なつとうが見つかりませんでした"}));
        QVERIFY(!f.finder.Found()->isVisible());
        // Esc in the keyword window ends the search without a word.
        OnKeywordWindow([](ui::frmFind* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // With SearchWord empty, the command opens the keyword window; Esc there ends it with no
        // search and no further speech.
        QVERIFY(!f.finder.SearchCommand());
        QCOMPARE(f.speech.spoken.size(), std::size_t(1));
    }

    void tableFoodIsAddedToItsGroupInOneAction()
    {
        SearchFixture f;
        // The composition table is stored in CP932. Each line holds name, amount, group and
        // nutrients, then a code and a long name, with lines starting ';' as comments.
        const std::string table =
            ";credit\r\n"
            "まあじ 皮つき 生,100,3,112,19.7,4.5,0.1,66,0.6,7,0.13,0.13,,100.0,,0.3,360,68,75,,10003,"
            "<魚類> (あじ類) まあじ 皮つき 生,\r\n"
            "こめ 水稲めし 精白米,100,9,156,2.5,0.3,37.1,3,0.1,,0.02,0.01,,100.0,1.5,,29,,60.0,,01088,"
            "こめ [水稲めし] 精白米 うるち米,\r\n";
        foundation::WriteFileAtomically(f.folder.program / "FoodTable.txt", foundation::Utf8ToCp932(table));
        f.finder.SearchWord = QStringLiteral("ｱｼﾞ");
        // Only the table has a horse mackerel, so the grid stays empty and the table list holds
        // one entry.
        QVERIFY(f.finder.SearchCommand());
        ui::frmFound* found = f.finder.Found();
        QVERIFY(found->Grid().Foods().empty());
        QCOMPARE(found->TableFoods().size(), std::size_t(1));
        auto* list = found->findChild<QListWidget*>(QStringLiteral("lstTable"));
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("まあじ 皮つき 生")));

        QSignalSpy added(&f.finder, &ui::FoodFinder::tableFoodAdded);
        // One click writes the food file into group 3 from the table line, gives it a 32×32 icon,
        // emits tableFoodAdded and empties the list.
        found->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.front().front().value<FoodRef>(), (FoodRef{3, "まあじ 皮つき 生"}));
        QVERIFY(f.Text(3, "まあじ 皮つき 生.txt").starts_with("まあじ 皮つき 生,100,3,112,19.7,"));
        const QPixmap icon = ui::ReadFoodIcon(f.groups.Folder(3) / "まあじ 皮つき 生.ico");
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(list->count(), 0);
        // Now the catalogue has it: the next search shows its icon, and the table no more.
        f.finder.SearchWord = QStringLiteral("まあじ");
        QVERIFY(f.finder.SearchCommand());
        QCOMPARE(found->Grid().Foods(), (std::vector<FoodRef>{{3, "まあじ 皮つき 生"}}));
        // A table entry already in the catalogue is left out of the table list.
        QVERIFY(found->TableFoods().empty());
    }

    void rankingOrdersFoodsAndRightClickFindsTheirDishes()
    {
        SearchFixture f;
        // Ranking 1 orders by protein per 80 kcal. ささみ gives 23.9 × 80 / 98 ≈ 19.5, shown as 20 g;
        // まぐろ gives 26.4 × 80 / 115 ≈ 18.4, shown as 18 g, so ささみ comes first.
        f.finder.OpenRanking(1);
        ui::frmRanking* ranking = f.finder.Ranking();
        QVERIFY(ranking->isVisible());
        QCOMPARE(ranking->windowTitle(), QStringLiteral("蛋白質が多い食品です"));
        QCOMPARE(ranking->findChild<QLabel*>(QStringLiteral("lblSys"))->text(),
                 QString::fromUtf8(ui::frmRanking::kInitialStatus));
        QCOMPARE(ranking->Grid().Foods().front(), (FoodRef{4, "ささみ"}));
        QCOMPARE(ranking->Grid().Foods()[1], (FoodRef{3, "まぐろ"}));
        QCOMPARE(ranking->RankText(0), QStringLiteral("1位 ささみ (肉類) 20g/80kcal"));
        QEvent enter(QEvent::Enter);
        // Hovering an icon puts its rank text into the status label.
        QApplication::sendEvent(ranking->findChild<QLabel*>(QStringLiteral("img_1")), &enter);
        QCOMPARE(ranking->findChild<QLabel*>(QStringLiteral("lblSys"))->text(),
                 QStringLiteral("2位 まぐろ (魚介) 18g/80kcal"));

        QLabel* first = ranking->findChild<QLabel*>(QStringLiteral("img_0"));
        // A right click hides the ranking and opens the results on the food and the dishes that
        // use it. IngredientMode stays set until the results window is closed.
        mouse(first, QEvent::MouseButtonPress, Qt::RightButton);
        mouse(first, QEvent::MouseButtonRelease, Qt::RightButton);
        QVERIFY(!ranking->isVisible());
        ui::frmFound* found = f.finder.Found();
        QVERIFY(found->isVisible());
        QCOMPARE(found->windowTitle(), QStringLiteral("ささみを含む料理です"));
        QCOMPARE(found->Grid().Foods(), (std::vector<FoodRef>{{4, "ささみ"}, {15, "ささみのサラダ"}}));
        QVERIFY(f.finder.IngredientMode);
        found->close();
        QVERIFY(!f.finder.IngredientMode);
    }
};

QTEST_MAIN(TestFoodSearchWindows)
#include "TestFoodSearchWindows.moc"
