/*
 * Reads and writes one day's record file, which is CP932 text split into lines. The first line
 * holds the head fields, followed by the sections "[Detroit]" (diary), "[Analyzer]" (timeline
 * points after a ";" caption line) and "[Meal]" (one line per slot). ReadDayRecord walks the lines
 * with a small state machine into a DayRecord. DayRecordLines builds the lines back after
 * recomputing the totals, and the field parsers here read what those writers produce.
 * SaveDayRecord runs its refusals in a fixed order, then writes atomically and clears the record's
 * dirty flag.
 */
#include "meals/DayRecordFile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "foundation/AtomicFile.h"
#include "foundation/Log.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "foundation/FileIo.h"
#include "foundation/Helpers.h"
#include "foundation/Numbers.h"
#include "foundation/Paths.h"

namespace meals {
namespace {

using catalogue::NutrientSet;
using foundation::OleDate;

// Bytes the CP932 conversion could not map arrive as this character; readable turns each one into
// "?".
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kFreeSlotLine = ",,,,,,,,,,,,,,,,,";     // 17 commas
constexpr std::string_view kAnalyzerColumns = "      ,摂取, Exw,糖質,筋肉,溢れ,Gene, Box,肝臓,運動";

using foundation::FieldList;

// A single-precision field, rounded to the nearest single. A number beyond
// the range of a single cannot be stored and reads as 0, as any other field
// that cannot be converted.
float singleOf(std::string_view text)
{
    // Halfway between the largest single and the next power of two: numbers
    // below it still round to the largest single.
    constexpr double kSingleLimit = 3.4028235677973366e38;
    double v = foundation::LeadingNumber(text);
    // A NaN also fails this test and reads as 0.
    if (!(std::fabs(v) < kSingleLimit)) return 0;
    // Values between FLT_MAX and the limit are clamped to the largest single rather than becoming
    // infinity.
    if (std::fabs(v) > FLT_MAX) return v > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(v);
}

// A 16-bit integer field: the nearest whole number (halves to even); 0 when it
// does not fit.
std::int16_t int16Of(std::string_view text)
{
    double v = foundation::RoundEven(foundation::LeadingNumber(text));
    // "2.5" rounds to 2, and "40000" is out of range and gives 0.
    if (v < INT16_MIN || v > INT16_MAX) return 0;
    return static_cast<std::int16_t>(v);
}

// Reads one or two digits at text[i] into `out`, moving i past them; the
// number of digits read.
int readUpToTwoDigits(std::string_view text, size_t& i, int& out)
{
    int digits = 0;
    out = 0;
    // At most two digits are taken, so "123" reads 12 and leaves i on the "3".
    while (i < text.size() && digits < 2 && text[i] >= '0' && text[i] <= '9') {
        out = out * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    return digits;
}

// Reads "h:mm" or "hh:mm"; false when the text is no time of day.
bool parseHourMinute(std::string_view text, int& hour, int& minute)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    auto number = [&](int& out) { return readUpToTwoDigits(text, i, out) > 0; };
    if (!number(hour)) return false;
    if (i >= text.size() || text[i] != ':') return false;
    ++i;
    if (!number(minute)) return false;
    // An hour above 23 or a minute above 59 is no time of day, so "24:00" fails.
    return hour <= 23 && minute <= 59;
}

// Head line field 13: the day's date with the hours and minutes of the
// field's first five characters and one second.
std::optional<OleDate> wakeTimeOf(std::string_view field, OleDate date)
{
    int hour = 0, minute = 0;
    if (!parseHourMinute(field.substr(0, 5), hour, minute)) return std::nullopt;
    foundation::CivilTime t = foundation::CivilOf(date);
    t.hour = hour;
    t.minute = minute;
    t.second = 1;
    return foundation::DateFromCivil(t);
}

// A point's time as the writer puts it: "yy/mm/dd hh:mm", the year standing
// for 2000 + yy.
std::optional<OleDate> pointTimeOf(std::string_view text)
{
    size_t i = 0;
    auto blanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    // A third digit makes the field no point time.
    auto number = [&](int& out) {
        // "24/03/05 07:30" reads year 24, that is 2024; "2024/03/05" fails at the year because a
        // third digit follows.
        return readUpToTwoDigits(text, i, out) > 0 && !(i < text.size() && text[i] >= '0' && text[i] <= '9');
    };
    auto separator = [&](char c) {
        if (i >= text.size() || text[i] != c) return false;
        ++i;
        return true;
    };
    int yy = 0, month = 0, day = 0;
    blanks();
    if (!number(yy) || !separator('/') || !number(month) || !separator('/') || !number(day)) return std::nullopt;
    // The date and the time must be separated by at least one blank.
    if (i >= text.size() || text[i] != ' ') return std::nullopt;
    blanks();
    int hour = 0, minute = 0;
    if (!number(hour) || !separator(':') || !number(minute)) return std::nullopt;
    blanks();
    // Only blanks may follow the minutes.
    if (i != text.size()) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59) return std::nullopt;
    foundation::CivilTime t{2000 + yy, month, day, hour, minute, 0};
    OleDate d = foundation::DateFromCivil(t);
    if (foundation::CivilOf(d).day != day) return std::nullopt;  // 24/02/30 and the like
    return d;
}

std::string rightAligned(std::string text, size_t width)
{
    // Pads on the left only; longer text is kept whole, not cut.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string withoutLineBreaks(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

std::string trimmedBlanks(std::string_view text)
{
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(' ');
    // Only spaces are trimmed, so " 150g " becomes "150g" while tabs would stay.
    return std::string(text.substr(b, e - b + 1));
}

// Text the file's bytes could not say becomes "?", as the writer would put it,
// so that what is read is also what is written.
std::string readable(std::string line)
{
    size_t at = 0;
    while ((at = line.find(kReplacementCharacter, at)) != std::string::npos) line.replace(at, kReplacementCharacter.size(), "?");
    return line;
}

void clearFileFields(DayRecord& r)
{
    r.DiaryText.clear();
    // Every slot goes back to a free FoodSlot. GlycogenCarry, DailyActivityKcal,
    // PendingExerciseText and DayDirty are not touched here and keep what the record held.
    r.Slots.fill(FoodSlot{});
    r.DayTotals = NutrientSet{};
    r.ExerciseTotal = 0;
    r.DayWeight = 0;
    r.WakeTime = 0;
    r.DayBodyFat = 0;
    r.HeadSpare = 0;
    r.DiaryMark = 0;
    r.Points.clear();
    r.LatestTime = 0;
}

void readHeadLine(std::string_view line, OleDate date, DayRecord& r)
{
    using namespace catalogue;
    FieldList f(line);
    r.DayWeight = singleOf(f[kHeadWeight]);
    // The head fields from energy through vitamin C sit side by side in nutrient order, starting
    // at kHeadEnergy.
    for (size_t i = 0; i <= kVitaminC; ++i) r.DayTotals[i] = singleOf(f[kHeadEnergy + i]);
    r.ExerciseTotal = singleOf(f[kHeadExercise]);
    // An unreadable wake field leaves WakeTime at 0 here; ReadDayRecord then replaces it with
    // DayOf(date).
    if (auto wake = wakeTimeOf(f[kHeadWakeTime], date)) r.WakeTime = *wake;
    r.DayTotals[kFibre] = singleOf(f[kHeadFibre]);
    r.DayTotals[kSalt] = singleOf(f[kHeadSalt]);
    r.DayTotals[kPotassium] = singleOf(f[kHeadPotassium]);
    r.DayTotals[kCholesterol] = singleOf(f[kHeadCholesterol]);
    r.DayTotals[kWater] = singleOf(f[kHeadWater]);
    r.HeadSpare = singleOf(f[kHeadSpare]);
    r.DayBodyFat = singleOf(f[kHeadBodyFat]);
    r.DiaryMark = singleOf(f[kHeadDiaryMark]);
    r.DayTotals[kPurine] = singleOf(f[kHeadPurine]);
}

AnalyzerPoint readPointLine(std::string_view line)
{
    FieldList f(line);
    AnalyzerPoint p;
    if (auto t = pointTimeOf(f[0])) p.Time = *t;
    p.Intake = singleOf(f[1]);
    p.Exw = singleOf(f[2]);
    p.NetCarbs = singleOf(f[3]);
    p.Muscle = singleOf(f[4]);
    p.Overflow = singleOf(f[5]);
    p.Gene = singleOf(f[6]);
    // Box is rounded and forced into 0 to 2, so "5" becomes 2 and "-1" becomes 0.
    p.Box = static_cast<std::int16_t>(std::clamp(foundation::RoundEven(foundation::LeadingNumber(f[7])), 0.0, 2.0));
    p.Liver = singleOf(f[8]);
    if (!f[9].empty()) {
        // The exercise text "name,minutes,kcal," spans fields 9 to 12, the last one empty after
        // its trailing comma. Joining them with commas gives back "walk,30,120," as it was
        // written.
        p.ExerciseText = std::string(f[9]) + "," + std::string(f[10]) + "," + std::string(f[11]) + "," +
                         std::string(f[12]);
    }
    return p;
}

FoodSlot readSlotLine(std::string_view line)
{
    FieldList f(line);
    FoodSlot s;
    // A free-slot line of commas gives an empty name, so the slot reads as free.
    s.FoodName = std::string(f[0]);
    s.Group = int16Of(f[1]);
    s.Amount = std::string(f[2]);
    // The nutrients follow the name, group and amount fields in index order.
    for (size_t i = 0; i < catalogue::kNutrientCount; ++i) s.Nutrients[i] = singleOf(f[3 + i]);
    return s;
}

}  // namespace

std::string DayFileName(OleDate date) { return foundation::FormatDate(date, "yyyymmdd") + ".txt"; }

std::filesystem::path DayFilePath(const std::filesystem::path& dataFolder, OleDate date)
{
    return foundation::ResolveNoCase(dataFolder, DayFileName(date));
}

std::string DayCaption(OleDate date) { return foundation::FormatDate(date, "yyyy/MM/dd"); }

void ReadDayRecord(const std::vector<std::string>& lines, OleDate date, DayRecord& record)
{
    clearFileFields(record);
    // The head is read only from the first line, if that line is not a section header. Any "[...]"
    // line switches state, and an unknown header skips lines up to the next known one.
    enum class State { Head, Diary, Timeline, Meal, Skip };
    State state = State::Head;
    int slot = 0;
    for (const std::string& raw : lines) {
        std::string line = readable(raw);
        if (!line.empty() && line[0] == '[') {
            if (line == "[Detroit]") state = State::Diary;
            else if (line == "[Analyzer]") state = State::Timeline;
            else if (line == "[Meal]") state = State::Meal;
            else state = State::Skip;
            continue;
        }
        switch (state) {
        case State::Head:
            readHeadLine(line, date, record);
            // After the head line, lines up to the next header are ignored.
            state = State::Skip;
            break;
        case State::Diary:
            // Diary lines are joined with nothing between them, so the text holds no line breaks.
            record.DiaryText += line;
            break;
        case State::Timeline:
            // Blank lines and the ";Ver..." caption line are not points.
            if (!line.empty() && line[0] != ';') record.Points.push_back(readPointLine(line));
            break;
        case State::Meal:
            // Only the first 48 slot lines count. Later ones are dropped, and slots with no line
            // stay free.
            if (slot < kSlotCount) record.Slots[static_cast<size_t>(slot++)] = readSlotLine(line);
            break;
        case State::Skip:
            break;
        }
    }
    // LatestTime takes the time of the last point in file order.
    if (!record.Points.empty()) record.LatestTime = record.Points.back().Time;
    // With no readable wake time, WakeTime takes DayOf(date) instead of staying 0.
    if (record.WakeTime == 0) record.WakeTime = foundation::DayOf(date);
    // A record just read counts as unchanged.
    record.DayDirty = false;
}

DayRecord ParseDayRecord(std::string_view bytes, OleDate date)
{
    DayRecord record;
    ReadDayRecord(foundation::SplitLines(foundation::Cp932ToUtf8(bytes)), date, record);
    return record;
}

DayFileRead ReadDayFile(OleDate date, const std::filesystem::path& dataFolder, DayRecord& record,
                        std::string* problem)
{
    const std::filesystem::path file = DayFilePath(dataFolder, date);
    const foundation::FileBytes bytes = foundation::ReadWholeFile(file);
    if (!bytes) {
        // A missing or unreadable file still clears the record, so fields from a previously loaded
        // day do not remain.
        clearFileFields(record);
        record.DayDirty = false;
        if (problem) *problem = bytes.ErrorText(file);
        // `problem` may be null; when it is given, it receives the error text for either kind of
        // failure.
        return bytes.status == foundation::ReadStatus::Missing ? DayFileRead::Missing : DayFileRead::Failed;
    }
    ReadDayRecord(foundation::SplitLines(foundation::Cp932ToUtf8(bytes.bytes)), date, record);
    return DayFileRead::Read;
}

bool LoadDayRecord(OleDate date, const std::filesystem::path& dataFolder, DayRecord& record)
{
    return ReadDayFile(date, dataFolder, record) == DayFileRead::Read;
}

std::optional<std::vector<std::string>> ReadHeadFields(const std::filesystem::path& dataFolder, OleDate date)
{
    auto lines = foundation::ReadTextLines(DayFilePath(dataFolder, date));
    if (!lines) return std::nullopt;
    std::vector<std::string> fields;
    // The head line is used only when the file's first line is non-empty and is not a section
    // header.
    if (!lines->empty() && !(*lines)[0].empty() && (*lines)[0][0] != '[') {
        std::string head = readable((*lines)[0]);
        FieldList f(head);
        for (size_t i = 0; i < f.size(); ++i) fields.emplace_back(f[i]);
    }
    // Padding to kHeadFieldCount lets callers index any head field even for a missing or short
    // head; a longer line keeps its extra fields.
    if (fields.size() < kHeadFieldCount) fields.resize(kHeadFieldCount);
    return fields;
}

std::string HeadLineText(const DayRecord& r)
{
    using namespace catalogue;
    using foundation::FormatSingle;
    std::vector<std::string> f(kHeadFieldCount);
    f[kHeadGlycogenCarry] = std::to_string(r.GlycogenCarry);
    f[kHeadWeight] = FormatSingle(r.DayWeight, "0.0");
    for (size_t i = 0; i <= kVitaminC; ++i) f[kHeadEnergy + i] = foundation::CellText(r.DayTotals[i], static_cast<int>(3 + i));
    f[kHeadExercise] = FormatSingle(r.ExerciseTotal, "0");
    // Written as "hh:mm"; wakeTimeOf reads it back from the field's first five characters.
    f[kHeadWakeTime] = foundation::FormatDate(r.WakeTime, "hh:mm");
    f[kHeadFibre] = FormatSingle(r.DayTotals[kFibre], "0");
    f[kHeadSalt] = FormatSingle(r.DayTotals[kSalt], "0.0");
    f[kHeadPotassium] = FormatSingle(r.DayTotals[kPotassium], "0");
    f[kHeadCholesterol] = FormatSingle(r.DayTotals[kCholesterol], "0");
    f[kHeadWater] = FormatSingle(r.DayTotals[kWater], "0");
    f[kHeadSpare] = FormatSingle(r.HeadSpare, "0.0");
    f[kHeadBodyFat] = FormatSingle(r.DayBodyFat, "0.0");
    // The diary mark is always written as "-", whatever DiaryMark was read as, and so are fields
    // 23 to 25.
    f[kHeadDiaryMark] = "-";
    f[kHeadPurine] = FormatSingle(r.DayTotals[kPurine], "0");
    f[23] = f[24] = f[25] = "-";
    f[kHeadDailyActivity] = std::to_string(r.DailyActivityKcal);
    std::string line;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i > 0) line += ',';
        line += f[i];
    }
    return line;
}

