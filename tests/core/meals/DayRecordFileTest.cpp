/*
 * Tests how a day's food record is read from and written to its dated text file. LoadDayRecord
 * finds the file named after the date in a folder, clears the record and fills it; ParseDayRecord
 * does the same from bytes already in memory. DayRecordBytes and DayRecordLines write the whole
 * file, and SlotLine, PointLine, HeadLineText, BuildHeadLine and AnalyzerCaption write its pieces,
 * each compared with exact strings. The sample files sit in one folder per case under the test
 * data root, each named 20240501.txt. Every malformed sample is read, checked, and then its raw
 * bytes must pass CheckDayRecordRoundTrip.
 */
#include "meals/DayRecordFile.h"

#include <cfloat>
#include <functional>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/OleDate.h"
#include "meals/fuzz/DayRecordRoundTrip.h"

using namespace meals;
using catalogue::NutrientSet;
using foundation::DateFromCivil;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

// Dates are built when a test runs, not while statics are initialised.
OleDate may1() { return DateFromYmd(2024, 5, 1); }
// The root folder of the sample files, given at build time. A case name passed to loaded() is a
// subfolder of it.
const std::filesystem::path kData = NEMLO_TEST_DATA;

// Seconds default to 0. Wake-up times come back one second past the minute, so those checks use
// at(h, m, 1).
OleDate at(int hour, int minute, int second = 0) { return DateFromCivil({2024, 5, 1, hour, minute, second}); }

// The start of `text` as long as `expected`, so a mismatch prints both.
std::string prefix(const std::string& text, std::string_view expected) { return text.substr(0, expected.size()); }

// A file that cannot be read gives a visible marker rather than an empty string, so a comparison
// still fails and shows why.
std::string bytesOf(const std::filesystem::path& file) { return foundation::ReadFileBytes(file).value_or("<missing>"); }

// A failed load is a non-fatal failure tagged with the case name, and the record is still returned
// so the later checks report too.
DayRecord loaded(const std::string& dataCase)
{
    DayRecord record;
    EXPECT_TRUE(LoadDayRecord(may1(), kData / dataCase, record)) << dataCase;
    return record;
}

// The values fill Nutrients from index 0 in list order, and the entries after them keep their
// defaults. The group is narrowed to 16 bits, as the slot stores it.
FoodSlot food(std::string name, int group, std::string amount, std::initializer_list<float> values)
{
    FoodSlot s;
    s.FoodName = std::move(name);
    s.Group = static_cast<std::int16_t>(group);
    s.Amount = std::move(amount);
    size_t i = 0;
    for (float v : values) s.Nutrients[i++] = v;
    return s;
}

}  // namespace

// ---- Names ----------------------------------------------------------------

TEST(DayRecordFile, IsNamedAfterTheDay)
{
    // Only the date part names the file, so 07:30 leaves no trace in it.
    EXPECT_EQ(DayFileName(DateFromCivil({2024, 1, 5, 7, 30, 0})), "20240105.txt");
    EXPECT_EQ(DayCaption(may1()), "2024/05/01");
}

TEST(DayRecordFile, FindsAFileWhoseNameDiffersInCase)
{
    testsupport::TempFolder tmp;
    // The extension is upper case on disk, so the loader must match the name without regard to
    // case.
    EXPECT_TRUE(foundation::WriteFileAtomically(tmp / "20240501.TXT", "0,61.0\r\n"));
    DayRecord record;
    ASSERT_TRUE(LoadDayRecord(may1(), tmp.path(), record));
    EXPECT_FLOAT_EQ(record.DayWeight, 61.0f);
}

// ---- Round trip -----------------------------------------------------------

