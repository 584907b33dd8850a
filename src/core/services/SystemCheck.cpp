/*
 * Builds the system diagnosis report as text lines and writes it beside the program.
 * SystemReportLines first tries a plain write in the program folder with WriteTest. It then adds
 * the icon catalogue check from CatalogueCheckLines, settings, times, the day record count and
 * paths, and ends with a verdict line. WriteSystemReport writes those lines to the path from
 * SystemReportPath, and all folder listings go through the listing helper, which sorts entries by
 * path.
 */
#include "services/SystemCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>

#include "foundation/Cp932.h"
#include "foundation/Numbers.h"
#include "foundation/Paths.h"

namespace services {
namespace {

namespace fs = std::filesystem;

// Only the first 22 icon subfolders in sorted order are checked; any further ones are ignored.
constexpr int kCatalogueFolders = 22;
// Up to this many missing files are listed by name; more are reported only as a count.
constexpr std::size_t kListedMissing = 9;

bool hasExtension(const std::string& name, std::string_view extension)
{
    // The name must be longer than the extension, so a file named just ".ico" does not count.
    return name.size() > extension.size() &&
           foundation::EqualsNoCase(std::string_view(name).substr(name.size() - extension.size()), extension);
}

// Names of the entries of a folder, sorted, that pass `keep`; nullopt when the
// folder cannot be read.
template <typename Keep>
std::optional<std::vector<fs::path>> listing(const fs::path& folder, Keep keep)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be opened gives nullopt. An error during iteration ends the list,
    // keeping the entries read so far.
    if (ec) return std::nullopt;
    std::vector<fs::path> entries;
    for (fs::directory_iterator last; !ec && it != last; it.increment(ec))
        if (keep(*it)) entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string withSlash(const fs::path& folder)
{
    // Appending an empty element adds a trailing separator, so "/data" becomes "/data/".
    return (folder / "").string();
}

}  // namespace

std::vector<std::string> CatalogueCheckLines(const fs::path& iconRoot)
{
    const auto folders = listing(iconRoot, [](const fs::directory_entry& e) {
        std::error_code ec;
        return e.is_directory(ec);
    });
    // Without a readable icon root, the check is this one line.
    if (!folders) return {"食品アイコンのフォルダーが見つかりません、"};
    int icons = 0;
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < folders->size() && i < kCatalogueFolders; ++i) {
        const auto files = listing((*folders)[i], [](const fs::directory_entry& e) {
            return hasExtension(e.path().filename().string(), ".ico");
        });
        // An unreadable subfolder is skipped without counting its icons.
        if (!files) continue;
        for (const fs::path& icon : *files) {
            ++icons;
            fs::path text = icon;
            text.replace_extension(".txt");
            std::error_code ec;
            // Each icon needs a .txt of the same stem beside it, looked up without regard to case.
            // A missing one is listed as "(folder/)name.txt".
            if (!fs::exists(foundation::ResolveNoCase(icon.parent_path(), text.filename().string()), ec))
                missing.push_back("(" + withSlash((*folders)[i]) + ")" + text.filename().string());
        }
    }
    std::vector<std::string> lines = {"アイコン数：" + std::to_string(icons), "成分ファイル：" + std::to_string(icons)};
    if (missing.empty()) {
        lines.push_back("成分ファイル数は正常です。 ");
    } else if (missing.size() <= kListedMissing) {
        lines.push_back("次の成分ファイルが足りません。");
        std::string list;
        // The names are joined with no separator into one line.
        for (const std::string& m : missing) list += m;
        lines.push_back(list);
    } else {
        lines.push_back("成分ファイルが" + std::to_string(missing.size()) + "個足りません。");
    }
    return lines;
}

