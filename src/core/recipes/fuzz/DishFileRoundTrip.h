#pragma once

#include <string>
#include <string_view>

namespace recipes {

// Reads the bytes as a dish file, writes the recipe that was read as the
// editor saves it, and reads that again: the slots the writer keeps and the
// recipe text must come back as they were (up to what CP932 can hold), free
// and dropped slots must come back free, and writing the second reading must
// give the same bytes as the first write. Returns an empty text when all
// holds, else the first difference. Never throws or crashes on any input.
std::string CheckDishFileRoundTrip(std::string_view bytes);

}  // namespace recipes