TEST(DayRecordFile, FullDayRoundTripsByteForByte)
{
    auto file = kData / "full_day_round_trips_byte_for_byte" / "20240501.txt";
    DayRecord record = loaded("full_day_round_trips_byte_for_byte");
    // Head fields 0 and 26 are not read: they hold the current glycogen carry
    // and the plan's daily activity.
    record.GlycogenCarry = 62;
    record.DailyActivityKcal = 523;
    // The version {1, 0, 0} is what the timeline caption of the sample file carries.
    EXPECT_EQ(DayRecordBytes(record, {1, 0, 0}), bytesOf(file));
}

TEST(DayRecordFile, ReadsEveryPartOfAFullDay)
{
    DayRecord r = loaded("full_day_round_trips_byte_for_byte");
    EXPECT_FLOAT_EQ(r.DayWeight, 65.4f);
    EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kEnergy], 1078);
    EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kVitaminB1], 0.39f);
    EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kFibre], 7);
    EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kPurine], 214);
    EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kWeight], 0);  // not in the head line
    EXPECT_FLOAT_EQ(r.ExerciseTotal, 120);
    EXPECT_DOUBLE_EQ(r.WakeTime, at(7, 0, 1));  // the minute and one second
    EXPECT_FLOAT_EQ(r.HeadSpare, 1.5f);
    EXPECT_FLOAT_EQ(r.DayBodyFat, 22.3f);
    EXPECT_FLOAT_EQ(r.DiaryMark, 0);  // "-"
    // Field 0 is not read, so the carry stays at the value of a cleared record.
    EXPECT_EQ(r.GlycogenCarry, 0);
    EXPECT_EQ(r.DiaryText, "朝は散歩、夜は早めに寝た。");

    // The timeline of the sample has five points. The last one sets LatestTime, checked below.
    ASSERT_EQ(r.Points.size(), 5u);
    EXPECT_DOUBLE_EQ(r.Points[1].Time, at(7, 40));
    EXPECT_FLOAT_EQ(r.Points[1].Intake, 230);
    EXPECT_FLOAT_EQ(r.Points[1].NetCarbs, 38);
    EXPECT_EQ(r.Points[2].ExerciseText, "散歩,30,120,");
    EXPECT_FLOAT_EQ(r.Points[2].Exw, 120);
    EXPECT_EQ(r.Points[3].Box, 1);
    EXPECT_FLOAT_EQ(r.Points[4].Overflow, -2);
    EXPECT_FLOAT_EQ(r.Points[4].Gene, 12345);
    EXPECT_FLOAT_EQ(r.Points[4].Liver, 1234);
    EXPECT_DOUBLE_EQ(r.LatestTime, at(19, 10));

    const FoodSlot& rice = r.Slots[0];
    EXPECT_EQ(rice.FoodName, "ご飯");
    EXPECT_EQ(rice.Group, 9);
    EXPECT_EQ(rice.Amount, " 1");  // the blank after ", " stays
    EXPECT_FLOAT_EQ(rice.Nutrients[catalogue::kWeight], 47.6f);  // "  47.6g"
    EXPECT_FLOAT_EQ(rice.Nutrients[catalogue::kPurine], 17.1f);
    EXPECT_EQ(r.Slots[2].Amount, " 150g");
    // A negative amount is kept as text, leading blank and all.
    EXPECT_EQ(r.Slots[17].Amount, " -15");
    EXPECT_EQ(r.Slots[16].Group, 13);
    // Slot 3 has an all-empty meal line, so it reads as free.
    EXPECT_TRUE(r.Slots[3].IsFree());
    EXPECT_EQ(r.Slots[32].FoodName, "焼き魚");
    // A freshly loaded day counts as unchanged.
    EXPECT_FALSE(r.DayDirty);
}

TEST(DayRecordFile, HeadLineRewrittenByDiaryGridReadsLikeOwn)
{
    // A second sample in another layout must read to the same values, part by part, as the
    // own-layout file.
    DayRecord own = loaded("full_day_round_trips_byte_for_byte");
    DayRecord grid = loaded("diary_grid_rewrite_reads_like_own");
    EXPECT_EQ(grid.DayWeight, own.DayWeight);
    EXPECT_EQ(grid.DayTotals, own.DayTotals);
    EXPECT_EQ(grid.WakeTime, own.WakeTime);
    EXPECT_EQ(grid.DiaryText, own.DiaryText);
    EXPECT_EQ(grid.Points, own.Points);
    EXPECT_EQ(grid.Slots, own.Slots);
}

