/*
 * Builds the values every gadget draws and dispatches one drawing by kind. GatherGadgetContext
 * refreshes the head-line cache first. It then copies the profile's targets and the shown day's
 * totals into per-gadget value groups. Without a cache it reads the data folder directly.
 * DrawGadget clears the canvas and picks the drawer. The weight forecast reads its files while
 * drawing when no chart was gathered.
 */
#include "gadgets/Gadget.h"

#include "analyzer/Timeline.h"
#include "nutrition/Advice.h"
#include "nutrition/ReferenceIntakes.h"
#include "plan/DailyExpenditure.h"

namespace gadgets {

GadgetContext GatherGadgetContext(const GadgetSources& s)
{
    GadgetContext c;
    c.ShownDate = foundation::DayOf(s.ShownDate);
    c.Today = foundation::DayOf(s.Today);
    c.DataFolder = s.DataFolder;
    // Refresh runs before any lookup, so changes the folder reported are applied first.
    if (s.Cache) s.Cache->Refresh();
    c.RecentDays = s.Cache ? GatherRecentDays(*s.Cache, c.ShownDate) : GatherRecentDays(s.DataFolder, c.ShownDate);

    const nutrition::ProfileState& p = s.Profile;
    plan::EnergyValues energy = p.energy;
    // Works on a local copy, so the profile keeps its zero. With Height 0 the total stays 0.
    if (energy.TotalConsumption == 0 && p.profile.Height != 0) plan::ComputeTotalConsumption(energy, s.Settings);
    // The share of the day's meals from the latest entry, used by the charts and the advice score
    // alike.
    const float fraction = nutrition::MealFraction(analyzer::LatestBox(s.Day));

    ChartValues& v = c.Charts;
    v.Intake = p.intake;
    // The profile's intake table gets the shown day's totals.
    nutrition::SetIntakeTotals(v.Intake, s.Day.DayTotals);
    v.ProteinTarget = p.ProteinTarget;
    v.FatTarget = p.FatTarget;
    v.CarbTarget = p.CarbTarget;
    v.EnergyTargetValue = energy.EnergyTargetValue;
    v.MealFraction = fraction;
    v.ShownIsToday = foundation::SameDay(c.ShownDate, c.Today);
    v.AdviceScore = nutrition::AdviceScore(s.Day.DayTotals, nutrition::AdviceTargetsOf(p), fraction, c.ShownDate,
                                           c.Today);
    v.Height = p.profile.Height;
    v.BodyWeight = p.profile.BodyWeight;

    analyzer::MealShareValues m;
    m.Body = p.profile.Body();
    m.BodyWeight = p.profile.BodyWeight;
    m.EnergyTargetValue = energy.EnergyTargetValue;
    m.CarbTarget = p.CarbTarget;
    c.MealShares = analyzer::WithDay(m, s.Day);
    c.CarboUnit = analyzer::CarboUnitOf(s.Settings);

    c.Forecast.BodyWeight = p.profile.BodyWeight;
    c.Forecast.TargetWeight = p.profile.TargetWeight;
    c.Forecast.DayWeight = s.Day.DayWeight;
    c.Forecast.EnergyTargetValue = energy.EnergyTargetValue;
    c.Forecast.TotalConsumption = energy.TotalConsumption;
    // When not asked, ForecastChart stays empty and kind 7 gathers from DataFolder as it draws.
    if (s.Forecast) {
        c.ForecastChart = s.Cache ? GatherForecastChart(*s.Cache, c.Today, c.ShownDate, c.Forecast)
                                  : weight::GatherForecastChart(s.DataFolder, c.Today, c.Forecast);
    }

    c.Histories.Protein = p.ProteinTarget;
    c.Histories.Fat = p.FatTarget;
    c.Histories.Carb = p.CarbTarget;
    // Fibre and salt targets come from the intake table; the others come from the profile's
    // fields.
    c.Histories.Fibre = p.intake[nutrition::kIntakeFibre].Target;
    c.Histories.Potassium = p.PotassiumTarget;
    c.Histories.Salt = p.intake[nutrition::kIntakeSalt].Target;
    return c;
}

void DrawGadget(foundation::Canvas& canvas, int kind, const GadgetContext& c)
{
    canvas.Clear(foundation::kRgbWhite);
    switch (kind) {
    case kRadarChart: DrawRadarChart(canvas, c.Charts); break;
    case kCalorieDistribution: analyzer::DrawCalorieDistribution(canvas, c.MealShares); break;
    case kCarbCount: analyzer::DrawCarbCount(canvas, c.MealShares, c.CarboUnit); break;
    case kGlycogen:
        // An empty function leaves the panel white.
        if (c.DrawGlycogen) c.DrawGlycogen(canvas);
        break;
    case kStarChart: DrawStarChart(canvas, c.Charts); break;
    case kDayReview: DrawDayReview(canvas, c.Charts); break;
    case kBloodSugar:
        if (c.DrawBloodSugar) c.DrawBloodSugar(canvas);
        break;
    case kWeightForecast:
        if (c.ForecastChart) weight::DrawWeightForecast(canvas, *c.ForecastChart);
        else weight::DrawWeightForecast(canvas, c.DataFolder, c.Today, c.Forecast);
        break;
    default:
        // Kinds 8..15 share one drawer; any other unknown kind leaves the panel white.
        if (IsHistoryKind(kind)) DrawNutrientHistory(canvas, kind, c.RecentDays, c.ShownDate, c.Today, c.Histories);
        break;
    }
}

}  // namespace gadgets
