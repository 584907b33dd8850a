// libFuzzer target for the dish file reader: any bytes must read without a
// crash, and what was read must survive being written and read again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "recipes/fuzz/DishFileRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string difference = recipes::CheckDishFileRoundTrip(bytes);
    if (!difference.empty()) {
        std::fprintf(stderr, "dish file round trip: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
