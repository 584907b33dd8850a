/*
 * Checks how the nine-field profile text in the settings becomes a Profile, and how LoadProfile
 * turns it into the energy band, nutrient targets and intake table of a ProfileState.
 * ProfileFixture gives each case its own temporary settings file. LoadProfile also uses the
 * Consumpt setting when one is present. With an empty setting it fills in the default profile and
 * writes it back; with a height of 0 it keeps the earlier targets. The file ends with the rounding
 * and limits of ToInt16.
 */
#include "nutrition/Profile.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/Numbers.h"

using namespace nutrition;

namespace {

struct ProfileFixture {
    testsupport::TempFolder tmp;
    foundation::Settings settings{tmp / "Nemlo.ini"};
    ProfileState state;

    // The text is written before loading, so a second call on one fixture replaces the profile
    // while state keeps whatever the last load left.
    ProfileState& load(const char* profile)
    {
        settings.PutSys("Profile", profile);
        LoadProfile(state, settings);
        return state;
    }
};

}  // namespace

TEST(Profile, ParsesTheNineFields)
{
    // The fields in order are height, body weight, age, sex, target weight, an empty field,
    // bedtime, pregnancy and diet mode.
    Profile p = ParseProfile("172.5,64.2,39.5,1,60,,1,4,3,");
    EXPECT_FLOAT_EQ(p.Height, 172.5f);
    EXPECT_FLOAT_EQ(p.BodyWeight, 64.2f);
    EXPECT_EQ(p.Age, 40) << "39.5 to the even neighbour";
    EXPECT_EQ(p.Sex, 1);
    EXPECT_FLOAT_EQ(p.TargetWeight, 60);
    EXPECT_EQ(p.Bedtime, 1);
    EXPECT_EQ(p.Pregnancy, 4);
    EXPECT_EQ(p.DietMode, 3);

    // Age 40.5 also gives 40, because halves go to the even neighbour.
    EXPECT_EQ(ParseProfile("160,55,40.5,2,50,,3,0,2,").Age, 40);
    EXPECT_EQ(ParseProfile("160,55,40,2,50,,3,0,2,").Sex, 1) << "any non-zero sex reads as male";
    EXPECT_EQ(ParseProfile("160,55,40,0.5,50,,3,0,2,").Sex, 1);
}

TEST(Profile, MissingAndNonNumericFieldsReadAsZero)
{
    // Height "abc" is not a number and reads 0, and every field past the end of the text reads 0.
    Profile p = ParseProfile("abc,55");
    EXPECT_EQ(p.Height, 0);
    EXPECT_FLOAT_EQ(p.BodyWeight, 55);
    EXPECT_EQ(p.Age, 0);
    EXPECT_EQ(p.Bedtime, 0);
    EXPECT_EQ(p.DietMode, 0);
    EXPECT_EQ(ParseProfile("").Height, 0);
}

TEST(Profile, AnEmptySettingGivesTheDefaultProfileAndWritesIt)
{
    ProfileFixture f;
    LoadProfile(f.state, f.settings);
    // The default text is written back, so the next load reads the same profile.
    EXPECT_EQ(f.settings.GetSysText("Profile"), "160,55,40,0,50,,3,0,2,");
    const Profile& p = f.state.profile;
    EXPECT_EQ(p.Height, 160);
    EXPECT_EQ(p.BodyWeight, 55);
    EXPECT_EQ(p.Age, 40);
    EXPECT_EQ(p.Sex, 0);
    EXPECT_EQ(p.TargetWeight, 50);
    EXPECT_EQ(p.Bedtime, 3);
    EXPECT_EQ(p.Pregnancy, 0);
    EXPECT_EQ(p.DietMode, 2);
}

