/*
 * Tests ui::frmWtGraph, a tool window that gathers day records into a weight graph and lets the
 * user shift its scale with keys, drags, clicks and dialogs, storing most offsets in settings.
 * GraphWindow, built on ToolWindowFixture, writes ten day files from 2023-12-27 and then opens the
 * window with a WeightGraphSession. The session holds the intake-line offset, which is not written
 * to settings. Each test waits for Gathered() before it reads Data(), Scale() or Picture(). Points
 * on the surface are computed from the window's own WeightGraphScale, so the checks do not depend
 * on a fixed window size.
 */
#include <QLabel>
#include <QtTest>
#include <cmath>
#include <memory>

#include "ToolWindowFixture.h"
#include "foundation/Numbers.h"
#include "platform/Fonts.h"
#include "ui/weight/frmWtGraph.h"

using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

// Ten weighed days up to today (2024-01-05), the third without weight.
struct GraphWindow : testsupport::ToolWindowFixture {
    ui::WeightGraphSession session;
    std::unique_ptr<ui::frmWtGraph> window;

    GraphWindow()
    {
        for (int i = 0; i < 10; ++i) {
            meals::DayRecord r;
            // The weight falls 0.2 kg a day from 62.0, so i = 5, which is 2024-01-01, weighs 61.0.
            r.DayWeight = i == 2 ? 0 : 62.0f - i * 0.2f;
            // Each day's wake time is 06:30 on that day.
            r.WakeTime = DateFromYmd(2023, 12, 27) + i + foundation::TimeFromHms(6, 30, 0);
            foundation::WriteFileAtomically(meals::DayFilePath(data(), DateFromYmd(2023, 12, 27) + i),
                                            meals::DayRecordBytes(r, {}));
        }
        window = std::make_unique<ui::frmWtGraph>(services, session);
        window->show();
    }
    QWidget* surface() const { return window->findChild<QWidget*>(QStringLiteral("picGraph")); }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QString::fromLatin1(name)); }
    std::string sys(const char* key) const { return settings.GetSysText(key); }
    QPoint pointOf(OleDate day, float kg) const
    {
        const weight::WeightGraphScale& s = window->Scale();
        // Rounds the scale's fractional coordinates to the nearest pixel.
        return QPoint(static_cast<int>(std::lround(s.DayCentre(day))), static_cast<int>(std::lround(s.WeightY(kg))));
    }
};

}  // namespace

