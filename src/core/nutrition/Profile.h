#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Log.h"
#include "foundation/Settings.h"
#include "nutrition/ReferenceIntakes.h"
#include "plan/BasalMetabolism.h"
#include "plan/DailyExpenditure.h"

namespace nutrition {

// The user's body profile, the setting "Profile" of the "Sys" section: nine
// fields, each followed by ",": height, body weight, age, sex, target weight,
// an always empty field, bedtime, pregnancy and diet mode.
struct Profile {
    float Height = 0;            // cm
    float BodyWeight = 0;        // kg; the weigh-in rewrites it
    std::int16_t Age = 0;        // years
    std::int16_t Sex = 0;        // 1 male 男, 0 female 女
    float TargetWeight = 0;      // kg
    std::int16_t Bedtime = 0;    // hours from dinner to bed: 0 すぐ寝る, 1 1時間, 2 2時間, 3 3時間
    std::int16_t Pregnancy = 0;  // 0 なし, 1 妊娠前期, 2 妊娠中期, 3 妊娠後期, 4 授乳中
    std::int16_t DietMode = 0;   // 0 体重維持, 1 ふつう, 2 基礎代謝, 3 デトロイト

    // What the basal metabolism needs of it.
    plan::Body Body() const { return {Height, Age, Sex}; }
};

// Written to the settings when "Profile" is empty.
constexpr std::string_view kDefaultProfileText = "160,55,40,0,50,,3,0,2,";

// The fields of a profile text as they stand, each by its leading-number
// value (missing or non-numeric fields read as 0): the age, bedtime,
// pregnancy and diet mode to the nearest whole number (halves to even), the
// sex 1 for any non-zero value. Heights of 0 are kept (see LoadProfile).
Profile ParseProfile(std::string_view text);

// Everything LoadProfile computes from the profile: the main window keeps one
// and passes it to the windows that need the profile, the targets or the
// energy values. Values not recomputed by a call keep the previous ones.
struct ProfileState {
    nutrition::Profile profile;
    plan::EnergyValues energy;  // BmrDay, UserHourlyBmr, the band and EnergyTargetValue
    IntakeTable intake;         // Target of rows 0..11; Total is the caller's (SetIntakeTotals)
    float ProteinTarget = 0;    // whole g
    float FatTarget = 0;        // whole g
    float CarbTarget = 0;       // whole g
    float PotassiumTarget = 0;  // mg
};

// Reads "Profile" (an empty one becomes kDefaultProfileText, which is also
// written back) into state.profile. With a height other than 0: BmrDay and
// UserHourlyBmr of the body weight, TotalConsumption afresh from "Consumpt"
// and the new BmrDay, and all targets (GetTarget2010). With a height of 0:
// height 170, sex 0, bedtime 3, pregnancy 0 and diet mode 2 are set, and
// nothing else is computed.
void LoadProfile(ProfileState& state, const foundation::Settings& settings);

// The reference intakes of state.profile: ProteinTarget, FatTarget,
// CarbTarget, PotassiumTarget, the energy band and EnergyTargetValue, and the
// Target column of the intake table (rows 0..11). With a height of 0 it only
// logs "GetTarget2010_身長が入力されていません。 " and leaves everything as it
// was.
//   protein     the reference plus the pregnancy addition, whole g
//   fat         20 % of the standard basal metabolism (that of the user's
//               height at the standard BMI of the age and sex) at 9 kcal/g, whole g
//   energy      plan::EnergyTarget, plus the pregnancy addition
//   carbohydrate by diet mode: 0 what the energy leaves after protein (4 kcal/g)
//               and fat (9 kcal/g) at 4 kcal/g, 1 168 g, 2 140 g, 3 110 g; at
//               most 250 g, then plus a quarter of the pregnancy energy
//   calcium, vitamin A, C  whole numbers; iron, B1, B2 and potassium as they are
//   fibre, salt by sex
// Whole numbers are taken with halves to the even neighbour.
void GetTarget2010(ProfileState& state, const foundation::Settings& settings, foundation::Log& log);

}  // namespace nutrition
