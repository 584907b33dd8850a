/*
 * Keeps the day's timeline of analyzer points, where food and exercise not yet booked are turned
 * into points. The pending amounts are worked out from the slots minus what the points already
 * hold, and PendingExerciseText is used up and cleared by each booking. InsertDA chooses between
 * AppendPoint, which may merge into the last point, and an insert in time order. Each of its steps
 * runs through runStage, so a step that throws is logged and the rest still runs. InsertExw books
 * an exercise as two InsertDA calls, at its start and at its end. RecordNow and RecordAt are the
 * entry points that then run the display hooks, and RemoveLastPoint undoes the last booking.
 */
#include "analyzer/Timeline.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace analyzer {

using foundation::OleDate;
using meals::AnalyzerPoint;
using meals::DayRecord;

namespace {

// One minute as a fraction of a day.
constexpr double kMinute = 1.0 / 1440;

// Whole minutes are compared, so two moments within the same minute are never before each other.
bool before(OleDate a, OleDate b) { return foundation::MinuteStamp(a) < foundation::MinuteStamp(b); }

// Runs one stage of a booking. A stage that throws is logged under its name
// and the booking goes on with the next stage, so the timeline stays usable.
template <typename Stage>
void runStage(const TimelineEnvironment& env, const std::string& name, Stage&& stage)
{
    try {
        stage();
    } catch (const std::exception&) {
        // Only std::exception is caught, and only the stage name is logged.
        env.log.WriteLog(name);
    }
}

void call(const std::function<void()>& hook)
{
    // Hooks that are not set are skipped.
    if (hook) hook();
}

}  // namespace

// ---- Derived values -------------------------------------------------------

Pending ComputePending(const DayRecord& day)
{
    const catalogue::NutrientSet food = meals::SlotTotals(day);
    double booked = 0, bookedCarbs = 0;
    for (const AnalyzerPoint& p : day.Points) {
        booked += p.Intake;
        bookedCarbs += p.NetCarbs;
    }
    Pending pending;
    // For example, 1850.4 kcal in the slots with 1200 already booked gives 650. If more is booked
    // than the slots hold, the result is 0.
    pending.Kcal = std::max(0.0, foundation::RoundEven(food[catalogue::kEnergy] - booked));
    pending.NetCarbs = std::max(
        0.0, foundation::RoundEven(static_cast<double>(food[catalogue::kCarbohydrate]) - food[catalogue::kFibre] -
                                   bookedCarbs));
    return pending;
}

int LatestBox(const DayRecord& day)
{
    // Scans from the last slot, so the meal of the highest occupied slot wins; all slots free
    // gives 0.
    for (int n = meals::kSlotCount - 1; n >= 0; --n)
        if (!day.Slots[n].IsFree()) return meals::MealOfSlot(n);
    return 0;
}

float ComputeExerciseTotal(DayRecord& day)
{
    day.ExerciseTotal = meals::ExerciseTotalOf(day.Points);
    return day.ExerciseTotal;
}

// Only the leading number of field 2 counts.
double ExerciseEnergyOf(std::string_view text) { return foundation::LeadingNumber(foundation::FieldAt(text, 2)); }

OleDate WithoutSeconds(OleDate t) { return static_cast<double>(foundation::MinuteStamp(t)) / 1440; }

// ---- Bookings -------------------------------------------------------------

