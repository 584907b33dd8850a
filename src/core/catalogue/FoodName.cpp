/*
 * Checks food names and builds the paths of a food's files from them, with strict rules for names
 * the user gives and looser ones for names already present. FoodFilePath applies every rule of
 * FoodNameError; ExistingFoodFilePath and IsRecordableFoodName apply only the part their use
 * needs.
 */
#include "catalogue/FoodName.h"

#include "foundation/Cp932.h"
#include "foundation/Paths.h"

namespace catalogue {
namespace {

constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80"; // U+3000

bool hasControlCharacter(std::string_view name)
{
    for (char ch : name) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes 0x80 and above belong to multi-byte UTF-8 characters and pass.
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

bool startsOrEndsWithBlank(std::string_view name)
{
    // Needs a non-empty name; FoodNameError tests emptiness before calling it.
    return name.front() == ' ' || name.back() == ' ' || name.starts_with(kFullWidthSpace) ||
           name.ends_with(kFullWidthSpace);
}

} // namespace

std::optional<std::string> FoodNameError(std::string_view name)
{
    // The checks run in this order and the first failure gives the message, so "a/b." reports the
    // slash, not the dot.
    if (name.empty())
        return "食品名がありません。";
    if (hasControlCharacter(name))
        return "食品名に制御文字は使えません。";
    if (name.find_first_of("/\\") != std::string_view::npos)
        return "食品名に「/」や「\\」は使えません。";
    if (name.find('.') != std::string_view::npos)
        return "食品名に「.」は使えません。";
    if (name.find(',') != std::string_view::npos)
        return "食品名に「,」は使えません。";
    if (name.find_first_of(":*?\"<>|") != std::string_view::npos)
        return "食品名に次の文字は使えません。 : * ? \" < > |";
    if (startsOrEndsWithBlank(name))
        return "食品名の前後に空白は使えません。";
    if (!foundation::IsCp932Representable(name))
        return "食品名にShift_JISで表せない文字が含まれています。";
    // Full-width characters take two CP932 bytes, so 50 of them make 100 and pass while 51 are
    // refused; half-width characters take one.
    if (foundation::Cp932Length(name) > kMaxFoodNameBytes)
        return "食品名が長すぎます。（全角50文字まで）";
    return std::nullopt;
}

std::filesystem::path FoodFilePath(const std::filesystem::path& groupFolder, std::string_view name,
                                   std::string_view extension)
{
    if (groupFolder.empty() || FoodNameError(name))
        return {};
    std::string file(name);
    file += extension;
    return foundation::ResolveNoCase(groupFolder, file);
}

std::filesystem::path ExistingFoodFilePath(const std::filesystem::path& groupFolder, std::string_view name,
                                           std::string_view extension)
{
    // A dot inside the name is allowed here, so "a.b" works while "." and ".." are refused.
    if (groupFolder.empty() || name.empty() || name == "." || name == ".." || hasControlCharacter(name) ||
        name.find_first_of("/\\") != std::string_view::npos)
        return {};
    std::string file(name);
    file += extension;
    return foundation::ResolveNoCase(groupFolder, file);
}

bool IsRecordableFoodName(std::string_view name)
{
    // Any other character is allowed, even ones a file name may not hold.
    return name.find(',') == std::string_view::npos && !hasControlCharacter(name);
}

} // namespace catalogue
