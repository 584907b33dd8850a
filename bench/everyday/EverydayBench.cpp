// One table: each everyday action of the program against the bare file work
// it stands on, as a ratio, on one program folder with ten years of day
// records and the full shipped catalogue (groups, dishes and the whole
// composition table "FoodTable.txt"):
//
//   start-up to ready   frmMain built, loaded and painted after its back-load;
//                       bare: a QMainWindow with the same number of widgets,
//                       shown and painted (the two run alternately)
//   loading a day       LoadDiet of a day of the ten years; bare: read the day
//                       file and the icons of its foods
//   placing a food      a palette tap with every panel (preview, sheet,
//                       totals, curves) and the day written; bare: read the
//                       food's composition file and icon twice, write the day
//   weight graph        GatherWeightGraphRecords over the ten years; bare: the
//                       listing, and the first line of every file decoded
//   diary grid rows     the rows of one screen of the diary grid (30 days read
//                       and computed); bare: read the 30 day files
//   searching the table SearchFoods and TableFoodsToAdd of a word; bare: the
//                       same files read and compared byte for byte
//   saving a day        SaveDayRecord; bare: one atomic write with fsync of
//                       the same bytes
//
//   ./bench/everyday/everyday_bench          (runs on the offscreen platform)
//
// The medians of five repetitions and their ratios are printed at the end as
// a Markdown table.

#include <QApplication>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sys/utsname.h>
#include <thread>

#include "MainWindowFixture.h"
#include "catalogue/CompositionTable.h"
#include "catalogue/FoodSearch.h"
#include "catalogue/TableSearch.h"
#include "diary/DetroitGrid.h"
#include "foundation/AtomicFile.h"
#include "meals/DayRecordFile.h"
#include "nutrition/Portion.h"
#include "platform/Fonts.h"
#include "weight/WeightGraph.h"

namespace {

namespace fs = std::filesystem;
using foundation::OleDate;

std::unique_ptr<testsupport::MainWindowFixture> g_fixture;
std::vector<OleDate> g_days;                         // the ten years, oldest first
std::vector<std::vector<fs::path>> g_dayIcons;       // icons of each day's foods
long long g_dayFileBytes = 0;
int g_widgetCount = 0;
constexpr int kGridRows = 30;
constexpr const char* kWords[] = {"トマト", "ゴハン", "ｷｬﾍﾞﾂ"};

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
    fs::create_directories(f.data());
    for (OleDate day = last - 3652; day <= last; day += 1) {
        meals::DayRecord record;
        record.DayWeight = 60.0f + static_cast<float>(random() % 50) / 10.0f;
        record.WakeTime = day + foundation::TimeFromHms(6, 30, 1);
        std::vector<fs::path> icons;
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
        g_dayFileBytes += static_cast<long long>(bytes.size());
    }
}

void setUp()
{
    g_fixture = std::make_unique<testsupport::MainWindowFixture>(std::initializer_list<int>{}, false);
    testsupport::MainWindowFixture& f = *g_fixture;
    for (int g = 0; g < catalogue::kGroupCount; ++g)
        if (fs::is_directory(fs::path(NEMLO_SHIP_DIR) / "Ico" / std::string(catalogue::GroupCaption(g))))
            testsupport::CopyShippedGroup(f.iconRoot(), g);
    fs::copy_file(fs::path(NEMLO_SHIP_DIR) / "FoodTable.txt", f.tmp.path() / "FoodTable.txt");
    writeTenYears(f);
    f.load();
    g_widgetCount = static_cast<int>(f.window->findChildren<QWidget*>().size());
}

std::size_t readFile(const fs::path& p)
{
    const auto bytes = foundation::ReadFileBytes(p);
    return bytes ? bytes->size() : 0;
}

void waitForPaint(QWidget& w)
{
    QTest::qWaitForWindowExposed(&w);
    w.repaint();
    QCoreApplication::processEvents();
}

// ---- Start-up to ready, alternating with the bare window -------------------------

void startMainWindow()
{
    ui::frmMain window(g_fixture->services);
    QSignalSpy spy(&window, &ui::frmMain::backLoadFinished);
    window.Load();
    spy.wait(5000);
    waitForPaint(window);
    window.CloseButton(true);
    window.hide();
}

