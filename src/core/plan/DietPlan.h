#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plan/BasalMetabolism.h"
#include "plan/DailyExpenditure.h"

namespace plan {

// The rules of the diet plan window: its four profile boxes, its three
// lists, the minutes of the forty activities, and what is stored of them.

// The texts of the profile boxes as typed.
struct PlanBoxes {
    std::string Height;  // cm
    std::string Weight;  // kg
    std::string Age;     // years
    std::string Target;  // kg
};

// The boxes' values within the limits the energy model can work with; each
// is read by its leading number, so a word, a blank, a full-width digit or a
// text after a comma does not count.
struct PlanLimits {
    double Low;
    double High;
};
inline constexpr PlanLimits kHeightLimits{60, 300};
inline constexpr PlanLimits kWeightLimits{8, 500};
inline constexpr PlanLimits kAgeLimits{1, 119};  // the standard values end with the row of 110 years
inline constexpr PlanLimits kTargetLimits{1, 500};

// The prompt of the first box out of its limits, in the order height,
// weight, age, target: "身長を入力してください。", "体重を入力してください。",
// "年齢を入力してください。", "目標体重を入力してください。". nullopt when all four
// are within (then no energy can come out NaN, infinite or negative).
std::optional<std::string> PlanPrompt(const PlanBoxes& boxes);

// On closing: the message of the first box that is empty or 0:
// "身長が入力されていません。" and so on; nullopt when none is.
std::optional<std::string> MissingPlanItem(const PlanBoxes& boxes);

// The question asked after that message.
inline constexpr std::string_view kCloseAnywayQuestion =
    "入力されていない項目があります。このまま終了しますか？";

// The choices of the option buttons and lists.
struct PlanChoices {
    bool Male = false;
    int Bedtime = 3;    // 0 すぐ寝る .. 3 3時間
    int Pregnancy = 0;  // 0 なし .. 4 授乳中
    int DietMode = 2;   // 0 体重維持 .. 3 デトロイト
};

// The items of the three lists.
inline constexpr std::array<std::string_view, 4> kBedtimeItems{"すぐ寝る", "1時間", "2時間", "3時間"};
inline constexpr std::array<std::string_view, 5> kPregnancyItems{"なし", "妊娠前期", "妊娠中期", "妊娠後期", "授乳中"};
inline constexpr std::array<std::string_view, 4> kDietModeItems{"体重維持", "ふつう", "基礎代謝", "デトロイト"};

// A value as a box shows it: its shortest decimal text, nothing for 0.
std::string BoxText(double value);

// A box's text as stored: the shortest decimal text of its leading number,
// empty when that is 0, so a comma typed into a box can never split a
// stored field.
std::string StoredNumberText(std::string_view text);

// "Profile": height "," weight "," age "," sex (1 male, 0 female) "," target
// "," "," bedtime "," pregnancy "," diet mode ",". A female profile keeps its
// pregnancy; a male one stores 0.
std::string PlanProfileText(const PlanBoxes& boxes, const PlanChoices& choices);

// The body of the boxes for the basal metabolism.
Body BodyOf(const PlanBoxes& boxes, bool male);

// "Work1" (boxes 0..23) and "Work2" (boxes 24..39): each box's stored number
// text followed by ",".
struct WorkTexts {
    std::string Work1;
    std::string Work2;
};
WorkTexts WorkTextsOf(std::span<const std::string> minutes);

// Fills the minutes boxes from "Work1" (pieces 0..23 to boxes 0..23) and
// "Work2" (pieces 0..15 to boxes 24..39); boxes without a piece keep their
// text. The texts' trailing comma makes no piece.
void FillMinutes(std::string_view work1, std::string_view work2, std::span<std::string> boxes);

// The leading-number values of the minutes texts.
std::array<double, kActivityCount> MinutesValues(std::span<const std::string> minutes);

// "BMI " and the index formatted "0.0"; empty for a weight of 0 or less.
std::string BmiText(float weight, float height);

// The tooltip of activity `row`'s picture: with minutes entered, the energy
// UserHourlyBmr x factor x minutes / 60 formatted " 0Kcal"; without, the
// factor formatted "0.0".
std::string ActivityTooltip(int row, double hourlyBmr, std::string_view minutesText);

}  // namespace plan