bool WriteTest(const foundation::ProgramFolder& folder)
{
    const fs::path test = foundation::ResolveNoCase(folder.program, "Test.txt");
    // A plain write, not the atomic one: this checks that a file can be
    // created and written in the program folder.
    FILE* f = std::fopen(test.c_str(), "wb");
    if (!f) return false;
    const std::string line = foundation::Utf8ToCp932("テスト") + "\r\n";
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    // fclose runs even after a short write, and both must succeed for ok to be true.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    // The test file is removed whether or not the write succeeded; a removal error does not change
    // the result.
    fs::remove(test, ec);
    return ok;
}

std::vector<std::string> SystemReportLines(const SystemCheckInput& in)
{
    const bool writable = WriteTest(in.folder);
    std::vector<std::string> lines = {"システム診断", "",
                                      writable ? "HDDWrite: 正常" : "HDDWrite: 書き込みができません。"};
    for (std::string& line : CatalogueCheckLines(in.folder.iconRoot)) lines.push_back(std::move(line));
    lines.push_back("Profile: " + in.settings.GetSysText("Profile"));
    lines.push_back("現在体重: " + in.settings.GetSysText("Wtnow"));
    lines.push_back("カレンダ: " + foundation::FormatDate(in.shownDay, "yyyy/mm/dd "));
    // A wake time of 0 means none was entered. The time then shows "-", the elapsed line is left
    // out, and the verdict asks for it.
    const bool awake = in.wakeTime != 0;
    lines.push_back(awake ? "起床時刻: " + foundation::FormatDate(in.wakeTime, "hh:mm") : "起床時刻: -");
    lines.push_back("現在時刻: " + foundation::FormatDate(in.now, "hh:mm"));
    if (awake) {
        // The minutes between the two stamps are shown as hours with one decimal, so 90 minutes
        // gives "1.5".
        const double minutes = static_cast<double>(foundation::MinuteStamp(in.now) - foundation::MinuteStamp(in.wakeTime));
        lines.push_back("経過時間: 起床から" + foundation::FormatNumber(minutes / 60, "0.0") + "時間経過しました。");
    }
    // The day-change hour defaults to 3 and is shown with two digits, as "03".
    lines.push_back("日付変更：" + foundation::FormatNumber(in.settings.GetSysNumber("Dawn", 3), "00") + "時");

    const auto days = listing(in.folder.data, [](const fs::directory_entry& e) {
        std::error_code ec;
        return e.is_regular_file(ec) && hasExtension(e.path().filename().string(), ".txt");
    });
    const std::size_t dayCount = days ? days->size() : 0;
    lines.push_back("食事記録: " + std::to_string(dayCount));
    std::string latest;
    // The last record in sorted order is named only when its bytes can be read; otherwise the name
    // is left empty.
    if (dayCount > 0 && foundation::ReadFileBytes(days->back())) latest = days->back().string();
    lines.push_back("ファイル名: " + latest);
    lines.push_back("タイトル: " + std::string(foundation::ProgramFolder::kTitle));
    lines.push_back("基準パス: " + withSlash(in.folder.program));
    lines.push_back("データパス: " + withSlash(in.folder.data));
    lines.push_back("実行ファイル: " + in.programFile.string());
    lines.push_back("IniFile: " + in.settings.path().string());
    lines.push_back("Dropbox: " + in.backupFolder.string());
    lines.push_back("OSBuild: " + in.osBuild);
    lines.push_back("Version: " + in.version);
    lines.push_back("");
    // A missing wake time takes precedence over a failed write in the verdict.
    if (!awake) lines.push_back("起床時刻を入力してください。");
    else if (writable) lines.push_back("システム設定はすべて<正常>です。");
    else lines.push_back("エラー番号1に異常がありました。");
    return lines;
}

fs::path SystemReportPath(const foundation::ProgramFolder& folder)
{
    return foundation::ResolveNoCase(folder.program, "System.txt");
}

bool WriteSystemReport(const SystemCheckInput& input)
{
    return foundation::WriteTextLines(SystemReportPath(input.folder), SystemReportLines(input));
}

}  // namespace services
