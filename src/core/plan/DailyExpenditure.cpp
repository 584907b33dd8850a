/*
 * Turns the plan's activity minutes and the profile's basal metabolism into daily energy figures,
 * kept in an EnergyValues and saved under "Consumpt", "PAL" and "Daily". ActivityEnergy writes
 * "Consumpt", and ComputeTotalConsumption later reads it back, combining it with the current
 * BmrDay. EnergyTarget needs TotalConsumption and BmrDay and derives the band and the target from
 * them. BmrDay and UserHourlyBmr must be set before any of these calls; while they are 0, every
 * figure from them comes out 0.
 */
#include "plan/DailyExpenditure.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace plan {
namespace {

// Each row's index equals its box index in the plan window. The sums treat rows 0..23 as daily
// activities and 24..39 as exercises, so moving a row across that line moves its energy to the
// other total.
constexpr std::array<std::string_view, kActivityCount> kActivityRows = {
    "身支度 , 0.4,朝の洗顔、身支度",            // 0
    "通勤 , 1,乗り物通勤",                      // 1
    "運転 , 1.5,自家用自動車通勤",              // 2
    "徒歩 , 4,徒歩通勤",                        // 3
    "仕事 , 0.5,デスクワーク、机上事務",        // 4
    "パソコン , 0.5,座ってパソコン作業",        // 5
    "買物 , 3,買い物、ウィンドウショッピング",  // 6
    "自転車 , 2.9,自転車で買い物",              // 7
    "読書 , 0.3,机に座って読書",                // 8
    "食事 , 0.4,食卓で食事をする",              // 9
    "掃除 , 2.5,掃き掃除",                      // 10
    "拭き掃除 , 1.7,拭き掃除",                  // 11
    "育児 , 1.6,幼児を遊ばせる",                // 12
    "歩く , 2.1,乳児を抱いて歩く",              // 13
    "遊ぶ , 4,子供と遊ぶ",                      // 14
    "介護 , 1.6,介護",                          // 15
    "荷物 , 6,重い荷物を運ぶ",                  // 16
    "園芸 , 3,花や野菜を育てる",                // 17
    "大工仕事 , 2,軽い大工仕事",                // 18
    "農作業 , 3.5,畑で農作業をする",            // 19
    "団らん , 2,家庭で団欒",                    // 20
    "炊事 , 1.5,キッチンで調理",                // 21
    "洗濯 , 1.2,洗濯機で洗濯",                  // 22
    "入浴 , 1.8,半身浴",                        // 23
    "準備運動, 2.7,ストレッチと準備運動",       // 24
    "ストレッチ, 2.5,ストレッチまたはヨガ",     // 25
    "サイクリング, 4,ロードサイクリング",       // 26
    "エアロビ, 5,エアロビックダンス",           // 27
    "筋トレ, 6,レジストトレーニングと休憩",     // 28
    "ダンベル, 4,ダンベル体操",                 // 29
    "階段,6,階段を登る",                        // 30
    "サッカー, 6.7,サッカー",                   // 31
    "ウォーク, 2.8,普通の速度で歩行",           // 32
    "ジョギング, 7,普通の速度で走行",           // 33
    "体操, 4,ラジオ体操",                       // 34
    "ゴルフ, 4,ゴルフプレイ",                   // 35
    "縄跳び, 7,縄跳び",                         // 36
    "水泳, 7,水泳",                             // 37
    "テニス, 7,テニス",                         // 38
    "剣道, 6,剣道",                             // 39
};

// Adds the activities of rows first..last-1, taking the sum to a whole number after each row.
std::int16_t activitySum(std::span<const double> minutes, int first, int last, float hourlyBmr)
{
    std::int16_t sum = 0;
    // Rows beyond the span are skipped, which is the same as 0 minutes.
    for (int i = first; i < last && i < static_cast<int>(minutes.size()); ++i) {
        double m = minutes[static_cast<std::size_t>(i)];
        // The sum is rounded after each row. Example: walking (factor 4) for 30 minutes at 61.39
        // kcal/h adds 122.78, which becomes 123. Several rows worth 0.4 kcal each add nothing,
        // since 0 + 0.4 rounds back to 0 each time.
        if (m > 0) sum = foundation::ToInt16(sum + ActivityOf(i).Factor * m / 60 * hourlyBmr);
    }
    return sum;
}

double bedtimeDivisor(int bedtime)
{
    // A hand-edited profile may hold any bedtime; the nearest one that has a divisor stands for it.
    static constexpr double kDivisors[] = {2, 2.1, 2.2, 2.4};
    // Clamping keeps the index inside the four divisors, so a bedtime of 7 uses 2.4 and -1 uses 2.
    return kDivisors[std::clamp(bedtime, 0, 3)];
}

}  // namespace

std::span<const std::string_view> ActivityRows() { return kActivityRows; }

Activity ActivityOf(int row)
{
    if (row < 0 || row >= kActivityCount) return {};
    // The row text is split again on every call. The name, factor and description come from fields
    // 0..2, which every built-in row has.
    std::vector<std::string_view> f = foundation::SplitFields(kActivityRows[static_cast<std::size_t>(row)]);
    return Activity{f[0], foundation::LeadingNumber(f[1]), f[2]};
}

