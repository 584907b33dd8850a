#pragma once

#include <string>
#include <vector>

#include "CatalogueFixture.h"

namespace recipetest {

// A catalogue of three standard foods whose one-icon portions are easy to
// compute by hand:
//   卵 (たまご)       160 kcal per 100 g: one icon is 80 kcal = 50 g
//   ほうれん草 (野菜) one icon is 100 g
//   麦茶 (飲料)       a serving of 200 g: one icon is 200 g
class RecipeCatalogue : public cataloguetest::CatalogueFolder {
public:
    RecipeCatalogue()
    {
        WriteLines(0, "卵.txt", {"卵,100,0,160,12,10,0.4,50,1.5,150,0.06,0.4,,100,,0.4,130,400,75,,"});
        WriteLines(0, "卵.ico", {"icon"});
        WriteLines(6, "ほうれん草.txt", {"ほうれん草,100,6,20,2.2,0.4,3.1,49,2,350,0.11,0.2,35,100,2.8,,690,,92,51,"});
        WriteLines(6, "ほうれん草.ico", {"icon"});
        WriteLines(12, "麦茶.txt", {"麦茶,200,12,1,,,0.3,2,,,,,,100,,,6,,99.7,,"});
        WriteLines(12, "麦茶.ico", {"icon"});
    }
};

}  // namespace recipetest
