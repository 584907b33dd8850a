/*
 * Gathers the forecast's inputs, filling in any profile or energy values that are still 0.
 */
#include "weight/ForecastInput.h"

namespace weight {

ForecastValues ForecastValuesOf(nutrition::ProfileState& state, const foundation::Settings& settings, float dayWeight)
{
    // A 0 marks a value not yet computed. The energy target uses the profile loaded first, so the
    // steps must stay in this order.
    if (state.profile.TargetWeight == 0) nutrition::LoadProfile(state, settings);
    plan::EnergyValues& energy = state.energy;
    if (energy.TotalConsumption == 0) plan::ComputeTotalConsumption(energy, settings);
    if (energy.EnergyTargetValue == 0) {
        const nutrition::Profile& p = state.profile;
        plan::EnergyTarget(energy, settings, p.DietMode, p.Bedtime, state.ProteinTarget, state.FatTarget);
    }
    ForecastValues v;
    v.BodyWeight = state.profile.BodyWeight;
    v.TargetWeight = state.profile.TargetWeight;
    v.DayWeight = dayWeight;
    v.EnergyTargetValue = energy.EnergyTargetValue;
    v.TotalConsumption = energy.TotalConsumption;
    return v;
}

}  // namespace weight
