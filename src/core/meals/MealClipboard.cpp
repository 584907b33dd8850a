/*
 * Copies one meal of a DayRecord to clipboard text and reads such text back, refusing anything
 * that is not exactly in that form. ParseMealClipboard splits the text into lines, and parseLine
 * checks every field with strictGroup, strictNumber and plainText before it builds a FoodSlot. A
 * paste is taken whole or not at all: the first bad line refuses the whole text.
 */
#include "meals/MealClipboard.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Numbers.h"
#include "meals/DaySlots.h"

namespace meals {
namespace {

// Name, group, amount and 17 nutrients; every field ends in a comma, so a split line has one more
// piece, which is empty.
constexpr std::size_t kFieldsPerLine = 20;
constexpr std::size_t kMaxTextField = 400;  // bytes of a name or an amount

// The shortest text that reads back as the same single ("33.3", "1.2e-05").
std::string shortestText(float v)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // Reading this text back as a single gives the same value; a conversion error writes "0"
    // instead.
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number and nothing else: sign, digits, point, exponent.
std::optional<double> strictNumber(std::string_view t)
{
    size_t i = 0, digits = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && isDigit(t[i]); ++i) ++digits;
    // The mantissa needs a digit before or after the point, so ".5" and "5." pass while "." and
    // "-" do not; an exponent needs one to three digits, so "1e" and "1e1000" are refused.
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        size_t exponentDigits = 0;
        while (i < t.size() && isDigit(t[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0 || exponentDigits > 3) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    return foundation::LeadingNumber(t);
}

std::optional<int> strictGroup(std::string_view t)
{
    // At most three characters with an optional minus, so stoi cannot overflow: "-1", "21" and
    // "007" pass, while "-" and "22" do not.
    if (t.empty() || t.size() > 3) return std::nullopt;
    size_t i = t[0] == '-' ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (size_t j = i; j < t.size(); ++j)
        if (!isDigit(t[j])) return std::nullopt;
    int g = std::stoi(std::string(t));
    if (g < -1 || g > 21) return std::nullopt;
    return g;
}

// Text a slot may hold: no control character, nothing that was undecodable,
// and a CP932 form (the day file is CP932).
bool plainText(std::string_view t)
{
    if (t.size() > kMaxTextField) return false;
    for (char c : t)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    if (t.find("\xEF\xBF\xBD") != std::string_view::npos) return false;  // U+FFFD
    return foundation::IsCp932Representable(t);
}

std::optional<FoodSlot> parseLine(std::string_view line)
{
    std::vector<std::string_view> f = foundation::SplitFields(line);
    // The split must give exactly 21 pieces with the last one empty, so the line has to end in ","
    // after its 20th field.
    if (f.size() != kFieldsPerLine + 1 || !f.back().empty()) return std::nullopt;
    FoodSlot slot;
    auto group = strictGroup(f[1]);
    if (!group || !plainText(f[0]) || !plainText(f[2])) return std::nullopt;
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i) {
        auto v = strictNumber(f[3 + i]);
        // A value that a single cannot hold refuses the line instead of being cast.
        if (!v || !(std::fabs(*v) <= 3.4e38)) return std::nullopt;
        slot.Nutrients[i] = static_cast<float>(*v);
    }
    slot.FoodName = std::string(f[0]);
    slot.Group = static_cast<std::int16_t>(*group);
    slot.Amount = std::string(f[2]);
    // Group -1 is taken only for a free place.
    if (!slot.IsFree() && slot.Group < 0) return std::nullopt;
    return slot;
}

}  // namespace

std::string MealClipboardText(const DayRecord& record, int meal)
{
    std::string text;
    if (meal < 0 || meal >= kMealCount) return text;
    for (int k = 0; k < kSlotsPerMeal; ++k) {
        const FoodSlot& slot = record.Slots[static_cast<size_t>(FirstSlotOfMeal(meal) + k)];
        text += slot.FoodName + "," + std::to_string(slot.Group) + ",";
        // A free slot writes amount "0" and zero nutrients, but its name and group fields are
        // written as they stand.
        text += (slot.IsFree() ? std::string("0") : slot.Amount) + ",";
        for (size_t i = 0; i < catalogue::kNutrientCount; ++i)
            text += (slot.IsFree() ? std::string("0") : shortestText(slot.Nutrients[i])) + ",";
        text += "\r\n";
    }
    return text;
}

ParsedMeal ParseMealClipboard(std::string_view text)
{
    ParsedMeal parsed;
    // Empty text keeps the Empty refusal; after this point every early return reports NotAMeal.
    if (text.empty()) return parsed;
    parsed.refusal = ClipboardRefusal::NotAMeal;
    if (text.size() > kMaxMealClipboardBytes) return parsed;
    // One line end style throughout; a lone CR would hide a line.
    bool crLf = text.find("\r\n") != std::string_view::npos;
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // In CR LF mode a line followed by LF that does not end in CR refuses the text. The last
        // line, with no LF after it, is kept as it is, so a stray CR there fails the
        // empty-last-field check.
        if (crLf && end < text.size()) {
            if (line.empty() || line.back() != '\r') return parsed;
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // A text that ends in a line end stops here without an empty 17th line; a doubled line end
        // adds one and fails the count.
        start = end + 1;
    }
    if (lines.size() != kSlotsPerMeal) return parsed;
    MealPlaces places;
    for (size_t k = 0; k < lines.size(); ++k) {
        auto slot = parseLine(lines[k]);
        if (!slot) return parsed;
        places[k] = std::move(*slot);
        if (places[k].IsFree()) {
            // Free places are reset to what MealClipboardText writes for them, whatever amount or
            // values the text held.
            places[k].Amount = "0";
            places[k].Nutrients = {};
        }
    }
    // A taken meal is marked by places being set, not by refusal, which still reads NotAMeal.
    parsed.places = std::move(places);
    return parsed;
}

}  // namespace meals
