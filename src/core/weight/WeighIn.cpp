/*
 * Logic behind the weigh-in window. OpeningView and PickedDayView fill the three boxes from an
 * already loaded day record, and AcceptsBoxCharacter and StepBox edit them. SaveWeighIn then
 * writes the boxes back through the day record, the settings and the timeline environment. Which
 * view appears depends on how the shown day compares with today. TimeBoxText and MeasureBoxText
 * produce the box texts; TimeOfBox and LeadingNumber parse them back.
 */
#include "weight/WeighIn.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace weight {

using foundation::OleDate;

namespace {

constexpr int kProfileFields = 9;

// A box's text as a number: blanks around it, digits with at most one
// decimal point, and at least one digit.
std::optional<double> numberOfBox(std::string_view text)
{
    // Only spaces are trimmed, so "  12.5 " becomes "12.5", while a tab makes the text invalid.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return foundation::LeadingNumber(text);
}

// The shortest form of a head line field's number ("0" when empty).
std::string shortestOf(std::string_view field) { return foundation::NumberText(foundation::LeadingNumber(field)); }

// The prompt stays empty and its colour black; callers add a prompt where one is needed.
WeighInView loadedValues(const meals::DayRecord& day)
{
    WeighInView view;
    view.Boxes = {TimeBoxText(day.WakeTime), MeasureBoxText(day.DayWeight), MeasureBoxText(day.DayBodyFat)};
    return view;
}

}  // namespace

std::string TimeBoxText(OleDate wakeTime) { return foundation::FormatDate(wakeTime, "hh:nn"); }

std::string MeasureBoxText(float value) { return foundation::FormatSingle(value, "0.0"); }

WeighInView OpeningView(const meals::DayRecord& day, OleDate shownDate, OleDate now,
                        const std::filesystem::path& dataFolder)
{
    // A positive count means the shown day lies after the day of `now`.
    const int when = foundation::DaysBetween(now, shownDate);
    if (when > 0) return {{"0:0", "0.0", "0.0"}, std::string(kFuturePrompt), foundation::kRgbBlack};
    if (when < 0) {
        WeighInView view = loadedValues(day);
        view.Prompt = meals::DayCaption(shownDate);
        return view;
    }
    std::error_code ec;
    // Today with a saved file looks like an earlier day but has no prompt.
    if (std::filesystem::is_regular_file(meals::DayFilePath(dataFolder, shownDate), ec)) return loadedValues(day);

    WeighInView view;
    view.Prompt = std::string(kOncePrompt);
    view.PromptColour = kOncePromptColour;
    // DayOf drops the time of day before subtracting one day.
    const auto yesterday = meals::ReadHeadFields(dataFolder, foundation::DayOf(shownDate) - 1);
    // Without yesterday's head line the boxes hold "0", not "0.0".
    view.Boxes = {TimeBoxText(now), yesterday ? shortestOf((*yesterday)[meals::kHeadWeight]) : "0",
                  yesterday ? shortestOf((*yesterday)[meals::kHeadBodyFat]) : "0"};
    return view;
}

WeighInView PickedDayView(const meals::DayRecord& day, OleDate shownDate, OleDate today)
{
    WeighInView view = loadedValues(day);
    view.Prompt = meals::DayCaption(shownDate);
    // A future pick keeps the loaded weight and fat; only the time box is reset.
    if (foundation::DaysBetween(today, shownDate) > 0) {
        view.Boxes[kTimeBox] = "0:0";
        view.Prompt = std::string(kFuturePickPrompt);
    }
    return view;
}

// Full-width digits are rejected because only the ASCII ranges match. Backspace and Enter pass so
// the window can act on them.
bool AcceptsBoxCharacter(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'.' || c == U'\b' || c == U'\r'; }

// For example, "7:05" gives 7 h 5 min. "7:" fails on an empty minute, "24:00" fails the range
// check, and "1:2:3" fails on the second colon.
std::optional<double> TimeOfBox(std::string_view text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto part = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 2) return std::nullopt;
        int v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    const auto hour = part(text.substr(0, colon));
    const auto minute = part(text.substr(colon + 1));
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return foundation::TimeFromHms(*hour, *minute);
}

