// libFuzzer target for the exercise list reader ("Exw.txt"): any bytes read
// without a crash; every line that is not empty or a comment is one exercise;
// an exercise is usable exactly when it has a name and a finite factor above 0,
// and every unusable one has its problem reported.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/Cp932.h"
#include "fuzz/FuzzSupport.h"
#include "plan/Exercise.h"

using fuzzsupport::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes = fuzzsupport::AsText(data, size);
    auto file = fuzzsupport::ScratchFolder() / plan::kExerciseFile;
    fuzzsupport::PutFile(file, bytes);
    auto table = plan::LoadExerciseTable(file);
    Require(table.has_value(), "a readable file did not read");

    size_t entries = 0;
    for (const std::string& line : foundation::SplitLines(foundation::Cp932ToUtf8(bytes)))
        if (!line.empty() && line.front() != ';') ++entries;
    Require(table->Exercises.size() == entries, "an exercise line was lost or made up");

    size_t unusable = 0;
    for (size_t i = 0; i < table->Exercises.size(); ++i) {
        const plan::Exercise& e = table->Exercises[i];
        Require(fuzzsupport::IsUtf8(e.Name) && fuzzsupport::IsUtf8(e.Description), "a text is not UTF-8");
        Require(e.Usable == (!e.Name.empty() && std::isfinite(e.Factor) && e.Factor > 0), "usable does not match");
        if (!e.Usable) {
            ++unusable;
            continue;
        }
        int found = plan::FindExercise(*table, e.Name);
        Require(found >= 0 && found <= static_cast<int>(i), "a listed exercise is not found by its name");
        Require(fuzzsupport::IsUtf8(plan::ExerciseTooltip(e, 55.5)), "a tooltip is not UTF-8");
        double energy = plan::ExerciseEnergy(e.Factor, 55.5, 30);
        Require(std::isfinite(energy), "an exercise's energy is not finite");
    }
    Require(table->Problems.size() == unusable, "an unusable exercise was not reported");
    return 0;
}