void startBareWindow()
{
    QMainWindow window;
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    const int n = std::max(1, g_widgetCount - 1);
    for (int i = 0; i < n; ++i) (new QWidget(central))->setGeometry(i % 40 * 10, i / 40 * 10, 8, 8);
    window.resize(844, 640);
    window.show();
    waitForPaint(window);
}

void BM_StartupToReady(benchmark::State& state)
{
    for (auto _ : state) {
        startMainWindow();
        state.PauseTiming();
        startBareWindow();
        state.ResumeTiming();
    }
}

void BM_StartupBare(benchmark::State& state)
{
    for (auto _ : state) {
        startBareWindow();
        state.PauseTiming();
        startMainWindow();
        state.ResumeTiming();
    }
}

// ---- Loading a day --------------------------------------------------------------

void BM_LoadDay(benchmark::State& state)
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

void BM_LoadDayBare(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readFile(meals::DayFilePath(f.data(), g_days[i])));
        for (const fs::path& icon : g_dayIcons[i]) benchmark::DoNotOptimize(readFile(icon));
        i = (i + 397) % g_days.size();
    }
}

// ---- Placing a food ---------------------------------------------------------------

void BM_PlaceFood(benchmark::State& state)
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

void BM_PlaceFoodBare(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    const fs::path dayFile = meals::DayFilePath(f.data(), testsupport::Today());
    const std::string bytes = foundation::ReadFileBytes(dayFile).value();
    const catalogue::FoodGroups groups(f.iconRoot());
    const std::vector<std::string> foods = groups.FoodNames(14);
    std::size_t cell = 0;
    for (auto _ : state) {
        const catalogue::FoodRef food{14, foods[cell]};
        benchmark::DoNotOptimize(readFile(groups.CompositionPath(food)));
        benchmark::DoNotOptimize(readFile(groups.IconPath(food)));
        benchmark::DoNotOptimize(readFile(groups.IconPath(food)));
        (void)foundation::WriteFileAtomically(dayFile, bytes);
        cell = (cell + 1) % foods.size();
    }
}

// ---- Gathering the weight graph ----------------------------------------------------

void BM_WeightGraph(benchmark::State& state)
{
    for (auto _ : state) {
        auto records = weight::GatherWeightGraphRecords(g_fixture->data(), g_days.front(), testsupport::Today());
        benchmark::DoNotOptimize(records.data());
    }
}

void BM_WeightGraphBare(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(g_fixture->data()))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        std::size_t decoded = 0;
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string line;
            std::getline(in, line);
            decoded += foundation::Cp932ToUtf8(line).size();
        }
        benchmark::DoNotOptimize(decoded);
    }
}

// ---- The rows of one screen of the diary grid ---------------------------------------

void BM_DiaryGridRows(benchmark::State& state)
{
    const diary::DetroitPlan plan{{165, 40, 0}, 60, 300};
    std::size_t first = 0;
    for (auto _ : state) {
        for (int r = 0; r < kGridRows; ++r)
            benchmark::DoNotOptimize(diary::ReadDetroitRow(g_fixture->data(), g_days[first + r], plan).Balance);
        first = (first + 365) % (g_days.size() - kGridRows);
    }
}

void BM_DiaryGridRowsBare(benchmark::State& state)
{
    std::size_t first = 0;
    for (auto _ : state) {
        for (int r = 0; r < kGridRows; ++r)
            benchmark::DoNotOptimize(readFile(meals::DayFilePath(g_fixture->data(), g_days[first + r])));
        first = (first + 365) % (g_days.size() - kGridRows);
    }
}

// ---- Searching the catalogue and the whole table -------------------------------------

void BM_SearchTable(benchmark::State& state)
{
    const catalogue::FoodGroups groups(g_fixture->folder);
    std::size_t i = 0;
    for (auto _ : state) {
        std::string_view word = kWords[i++ % std::size(kWords)];
        std::size_t hits = catalogue::SearchFoods(groups, word).size();
        if (const auto table = catalogue::LoadCompositionTable(catalogue::CompositionTablePath(g_fixture->folder)))
            hits += catalogue::TableFoodsToAdd(groups, *table, word).size();
        benchmark::DoNotOptimize(hits);
    }
}

