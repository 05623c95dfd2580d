// The review of ten years of days (3,650 day files of 10 to 22 entries, one a day) in its
// window, offscreen: from making the window over the folder until its table holds every day
// (the files read off the window's thread, the review built, the table, totals and graph
// filled); and the graph of those 3,650 days drawn, from handing it the days until its picture
// is painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "day/DayArchive.h"
#include "framework/Profile.h"
#include "framework/ScriptedDialogs.h"
#include "reports/LinkedReports.h"
#include "reports/ScriptedPrintDialogs.h"
#include "reports/TrendChart.h"
#include "tools/ReviewDaysWindow.h"

namespace kelvora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr int kDays = 3650;
constexpr int kGiveUpMs = 30'000;
const Date kFirstDay = Date(year(2017) / January / 1);
const Period kTenYears{kFirstDay, kFirstDay + days(kDays - 1)};

QTemporaryDir* gHome = nullptr;
fs::path gFolder;

ReviewDaysSetup SetupOf(Profile& profile, ScriptedDialogs& dialogs, RunPrintouts& printouts) {
  return {.foods = BuiltInFoods(),
          .profile = profile,
          .dialogs = dialogs,
          .printouts = printouts,
          .weightLog = fs::path(gHome->path().toStdString()) / "weights.txt",
          .openDay = {},
          .activeDayFolder = [] { return gFolder; },
          .today = [] { return kTenYears.last; },
          .sendsEvents = {}};
}

void BM_ReviewWindowOfTenYears(benchmark::State& state) {
  ScriptedDialogs dialogs;
  Profile profile(gHome->filePath("kelvora.ini"));
  // The whole ten years, as the window starts with it.
  profile.WriteInt("Review of Days", "Period", 3);
  profile.WriteString("Review of Days", "From", "2017-01-01");
  profile.WriteString("Review of Days", "To", QString::fromStdString(DateText(kTenYears.last)));
  ScriptedPrintDialogs printDialogs;
  RunPrintouts printouts(dialogs, &printDialogs);
  for (auto _ : state) {
    QElapsedTimer waited;
    waited.start();
    ReviewDaysWindow window(SetupOf(profile, dialogs, printouts));
    window.show();
    while (window.Table()->model()->rowCount() < kDays && waited.elapsed() < kGiveUpMs)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    if (window.Table()->model()->rowCount() != kDays) state.SkipWithError("the days never came");
  }
}
BENCHMARK(BM_ReviewWindowOfTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GraphOfTenYears(benchmark::State& state) {
  const std::vector<ReviewFile> files = ReadReviewFiles(BuiltInFoods(), DayFilesInFolder(gFolder));
  const TrendData data = ReviewTrendData(BuildReview(files, kTenYears, 30, WeightLog()));
  TrendChart chart;
  chart.resize(1000, 400);
  chart.show();
  for (auto _ : state) {
    chart.Show(data);
    benchmark::DoNotOptimize(chart.grab());
  }
}
BENCHMARK(BM_GraphOfTenYears)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

int main(int argc, char** argv) {
  using namespace kelvora;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir home;
  gHome = &home;
  gFolder = fs::path(home.path().toStdString()) / "days";
  fs::create_directories(gFolder);
  LinkedReports reports;
  InstallReportModule(&reports);
  // A week of days of 10 to 22 entries in every meal, over and over, as bench_days has them.
  std::vector<Meals> week(7);
  for (std::size_t d = 0; d < week.size(); ++d)
    for (std::size_t i = 0; i < 10 + 2 * d; ++i)
      week[d][i % kMealCount].Append(
          {static_cast<FoodCode>((d * 131 + i * 37) % kBuiltInFoodCount), 1.0f + (i % 4) / 2.0f});
  for (int i = 0; i < kDays; ++i) {
    const fs::path path = gFolder / (DateText(kFirstDay + days(i)) + ".kv2");
    if (SaveDayFile(path, week[static_cast<std::size_t>(i) % week.size()]) != FileError::None) {
      std::fputs("bench_review: cannot write the day files\n", stderr);
      return EXIT_FAILURE;
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
