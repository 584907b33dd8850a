/*
 * Checks that a day record survives writing and reading. The input bytes are parsed, written and
 * parsed again, and every field is compared within half a unit of the last decimal it is written
 * with. The first and second writes are each compared this way, and a third write must give
 * exactly the bytes of the second. Each check returns text naming the first difference it finds;
 * an empty string means the record read back alike.
 */
#include "meals/fuzz/DayRecordRoundTrip.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "foundation/OleDate.h"
#include "meals/DayRecordFile.h"

namespace meals {
namespace {

// A day with a two-digit year, as every timeline moment is written.
foundation::OleDate checkedDay() { return foundation::DateFromYmd(2024, 5, 1); }

// Half a unit of the last decimal each value is written with.
constexpr double kWhole = 0.5, kOne = 0.05, kTwo = 0.005;

// Head line forms of the 17 totals (the weight total is not written).
constexpr double kHeadTotalUnits[catalogue::kNutrientCount] = {
    kWhole, kOne, kOne, kOne, kWhole, kOne, kWhole, kTwo, kTwo, kOne,  // energy .. C
    -1,                                                                 // weight
    kWhole, kOne, kWhole, kWhole, kWhole, kWhole,                       // fibre .. purine
};
// Slot line forms; the energy is floored.
constexpr double kSlotUnits[catalogue::kNutrientCount] = {
    1, kOne, kOne, kOne, kWhole, kOne, kWhole, kTwo, kTwo, kOne,  // energy .. C
    kOne,                                                          // weight
    kOne, kOne, kWhole, kWhole, kWhole, kOne,                      // fibre .. purine
};

bool close(double expected, double got, double halfUnit)
{
    // A total that overflowed cannot be written and is written as 0.
    if (!std::isfinite(expected)) expected = 0;
    // The slack is 1e-6 times the magnitude, at least 1e-6, to absorb rounding on large values.
    double slack = 1e-6 * std::max(1.0, std::fabs(expected));
    return std::fabs(expected - got) <= halfUnit + slack;
}

std::string describe(const std::string& what, double expected, double got)
{
    return what + ": wrote " + std::to_string(expected) + ", read " + std::to_string(got);
}

std::string trimmed(const std::string& text)
{
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string slotDifference(int n, const FoodSlot& w, const FoodSlot& r)
{
    std::string where = "slot " + std::to_string(n);
    // A slot free in one record and filled in the other fails at once; two free slots are equal
    // whatever else they hold.
    if (w.IsFree() != r.IsFree()) return where + ": free in one read only";
    if (w.IsFree()) return {};
    if (w.FoodName != r.FoodName) return where + ": name '" + w.FoodName + "' read as '" + r.FoodName + "'";
    if (w.Group != r.Group) return describe(where + " group", w.Group, r.Group);
    // The amount is written without its blanks after ", ".
    if (" " + trimmed(w.Amount) != r.Amount) return where + ": amount '" + w.Amount + "' read as '" + r.Amount + "'";
    // Energy uses a whole unit because slot lines floor it: 123.9 read as 123 differs by 0.9,
    // within 1.
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i)
        if (!close(w.Nutrients[i], r.Nutrients[i], kSlotUnits[i]))
            return describe(where + " value " + std::to_string(i), w.Nutrients[i], r.Nutrients[i]);
    return {};
}

std::string pointDifference(size_t k, const AnalyzerPoint& w, const AnalyzerPoint& r)
{
    std::string where = "point " + std::to_string(k);
    // Times are compared only to the minute.
    if (foundation::MinuteStamp(w.Time) != foundation::MinuteStamp(r.Time)) return where + ": time differs";
    const float wv[] = {w.Intake, w.Exw, w.NetCarbs, w.Muscle, w.Overflow, w.Gene, w.Liver};
    const float rv[] = {r.Intake, r.Exw, r.NetCarbs, r.Muscle, r.Overflow, r.Gene, r.Liver};
    for (size_t i = 0; i < std::size(wv); ++i)
        if (!close(wv[i], rv[i], kWhole)) return describe(where + " value " + std::to_string(i), wv[i], rv[i]);
    // The box value and the exercise text must match exactly.
    if (w.Box != r.Box) return describe(where + " box", w.Box, r.Box);
    if (w.ExerciseText != r.ExerciseText)
        return where + ": exercise '" + w.ExerciseText + "' read as '" + r.ExerciseText + "'";
    return {};
}

}  // namespace

std::string DayRecordDifference(const DayRecord& w, const DayRecord& r)
{
    // Weight is compared with the one-decimal tolerance.
    if (!close(w.DayWeight, r.DayWeight, kOne)) return describe("weight", w.DayWeight, r.DayWeight);
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i)
        if (kHeadTotalUnits[i] > 0 && !close(w.DayTotals[i], r.DayTotals[i], kHeadTotalUnits[i]))
            return describe("total " + std::to_string(i), w.DayTotals[i], r.DayTotals[i]);
    if (!close(w.ExerciseTotal, r.ExerciseTotal, kWhole))
        return describe("exercise total", w.ExerciseTotal, r.ExerciseTotal);
    if (foundation::MinuteStamp(w.WakeTime) != foundation::MinuteStamp(r.WakeTime)) return "wake-up minute differs";
    if (!close(w.HeadSpare, r.HeadSpare, kOne)) return describe("head field 19", w.HeadSpare, r.HeadSpare);
    if (!close(w.DayBodyFat, r.DayBodyFat, kOne)) return describe("body fat", w.DayBodyFat, r.DayBodyFat);
    // The read mark must be 0 whatever mark was written.
    if (r.DiaryMark != 0) return "the diary mark is written as \"-\" and must read as 0";
    if (w.DiaryText != r.DiaryText) return "diary '" + w.DiaryText + "' read as '" + r.DiaryText + "'";

