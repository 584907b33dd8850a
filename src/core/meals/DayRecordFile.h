#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/OleDate.h"
#include "foundation/UserInterface.h"
#include "meals/DayRecord.h"

namespace meals {

// The day record file: DataFolder/yyyymmdd.txt, CP932 text with CR LF.
//
//   head line        27 fields joined by ","
//   [Detroit]        only with a diary text: the text as one line
//   [Analyzer]       only with timeline points: a caption line, then one line
//                    per point at or after the wake-up minute
//   [Meal]           exactly 48 slot lines, slot 0 first
//
// Older files may hold "[Wt]", "[Data]", "[System]" or other sections; their
// lines are skipped.

// Positions of the head line's fields; the windows that read other days' head
// lines (weight graph, diary grid, calendar) use these numbers.
enum HeadField : int {
    kHeadGlycogenCarry = 0,
    kHeadWeight = 1,
    kHeadEnergy = 2,  // 2..11: energy, protein, fat, carbohydrate, calcium, iron, A, B1, B2, C
    kHeadVitaminC = 11,
    kHeadExercise = 12,
    kHeadWakeTime = 13,  // "hh:mm"
    kHeadFibre = 14,
    kHeadSalt = 15,
    kHeadPotassium = 16,
    kHeadCholesterol = 17,
    kHeadWater = 18,
    kHeadSpare = 19,
    kHeadBodyFat = 20,
    kHeadDiaryMark = 21,
    kHeadPurine = 22,
    kHeadDailyActivity = 26,
    kHeadFieldCount = 27,
};

// Major, minor and revision written into the timeline's caption line.
struct ProgramVersion {
    int major = 1;
    int minor = 0;
    int revision = 0;
};

// "yyyymmdd.txt" of the day of `date`.
std::string DayFileName(foundation::OleDate date);
// The day's record file in the data folder, an existing file found without
// regard to case.
std::filesystem::path DayFilePath(const std::filesystem::path& dataFolder, foundation::OleDate date);
// The main window's caption for a loaded day: "yyyy/MM/dd".
std::string DayCaption(foundation::OleDate date);

// ---- Reading -------------------------------------------------------------

// Fills `record` from the lines (UTF-8) of a day file of the day `date`,
// exactly as LoadDayRecord does once the file is open: the fields the file
// owns are cleared first, the timeline emptied, the head line, diary, points
// and up to 48 slot lines read, then LatestTime set from the last point,
// WakeTime defaulted to the day's midnight and DayDirty cleared.
// Never fails: missing fields read as empty, numbers by their leading number
// (0 when there is none or it does not fit the field's type), an invalid time
// leaves the value unset, unknown sections are skipped, meal lines past the
// 48th are ignored, and undecodable characters read as "?".
void ReadDayRecord(const std::vector<std::string>& lines, foundation::OleDate date, DayRecord& record);

// A fresh record read from the raw bytes (CP932) of a day file.
DayRecord ParseDayRecord(std::string_view bytes, foundation::OleDate date);

// How reading a day's file ended.
enum class DayFileRead {
    Read,     // the file was read whole
    Missing,  // there is no file for the day
    Failed,   // the file is there but could not be read whole, or is a folder
};

// Reads the day's file into `record`. When it is not Read, the record holds
// an empty day (no slots, no points, no diary, WakeTime and LatestTime 0),
// and `problem` (when given) says which file and what failed. After Failed
// the empty day must never be saved: the file still holds the real one.
// GlycogenCarry and DailyActivityKcal are never read: they stay as the
// caller set them.
DayFileRead ReadDayFile(foundation::OleDate date, const std::filesystem::path& dataFolder, DayRecord& record,
                        std::string* problem = nullptr);

// ReadDayFile, true when the file was read.
bool LoadDayRecord(foundation::OleDate date, const std::filesystem::path& dataFolder, DayRecord& record);

// The head line's fields of another day's file (split at ",", padded with
// empty fields to at least 27), for the windows that read other days directly.
// All fields are empty when the file has no head line; nullopt when the file
// cannot be read.
std::optional<std::vector<std::string>> ReadHeadFields(const std::filesystem::path& dataFolder,
                                                       foundation::OleDate date);

// ---- Writing -------------------------------------------------------------

// The head line of the record as it stands (UTF-8), without recomputing.
std::string HeadLineText(const DayRecord& record);
// Recomputes ExerciseTotal from the points and DayTotals from the slots, then
// returns the head line.
std::string BuildHeadLine(DayRecord& record);

// One "[Meal]" line: 17 commas for a free slot.
std::string SlotLine(const FoodSlot& slot);
// One "[Analyzer]" point line.
std::string PointLine(const AnalyzerPoint& point);
// The comment line that follows "[Analyzer]".
std::string AnalyzerCaption(const ProgramVersion& version);

// All lines of the file (UTF-8), after BuildHeadLine. Points before the wake-up
// minute are not written.
std::vector<std::string> DayRecordLines(DayRecord& record, const ProgramVersion& version);
// The same as the file's bytes: CP932, every line ended by CR LF.
std::string DayRecordBytes(DayRecord& record, const ProgramVersion& version);

// What SaveDayRecord needs besides the record.
struct SaveEnvironment {
    std::filesystem::path dataFolder;
    const foundation::Clock& clock;
    foundation::OleDate shownDate;  // the date of the shown day (ShownDay::ShownDate)
    float profileBodyWeight;        // kg, the profile's body weight
    foundation::Dialogs& dialogs;
    foundation::Speech& speech;
    ProgramVersion version;
    foundation::Log* log = nullptr;  // where a failed write is logged with its cause; may be null
};

enum class SaveOutcome {
    Written,
    RefusedFutureDay,       // spoken "明日以降は保存できません"
    WeightTakenFromProfile, // DayWeight was 0; nothing written this time
    RefusedNoWakeTime,      // spoken "起床時刻がないので保存できませんでした。"
    RefusedSmallHours,      // message "0時から3時までは保存できません。"
    RefusedWrongDate,       // spoken "日付の指定に誤りがあります。"
    WriteFailed,            // spoken "食事記録が書けません" (and logged with its cause)
    RefusedUnreadDay,       // the day's file could not be read: nothing is saved over it
};

// Writes the record as the file of `date`, after these refusals in this
// order: a day after today; a DayWeight of 0 (it becomes the profile's body
// weight); no WakeTime; today with a wake-up hour of 0, 1 or 2; a date other
// than the shown day. The file is replaced atomically: a refused or failed
// save leaves any old file untouched (and DayDirty set). On success
// PendingExerciseText and DayDirty are cleared.
SaveOutcome SaveDayRecord(foundation::OleDate date, DayRecord& record, const SaveEnvironment& environment);

}  // namespace meals
