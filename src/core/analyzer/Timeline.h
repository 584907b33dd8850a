#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/OleDate.h"
#include "foundation/UserInterface.h"
#include "meals/DayRecord.h"

namespace analyzer {

// The energy timeline of the shown day: the points of DayRecord::Points, in
// time order, that say when the food on the meal sheets was eaten and when
// exercise was done. Food on the sheets that no point accounts for yet is
// pending; a booking puts it at a moment. Every moment lies at or after the
// day's WakeTime, and moments are compared in whole minutes.

// ---- Derived values -------------------------------------------------------

struct Pending {
    double Kcal = 0;      // energy of the slots minus the points' Intake, whole, never below 0
    double NetCarbs = 0;  // g, (carbohydrate − fibre) of the slots minus the points' NetCarbs, whole, never below 0
};

// The food on the sheets that the timeline does not hold yet, each rounded to
// a whole number (halves to the even neighbour). Food removed after booking
// makes the difference negative, which counts as 0.
Pending ComputePending(const meals::DayRecord& day);

// The meal (0 breakfast, 1 lunch, 2 dinner) of the last occupied slot; 0 when
// all slots are free.
int LatestBox(const meals::DayRecord& day);

// Recomputes day.ExerciseTotal, the sum of the points' positive Exw (kcal),
// and returns it.
float ComputeExerciseTotal(meals::DayRecord& day);

// The kcal of an exercise text "name,minutes,kcal,": the leading number of
// its third field; 0 for an empty text or one with fewer fields.
double ExerciseEnergyOf(std::string_view text);

// The moment without its seconds.
foundation::OleDate WithoutSeconds(foundation::OleDate t);

// ---- Bookings -------------------------------------------------------------

// What the bookings need besides the day. The hooks are the main window's;
// an empty hook is skipped.
struct TimelineEnvironment {
    foundation::OleDate shownDate = 0;  // the date of the shown day
    const foundation::Clock& clock;
    float profileBodyWeight = 0;        // kg, the profile's BodyWeight
    foundation::Log& log;
    foundation::Dialogs& dialogs;
    foundation::Speech& speech;
    foundation::StatusLine* status = nullptr;
    std::function<void()> saveShownDay;      // save the shown day (the program's one save path)
    std::function<void()> dispAllx;          // redraw the main window and its gadgets
    std::function<void()> processEvents;     // let pending window events run
    std::function<void()> closeDayFoodTray;  // close the day-food tray if it is open
};

// Adds the booking at moment t to the end of the timeline (the caller has
// checked that t is not before the last point). On an empty timeline it
// makes only the wake-up point (at WakeTime, all values 0), and the food
// stays pending. Otherwise it books the pending food and the pending
// exercise: merged into the last point (which moves to t) when the timeline
// has more than two points, the last one carries no exercise and t is at most
// 10 minutes after it; else as a new point. Clears PendingExerciseText.
void AppendPoint(meals::DayRecord& day, foundation::OleDate t);

// Books the pending food, or the pending exercise, at moment t:
// - no WakeTime: logs "InsertDA：起床時刻が記録されていません" and does nothing;
// - no DayWeight: takes the profile's weight; for today or an earlier day it
//   logs "gWtNowが記録されていなかったので gWt0を代入しました。" and books
//   nothing this time;
// - t = 0 books nothing; a t before the wake-up minute becomes WakeTime + 1 min;
// - with at most one point, or t at or after the last point's minute, the
//   booking is appended (AppendPoint); otherwise a point is inserted in time
//   order before the first later point, with the pending food (or the pending
//   exercise's kcal alone) and the Box of the point before it.
// Marks the day dirty whenever it books. A stage that fails is logged as
// "InsertDA：" and the stage name, and the next stage runs.
void InsertDA(meals::DayRecord& day, foundation::OleDate t, const TimelineEnvironment& env);

// Books an exercise that ended at `end`, described by `text` ("name,minutes,kcal,"):
// the pending food at its start (end − minutes, not before the wake-up), then
// the exercise at its end (not before the wake-up); then saves the shown day
// and redraws. A failing step logs "InsertExw" and the next step runs.
void InsertExw(meals::DayRecord& day, foundation::OleDate end, const std::string& text,
               const TimelineEnvironment& env);

// The space bar: books the pending food now, redraws and speaks "OK" — only
// when the shown day is today; on another day it speaks
// "現在時刻の入力は当日のみ有効です。" instead. Closes the day-food tray either way.
void RecordNow(meals::DayRecord& day, const TimelineEnvironment& env);

// A click in the glycogen graph's time strip: books the pending food at t
// (any shown day), redraws, closes the day-food tray and speaks "OK".
void RecordAt(meals::DayRecord& day, foundation::OleDate t, const TimelineEnvironment& env);

// Backspace: removes the last point after asking (Yes/No) when it carries an
// exercise text or an intake; a No keeps it. The only point left is reset to
// the empty wake-up point instead of being removed. Then recomputes the
// exercise total, saves the shown day, redraws and marks the day dirty.
// An empty timeline does nothing.
void RemoveLastPoint(meals::DayRecord& day, const TimelineEnvironment& env);

}  // namespace analyzer
