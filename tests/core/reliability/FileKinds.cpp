/*
 * Builds the list of rewritten file kinds that the reliability tests run through. Each kind pairs
 * a prepare step, which sets up a fresh folder and returns the file that saves replace, with a
 * save step that writes version 0 or 1 through the same call the program uses. The two versions
 * differ in length and content (filler text of 1500 against 2200 characters, 10 against 30 day
 * slots), so a torn write cannot match either complete version. Some prepare steps seed an
 * existing file so the first save already replaces one, while others start with none. The save
 * closures build all their inputs fresh on each call, so disk contents are the only state carried
 * from one save to the next.
 */
#include "FileKinds.h"

#include <string>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

#include "FakeUserInterface.h"
#include "catalogue/CompositionFile.h"
#include "catalogue/FoodGroup.h"
#include "foundation/AtomicFile.h"
#include "foundation/Clock.h"
#include "foundation/OleDate.h"
#include "foundation/ProfileFile.h"
#include "iconeditor/Picture.h"
#include "meals/DayFoodTray.h"
#include "meals/DayRecordFile.h"
#include "recipes/DishFile.h"
#include "recipes/Recipe.h"
#include "services/CloudBackup.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// Long enough texts that a torn write could not pass for either version.
std::string filler(char c, int version) { return std::string(static_cast<size_t>(1500 + 700 * version), c); }

// Seed content goes through the atomic writer and any failure throws. A prepare step that cannot
// set up its folder then stops the test instead of handing back a path to a file that was never
// written.
void putFile(const fs::path& file, const std::string& bytes)
{
    if (!foundation::WriteFileAtomically(file, bytes)) throw std::runtime_error("cannot prepare " + file.string());
}

// The one fixed day every day-record save uses, so repeated saves land on the same name from
// meals::DayFileName.
foundation::OleDate theDay() { return foundation::DateFromYmd(2024, 5, 1); }

FileKind dayRecord()
{
    return {"DayRecord",
            [](const fs::path& folder) { return folder / meals::DayFileName(theDay()); },
            [](const fs::path& folder, int version) {
                // Version 1 gives weight 61, a 2200-character diary and 30 filled slots (10 + 20 *
                // 1). Version 0 gives weight 60, 1500 characters and 10 slots.
                meals::DayRecord r;
                r.DayWeight = 60.0f + static_cast<float>(version);
                r.WakeTime = theDay() + foundation::TimeFromHms(6, 30, 0);
                r.DiaryText = filler('d', version);
                for (int n = 0; n < 10 + 20 * version; ++n) {
                    meals::FoodSlot& s = r.Slots[static_cast<size_t>(n)];
                    s.FoodName = "食品" + std::to_string(n);
                    // Groups cycle through 0 to 21 by n % 22, so slot 23 gets group 1.
                    s.Group = static_cast<std::int16_t>(n % 22);
                    s.Amount = "1";
                    s.Nutrients[catalogue::kEnergy] = static_cast<float>(n * 10 + version);
                }
                // The clock stands nine days after the day being saved, and the environment passes
                // both to the save.
                foundation::ManualClock clock(theDay() + 9);
                testsupport::FakeDialogs dialogs;
                testsupport::FakeSpeech speech;
                meals::SaveEnvironment env{folder, clock, theDay(), 60.0f, dialogs, speech, {}};
                // Only the Written outcome counts as success, and any other outcome makes this
                // save return false.
                return meals::SaveDayRecord(theDay(), r, env) == meals::SaveOutcome::Written;
            }};
}

FileKind settings()
{
    return {"Settings",
            [](const fs::path& folder) {
                fs::path file = folder / "Nemlo.ini";
                // The seed has CRLF line ends, two sections and an empty Memo key between other
                // keys, so the save must change one value in place and keep the keys around it.
                putFile(file, "[Sys]\r\nWeight=62.5\r\nMemo=\r\nHeight=165\r\n[Win]\r\nfrmMain=1,2,3,4\r\n");
                return file;
            },
            [](const fs::path& folder, int version) {
                // The longest value a key holds, so that a torn write shows.
                return foundation::ProfileFile(folder / "Nemlo.ini").Put("Sys", "Memo", std::string(255, version ? 'm' : 'n'));
            }};
}

FileKind compositionLine()
{
    return {"CompositionLine",
            [](const fs::path& folder) {
                fs::path file = folder / "カレー.txt";
                // The seed has a long middle and a last line without a line end, and the
                // composition write goes over this existing file.
                putFile(file, "old first line\r\nrecipe line 1\r\n" + filler('r', 0) + "\r\nlast line without end");
                return file;
            },
            [](const fs::path& folder, int version) {
                catalogue::NutrientSet values;
                // Each nutrient is i * 3 + version, so every field differs between the versions:
                // index 2 holds 6 in version 0 and 7 in version 1.
                for (size_t i = 0; i < catalogue::kNutrientCount; ++i) values[i] = static_cast<float>(i * 3 + version);
                // Version 1 lengthens the name by 300 filler characters, so the two lines differ
                // in length as well as in values.
                std::string name = version ? "カレー" + filler('n', 1).substr(0, 300) : "カレー";
                return catalogue::WriteCompositionLine(
                    folder / "カレー.txt", catalogue::CompositionLineText(name, 1, 13, values));
            }};
}