TEST(DayRecordFile, SavingADiaryGridFileGivesTheOwnLayout)
{
    // Fields 21 and 23 to 25 become "-", the old sections go, the diary moves
    // after the head line; fields 0 and 26 take the current values.
    DayRecord grid = loaded("diary_grid_rewrite_reads_like_own");
    grid.GlycogenCarry = 62;
    grid.DailyActivityKcal = 523;
    // The other layout saved again must give exactly the own-layout sample's bytes.
    EXPECT_EQ(DayRecordBytes(grid, {1, 0, 0}),
              bytesOf(kData / "full_day_round_trips_byte_for_byte" / "20240501.txt"));
}

// ---- Bad input --------------------------------------------------------------

struct BadInputCase {
    // The subfolder under the test data root that holds the malformed 20240501.txt. It also names
    // the test instance.
    const char* folder;
    // The expectations run on the record loaded from that folder.
    std::function<void(const DayRecord&)> check;
};

class DayRecordBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(DayRecordBadInput, ReadsByTheRulesAndSurvivesWritingAndReadingAgain)
{
    const BadInputCase& c = GetParam();
    DayRecord record = loaded(c.folder);
    c.check(record);
    // The raw bytes are written and read again through CheckDayRecordRoundTrip, and any non-empty
    // answer fails the case.
    EXPECT_EQ(CheckDayRecordRoundTrip(bytesOf(kData / c.folder / "20240501.txt")), "");
}

