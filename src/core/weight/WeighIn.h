#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analyzer/Timeline.h"
#include "foundation/Canvas.h"
#include "foundation/OleDate.h"
#include "foundation/Settings.h"
#include "meals/DayRecord.h"
#include "meals/DayRecordFile.h"

namespace weight {

// The daily weigh-in: three boxes for the wake-up time, the body weight and
// the body-fat percentage of the shown day. Saving writes them into the day
// record, the profile and the settings, and starts the day's timeline at the
// wake-up time. The window (frmWakeup) is a thin layer over these functions.

enum WeighInBox : int { kTimeBox = 0, kWeightBox = 1, kFatBox = 2, kWeighInBoxCount = 3 };

// What the boxes and the prompt line show.
struct WeighInView {
    std::array<std::string, kWeighInBoxCount> Boxes;  // "hh:mm", "0.0", "0.0"
    std::string Prompt;
    foundation::Rgb PromptColour = foundation::kRgbBlack;
    bool operator==(const WeighInView&) const = default;
};

inline constexpr std::string_view kFuturePrompt = "明日の体重は入力できません。";
inline constexpr std::string_view kFuturePickPrompt = "明日以降の体重は入力できません。";
inline constexpr std::string_view kOncePrompt = "この窓は1日に1回、自動的に開きます。";
inline constexpr std::string_view kNoWeightPhrase = "体重が入力されていません";
inline constexpr std::string_view kCelebrationPhrase = "目標体重をクリアしました";
inline constexpr std::string_view kCloseQuestion = "保存しないで終了します。よろしいですか？";
// The green of the prompt on the first opening of a day.
constexpr foundation::Rgb kOncePromptColour = foundation::RgbOf(0, 128, 0);

// A wake-up moment as the time box shows it: "hh:mm".
std::string TimeBoxText(foundation::OleDate wakeTime);
// A weight or body fat as its box shows it: "0.0".
std::string MeasureBoxText(float value);

// The boxes when the window opens on `shownDate` (whose record `day` holds,
// as loaded), at the moment `now`:
// - a day after today: the prompt kFuturePrompt, boxes "0:0", "0.0", "0.0";
// - today with a record file: the day's wake-up time, weight and body fat;
// - today without a record file: the green kOncePrompt, the current time,
//   and yesterday's weight and body fat (head line fields 1 and 20) in their
//   shortest form, "0" when yesterday has no record or no value;
// - an earlier day: the date "yyyy/MM/dd" as the prompt and the day's values.
WeighInView OpeningView(const meals::DayRecord& day, foundation::OleDate shownDate, foundation::OleDate now,
                        const std::filesystem::path& dataFolder);

// The boxes after another day was picked (calendar or month menu): the date
// as the prompt and the day's values ("00:00" for a day without wake-up
// time); for a day after today the time "0:0" and kFuturePickPrompt.
WeighInView PickedDayView(const meals::DayRecord& day, foundation::OleDate shownDate, foundation::OleDate today);

// Whether a typed character goes into a box: digits, the decimal point,
// Backspace and Enter; everything else (the colon too) is dropped.
bool AcceptsBoxCharacter(char32_t c);

// One step up (+1) or down (−1) of a box: a minute for the time box (23:59
// and 00:00 wrap into each other), 0.1 for the others (never below 0.0).
// nullopt when the text is no time or number; the box then stays unchanged.
std::optional<std::string> StepBox(int box, std::string_view text, int direction);

// The time of a time box, "h:m" with hour 0..23 and minute 0..59, as a
// fraction of a day; nullopt otherwise.
std::optional<double> TimeOfBox(std::string_view text);

// The profile text with field 1 (the body weight) replaced: the text split at
// "," and padded, fields 0 to 8 each followed by "," (nine fields and a
// trailing comma; later fields are dropped).
std::string ProfileWithWeight(std::string_view profile, float weight);

// Whether a saved weight of today calls for the celebration: above 0 and at
// most the target weight.
bool ReachesTarget(float dayWeight, float targetWeight);

// The once-a-day opening at start-up: the shown day is today and has no
// weight yet.
bool OpensAtStart(const meals::DayRecord& day, foundation::OleDate shownDate, foundation::OleDate today);

// What a save needs besides the day and the boxes. The timeline's
// environment carries the shown day's date, the clock, speech, dialogs and
// the main window's redraw.
struct WeighInEnvironment {
    const foundation::Settings& settings;
    analyzer::TimelineEnvironment& timeline;
    float targetWeight = 0;                       // kg, the profile's target weight
    std::function<meals::SaveOutcome()> saveDay;  // writes the shown day (SaveDayRecord of its date)
    std::function<void()> celebrate;              // plays the celebration; may be empty
};

enum class WeighInOutcome {
    FutureDay,  // a day after today: nothing happens
    NoWeight,   // spoken kNoWeightPhrase; nothing saved
    Saved,      // the steps ran; `record` tells how the day record's save went
};

struct WeighInResult {
    WeighInOutcome outcome = WeighInOutcome::FutureDay;
    meals::SaveOutcome record = meals::SaveOutcome::Written;
    bool celebrated = false;
};

// Saves the boxes for the shown day, in this order: refuses a day after today
// and a weight of 0 (or no number); WakeTime from the time box on the shown
// day (kept when the box holds no valid time); "Wakeup"; LatestTime set to
// WakeTime when it is 0; DayWeight, DayBodyFat, the profile's body weight
// and the setting "Profile"; InsertDA(WakeTime), then the first point moved
// to WakeTime; for today "Wtnow" and "Percent", and the celebration when the
// target is reached; the day marked dirty, saved (saveDay, which speaks its
// own refusals) and the main window redrawn.
WeighInResult SaveWeighIn(meals::DayRecord& day, const std::array<std::string, kWeighInBoxCount>& boxes,
                          const WeighInEnvironment& env);

}  // namespace weight
