/*
 * Checks the 40-row activity table of name, factor and description, the kcal of activity minutes
 * against the hourly basal metabolism, the Consumpt, PAL and Daily settings these write, and the
 * energy band and target that a diet mode and bedtime give. EnergyValues carries results from call
 * to call: ActivityEnergy fills the two activity sums, ComputeTotalConsumption reads them back
 * from Consumpt, and EnergyTarget builds its band on that total.
 */
#include "plan/DailyExpenditure.h"

#include <array>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace plan;

namespace {

// A new temporary folder per fixture keeps the settings written by one case out of the next.
struct SettingsFixture {
    testsupport::TempFolder tmp;
    foundation::Settings settings{tmp / "Nemlo.ini"};
};

std::array<double, kActivityCount> noMinutes() { return {}; }

// Row indexes in the activity table; 33 is the jogging row, factor 7.
constexpr int kJogging = 33;
constexpr int kDeskWork = 4;  // 仕事, factor 0.5
constexpr int kComputer = 5;  // パソコン, factor 0.5

}  // namespace

TEST(DailyExpenditure, ActivityRowsAreStoredExactly)
{
    struct Row {
        std::string_view text;
        std::string_view name;
        double factor;
    };
    // Each row is name, factor, description; the name keeps any blank before the first comma, and
    // the factor is read despite a leading blank.
    const std::vector<Row> expected = {
        {"身支度 , 0.4,朝の洗顔、身支度", "身支度 ", 0.4},
        {"通勤 , 1,乗り物通勤", "通勤 ", 1},
        {"運転 , 1.5,自家用自動車通勤", "運転 ", 1.5},
        {"徒歩 , 4,徒歩通勤", "徒歩 ", 4},
        {"仕事 , 0.5,デスクワーク、机上事務", "仕事 ", 0.5},
        {"パソコン , 0.5,座ってパソコン作業", "パソコン ", 0.5},
        {"買物 , 3,買い物、ウィンドウショッピング", "買物 ", 3},
        {"自転車 , 2.9,自転車で買い物", "自転車 ", 2.9},
        {"読書 , 0.3,机に座って読書", "読書 ", 0.3},
        {"食事 , 0.4,食卓で食事をする", "食事 ", 0.4},
        {"掃除 , 2.5,掃き掃除", "掃除 ", 2.5},
        {"拭き掃除 , 1.7,拭き掃除", "拭き掃除 ", 1.7},
        {"育児 , 1.6,幼児を遊ばせる", "育児 ", 1.6},
        {"歩く , 2.1,乳児を抱いて歩く", "歩く ", 2.1},
        {"遊ぶ , 4,子供と遊ぶ", "遊ぶ ", 4},
        {"介護 , 1.6,介護", "介護 ", 1.6},
        {"荷物 , 6,重い荷物を運ぶ", "荷物 ", 6},
        {"園芸 , 3,花や野菜を育てる", "園芸 ", 3},
        {"大工仕事 , 2,軽い大工仕事", "大工仕事 ", 2},
        {"農作業 , 3.5,畑で農作業をする", "農作業 ", 3.5},
        {"団らん , 2,家庭で団欒", "団らん ", 2},
        {"炊事 , 1.5,キッチンで調理", "炊事 ", 1.5},
        {"洗濯 , 1.2,洗濯機で洗濯", "洗濯 ", 1.2},
        {"入浴 , 1.8,半身浴", "入浴 ", 1.8},
        {"準備運動, 2.7,ストレッチと準備運動", "準備運動", 2.7},
        {"ストレッチ, 2.5,ストレッチまたはヨガ", "ストレッチ", 2.5},
        {"サイクリング, 4,ロードサイクリング", "サイクリング", 4},
        {"エアロビ, 5,エアロビックダンス", "エアロビ", 5},
        {"筋トレ, 6,レジストトレーニングと休憩", "筋トレ", 6},
        {"ダンベル, 4,ダンベル体操", "ダンベル", 4},
        {"階段,6,階段を登る", "階段", 6},
        {"サッカー, 6.7,サッカー", "サッカー", 6.7},
        {"ウォーク, 2.8,普通の速度で歩行", "ウォーク", 2.8},
        {"ジョギング, 7,普通の速度で走行", "ジョギング", 7},
        {"体操, 4,ラジオ体操", "体操", 4},
        {"ゴルフ, 4,ゴルフプレイ", "ゴルフ", 4},
        {"縄跳び, 7,縄跳び", "縄跳び", 7},
        {"水泳, 7,水泳", "水泳", 7},
        {"テニス, 7,テニス", "テニス", 7},
        {"剣道, 6,剣道", "剣道", 6},
    };
    auto rows = ActivityRows();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], expected[i].text) << "row " << i;
        Activity a = ActivityOf(static_cast<int>(i));
        EXPECT_EQ(a.Name, expected[i].name) << "row " << i;
        EXPECT_DOUBLE_EQ(a.Factor, expected[i].factor) << "row " << i;
    }
    EXPECT_EQ(ActivityOf(0).Description, "朝の洗顔、身支度");
    // Indexes outside 0 to 39 give an empty Activity with factor 0.
    EXPECT_EQ(ActivityOf(40).Name, "");
    EXPECT_EQ(ActivityOf(-1).Factor, 0);
}

