#include "gadgets/GadgetKinds.h"

#include <gtest/gtest.h>

using namespace gadgets;

TEST(GadgetKinds, ReadsTheSettingOrFallsBackToTheDefaultsAsAWhole)
{
    struct Case {
        const char* setting;
        PanelKinds kinds;
    };
    const PanelKinds d = kDefaultPanelKinds;
    const Case cases[] = {
        {"", d},
        {"0,1,2,3,4,5,10,7", d},
        {"0,1,2,3,4,5,12,7,", {0, 1, 2, 3, 4, 5, 12, 7}},
        {"15,14,13,12,11,10,9,8,", {15, 14, 13, 12, 11, 10, 9, 8}},
        {" 6, 1.4,2,3,4,5,10,7,99", {6, 1, 2, 3, 4, 5, 10, 7}},  // blanks, rounding, items after the eighth
        {"0,1,2,3,4,5,10", d},                                   // too few
        {"0,1,2,3,4,5,10,16", d},                                 // unknown kind
        {"0,1,2,3,4,5,10,-1", d},
        {"0,1,2,3,4,5,,7", d},                                    // an item without a number
        {"0,1,2,3,4,5,abc,7", d},
        {"0,0,2,3,4,5,10,7", d},                                  // a repeat
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PanelKindsOf(c.setting), c.kinds) << '"' << c.setting << '"';
    }
    EXPECT_EQ(GadgetKindOfPanel("", 6), 10);
    EXPECT_EQ(GadgetKindOfPanel("8,9,10,11,12,13,14,15,", 0), 8);
    EXPECT_EQ(GadgetKindOfPanel("", -1), -1);
    EXPECT_EQ(GadgetKindOfPanel("", 8), -1);
}

TEST(GadgetKinds, DropPutsTheKindOnThePanelAndSwapsARepeat)
{
    // The water history dropped onto panel 6 of the defaults.
    EXPECT_EQ(GadgetSettingText(DropGadget(kDefaultPanelKinds, 6, kWaterHistory)), "0,1,2,3,4,5,12,7,");
    // The radar dropped onto panel 1: panel 0 takes panel 1's old kind.
    EXPECT_EQ(GadgetSettingText(DropGadget(kDefaultPanelKinds, 1, kRadarChart)), "1,0,2,3,4,5,10,7,");
    // Onto the panel that already shows it: nothing changes.
    EXPECT_EQ(DropGadget(kDefaultPanelKinds, 3, kGlycogen), kDefaultPanelKinds);
    // Out of range.
    EXPECT_EQ(DropGadget(kDefaultPanelKinds, 8, 1), kDefaultPanelKinds);
    EXPECT_EQ(DropGadget(kDefaultPanelKinds, 0, 16), kDefaultPanelKinds);
    EXPECT_EQ(GadgetSettingText(kDefaultPanelKinds), kDefaultGadgetSetting);
}

TEST(GadgetKinds, PanelOfGadgetFindsTheFirstPanel)
{
    EXPECT_EQ(PanelOfGadget(kDefaultPanelKinds, kBloodSugar), -1);
    EXPECT_EQ(PanelOfGadget(kDefaultPanelKinds, kCarbHistory), 6);
    EXPECT_EQ(PanelOfGadget({6, 1, 2, 3, 4, 5, 10, 7}, kBloodSugar), 0);
    EXPECT_EQ(GadgetName(kSaltHistory), "食塩");
    EXPECT_TRUE(GadgetName(16).empty());
}
