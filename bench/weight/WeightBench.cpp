// The weight graph on ten years of day files:
//
//   gathering   GatherWeightGraphRecords over the data folder: the listing in
//               name order and the first line of every file, decoded and
//               read into a record;
//               plain loop: the same listing, sorted, and each file opened
//               and its first line read and decoded from CP932, nothing else
//   drawing     DrawWeightGraph of the ten years on a 1000 x 600 picture
//               (QtCanvas, offscreen), scale included
//
//   ./bench/weight/weight_bench
//
// The medians of five repetitions and the gathering ratio are printed at the end.

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "TempFolder.h"
#include "foundation/Cp932.h"
#include "meals/DayRecordFile.h"
#include "platform/Fonts.h"
#include "platform/QtCanvas.h"
#include "weight/WeightGraph.h"

namespace {

using foundation::OleDate;

// Owns the temporary folder that g_data points into; main resets it only after every benchmark has
// run, because all three benchmarks read from g_data.
std::unique_ptr<testsupport::TempFolder> g_folder;
std::filesystem::path g_data;
// Both bounds are inclusive: the writer loops with <=, and both gatherings ask for kFirst through
// kToday, so the benchmarks cover exactly the written range.
const OleDate kToday = foundation::DateFromYmd(2024, 1, 5);
const OleDate kFirst = foundation::DateFromYmd(2014, 1, 6);
// Counted while writing and printed once in main before the benchmarks start.
int g_files = 0;
long long g_bytes = 0;

// Ten years of full day records (head line, a timeline and 48 meal lines),
// a day in seven without weight and a week in a hundred missing.
void writeTenYears()
{
    g_folder = std::make_unique<testsupport::TempFolder>();
    g_data = g_folder->path() / "data";
    std::filesystem::create_directories(g_data);
    // A fixed seed writes the same weights and energies on every run, so timings from separate
    // runs can be compared.
    std::mt19937 random(20240105);
    int index = 0;
    // index counts every calendar day, skipped ones included, so the gaps and the days without
    // weight fall on fixed positions.
    for (OleDate day = kFirst; day <= kToday; day += 1, ++index) {
        // Skips the first seven days of every 700 (indices 0 to 6, 700 to 706, and so on), which
        // leaves gaps the gathering has to step over.
        if (index % 700 < 7) continue;
        meals::DayRecord record;
        // Every day with index % 7 == 3 gets weight 0. Other days drift down 0.002 per day and add
        // 0.0 to 0.9 of noise; for example, index 1000 gives 70.0 to 70.9.
        record.DayWeight = index % 7 == 3 ? 0.0f : 72.0f - index * 0.002f + static_cast<float>(random() % 10) / 10.0f;
        record.DayBodyFat = 25.0f - index * 0.001f;
        record.WakeTime = day + foundation::TimeFromHms(6, 30, 0);
        for (int i = 0; i < 9; ++i) {
            // i % 3 chooses the meal and i / 3 the slot within it, so i = 4 fills slot 1 of meal
            // 1.
            meals::FoodSlot& slot = record.Slots[static_cast<size_t>((i % 3) * meals::kSlotsPerMeal + i / 3)];
            slot.FoodName = "ごはん";
            slot.Group = 8;
            slot.Amount = "1";
            slot.Nutrients[catalogue::kEnergy] = 150.0f + static_cast<float>(random() % 100);
            slot.Nutrients[catalogue::kWeight] = 100;
        }
        // Four points sit 0.2 day apart from the wake time. The first has zero intake, and the
        // third carries an exercise entry on every third day.
        for (int p = 0; p < 4; ++p) {
            meals::AnalyzerPoint point;
            point.Time = record.WakeTime + p * 0.2;
            point.Intake = p == 0 ? 0 : 500;
            if (p == 2 && index % 3 == 0) {
                point.ExerciseText = "ウォーキング,30,75,";
                point.Exw = 75;
            }
            record.Points.push_back(point);
        }
        // The bytes come from the meals core's own record writer, so both gatherings parse the
        // real file format.
        const std::string bytes = meals::DayRecordBytes(record, {});
        std::ofstream out(meals::DayFilePath(g_data, day), std::ios::binary);
        out << bytes;
        // A failed write aborts the run, because a partly written folder would skew every
        // measurement.
        if (!out.flush()) std::abort();
        ++g_files;
        g_bytes += static_cast<long long>(bytes.size());
    }
}

void BM_GatherWeightGraph(benchmark::State& state)
{
    for (auto _ : state) {
        auto records = weight::GatherWeightGraphRecords(g_data, kFirst, kToday);
        benchmark::DoNotOptimize(records.data());
    }
}

// The baseline does only the listing, the sort, one line per file and the CP932 decode, so the
// ratio printed in main shows the cost of building records on top of that file work.
void BM_GatherPlainLoop(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(g_data))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        // Sorting the paths gives name order, matching the listing order of the gathering being
        // compared.
        std::sort(files.begin(), files.end());
        std::size_t decoded = 0;
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string line;
            std::getline(in, line);
            // Removes a trailing CR so that CRLF lines decode to the same text as LF lines.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The summed length exists only to keep the decoding from being optimized away.
            decoded += foundation::Cp932ToUtf8(line).size();
        }
        benchmark::DoNotOptimize(decoded);
    }
}

void BM_DrawWeightGraphTenYears(benchmark::State& state)
{
    // Gathering happens once, outside the timed loop, so only drawing and its scale are measured.
    const weight::WeightGraphData data{kFirst, weight::GatherWeightGraphRecords(g_data, kFirst, kToday)};
    weight::WeightGraphPlan plan;
    plan.Today = kToday;
    plan.Body = {160, 40, 0};
    plan.BmrDay = 1153;
    plan.EnergyBandUpper = 1326;
    plan.EnergyBandLower = 1038;
    // One canvas is reused, and each iteration redraws the whole picture onto it.
    platform::QtCanvas canvas(1000, 600);
    for (auto _ : state) {
        const weight::WeightGraphScale s = weight::DrawWeightGraph(canvas, data, {}, plan);
        benchmark::DoNotOptimize(s.RowHeight);
    }
    state.counters["records"] = static_cast<double>(data.Records.size());
}

BENCHMARK(BM_GatherWeightGraph)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_GatherPlainLoop)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DrawWeightGraphTenYears)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Prints results like the console reporter and also keeps each function's median real time,
// adjusted to the unit it was registered with (milliseconds here).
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
    // Defaults to the offscreen platform unless one is already set, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts are set up before any benchmark, because the graph draws text.
    platform::SetupJapaneseFonts();
    benchmark::Initialize(&argc, argv);
    // Writes the files before benchmarking, so writing is never timed.
    writeTenYears();
    std::printf("data folder: %d day files (%lld bytes)\n", g_files, g_bytes);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // operator[] yields 0 for a benchmark filtered out of the run, and the > 0 check below then
    // skips the ratio.
    const double gather = reporter.medians["BM_GatherWeightGraph"];
    const double plain = reporter.medians["BM_GatherPlainLoop"];
    std::printf("\nmedians of 5 repetitions:\n");
    if (gather > 0 && plain > 0)
        std::printf("gathering ten years %8.2f ms  plain loop %8.2f ms  ratio %.2f\n", gather, plain, gather / plain);
    std::printf("drawing ten years   %8.2f ms\n", reporter.medians["BM_DrawWeightGraphTenYears"]);
    g_folder.reset();
    benchmark::Shutdown();
    return 0;
}
