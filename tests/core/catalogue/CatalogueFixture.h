#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "catalogue/FoodGroup.h"
#include "foundation/AtomicFile.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"

namespace cataloguetest {

// A program folder in a temporary folder with an icon root and the folders of
// the standard and dish groups 0 to 17 (the user groups are left out, as
// before the first start).
class CatalogueFolder {
public:
    CatalogueFolder() : program(tmp.path())
    {
        for (int g = 0; g < 18; ++g)
            std::filesystem::create_directories(groups.Folder(g));
    }

    std::filesystem::path Folder(int group) const { return groups.Folder(group); }

    // Writes a file in a group folder: the UTF-8 lines as CP932 with CR LF.
    void WriteLines(int group, const std::string& file, const std::vector<std::string>& lines) const
    {
        EXPECT_TRUE(foundation::WriteTextLines(Folder(group) / file, lines)) << file;
    }
    void WriteBytes(int group, const std::string& file, const std::string& bytes) const
    {
        EXPECT_TRUE(foundation::WriteFileAtomically(Folder(group) / file, bytes)) << file;
    }
    std::string Bytes(int group, const std::string& file) const
    {
        return foundation::ReadFileBytes(Folder(group) / file).value_or("<missing>");
    }

    testsupport::TempFolder tmp;
    foundation::ProgramFolder program;
    catalogue::FoodGroups groups{program};
};

inline std::string DataFile(const std::string& relative)
{
    return foundation::ReadFileBytes(std::filesystem::path(NEMLO_TEST_DATA) / relative).value_or("<missing data>");
}

inline std::string Cp932(const std::string& utf8)
{
    return foundation::Utf8ToCp932(utf8);
}

} // namespace cataloguetest
