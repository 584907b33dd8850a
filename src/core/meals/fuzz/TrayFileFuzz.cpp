// libFuzzer target for the day-food tray's file ("Dayfood.txt"): any bytes
// read without a crash; every item kept names an existing icon in its own
// group folder (no name reaches outside it, though icons lie in the icon root
// and beside it to be found); the items written back read as the same foods in
// the same order with nothing dropped, each line as it stood when CP932 can
// hold it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "catalogue/FoodGroup.h"
#include "foundation/Cp932.h"
#include "fuzz/FuzzSupport.h"
#include "meals/DayFoodTray.h"

using fuzzsupport::Require;

namespace {

const catalogue::FoodGroups& Icons()
{
    static const catalogue::FoodGroups made = [] {
        auto root = fuzzsupport::ScratchFolder() / "Ico";
        struct Icon {
            int group;
            const char* name;
        };
        for (Icon icon : {Icon{9, "ご飯"}, Icon{0, "卵"}, Icon{8, "Apple"}, Icon{13, "カレー"}, Icon{18, "a b"},
                          Icon{21, "ｶﾚｰ.大盛"}}) {
            auto folder = root / std::string(catalogue::GroupCaption(icon.group));
            std::filesystem::create_directories(folder);
            fuzzsupport::PutFile(folder / (std::string(icon.name) + ".ico"), "icon");
        }
        // Bait for names that climb out of their group folder.
        fuzzsupport::PutFile(root / "outside.ico", "icon");
        fuzzsupport::PutFile(fuzzsupport::ScratchFolder() / "outside.ico", "icon");
        return catalogue::FoodGroups(root);
    }();
    return made;
}

bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::filesystem::path parent = file.lexically_normal().parent_path();
    return !folder.empty() && parent == folder.lexically_normal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const catalogue::FoodGroups& icons = Icons();
    auto file = fuzzsupport::ScratchFolder() / "Dayfood.txt";
    fuzzsupport::PutFile(file, fuzzsupport::AsText(data, size));
    meals::TrayLoad load = meals::ReadTray(file, icons);
    Require(load.readable, "a readable file did not read");
    for (const std::string& item : load.items) {
        catalogue::FoodRef food = meals::TrayItemFood(item);
        auto icon = icons.IconPath(food);
        Require(!icon.empty() && std::filesystem::is_regular_file(icon), "an item's icon does not exist");
        Require(Inside(icon, icons.Folder(food.group)), "an item's icon lies outside its group folder: " + icon.string());
    }

    Require(meals::WriteTray(file, load.items), "writing the tray failed");
    meals::TrayLoad again = meals::ReadTray(file, icons);
    Require(again.readable && !again.dropped, "a written item was dropped");
    Require(again.items.size() == load.items.size(), "the written tray has another number of items");
    for (size_t i = 0; i < load.items.size(); ++i) {
        catalogue::FoodRef before = meals::TrayItemFood(load.items[i]);
        catalogue::FoodRef after = meals::TrayItemFood(again.items[i]);
        Require(before.name == after.name && before.group == after.group, "an item names another food after writing");
        if (foundation::IsCp932Representable(load.items[i]))
            Require(again.items[i] == load.items[i], "an item's line changed on the way back");
    }
    return 0;
}
