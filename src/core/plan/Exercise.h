#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/OleDate.h"
#include "meals/DayRecord.h"

namespace plan {

// The exercises of the exercise window, read from "Exw.txt" in the program
// folder: CP932 lines "name,factor,description"; empty lines and lines that
// start with ";" are skipped. Exercise i is the i-th remaining line; the
// window shows exercises 0..15 as its 16 pictures.

inline constexpr std::string_view kExerciseFile = "Exw.txt";
constexpr int kExercisePictures = 16;
constexpr int kExerciseSlots = 10;       // booked exercises shown in the window
constexpr int kExerciseListLimit = 12;   // booked exercises counted in the total
constexpr double kMinutesPerDay = 1440;

struct Exercise {
    std::string Name;
    double Factor = 0;  // energy per hour as a multiple of the hourly basal metabolism
    std::string Description;
    int Line = 0;        // line number in the file, from 1
    bool Usable = true;  // has a name and a factor above 0
};

struct ExerciseTable {
    std::vector<Exercise> Exercises;
    // One text per line that names no exercise or has no factor above 0,
    // naming the file and the line ("Exw.txt 5行目: …"). Such a line still
    // counts as an exercise (so the later ones keep their pictures) but
    // cannot be chosen.
    std::vector<std::string> Problems;
};

// The table of the file's lines (UTF-8). The factor is the leading-number
// value of field 1.
ExerciseTable ParseExerciseTable(const std::vector<std::string>& lines);

// Reads the file; nullopt when it cannot be read.
std::optional<ExerciseTable> LoadExerciseTable(const std::filesystem::path& file);

// The message when the file cannot be read: its path followed by "が見つかりません。".
std::string MissingExerciseFileMessage(const std::filesystem::path& file);

// The index of the first exercise whose name equals `name` without regard to
// (ASCII) case, among the first `limit` exercises (all when limit < 0); -1
// when none.
int FindExercise(const ExerciseTable& table, std::string_view name, int limit = -1);

// The factor of the exercise of that name (case ignored); 0 when none.
double ExerciseFactor(const ExerciseTable& table, std::string_view name);

// kcal of an exercise: factor x hourly basal metabolism (kcal/h) x minutes /
// 60, to a whole number (halves to even).
double ExerciseEnergy(double factor, double hourlyBmr, double minutes);

// The duration of the minutes box: "" is 0; a text with "." is hours (1.5 ->
// 90); with "+" or ":" hours before and minutes after it (1:30 -> 90);
// otherwise minutes (the leading number).
double DurationMinutes(std::string_view text);

// A duration the window can book: nullopt when it is above 0 and at most a
// day, else the message that refuses it.
std::optional<std::string> DurationProblem(std::string_view text);

// One exercise booked in the day's timeline.
struct ExerciseEntry {
    foundation::OleDate Time = 0;  // the point's moment (the exercise's end)
    std::string Name;
    double Minutes = 0;  // whole
    double Kcal = 0;     // whole
    int Picture = -1;    // the exercise 0..15 of the same name (case ignored), -1 for none
    bool operator==(const ExerciseEntry&) const = default;
};

struct ExerciseList {
    std::vector<ExerciseEntry> Entries;  // at most kExerciseListLimit, in timeline order
    double Total = 0;                    // kcal, whole after each entry
    // The slot an exercise being entered goes to.
    int NextFreeSlot() const { return static_cast<int>(Entries.size()); }
};

// The booked exercises of the timeline: points whose exercise text's name
// (field 0) begins with the same two characters as some exercise's name
// (case ignored); minutes and kcal from fields 1 and 2. Listing stops after
// kExerciseListLimit entries. Points with other texts stay in the timeline
// but are not listed.
ExerciseList BuildExerciseList(const std::vector<meals::AnalyzerPoint>& points, const ExerciseTable& table);

// What booking an exercise needs.
struct BookingRequest {
    foundation::OleDate ShownDate = 0;  // the day the exercise belongs to
    foundation::OleDate WakeTime = 0;   // its wake-up moment; 0 = none
    std::string ClockText;              // "h:mm", when the exercise ended
    std::string MinutesText;            // the duration as typed
    std::string Name;                   // the chosen exercise; empty = none
    double Factor = 0;
    double HourlyBmr = 0;               // kcal per hour
};

struct BookingPlan {
    foundation::OleDate End = 0;  // the moment to book (whole minutes): after midnight it lies on the next day
    std::string Text;             // "name,minutes,kcal,"
    double Kcal = 0;
    // The clock box's new text when the exercise would start at or before
    // waking ("hh:mm" of the wake-up); empty when it stays.
    std::string ClockShown;
};

// Checks the request and computes the booking, or gives the message that
// refuses it: no clock "運動時刻が入力されていません。", no duration
// "時間(分)が入力されていません。", no exercise chosen, a clock that is no
// time, a duration that is not above 0 or longer than a day, a day without
// wake-up, or an end 24 hours or more after waking
// "起床時刻から24時間以上経過したので記録できません。".
struct BookingResult {
    std::optional<BookingPlan> Plan;
    std::string Message;
};
BookingResult PlanExerciseBooking(const BookingRequest& request);

// Removes the entry's exercise from the timeline: the point whose exercise
// name equals the entry's (exactly) at the same minute loses its exercise
// text and energy; the point itself, with any food, stays. False when no
// point matches.
bool DeleteExerciseEntry(meals::DayRecord& day, const ExerciseEntry& entry);

// Tooltips: of a booked slot "hh:mm name kcalKcal"; of exercise picture i
// "name 亢進率factor kcalKcal/時".
std::string EntryTooltip(const ExerciseEntry& entry);
std::string ExerciseTooltip(const Exercise& exercise, double hourlyBmr);

}  // namespace plan