// 7 x 50 kcal an hour x 0.5 hour = 175, counted as planned exercise; Consumpt is stored as day
// BMR, daily activity, planned exercise.
TEST(DailyExpenditure, ThirtyMinutesOfJoggingAtFiftyKcalAnHour)
{
    SettingsFixture f;
    EnergyValues e;
    e.BmrDay = 1153;
    e.UserHourlyBmr = 50;
    auto m = noMinutes();
    m[kJogging] = 30;
    ActivityEnergy(m, e, f.settings);
    EXPECT_EQ(e.PlanExerciseKcal, 175);
    EXPECT_EQ(e.DailyActivityKcal, 0);
    EXPECT_EQ(f.settings.GetSysText("Consumpt"), "1153,0,175");
    EXPECT_EQ(e.TotalConsumption, 0) << "left for ComputeTotalConsumption";
}

// The running sum is taken to a whole number after each row is added, so the two halves give 16
// where one rounding of 15 would give 15.
TEST(DailyExpenditure, EachRowsSumIsTakenToAWholeNumber)
{
    SettingsFixture f;
    EnergyValues e;
    e.UserHourlyBmr = 15;
    auto m = noMinutes();
    m[kDeskWork] = 60;  // 0.5 x 15 = 7.5 kcal
    m[kComputer] = 60;  // 7.5 kcal more
    ActivityEnergy(m, e, f.settings);
    EXPECT_EQ(e.DailyActivityKcal, 16) << "7.5 -> 8, then 15.5 -> 16";
    EXPECT_EQ(f.settings.GetSysText("Consumpt"), "0,16,0");
}

TEST(DailyExpenditure, MinutesOfZeroOrLessAndMissingRowsCountNothing)
{
    SettingsFixture f;
    EnergyValues e;
    e.UserHourlyBmr = 50;
    // A list shorter than the table counts the rows it lacks as zero; -60 minutes add nothing, and
    // 60 minutes at factor 4 give 4 x 50 = 200.
    std::vector<double> m(10, 0.0);
    m[0] = -60;
    m[3] = 60;  // 徒歩, factor 4
    ActivityEnergy(m, e, f.settings);
    EXPECT_EQ(e.DailyActivityKcal, 200);
    EXPECT_EQ(e.PlanExerciseKcal, 0);
}

TEST(DailyExpenditure, SumsStopAtTheSixteenBitRange)
{
    SettingsFixture f;
    EnergyValues e;
    e.UserHourlyBmr = 50;
    auto m = noMinutes();
    // 7 x 50 x 1e7 / 60 is about 5.8e7 kcal, held at 32767.
    m[kJogging] = 1e7;
    ActivityEnergy(m, e, f.settings);
    EXPECT_EQ(e.PlanExerciseKcal, 32767);
}

TEST(DailyExpenditure, PhysicalActivityLevel)
{
    SettingsFixture f;
    EnergyValues e;
    e.BmrDay = 1000;
    e.DailyActivityKcal = 200;
    e.PlanExerciseKcal = 55;
    // PAL is (1000 + 200 + 55) / 1000; the PAL setting holds it to two decimals and Daily holds
    // the daily activity kcal.
    EXPECT_FLOAT_EQ(PhysicalActivityLevel(e), 1.255f);
    StoreActivityLevel(e, f.settings);
    EXPECT_EQ(f.settings.GetSysText("PAL"), "1.26");
    EXPECT_EQ(f.settings.GetSysText("Daily"), "200");
    e.BmrDay = 0;
    EXPECT_EQ(PhysicalActivityLevel(e), 0) << "no division by a basal metabolism of 0";
}

TEST(DailyExpenditure, TotalConsumptionFromTheStoredSetUp)
{
    struct Case {
        const char* consumpt;
        int daily, exercise, total;
    };
    // Consumpt fields are day BMR, daily activity, planned exercise; the stored BMR is passed over
    // in favour of BmrDay, a missing or unreadable field counts 0, halves go to the even
    // neighbour, and an empty setting leaves both activity sums as they were while the total is
    // BmrDay alone.
    const Case cases[] = {
        {"", 7, 9, 1153},  // empty: BmrDay alone, the activities as they were
        {"1100,200,100", 200, 100, 1453},
        {"9999,200", 200, 0, 1353},
        {"x,abc,", 0, 0, 1153},
        {"1100,200.5,99.5", 200, 100, 1453},
    };
    for (const Case& c : cases) {
        SettingsFixture f;
        f.settings.PutSys("Consumpt", c.consumpt);
        EnergyValues e;
        e.BmrDay = 1153;
        e.DailyActivityKcal = 7;
        e.PlanExerciseKcal = 9;
        EXPECT_EQ(ComputeTotalConsumption(e, f.settings), c.total) << c.consumpt;
        EXPECT_EQ(e.TotalConsumption, c.total) << c.consumpt;
        EXPECT_EQ(e.DailyActivityKcal, c.daily) << c.consumpt;
        EXPECT_EQ(e.PlanExerciseKcal, c.exercise) << c.consumpt;
    }
}

