#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "catalogue/FoodGroup.h"
#include "catalogue/FoodRef.h"
#include "catalogue/NutrientSet.h"
#include "foundation/ProgramFolder.h"
#include "foundation/UserInterface.h"

namespace catalogue {

// The composition file of a food (group folder, name, ".txt"): CP932 text with
// CR LF. Only its first line is composition data, 20 fields each followed by
// ",":
//   0 食品 name, 1 分量 portion g, 2 群番 group number, 3 ｶﾛﾘｰ kcal, 4 蛋白 g,
//   5 脂質 g, 6 炭水 g, 7 ｶﾙｼｳ mg, 8 鉄 mg, 9 A, 10 B1 mg, 11 B2 mg, 12 C mg,
//   13 重量 g (the weight fields 3 to 19 refer to), 14 繊維 g, 15 塩分 g,
//   16 ｶﾘｳﾑ mg, 17 ｺﾚｽﾃ mg, 18 水分 g, 19 ﾌﾟﾘﾝ mg.
// Lines 2 and later of a dish's file hold its recipe and are kept as they are.
constexpr int kCompositionFieldCount = 20;
constexpr int kFieldName = 0;
constexpr int kFieldPortion = 1;
constexpr int kFieldGroup = 2;
constexpr int kFieldEnergy = 3;
constexpr int kFieldWeight = 13;
constexpr int kFieldPurine = 19;
constexpr int kFirstNutrientField = 3; // NutrientSet index i is field i + 3

using CompositionFields = std::array<std::string, kCompositionFieldCount>;

// Purine (mg per the food's weight field) that a line with an empty purine
// field stands for: 乳製品 5.7, 魚介 138, 肉類 117, 豆製品 45, 野菜 47, 穀類 36,
// 飲料 2.7, every other group (and an invalid number) 0.
float DefaultPurine(int group);

// A first line as read by the reading rule.
struct CompositionLine {
    // Fields 0 to 19 as UTF-8 text exactly as on the line (blanks kept);
    // fields the line does not have are empty. Fields past 19 are ignored.
    CompositionFields fields;
    // Fields 3 to 19 by their leading-number values (empty or non-numeric is
    // 0); an empty purine field holds DefaultPurine of the group.
    NutrientSet values;
    // Pieces of the line split at ",": a line ending in "," counts its empty
    // last piece ("a,b," gives 3). 0 for a missing file or an empty line.
    int fieldCount = 0;
    // False for a missing or unreadable file and for an empty first line (also
    // one of blanks only): then every value is 0, purine too.
    bool present = false;
    bool purineDefaulted = false;

    // The leading-number value of a field (0 to 19); 0 outside that range.
    double Number(int field) const;
};

// Reads a first line (UTF-8, without its line end) for a food of `group`.
CompositionLine ParseCompositionLine(std::string_view line, int group);

// Reads the first line of a composition file; a missing or unreadable file
// gives a line that is not present, with all values 0. Invalid CP932 bytes
// read as U+FFFD and do not disturb the numbers.
CompositionLine ReadCompositionFile(const std::filesystem::path& file, int group);

// The same for a food of the catalogue; a refused name reads as missing.
CompositionLine ReadComposition(const FoodGroups& groups, const FoodRef& food);

// Builds a first line by the writing rule: the 20 fields in order, each
// followed by ","; field 0 as given, fields 1 to 19 by the cell formatting
// rule (so 0 gives an empty field). No line end.
std::string CompositionLineText(const CompositionFields& fields);
// The same from values: name, portion (g), group number and the 17 values.
std::string CompositionLineText(std::string_view name, double portion, int group, const NutrientSet& values);

// Writes `line` (UTF-8, one line without line end) as the first line of the
// composition file, keeping every later line of an existing file byte for
// byte (also a last line without line end); a missing file is created with the
// line and CR LF. The file is replaced atomically. Returns false and changes
// nothing when the line holds a line break, when an existing file cannot be
// read or when the write fails.
bool WriteCompositionLine(const std::filesystem::path& file, std::string_view line);

// The same for a food of the catalogue; false for a refused name or group.
bool WriteCompositionLine(const FoodGroups& groups, const FoodRef& food, std::string_view line);

// True when the group folder holds name + ".ico" or name + ".txt" (names
// without regard to case): the name is taken. False for a refused name.
bool FoodExists(const std::filesystem::path& groupFolder, std::string_view name);

// Energy (kcal, field 3 of the first line) of a food's composition file; 0
// when the file cannot be read, its first line has fewer than 4 pieces, or the
// name or group is refused.
float FoodEnergyOf(const FoodGroups& groups, std::string_view name, int group);
float FoodEnergyOf(const foundation::ProgramFolder& folder, std::string_view name, int group);

// Copies or converts a food's composition file from its source group folder
// into the target group's folder, when the food is copied or moved between
// groups; true when the target file was written. The source file is never
// changed and the target is replaced atomically.
// - Same group: false, nothing happens.
// - Both standard (0 to 12), both dishes (13 to 21), or a standard food into a
//   dish group other than 献立: the file is copied unchanged.
// - A dish into a standard group: the first line is scaled from the dish's
//   重量 to 100 g (see the .cpp for the exact lines); a dish whose 重量 is 0 or
//   empty is copied unchanged.
// - A standard food into 献立: the recipe lines' quantities (field 1 of lines
//   2 to 18) add up to the dish weight and the values are scaled to it; with no
//   quantities the messages "レシピがありません。このファイルは献立へ移動できません。"
//   and "データ変換でエラーがありました。" are shown and nothing is written.
// Every later line of the source is carried over unchanged. Messages: a
// missing source "<source folder>/<name>.txt が見つかりません。", a failed
// write "<target folder>/<name>.dat が書けません。"; a refused name shows
// FoodNameError's message. Invalid group numbers give false silently.
bool ConvertFoodFile(const FoodGroups& groups, std::string_view name, int source, int target,
                     foundation::Dialogs& dialogs);

} // namespace catalogue
