#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "foundation/Cp932.h"
#include "recipes/fuzz/DishFileRoundTrip.h"

// Replays the fuzz target's seed corpus (and the inputs it once failed on)
// through the same check the fuzzer runs.
TEST(DishFileFuzzCorpus, EverySeedSurvivesWritingAndReadingAgain)
{
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(NEMLO_FUZZ_CORPUS))
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_FALSE(seeds.empty());
    for (const auto& seed : seeds) {
        auto bytes = foundation::ReadFileBytes(seed);
        ASSERT_TRUE(bytes) << seed;
        EXPECT_EQ(recipes::CheckDishFileRoundTrip(*bytes), "") << seed.filename();
    }
}