class TestFrmWtGraph final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Japanese fonts are set up once so that the labels and the graph can render Japanese text.
    void initTestCase() { platform::SetupJapaneseFonts(); }

    void testOpensGathersAndShowsTheTime()
    {
        GraphWindow f;
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Gathered(), 5000);
        QCOMPARE(f.window->Data().Records.size(), std::size_t(10));
        QCOMPARE(f.window->Data().StartDay, DateFromYmd(2023, 12, 27));
        // Opening stores the start day of the gathered data in Wstart.
        QCOMPARE(f.sys("Wstart"), std::string("2023/12/27"));
        // lblSys shows how long gathering took, in ms.
        QVERIFY(f.label("lblSys")->text().endsWith(QStringLiteral("ms")));
        QCOMPARE(f.label("lblDiet")->text(), QStringLiteral("基礎代謝"));  // the default profile's mode 2
        // The picture is drawn at the surface's size.
        QCOMPARE(f.window->Picture().size(), f.surface()->size());
    }

    void testKeysChangeTheStoredOffsets()
    {
        GraphWindow f;
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Gathered(), 5000);
        const int rows = f.window->Scale().RowCount;
        QTest::keyClick(f.window.get(), Qt::Key_Down);
        // Down adds a row and stores Ofst6 as 1; the two Ups that follow leave -1, one row fewer
        // than at the start.
        QCOMPARE(f.sys("Ofst6"), std::string("1"));
        QCOMPARE(f.window->Scale().RowCount, rows + 1);
        QTest::keyClick(f.window.get(), Qt::Key_Up);
        QTest::keyClick(f.window.get(), Qt::Key_Up);
        QCOMPARE(f.sys("Ofst6"), std::string("-1"));
        QCOMPARE(f.window->Scale().RowCount, rows - 1);

        // Ctrl+Up and Ctrl+Down move the intake line alone, and are not stored.
        QTest::keyClick(f.window.get(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(f.window.get(), Qt::Key_Up, Qt::ControlModifier);
        QTest::keyClick(f.window.get(), Qt::Key_Down, Qt::ControlModifier);
        // Two Ups and one Down net +1, in the session and in the scale alike.
        QCOMPARE(f.session.EnergyOffset, 1);
        QCOMPARE(f.window->Scale().Offsets.EnergyOffset, 1);
        QCOMPARE(f.sys("Ofst2"), std::string(""));

        // F1 does nothing; F7 closes, storing the zone and the placement.
        QTest::keyClick(f.window.get(), Qt::Key_F1);
        QVERIFY(f.window->isVisible());
        QTest::keyClick(f.window.get(), Qt::Key_F7);
        QVERIFY(!f.window->isVisible());
        const weight::WeightGraphScale& s = f.window->Scale();
        // WtZone holds four comma-separated fields; the second and fourth come from the final
        // scale.
        QCOMPARE(f.sys("WtZone"), "2," + std::to_string(s.WeightRange) + ",60," + std::to_string(s.MinBodyFat));
        QVERIFY(!f.settings.GetWinText("WtGraph").empty());
    }

    void testDraggingTheWeightLineDownThreeRows()
    {
        GraphWindow f;
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Gathered(), 5000);
        const OleDate day = DateFromYmd(2024, 1, 1);  // 61.0 kg
        const QPoint from = f.pointOf(day, 61.0f);
        const weight::WeightGraphScale before = f.window->Scale();
        // The target point lies three row heights below the 61 kg point on the same day.
        const QPoint to = from + QPoint(0, static_cast<int>(std::lround(3 * before.RowHeight)));
        testsupport::ToolWindowFixture::drag(f.surface(), from, to);
        // The drag is turned into whole rows and stored as Ofst1 = 3.
        QCOMPARE(f.sys("Ofst1"), std::string("3"));
        // The line sits three rows lower and the labels read three more.
        QVERIFY(std::fabs(f.window->Scale().WeightY(61.0) - (before.WeightY(61.0) + 3 * before.RowHeight)) < 1e-9);
    }

    void testDraggingTheTimeAxisMovesTheStartDay()
    {
        GraphWindow f;
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Gathered(), 5000);
        const weight::WeightGraphScale& s = f.window->Scale();
        // 30 px above the bottom edge lies on the time axis.
        const int y = f.surface()->height() - 30;
        const QPoint from(static_cast<int>(std::lround(s.DayCentre(DateFromYmd(2023, 12, 30)))), y);
        const QPoint to(static_cast<int>(std::lround(s.DayCentre(DateFromYmd(2024, 1, 6)))), y);
        // Dragging right by seven days, from 12-30 to 01-06, moves the start seven days earlier:
        // 2023-12-27 - 7 = 2023-12-20.
        testsupport::ToolWindowFixture::drag(f.surface(), from, to);
        QCOMPARE(f.sys("Wstart"), std::string("2023/12/20"));
        QCOMPARE(f.window->Data().StartDay, DateFromYmd(2023, 12, 20));
    }

    void testLeftMarginDragChangesTheRows()
    {
        GraphWindow f;
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Gathered(), 5000);
        // In the left margin, a 60 px drag down adds a row, and a 50 px drag up from the same
        // place takes it away again.
        testsupport::ToolWindowFixture::drag(f.surface(), QPoint(10, 200), QPoint(10, 260));
        QCOMPARE(f.sys("Ofst6"), std::string("1"));
        testsupport::ToolWindowFixture::drag(f.surface(), QPoint(10, 200), QPoint(10, 150));
        QCOMPARE(f.sys("Ofst6"), std::string("0"));
        // A click without a drag changes nothing.
        testsupport::ToolWindowFixture::mouse(f.surface(), QEvent::MouseButtonPress, QPoint(10, 200), Qt::LeftButton,
                                              Qt::LeftButton);
        testsupport::ToolWindowFixture::mouse(f.surface(), QEvent::MouseButtonRelease, QPoint(10, 200),
                                              Qt::LeftButton, Qt::NoButton);
        QCOMPARE(f.sys("Ofst6"), std::string("0"));
    }

    void testTooltipOfTheNearestSeries()
    {
        GraphWindow f;
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Gathered(), 5000);
        // 5 px above the weight point is still nearest to the weight series.
        const QPoint at = f.pointOf(DateFromYmd(2024, 1, 1), 61.0f) + QPoint(0, -5);
        testsupport::ToolWindowFixture::mouse(f.surface(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.surface()->toolTip(), QStringLiteral("2024/01/01 61.0Kg"));
        // Over the line the cursor shows that it can be dragged up and down.
        QCOMPARE(f.surface()->cursor().shape(), Qt::SizeVerCursor);
        // A day after today has no tooltip.
        const weight::WeightGraphScale& s = f.window->Scale();
        // 2024-01-09 is after today, 2024-01-05.
        const QPoint later(static_cast<int>(std::lround(s.DayCentre(DateFromYmd(2024, 1, 9)))), at.y());
        testsupport::ToolWindowFixture::mouse(f.surface(), QEvent::MouseMove, later, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.surface()->toolTip(), QString());
    }

    void testStartDayResetAndDietMode()
    {
        GraphWindow f;
        QTRY_VERIFY_WITH_TIMEOUT(f.window->Gathered(), 5000);
        // The inputs answer four ChooseStartDay calls in turn: an invalid month, an empty answer,
        // a cancel (nullopt), then a valid date.
        f.dialogs.inputs = {std::string("2024/13/01"), std::string(""), std::nullopt, std::string("2024/1/2")};
        f.window->ChooseStartDay();
        QCOMPARE(f.dialogs.messages.back(), std::string("日付にエラーがあります。"));
        QCOMPARE(f.dialogs.prompts.back(), std::string("グラフの開始日を指定してください。"));
        QCOMPARE(f.dialogs.numberPrompts, f.dialogs.prompts);  // a date: the input method stays off
        f.window->ChooseStartDay();
        f.window->ChooseStartDay();
        // The empty and the cancelled answers leave Wstart as it was and add no error message.
        QCOMPARE(f.sys("Wstart"), std::string("2023/12/27"));
        QCOMPARE(f.dialogs.messages.size(), std::size_t(1));
        f.window->ChooseStartDay();
        // Wstart is stored as typed; from 2024-01-02 to today there are four records.
        QCOMPARE(f.sys("Wstart"), std::string("2024/1/2"));
        QCOMPARE(f.window->Data().Records.size(), std::size_t(4));

        f.settings.PutSys("Ofst1", "3");
        f.settings.PutSys("Ofst4", "-2");
        f.session.EnergyOffset = 4;
        // ResetGraph clears every stored offset and the session's energy offset, and puts the
        // start day back to 2023-12-27.
        f.window->ResetGraph();
        for (const char* key : {"Ofst1", "Ofst2", "Ofst3", "Ofst4", "Ofst6"}) QCOMPARE(f.sys(key), std::string(""));
        QCOMPARE(f.session.EnergyOffset, 0);
        QCOMPARE(f.sys("Wstart"), std::string("2023/12/27"));

        // Four clicks on the diet label go round the modes, each with its band
        // (with activities, weight maintenance and normal differ).
        f.settings.PutSys("Consumpt", "1153,300,100");
        const char* names[] = {"デトロイト", "体重維持", "ふつう", "基礎代謝"};
        QImage previous = f.window->Picture();
        for (int i = 0; i < 4; ++i) {
            // Each click moves to the next mode, and the redrawn picture must differ from the one
            // before it.
            QTest::mouseClick(f.label("lblDiet"), Qt::LeftButton);
            QCOMPARE(f.label("lblDiet")->text(), QString::fromUtf8(names[i]));
            QVERIFY2(f.window->Picture() != previous, names[i]);
            previous = f.window->Picture();
        }
        // After four clicks the mode is back to 2, the profile's ninth field.
        QCOMPARE(f.sys("Profile"), std::string("160,55,40,0,50,,3,0,2"));
    }

    void testTodaysIntakeOnceTheShownDayHasADinner()
    {
        testsupport::ToolWindowFixture f;
        for (OleDate d : {DateFromYmd(2024, 1, 4), DateFromYmd(2024, 1, 5)}) {
            meals::DayRecord r;
            r.DayWeight = 60;
            r.WakeTime = d + foundation::TimeFromHms(6, 30, 0);
            // Slot 32 holds a 600-energy rice entry, which the test relies on counting as dinner.
            meals::FoodSlot& rice = r.Slots[32];
            rice.FoodName = "ごはん";
            rice.Group = 8;
            rice.Amount = "1";
            rice.Nutrients[catalogue::kEnergy] = 600;
            rice.Nutrients[catalogue::kWeight] = 150;
            foundation::WriteFileAtomically(meals::DayFilePath(f.data(), d), meals::DayRecordBytes(r, {}));
        }
        for (bool dinner : {false, true}) {
            // The main window shows today (dinner on its sheet) or an empty day.
            f.shown.SetShownDate(dinner ? DateFromYmd(2024, 1, 5) : DateFromYmd(2024, 1, 2));
            f.shown.Load();
            ui::WeightGraphSession session;
            ui::frmWtGraph window(f.services, session);
            window.show();
            QTRY_VERIFY_WITH_TIMEOUT(window.Gathered(), 5000);
            const weight::WeightGraphScale& s = window.Scale();
            const QPoint today(static_cast<int>(std::lround(s.DayCentre(DateFromYmd(2024, 1, 5)))),
                               static_cast<int>(std::lround(s.IntakeY(600))));
            // The pixel at today's intake of 600 is magenta, 0xFF00FF, only when the shown day has
            // the dinner.
            QCOMPARE((window.Picture().pixel(today) & 0xFFFFFF) == 0xFF00FF, dinner);
        }
    }

    void testNoRecordsDrawAWhiteSurface()
    {
        testsupport::ToolWindowFixture f;
        ui::WeightGraphSession session;
        ui::frmWtGraph window(f.services, session);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(window.Gathered(), 5000);
        // With no day files, nothing is gathered.
        QVERIFY(window.Data().Records.empty());
        const QImage& picture = window.Picture();
        bool white = true;
        // Samples every seventh pixel in each direction and stops at the first pixel that is not
        // white.
        for (int y = 0; y < picture.height() && white; y += 7)
            for (int x = 0; x < picture.width() && white; x += 7) white = (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
        QVERIFY(white);
    }
};

QTEST_MAIN(TestFrmWtGraph)
#include "TestFrmWtGraph.moc"