// Each case names what the malformed file does and what reading it must give. The order of the
// entries does not matter.
const BadInputCase kBadInput[] = {
    {"truncated_head_and_slot_read_what_is_there",
     [](const DayRecord& r) {
         EXPECT_FLOAT_EQ(r.DayWeight, 58.2f);
         EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kEnergy], 1500);
         EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kProtein], 40);
         // The head line is cut before the fat field, so the field reads as 0.
         EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kFat], 0);
         EXPECT_DOUBLE_EQ(r.WakeTime, may1());  // no wake-up field: midnight
         EXPECT_EQ(r.Slots[0].FoodName, "パン");
         EXPECT_FLOAT_EQ(r.Slots[0].Nutrients[catalogue::kEnergy], 80);
         EXPECT_FLOAT_EQ(r.Slots[0].Nutrients[catalogue::kProtein], 2.8f);
         // The slot line is cut short too, and purine, near its end, reads as 0.
         EXPECT_FLOAT_EQ(r.Slots[0].Nutrients[catalogue::kPurine], 0);
         EXPECT_TRUE(r.Slots[1].IsFree());
     }},
    {"cut_inside_a_character_reads_as_question_mark",
     [](const DayRecord& r) {
         // A multi-byte character cut off at the end of the file turns into a single question
         // mark.
         EXPECT_EQ(r.DiaryText, "日記?");
         // The wake-up time still reads, so the damage stays in the diary.
         EXPECT_DOUBLE_EQ(r.WakeTime, at(6, 30, 1));
     }},
    {"invalid_cp932_reads_as_question_marks",
     [](const DayRecord& r) {
         EXPECT_EQ(r.DiaryText, "good?day?");
         EXPECT_EQ(r.Slots[0].FoodName, "??あ");
         EXPECT_EQ(r.Slots[0].Group, 9);
         EXPECT_EQ(r.Slots[1].FoodName, "ab?");  // the comma after the lead byte still splits
         EXPECT_EQ(r.Slots[1].Group, 4);
         EXPECT_EQ(r.Slots[1].Amount, " 0.5");
     }},
    {"missing_fields_read_as_empty",
     [](const DayRecord& r) {
         EXPECT_FLOAT_EQ(r.DayWeight, 61.5f);
         // The wake-up time reads even though later head fields are missing.
         EXPECT_DOUBLE_EQ(r.WakeTime, at(7, 15, 1));
         EXPECT_FLOAT_EQ(r.HeadSpare, 0);
         ASSERT_EQ(r.Points.size(), 3u);  // the empty line is skipped
         EXPECT_EQ(r.Points[0].ExerciseText, "");
         EXPECT_EQ(r.Points[0].Box, 2);  // 5 clamped
         EXPECT_EQ(r.Points[1].Box, 0);  // -1 clamped
         EXPECT_FLOAT_EQ(r.Points[1].Gene, 6);
         // A field left out of a point line reads as 0, and Gene in the same line still reads.
         EXPECT_FLOAT_EQ(r.Points[1].Liver, 0);
         EXPECT_DOUBLE_EQ(r.Points[2].Time, at(8, 30));
         EXPECT_FLOAT_EQ(r.Points[2].Intake, 0);
         EXPECT_EQ(r.Slots[0].FoodName, "卵");
         // A meal line with only a name gives an empty amount and all-zero nutrients.
         EXPECT_EQ(r.Slots[0].Amount, "");
         EXPECT_EQ(r.Slots[0].Nutrients, NutrientSet{});
         EXPECT_TRUE(r.Slots[1].IsFree());  // an empty meal line is a free slot
         EXPECT_FLOAT_EQ(r.Slots[2].Nutrients[catalogue::kEnergy], 62);
     }},
    {"extra_fields_are_ignored",
     [](const DayRecord& r) {
         EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kPurine], 150);
         // DiaryMark takes the number the file gives, and the surplus fields after it change
         // nothing.
         EXPECT_FLOAT_EQ(r.DiaryMark, 3);
         EXPECT_FLOAT_EQ(r.DayBodyFat, 25);
         ASSERT_EQ(r.Points.size(), 1u);
         // The exercise text keeps its trailing comma, and surplus fields do not join it.
         EXPECT_EQ(r.Points[0].ExerciseText, "水泳,30,150,");
         EXPECT_FLOAT_EQ(r.Slots[0].Nutrients[catalogue::kPurine], 90);
     }},
    {"unknown_sections_are_skipped",
     [](const DayRecord& r) {
         EXPECT_EQ(r.Slots[0].FoodName, "本物");
         EXPECT_FLOAT_EQ(r.Slots[0].Nutrients[catalogue::kWeight], 40);
         // Only slot 0 is filled, so every meal line outside the known sections was ignored.
         for (int n = 1; n < kSlotCount; ++n) EXPECT_TRUE(r.Slots[static_cast<size_t>(n)].IsFree()) << n;
         EXPECT_EQ(r.DiaryText, "");
     }},
    {"more_than_48_meal_lines_reads_48",
     [](const DayRecord& r) {
         EXPECT_EQ(r.Slots[47].FoodName, "最後");
         // Slots 0 to 46 are free and slot 47 holds the food the file names last.
         for (int n = 0; n < 47; ++n) EXPECT_TRUE(r.Slots[static_cast<size_t>(n)].IsFree()) << n;
     }},
    {"no_head_line_keeps_cleared_values",
     [](const DayRecord& r) {
         EXPECT_FLOAT_EQ(r.DayWeight, 0);
         EXPECT_DOUBLE_EQ(r.WakeTime, may1());
         EXPECT_EQ(r.Slots[0].FoodName, "パン");
     }},
    {"invalid_times_are_left_unset",
     [](const DayRecord& r) {
         EXPECT_DOUBLE_EQ(r.WakeTime, may1());  // 25:00 is no time
         ASSERT_EQ(r.Points.size(), 3u);
         EXPECT_DOUBLE_EQ(r.Points[0].Time, 0);  // 24/02/30
         EXPECT_DOUBLE_EQ(r.Points[1].Time, 0);
         EXPECT_DOUBLE_EQ(r.Points[2].Time, at(7, 5));
     }},
    {"empty_file_reads_as_empty_day",
     [](const DayRecord& r) {
         EXPECT_DOUBLE_EQ(r.WakeTime, may1());
         EXPECT_TRUE(r.Points.empty());
         for (const FoodSlot& s : r.Slots) EXPECT_TRUE(s.IsFree());
     }},
    {"lone_line_ends_split_lines",
     [](const DayRecord& r) {
         EXPECT_DOUBLE_EQ(r.WakeTime, at(6, 30, 1));
         EXPECT_EQ(r.Slots[0].FoodName, "パン");
     }},
    {"numbers_out_of_range_read_as_zero",
     [](const DayRecord& r) {
         EXPECT_FLOAT_EQ(r.DayWeight, 0);  // 1e39 does not fit a single
         // 1e38 still fits a single, so it is kept.
         EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kEnergy], 1e38f);
         EXPECT_EQ(r.Slots[0].Group, 0);  // 40000 does not fit 16 bits
         EXPECT_FLOAT_EQ(r.Slots[0].Nutrients[catalogue::kEnergy], 0);
         EXPECT_FLOAT_EQ(r.Slots[0].Nutrients[catalogue::kProtein], 0);
         EXPECT_EQ(r.Slots[0].Nutrients[catalogue::kFat], FLT_MAX);  // rounds to the largest single
     }},
};