std::string ConsumptText(const EnergyValues& energy)
{
    // BmrDay is a float, so it goes through FormatSingle; the two int16 sums go through
    // FormatNumber. Example result: "1424,123,0".
    return foundation::FormatSingle(energy.BmrDay, "0") + "," +
           foundation::FormatNumber(energy.DailyActivityKcal, "0") + "," +
           foundation::FormatNumber(energy.PlanExerciseKcal, "0");
}

void ActivityEnergy(std::span<const double> minutes, EnergyValues& energy, const foundation::Settings& settings)
{
    // Both sums use the same UserHourlyBmr, so both are 0 until it is set.
    energy.DailyActivityKcal = activitySum(minutes, 0, kDailyActivityCount, energy.UserHourlyBmr);
    energy.PlanExerciseKcal = activitySum(minutes, kDailyActivityCount, kActivityCount, energy.UserHourlyBmr);
    // Only "Consumpt" is written here. TotalConsumption is not updated, and EnergyTarget
    // recomputes it only while it is 0.
    settings.PutSys("Consumpt", ConsumptText(energy));
}

float PhysicalActivityLevel(const EnergyValues& energy)
{
    // Without this guard, a BmrDay of 0 would mean dividing by zero.
    if (energy.BmrDay == 0) return 0;
    // Example: (1424 + 300 + 150) / 1424 ≈ 1.316, which "PAL" stores as "1.32".
    double total = static_cast<double>(energy.BmrDay) + energy.DailyActivityKcal + energy.PlanExerciseKcal;
    return static_cast<float>(total / energy.BmrDay);
}

void StoreActivityLevel(const EnergyValues& energy, const foundation::Settings& settings)
{
    settings.PutSys("PAL", foundation::FormatSingle(PhysicalActivityLevel(energy), "0.00"));
    settings.PutSys("Daily", foundation::FormatNumber(energy.DailyActivityKcal, "0"));
}

std::int16_t ComputeTotalConsumption(EnergyValues& energy, const foundation::Settings& settings)
{
    std::string text = settings.GetSysText("Consumpt");
    if (text.empty()) {
        // With no stored text, the activity energies keep their current values and the total is
        // BmrDay alone.
        energy.TotalConsumption = foundation::ToInt16(energy.BmrDay);
        return energy.TotalConsumption;
    }
    std::vector<std::string_view> f = foundation::SplitFields(text);
    // Padding to three fields makes f[1] and f[2] always exist. A stored "1424" therefore reads as
    // 0 for both activity energies.
    f.resize(std::max<std::size_t>(f.size(), 3));
    energy.DailyActivityKcal = foundation::ToInt16(foundation::LeadingNumber(f[1]));
    energy.PlanExerciseKcal = foundation::ToInt16(foundation::LeadingNumber(f[2]));
    // The current BmrDay is used, so a new weight shows up here even when the stored activity
    // energies are older.
    energy.TotalConsumption =
        foundation::ToInt16(static_cast<double>(energy.BmrDay) + energy.DailyActivityKcal + energy.PlanExerciseKcal);
    return energy.TotalConsumption;
}

std::int16_t EnergyTarget(EnergyValues& energy, const foundation::Settings& settings, int dietMode, int bedtime,
                          float proteinTarget, float fatTarget)
{
    // A value of 0 means "not computed", so a true total of 0 is recomputed on every call.
    if (energy.TotalConsumption == 0) ComputeTotalConsumption(energy, settings);
    double bmr = energy.BmrDay;
    switch (dietMode) {
    case 0:
        // Example: a TotalConsumption of 1874 gives upper 2436.2 -> 2436 and lower 2061.4 -> 2061.
        energy.EnergyBandUpper = foundation::ToInt16(energy.TotalConsumption * 1.3);
        energy.EnergyBandLower = foundation::ToInt16(energy.TotalConsumption * 1.1);
        break;
    case 1:
        energy.EnergyBandUpper = foundation::ToInt16(bmr * 1.3);
        energy.EnergyBandLower = foundation::ToInt16(bmr * 1.1);
        break;
    case 2:
        energy.EnergyBandUpper = foundation::ToInt16(bmr * 1.15);
        energy.EnergyBandLower = foundation::ToInt16(bmr * 0.9);
        break;
    case 3:
        // Example: protein 60 g and fat 30 g give lower 240 + 270 + 480 = 990, under an upper
        // equal to BmrDay.
        energy.EnergyBandUpper = foundation::ToInt16(bmr);
        energy.EnergyBandLower =
            foundation::ToInt16(static_cast<double>(proteinTarget) * 4 + static_cast<double>(fatTarget) * 9 + 480);
        break;
    // An unknown mode keeps whatever band an earlier call left, or 0 and 0 if there was none.
    default: break;
    }
    double lower = energy.EnergyBandLower;
    double upper = energy.EnergyBandUpper;
    // A larger divisor puts the target nearer the lower edge. Example: band 2061..2436 at bedtime
    // 3 gives 2061 + 375 / 2.4 = 2217.25 -> 2217, then 2217 x 1.02 = 2261.34 -> 2261.
    std::int16_t target = foundation::ToInt16(lower + (upper - lower) / bedtimeDivisor(bedtime));
    energy.EnergyTargetValue = foundation::ToInt16(target * 1.02);
    return energy.EnergyTargetValue;
}

}  // namespace plan
