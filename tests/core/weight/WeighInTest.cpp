/*
 * Tests the weigh-in logic without a window. OpeningView and PickedDayView fill the three boxes
 * (time, weight, body fat) and the prompt according to where the shown day lies relative to today.
 * StepBox and AcceptsBoxCharacter handle keys, and SaveWeighIn writes the day record, several
 * settings and the timeline. The fixture fixes today at 2024-05-10 07:12 on a manual clock,
 * records dialogs and speech in fakes, counts redraws through the timeline's dispAllx hook and
 * counts celebrations through the environment's callback. Each test writes day files first and
 * loads the shown day into `day` before asking for a view or a save.
 */
#include "weight/WeighIn.h"

#include <gtest/gtest.h>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "foundation/Numbers.h"

using namespace weight;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

OleDate Today() { return DateFromYmd(2024, 5, 10); }
// Adds a time of day to a date; the date defaults to the fixed today.
OleDate at(int hour, int minute, OleDate day = Today()) { return day + foundation::TimeFromHms(hour, minute); }

class WeighInTest : public testing::Test {
protected:
    testsupport::TempFolder tmp;
    std::filesystem::path data = tmp / "data";
    foundation::Settings settings{tmp / "Nemlo.ini"};
    // 07:12 is the time the opening view offers for a new day.
    foundation::ManualClock clock{at(7, 12)};
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    testsupport::FakeStatusLine status;
    foundation::Log log{tmp / "log.txt", settings, clock, dialogs, &status};
    meals::DayRecord day;
    int redraws = 0;
    int celebrations = 0;
    // shownDate is the day a save goes to, and load() moves it; each dispAllx call counts one
    // redraw.
    analyzer::TimelineEnvironment timeline{.shownDate = Today(),
                                           .clock = clock,
                                           .profileBodyWeight = 55,
                                           .log = log,
                                           .dialogs = dialogs,
                                           .speech = speech,
                                           .status = &status,
                                           .saveShownDay = {},
                                           .dispAllx = [this] { ++redraws; },
                                           .processEvents = {},
                                           .closeDayFoodTray = {}};

    WeighInTest()
    {
        std::filesystem::create_directory(data);
        // A profile with 55 kg as its second field, the field SaveWeighIn replaces with the new
        // weight.
        settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
    }

    // The target is the weight the celebration check compares against. The save callback writes
    // `day` for the shown date through SaveDayRecord, and SaveWeighIn passes its outcome on as
    // result.record.
    WeighInEnvironment env(float target = 50)
    {
        return WeighInEnvironment{settings, timeline, target,
                                  [this] {
                                      meals::SaveEnvironment save{data,   clock,  timeline.shownDate, 55, dialogs,
                                                                  speech, {}};
                                      return meals::SaveDayRecord(timeline.shownDate, day, save);
                                  },
                                  [this] { ++celebrations; }};
    }

    void writeDay(OleDate date, const std::string& head)
    {
        // Writes a two-line day file whose first line is the head line the views and saves read.
        ASSERT_TRUE(foundation::WriteTextLines(data / meals::DayFileName(date), {head, "[Meal]"}));
    }
    void load(OleDate date)
    {
        timeline.shownDate = date;
        (void)meals::LoadDayRecord(date, data, day);
    }
    std::vector<std::string> head(OleDate date = Today())
    {
        // Gives an empty vector when the head cannot be read, so tests check for emptiness before
        // indexing.
        return meals::ReadHeadFields(data, date).value_or(std::vector<std::string>{});
    }
};

}  // namespace