TEST(Profile, DefaultProfileTargets)
{
    ProfileFixture f;
    LoadProfile(f.state, f.settings);
    const ProfileState& s = f.state;
    // The band edges are 1153 × 1.15 = 1325.95, which gives 1326, and 1153 × 0.9 = 1037.7, which
    // gives 1038. Carbohydrate 140 is the fixed value of diet mode 2.
    EXPECT_EQ(s.energy.BmrDay, 1153);
    EXPECT_NEAR(s.energy.UserHourlyBmr, 49.70, 0.005);
    EXPECT_EQ(s.energy.EnergyBandUpper, 1326);
    EXPECT_EQ(s.energy.EnergyBandLower, 1038);
    EXPECT_EQ(s.energy.EnergyTargetValue, 1181);
    EXPECT_EQ(s.energy.TotalConsumption, 1153) << "no \"Consumpt\" yet";
    EXPECT_EQ(s.ProteinTarget, 50);
    // 160 cm at the standard BMI of a woman of 40 (22.52) weighs 57.6 kg: 1176 kcal a day.
    EXPECT_EQ(s.FatTarget, 26);
    EXPECT_EQ(s.CarbTarget, 140);
    EXPECT_EQ(s.PotassiumTarget, 2800);

    struct Row {
        IntakeRow row;
        float target;
    };
    // The weight, potassium, cholesterol, water and purine rows get no target. The potassium row
    // therefore stays 0 while PotassiumTarget holds 2800.
    const Row rows[] = {
        {kIntakeEnergy, 1181},    {kIntakeProtein, 50},   {kIntakeFat, 26},        {kIntakeCarbohydrate, 140},
        {kIntakeCalcium, 660},    {kIntakeIron, 6.5f},    {kIntakeVitaminA, 700},  {kIntakeVitaminB1, 1.1f},
        {kIntakeVitaminB2, 1.2f}, {kIntakeVitaminC, 100}, {kIntakeFibre, 17},      {kIntakeSalt, 7.5f},
        {kIntakeWeight, 0},       {kIntakePotassium, 0},  {kIntakeCholesterol, 0}, {kIntakeWater, 0},
        {kIntakePurine, 0},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(s.intake[r.row].Target, r.target) << "row " << r.row;
}

TEST(Profile, LatePregnancyAddsToTheTargets)
{
    ProfileFixture without;
    int16_t plain = without.load("160,55,30,0,50,,3,0,2,").energy.EnergyTargetValue;
    ProfileFixture f;
    // Stage 3 adds 25 protein, 15 iron, 80 vitamin A, 0.2 B1, 0.3 B2, 10 C and 450 kcal to the
    // plain values; 450 / 4 = 112.5 goes to carbohydrate.
    const ProfileState& s = f.load("160,55,30,0,50,,3,3,2,");
    EXPECT_EQ(s.ProteinTarget, 75);
    EXPECT_FLOAT_EQ(s.intake[kIntakeIron].Target, 21.5f);
    EXPECT_EQ(s.intake[kIntakeVitaminA].Target, 780);
    EXPECT_FLOAT_EQ(s.intake[kIntakeVitaminB1].Target, 1.3f);
    EXPECT_FLOAT_EQ(s.intake[kIntakeVitaminB2].Target, 1.5f);
    EXPECT_EQ(s.intake[kIntakeVitaminC].Target, 110);
    EXPECT_EQ(s.intake[kIntakeCalcium].Target, 660);
    EXPECT_EQ(s.energy.EnergyTargetValue, plain + 450);
    EXPECT_EQ(s.energy.EnergyTargetValue, 1653);
    EXPECT_EQ(s.intake[kIntakeEnergy].Target, 1653);
    EXPECT_EQ(s.CarbTarget, 252) << "140 + 112.5, the half to the even neighbour";
    EXPECT_EQ(s.intake[kIntakeCarbohydrate].Target, 252);
}

TEST(Profile, LactationAddsPotassium)
{
    ProfileFixture f;
    // Stage 4 adds 400 potassium, and its 350 kcal give 87.5 g of carbohydrate on top of the 168
    // of diet mode 1.
    const ProfileState& s = f.load("160,55,30,0,50,,3,4,1,");
    EXPECT_EQ(s.PotassiumTarget, 3200);
    EXPECT_EQ(s.CarbTarget, 168 + 88) << "168 + 87.5 to the even neighbour";
}

TEST(Profile, CarbohydrateByDietMode)
{
    struct Case {
        const char* profile;
        const char* consumpt;
        float carb;
    };
    const Case cases[] = {
        // target 1391: (1391 - 50 x 4 - 26 x 9) / 4 = 239.25
        {"160,55,40,0,50,,3,0,0,", "", 239},
        // a high consumption gives 2599 kcal: 541.25 g, capped
        {"160,55,40,0,50,,3,0,0,", "0,1000,0", 250},
        {"160,55,40,0,50,,3,0,1,", "", 168},
        {"160,55,40,0,50,,3,0,2,", "", 140},
        {"160,55,40,0,50,,3,0,3,", "", 110},
    };
    // Mode 0 takes the energy target less protein × 4 and fat × 9, divides it by 4 and caps it at
    // 250. Modes 1 to 3 use fixed values. A fresh fixture for each case keeps one case's Consumpt
    // from reaching the next.
    for (const Case& c : cases) {
        ProfileFixture f;
        f.settings.PutSys("Consumpt", c.consumpt);
        EXPECT_EQ(f.load(c.profile).CarbTarget, c.carb) << c.profile << " " << c.consumpt;
    }
}

TEST(Profile, DetroitModeUsesTheProteinAndFatTargets)
{
    ProfileFixture f;
    // Diet mode 3 uses the basal metabolism as the band's upper edge and 50 × 4 + 26 × 9 + 480 =
    // 914 as its lower edge.
    const ProfileState& s = f.load("160,55,40,0,50,,3,0,3,");
    EXPECT_EQ(s.energy.EnergyBandUpper, 1153);
    EXPECT_EQ(s.energy.EnergyBandLower, 50 * 4 + 26 * 9 + 480);
}

TEST(Profile, AgesAtTheEdgesOfTheTables)
{
    ProfileFixture young;
    const ProfileState& y = young.load("160,55,25,0,50,,3,0,2,");
    EXPECT_EQ(y.intake[kIntakeCalcium].Target, 663) << "band 18";

    ProfileFixture old;
    const ProfileState& o = old.load("160,55,95,0,50,,3,0,2,");
    EXPECT_EQ(o.intake[kIntakeCalcium].Target, 622) << "band 70";
    // Standard BMI 22: 56.32 kg at 160 cm.
    float standard = plan::DailyBmr(1.6f * 1.6f * 22, plan::Body{160, 95, 0});
    // Fat is 20% of that daily basal metabolism divided by 9 kcal per gram, rounded to even.
    EXPECT_EQ(o.FatTarget, foundation::RoundEven(standard * 0.2 / 9));

    ProfileFixture baby;
    // Age 0 lies below the first reference band, so protein, calcium and potassium stay 0, while
    // fat and energy still come out above 0.
    const ProfileState& b = baby.load("60,6,0,1,6,,3,0,2,");
    EXPECT_EQ(b.ProteinTarget, 0);
    EXPECT_EQ(b.intake[kIntakeCalcium].Target, 0);
    EXPECT_EQ(b.PotassiumTarget, 0);
    EXPECT_GT(b.FatTarget, 0);
    EXPECT_GT(b.energy.EnergyTargetValue, 0);
}

TEST(Profile, AnAgeWithoutAStandardValueGivesNoBasalMetabolismButStillTargets)
{
    ProfileFixture f;
    // Age 125 gives a basal metabolism of 0, and so fat and energy of 0. The age bands still give
    // the male protein of 60, and diet mode 2 gives 140.
    const ProfileState& s = f.load("160,55,125,1,50,,3,0,2,");
    EXPECT_EQ(s.energy.BmrDay, 0);
    EXPECT_EQ(s.FatTarget, 0);
    EXPECT_EQ(s.energy.EnergyTargetValue, 0);
    EXPECT_EQ(s.ProteinTarget, 60);
    EXPECT_EQ(s.CarbTarget, 140);
}

TEST(Profile, AHeightOfZeroGivesFixedValuesAndNoTargets)
{
    ProfileFixture f;
    f.state.ProteinTarget = 42;
    f.state.energy.EnergyTargetValue = 1500;
    // A height of 0 puts fixed values into height, sex, bedtime, pregnancy and diet mode, but
    // keeps the weight, age and target weight from the text.
    const ProfileState& s = f.load("0,58,33,1,52,,1,2,0,");
    EXPECT_EQ(s.profile.Height, 170);
    EXPECT_EQ(s.profile.Sex, 0);
    EXPECT_EQ(s.profile.Bedtime, 3);
    EXPECT_EQ(s.profile.Pregnancy, 0);
    EXPECT_EQ(s.profile.DietMode, 2);
    EXPECT_EQ(s.profile.BodyWeight, 58);
    EXPECT_EQ(s.profile.Age, 33);
    EXPECT_EQ(s.profile.TargetWeight, 52);
    EXPECT_EQ(s.ProteinTarget, 42) << "the last targets stay";
    EXPECT_EQ(s.energy.EnergyTargetValue, 1500);
    EXPECT_EQ(s.energy.BmrDay, 0);
    EXPECT_EQ(f.settings.GetSysText("Profile"), "0,58,33,1,52,,1,2,0,") << "nothing is written";
}

TEST(Profile, GetTarget2010WithoutAHeightOnlyLogs)
{
    ProfileFixture f;
    // The fixed clock sets the time stamp of the log line.
    foundation::ManualClock clock{foundation::DateFromCivil({2024, 5, 6, 7, 8, 9})};
    testsupport::FakeDialogs dialogs;
    foundation::Log log{f.tmp / "log.txt", f.settings, clock, dialogs};
    f.state.ProteinTarget = 42;
    // Without a height the call only writes the log line and returns, so the targets are left as
    // they were.
    GetTarget2010(f.state, f.settings, log);
    EXPECT_EQ(f.state.ProteinTarget, 42);
    EXPECT_EQ(foundation::ReadTextLines(f.tmp / "log.txt").value_or(std::vector<std::string>{}),
              std::vector<std::string>{"2024/05/06 07:08:09 GetTarget2010_身長が入力されていません。 "});

    // The default text has a height, so the second call computes targets.
    f.state.profile = ParseProfile(kDefaultProfileText);
    GetTarget2010(f.state, f.settings, log);
    EXPECT_EQ(f.state.ProteinTarget, 50);
    EXPECT_EQ(f.state.energy.UserHourlyBmr, 0) << "the standard body leaves the user's hourly rate alone";
}

TEST(Profile, TheConsumptionFollowsANewBodyWeight)
{
    ProfileFixture f;
    // The second field is added to the basal metabolism of the current body: 1153 + 100 = 1253 at
    // 55 kg. At 65 kg it is the larger basal metabolism + 100, and the stored 1153 plays no part.
    f.settings.PutSys("Consumpt", "1153,100,0");
    EXPECT_EQ(f.load("160,55,40,0,50,,3,0,0,").energy.TotalConsumption, 1253);
    const ProfileState& s = f.load("160,65,40,0,50,,3,0,0,");
    EXPECT_GT(s.energy.BmrDay, 1153);
    EXPECT_EQ(s.energy.TotalConsumption, s.energy.BmrDay + 100);
}

TEST(Profile, AnUnknownDietModeKeepsTheLastBandAndCarbohydrate)
{
    ProfileFixture f;
    f.load("160,55,40,0,50,,3,0,2,");
    // Mode 7 matches no rule, so the band, energy target and carbohydrate stay as the mode 2 load
    // left them.
    const ProfileState& s = f.load("160,55,40,0,50,,3,0,7,");
    EXPECT_EQ(s.energy.EnergyBandUpper, 1326);
    EXPECT_EQ(s.energy.EnergyBandLower, 1038);
    EXPECT_EQ(s.energy.EnergyTargetValue, 1181);
    EXPECT_EQ(s.CarbTarget, 140);
}

TEST(Profile, NumbersBeyondTheirTypesReadAsZeroOrTheNearestLimit)
{
    // A value a float cannot hold reads 0, 16-bit fields saturate at -32768 or 32767, and NaN
    // reads 0.
    const Profile p = ParseProfile("1e39,-1e39,1e300,1,1e39,,-1e300,nan,4e4,");
    EXPECT_EQ(p.Height, 0);  // not an infinity: a single cannot hold it
    EXPECT_EQ(p.BodyWeight, 0);
    EXPECT_EQ(p.TargetWeight, 0);
    EXPECT_EQ(p.Age, 32767);
    EXPECT_EQ(p.Bedtime, -32768);
    EXPECT_EQ(p.Pregnancy, 0);
    EXPECT_EQ(p.DietMode, 32767);
}

TEST(Profile, HugeValuesThatFitASingleGiveLimitedEnergiesNotNaN)
{
    ProfileFixture f;
    const ProfileState& s = f.load("3e38,3e38,40,1,50,,3,0,2,");
    EXPECT_FLOAT_EQ(s.profile.Height, 3e38f);
    // The basal metabolism overflows to infinity; the 16-bit energies stop
    // at their limit instead of an undefined conversion.
    EXPECT_EQ(s.energy.TotalConsumption, 32767);
    EXPECT_EQ(s.energy.EnergyTargetValue, 32767);
}

TEST(Numbers, ToInt16RoundsLimitsAndNeverCastsNaN)
{
    // Halves go to the even neighbour: 2.5 becomes 2 and -3.5 becomes -4.
    EXPECT_EQ(foundation::ToInt16(2.5), 2);
    EXPECT_EQ(foundation::ToInt16(-3.5), -4);
    EXPECT_EQ(foundation::ToInt16(1e9), 32767);
    EXPECT_EQ(foundation::ToInt16(-1e9), -32768);
    EXPECT_EQ(foundation::ToInt16(std::numeric_limits<double>::infinity()), 32767);
    EXPECT_EQ(foundation::ToInt16(std::numeric_limits<double>::quiet_NaN()), 0);
}
