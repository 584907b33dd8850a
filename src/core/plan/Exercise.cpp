/*
 * Reads the exercise table from text lines, finds exercises by name without regard to ASCII case,
 * and turns the day's timeline points into a list of booked exercises with a running kcal total.
 * PlanExerciseBooking checks the typed clock and duration against the wake-up moment and builds
 * the "name,minutes,kcal," text that BuildExerciseList later reads back from a point.
 * DeleteExerciseEntry clears that text from the matching point again. Energy is factor × hourly
 * basal metabolism × minutes / 60, rounded half to even, and an exercise's index in the table is
 * also its picture number.
 */
#include "plan/Exercise.h"

#include <cctype>
#include <cmath>

#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"

namespace plan {

using foundation::OleDate;

namespace {

// Folds case with std::tolower byte by byte, so in the default C locale only ASCII letters fold
// and every UTF-8 multibyte character must match exactly.
bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first `count` characters of UTF-8 text.
std::string_view leadingCharacters(std::string_view text, int count)
{
    // Each step takes one lead byte plus any continuation bytes (10xxxxxx), stopping early on
    // short text, e.g. "ab" with count 2 gives 2 bytes and "歩行" gives 6.
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

std::string lineProblem(int line, std::string_view what)
{
    return std::string(kExerciseFile) + " " + std::to_string(line) + "行目: " + std::string(what);
}

// "h:mm" or "hh:mm" with 0 <= h < 24 and 0 <= mm < 60, as minutes of the day.
std::optional<int> clockMinutes(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const std::size_t colon = text.find(':');
    // The colon must sit at index 1 or 2 and be followed by exactly two characters, so "7:30" and
    // "07:30" pass while "730", ":30", "7:3" and "123:45" fail.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon - 1 != 2) return std::nullopt;
    int hour = 0, minute = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == colon) continue;
        // Every byte except the colon must be a digit, which rejects signs, inner blanks and a
        // second colon; "7:30" yields hour 7, minute 30, so 450.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        (i < colon ? hour : minute) = (i < colon ? hour : minute) * 10 + (text[i] - '0');
    }
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

}  // namespace

ExerciseTable ParseExerciseTable(const std::vector<std::string>& lines)
{
    ExerciseTable table;
    // Blank and ";" lines are skipped but still counted, so Line stays the file's line number
    // while the vector index counts only the kept lines.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line.front() == ';') continue;
        Exercise e;
        e.Line = static_cast<int>(i) + 1;
        e.Name = std::string(foundation::FieldAt(line, 0));
        const std::string_view factor = foundation::FieldAt(line, 1);
        e.Factor = foundation::LeadingNumber(factor);
        e.Description = std::string(foundation::FieldAt(line, 2));
        // A bad line is still pushed, with Usable false, so the exercises after it keep their
        // index and picture. !(Factor > 0) also catches NaN, and the factor is reset to 0 so the
        // entry yields no energy.
        if (e.Name.empty()) {
            e.Usable = false;
            table.Problems.push_back(lineProblem(e.Line, "運動名がありません。"));
        } else if (!(e.Factor > 0) || !std::isfinite(e.Factor)) {
            e.Usable = false;
            e.Factor = 0;
            table.Problems.push_back(lineProblem(e.Line, "「" + e.Name + "」の代謝亢進率が正の数ではありません。"));
        }
        table.Exercises.push_back(std::move(e));
    }
    return table;
}

std::optional<ExerciseTable> LoadExerciseTable(const std::filesystem::path& file)
{
    auto lines = foundation::ReadTextLines(file);
    // Only a failed read gives nullopt; an empty file gives an empty table.
    if (!lines) return std::nullopt;
    return ParseExerciseTable(*lines);
}

std::string MissingExerciseFileMessage(const std::filesystem::path& file)
{
    return file.string() + "が見つかりません。";
}

int FindExercise(const ExerciseTable& table, std::string_view name, int limit)
{
    const int count = static_cast<int>(table.Exercises.size());
    // A negative limit searches the whole table and a limit of 0 searches nothing; a limit of 16
    // with 10 exercises searches all 10.
    const int end = limit < 0 ? count : std::min(limit, count);
    for (int i = 0; i < end; ++i)
        if (equalNoCase(table.Exercises[static_cast<std::size_t>(i)].Name, name)) return i;
    return -1;
}

double ExerciseFactor(const ExerciseTable& table, std::string_view name)
{
    const int i = FindExercise(table, name);
    // An unknown name gives factor 0, so energy computed from it comes out 0.
    return i < 0 ? 0 : table.Exercises[static_cast<std::size_t>(i)].Factor;
}

double ExerciseEnergy(double factor, double hourlyBmr, double minutes)
{
    // For example, factor 3, hourly 60 kcal and 45 minutes give 3 × 60 × 45 / 60 = 135.
    return foundation::RoundEven(factor * hourlyBmr * minutes / 60);
}

double DurationMinutes(std::string_view text) { return foundation::MinutesOf(text); }

std::optional<std::string> DurationProblem(std::string_view text)
{
    // The checks run in order: empty text, a value not above 0 or not finite, then more than 1440
    // minutes; exactly 1440 passes.
    if (text.empty()) return "時間(分)が入力されていません。";
    const double minutes = DurationMinutes(text);
    if (!(minutes > 0) || !std::isfinite(minutes)) return "運動時間に誤りがあります。半角の数字で入力してください。";
    if (minutes > kMinutesPerDay) return "運動時間は1日(1440分)以内で入力してください。";
    return std::nullopt;
}