    // Only points at or after the written wake-up minute are expected to read back, in their
    // written order.
    std::vector<const AnalyzerPoint*> kept;
    std::int64_t wake = foundation::MinuteStamp(w.WakeTime);
    for (const AnalyzerPoint& p : w.Points)
        if (foundation::MinuteStamp(p.Time) >= wake) kept.push_back(&p);
    if (kept.size() != r.Points.size())
        return "wrote " + std::to_string(kept.size()) + " points, read " + std::to_string(r.Points.size());
    for (size_t k = 0; k < kept.size(); ++k)
        if (auto d = pointDifference(k, *kept[k], r.Points[k]); !d.empty()) return d;

    for (int n = 0; n < kSlotCount; ++n)
        if (auto d = slotDifference(n, w.Slots[static_cast<size_t>(n)], r.Slots[static_cast<size_t>(n)]); !d.empty())
            return d;
    return {};
}

std::string CheckDayRecordRoundTrip(std::string_view bytes)
{
    // Every parse uses the same fixed day, so moments resolve alike in all three reads.
    DayRecord first = ParseDayRecord(bytes, checkedDay());
    ProgramVersion version;
    // A default ProgramVersion is used for every write, so the version text cannot make the bytes
    // differ.
    std::string written = DayRecordBytes(first, version);
    DayRecord second = ParseDayRecord(written, checkedDay());
    // The first write may round values, so it is compared with tolerances. Later comparisons start
    // from already-rounded values.
    if (auto d = DayRecordDifference(first, second); !d.empty()) return "first write: " + d;
    std::string rewritten = DayRecordBytes(second, version);
    DayRecord third = ParseDayRecord(rewritten, checkedDay());
    if (auto d = DayRecordDifference(second, third); !d.empty()) return "second write: " + d;
    // By now every number is one that its written form reads back as, so
    // saving again must not change a byte.
    if (DayRecordBytes(third, version) != rewritten) return "third write: the file changed";
    return {};
}

}  // namespace meals