// Each instance is named after its folder, which holds only letters, digits and underscores, as
// test names require.
INSTANTIATE_TEST_SUITE_P(Files, DayRecordBadInput, testing::ValuesIn(kBadInput),
                         [](const testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.folder); });

TEST(DayRecordFile, AMissingFileGivesAnEmptyDay)
{
    testsupport::TempFolder tmp;
    DayRecord record = loaded("full_day_round_trips_byte_for_byte");
    record.GlycogenCarry = 40;
    record.DayDirty = true;
    // The temp folder is empty, so no file exists for 2 May. The load returns false but still
    // clears the record.
    EXPECT_FALSE(LoadDayRecord(DateFromYmd(2024, 5, 2), tmp.path(), record));
    // The cleared times are 0, not the day's midnight as with a file that has no wake-up field.
    EXPECT_DOUBLE_EQ(record.WakeTime, 0);
    EXPECT_DOUBLE_EQ(record.LatestTime, 0);
    EXPECT_TRUE(record.Points.empty());
    EXPECT_EQ(record.DiaryText, "");
    EXPECT_EQ(record.DayTotals, NutrientSet{});
    for (const FoodSlot& s : record.Slots) EXPECT_TRUE(s.IsFree());
    EXPECT_EQ(record.GlycogenCarry, 40);  // owned by the glycogen curve
    // The dirty flag is cleared as well, so a missing file leaves nothing to save.
    EXPECT_FALSE(record.DayDirty);
}

TEST(DayRecordFile, LoadingClearsWhatThePreviousDayLeft)
{
    DayRecord record = loaded("full_day_round_trips_byte_for_byte");
    record.GlycogenCarry = 55;
    record.DailyActivityKcal = 480;
    // This sample has meal lines but no head line, so every head value must come from the
    // clearing, not from the day loaded before.
    ASSERT_TRUE(LoadDayRecord(may1(), kData / "no_head_line_keeps_cleared_values", record));
    EXPECT_FLOAT_EQ(record.DayWeight, 0);
    EXPECT_EQ(record.DayTotals, NutrientSet{});
    EXPECT_FLOAT_EQ(record.HeadSpare, 0);
    EXPECT_FLOAT_EQ(record.DayBodyFat, 0);
    EXPECT_EQ(record.DiaryText, "");
    EXPECT_TRUE(record.Points.empty());
    EXPECT_DOUBLE_EQ(record.LatestTime, 0);  // no booking in this file
    EXPECT_EQ(record.GlycogenCarry, 55);
    // DailyActivityKcal survives the load just as GlycogenCarry does.
    EXPECT_EQ(record.DailyActivityKcal, 480);
    EXPECT_TRUE(record.Slots[1].IsFree());
}

