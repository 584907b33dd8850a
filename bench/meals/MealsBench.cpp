// The main window's meal work against the bare file work it does, on a
// program folder with the shipped catalogue and ten years of day records:
//
//   placing one food   a palette tap: the food is read and previewed, placed,
//                      drawn, the day recomputed by DispAllx and written;
//                      bare: read its composition file and its icon twice,
//                      write the day file (the same bytes, atomically)
//   loading a day      LoadDiet of a day of the ten years;
//                      bare: read the day file and the icons of its foods
//   one palette row    scrolling the 95 vegetables by one row;
//                      bare: read the 12 icon files of the new row
//
//   ./bench/meals/meals_bench          (runs on the offscreen platform)
//
// The medians of five repetitions and their ratios are printed at the end.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "MainWindowFixture.h"
#include "foundation/AtomicFile.h"
#include "meals/DayRecordFile.h"
#include "nutrition/Portion.h"
#include "platform/Fonts.h"

namespace {

using foundation::OleDate;

constexpr int kYears = 10;
constexpr int kVegetables = 6;  // 野菜: 95 foods, 5 pages of rows

std::unique_ptr<testsupport::MainWindowFixture> g_fixture;
std::vector<OleDate> g_days;                                      // the ten years, oldest first
std::vector<std::vector<std::filesystem::path>> g_dayIcons;       // icons of each day's foods
int g_dayFiles = 0;
long long g_dayFileBytes = 0;

// Ten years of days up to today, each with 6 to 14 foods of the catalogue in
// its three meals, written with the record writer of the meals core.
void writeTenYears(testsupport::MainWindowFixture& f)
{
    const catalogue::FoodGroups groups(f.iconRoot());
    std::vector<catalogue::FoodRef> foods;
    for (int g = 0; g < 18; ++g)
        for (const std::string& name : groups.FoodNames(g)) foods.push_back({g, name});
    std::mt19937 random(20240105);
    const OleDate last = testsupport::Today();
    const OleDate first = foundation::DateFromYmd(2014, 1, 6);
    std::filesystem::create_directories(f.data());
    for (OleDate day = first; day <= last; day += 1) {
        meals::DayRecord record;
        record.DayWeight = 60.0f + static_cast<float>(random() % 50) / 10.0f;
        record.WakeTime = day + foundation::TimeFromHms(6, 30, 1);
        std::vector<std::filesystem::path> icons;
        const int count = 6 + static_cast<int>(random() % 9);
        for (int i = 0; i < count; ++i) {
            const catalogue::FoodRef& food = foods[random() % foods.size()];
            const int slot = (i % 3) * meals::kSlotsPerMeal + i / 3;
            record.Slots[static_cast<size_t>(slot)] =
                nutrition::ComputePortion(groups, food.name, food.group, i % 4 == 0 ? "0.5" : "1").slot;
            icons.push_back(groups.IconPath(food));
        }
        const std::string bytes = meals::DayRecordBytes(record, {});
        std::ofstream out(meals::DayFilePath(f.data(), day), std::ios::binary);
        out << bytes;
        if (!out.flush()) std::abort();
        g_days.push_back(day);
        g_dayIcons.push_back(std::move(icons));
        ++g_dayFiles;
        g_dayFileBytes += static_cast<long long>(bytes.size());
    }
}

void setUp()
{
    g_fixture = std::make_unique<testsupport::MainWindowFixture>(std::initializer_list<int>{}, false);
    testsupport::MainWindowFixture& f = *g_fixture;
    for (int g = 0; g < 18; ++g) testsupport::CopyShippedGroup(f.iconRoot(), g);
    writeTenYears(f);
    f.load();
}

std::size_t readFile(const std::filesystem::path& p)
{
    const auto bytes = foundation::ReadFileBytes(p);
    return bytes ? bytes->size() : 0;
}

// ---- Placing one food ----------------------------------------------------------

void BM_PlaceFoodThroughDispAllx(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    f.shown.SetShownDate(testsupport::Today());
    f.window->LoadDiet();
    f.click(f.child(QStringLiteral("lblTab_14")));
    int cell = 0;
    for (auto _ : state) {
        f.tap(cell);
        cell = (cell + 1) % f.palette().FoodCount();
    }
}

void BM_PlaceFoodBareFiles(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    const std::filesystem::path dayFile = meals::DayFilePath(f.data(), testsupport::Today());
    const std::string bytes = foundation::ReadFileBytes(dayFile).value();
    const catalogue::FoodGroups groups(f.iconRoot());
    const std::vector<std::string> foods = groups.FoodNames(14);
    std::size_t cell = 0;
    for (auto _ : state) {
        const catalogue::FoodRef food{14, foods[cell]};
        benchmark::DoNotOptimize(readFile(groups.CompositionPath(food)));
        benchmark::DoNotOptimize(readFile(groups.IconPath(food)));  // the preview
        benchmark::DoNotOptimize(readFile(groups.IconPath(food)));  // the slot
        foundation::WriteFileAtomically(dayFile, bytes);
        cell = (cell + 1) % foods.size();
    }
}

// ---- Loading a day --------------------------------------------------------------

void BM_LoadDiet(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    std::size_t i = 0;
    for (auto _ : state) {
        f.shown.SetShownDate(g_days[i]);
        f.window->LoadDiet();
        i = (i + 397) % g_days.size();  // wander over the years
    }
    f.shown.SetShownDate(testsupport::Today());
    f.window->LoadDiet();
}

void BM_LoadDayBareFiles(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFile(meals::DayFilePath(f.data(), g_days[i])));
        for (const std::filesystem::path& icon : g_dayIcons[i]) benchmark::DoNotOptimize(readFile(icon));
        i = (i + 397) % g_days.size();
    }
}

