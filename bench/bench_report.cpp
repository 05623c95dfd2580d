// The nutritional analysis of a day of 1,000 entries as a PDF document, as kvtool report makes
// it: fontconfig's fonts read, the layout of every page set by Pango, the fonts subset and the
// document written to memory by cairo. The layout alone on a surface that draws nothing is
// given beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/UnicodeText.h"
#include "day/Meal.h"
#include "food/FoodTable.h"
#include "printout/AnalysisReport.h"
#include "printout/PdfDocument.h"

namespace kelvora {
namespace {

constexpr int kEntries = 1000;

// Built-in foods spread over the six meals, long names and fatty foods among them.
AnalysisInput ThousandEntryDay() {
  Meals meals;
  for (int i = 0; i < kEntries; ++i)
    meals[static_cast<std::size_t>(i % kMealCount)].Append(
        {static_cast<FoodCode>((i * 37) % kBuiltInFoodCount), 1.0f + (i % 4) * 0.5f});
  return AnalysisInputOfDay(DayModel(BuiltInFoods(), meals), "thousand.kv2", 30);
}

template <typename PagedSurface>
int RunJob(const AnalysisInput& input, PagedSurface& surface) {
  AnalysisReport report;
  report.Prepare(input);
  report.Begin(surface, true);
  int pages = 0;
  for (bool more = true; more; ++pages) {
    surface.NewPage();
    more = report.PrintPage(surface);
  }
  report.End(surface);
  return pages;
}

void BM_AnalysisToPdf(benchmark::State& state) {
  const AnalysisInput input = ThousandEntryDay();
  int pages = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string why;
    const std::unique_ptr<PdfDocument> pdf = NewPdfDocument(KV_PDF_MODULE, {}, why);
    if (!pdf) {
      state.SkipWithError(why.c_str());
      return;
    }
    pages = RunJob(input, *pdf);
    std::string document;
    if (pdf->Bytes(document) != FileError::None) state.SkipWithError("no document");
    bytes = document.size();
    benchmark::DoNotOptimize(document);
  }
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AnalysisToPdf)->Unit(benchmark::kMillisecond);

// Measures like a printer of fixed-width characters and draws nothing.
class NullSurface : public kelvora::Surface {
 public:
  int PixelsPerInchX() const override { return 600; }
  int PixelsPerInchY() const override { return 600; }
  int PageWidth() const override { return 4958; }
  int PageHeight() const override { return 7017; }
  FontMetrics DefaultFontMetrics() const override { return {97, 42, 0}; }
  void SelectFont(const FontDescription& font) override { height_ = font.height; }
  void SelectDefaultFont() override { height_ = 97; }
  FontMetrics Metrics() const override { return {height_, height_ / 2, 0}; }
  int TextWidth(std::string_view text) const override {
    return static_cast<int>(CharacterCount(text)) * height_ / 2;
  }
  void DrawLine(int, int, int, int) override {}
  void FillRectangle(const PageRect&) override {}
  void NewPage() {}

 private:
  void DrawTextLine(std::string_view, int, int) override {}

  int height_ = 97;
};

void BM_AnalysisLayoutOnly(benchmark::State& state) {
  const AnalysisInput input = ThousandEntryDay();
  for (auto _ : state) {
    NullSurface surface;
    benchmark::DoNotOptimize(RunJob(input, surface));
  }
}
BENCHMARK(BM_AnalysisLayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelvora

BENCHMARK_MAIN();
