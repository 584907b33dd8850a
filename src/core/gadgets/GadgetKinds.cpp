/*
 * Reads, edits and writes the "Gadget" setting as the kinds of eight side panels. PanelKindsOf
 * checks the whole list and falls back to the default on any flaw. DropGadget swaps kinds so none
 * appears twice. GadgetSettingText writes the form that PanelKindsOf reads back. GadgetName gives
 * captions.
 */
#include "gadgets/GadgetKinds.h"

#include <cmath>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace gadgets {
namespace {

// An item holds a number when, after blanks and a sign, a digit or a decimal
// point followed by a digit comes first.
bool holdsNumber(std::string_view item)
{
    size_t i = 0;
    while (i < item.size() && item[i] == ' ') ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    if (i < item.size() && item[i] == '.') ++i;
    // " -.5" and "7x" pass; "-.", ".x" and "x7" fail.
    return i < item.size() && item[i] >= '0' && item[i] <= '9';
}

}  // namespace

PanelKinds PanelKindsOf(std::string_view gadgetSetting)
{
    const std::vector<std::string_view> items = foundation::SplitFields(gadgetSetting);
    if (items.size() < kPanelCount) return kDefaultPanelKinds;
    PanelKinds kinds{};
    std::array<bool, kGadgetKindCount> used{};
    for (int i = 0; i < kPanelCount; ++i) {
        const std::string_view item = items[static_cast<size_t>(i)];
        if (!holdsNumber(item)) return kDefaultPanelKinds;
        // For example, "3.7" gives 4.
        const double kind = foundation::RoundEven(foundation::LeadingNumber(item));
        // The negated test also rejects NaN. For example, "15.6" rounds to 16 and is rejected.
        if (!(kind >= 0 && kind < kGadgetKindCount)) return kDefaultPanelKinds;
        const int k = static_cast<int>(kind);
        // A kind on two panels discards the whole setting.
        if (used[static_cast<size_t>(k)]) return kDefaultPanelKinds;
        used[static_cast<size_t>(k)] = true;
        kinds[static_cast<size_t>(i)] = k;
    }
    return kinds;
}

int GadgetKindOfPanel(std::string_view gadgetSetting, int panel)
{
    if (panel < 0 || panel >= kPanelCount) return -1;
    return PanelKindsOf(gadgetSetting)[static_cast<size_t>(panel)];
}

int PanelOfGadget(const PanelKinds& kinds, int kind)
{
    for (int i = 0; i < kPanelCount; ++i)
        if (kinds[static_cast<size_t>(i)] == kind) return i;
    return -1;
}

PanelKinds DropGadget(const PanelKinds& kinds, int panel, int kind)
{
    if (panel < 0 || panel >= kPanelCount || !IsGadgetKind(kind)) return kinds;
    PanelKinds out = kinds;
    const int before = PanelOfGadget(kinds, kind);
    // Swap: with {0,1,2,3,4,5,10,7}, dropping 10 on panel 0 gives panel 6 kind 0 and panel 0 kind
    // 10. Dropping a kind on its own panel changes nothing.
    if (before >= 0) out[static_cast<size_t>(before)] = kinds[static_cast<size_t>(panel)];
    out[static_cast<size_t>(panel)] = kind;
    return out;
}

std::string GadgetSettingText(const PanelKinds& kinds)
{
    std::string text;
    // A comma follows every item, the last included, as in kDefaultGadgetSetting.
    for (int kind : kinds) text += std::to_string(kind) + ",";
    return text;
}

std::string_view GadgetName(int kind)
{
    static constexpr std::array<std::string_view, kGadgetKindCount> kNames = {
        "レーダーチャート", "カロリー配分", "カーボカウント", "グリコーゲン",
        "栄養バランス",     "今日の評価",   "血糖グラフ",     "体重予測",
        "蛋白質",           "脂質",         "炭水化物",       "食物繊維",
        "水分",             "カリウム",     "コレステロール", "食塩",
    };
    return IsGadgetKind(kind) ? kNames[static_cast<size_t>(kind)] : std::string_view();
}

}  // namespace gadgets