TEST_F(WeighInTest, OpeningFillsTheBoxesByWhereTheDayLies)
{
    // A new day: the green prompt, the clock's time and yesterday's values.
    writeDay(Today() - 1, "0,64.2,1800,,,,,,,,,,0,06:30,,,,,,,25.3");
    load(Today());
    WeighInView view = OpeningView(day, Today(), clock.Now(), data);
    // A new day offers the clock's time, yesterday's weight and fat as written, and the green
    // one-time prompt.
    EXPECT_EQ(view, (WeighInView{{"07:12", "64.2", "25.3"}, std::string(kOncePrompt), kOncePromptColour}));

    // The first start ever: no yesterday.
    std::filesystem::remove(data / meals::DayFileName(Today() - 1));
    view = OpeningView(day, Today(), clock.Now(), data);
    // Without a file for yesterday the value boxes hold "0", not "0.0".
    EXPECT_EQ(view.Boxes, (std::array<std::string, 3>{"07:12", "0", "0"}));
    // Yesterday without values.
    writeDay(Today() - 1, "0,,1800");
    // A yesterday whose head line stops before the fat field also gives "0".
    EXPECT_EQ(OpeningView(day, Today(), clock.Now(), data).Boxes[kFatBox], "0");

    // Today already recorded: its own values.
    writeDay(Today(), "0,63.8,1800,,,,,,,,,,0,06:45,,,,,,,24");
    load(Today());
    view = OpeningView(day, Today(), clock.Now(), data);
    // A recorded today shows its own values with one decimal ("24" becomes "24.0") and an empty
    // black prompt.
    EXPECT_EQ(view, (WeighInView{{"06:45", "63.8", "24.0"}, "", foundation::kRgbBlack}));

    // An earlier day: its date as the prompt.
    writeDay(Today() - 2, "0,65,1800,,,,,,,,,,0,05:59");
    load(Today() - 2);
    view = OpeningView(day, Today() - 2, clock.Now(), data);
    // An earlier day is named by its date, and its missing fat shows as "0.0".
    EXPECT_EQ(view, (WeighInView{{"05:59", "65.0", "0.0"}, "2024/05/08", foundation::kRgbBlack}));

    // A day after today.
    load(Today() + 1);
    view = OpeningView(day, Today() + 1, clock.Now(), data);
    // A future day gets the unpadded time "0:0" and its own prompt.
    EXPECT_EQ(view, (WeighInView{{"0:0", "0.0", "0.0"}, std::string(kFuturePrompt), foundation::kRgbBlack}));
}

TEST_F(WeighInTest, PickingADayShowsItsValues)
{
    load(Today() - 3);  // no record
    // A picked day without a record pads its time to "00:00", unlike the "0:0" of a future day.
    EXPECT_EQ(PickedDayView(day, Today() - 3, Today()),
              (WeighInView{{"00:00", "0.0", "0.0"}, "2024/05/07", foundation::kRgbBlack}));
    writeDay(Today(), "0,63.8,1800,,,,,,,,,,0,06:45,,,,,,,24");
    load(Today());
    EXPECT_EQ(PickedDayView(day, Today(), Today()).Boxes[kTimeBox], "06:45");
    load(Today() + 30);
    EXPECT_EQ(PickedDayView(day, Today() + 30, Today()),
              (WeighInView{{"0:0", "0.0", "0.0"}, std::string(kFuturePickPrompt), foundation::kRgbBlack}));
}

TEST(WeighIn, BoxesStepAndFilterKeys)
{
    const struct {
        int box;
        const char* text;
        int direction;
        std::optional<std::string> expected;
    } cases[] = {
        {kTimeBox, "06:45", 1, "06:46"},   {kTimeBox, "23:59", 1, "00:00"}, {kTimeBox, "00:00", -1, "23:59"},
        {kTimeBox, "0:0", 1, "00:01"},     {kTimeBox, "6:05", -1, "06:04"}, {kTimeBox, "06:451", 1, std::nullopt},
        {kTimeBox, "24:00", 1, std::nullopt}, {kTimeBox, "0645", 1, std::nullopt}, {kTimeBox, "", 1, std::nullopt},
        {kWeightBox, "55.0", 1, "55.1"},   {kWeightBox, "55", -1, "54.9"},  {kWeightBox, "64.9", 1, "65.0"},
        {kFatBox, "0.0", -1, "0.0"},       {kFatBox, " 20 ", 1, "20.1"},    {kFatBox, "5.5.5", 1, std::nullopt},
        {kFatBox, "", 1, std::nullopt},    {kFatBox, ".", 1, std::nullopt},
    };
    // Time steps by one minute and wraps both ways at midnight, and unpadded parts come back
    // padded. Extra digits, hour 24, a missing colon or an empty box give nullopt. Weight and fat
    // step by 0.1 with one decimal, fat stops at 0.0, surrounding spaces are ignored, and a second
    // or lone dot gives nullopt.
    for (const auto& c : cases) EXPECT_EQ(StepBox(c.box, c.text, c.direction), c.expected) << c.text;

    // Only ASCII digits, the dot, backspace and Enter are let through; the colon, letters, minus,
    // space and a full-width digit are refused.
    for (char32_t c : {U'0', U'9', U'.', U'\b', U'\r'}) EXPECT_TRUE(AcceptsBoxCharacter(c));
    for (char32_t c : {U':', U'a', U'-', U' ', U'０'}) EXPECT_FALSE(AcceptsBoxCharacter(c));
}