void BM_SearchTableBare(benchmark::State& state)
{
    const catalogue::FoodGroups groups(g_fixture->folder);
    std::vector<std::string> words;
    for (const char* w : kWords) words.push_back(foundation::Utf8ToCp932(w));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& word = words[i++ % words.size()];
        std::size_t hits = 0;
        for (int group = 0; group < catalogue::kSearchedGroupCount; ++group) {
            std::error_code ec;
            for (fs::directory_iterator it(groups.Folder(group), ec), last; !ec && it != last; it.increment(ec)) {
                const std::string file = it->path().filename().string();
                if (!file.ends_with(".ico")) continue;
                hits += foundation::Utf8ToCp932(file.substr(0, file.size() - 4)).find(word) != std::string::npos;
                if (catalogue::IsDishGroup(group)) {
                    fs::path text = it->path();
                    text.replace_extension(".txt");
                    if (const auto bytes = foundation::ReadFileBytes(text)) hits += bytes->find(word) != std::string::npos;
                }
            }
        }
        if (const auto table = foundation::ReadFileBytes(catalogue::CompositionTablePath(g_fixture->folder))) {
            for (std::size_t at = table->find(word); at != std::string::npos; at = table->find(word, at + 1)) ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
}

// ---- Saving a day -------------------------------------------------------------------

void BM_SaveDay(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    const OleDate day = testsupport::Today();
    meals::DayRecord record;
    if (!meals::LoadDayRecord(day, f.data(), record)) state.SkipWithError("no day record");
    for (auto _ : state) {
        meals::SaveEnvironment env{f.data(), f.clock, day, 60.0f, f.dialogs, f.speech, {}};
        if (meals::SaveDayRecord(day, record, env) != meals::SaveOutcome::Written) state.SkipWithError("not written");
    }
}

void BM_SaveDayBare(benchmark::State& state)
{
    testsupport::MainWindowFixture& f = *g_fixture;
    const fs::path file = meals::DayFilePath(f.data(), testsupport::Today());
    const std::string bytes = foundation::ReadFileBytes(file).value();
    for (auto _ : state)
        if (!foundation::WriteFileAtomically(file, bytes)) state.SkipWithError("not written");
}

BENCHMARK(BM_StartupToReady)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(4);
BENCHMARK(BM_StartupBare)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(4);
BENCHMARK(BM_LoadDay)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_LoadDayBare)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlaceFood)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_PlaceFoodBare)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_WeightGraph)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_WeightGraphBare)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DiaryGridRows)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_DiaryGridRowsBare)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_SearchTable)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SearchTableBare)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SaveDay)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_SaveDayBare)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Keeps the median real time (in the benchmark's unit) of each benchmark.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = {r.GetAdjustedRealTime(), benchmark::GetTimeUnitString(r.time_unit)};
    }
    std::map<std::string, std::pair<double, const char*>> medians;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    benchmark::Initialize(&argc, argv);
    setUp();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    struct utsname machine {};
    ::uname(&machine);
    std::printf("\n%zu day files (%lld bytes), %d widgets in the main window; %s %s, %u hardware threads\n\n",
                g_days.size(), g_dayFileBytes, g_widgetCount, machine.sysname, machine.release,
                std::thread::hardware_concurrency());
    std::printf("| Action | Program | Bare file work | Ratio |\n|---|---:|---:|---:|\n");
    auto row = [&](const char* what, const char* program, const char* bare) {
        auto p = reporter.medians.find(program), b = reporter.medians.find(bare);
        if (p == reporter.medians.end() || b == reporter.medians.end() || b->second.first <= 0) return;
        std::printf("| %s | %.2f %s | %.2f %s | %.2f |\n", what, p->second.first, p->second.second, b->second.first,
                    b->second.second, p->second.first / b->second.first);
    };
    row("start-up to ready", "BM_StartupToReady", "BM_StartupBare");
    row("loading a day", "BM_LoadDay", "BM_LoadDayBare");
    row("placing a food, all panels", "BM_PlaceFood", "BM_PlaceFoodBare");
    row("gathering the weight graph (10 years)", "BM_WeightGraph", "BM_WeightGraphBare");
    row("diary grid, one screen of rows", "BM_DiaryGridRows", "BM_DiaryGridRowsBare");
    row("searching the catalogue and the whole table", "BM_SearchTable", "BM_SearchTableBare");
    row("saving a day", "BM_SaveDay", "BM_SaveDayBare");
    g_fixture.reset();
    benchmark::Shutdown();
    return 0;
}
