/*
 * Checks that GatherGadgetContext collects the shown day, recent day heads, chart values and
 * settings, and that DrawGadget clears every panel to white before drawing each kind. The fixture
 * prepares a program folder with an empty data subfolder, a profile loaded from the settings, and
 * a day with one filled slot whose nutrients double as the day totals.
 */
#include "gadgets/Gadget.h"

#include <gtest/gtest.h>

#include "DayHeads.h"
#include "TempFolder.h"
#include "foundation/RecordingCanvas.h"

using namespace gadgets;
using foundation::DateFromYmd;
using foundation::RecordingCanvas;
using Kind = foundation::CanvasCall::Kind;

namespace {

// Members start in declaration order, so settings can use program's path only because it comes
// after program.
struct Fixture {
    testsupport::TempFolder program;
    foundation::Settings settings{program / "Nemlo.ini"};
    meals::DayRecord day;
    nutrition::ProfileState profile;
    foundation::OleDate today = DateFromYmd(2024, 5, 20);

    Fixture()
    {
        std::filesystem::create_directories(program / "data");
        settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
        nutrition::LoadProfile(profile, settings);
        day.Slots[0].FoodName = "ごはん";
        day.Slots[0].Group = 9;
        day.Slots[0].Amount = "1";
        day.Slots[0].Nutrients[catalogue::kEnergy] = 252;
        day.Slots[0].Nutrients[catalogue::kCarbohydrate] = 55.7f;
        day.Slots[0].Nutrients[catalogue::kFibre] = 0.5f;
        day.Slots[0].Nutrients[catalogue::kProtein] = 3.8f;
        // The totals are a copy of the one slot, so the totals and the meal shares agree.
        day.DayTotals = day.Slots[0].Nutrients;
    }
    GadgetContext context()
    {
        // Both moments are noon of today; ShownDate is expected to be today, so the fraction of
        // the day does not reach it.
        return GatherGadgetContext({program / "data", today + 0.5, today + 0.5, day, profile, settings});
    }
};

}  // namespace

TEST(Gadget, ContextTakesTheShownDayAndTheProfile)
{
    Fixture f;
    // Only the day before today has a file, so RecentDays holds one entry.
    ASSERT_TRUE(testsupport::WriteDayHead(f.program / "data", f.today - 1, {{3, "55"}}));
    f.settings.PutSys("CarboUnit", "15");
    const GadgetContext c = f.context();
    EXPECT_EQ(c.ShownDate, f.today);
    ASSERT_EQ(c.RecentDays.size(), 1u);
    EXPECT_EQ(c.Charts.EnergyTotal(), 252);
    EXPECT_EQ(c.Charts.Intake[nutrition::kIntakeEnergy].Target, f.profile.intake[nutrition::kIntakeEnergy].Target);
    EXPECT_TRUE(c.Charts.ShownIsToday);
    EXPECT_FLOAT_EQ(c.Charts.MealFraction, 0.3f);  // breakfast only
    EXPECT_DOUBLE_EQ(c.MealShares.MealEnergy[0], 252);
    // Net carbohydrate is carbohydrate less fibre: 55.7 − 0.5 = 55.2.
    EXPECT_NEAR(c.MealShares.MealNetCarbs[0], 55.2, 1e-4);
    EXPECT_DOUBLE_EQ(c.CarboUnit, 15);
    EXPECT_EQ(c.Histories.Salt, f.profile.intake[nutrition::kIntakeSalt].Target);
    EXPECT_GT(c.Histories.Protein, 0);
    EXPECT_EQ(c.Forecast.TargetWeight, 50);
}

TEST(Gadget, EveryKindDrawsAndOthersLeaveThePanelWhite)
{
    Fixture f;
    GadgetContext c = f.context();
    int glycogen = 0, bloodSugar = 0;
    // These two kinds draw through callbacks; the counters show each is called exactly once.
    c.DrawGlycogen = [&](foundation::Canvas&) { ++glycogen; };
    c.DrawBloodSugar = [&](foundation::Canvas&) { ++bloodSugar; };
    for (int kind = 0; kind < kGadgetKindCount; ++kind) {
        RecordingCanvas canvas(200, 150);
        DrawGadget(canvas, kind, c);
        ASSERT_FALSE(canvas.calls().empty());
        EXPECT_EQ(canvas.calls().front().kind, Kind::Clear);
        EXPECT_EQ(canvas.calls().front().colour, foundation::kRgbWhite);
        // The two callback kinds draw nothing here, so only the other kinds must record more than
        // three calls.
        if (kind != kGlycogen && kind != kBloodSugar) {
            EXPECT_GT(canvas.calls().size(), 3u) << kind;
        }
    }
    EXPECT_EQ(glycogen, 1);
    EXPECT_EQ(bloodSugar, 1);
    // Kinds outside the range record only the white clear.
    for (int kind : {-1, 16}) {
        RecordingCanvas canvas(200, 150);
        DrawGadget(canvas, kind, c);
        EXPECT_EQ(canvas.calls().size(), 1u);
    }
}
