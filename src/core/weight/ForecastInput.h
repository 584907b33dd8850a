#pragma once

#include "foundation/Settings.h"
#include "nutrition/Profile.h"
#include "weight/WeightForecast.h"

namespace weight {

// The forecast's values from the profile and the shown day's weight (kg, 0 =
// not weighed), brought up to date first: the profile is loaded when its
// TargetWeight is 0, TotalConsumption computed from "Consumpt" when it is 0,
// and the energy target (with its band) computed when EnergyTargetValue is 0.
// The state keeps what was computed.
ForecastValues ForecastValuesOf(nutrition::ProfileState& state, const foundation::Settings& settings, float dayWeight);

}  // namespace weight