TEST(WeighIn, ProfileKeepsNineFieldsWithTheNewWeight)
{
    // The result always has nine fields, each followed by a comma. An empty profile is padded with
    // empty fields, fields past the ninth are dropped, and only the second field changes.
    EXPECT_EQ(ProfileWithWeight("160,55,40,0,50,,3,0,2,", 54.5f), "160,54.5,40,0,50,,3,0,2,");
    EXPECT_EQ(ProfileWithWeight("", 60), ",60,,,,,,,,");
    EXPECT_EQ(ProfileWithWeight("1,2,3,4,5,6,7,8,9,10,11", 64.2f), "1,64.2,3,4,5,6,7,8,9,");
}

TEST(WeighIn, OpensAtStartOnlyForTodayWithoutWeight)
{
    meals::DayRecord day;
    // The dialog opens by itself only for today and only while the day has no weight.
    EXPECT_TRUE(OpensAtStart(day, Today(), Today()));
    EXPECT_FALSE(OpensAtStart(day, Today() - 1, Today()));
    day.DayWeight = 60;
    EXPECT_FALSE(OpensAtStart(day, Today(), Today()));
    // The target counts as reached at or below it, but a weight of 0 never counts.
    EXPECT_TRUE(ReachesTarget(50, 50));
    EXPECT_FALSE(ReachesTarget(50.1f, 50));
    EXPECT_FALSE(ReachesTarget(0, 50));
}

TEST_F(WeighInTest, SavingTodayWritesTheDaySettingsAndTimeline)
{
    load(Today());
    const WeighInResult result = SaveWeighIn(day, {"06:40", "64.2", "25.3"}, env());
    EXPECT_EQ(result.outcome, WeighInOutcome::Saved);
    EXPECT_EQ(result.record, meals::SaveOutcome::Written);
    EXPECT_FALSE(result.celebrated);
    EXPECT_EQ(celebrations, 0);
    // Exactly one redraw, and nothing spoken on a normal save.
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(speech.spoken.empty());

    const auto fields = head();
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields[meals::kHeadWeight], "64.2");
    EXPECT_EQ(fields[meals::kHeadWakeTime], "06:40");
    EXPECT_EQ(fields[meals::kHeadBodyFat], "25.3");
    // The wake-up setting holds the shown date and the time with an unpadded hour and seconds.
    EXPECT_EQ(settings.GetSysText("Wakeup"), "2024/05/10 6:40:00");
    EXPECT_EQ(settings.GetSysText("Wtnow"), "64.2");
    EXPECT_EQ(settings.GetSysText("Percent"), "25.3");
    // The profile and the timeline's profile weight both follow the new weight.
    EXPECT_EQ(settings.GetSysText("Profile"), "160,64.2,40,0,50,,3,0,2,");
    EXPECT_EQ(timeline.profileBodyWeight, 64.2f);
    // The timeline gets one point at the wake-up time, and the written record is no longer marked
    // dirty.
    ASSERT_EQ(day.Points.size(), 1u);
    EXPECT_DOUBLE_EQ(day.Points[0].Time, at(6, 40));
    EXPECT_DOUBLE_EQ(day.LatestTime, at(6, 40));
    EXPECT_FALSE(day.DayDirty);

    // Reloaded, the timeline starts at the wake-up time.
    meals::DayRecord again;
    ASSERT_TRUE(meals::LoadDayRecord(Today(), data, again));
    ASSERT_EQ(again.Points.size(), 1u);
    // Read back from the file the time is compared only to the minute.
    EXPECT_TRUE(foundation::SameMinute(again.Points[0].Time, at(6, 40)));
}

