/*
 * Wraps a ProfileFile so that program settings go to section "Sys" and window placements to "Win".
 * Typed values become text on the way out, and text becomes a number through LeadingNumber on the
 * way in. Every write passes through put, which hands a failed write to the failure report when
 * one is set. PlacementText and RestoredPlacement carry a window's bounds to and from the
 * comma-separated "Win" text.
 */
#include "foundation/Settings.h"

#include <cmath>

#include "foundation/Fields.h"
#include "foundation/Numbers.h"

namespace foundation {

Settings::Settings(std::filesystem::path settingsFile) : m_file(std::move(settingsFile)) {}

std::string Settings::GetSysText(std::string_view key) const { return m_file.Get("Sys", key); }

double Settings::GetSysNumber(std::string_view key, double fallback) const
{
    std::string text = GetSysText(key);
    // An absent key and a key stored empty both give the fallback; any other text goes to
    // LeadingNumber.
    return text.empty() ? fallback : LeadingNumber(text);
}

void Settings::put(std::string_view section, std::string_view key, std::string_view value) const
{
    const PutResult result = m_file.Put(section, key, value);
    // Reports only when the write failed and a report is set; the line names the section and key,
    // as in "[Sys] Weight", then the problem.
    if (!result && m_report)
        m_report("設定を保存できません（[" + std::string(section) + "] " + std::string(key) + "）: " + result.problem);
}

void Settings::PutSys(std::string_view key, std::string_view value) const { put("Sys", key, value); }
// Each typed overload formats its value and calls the string_view PutSys, so every write reaches
// put and its failure report; the temporary string lives until the call returns.
void Settings::PutSys(std::string_view key, int value) const { PutSys(key, std::string_view(std::to_string(value))); }
void Settings::PutSys(std::string_view key, long long value) const { PutSys(key, std::string_view(std::to_string(value))); }
void Settings::PutSys(std::string_view key, double value) const { PutSys(key, std::string_view(NumberText(value))); }
void Settings::PutSys(std::string_view key, float value) const { PutSys(key, std::string_view(SingleText(value))); }
void Settings::PutSys(std::string_view key, bool value) const { PutSys(key, std::string_view(value ? "True" : "False")); }
void Settings::PutSysDate(std::string_view key, OleDate value) const { PutSys(key, std::string_view(DateText(value))); }

std::string Settings::GetWinText(std::string_view window) const { return m_file.Get("Win", window); }
void Settings::PutWin(std::string_view window, std::string_view value) const { put("Win", window, value); }

std::string PlacementText(const Placement& p)
{
    return SingleText(static_cast<float>(p.left)) + "," + SingleText(static_cast<float>(p.top)) + "," +
           SingleText(static_cast<float>(p.width)) + "," + SingleText(static_cast<float>(p.height));
}

Placement RestoredPlacement(std::string_view stored, double screenWidth, double screenHeight, const Placement& designed)
{
    Placement p = designed;
    // Uses p.width and p.height as they are when called; truncates toward zero: a screen 15360
    // wide and a width of 12000 give left 1680.
    auto centre = [&] {
        p.left = std::trunc((screenWidth - p.width) / 2);
        p.top = std::trunc((screenHeight - p.height) / 2);
    };
    if (stored.empty()) {
        centre();
        return p;
    }
    double pieces[4];
    // Fields 0 to 3 of the stored text are left, top, width and height.
    for (size_t i = 0; i < 4; ++i) pieces[i] = LeadingNumber(FieldAt(stored, i));
    // Only a corner beyond the right or bottom edge recentres, on the designed size, since the
    // stored size is applied after.
    if (pieces[0] > screenWidth || pieces[1] > screenHeight) {
        centre();
    } else {
        p.left = pieces[0];
        p.top = pieces[1];
    }
    // A stored size outside its range keeps the designed size: a stored width of 2000 keeps 12000.
    if (pieces[2] > 3000 && pieces[2] < 20000) p.width = pieces[2];
    if (pieces[3] > 1000 && pieces[3] < 20000) p.height = pieces[3];
    return p;
}

}  // namespace foundation