TEST(DayRecordFile, DiaryOverSeveralLinesReadsAsOneText)
{
    // The text is turned into CP932 so that it parses like file bytes. The diary lines are joined
    // with no separator, and the empty line adds nothing.
    DayRecord r = ParseDayRecord(foundation::Utf8ToCp932("0,60\r\n[Detroit]\r\n一行目\r\n\r\n二行目\r\n[Meal]\r\n"), may1());
    EXPECT_EQ(r.DiaryText, "一行目二行目");
}

TEST(DayRecordFile, CommentsAndEmptyLinesOfTheTimelineAreSkipped)
{
    DayRecord r = ParseDayRecord(";Ver.100\r\n", may1());  // a head line, not a comment
    EXPECT_TRUE(r.Points.empty());
    // Inside the timeline section, a line starting with ';' and an empty line are both skipped.
    // LatestTime takes the time of the one point.
    r = ParseDayRecord("0,60\r\n[Analyzer]\r\n;x\r\n\r\n24/05/01 09:00,1\r\n", may1());
    ASSERT_EQ(r.Points.size(), 1u);
    EXPECT_DOUBLE_EQ(r.LatestTime, at(9, 0));
}

TEST(DayRecordFile, ReadsHeadFieldsOfAnotherDay)
{
    // The head line is split into 27 text fields. A short line is padded with empty strings, so
    // fields[26] exists but is empty here.
    auto fields = ReadHeadFields(kData / "truncated_head_and_slot_read_what_is_there", may1());
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 27u);
    EXPECT_EQ((*fields)[1], "58.2");
    EXPECT_EQ((*fields)[26], "");
    // A file without a head line still gives a value, with every field empty.
    auto none = ReadHeadFields(kData / "no_head_line_keeps_cleared_values", may1());
    ASSERT_TRUE(none);
    EXPECT_EQ((*none)[1], "");
    testsupport::TempFolder tmp;
    // With no file at all, the result is empty.
    EXPECT_FALSE(ReadHeadFields(tmp.path(), may1()));
}

// ---- Writer pieces ------------------------------------------------------------

TEST(DayRecordWriter, FreeSlotIsSeventeenCommas) { EXPECT_EQ(SlotLine(FoodSlot{}), ",,,,,,,,,,,,,,,,,"); }

TEST(DayRecordWriter, ZeroNutrientsAreEmptyPiecesButEnergyWaterAndPurineAreWritten)
{
    // The amount is written with a leading blank, the weight as an empty number followed by g, and
    // the fields of zero nutrients as empty pieces or single blanks.
    EXPECT_EQ(SlotLine(food("水", 12, "1", {})), "水,12, 1,  0,, , , , , , , , ,  g, , , , , 0,0.0");
}

TEST(DayRecordWriter, SlotLinePiecesFollowTheirForms)
{
    FoodSlot s = food(" 豆腐", 5, "  150g ",
                      {79.99f, 6.6f, 4.2f, 1.6f, 120.5f, 0.04f, 0.4f, 0.125f, 0.035f, 0.05f, 140.25f, 0.45f, 0.05f,
                       140.5f, 0.4f, 130.5f, 30.25f});
    // Energy floored in 3 places, iron 0.04 is not zero so it shows as 0.0,
    // halves go away from zero, the amount loses its blanks, the name keeps them.
    EXPECT_EQ(SlotLine(s),
              " 豆腐, 5, 150g, 79,6.6, 4.2, 1.6, 121, 0.0, 0, 0.13, 0.04, 0.1,  140.3g, 0.5, 0.1, 141, 0, 131,30.3");
    // A value over 999 widens the field rather than being cut.
    s.Nutrients[catalogue::kEnergy] = 1234.9f;
    // A negative group fills the two places without a leading blank.
    s.Group = -1;
    EXPECT_EQ(prefix(SlotLine(s), " 豆腐,-1, 150g,1234,6.6,"), " 豆腐,-1, 150g,1234,6.6,");
    // Energy is floored, not truncated, so -0.5 becomes -1.
    s.Nutrients[catalogue::kEnergy] = -0.5f;
    EXPECT_EQ(prefix(SlotLine(s), " 豆腐,-1, 150g, -1,6.6,"), " 豆腐,-1, 150g, -1,6.6,");
}

