#pragma once

#include "foundation/Settings.h"

namespace ui {

// The two values of the user's profile that the main window needs before the
// profile module takes over: the height (cm), whose 0 means "no profile yet",
// and the body weight (kg) that a day without a weight takes when it is saved.
struct BodyProfile {
    float Height = 0;
    float BodyWeight = 0;
};

// Fields 0 and 1 of the setting "Profile" by their leading numbers, the
// defaults "160,55,40,0,50,,3,0,2," standing in for an empty setting. A height
// of 0 reads as 170, as the profile loader sets it. Nothing is written.
BodyProfile ReadBodyProfile(const foundation::Settings& settings);

}  // namespace ui
