#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "analyzer/MealShares.h"
#include "foundation/Canvas.h"
#include "foundation/OleDate.h"
#include "foundation/Settings.h"
#include "gadgets/DayHeadCache.h"
#include "gadgets/GadgetKinds.h"
#include "gadgets/NutrientCharts.h"
#include "gadgets/NutrientHistory.h"
#include "gadgets/RecentDays.h"
#include "meals/DayRecord.h"
#include "nutrition/Profile.h"
#include "weight/WeightForecast.h"

namespace gadgets {

// Everything the sixteen gadgets draw, gathered once before a drawing of the
// panels: the shown day's values against the profile, and the recent days.
struct GadgetContext {
    foundation::OleDate ShownDate = 0;
    foundation::OleDate Today = 0;
    std::filesystem::path DataFolder;
    std::vector<RecentDay> RecentDays;
    ChartValues Charts;                      // kinds 0, 4, 5
    analyzer::MealShareValues MealShares;    // kinds 1, 2
    double CarboUnit = 20;                   // kind 2, g per insulin unit
    weight::ForecastValues Forecast;         // kind 7
    // The forecast's period and weights, when they were gathered with the
    // context; otherwise kind 7 gathers them from DataFolder as it draws.
    std::optional<weight::ForecastChart> ForecastChart;
    HistoryTargets Histories;                // kinds 8..15
    // The glycogen (3) and blood-sugar (6) curves of the energy analyzer;
    // an empty one leaves its panel white.
    std::function<void(foundation::Canvas&)> DrawGlycogen;
    std::function<void(foundation::Canvas&)> DrawBloodSugar;
};

// What the gadgets are gathered from.
struct GadgetSources {
    std::filesystem::path DataFolder;
    foundation::OleDate ShownDate = 0;
    foundation::OleDate Today = 0;
    const meals::DayRecord& Day;             // the shown day, its DayTotals up to date
    const nutrition::ProfileState& Profile;  // loaded
    const foundation::Settings& Settings;
    // Kept head lines of the day files; without one every file is read.
    DayHeadCache* Cache = nullptr;
    // Whether the forecast's weights are gathered (a panel shows kind 7).
    bool Forecast = true;
};

// Gathers the recent days, the shown day's values and (when asked) the
// forecast's weights. A TotalConsumption of
// 0 is computed from the settings for the charts (the profile itself is not
// changed).
GadgetContext GatherGadgetContext(const GadgetSources& sources);

// Draws one gadget kind on the canvas (white first, as every panel starts);
// kinds outside 0..15 leave it white.
void DrawGadget(foundation::Canvas& canvas, int kind, const GadgetContext& context);

}  // namespace gadgets