// ---- One palette row ---------------------------------------------------------------

void BM_ScrollPaletteOneRow(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    f.click(f.child(QStringLiteral("lblTab_6")));
    ui::FoodPalette& palette = f.palette();
    const int bottom = palette.ScrollMaximum();
    int step = 1;
    const long long reads = palette.IconReads();
    for (auto _ : state) {
        if (palette.Scroll() + step < 0 || palette.Scroll() + step > bottom) step = -step;
        palette.SetScroll(palette.Scroll() + step);
    }
    state.counters["icons per row"] =
        static_cast<double>(palette.IconReads() - reads) / static_cast<double>(state.iterations());
    palette.SetScroll(0);
}

void BM_ScrollPaletteBareFiles(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    const catalogue::FoodGroups groups(f.iconRoot());
    const std::vector<std::string> foods = groups.FoodNames(kVegetables);
    const int rows = static_cast<int>(foods.size() + 11) / 12;
    int row = 4;  // the row a one-row scroll reads: bottom of the page after it, or top
    int step = 1;
    for (auto _ : state) {
        for (int c = 0; c < 12; ++c) {
            const std::size_t index = static_cast<std::size_t>(row * 12 + c);
            if (index < foods.size()) benchmark::DoNotOptimize(readFile(groups.IconPath({kVegetables, foods[index]})));
        }
        if (row + step < 0 || row + step >= rows) step = -step;
        row += step;
    }
}

BENCHMARK(BM_PlaceFoodThroughDispAllx)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlaceFoodBareFiles)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_LoadDiet)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_LoadDayBareFiles)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_ScrollPaletteOneRow)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_ScrollPaletteBareFiles)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the median real time of each benchmark for the closing ratios.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    benchmark::Initialize(&argc, argv);
    setUp();
    std::printf("program folder: %d day files (%lld bytes), %zu vegetables in the palette\n", g_dayFiles,
                g_dayFileBytes, catalogue::FoodGroups(g_fixture->iconRoot()).FoodNames(kVegetables).size());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* what, const char* window, const char* bare) {
        const double w = reporter.medians[window];
        const double b = reporter.medians[bare];
        if (w > 0 && b > 0) std::printf("%-18s %10.1f us  bare files %8.1f us  ratio %.2f\n", what, w, b, w / b);
    };
    std::printf("\nmedians of 5 repetitions:\n");
    ratio("placing one food", "BM_PlaceFoodThroughDispAllx", "BM_PlaceFoodBareFiles");
    ratio("loading a day", "BM_LoadDiet", "BM_LoadDayBareFiles");
    ratio("one palette row", "BM_ScrollPaletteOneRow", "BM_ScrollPaletteBareFiles");
    g_fixture.reset();
    benchmark::Shutdown();
    return 0;
}
