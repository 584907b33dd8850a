// libFuzzer target for the reading of a meal from the clipboard text: any
// text is taken or refused without a crash; a taken meal is a clean one (UTF-8
// with a CP932 form, no control characters, groups in range, finite values),
// and its own clipboard text reads back as the same meal; a text past the
// length limit is refused.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Cp932.h"
#include "fuzz/FuzzSupport.h"
#include "meals/MealClipboard.h"

using fuzzsupport::Require;

namespace {

void RequireCleanText(const std::string& text)
{
    Require(fuzzsupport::IsUtf8(text), "a taken text is not UTF-8");
    Require(foundation::IsCp932Representable(text), "a taken text has no CP932 form");
    for (char c : text) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a taken text holds a control character");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzzsupport::AsText(data, size);
    meals::ParsedMeal parsed = meals::ParseMealClipboard(text);
    if (text.empty()) Require(!parsed.places && parsed.refusal == meals::ClipboardRefusal::Empty, "an empty text was not refused as empty");
    if (!parsed.places) return 0;
    Require(text.size() <= meals::kMaxMealClipboardBytes, "a text past the limit was taken");

    meals::DayRecord record;
    for (size_t p = 0; p < parsed.places->size(); ++p) {
        const meals::FoodSlot& slot = (*parsed.places)[p];
        RequireCleanText(slot.FoodName);
        RequireCleanText(slot.Amount);
        Require(slot.Group >= -1 && slot.Group <= 21, "a taken group is out of range");
        if (!slot.IsFree()) Require(slot.Group >= 0, "a taken food has no group");
        for (float v : slot.Nutrients.v) Require(std::isfinite(v), "a taken value is not finite");
        record.Slots[p] = slot;
    }
    meals::ParsedMeal again = meals::ParseMealClipboard(meals::MealClipboardText(record, 0));
    Require(again.places.has_value(), "a meal's own clipboard text was refused");
    Require(*again.places == *parsed.places, "a place changed on the way back");

    // The same meal padded past the limit with blanks before its first name.
    std::string padded(text);
    padded.insert(0, meals::kMaxMealClipboardBytes, ' ');
    Require(!meals::ParseMealClipboard(padded).places, "a text past the limit was taken");
    return 0;
}
