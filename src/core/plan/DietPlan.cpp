/*
 * Backs the plan window. It checks the four body boxes, builds the stored "Profile" text and a
 * Body from the boxes and choices, and moves activity minutes between box texts, the two stored
 * comma lists and numbers. Box texts are read by their leading number, so text after the number is
 * ignored. WorkTextsOf writes the lists that FillMinutes reads back: fields separated by commas,
 * with a trailing comma.
 */
#include "plan/DietPlan.h"

#include <cmath>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace plan {

namespace {

bool within(std::string_view text, PlanLimits limits)
{
    const double v = foundation::LeadingNumber(text);
    return v >= limits.Low && v <= limits.High;
}

float valueOf(std::string_view text) { return foundation::ToSingle(foundation::LeadingNumber(text)); }

}  // namespace

std::optional<std::string> PlanPrompt(const PlanBoxes& b)
{
    // The checks run in a fixed order and the first failure wins, so a bad height hides a bad
    // weight.
    if (!within(b.Height, kHeightLimits)) return "身長を入力してください。";
    if (!within(b.Weight, kWeightLimits)) return "体重を入力してください。";
    if (!within(b.Age, kAgeLimits)) return "年齢を入力してください。";
    if (!within(b.Target, kTargetLimits)) return "目標体重を入力してください。";
    return std::nullopt;
}

std::optional<std::string> MissingPlanItem(const PlanBoxes& b)
{
    // Only a value of 0 counts as missing here. An out-of-range value passes this check but fails
    // PlanPrompt.
    if (foundation::LeadingNumber(b.Height) == 0) return "身長が入力されていません。";
    if (foundation::LeadingNumber(b.Weight) == 0) return "体重が入力されていません。";
    if (foundation::LeadingNumber(b.Age) == 0) return "年齢が入力されていません。";
    if (foundation::LeadingNumber(b.Target) == 0) return "目標体重が入力されていません。";
    return std::nullopt;
}

// Zero is shown as an empty box, so a zero entry is stored as an empty field.
std::string BoxText(double value) { return value == 0 ? std::string() : foundation::NumberText(value); }

std::string StoredNumberText(std::string_view text) { return BoxText(foundation::LeadingNumber(text)); }

std::string PlanProfileText(const PlanBoxes& b, const PlanChoices& c)
{
    // For a man, pregnancy is forced to 0, so a stage chosen before switching sex is not stored.
    const int pregnancy = c.Male ? 0 : c.Pregnancy;
    // The empty field between the two commas keeps the nine-field layout that ParseProfile reads.
    return StoredNumberText(b.Height) + "," + StoredNumberText(b.Weight) + "," + StoredNumberText(b.Age) + "," +
           (c.Male ? "1" : "0") + "," + StoredNumberText(b.Target) + ",," + std::to_string(c.Bedtime) + "," +
           std::to_string(pregnancy) + "," + std::to_string(c.DietMode) + ",";
}

Body BodyOf(const PlanBoxes& b, bool male)
{
    Body body;
    body.Height = valueOf(b.Height);
    // The age is rounded with halves to even, so 40.5 becomes 40 and 41.5 becomes 42.
    body.Age = static_cast<int>(foundation::RoundEven(foundation::LeadingNumber(b.Age)));
    body.Sex = male ? 1 : 0;
    return body;
}

WorkTexts WorkTextsOf(std::span<const std::string> minutes)
{
    WorkTexts w;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kActivityCount); ++i) {
        // Boxes 0..23 go to Work1 and 24..39 to Work2. Every field is followed by a comma even
        // when empty, so Work1 always has 24 commas.
        std::string& target = i < static_cast<std::size_t>(kDailyActivityCount) ? w.Work1 : w.Work2;
        if (i < minutes.size()) target += StoredNumberText(minutes[i]);
        target += ',';
    }
    return w;
}

void FillMinutes(std::string_view work1, std::string_view work2, std::span<std::string> boxes)
{
    auto fill = [&](std::string_view text, std::size_t first, std::size_t count) {
        // An empty stored text leaves the boxes as they were instead of clearing them.
        if (text.empty()) return;
        std::vector<std::string_view> pieces = foundation::SplitFields(text);
        // "a,b," holds two pieces: the empty text after the last comma is none.
        if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
        // Pieces beyond the group's count are ignored, and boxes with no piece keep their current
        // text.
        for (std::size_t i = 0; i < pieces.size() && i < count && first + i < boxes.size(); ++i)
            boxes[first + i] = std::string(pieces[i]);
    };
    fill(work1, 0, kDailyActivityCount);
    fill(work2, kDailyActivityCount, kActivityCount - kDailyActivityCount);
}

std::array<double, kActivityCount> MinutesValues(std::span<const std::string> minutes)
{
    std::array<double, kActivityCount> values{};
    for (std::size_t i = 0; i < values.size() && i < minutes.size(); ++i)
        values[i] = foundation::LeadingNumber(minutes[i]);
    return values;
}

std::string BmiText(float weight, float height)
{
    // The negated test also rejects a NaN weight, not only 0 and negatives.
    if (!(weight > 0)) return {};
    return "BMI " + foundation::FormatSingle(Bmi(weight, height), "0.0");
}

std::string ActivityTooltip(int row, double hourlyBmr, std::string_view minutesText)
{
    const double factor = ActivityOf(row).Factor;
    const double minutes = foundation::LeadingNumber(minutesText);
    // Example: row 3 at 61.39 kcal/h with "30" gives " 123Kcal". Without minutes the tooltip shows
    // the factor instead, "4.0".
    if (minutes > 0) return " " + foundation::FormatNumber(hourlyBmr * factor * minutes / 60, "0") + "Kcal";
    return foundation::FormatNumber(factor, "0.0");
}

}  // namespace plan
