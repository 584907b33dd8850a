#include "weight/ForecastInput.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

struct ForecastInputFixture {
    testsupport::TempFolder tmp;
    foundation::Settings settings{tmp / "Nemlo.ini"};
    nutrition::ProfileState state;
};

}  // namespace

TEST(ForecastValuesOf, LoadsTheProfileFirstWhenNoTargetIsKnown)
{
    ForecastInputFixture f;
    const weight::ForecastValues v = weight::ForecastValuesOf(f.state, f.settings, 54.2f);
    // The default profile: 55 kg aiming at 50 kg, BmrDay 1153 and target 1181.
    EXPECT_EQ(f.settings.GetSysText("Profile"), "160,55,40,0,50,,3,0,2,");
    EXPECT_FLOAT_EQ(v.BodyWeight, 55);
    EXPECT_FLOAT_EQ(v.TargetWeight, 50);
    EXPECT_FLOAT_EQ(v.DayWeight, 54.2f);
    EXPECT_DOUBLE_EQ(v.EnergyTargetValue, 1181);
    EXPECT_DOUBLE_EQ(v.TotalConsumption, 1153) << "no activities stored: the basal metabolism alone";
    EXPECT_FLOAT_EQ(weight::ForecastDays(v), 365) << "a target above the consumption burns nothing";
}

TEST(ForecastValuesOf, ComputesOnlyWhatIsMissing)
{
    ForecastInputFixture f;
    f.settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
    f.settings.PutSys("Consumpt", "1153,420,175");
    nutrition::LoadProfile(f.state, f.settings);
    f.state.energy.TotalConsumption = 0;  // as the plan window leaves it after a change of activities

    // A profile in hand is not read again, even when the setting has changed.
    f.settings.PutSys("Profile", "180,90,40,1,80,,3,0,2,");
    f.state.energy.EnergyTargetValue = 0;
    const weight::ForecastValues v = weight::ForecastValuesOf(f.state, f.settings, 0);
    EXPECT_FLOAT_EQ(v.BodyWeight, 55);
    EXPECT_DOUBLE_EQ(v.TotalConsumption, 1153 + 420 + 175);
    EXPECT_DOUBLE_EQ(v.EnergyTargetValue, 1181) << "the basal-metabolism mode does not use the activities";
    // 5 kg at a deficit of 1748 - 1181 = 567 kcal a day.
    EXPECT_NEAR(weight::ForecastDays(v), 5 * 7200 / 567.0, 1e-3);
}