TEST_F(WeighInTest, RefusalsSaveNothing)
{
    // The first start ever: yesterday has no weight, so Enter twice is refused.
    load(Today());
    // "0" and an unreadable weight are both refused as no weight, and each refusal speaks the same
    // message once.
    EXPECT_EQ(SaveWeighIn(day, {"07:12", "0", "0"}, env()).outcome, WeighInOutcome::NoWeight);
    EXPECT_EQ(SaveWeighIn(day, {"07:12", "abc", "0"}, env()).outcome, WeighInOutcome::NoWeight);
    EXPECT_EQ(speech.spoken, (std::vector<std::string>{"体重が入力されていません", "体重が入力されていません"}));
    // A day after today: nothing at all.
    load(Today() + 1);
    // A future day is refused silently: the count of spoken messages stays at 2, no file is
    // written, the settings are untouched and nothing is redrawn.
    EXPECT_EQ(SaveWeighIn(day, {"0:0", "60.0", "20.0"}, env()).outcome, WeighInOutcome::FutureDay);
    EXPECT_EQ(speech.spoken.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_empty(data));
    EXPECT_EQ(settings.GetSysText("Wakeup"), "");
    EXPECT_EQ(settings.GetSysText("Profile"), "160,55,40,0,50,,3,0,2,");
    EXPECT_EQ(redraws, 0);
}

TEST_F(WeighInTest, TheTargetIsCelebratedOnlyToday)
{
    load(Today());
    // 50.0 against a target of 50 is reached on today, so the callback runs once.
    EXPECT_TRUE(SaveWeighIn(day, {"06:40", "50.0", "20.0"}, env(50)).celebrated);
    EXPECT_EQ(celebrations, 1);

    load(Today() - 1);
    // The past day is below the target but is saved without a celebration.
    const WeighInResult past = SaveWeighIn(day, {"06:10", "49.0", "19.0"}, env(50));
    EXPECT_EQ(past.outcome, WeighInOutcome::Saved);
    EXPECT_FALSE(past.celebrated);
    EXPECT_EQ(celebrations, 1);
    // Current weight and fat keep today's stored values, while the wake-up setting takes the past
    // day's date and time.
    EXPECT_EQ(settings.GetSysText("Wtnow"), "50");  // still today's
    EXPECT_EQ(settings.GetSysText("Percent"), "20");
    EXPECT_EQ(settings.GetSysText("Wakeup"), "2024/05/09 6:10:00");
    EXPECT_EQ(head(Today() - 1)[meals::kHeadWeight], "49.0");
}

TEST_F(WeighInTest, AnUnchangedOrUnreadableTimeKeepsTheWakeUpTime)
{
    writeDay(Today() - 1, "0,63.8,1800,,,,,,,,,,0,06:45,,,,,,,24");
    load(Today() - 1);
    const WeighInView view = OpeningView(day, Today() - 1, clock.Now(), data);
    // Saving the boxes exactly as the view filled them keeps the wake-up time at 06:45.
    ASSERT_EQ(SaveWeighIn(day, view.Boxes, env()).outcome, WeighInOutcome::Saved);
    EXPECT_EQ(head(Today() - 1)[meals::kHeadWakeTime], "06:45");
    // Digits typed after the minutes make no time: the old one stays.
    ASSERT_EQ(SaveWeighIn(day, {"06:4512", "63.5", "24"}, env()).outcome, WeighInOutcome::Saved);
    EXPECT_EQ(head(Today() - 1)[meals::kHeadWakeTime], "06:45");
    EXPECT_EQ(head(Today() - 1)[meals::kHeadWeight], "63.5");
}

TEST_F(WeighInTest, TheRecordsRefusalIsPassedOn)
{
    // Today with a wake-up hour before 3: the day record refuses, the rest is done.
    clock.Set(at(2, 30));
    load(Today());
    const WeighInResult result = SaveWeighIn(day, {"01:50", "60", "20"}, env());
    EXPECT_EQ(result.outcome, WeighInOutcome::Saved);
    EXPECT_EQ(result.record, meals::SaveOutcome::RefusedSmallHours);
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"0時から3時までは保存できません。"}));
    EXPECT_FALSE(std::filesystem::exists(data / meals::DayFileName(Today())));
    EXPECT_EQ(settings.GetSysText("Wtnow"), "60");
}