TEST(DayRecordWriter, PointLineRoundsIntoFourPlaces)
{
    AnalyzerPoint p;
    p.Time = at(7, 40, 30);  // seconds are not written
    p.Intake = 229.5f;
    p.Exw = 0;
    p.NetCarbs = -0.5f;
    p.Muscle = 12345.4f;
    p.Box = 1;
    p.Liver = 2.5f;
    // 229.5 rounds up to 230, -0.5 rounds to -1 and 2.5 to 3. 12345 overfills the four places and
    // is written whole.
    EXPECT_EQ(PointLine(p), "24/05/01 07:40, 230,   0,  -1,12345,   0,   0,   1,   3,");
    p.ExerciseText = "散歩,30,120,";
    // The exercise text follows the last comma as it stands, with its own trailing comma.
    EXPECT_EQ(PointLine(p), "24/05/01 07:40, 230,   0,  -1,12345,   0,   0,   1,   3,散歩,30,120,");
}

TEST(DayRecordWriter, AnalyzerCaptionCarriesTheVersion)
{
    // The version numbers are joined without dots, so {2, 10, 3} gives 2103.
    EXPECT_EQ(AnalyzerCaption({2, 10, 3}), ";Ver.2103      ,摂取, Exw,糖質,筋肉,溢れ,Gene, Box,肝臓,運動");
}

TEST(DayRecordWriter, HeadLineFields)
{
    DayRecord r;
    r.GlycogenCarry = 73;
    r.DayWeight = 64.25f;
    r.DayTotals[catalogue::kEnergy] = 1850.5f;
    r.DayTotals[catalogue::kVitaminB1] = 0.925f;
    r.DayTotals[catalogue::kWeight] = 1500;
    r.DayTotals[catalogue::kSalt] = 0;
    r.WakeTime = at(6, 5, 1);
    r.HeadSpare = 3;
    r.DiaryMark = 7;
    r.DailyActivityKcal = -12;
    // 64.25 becomes 64.3, 1850.5 becomes 1851 and 0.925 becomes 0.93. The wake-up time is written
    // as hours and minutes only, and the total weight of 1500 does not appear in the line.
    EXPECT_EQ(HeadLineText(r), "73,64.3,1851,,,,,,,0.93,,,0,06:05,0,0.0,0,0,0,3.0,0.0,-,0,-,-,-,-12");
}

TEST(DayRecordWriter, BuildHeadLineRecomputesTheTotals)
{
    DayRecord r;
    r.WakeTime = at(6, 0, 1);
    r.DayTotals[catalogue::kEnergy] = 9999;
    r.ExerciseTotal = 9999;
    // Only the slots are summed. The stale total of 9999 is replaced: 80 + 160 gives 240 kcal and
    // 1.2 + 5.4 gives 6.6 protein.
    r.Slots[0] = food("ご飯", 9, "1", {80, 1.2f});
    r.Slots[20] = food("パン", 9, "1", {160, 5.4f});
    r.Slots[21] = food("", 9, "1", {500, 50});  // free: counts nothing
    r.Points.resize(3);
    r.Points[0].Exw = 100;
    r.Points[1].Exw = -30;  // only positive exercise counts
    r.Points[2].Exw = 50.4f;
    // The line starts with the carry 0 and the weight 0.0, then the new energy and protein totals.
    EXPECT_EQ(BuildHeadLine(r).substr(0, 14), "0,0.0,240,6.6,");
    EXPECT_FLOAT_EQ(r.DayTotals[catalogue::kEnergy], 240);
    // 100 + 50.4 gives 150.4. The stale 9999 and the negative entry play no part.
    EXPECT_FLOAT_EQ(r.ExerciseTotal, 150.4f);
}