FileKind dish()
{
    return {"Dish",
            [](const fs::path& folder) {
                catalogue::FoodGroups groups(folder / "Ico");
                // Group folder 15 is created up front, so the save only replaces the composition
                // file inside it, and prepare returns that file's path.
                fs::create_directories(groups.Folder(15));
                return groups.CompositionPath({15, "野菜炒め"});
            },
            [](const fs::path& folder, int version) {
                catalogue::FoodGroups groups(folder / "Ico");
                recipes::Recipe recipe;
                recipe.DishName = "野菜炒め";
                recipe.DishGroup = 15;
                recipe.Text = filler('t', version);
                // Version 1 fills 14 ingredient slots and version 0 fills 4. Groups cycle by n %
                // 13, and quantities are 10 * n + version, so slot 3 holds 30 or 31.
                for (int n = 0; n < 4 + 10 * version; ++n) {
                    recipes::IngredientSlot& s = recipe.Slots[static_cast<size_t>(n)];
                    s.FoodName = "材料" + std::to_string(n);
                    s.Group = n % 13;
                    s.Quantity = std::to_string(10 * n + version);
                    s.OneIcon[catalogue::kEnergy] = 50;
                    s.OneIcon[catalogue::kWeight] = 100;
                }
                testsupport::FakeDialogs dialogs;
                return recipes::SaveRecipe(groups, recipe, dialogs);
            }};
}

FileKind icon()
{
    return {"Icon",
            [](const fs::path& folder) { return folder / "卵.ico"; },
            [](const fs::path& folder, int version) {
                iconeditor::Picture picture;
                // Every pixel gets a colour from a different rule in each version, so the two
                // encoded icons differ throughout.
                for (int y = 0; y < iconeditor::kIconSize; ++y)
                    for (int x = 0; x < iconeditor::kIconSize; ++x)
                        picture.Set(x, y, version ? iconeditor::MakeRgb(x * 8, y * 8, 128) : iconeditor::MakeRgb(255 - x, 0, y));
                return foundation::WriteFileAtomically(folder / "卵.ico", iconeditor::EncodeIco(picture));
            }};
}

// The day-food tray, saved as the tray saves it after a change.
FileKind trayFile()
{
    return {"TrayFile",
            [](const fs::path& folder) { return folder / "Dayfood.txt"; },
            [](const fs::path& folder, int version) {
                std::vector<std::string> items;
                // Version 0 writes 80 tray lines. Version 1 writes 120, each with a longer name.
                for (int n = 0; n < 80 + 40 * version; ++n)
                    items.push_back(meals::TrayLine({n % 22, "食品" + std::to_string(n) + (version ? "大盛り" : "")}));
                return meals::WriteTray(folder / "Dayfood.txt", items);
            }};
}

// The backup copy of a day record: each copy goes over a target made to look
// older, as when the other computer saved the day later.
FileKind backupCopy()
{
    return {"BackupCopy",
            [](const fs::path& folder) {
                fs::create_directories(folder / "backup");
                // The two sources differ in first line and length. The target is not created, so
                // the first copy finds none.
                putFile(folder / "source0.txt", "day version 0\r\n" + filler('a', 0));
                putFile(folder / "source1.txt", "day version 1\r\n" + filler('b', 1));
                return folder / "backup" / "2405011.txt";
            },
            [](const fs::path& folder, int version) {
                fs::path target = folder / "backup" / "2405011.txt";
                // Both the access and modification times of the target go back to the epoch. Any
                // target already there then looks older than the source, so CopyIfNewer copies
                // again on every save.
                struct timespec old[2] = {{0, 0}, {0, 0}};
                ::utimensat(AT_FDCWD, target.c_str(), old, 0);
                // The version number selects source0.txt or source1.txt.
                fs::path source = folder / ("source" + std::to_string(version) + ".txt");
                // Only CopyResult::Copied counts as a successful save.
                return services::CopyIfNewer(source, target) == services::CopyResult::Copied;
            }};
}

}  // namespace

std::vector<FileKind> RewrittenFileKinds()
{
    // Each factory builds new closures that keep no state, so the list can be built again for each
    // test.
    return {dayRecord(), settings(), compositionLine(), dish(), icon(), trayFile(), backupCopy()};
}

}  // namespace reliability