std::string BuildHeadLine(DayRecord& record)
{
    // The totals are recomputed from the points and slots, and stored in the record, before
    // writing, so the head line matches the sections below it.
    record.ExerciseTotal = ExerciseTotalOf(record.Points);
    record.DayTotals = SlotTotals(record);
    return HeadLineText(record);
}

std::string SlotLine(const FoodSlot& slot)
{
    using foundation::CellText;
    // 17 commas make 18 empty fields, which readSlotLine reads back as a free slot.
    if (slot.IsFree()) return std::string(kFreeSlotLine);
    const NutrientSet& n = slot.Nutrients;
    std::string line = slot.FoodName + ",";
    // The group is right-aligned to two characters, so 5 is written " 5". The amount follows ", "
    // and is trimmed here, so a blank kept from reading does not pile up on each save.
    line += rightAligned(std::to_string(slot.Group), 2) + ", ";
    line += trimmedBlanks(slot.Amount) + ",";
    // Energy is cut down to whole kcal, so 99.9 is written as " 99".
    line += rightAligned(foundation::FormatNumber(std::floor(static_cast<double>(n[catalogue::kEnergy])), "0"), 3) + ",";
    for (size_t i = catalogue::kProtein; i <= catalogue::kVitaminC; ++i)
        line += CellText(n[i], static_cast<int>(3 + i)) + ", ";
    // The portion's grams get a leading blank and a "g" suffix.
    line += " " + CellText(n[catalogue::kWeight], 13) + "g, ";
    for (size_t i = catalogue::kFibre; i <= catalogue::kCholesterol; ++i)
        line += CellText(n[i], static_cast<int>(3 + i)) + ", ";
    line += foundation::FormatSingle(n[catalogue::kWater], "0") + ",";
    line += foundation::FormatSingle(n[catalogue::kPurine], "0.0");
    return line;
}