TEST(DayRecordWriter, RecordWithOnlyBreakfastStillHas48MealLines)
{
    DayRecord r;
    r.WakeTime = at(6, 0, 1);
    r.Slots[0] = food("ご飯", 9, "1", {80});
    auto lines = DayRecordLines(r, {});
    // Every one of the 48 slots is written, free or not. Sections with nothing in them are left
    // out.
    ASSERT_EQ(lines.size(), 50u);  // head, [Meal], 48 slots: no diary, no timeline
    EXPECT_EQ(lines[1], "[Meal]");
    EXPECT_EQ(prefix(lines[2], "ご飯, 9, 1, 80,"), "ご飯, 9, 1, 80,");
    for (size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i], ",,,,,,,,,,,,,,,,,") << i;
}

TEST(DayRecordWriter, PointsBeforeTheWakeUpMinuteAreDropped)
{
    DayRecord r;
    r.WakeTime = at(7, 0, 1);
    r.Points.resize(3);
    r.Points[0].Time = at(6, 59);
    r.Points[1].Time = at(7, 0);  // the wake-up minute itself stays
    r.Points[2].Time = at(8, 0);
    // The wake-up time is 07:00:01. The point at 07:00 is kept, so the comparison is by minute.
    auto lines = DayRecordLines(r, {});
    EXPECT_EQ(lines[1], "[Analyzer]");
    EXPECT_EQ(lines[3].substr(0, 14), "24/05/01 07:00");
    EXPECT_EQ(lines[4].substr(0, 14), "24/05/01 08:00");
    EXPECT_EQ(lines[5], "[Meal]");
}

TEST(DayRecordWriter, TimelineWithNoPointAfterWakeUpStillWritesItsCaption)
{
    DayRecord r;
    r.WakeTime = at(7, 0, 1);
    r.Points.resize(1);
    r.Points[0].Time = at(6, 0);
    // One point exists, so the timeline section is written, even though its only point falls
    // before wake-up and is dropped.
    auto lines = DayRecordLines(r, {1, 0, 0});
    EXPECT_EQ(lines[1], "[Analyzer]");
    EXPECT_EQ(lines[2], AnalyzerCaption({1, 0, 0}));
    EXPECT_EQ(lines[3], "[Meal]");
}

TEST(DayRecordWriter, DiaryIsWrittenAsOneLine)
{
    DayRecord r;
    r.WakeTime = at(7, 0, 1);
    // Both CRLF and bare LF are taken out, so the diary stays one line.
    r.DiaryText = "一行目\r\n二行目\n";
    auto lines = DayRecordLines(r, {});
    EXPECT_EQ(lines[1], "[Detroit]");
    EXPECT_EQ(lines[2], "一行目二行目");
    EXPECT_EQ(lines[3], "[Meal]");
}

TEST(DayRecordWriter, FileIsCp932WithCrLf)
{
    DayRecord r;
    r.WakeTime = at(7, 0, 1);
    r.DiaryText = "日記";
    std::string bytes = DayRecordBytes(r, {});
    // The diary line sits between its section headers, in its encoded form, with CRLF ends.
    EXPECT_NE(bytes.find("[Detroit]\r\n\x93\xfa\x8b\x4c\r\n[Meal]\r\n"), std::string::npos);
    // The file ends with a free slot's 17 commas plus CRLF, which is 19 bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 19), ",,,,,,,,,,,,,,,,,\r\n");
}
