/*
 * Builds a full set of main-window services on a temporary program folder for UI tests. Members
 * are built in declaration order: folder and settings from the temporary path, a manual clock
 * fixed at 2024-01-05 07:30, the fakes, the shared state from all of them, and services from that
 * state with the text-window callback replaced. The constructor creates the icon root and prepares
 * the folder before any test runs. Food and Dish write catalogue files into group folders, and
 * Text and Has read them back.
 */
#pragma once

// Windows of the catalogue on their own temporary program folder, with fake
// dialogs, speech, sound and file dialogs, and a text window that records
// what it was shown.

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeFileDialogs.h"
#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "catalogue/FoodGroup.h"
#include "foundation/AtomicFile.h"
#include "foundation/Clock.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "ui/main/MainServices.h"

namespace testsupport {

struct ServicesFixture {
    TempFolder tmp;
    foundation::ProgramFolder folder{tmp.path()};
    foundation::Settings settings{folder.settingsFile};
    foundation::ManualClock clock{foundation::DateFromCivil({2024, 1, 5, 7, 30, 0})};
    FakeDialogs dialogs;
    FakeSpeech speech;
    FakeSound sound;
    FakeFileDialogs files;
    // Each text file shown: its path and its lines as they were while shown.
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> shown;
    ui::SharedState shared{folder, settings, clock, dialogs, speech, sound};
    // `services` must come after `shared` and `shown`, since it is built from the first and its
    // text-window callback writes into the second.
    ui::MainServices services{withTextWindow(shared.Services())};
    const catalogue::FoodGroups& groups = shared.groups;
    QWidget owner;

    ServicesFixture()
    {
        std::filesystem::create_directories(folder.iconRoot);
        folder.Prepare();
    }

    // A food with a shipped icon and a composition line (UTF-8).
    void Food(int group, const std::string& name, const std::string& values) const
    {
        const std::filesystem::path dir = groups.Folder(group);
        std::filesystem::create_directories(dir);
        // Each item gets a copy of the shipped tomato icon under its own name, replacing any
        // earlier copy.
        std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / "Ico" / "野菜" / "トマト.ico",
                                   dir / (name + ".ico"), std::filesystem::copy_options::overwrite_existing);
        foundation::WriteFileAtomically(
            dir / (name + ".txt"),
            foundation::Utf8ToCp932(name + ",100," + std::to_string(group) + "," + values) + "\r\n");
    }
    void Dish(int group, const std::string& name, const std::vector<std::string>& ingredients) const
    {
        const std::filesystem::path dir = groups.Folder(group);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::filesystem::path(NEMLO_SHIP_DIR) / "Ico" / "野菜" / "トマト.ico",
                                   dir / (name + ".ico"), std::filesystem::copy_options::overwrite_existing);
        // The dish head line keeps spaces around the group number, so readers must trim that
        // field.
        std::vector<std::string> lines = {name + ",200, " + std::to_string(group) + " ,300,"};
        lines.insert(lines.end(), ingredients.begin(), ingredients.end());
        while (lines.size() < 19) lines.emplace_back(",,,");
        lines.emplace_back("[Recipi]");
        lines.emplace_back("よく混ぜる。");
        foundation::WriteTextLines(dir / (name + ".txt"), lines);
    }
    std::string Text(int group, const std::string& file) const
    {
        // An unreadable file reads as "<missing>", so a comparison fails visibly instead of
        // throwing.
        return foundation::Cp932ToUtf8(foundation::ReadFileBytes(groups.Folder(group) / file).value_or("<missing>"));
    }
    ui::MainServices withTextWindow(ui::MainServices s)
    {
        // The callback holds `this`, so the fixture must stay where it was built while the
        // services are in use.
        s.showTextFile = [this](QWidget*, const std::filesystem::path& file) {
            // The lines are copied as they are at the time of showing, so later changes to the
            // file do not alter the record.
            shown.emplace_back(file, foundation::ReadTextLines(file).value_or(std::vector<std::string>{"<unreadable>"}));
        };
        return s;
    }
    bool Has(int group, const std::string& file) const { return std::filesystem::exists(groups.Folder(group) / file); }
};

}  // namespace testsupport
