// The period drill-down shared by the order charts and the sales/expense/waste charts: a tree of
// year, month, week of the month, day and hour nodes, and per node its bars in the graph data.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <functional>

namespace chart_periods {

// The colours the order charts give their bars: one place for the sales histories' charts and
// the dashboard's, so both draw a series alike.
inline const QString kOnlineOrdersColour = QStringLiteral("#EEF2F6");
inline const QString kCashColour = QStringLiteral("#28A745");
inline const QString kCardColour = QStringLiteral("#FFC107");
inline const QString kBankTransferColour = QStringLiteral("#007BFF");

struct PeriodKeys {
    QString yearKey, yearLabel;
    QString monthKey, monthLabel;
    QString weekKey, weekLabel;
    QString dayKey, dayLabel;
    QString hourKey, hourLabel;
};

// The keys and labels of the periods `at` falls in, taken in `zone`.
PeriodKeys keysOf(const QDateTime& at, const QTimeZone& zone);

// Adds the year-to-hour path of `k` under `years`, reusing nodes already there; each new node
// also opens an empty entry under its key in `graphData`.
void addPath(jsonio::Array& years, const PeriodKeys& k, jsonio::Object& graphData);

// How one value adds to a bar: the items of a new bar, or its share added to an existing one.
struct BarContribution {
    std::function<jsonio::Array()> newItems;
    std::function<void(jsonio::Array&)> addTo;
};

// Adds the contribution to the bar of each child period in its parent's graph entry (year→month,
// month→week, week→day, day→hour); a parent without an entry is left alone.
void addBars(jsonio::Object& graphData, const PeriodKeys& k, const BarContribution& c);

// The chart every drill-down gives its screen: a bar chart whose filters are the year tree and
// whose data is the graph entries by period key.
jsonio::Object barChartOf(jsonio::Array years, jsonio::Object graphData);

} // namespace chart_periods
