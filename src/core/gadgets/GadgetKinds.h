#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gadgets {

// The sixteen small live charts. Eight of them at a time fill the main
// window's side panels (0..3 in the left bar, 4..7 in the right one); the
// gadget list window shows all sixteen.
enum GadgetKind : int {
    kRadarChart = 0,           // the day's nutrients against the reference intakes
    kCalorieDistribution = 1,  // energy per meal against its share of the target
    kCarbCount = 2,            // net carbohydrate per meal, insulin units
    kGlycogen = 3,             // glycogen store over the waking day
    kStarChart = 4,            // protein, fat and carbohydrate balance
    kDayReview = 5,            // four bars and the day's stars
    kBloodSugar = 6,           // blood sugar after a meal
    kWeightForecast = 7,       // half a year of weights and the days to the target
    kProteinHistory = 8,       // fourteen-day histories, 8..15
    kFatHistory = 9,
    kCarbHistory = 10,
    kFibreHistory = 11,
    kWaterHistory = 12,
    kPotassiumHistory = 13,
    kCholesterolHistory = 14,
    kSaltHistory = 15,
};
constexpr int kGadgetKindCount = 16;
constexpr int kPanelCount = 8;

constexpr bool IsGadgetKind(int kind) { return kind >= 0 && kind < kGadgetKindCount; }
constexpr bool IsHistoryKind(int kind) { return kind >= kProteinHistory && kind <= kSaltHistory; }

// The kinds shown by side panels 0..7.
using PanelKinds = std::array<int, kPanelCount>;

// Without a usable "Gadget" setting the panels show these.
constexpr PanelKinds kDefaultPanelKinds = {0, 1, 2, 3, 4, 5, 10, 7};
// The default as the reset command stores it.
inline constexpr std::string_view kDefaultGadgetSetting = "0,1,2,3,4,5,10,7,";

// The kinds of the eight panels from the setting "Gadget" (section Sys):
// items separated by ",", item i the kind of panel i as its leading number
// rounded to a whole number. The setting is taken only as a whole: when it
// has fewer than eight items, an item without a number, a number outside
// 0..15, or a kind on two panels, every panel shows kDefaultPanelKinds.
// Items after the eighth are ignored.
PanelKinds PanelKindsOf(std::string_view gadgetSetting);

// The kind of panel 0..7 from the setting, as PanelKindsOf reads it; -1 for
// a panel number outside 0..7.
int GadgetKindOfPanel(std::string_view gadgetSetting, int panel);

// The first panel 0..7 that shows the kind, or -1.
int PanelOfGadget(const PanelKinds& kinds, int kind);

// The kinds after dropping `kind` onto `panel`: the panel shows the kind; a
// panel that showed it before takes the panel's old kind, so no kind is shown
// twice. Unchanged for a panel outside 0..7 or a kind outside 0..15.
PanelKinds DropGadget(const PanelKinds& kinds, int panel, int kind);

// The setting's text: eight items, each followed by "," ("0,1,2,3,4,5,10,7,").
std::string GadgetSettingText(const PanelKinds& kinds);

// The Japanese name of a kind, for tooltips and captions; empty outside 0..15.
std::string_view GadgetName(int kind);

}  // namespace gadgets
