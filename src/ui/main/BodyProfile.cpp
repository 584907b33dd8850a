/*
 * Reads the height and body weight from the comma-separated "Profile" setting, using the built-in
 * defaults when the setting is empty.
 */
#include "ui/main/BodyProfile.h"

#include <string>

#include "foundation/Numbers.h"

namespace ui {

BodyProfile ReadBodyProfile(const foundation::Settings& settings)
{
    std::string text = settings.GetSysText("Profile");
    if (text.empty()) text = "160,55,40,0,50,,3,0,2,";
    // The extra comma makes find always succeed: "170" becomes "170,", so comma + 1 never runs
    // past the text.
    text += ",";
    const size_t comma = text.find(',');
    BodyProfile p;
    p.Height = static_cast<float>(foundation::LeadingNumber(std::string_view(text).substr(0, comma)));
    p.BodyWeight = static_cast<float>(foundation::LeadingNumber(std::string_view(text).substr(comma + 1)));
    if (p.Height == 0) p.Height = 170;
    return p;
}

}  // namespace ui
