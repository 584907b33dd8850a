/*
 * Reads the user profile from the system settings, applying defaults for a missing text or a zero
 * height, and derives the BMR figures and the daily nutrient targets. computeTargets sets protein
 * and fat first, because plan::EnergyTarget takes them. Carbohydrate follows from the diet mode,
 * and pregnancy adds energy last. Every target then goes into the intake table. LoadProfile and
 * GetTarget2010 both skip the targets when the height is 0.
 */
#include "nutrition/Profile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace nutrition {
namespace {

// Rounds to a whole number with halves going to the even neighbour, then narrows to single
// precision.
float whole(double v) { return static_cast<float>(foundation::RoundEven(v)); }

void computeTargets(ProfileState& state, const foundation::Settings& settings)
{
    const Profile& p = state.profile;
    ReferenceValues ref = ReferenceValuesOf(p.Age, p.Sex, p.Pregnancy);

    state.ProteinTarget = whole(ref.Protein);

    // Fat follows the basal metabolism of a body of the user's height at the
    // standard shape of the age, not of the user's own weight.
    double metres = p.Height / 100.0;
    // Height squared times the standard BMI of the age and sex. For 170 cm and a BMI of 22, that
    // is 2.89 x 22 = 63.58 kg.
    auto standardWeight = static_cast<float>(metres * metres * StandardBmi(p.Age, p.Sex));
    double standardBmr = foundation::RoundEven(plan::DailyBmr(standardWeight, p.Body()));
    // 20 % of that BMR, at 9 kcal per gram. A BMR of 1500 gives 33.3, stored as 33.
    state.FatTarget = whole(standardBmr * 0.2 / 9);

    double energy =
        plan::EnergyTarget(state.energy, settings, p.DietMode, p.Bedtime, state.ProteinTarget, state.FatTarget);

    switch (p.DietMode) {
    // The carbohydrate target fills the energy left over at 4 kcal/g. For 2000 kcal with 60 g
    // protein and 33 g fat: (2000 - 240 - 297) / 4 = 365.75, rounded to 366 and then capped at
    // 250. An unlisted mode keeps the previous CarbTarget, which is still capped.
    case 0: state.CarbTarget = whole((energy - state.ProteinTarget * 4.0 - state.FatTarget * 9.0) / 4); break;
    case 1: state.CarbTarget = 168; break;
    case 2: state.CarbTarget = 140; break;
    case 3: state.CarbTarget = 110; break;
    default: break;
    }
    state.CarbTarget = std::min(state.CarbTarget, 250.0f);

    state.PotassiumTarget = static_cast<float>(ref.Potassium);

    // The pregnancy addition comes after the cap, so CarbTarget can exceed 250 here.
    if (p.Pregnancy >= 1 && p.Pregnancy <= 4) {
        energy += ref.EnergyAddition;
        state.energy.EnergyTargetValue = foundation::ToInt16(energy);
        state.CarbTarget = whole(state.CarbTarget + ref.EnergyAddition / 4);
    }

    IntakeTable& t = state.intake;
    // The energy target includes any pregnancy addition.
    t[kIntakeEnergy].Target = static_cast<float>(energy);
    t[kIntakeProtein].Target = state.ProteinTarget;
    t[kIntakeFat].Target = state.FatTarget;
    t[kIntakeCarbohydrate].Target = state.CarbTarget;
    t[kIntakeCalcium].Target = whole(ref.Calcium);
    t[kIntakeIron].Target = static_cast<float>(ref.Iron);
    t[kIntakeVitaminA].Target = whole(ref.VitaminA);
    t[kIntakeVitaminB1].Target = static_cast<float>(ref.VitaminB1);
    t[kIntakeVitaminB2].Target = static_cast<float>(ref.VitaminB2);
    t[kIntakeVitaminC].Target = whole(ref.VitaminC);
    t[kIntakeFibre].Target = static_cast<float>(ref.Fibre);
    t[kIntakeSalt].Target = static_cast<float>(ref.Salt);
}

}  // namespace

Profile ParseProfile(std::string_view text)
{
    const foundation::FieldList f(text);
    using foundation::LeadingNumber;
    Profile p;
    // A number beyond single precision reads as 0, never as an infinity that
    // later turns into NaN.
    p.Height = foundation::ToSingle(LeadingNumber(f[0]));
    p.BodyWeight = foundation::ToSingle(LeadingNumber(f[1]));
    p.Age = foundation::ToInt16(LeadingNumber(f[2]));
    // Any nonzero number reads as sex 1. Field 5 is not read.
    p.Sex = LeadingNumber(f[3]) != 0 ? 1 : 0;
    p.TargetWeight = foundation::ToSingle(LeadingNumber(f[4]));
    p.Bedtime = foundation::ToInt16(LeadingNumber(f[6]));
    p.Pregnancy = foundation::ToInt16(LeadingNumber(f[7]));
    p.DietMode = foundation::ToInt16(LeadingNumber(f[8]));
    return p;
}

void LoadProfile(ProfileState& state, const foundation::Settings& settings)
{
    std::string text = settings.GetSysText("Profile");
    // An empty profile text is replaced by the default, which is also written back to the
    // settings.
    if (text.empty()) {
        text = kDefaultProfileText;
        settings.PutSys("Profile", text);
    }
    state.profile = ParseProfile(text);
    Profile& p = state.profile;
    // With a zero height, the defaults are filled in and the function returns without computing
    // any BMR or targets.
    if (p.Height == 0) {
        p.Height = 170;
        p.Sex = 0;
        p.Bedtime = 3;
        p.Pregnancy = 0;
        p.DietMode = 2;
        return;
    }
    state.energy.BmrDay = plan::DailyBmr(p.BodyWeight, p.Body());
    state.energy.UserHourlyBmr = plan::HourlyBmrOf(p.BodyWeight, p.Body());
    // The consumption holds BmrDay, which has just changed with the weight.
    state.energy.TotalConsumption = 0;
    computeTargets(state, settings);
}

void GetTarget2010(ProfileState& state, const foundation::Settings& settings, foundation::Log& log)
{
    if (state.profile.Height == 0) {
        log.WriteLog("GetTarget2010_身長が入力されていません。 ");
        return;
    }
    computeTargets(state, settings);
}

}  // namespace nutrition