ExerciseList BuildExerciseList(const std::vector<meals::AnalyzerPoint>& points, const ExerciseTable& table)
{
    ExerciseList list;
    for (const meals::AnalyzerPoint& p : points) {
        // Once 12 entries are listed the loop ends, so later points add nothing to Total either.
        if (static_cast<int>(list.Entries.size()) >= kExerciseListLimit) break;
        const std::string_view name = foundation::FieldAt(p.ExerciseText, 0);
        if (name.empty()) continue;
        // Matching uses only the first two characters, so a timeline name is listed when any
        // exercise's name starts with the same two; a one-character name matches only an exercise
        // named by that same single character.
        const std::string_view head = leadingCharacters(name, 2);
        bool known = false;
        for (const Exercise& e : table.Exercises)
            known = known || (!e.Name.empty() && equalNoCase(leadingCharacters(e.Name, 2), head));
        if (!known) continue;
        ExerciseEntry entry;
        entry.Time = p.Time;
        entry.Name = std::string(name);
        entry.Minutes = foundation::RoundEven(foundation::LeadingNumber(foundation::FieldAt(p.ExerciseText, 1)));
        entry.Kcal = foundation::RoundEven(foundation::LeadingNumber(foundation::FieldAt(p.ExerciseText, 2)));
        // The picture is looked up by the full name among the first 16 exercises only, so an entry
        // admitted by its prefix can still get -1.
        entry.Picture = FindExercise(table, entry.Name, kExercisePictures);
        // Total is rounded after each addition, as are each entry's minutes and kcal.
        list.Total = foundation::RoundEven(list.Total + entry.Kcal);
        list.Entries.push_back(std::move(entry));
    }
    return list;
}

BookingResult PlanExerciseBooking(const BookingRequest& r)
{
    // Empty boxes are reported in this order before any parsing, so a missing clock is named even
    // when the duration is missing too.
    if (r.ClockText.empty()) return {std::nullopt, "運動時刻が入力されていません。"};
    if (r.MinutesText.empty()) return {std::nullopt, "時間(分)が入力されていません。"};
    if (r.Name.empty()) return {std::nullopt, "運動を選んでください。"};
    if (auto problem = DurationProblem(r.MinutesText)) return {std::nullopt, *problem};
    const std::optional<int> clock = clockMinutes(r.ClockText);
    if (!clock) return {std::nullopt, "運動時刻に誤りがあります。「7:30」のように入力してください。"};
    if (r.WakeTime == 0) return {std::nullopt, "起床時刻が記録されていません。"};

    const double minutes = DurationMinutes(r.MinutesText);
    const int wakeHour = foundation::CivilOf(r.WakeTime).hour;
    // The moment is counted in minutes: the shown day's midnight plus the clock's minutes of the
    // day.
    std::int64_t end = foundation::MinuteStamp(foundation::DayOf(r.ShownDate)) + *clock;
    // Before the wake-up hour the moment belongs to the night after the day.
    if (*clock / 60 < wakeHour) end += 24 * 60;
    // For example, with waking at 6:30 a clock of "2:00" has hour 2 < 6, so the end falls at 02:00
    // of the next day.
    const std::int64_t wake = foundation::MinuteStamp(r.WakeTime);

    BookingPlan plan;
    // For example, waking at 7:00, clock 7:20 and 30 minutes: the start would be 6:50, which is at
    // or before waking, so the clock box is to show "07:00" while the booking goes on.
    if (static_cast<double>(end) - minutes <= static_cast<double>(wake))
        plan.ClockShown = foundation::FormatDate(r.WakeTime, "hh:mm");
    // This refusal returns no plan, so a ClockShown set just above is dropped with it; waking at
    // 6:00 with clock "5:59" ends 1439 minutes later and is still accepted.
    if (end - wake >= 24 * 60) return {std::nullopt, "起床時刻から24時間以上経過したので記録できません。"};

    // Minutes are divided by 1440 to give the OleDate's day fraction.
    plan.End = static_cast<double>(end) / 1440;
    plan.Kcal = ExerciseEnergy(r.Factor, r.HourlyBmr, minutes);
    // The three fields, each ending in a comma, are the ones BuildExerciseList reads back as name,
    // minutes and kcal.
    plan.Text = r.Name + "," + foundation::NumberText(minutes) + "," + foundation::FormatNumber(plan.Kcal, "0") + ",";
    return {plan, {}};
}

bool DeleteExerciseEntry(meals::DayRecord& day, const ExerciseEntry& entry)
{
    for (meals::AnalyzerPoint& p : day.Points) {
        // Unlike the table lookups, the name must match exactly, case included; only the first
        // point with that name at that minute is cleared.
        if (foundation::FieldAt(p.ExerciseText, 0) != entry.Name || !foundation::SameMinute(p.Time, entry.Time))
            continue;
        p.ExerciseText.clear();
        p.Exw = 0;
        return true;
    }
    return false;
}

std::string EntryTooltip(const ExerciseEntry& entry)
{
    // For example, "07:30 ウォーキング 135Kcal".
    return foundation::FormatDate(entry.Time, "hh:mm ") + entry.Name + " " + foundation::FormatNumber(entry.Kcal, "0") +
           "Kcal";
}

std::string ExerciseTooltip(const Exercise& exercise, double hourlyBmr)
{
    // For example, factor 3 and hourly 60 kcal give "name 亢進率3 180Kcal/時".
    return exercise.Name + " 亢進率" + foundation::NumberText(exercise.Factor) + " " +
           foundation::FormatNumber(exercise.Factor * hourlyBmr, "0") + "Kcal/時";
}

}  // namespace plan