void AppendPoint(DayRecord& day, OleDate t)
{
    const Pending pending = ComputePending(day);
    const auto box = static_cast<std::int16_t>(LatestBox(day));
    const double exercise = ExerciseEnergyOf(day.PendingExerciseText);

    // The pending food is not lost, because Pending is derived again from the slots at the next
    // booking.
    if (day.Points.empty()) {
        // The wake-up point alone; the food stays pending for the next booking.
        AnalyzerPoint wake;
        wake.Time = WithoutSeconds(day.WakeTime);
        day.Points.push_back(wake);
    } else {
        AnalyzerPoint& last = day.Points.back();
        // A merge needs more than two points, so the wake-up point and the first booking are never
        // merged into. For example, a last point at 12:05 and t 12:14 (9 minutes apart) merge, and
        // the point moves to 12:14.
        const bool merge = day.Points.size() > 2 && last.ExerciseText.empty() &&
                           foundation::MinuteStamp(t) - foundation::MinuteStamp(last.Time) <= 10;
        if (merge) {
            last.Time = WithoutSeconds(t);
            last.Intake += static_cast<float>(pending.Kcal);
            last.Exw += static_cast<float>(exercise);
            last.NetCarbs += static_cast<float>(pending.NetCarbs);
            last.ExerciseText = day.PendingExerciseText;
            last.Box = box;
        } else {
            AnalyzerPoint p;
            p.Time = WithoutSeconds(t);
            p.Intake = static_cast<float>(pending.Kcal);
            p.Exw = static_cast<float>(exercise);
            p.NetCarbs = static_cast<float>(pending.NetCarbs);
            p.ExerciseText = day.PendingExerciseText;
            p.Box = box;
            day.Points.push_back(std::move(p));
        }
    }
    // The exercise text is used up by this booking even when it was merged.
    day.PendingExerciseText.clear();
}

void InsertDA(DayRecord& day, OleDate t, const TimelineEnvironment& env)
{
    const std::string name = "InsertDA：";

    bool stop = false;
    runStage(env, name + "_Initial", [&] {
        // A day without a wake time is logged and nothing is booked.
        if (day.WakeTime == 0) {
            env.log.WriteLog("InsertDA：起床時刻が記録されていません");
            stop = true;
            return;
        }
        bool laterDay = false;
        if (day.DayWeight == 0) {
            day.DayWeight = env.profileBodyWeight;
            // The weight is filled in first. When DaysBetween(today, shownDate) is 0 or less, the
            // booking stops there; otherwise it goes on as a later day, even with t 0.
            if (foundation::DaysBetween(env.clock.Today(), env.shownDate) <= 0) {
                env.log.WriteLog("gWtNowが記録されていなかったので gWt0を代入しました。");
                stop = true;
                return;
            }
            laterDay = true;
        }
        if (!laterDay && t == 0) {
            stop = true;
            return;
        }
        // A time before waking is moved to one minute after the wake time.
        if (before(t, day.WakeTime)) t = day.WakeTime + kMinute;
        day.DayDirty = true;
    });
    if (stop) return;

    runStage(env, name + "_Append振り分け", [&] {
        // With only the wake-up point or none, the booking is always appended.
        if (day.Points.size() <= 1) {
            AppendPoint(day, t);
            stop = true;
            return;
        }
        OleDate last = day.Points.back().Time;
        if (before(last, day.WakeTime)) last = day.WakeTime + kMinute;
        // A time at or after the last point, in whole minutes, is appended and may be merged.
        if (!before(t, last)) {
            AppendPoint(day, t);
            stop = true;
        }
    });
    if (stop) return;

    // t lies before the last point: a point of its own, in time order.
    AnalyzerPoint point;
    // The inserted point holds either the pending exercise energy (rounded) or the pending food,
    // never both; with exercise pending, the food stays pending.
    runStage(env, name + "_挿入前処理", [&] {
        if (!day.PendingExerciseText.empty()) {
            point.Exw = static_cast<float>(foundation::RoundEven(ExerciseEnergyOf(day.PendingExerciseText)));
        } else {
            const Pending pending = ComputePending(day);
            point.Intake = static_cast<float>(pending.Kcal);
            point.NetCarbs = static_cast<float>(pending.NetCarbs);
        }
    });

    // If the search stage throws, at stays at the end and the point is appended.
    std::size_t at = day.Points.size();
    runStage(env, name + "_検索", [&] {
        // The point goes before the first strictly later point, so points in the same minute keep
        // the new one after them.
        auto later = std::find_if(day.Points.begin(), day.Points.end(),
                                  [&](const AnalyzerPoint& p) { return before(t, p.Time); });
        at = static_cast<std::size_t>(later - day.Points.begin());
    });

    runStage(env, name + "_挿入", [&] {
        point.Time = WithoutSeconds(t);
        point.ExerciseText = day.PendingExerciseText;
        if (at < day.Points.size()) {
            // Gene and Liver are copied from the point it is inserted before.
            point.Gene = day.Points[at].Gene;
            point.Liver = day.Points[at].Liver;
        }
        if (at > 0) point.Box = day.Points[at - 1].Box;
        else if (!day.Points.empty()) point.Box = day.Points[0].Box;
        day.Points.insert(day.Points.begin() + static_cast<std::ptrdiff_t>(at), std::move(point));
    });
    // The text is cleared even when a stage above threw.
    day.PendingExerciseText.clear();
}

