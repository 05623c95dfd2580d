#include "tools/TrendWindowParts.h"

#include <QDateEdit>
#include <QLabel>
#include <chrono>
#include <cmath>

#include "base/NumberText.h"
#include "controls/TrendGraph.h"
#include "framework/Texts.h"
#include "view/ReportModule.h"

namespace kelvora {
namespace {

using namespace std::chrono;

constexpr int kMovingAverageDays = 7;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString WeightUnit(UnitSystem units) { return QStringLiteral(" ") + WeightUnitText(units); }

}  // namespace

QDate ToQDate(Date date) {
  const year_month_day ymd(date);
  return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

Date FromQDate(const QDate& date) {
  return Date(year(date.year()) / month(unsigned(date.month())) / day(unsigned(date.day())));
}

void TakeDayDates(QDateEdit* edit) {
  edit->setDateRange(ToQDate(Date(year(kFirstDateYear) / January / 1)),
                     ToQDate(Date(year(kLastDateYear) / December / 31)));
}

QWidget* MakeTrendGraph(RunPrintouts& printouts, QWidget* parent, TrendGraph** graph) {
  // The module of graphs says why it cannot be loaded.
  if (ReportModule* module = printouts.Module(parent)) {
    *graph = module->MakeTrendGraph(parent);
    return (*graph)->Widget();
  }
  *graph = nullptr;
  return new QLabel(TrText("The graph cannot be shown."), parent);
}

QString MovingAverageName() {
  // TRANSLATORS: a series of the graphs; %1 is the number of days (7).
  return TrText("%1-day average").arg(kMovingAverageDays);
}

TrendData WeightTrendData(const WeightTrend& trend, const Period& period, UnitSystem units) {
  TrendData data;
  data.title = TrText("Your weight");
  data.leftAxis = units == UnitSystem::Us ? TrText("Pounds") : TrText("Kilograms");
  data.leftFromZero = false;
  data.first = period.first;
  data.days = period.Days();
  const auto n = static_cast<std::size_t>(data.days);
  TrendSeries weights{TrText("Weight"),
                      TrendSeries::Kind::Points,
                      false,
                      1,
                      WeightUnit(units),
                      std::vector<std::optional<double>>(n)};
  // Weights are logged now and then: their average is a line all the same.
  TrendSeries moving{MovingAverageName(), TrendSeries::Kind::LineAcrossGaps,    false, 1,
                     WeightUnit(units),   std::vector<std::optional<double>>(n)};
  double meanDay = 0, meanWeight = 0;
  for (const WeightTrendPoint& point : trend.points) {
    const auto d = static_cast<std::size_t>((point.date - period.first).count());
    // As the table shows it: the tenths of a kilogram nearest to the tenths of a pound logged.
    weights.values[d] = TenthsIn(units, point.tenths) / 10.0;
    moving.values[d] = WeightIn(units, point.average);
    meanDay += static_cast<double>(d);
    meanWeight += WeightIn(units, point.tenths / 10.0);
  }
  data.series = {std::move(weights), std::move(moving)};
  if (trend.ratePerWeek) {
    // The least-squares line goes through the mean of the days and the weights.
    meanDay /= static_cast<double>(trend.points.size());
    meanWeight /= static_cast<double>(trend.points.size());
    // TRANSLATORS: the fitted line of the weight graph's legend.
    TrendSeries fit{
        WeightRateWords(*trend.ratePerWeek, units,
                        {N_("Trend (steady)"), N_("Trend (losing %1 lbs. a week)"),
                         N_("Trend (gaining %1 lbs. a week)"),
                         // TRANSLATORS: as the pounds' above, %1 the kilograms a week.
                         N_("Trend (losing %1 kg a week)"), N_("Trend (gaining %1 kg a week)")}),
        TrendSeries::Kind::DashedLine,
        false,
        1,
        WeightUnit(units),
        {}};
    const std::size_t from =
        static_cast<std::size_t>((trend.points.front().date - period.first).count());
    const std::size_t to =
        static_cast<std::size_t>((trend.points.back().date - period.first).count());
    fit.values.resize(n);
    for (std::size_t d = from; d <= to; ++d)
      fit.values[d] =
          meanWeight + WeightIn(units, *trend.ratePerWeek) / 7 * (static_cast<double>(d) - meanDay);
    data.series.push_back(std::move(fit));
  }
  return data;
}

QString WeightUnitText(UnitSystem units) {
  return units == UnitSystem::Us ? TrText("lbs.") : TrText("kg");
}

QString WeightRateWords(double poundsPerWeek, UnitSystem units, const WeightRateTexts& texts) {
  // A tenth of the unit either way is no change worth a number.
  const double rate = std::round(WeightIn(units, poundsPerWeek) * 10) / 10;
  if (rate == 0) return TrText(texts.steady);
  const bool us = units == UnitSystem::Us;
  const char* const text = rate < 0 ? (us ? texts.losing : texts.losingKilograms)
                                    : (us ? texts.gaining : texts.gainingKilograms);
  return TrText(text).arg(Text(OneDecimalText(std::fabs(rate))));
}

}  // namespace kelvora