TEST(DailyExpenditure, EnergyBandAndTarget)
{
    struct Case {
        const char* what;
        int mode, bedtime;
        float bmrDay;
        const char* consumpt;
        float protein, fat;
        int upper, lower, target;
    };
    // The band is a share of the total consumption: mode 2 takes 1.15 and 0.9 of it, modes 0 and 1
    // take 1.3 and 1.1, and mode 3 takes the total itself with protein x 4 + fat x 9 + 480 as the
    // lower end. The target is lower + width / d, rounded, then x 1.02, with d = 2, 2.1, 2.2, 2.4
    // for bedtimes 0 to 3.
    const Case cases[] = {
        // 1038 + 288 / 2.4 = 1158, x 1.02 = 1181.16
        {"default profile", 2, 3, 1153, "", 50, 26, 1326, 1038, 1181},
        // 1268 + 231 / 2 = 1383.5 -> 1384 (even), x 1.02 = 1411.68
        {"normal, to bed at once", 1, 0, 1153, "", 50, 26, 1499, 1268, 1412},
        // total 1453: 1888.9 / 1598.3; 1598 + 291 / 2.1 = 1736.57 -> 1737, x 1.02 = 1771.74
        {"keep weight, one hour", 0, 1, 1153, "0,200,100", 50, 26, 1889, 1598, 1772},
        // lower 50 x 4 + 26 x 9 + 480 = 914; 914 + 239 / 2.2 = 1022.64 -> 1023, x 1.02 = 1043.46
        {"Detroit, two hours", 3, 2, 1153, "", 50, 26, 1153, 914, 1043},
        // a bedtime the plan window cannot set counts as the nearest one
        {"bedtime 7 as 3", 2, 7, 1153, "", 50, 26, 1326, 1038, 1181},
        {"bedtime -1 as 0", 2, -1, 1153, "", 50, 26, 1326, 1038, 1206},
        {"no weight", 2, 3, 0, "", 50, 26, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SettingsFixture f;
        f.settings.PutSys("Consumpt", c.consumpt);
        EnergyValues e;
        e.BmrDay = c.bmrDay;
        EXPECT_EQ(EnergyTarget(e, f.settings, c.mode, c.bedtime, c.protein, c.fat), c.target) << c.what;
        EXPECT_EQ(e.EnergyTargetValue, c.target) << c.what;
        EXPECT_EQ(e.EnergyBandUpper, c.upper) << c.what;
        EXPECT_EQ(e.EnergyBandLower, c.lower) << c.what;
    }
}

// EnergyTarget reads the total from Consumpt only while TotalConsumption is 0; a changed setting
// is passed over until that field is reset.
TEST(DailyExpenditure, EnergyTargetComputesTheConsumptionOnlyWhenUnknown)
{
    SettingsFixture f;
    f.settings.PutSys("Consumpt", "0,200,100");
    EnergyValues e;
    e.BmrDay = 1153;
    EnergyTarget(e, f.settings, 0, 3, 50, 26);
    EXPECT_EQ(e.TotalConsumption, 1453);
    f.settings.PutSys("Consumpt", "0,0,0");
    EnergyTarget(e, f.settings, 0, 3, 50, 26);
    EXPECT_EQ(e.TotalConsumption, 1453) << "kept until forgotten";
    e.TotalConsumption = 0;
    EnergyTarget(e, f.settings, 0, 3, 50, 26);
    EXPECT_EQ(e.TotalConsumption, 1153);
}

// Mode 4 is none of 0 to 3, so the preset band stays and the target is taken from it with bedtime
// 3.
TEST(DailyExpenditure, AnUnknownDietModeKeepsTheBand)
{
    SettingsFixture f;
    EnergyValues e;
    e.BmrDay = 1153;
    e.EnergyBandUpper = 1500;
    e.EnergyBandLower = 1260;
    // 1260 + 240 / 2.4 = 1360, x 1.02 = 1387.2
    EXPECT_EQ(EnergyTarget(e, f.settings, 4, 3, 50, 26), 1387);
    EXPECT_EQ(e.EnergyBandUpper, 1500);
    EXPECT_EQ(e.EnergyBandLower, 1260);
}
