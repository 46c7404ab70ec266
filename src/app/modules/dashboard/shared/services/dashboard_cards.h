// What the dashboards show, as plain records: one KPI card (its texts already formatted) and one
// chart (the groups of bars it draws), with the rules that fill them from the back end's summary
// and from local totals. No widgets and no session: every rule here is a function of its
// arguments, so it runs on any thread and is tested without a window.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTimeZone>

#include <optional>
#include <vector>

struct DashboardSummaryTotals;

namespace dashboard {

struct TopCard {
    QString iconAsset; // empty: the card's built-in icon
    QString title;
    QString value;
    QString growthPercent;
    QString trend; // "new_growth", "increase", "no_change", "decrease", "no_data"
    QString duration;
    QString growthColor = QStringLiteral("#212121");
    std::vector<double> sparkline; // 0..1; empty: the card's built-in shape
    bool present = false;          // false: nothing was loaded into this card yet
    bool operator==(const TopCard&) const = default;
};

struct ChartBar {
    QString tag;
    double value = 0;
    QString color;
    QString name;
    QString imageUrl;
    std::optional<int64_t> orderCount;
    std::optional<int64_t> totalQty;
    bool operator==(const ChartBar&) const = default;
};

struct ChartGroup {
    QString title;
    std::vector<ChartBar> bars;
    bool operator==(const ChartGroup&) const = default;
};

struct Chart {
    bool present = false; // false: nothing was loaded into this chart yet
    QString kind;         // "barChart", "pieChart", "topLevelItems"
    std::vector<ChartGroup> groups;
    std::optional<double> maxValue;
    bool operator==(const Chart&) const = default;
    bool hasData() const { return !groups.empty(); }
};

// ---- who sees which dashboard -----------------------------------------------------------------

enum class DashboardKind { staff, owner, noAccess };
// The five staff roles have their own dashboards; the roles that run a business get the owner's
// dashboard; any other text (lower case, empty, unknown) is given none. Exact comparison.
DashboardKind dashboardKindForRole(const QString& role);

// ---- periods ----------------------------------------------------------------------------------

// A period the dashboards offer: its key, its button's label and how many days it spans.
struct PeriodFilter {
    QString key;
    QString label;
    int days = 0;
    bool operator==(const PeriodFilter&) const = default;
};

struct Range {
    QDateTime from; // in the zone of the period (the business's)
    QDateTime to;
    bool operator==(const Range&) const = default;
};

// The owner's period on the business's clock `zone`: from 00:00:59 today less `days` × 24 hours
// (a fixed span, so "1D" is yesterday and today and a change of clocks moves the start's clock
// time) to today 23:59:59.999; "YTD" from 1 January 00:00:59.
Range ownerRange(const QString& key, int days, const QDate& today, const QTimeZone& zone);
// The platform team's period: `days` calendar days ending today ("1D" is today).
Range adminRange(int days, const QDate& today, const QTimeZone& zone);
// The period as long as `range` just before it, ending where it starts.
Range previousRange(const Range& range);
// The whole days between the range's bounds (the cards' "duration"): an owner's period of `days`
// days gives `days`.
int wholeDays(const Range& range);

// ---- figures ----------------------------------------------------------------------------------

struct Growth {
    Decimal percent;
    QString trend;
    bool operator==(const Growth&) const = default;
};
// The change from `previous` to `current` in percent of the previous amount's size, so a loss
// that shrinks reads as a rise: no previous amount gives "new_growth" 100 (a positive current) or
// "no_data" 0.
Growth growthAgainst(Decimal current, Decimal previous);

// 1234567 → "1,234,567"; 1234.5 → "1,234.50"; -1234.567 → "-1,234.57"; -0.004 → "0.00".
QString formatKpiValue(Decimal amount);
// Fewer than two points: none; a flat series: every point 0.5; else scaled to 0..1.
std::vector<double> normalizeSpark(const std::vector<double>& series);

// A KPI card from the summary's totals section.
TopCard summaryTopCard(const DashboardSummaryTotals& totals, int days, const QString& iconAsset,
                       const std::vector<double>& series, const QString& title);
// A card whose figure could not be worked out (a profit with products of no known cost): it says
// "Not known" and shows no growth, never a figure that reads as real.
TopCard notKnownTopCard(const QString& title, const QString& iconAsset, int days);
// A local KPI card: the amounts of the current and the previous period.
TopCard localTopCard(const QString& title, const QString& iconAsset, Decimal current, Decimal previous, int days);

// ---- charts -----------------------------------------------------------------------------------

// A chart map of either form ({"graphFilters": {...}, "graphData": {...}}): the groups of every
// year node, years in calendar order, so a period across New Year draws both years.
Chart chartFromMap(const jsonio::Object& map);
// The nodes of a chart map's period tree by level ("year", "month", "week", "day"), each list in
// the tree's depth-first order (the first month is the first year's first); other levels and
// entries that are not maps are left out.
struct TreeLevels {
    QStringList years, months, weeks, days; // the nodes' keys into "graphData"
};
TreeLevels treeLevelsOf(const jsonio::Object& map);
// The keys of a period option's level: "yearly", "monthly", "weekly", "daily"; none for another.
const QStringList& levelOfPeriod(const TreeLevels& levels, const QString& periodKey);
// The one period map under `key` of "graphData" drawn as a chart (empty when it is missing).
Chart chartOfPeriod(const jsonio::Object& map, const QString& key);

// The summary's named graphs ("data" rows, "series" colours).
Chart summaryBarGraph(const jsonio::Object& graph);
Chart summaryPieGraph(const jsonio::Object& graph);
Chart summaryTopProductsGraph(const jsonio::Object& graph);
// The "amount" of every row of a summary graph.
std::vector<double> seriesAmounts(const jsonio::Object& graph);
// a[i] - b[i], a missing point counting 0.
std::vector<double> profitSeries(const std::vector<double>& revenue, const std::vector<double>& expense);

} // namespace dashboard
