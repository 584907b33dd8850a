// Start-up cost of the main window against a bare Qt window with the same
// number of widgets, both measured to their first complete paint in one run.
//
//   QT_QPA_PLATFORM=offscreen ./bench/startup_bench
//
// The ratio is printed after the benchmark table.

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "FakeUserInterface.h"
#include "TempFolder.h"
#include "foundation/Clock.h"
#include "foundation/ProgramFolder.h"
#include "foundation/Settings.h"
#include "platform/Fonts.h"
#include "ui/main/frmMain.h"

namespace {

int g_widgetCount = 0;

// Waits until the window has been painted once with its current content.
void waitForPaint(QWidget& w)
{
    QTest::qWaitForWindowExposed(&w);
    w.repaint();
    QCoreApplication::processEvents();
}

// Load to the first paint of the window (the back-load has not run yet), or to
// the paint after the back-load, when the day is shown and the status line
// holds the start-up time.
void mainWindowStartup(benchmark::State& state, bool untilBackLoad)
{
    // An everyday start: the program folder and its settings file exist already.
    testsupport::TempFolder tmp;
    std::filesystem::create_directory(tmp / "Ico");
    foundation::ProgramFolder folder(tmp.path());
    folder.Prepare();
    foundation::Settings settings(folder.settingsFile);
    foundation::SystemClock clock;
    testsupport::FakeDialogs dialogs;
    testsupport::FakeSpeech speech;
    testsupport::FakeSound sound;
    ui::SharedState shared(folder, settings, clock, dialogs, speech, sound);
    const ui::MainServices services = shared.Services();
    for (auto _ : state) {
        ui::frmMain window(services);
        QSignalSpy spy(&window, &ui::frmMain::backLoadFinished);
        window.Load();
        if (untilBackLoad) spy.wait(5000);
        waitForPaint(window);

        state.PauseTiming();
        g_widgetCount = static_cast<int>(window.findChildren<QWidget*>().size());
        window.CloseButton(true);
        window.hide();
        state.ResumeTiming();
    }
}

void BM_MainWindowFirstPaint(benchmark::State& state) { mainWindowStartup(state, false); }
void BM_MainWindowReady(benchmark::State& state) { mainWindowStartup(state, true); }

void BM_BareWindowStartup(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        // The same number of widgets as the main window, laid out in a row.
        const int n = std::max(1, g_widgetCount - 1);
        for (int i = 0; i < n; ++i) (new QWidget(central))->setGeometry(i % 40 * 10, i / 40 * 10, 8, 8);
        window.resize(844, 640);
        window.show();
        waitForPaint(window);
    }
}

BENCHMARK(BM_MainWindowFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MainWindowReady)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareWindowStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Collects the mean real time of each benchmark for the closing ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            double ms = r.GetAdjustedRealTime();
            if (r.benchmark_name().find("FirstPaint") != std::string::npos) firstPaint = ms;
            else if (r.benchmark_name().find("Ready") != std::string::npos) ready = ms;
            else bare = ms;
        }
    }
    double firstPaint = 0, ready = 0, bare = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::SetupJapaneseFonts();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.bare > 0)
        std::printf("\nwidgets: %d, bare window %.2f ms\n"
                    "main window to first paint %.2f ms, ratio %.2f\n"
                    "main window to ready (after the 10 ms back-load timer) %.2f ms, ratio %.2f\n",
                    g_widgetCount, reporter.bare, reporter.firstPaint, reporter.firstPaint / reporter.bare,
                    reporter.ready, reporter.ready / reporter.bare);
    benchmark::Shutdown();
    return 0;
}
