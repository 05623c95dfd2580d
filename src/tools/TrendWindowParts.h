// What the windows with a trend graph beside their table share (View > Review Days, Tools >
// Weight Log): their date fields, the graph itself, and the weights' graph and texts.
#pragma once

#include <QString>

#include "base/BodyUnits.h"
#include "day/DayDate.h"
#include "day/WeightLog.h"

class QDate;
class QDateEdit;
class QWidget;

namespace kelvora {

class RunPrintouts;
class TrendGraph;
struct TrendData;

QDate ToQDate(Date date);
Date FromQDate(const QDate& date);
// Lets edit take the dates a day can have, and those only.
void TakeDayDates(QDateEdit* edit);

// The trend graph of the module of printouts in parent, and *graph that graph; where the module
// cannot be loaded a line that says so, and *graph null.
QWidget* MakeTrendGraph(RunPrintouts& printouts, QWidget* parent, TrendGraph** graph);

// A 7-day moving average, as the graphs' legends and the weight log's table name it.
QString MovingAverageName();

// The graph of the weights of a period in units: the weights, their 7-day moving average and
// the line of the fit over the period.
TrendData WeightTrendData(const WeightTrend& trend, const Period& period,
                          UnitSystem units = UnitSystem::Us);
// The unit of weights after a number, in the user's language: "lbs.", "kg".
QString WeightUnitText(UnitSystem units);
// The texts of a rate of the weight a week, each whole where it is said: where it is steady,
// where it is losing and where gaining, %1 the pounds a week, and the same in kilograms.
struct WeightRateTexts {
  const char* steady;
  const char* losing;
  const char* gaining;
  const char* losingKilograms;
  const char* gainingKilograms;
};
// The text of texts for poundsPerWeek in units, in the user's language: "... losing 0.8 lbs. a
// week ...", "... losing 0.4 kg a week ...".
QString WeightRateWords(double poundsPerWeek, UnitSystem units, const WeightRateTexts& texts);

}  // namespace kelvora
