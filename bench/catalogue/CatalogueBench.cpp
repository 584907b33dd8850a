// The food search against a plain loop over the same files, on the shipped
// catalogue (716 standard foods, 96 dishes) and the whole composition table
// (2,478 foods):
//
//   search       as the program runs it: SearchFoods over the groups 0 to 19
//                (names, group captions, the ingredient lines of every dish,
//                every name folded for kana, width and small kana), then the
//                kept table (read at the first search, checked for a change of
//                the file at every search) searched by its folded names and
//                the hits the catalogue lacks kept (TableFoodsToAdd), ranked
//   first search the same with the table file read and parsed every time, as
//                at the first search after the program starts
//   plain loop   the same folders listed, every dish file read and its lines
//                2 to 19 compared, the table file read and every line
//                compared: byte comparisons of the word as typed, no folding,
//                no ranking
//
//   ./bench/catalogue/catalogue_bench
//
// The medians of five repetitions and the ratios to the plain loop are printed
// at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <system_error>

#include "catalogue/CompositionTable.h"
#include "catalogue/FoodGroup.h"
#include "catalogue/FoodSearch.h"
#include "catalogue/TableSearch.h"
#include "foundation/Cp932.h"
#include "foundation/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

const foundation::ProgramFolder& folder()
{
    static const foundation::ProgramFolder f{fs::path(NEMLO_SHIP_DIR)};
    return f;
}

// The words searched: a word with hits in names, in dishes' ingredients and
// in the table, written in katakana as a user might type it.
constexpr const char* kWords[] = {"トマト", "ゴハン", "ｷｬﾍﾞﾂ"};

std::size_t search(std::string_view word)
{
    static catalogue::CompositionTableCache kept;
    const catalogue::FoodGroups groups(folder());
    std::size_t hits = catalogue::SearchFoods(groups, word).size();
    if (const catalogue::CompositionTable* table = kept.Get(catalogue::CompositionTablePath(folder())))
        hits += catalogue::TableFoodsToAdd(groups, *table, word).size();
    return hits;
}

std::size_t firstSearch(std::string_view word)
{
    const catalogue::FoodGroups groups(folder());
    std::size_t hits = catalogue::SearchFoods(groups, word).size();
    if (const auto table = catalogue::LoadCompositionTable(catalogue::CompositionTablePath(folder())))
        hits += catalogue::TableFoodsToAdd(groups, *table, word).size();
    return hits;
}

std::size_t plainLoop(const std::string& cp932Word)
{
    const catalogue::FoodGroups groups(folder());
    std::size_t hits = 0;
    for (int group = 0; group < catalogue::kSearchedGroupCount; ++group) {
        std::error_code ec;
        for (fs::directory_iterator it(groups.Folder(group), ec), last; !ec && it != last; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            if (!file.ends_with(".ico")) continue;
            const std::string name = foundation::Utf8ToCp932(file.substr(0, file.size() - 4));
            bool hit = name.find(cp932Word) != std::string::npos;
            if (!hit && catalogue::IsDishGroup(group)) {
                fs::path text = it->path();
                text.replace_extension(".txt");
                const std::optional<std::string> bytes = foundation::ReadFileBytes(text);
                if (bytes) {
                    std::size_t start = 0;
                    for (int line = 0; line < 19 && start < bytes->size(); ++line) {
                        std::size_t end = bytes->find('\n', start);
                        if (end == std::string::npos) end = bytes->size();
                        if (line > 0 && bytes->compare(start, cp932Word.size(), cp932Word) == 0) hit = true;
                        start = end + 1;
                    }
                }
            }
            hits += hit;
        }
    }
    if (const std::optional<std::string> table = foundation::ReadFileBytes(catalogue::CompositionTablePath(folder()))) {
        std::size_t start = 0;
        while (start < table->size()) {
            std::size_t end = table->find('\n', start);
            if (end == std::string::npos) end = table->size();
            const std::string_view line(table->data() + start, end - start);
            hits += line.find(cp932Word) != std::string_view::npos;
            start = end + 1;
        }
    }
    return hits;
}

void BM_SearchCatalogueAndTable(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(search(kWords[i++ % std::size(kWords)]));
}

void BM_FirstSearchReadingTheTable(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(firstSearch(kWords[i++ % std::size(kWords)]));
}

void BM_PlainLoopOverTheSameFiles(benchmark::State& state)
{
    std::vector<std::string> words;
    for (const char* w : kWords) words.push_back(foundation::Utf8ToCp932(w));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(plainLoop(words[i++ % words.size()]));
}

BENCHMARK(BM_SearchCatalogueAndTable)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FirstSearchReadingTheTable)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_PlainLoopOverTheSameFiles)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
    benchmark::Initialize(&argc, argv);
    const catalogue::FoodGroups groups(folder());
    std::size_t foods = 0;
    for (int g = 0; g < catalogue::kSearchedGroupCount; ++g) foods += groups.FoodNames(g).size();
    const auto table = catalogue::LoadCompositionTable(catalogue::CompositionTablePath(folder()));
    std::printf("catalogue: %zu foods in groups 0 to 19; table: %zu foods\n", foods, table ? table->foods.size() : 0);
    for (const char* w : kWords) std::printf("  %s: %zu hits\n", w, search(w));
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double s = reporter.medians["BM_SearchCatalogueAndTable"];
    const double f = reporter.medians["BM_FirstSearchReadingTheTable"];
    const double p = reporter.medians["BM_PlainLoopOverTheSameFiles"];
    if (s > 0 && f > 0 && p > 0)
        std::printf("\nmedians of 5 repetitions (real time): search %.2f ms, first search %.2f ms, plain loop %.2f ms;"
                    " ratios %.2f and %.2f\n",
                    s, f, p, s / p, f / p);
    benchmark::Shutdown();
    return 0;
}
