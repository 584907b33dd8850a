// The eight side panels and the Detroit grid on a program folder with the
// shipped catalogue and ten years of day records:
//
//   placing one food    a palette tap through DispAllx with the eight side
//                       panels drawing (the default kinds, the forecast
//                       included), against the same tap with the panels
//                       switched off; CPU time of the program's thread, so
//                       the wait for the day file's fsync is not in it
//   eight panels        one drawing of the eight panels alone
//   the Detroit grid    opening the grid (built, laid out, every row read
//                       from its day file) and closing it, against a plain
//                       loop that reads the same day files
//
//   ./bench/gadgets/gadgets_bench          (runs on the offscreen platform)
//
// The medians of five repetitions and their ratios are printed at the end.

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "MainWindowFixture.h"
#include "meals/DayRecordFile.h"
#include "nutrition/Portion.h"
#include "platform/Fonts.h"
#include "ui/diary/frmDetroit.h"
#include "ui/gadgets/GadgetPanels.h"

namespace {

using foundation::OleDate;

constexpr int kDetroitWidth = 760;
constexpr int kDetroitHeight = 420;

std::unique_ptr<testsupport::MainWindowFixture> g_fixture;
int g_dayFiles = 0;
long long g_dayFileBytes = 0;

// Ten years of days up to today, each with 6 to 14 foods of the catalogue in
// its three meals, a weight and a timeline point, written with the record
// writer of the meals core.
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
        const int count = 6 + static_cast<int>(random() % 9);
        for (int i = 0; i < count; ++i) {
            const catalogue::FoodRef& food = foods[random() % foods.size()];
            const int slot = (i % 3) * meals::kSlotsPerMeal + i / 3;
            record.Slots[static_cast<size_t>(slot)] =
                nutrition::ComputePortion(groups, food.name, food.group, i % 4 == 0 ? "0.5" : "1").slot;
        }
        meals::AnalyzerPoint point;
        point.Time = day + 0.3;
        point.Intake = 600;
        record.Points.push_back(point);
        const std::string bytes = meals::DayRecordBytes(record, {});
        std::ofstream out(meals::DayFilePath(f.data(), day), std::ios::binary);
        out << bytes;
        if (!out.flush()) std::abort();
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
    f.settings.PutSys("Profile", "160,55,40,0,50,,3,0,2,");
    f.load();
    f.window->show();
    if (!QTest::qWaitForWindowExposed(f.window.get())) std::abort();
    f.shown.SetShownDate(testsupport::Today());
    f.window->LoadDiet();
    f.click(f.child(QStringLiteral("lblTab_14")));
}

std::size_t readFile(const std::filesystem::path& p)
{
    const auto bytes = foundation::ReadFileBytes(p);
    return bytes ? bytes->size() : 0;
}

// ---- Placing one food ----------------------------------------------------------

void placeFoods(benchmark::State& state, bool panels)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    ui::GadgetPanels& gadgetPanels = *f.window->gadgetPanels();
    gadgetPanels.SetDrawing(panels);
    const long long draws = gadgetPanels.Box(0)->DrawCount();
    int cell = 0;
    for (auto _ : state) {
        f.tap(cell);
        cell = (cell + 1) % f.palette().FoodCount();
    }
    state.counters["panel 0 drawings per tap"] =
        static_cast<double>(gadgetPanels.Box(0)->DrawCount() - draws) / static_cast<double>(state.iterations());
    gadgetPanels.SetDrawing(true);
}

void BM_PlaceFoodPanelsDrawing(benchmark::State& state) { placeFoods(state, true); }
void BM_PlaceFoodPanelsOff(benchmark::State& state) { placeFoods(state, false); }

void BM_DrawEightPanels(benchmark::State& state)
{
    ui::GadgetPanels& gadgetPanels = *g_fixture->window->gadgetPanels();
    for (auto _ : state) gadgetPanels.Redraw();
}

// ---- The Detroit grid -------------------------------------------------------------

// The day files the grid reads when it opens (its day rows up to today).
std::vector<std::filesystem::path> g_detroitFiles;

void openDetroit(int* rows)
{
    ui::frmDetroit grid(g_fixture->services, g_fixture->window.get());
    grid.resize(kDetroitWidth, kDetroitHeight);
    grid.show();  // the first sizing builds the grid and fills it
    if (rows) {
        *rows = grid.GridRowCount();
        for (int i = 0; i <= grid.GridRowCount() - 3; ++i)
            g_detroitFiles.push_back(meals::DayFilePath(g_fixture->data(), grid.FirstShownDay() + i));
    }
    grid.hide();
}

void BM_OpenDetroitGrid(benchmark::State& state)
{
    int rows = 0;
    for (auto _ : state) openDetroit(nullptr);
    openDetroit(&rows);
    g_detroitFiles.clear();
    state.counters["grid rows"] = rows;
}

void BM_OpenDetroitBareFiles(benchmark::State& state)
{
    int rows = 0;
    openDetroit(&rows);
    for (auto _ : state)
        for (const std::filesystem::path& p : g_detroitFiles) benchmark::DoNotOptimize(readFile(p));
    state.counters["files"] = static_cast<double>(g_detroitFiles.size());
    g_detroitFiles.clear();
}

BENCHMARK(BM_PlaceFoodPanelsDrawing)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlaceFoodPanelsOff)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_DrawEightPanels)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_OpenDetroitGrid)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_OpenDetroitBareFiles)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the medians of each benchmark for the closing ratios.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                real[r.run_name.function_name] = r.GetAdjustedRealTime();
                cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
            }
    }
    std::map<std::string, double> real;
    std::map<std::string, double> cpu;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    benchmark::Initialize(&argc, argv);
    setUp();
    std::printf("program folder: %d day files (%lld bytes)\n", g_dayFiles, g_dayFileBytes);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [](const char* what, std::map<std::string, double>& medians, const char* with, const char* against,
                    const char* name) {
        const double w = medians[with];
        const double b = medians[against];
        if (w > 0 && b > 0) std::printf("%-26s %9.1f us  %-11s %9.1f us  ratio %.2f\n", what, w, name, b, w / b);
    };
    std::printf("\nmedians of 5 repetitions:\n");
    ratio("placing one food, CPU", reporter.cpu, "BM_PlaceFoodPanelsDrawing", "BM_PlaceFoodPanelsOff", "panels off");
    ratio("placing one food, real", reporter.real, "BM_PlaceFoodPanelsDrawing", "BM_PlaceFoodPanelsOff", "panels off");
    ratio("opening the Detroit grid", reporter.real, "BM_OpenDetroitGrid", "BM_OpenDetroitBareFiles", "bare files");
    g_fixture.reset();
    benchmark::Shutdown();
    return 0;
}