std::string PointLine(const AnalyzerPoint& p)
{
    std::string line = foundation::FormatDate(p.Time, "yy/mm/dd hh:mm") + ",";
    auto put = [&line](std::string text) { line += rightAligned(std::move(text), 4) + ","; };
    // Each of these is written as a whole number right-aligned to four characters, so 5 becomes "
    // 5".
    for (float v : {p.Intake, p.Exw, p.NetCarbs, p.Muscle, p.Overflow, p.Gene}) put(foundation::FormatSingle(v, "0"));
    put(std::to_string(p.Box));
    put(foundation::FormatSingle(p.Liver, "0"));
    // The exercise text already ends with its own comma, so nothing is added after it.
    return line + p.ExerciseText;
}

std::string AnalyzerCaption(const ProgramVersion& v)
{
    // The three version numbers are run together: 1, 2 and 3 give ";Ver.123". The leading ";"
    // makes the reader skip this line.
    return ";Ver." + std::to_string(v.major) + std::to_string(v.minor) + std::to_string(v.revision) +
           std::string(kAnalyzerColumns);
}

std::vector<std::string> DayRecordLines(DayRecord& record, const ProgramVersion& version)
{
    std::vector<std::string> lines;
    lines.push_back(BuildHeadLine(record));
    // An empty diary gets no section; reading a file without that section leaves the diary empty,
    // so the result is the same.
    if (!record.DiaryText.empty()) {
        lines.emplace_back("[Detroit]");
        lines.push_back(withoutLineBreaks(record.DiaryText));
    }
    if (!record.Points.empty()) {
        lines.emplace_back("[Analyzer]");
        lines.push_back(AnalyzerCaption(version));
        // Points stamped before the wake-up minute are not written, so they are gone after the
        // next read.
        std::int64_t wake = foundation::MinuteStamp(record.WakeTime);
        for (const AnalyzerPoint& p : record.Points)
            if (foundation::MinuteStamp(p.Time) >= wake) lines.push_back(PointLine(p));
    }
    lines.emplace_back("[Meal]");
    // The meal section is always written with all 48 slots, free ones as comma lines, so slot
    // positions survive the round trip.
    for (const FoodSlot& slot : record.Slots) lines.push_back(SlotLine(slot));
    return lines;
}

