/*
 * Tests WriteDiaryRow and ReadDetroitRow. WriteDiaryRow puts a diary text into one day file's
 * [Detroit] section and rewrites the weight and mark fields of its head line. ReadDetroitRow reads
 * a day back as a row. Each test builds day files in a temporary folder through Folder::put, then
 * writes one row through Folder::write or a direct call, with kToday as the current day. It then
 * compares bytes or lines with what was there before. The checks cover where the section lands,
 * what stays unchanged, each refusal with its outcome and message, and ten years of files with
 * some damaged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TempFolder.h"
#include "diary/DetroitGrid.h"
#include "foundation/Cp932.h"
#include "foundation/Fields.h"
#include "meals/DayRecordFile.h"

using namespace diary;
using foundation::DateFromYmd;
using foundation::OleDate;

namespace {

// The current day every write is judged against: kToday + 1 is refused as a future day, and kToday
// - 400 is still writable.
const OleDate kToday = DateFromYmd(2024, 5, 20);

// A day as the main window writes it: two foods, a timeline point, a diary.
std::string recordedDay(OleDate day, const std::string& diary = "古い日記")
{
    // Slots 0 and 17 carry energy 252 and 40, so ReadDetroitRow reports an intake of 252 + 40 =
    // 292 for each undamaged day in the ten-year test.
    meals::DayRecord r;
    r.DayWeight = 62.5f;
    r.WakeTime = day + foundation::TimeFromHms(6, 30, 1);
    r.DailyActivityKcal = 321;
    r.DiaryText = diary;
    r.Slots[0].FoodName = "ごはん";
    r.Slots[0].Group = 9;
    r.Slots[0].Amount = "1";
    r.Slots[0].Nutrients[catalogue::kEnergy] = 252;
    r.Slots[17].FoodName = "みそ汁";
    r.Slots[17].Group = 21;
    r.Slots[17].Amount = "0.5";
    r.Slots[17].Nutrients[catalogue::kEnergy] = 40;
    // The timeline point gives the file the [Analyzer] lines that the first test expects the diary
    // to precede.
    meals::AnalyzerPoint p;
    p.Time = day + foundation::TimeFromHms(7, 0);
    p.Intake = 252;
    r.Points.push_back(p);
    // The bytes are CP932: the first test decodes them with Cp932ToUtf8 before splitting them into
    // lines.
    return meals::DayRecordBytes(r, {});
}

std::string bytesOf(const std::filesystem::path& p) { return foundation::ReadFileBytes(p).value_or("<none>"); }

std::vector<std::string> linesOf(const std::filesystem::path& p)
{
    // An unreadable file gives no lines, so the find calls below reach end() and the ASSERT_NE
    // checks stop the test.
    return foundation::ReadTextLines(p).value_or(std::vector<std::string>{});
}

// Day files live directly in the temporary folder, each named by DayFileName, which is where
// WriteDiaryRow and ReadDetroitRow look for them.
struct Folder {
    testsupport::TempFolder data;
    std::filesystem::path fileOf(OleDate day) const { return data / meals::DayFileName(day); }
    // A plain write: the fixture needs no safe save, and ten years of synced
    // files would take long.
    void put(OleDate day, const std::string& bytes) const
    {
        // Binary mode writes the bytes unchanged, keeping CR LF pairs and stray lead bytes exactly
        // as the test built them.
        std::ofstream out(fileOf(day), std::ios::binary);
        out << bytes;
        // An ASSERT inside a void helper only returns from put, so a failed write still lets the
        // calling test run on.
        ASSERT_TRUE(out.flush());
    }
    WriteResult write(OleDate day, const std::string& diary, const std::string& weight = "62.5",
                      const std::string& mark = "", bool nhk = false) const
    {
        // The RowEdit fields go in the order date cell, weight, mark, diary; the date cell is the
        // text DateCellText makes for the day.
        return WriteDiaryRow(data.path(), kToday, {DateCellText(day), weight, mark, diary}, nhk);
    }
};

}  // namespace

TEST(DiaryWrite, TheDiaryGoesBeforeTheTimelineAndNothingElseChanges)
{
    Folder f;
    const OleDate day = DateFromYmd(2024, 5, 6);
    f.put(day, recordedDay(day));
    f.put(day - 1, recordedDay(day - 1));
    f.put(day + 1, recordedDay(day + 1));
    const std::string before = bytesOf(f.fileOf(day)), neighbour = bytesOf(f.fileOf(day + 1));

    // The weight changes from 62.5 to 61.8, so the head line shows one rewritten field besides
    // field 21.
    const WriteResult r = f.write(day, "散歩した", "61.8");
    ASSERT_EQ(r.Outcome, WriteOutcome::Written) << r.Message;
    EXPECT_EQ(r.Prompt, "2024/05/06 散歩した を記入しました。");

    // The old bytes are CP932, while linesOf returns UTF-8 lines, so they are decoded before the
    // two files are compared line by line.
    const std::vector<std::string> oldLines = foundation::SplitLines(foundation::Cp932ToUtf8(before));
    const std::vector<std::string> lines = linesOf(f.fileOf(day));
    const auto analyzer = std::find(lines.begin(), lines.end(), "[Analyzer]");
    ASSERT_NE(analyzer, lines.end());
    EXPECT_EQ(*(analyzer - 2), "[Detroit]");
    EXPECT_EQ(*(analyzer - 1), "散歩した");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Detroit]"), 1);
    // From the timeline on, every line as it was; one empty line ends the file.
    const auto oldAnalyzer = std::find(oldLines.begin(), oldLines.end(), "[Analyzer]");
    // The new range stops short of the file's final empty line; everything from [Analyzer] on must
    // match the old file.
    EXPECT_EQ(std::vector<std::string>(analyzer, lines.end() - 1), std::vector<std::string>(oldAnalyzer, oldLines.end()));
    EXPECT_EQ(lines.back(), "");
    // The last four bytes are the last line's CR LF followed by the empty line's CR LF.
    EXPECT_EQ(bytesOf(f.fileOf(day)).substr(bytesOf(f.fileOf(day)).size() - 4), "\r\n\r\n");

    // Head: the weight and field 21 rewritten, everything else kept.
    const auto oldHead = foundation::SplitFields(oldLines[0]);
    const auto newHead = foundation::SplitFields(lines[0]);
    ASSERT_EQ(newHead.size(), oldHead.size());
    // Field 1 takes the new weight, and field 21 takes "0.0" because the mark is empty; every
    // other field must be unchanged.
    for (size_t i = 0; i < newHead.size(); ++i) {
        if (i == 1) EXPECT_EQ(newHead[i], "61.8");
        else if (i == 21) EXPECT_EQ(newHead[i], "0.0");
        else EXPECT_EQ(newHead[i], oldHead[i]) << i;
    }

    // The day reads back as before, with the new diary.
    const meals::DayRecord was = meals::ParseDayRecord(before, day);
    const meals::DayRecord now = meals::ParseDayRecord(bytesOf(f.fileOf(day)), day);
    EXPECT_EQ(now.DiaryText, "散歩した");
    EXPECT_EQ(now.Slots, was.Slots);
    EXPECT_EQ(now.Points, was.Points);
    EXPECT_EQ(now.WakeTime, was.WakeTime);
    EXPECT_EQ(now.DayWeight, 61.8f);

    // Only that file was touched.
    EXPECT_EQ(bytesOf(f.fileOf(day + 1)), neighbour);
    // The day before is compared with freshly built bytes, which also relies on recordedDay giving
    // the same bytes on every call.
    EXPECT_EQ(bytesOf(f.fileOf(day - 1)), recordedDay(day - 1));
}

TEST(DiaryWrite, ClearingTheDiaryWritesAnEmptyLineAndRewritesDoNotGrow)
{
    Folder f;
    const OleDate day = DateFromYmd(2024, 5, 6);
    f.put(day, recordedDay(day));
    WriteResult r = f.write(day, "");
    ASSERT_EQ(r.Outcome, WriteOutcome::Written);
    // An empty diary is reported as a deletion rather than as a write of text.
    EXPECT_EQ(r.Prompt, "2024/05/06 削除しました。");
    const std::string once = bytesOf(f.fileOf(day));
    const std::vector<std::string> lines = linesOf(f.fileOf(day));
    const auto detroit = std::find(lines.begin(), lines.end(), "[Detroit]");
    ASSERT_NE(detroit, lines.end());
    // The section stays in place with an empty line as its body, directly before [Analyzer].
    EXPECT_EQ(*(detroit + 1), "");
    EXPECT_EQ(*(detroit + 2), "[Analyzer]");

    // A second clear must give the same bytes, so repeated rewrites add no extra empty lines.
    ASSERT_EQ(f.write(day, "").Outcome, WriteOutcome::Written);
    EXPECT_EQ(bytesOf(f.fileOf(day)), once);
}

TEST(DiaryWrite, WhereTheDiaryGoesWithoutATimelineAndTheMarkInTheHead)
{
    Folder f;
    const OleDate day = DateFromYmd(2024, 5, 6);
    // The head line has 27 fields with "-" at field 21, the mark's place.
    const std::string head = "0,60.0,1500,,,,,,,,,,0,07:00,,,,,,0.0,0.0,-,,-,-,-,0";
    // With no [Analyzer] section, the diary is expected after [System] and before [Meal].
    f.put(day, foundation::Utf8ToCp932(foundation::JoinLinesCrLf({head, "[System]", "○", "[Meal]", "a,1, 1,"})));
    // The mark "◎," becomes field 21 as "◎" without its comma, and the weight "60" is written as
    // "60.0", so the head keeps 27 fields.
    ASSERT_EQ(f.write(day, "メモ", "60", "◎,", true).Outcome, WriteOutcome::Written);
    EXPECT_EQ(linesOf(f.fileOf(day)),
              (std::vector<std::string>{"0,60.0,1500,,,,,,,,,,0,07:00,,,,,,0.0,0.0,◎,,-,-,-,0", "[System]", "○",
                                        "[Detroit]", "メモ", "[Meal]", "a,1, 1,", ""}));

    const OleDate bare = day + 1;
    // The file is only the head line with a trailing comma, giving 28 fields with an empty last
    // one.
    f.put(bare, foundation::Utf8ToCp932(foundation::JoinLinesCrLf({head + ","})));
    ASSERT_EQ(f.write(bare, "x").Outcome, WriteOutcome::Written);
    // With no sections at all, [Detroit] is appended after the head; the default weight 62.5
    // replaces 60.0, "-" becomes "0.0", and the 28th field is kept.
    EXPECT_EQ(linesOf(f.fileOf(bare)),
              (std::vector<std::string>{"0,62.5,1500,,,,,,,,,,0,07:00,,,,,,0.0,0.0,0.0,,-,-,-,0,", "[Detroit]", "x",
                                        ""}));
}

TEST(DiaryWrite, RefusalsLeaveEveryFileAsItWas)
{
    Folder f;
    const OleDate day = DateFromYmd(2024, 5, 6);
    f.put(day, recordedDay(day));
    const OleDate damaged = day + 1;
    // The first 40 bytes of a valid day followed by a lone lead byte make a file that cannot be
    // decoded.
    const std::string damagedBytes = recordedDay(damaged).substr(0, 40) + "\x82";
    f.put(damaged, damagedBytes);
    const OleDate unknown = day + 2;
    // A valid head line followed by an unknown [Notes] section is also refused as Damaged; its
    // message is left unchecked.
    const std::string unknownBytes = foundation::Utf8ToCp932(
        foundation::JoinLinesCrLf({"0,60.0,1500,,,,,,,,,,0,07:00,,,,,,0.0,0.0,-,,-,-,-,0", "[Notes]", "keep me"}));
    f.put(unknown, unknownBytes);
    const std::string good = bytesOf(f.fileOf(day));

    struct Case {
        RowEdit edit;
        WriteOutcome outcome;
        std::string message;
    };
    const std::string damagedPath = f.fileOf(damaged).string();
    const Case cases[] = {
        {{"", "60", "", "x"}, WriteOutcome::NoDate, "日付が空白の欄は記事の記入ができません。"},
        {{DateCellText(kToday + 1), "60", "", "x"}, WriteOutcome::FutureDay, "明日以降は記事の記入ができません。"},
        {{DateCellText(day - 3), "60", "", "x"}, WriteOutcome::NoFile, "食事記録がない日は記事の記入ができません。"},
        {{DateCellText(damaged), "60", "", "x"}, WriteOutcome::Damaged,
         damagedPath + " は正しく読めないため、書き換えませんでした。"},
        {{DateCellText(unknown), "60", "", "x"}, WriteOutcome::Damaged, ""},
        {{DateCellText(day), "60", "", "[Meal]"}, WriteOutcome::BadText, "日記を「[」で始めることはできません。"},
        {{DateCellText(day), "60", "", "😀"}, WriteOutcome::BadText, "日記に記録できない文字が含まれています。"},
    };
    for (const Case& c : cases) {
        // Each refusal is called directly, with nhk false and the same current day.
        const WriteResult r = WriteDiaryRow(f.data.path(), kToday, c.edit, false);
        EXPECT_EQ(r.Outcome, c.outcome) << c.edit.DateCell << " " << c.edit.Diary;
        if (!c.message.empty()) {
            EXPECT_EQ(r.Message, c.message);
        }
        // A refusal gives a message but never a prompt.
        EXPECT_TRUE(r.Prompt.empty());
    }
    EXPECT_EQ(bytesOf(f.fileOf(day)), good);
    EXPECT_EQ(bytesOf(f.fileOf(damaged)), damagedBytes);
    EXPECT_EQ(bytesOf(f.fileOf(unknown)), unknownBytes);
    // A refused write creates no file for a day that had none.
    EXPECT_FALSE(std::filesystem::exists(f.fileOf(day - 3)));
    EXPECT_FALSE(std::filesystem::exists(f.fileOf(kToday + 1)));
}

// Ten years of days, some of them damaged: the damaged ones are rows marked
// unreadable, and no write touches them.
TEST(DiaryWrite, TenYearsWithDamagedFiles)
{
    Folder f;
    // The loop runs from kToday - 3652 to kToday inclusive, which is 3653 days.
    const OleDate first = kToday - 3652;
    std::map<OleDate, FileState> damage;
    for (OleDate day = first; day <= kToday; day += 1) {
        const int n = static_cast<int>(day - first);
        // Every seventh day carries a diary and the rest an empty one.
        std::string bytes = recordedDay(day, n % 7 == 0 ? "日記" : "");
        // Over n = 0..3652 the three rules match 4 days (n % 997 == 5), 4 days (n % 1201 == 9) and
        // 3 days (n % 1499 == 11), with no overlap, so 11 days are damaged.
        if (n % 997 == 5) {
            // The lead byte goes just before the head line's CR LF, so the head line ends on half
            // a character.
            bytes.insert(bytes.find("\r\n"), "\x82");  // half a double-byte character
            damage[day] = FileState::BadBytes;
        } else if (n % 1201 == 9) {
            bytes = "[Meal]\r\n" + bytes;  // no head line
            damage[day] = FileState::BadLayout;
        } else if (n % 1499 == 11) {
            bytes = bytes.substr(0, 30);  // cut inside the head line
            damage[day] = FileState::BadLayout;
        }
        f.put(day, bytes);
    }
    ASSERT_GE(damage.size(), 8u);
    std::map<OleDate, std::string> before;
    for (OleDate day = first; day <= kToday; day += 1) before[day] = bytesOf(f.fileOf(day));

    const DetroitPlan plan{{160, 40, 0}, 55, 250};
    int read = 0;
    for (OleDate day = first; day <= kToday; day += 1) {
        const DetroitRow row = ReadDetroitRow(f.data.path(), day, plan);
        const auto d = damage.find(day);
        if (d != damage.end()) {
            EXPECT_EQ(row.State, d->second) << DateCellText(day);
            // A damaged day shows no intake rather than a partial sum.
            EXPECT_EQ(row.IntakeText(), "");
            EXPECT_EQ(f.write(day, "上書き").Outcome, WriteOutcome::Damaged);
        } else {
            ASSERT_EQ(row.State, FileState::Read) << DateCellText(day);
            // 252 from slot 0 plus 40 from slot 17.
            EXPECT_EQ(row.IntakeText(), "292");
            ++read;
        }
    }
    // 3653 days minus the 11 damaged ones leaves 3642 rows read.
    EXPECT_EQ(read, 3653 - static_cast<int>(damage.size()));
    const OleDate edited = kToday - 400;
    // For kToday - 400, n = 3252, which leaves remainders 261, 850 and 254, so none of the damage
    // rules match it.
    ASSERT_EQ(damage.count(edited), 0u);
    ASSERT_EQ(f.write(edited, "一日だけ").Outcome, WriteOutcome::Written);
    for (OleDate day = first; day <= kToday; day += 1) {
        // Only the edited day's bytes may differ; each damaged file keeps its bytes after its
        // refused write.
        if (day == edited) EXPECT_NE(bytesOf(f.fileOf(day)), before[day]);
        else EXPECT_EQ(bytesOf(f.fileOf(day)), before[day]) << DateCellText(day);
    }
}
