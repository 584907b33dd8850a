// libFuzzer target for the dish wizard's sample icon list ("FoodWiz.txt"):
// any bytes read without a crash into at most 100 samples, each an existing
// icon inside the icon folders (no name reaches outside them), and the list
// written back reads as the same list.

#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/FoodGroup.h"
#include "fuzz/FuzzSupport.h"
#include "recipes/FoodWizard.h"

using fuzzsupport::Require;

namespace {

// An icon root with a few icons, made once.
const catalogue::FoodGroups& groups()
{
    static const catalogue::FoodGroups made = [] {
        auto root = fuzzsupport::ScratchFolder() / "Ico";
        struct Icon { int group; const char* name; };
        for (Icon icon : {Icon{9, "ご飯"}, Icon{0, "卵"}, Icon{8, "Apple"}, Icon{13, "カレー"}, Icon{18, "a b"}}) {
            auto folder = root / std::string(catalogue::GroupCaption(icon.group));
            std::filesystem::create_directories(folder);
            fuzzsupport::PutFile(folder / (std::string(icon.name) + ".ico"), "icon");
        }
        // A file outside the icon folders that a name must not reach.
        fuzzsupport::PutFile(fuzzsupport::ScratchFolder() / "outside.ico", "icon");
        return catalogue::FoodGroups(root);
    }();
    return made;
}

bool inside(const std::filesystem::path& file, const std::filesystem::path& root)
{
    std::string f = file.lexically_normal().string(), r = root.lexically_normal().string() + "/";
    return f.starts_with(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const catalogue::FoodGroups& icons = groups();
    auto file = fuzzsupport::ScratchFolder() / "FoodWiz.txt";
    fuzzsupport::PutFile(file, fuzzsupport::AsText(data, size));
    recipes::SampleLoad load = recipes::ReadSamples(file, icons);
    Require(load.found, "a readable file was not found");
    Require(load.samples.size() <= static_cast<size_t>(recipes::kMaxSamples), "more than 100 samples");
    for (const catalogue::FoodRef& sample : load.samples) {
        Require(catalogue::IsValidGroup(sample.group), "a sample has an invalid group");
        auto icon = icons.IconPath(sample);
        Require(std::filesystem::is_regular_file(icon), "a sample's icon does not exist");
        Require(inside(icon, icons.IconRoot()), "a sample's icon lies outside the icon folders: " + icon.string());
    }
    Require(recipes::WriteSamples(file, load.samples), "writing the samples failed");
    recipes::SampleLoad again = recipes::ReadSamples(file, icons);
    Require(again.samples == load.samples, "the written samples read differently");
    return 0;
}