std::string DayRecordBytes(DayRecord& record, const ProgramVersion& version)
{
    return foundation::Utf8ToCp932(foundation::JoinLinesCrLf(DayRecordLines(record, version)));
}

SaveOutcome SaveDayRecord(OleDate date, DayRecord& record, const SaveEnvironment& env)
{
    OleDate today = env.clock.Today();
    // The refusals run in this order, and each returns before anything is written: a future day, a
    // missing weight, a missing wake time, the small hours of today, then a date other than the
    // shown one.
    if (foundation::DayClass(date, today) > 0) {
        env.speech.SpeakText("明日以降は保存できません");
        return SaveOutcome::RefusedFutureDay;
    }
    if (record.DayWeight == 0) {
        // A missing weight is filled in from the profile, and the call returns without writing.
        record.DayWeight = env.profileBodyWeight;
        return SaveOutcome::WeightTakenFromProfile;
    }
    if (record.WakeTime == 0) {
        env.speech.SpeakText("起床時刻がないので保存できませんでした。");
        return SaveOutcome::RefusedNoWakeTime;
    }
    // This rule applies to today only, and it tests the hour of the wake time, not the clock: a
    // wake time before 3:00 is refused.
    if (foundation::SameDay(date, today) && foundation::CivilOf(record.WakeTime).hour < 3) {
        env.dialogs.Message("0時から3時までは保存できません。");
        return SaveOutcome::RefusedSmallHours;
    }
    if (!foundation::SameDay(date, env.shownDate)) {
        env.speech.SpeakText("日付の指定に誤りがあります。");
        return SaveOutcome::RefusedWrongDate;
    }
    std::string bytes = DayRecordBytes(record, env.version);
    const std::filesystem::path file = DayFilePath(env.dataFolder, date);
    if (const foundation::FileWrite written = foundation::WriteFileAtomically(file, bytes); !written) {
        if (env.log) env.log->WriteLog("食事記録が書けません: " + written.ErrorText(file));
        env.speech.SpeakText("食事記録が書けません");
        return SaveOutcome::WriteFailed;
    }
    // The pending exercise text and the dirty flag are cleared only after a successful write; a
    // failed write leaves both as they were.
    record.PendingExerciseText.clear();
    record.DayDirty = false;
    return SaveOutcome::Written;
}

}  // namespace meals