std::optional<std::string> StepBox(int box, std::string_view text, int direction)
{
    if (box == kTimeBox) {
        const auto time = TimeOfBox(text);
        if (!time) return std::nullopt;
        // Only the sign of direction matters. Adding 1440 keeps 00:00 − 1 at 1439, shown as
        // "23:59"; 23:59 + 1 wraps to "00:00".
        const int minutes = (foundation::MinuteOfDay(*time) + (direction >= 0 ? 1 : -1) + 1440) % 1440;
        return foundation::FormatNumber(minutes / 60, "00") + ":" + foundation::FormatNumber(minutes % 60, "00");
    }
    const auto value = numberOfBox(text);
    if (!value) return std::nullopt;
    // Rounding to one place after the step keeps float drift out of the text; "0.0" stepped down
    // gives −0.1, which is clamped to "0.0".
    const double stepped = std::max(0.0, foundation::RoundEvenTo(*value + (direction >= 0 ? 0.1 : -0.1), 1));
    return foundation::FormatNumber(stepped, "0.0");
}

std::string ProfileWithWeight(std::string_view profile, float weight)
{
    std::vector<std::string_view> fields = foundation::SplitFields(profile);
    // Padding adds empty fields. fields[1] points into weightText, which must outlive the loop
    // that builds the text.
    fields.resize(std::max<std::size_t>(fields.size(), kProfileFields));
    const std::string weightText = foundation::SingleText(weight);
    fields[1] = weightText;
    std::string text;
    // Nine fields, each followed by a comma: a two-field profile gains seven empty fields, so
    // there are nine commas in all.
    for (int i = 0; i < kProfileFields; ++i) {
        text += fields[static_cast<std::size_t>(i)];
        text += ',';
    }
    return text;
}

// A weight of 0 means not weighed and never celebrates.
bool ReachesTarget(float dayWeight, float targetWeight) { return dayWeight > 0 && dayWeight <= targetWeight; }

bool OpensAtStart(const meals::DayRecord& day, OleDate shownDate, OleDate today)
{
    // Only the weight is checked; a saved wake-up time alone does not stop the opening.
    return day.DayWeight == 0 && foundation::SameDay(shownDate, today);
}

WeighInResult SaveWeighIn(meals::DayRecord& day, const std::array<std::string, kWeighInBoxCount>& boxes,
                          const WeighInEnvironment& env)
{
    analyzer::TimelineEnvironment& timeline = env.timeline;
    const OleDate shownDate = foundation::DayOf(timeline.shownDate);
    const OleDate today = timeline.clock.Today();
    WeighInResult result;
    // Returns the default result, FutureDay, without touching the record or the settings.
    if (foundation::DaysBetween(today, shownDate) > 0) return result;

    // Text that is not a number reads as 0 and is refused like an empty box.
    const float weight = foundation::ToSingle(foundation::LeadingNumber(boxes[kWeightBox]));
    if (weight == 0) {
        timeline.speech.SpeakText(std::string(kNoWeightPhrase));
        result.outcome = WeighInOutcome::NoWeight;
        return result;
    }
    result.outcome = WeighInOutcome::Saved;

    // With an invalid time box, "Wakeup" still receives the previous WakeTime, which may be 0.
    if (const auto time = TimeOfBox(boxes[kTimeBox])) day.WakeTime = shownDate + *time;
    env.settings.PutSysDate("Wakeup", day.WakeTime);
    if (day.LatestTime == 0) day.LatestTime = day.WakeTime;

    day.DayWeight = weight;
    day.DayBodyFat = foundation::ToSingle(foundation::LeadingNumber(boxes[kFatBox]));
    // Set before InsertDA, which receives the timeline, so the timeline carries the new weight.
    timeline.profileBodyWeight = day.DayWeight;
    env.settings.PutSys("Profile", ProfileWithWeight(env.settings.GetSysText("Profile"), day.DayWeight));

    analyzer::InsertDA(day, day.WakeTime, timeline);
    if (!day.Points.empty()) day.Points.front().Time = day.WakeTime;

    // Editing a past day leaves the current-weight settings alone.
    if (foundation::SameDay(shownDate, today)) {
        env.settings.PutSys("Wtnow", day.DayWeight);
        env.settings.PutSys("Percent", day.DayBodyFat);
        if (ReachesTarget(day.DayWeight, env.targetWeight)) {
            result.celebrated = true;
            // celebrated is reported even when no celebrate callback is set.
            if (env.celebrate) env.celebrate();
        }
    }

    day.DayDirty = true;
    // Without a saveDay callback the save counts as WriteFailed, but the outcome stays Saved.
    result.record = env.saveDay ? env.saveDay() : meals::SaveOutcome::WriteFailed;
    if (timeline.dispAllx) timeline.dispAllx();
    return result;
}

}  // namespace weight