void InsertExw(DayRecord& day, OleDate end, const std::string& text, const TimelineEnvironment& env)
{
    const std::string name = "InsertExw";
    OleDate start = end;
    runStage(env, name, [&] {
        // For example, an end of 18:30 and 45 in field 1 give a start of 17:45.
        const double minutes = foundation::RoundEven(foundation::LeadingNumber(foundation::FieldAt(text, 1)));
        start = end - minutes * kMinute;
    });
    runStage(env, name, [&] {
        if (before(start, day.WakeTime)) start = day.WakeTime + kMinute;
    });
    runStage(env, name, [&] {
        // The food eaten before the exercise is booked at its start.
        day.PendingExerciseText.clear();
        InsertDA(day, start, env);
    });
    runStage(env, name, [&] {
        if (before(end, day.WakeTime)) end = day.WakeTime + kMinute;
    });
    runStage(env, name, [&] {
        // With the text pending, an inserted end point takes only the exercise energy.
        day.PendingExerciseText = text;
        day.LatestTime = end;
        InsertDA(day, end, env);
    });
    runStage(env, name, [&] {
        // Every stage logs under the same name, so a failure cannot be traced to one stage.
        call(env.saveShownDay);
        call(env.dispAllx);
    });
}

void RecordNow(DayRecord& day, const TimelineEnvironment& env)
{
    const OleDate now = env.clock.Now();
    // Only the shown day that is today can be booked "now"; on any other day, only the spoken
    // message is given.
    if (!foundation::SameDay(env.shownDate, now)) {
        env.speech.SpeakText("現在時刻の入力は当日のみ有効です。");
    } else {
        day.LatestTime = now;
        InsertDA(day, now, env);
        call(env.dispAllx);
        call(env.processEvents);
        env.speech.SpeakText("OK");
    }
    // The tray is closed in both cases.
    call(env.closeDayFoodTray);
}

void RecordAt(DayRecord& day, OleDate t, const TimelineEnvironment& env)
{
    // Unlike RecordNow, any moment is accepted here; InsertDA still moves one before waking.
    day.LatestTime = t;
    InsertDA(day, t, env);
    call(env.dispAllx);
    call(env.processEvents);
    call(env.closeDayFoodTray);
    env.speech.SpeakText("OK");
}

void RemoveLastPoint(DayRecord& day, const TimelineEnvironment& env)
{
    if (day.Points.empty()) return;

    const AnalyzerPoint& last = day.Points.back();
    std::string question;
    // Only an exercise point or a point with intake is asked about; any other last point is
    // removed without asking.
    if (!last.ExerciseText.empty())
        question = foundation::FormatDate(last.Time, "hh:mm ") + last.ExerciseText + " 運動記事を削除してよろしいですか？";
    else if (last.Intake > 0)
        question = foundation::FormatDate(last.Time, "hh:mm ") + foundation::SingleText(last.Intake) +
                   "Kcal 食品データを削除してよろしいですか？";
    if (!question.empty() && !env.dialogs.AskYesNo(question)) return;

    // The only point left is reset to the wake time rather than removed.
    if (day.Points.size() == 1) {
        // The wake-up point stays: it is emptied instead.
        if (env.status) env.status->SetStatus("起床時刻", foundation::kRgbGreen);
        AnalyzerPoint& wake = day.Points.front();
        wake.Time = WithoutSeconds(day.WakeTime);
        wake.Intake = wake.Exw = wake.NetCarbs = wake.Overflow = 0;
        wake.ExerciseText.clear();
        wake.Box = 0;
        day.LatestTime = day.WakeTime;
    } else {
        day.Points.pop_back();
        // LatestTime follows the new last point.
        day.LatestTime = day.Points.back().Time;
    }
    // The total is computed again because the removed point may have held exercise.
    ComputeExerciseTotal(day);
    call(env.saveShownDay);
    call(env.dispAllx);
    day.DayDirty = true;
}

}  // namespace analyzer
