/*
 * Turns dashboard data into display records: back-end summaries, chart maps with a period tree,
 * and pairs of local totals all end up as a TopCard or a Chart. The small JSON readers at the top
 * feed the chart builders, and they turn a missing or unreadable number into 0 instead of failing.
 * Period functions give the bounds that the comparison with an earlier period rests on, and
 * growthAgainst supplies the percentage and trend for cards built from local totals. Nothing here
 * keeps state between calls, so the functions can be called in any order.
 */
#include "app/modules/dashboard/shared/services/dashboard_cards.h"

#include "app/base/json/json_read.h"
#include "app/base/number_format.h"
#include "app/core/constants/app_enums.h"
#include "app/core/utils/report_period.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"

#include <QtCore/QStringList>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

using namespace jsonio;

namespace dashboard {

namespace {

QString textOf(const Object& map, std::string_view key)
{
    return readAnyAsText(find(map, key));
}

// Accepts a JSON number or a number written as text. A missing key and text that cannot be read
// both give 0, so a caller that must tell "absent" from "zero" has to test the key itself, as
// barFrom does.
double numberOf(const Object& map, std::string_view key)
{
    const Value* v = find(map, key);
    if (!v)
        return 0;
    if (v->is_number())
        return v->to_number<double>();
    return readRealText(v).value_or(0.0);
}

// Rounds halves away from zero: 12.5 gives 13 and -12.5 gives -13.
int64_t roundedOf(const Object& map, std::string_view key)
{
    return static_cast<int64_t>(std::llround(numberOf(map, key)));
}

std::vector<Object> rowsOf(const Object& graph)
{
    return readMapListSkippingOthers(find(graph, "data"));
}

// Without a maxValue the chart's own stays unset. One that is zero or negative becomes 1.0, so a
// chart whose amounts are all 0 still has a scale with a top above zero.
Chart summaryChart(const QString& kind, std::vector<ChartGroup> groups, std::optional<double> maxValue = std::nullopt)
{
    Chart c;
    c.present = true;
    c.kind = kind;
    c.groups = std::move(groups);
    if (maxValue)
        c.maxValue = *maxValue > 0 ? *maxValue : 1.0;
    return c;
}

} // namespace

// The staff list is tested first, so a role found on both lists would get the staff dashboard.
DashboardKind dashboardKindForRole(const QString& role)
{
    if (AppEnums::staffDashboardRoles().contains(role))
        return DashboardKind::staff;
    if (AppEnums::ownerDashboardRoles().contains(role))
        return DashboardKind::owner;
    return DashboardKind::noAccess;
}

// ---- periods ----------------------------------------------------------------------------------

namespace {

Range daysOf(const QDate& first, const QDate& last, const QTimeZone& zone)
{
    const DateRangeFilter days = report_period::customDays(first, last, zone);
    return {days.start, days.end};
}

} // namespace

// "YTD" ignores `days`; every other key is served by `days` alone, with a negative count taken as
// 0. With `days` 1 on 10 May the range runs from 9 May 00:00:59 to 10 May 23:59:59.999.
Range ownerRange(const QString& key, int days, const QDate& today, const QTimeZone& zone)
{
    const QDateTime end(today, QTime(23, 59, 59, 999), zone);
    if (key == QLatin1String("YTD"))
        return {QDateTime(QDate(today.year(), 1, 1), QTime(0, 0, 59), zone), end};
    // A fixed span of `days` × 24 hours back from 00:00:59 today: across a change of clocks the
    // start's clock time moves by the hour the clocks moved.
    const QDateTime start = QDateTime(today, QTime(0, 0, 59), zone).addSecs(-qint64(std::max(days, 0)) * 86400);
    return {start.toTimeZone(zone), end};
}

// Today is itself one of the days, hence the minus one: 7 days ending on the 10th start on the
// 4th. A count of 0 or less is treated as 1, which gives today alone.
Range adminRange(int days, const QDate& today, const QTimeZone& zone)
{
    return daysOf(today.addDays(-(std::max(days, 1) - 1)), today, zone);
}

Range previousRange(const Range& range)
{
    // As long as the range, ending where it starts.
    const qint64 span = range.from.msecsTo(range.to) + 1;
    return {range.from.addMSecs(-span).toTimeZone(range.from.timeZone()), range.from};
}

// The division drops the part day, which is what makes an owner's range give back its own `days`:
// for 1 day the bounds are 47 h 59 min apart, and that counts as 1. An invalid bound, or an end
// before the start, gives 0.
int wholeDays(const Range& range)
{
    if (!range.from.isValid() || !range.to.isValid())
        return 0;
    return static_cast<int>(std::max<qint64>(0, range.from.msecsTo(range.to) / (qint64(86400) * 1000)));
}

// ---- figures ----------------------------------------------------------------------------------

Growth growthAgainst(Decimal current, Decimal previous)
{
    // Handled first because the division below needs a size other than zero. A current amount that
    // is zero or negative then counts as "no_data", so a first loss after nothing shows no
    // percentage.
    if (previous.isZero()) {
        if (current > Decimal())
            return {Decimal::fromInt(100), QStringLiteral("new_growth")};
        return {Decimal(), QStringLiteral("no_data")};
    }
    // Dividing by the size and not by the signed amount keeps the percentage's sign in step with
    // the trend. From -200 to -50 the change is 150, and 150 * 100 / 200 gives 75 with "increase";
    // dividing by -200 would have given -75.
    const Decimal size = previous.isNegative() ? -previous : previous;
    const Decimal percent = (current - previous) * 100 / size;
    const QString trend = current == previous ? QStringLiteral("no_change")
        : current > previous                  ? QStringLiteral("increase")
                                              : QStringLiteral("decrease");
    return {percent, trend};
}

QString formatKpiValue(Decimal amount)
{
    // Rounding comes before the sign is read, so an amount that rounds to zero loses its minus.
    // The whole part and the cents are both cut from this rounded size, which lets a carry reach
    // the whole part: 1.999 prints as "2.00".
    const Decimal rounded = amount.roundedTo(2);
    const bool negative = rounded.isNegative();
    const Decimal size = negative ? -rounded : rounded;
    const int64_t whole = size.truncated();
    const int64_t cents = (size.raw() % Decimal::kScale) / 100;
    QString out = negative ? QStringLiteral("-") : QString();
    out += number_format::groupThousands(static_cast<quint64>(whole));
    // A whole amount keeps no decimals only when the exact amount was whole.
    const bool exactWhole = amount.raw() % Decimal::kScale == 0;
    if (!exactWhole)
        out += QLatin1Char('.') + QString::number(cents).rightJustified(2, QLatin1Char('0'));
    return out;
}

// Each point becomes its place between the smallest and the largest: 2, 4, 6 gives 0, 0.5, 1. The
// flat case must be split off, since its span is practically zero and cannot serve as a divisor.
std::vector<double> normalizeSpark(const std::vector<double>& series)
{
    if (series.size() < 2)
        return {};
    const auto [lo, hi] = std::minmax_element(series.begin(), series.end());
    const double m = *lo;
    const double r = *hi - m;
    std::vector<double> out;
    out.reserve(series.size());
    for (double v : series)
        out.push_back(std::abs(r) < 1e-9 ? 0.5 : std::clamp((v - m) / r, 0.0, 1.0));
    return out;
}

// The percentage is taken from the totals as given and not worked out again here; its sign alone
// picks the trend. Totals that are not known hand over to notKnownTopCard, and the fields filled
// so far are dropped.
TopCard summaryTopCard(const DashboardSummaryTotals& totals, int days, const QString& iconAsset,
                       const std::vector<double>& series, const QString& title)
{
    const Decimal p = totals.percentageDifference;
    TopCard card;
    card.present = true;
    card.iconAsset = iconAsset;
    card.title = title;
    if (!totals.known)
        return notKnownTopCard(title, iconAsset, days);
    card.value = formatKpiValue(totals.total);
    card.growthPercent = p.toFixed(2) + QLatin1Char('%');
    card.trend = p > Decimal() ? QStringLiteral("increase")
        : p < Decimal()        ? QStringLiteral("decrease")
                               : QStringLiteral("no_change");
    card.duration = QString::number(std::max(days, 0));
    card.sparkline = normalizeSpark(series);
    return card;
}

TopCard notKnownTopCard(const QString& title, const QString& iconAsset, int days)
{
    TopCard card;
    card.present = true;
    card.iconAsset = iconAsset;
    card.title = title;
    card.value = QStringLiteral("Not known");
    card.trend = QStringLiteral("no_data");
    card.duration = QString::number(std::max(days, 0));
    return card;
}

// The shown value drops the fraction (99.9 reads 99), while the growth is worked out from the
// exact amounts. Two periods can therefore show the same whole figure and still differ in trend.
TopCard localTopCard(const QString& title, const QString& iconAsset, Decimal current, Decimal previous, int days)
{
    const Growth g = growthAgainst(current, previous);
    TopCard card;
    card.present = true;
    card.iconAsset = iconAsset;
    card.title = title;
    card.value = number_format::signedThousands(current.truncated());
    card.growthPercent = g.percent.toFixed(1);
    card.trend = g.trend;
    card.duration = QString::number(std::max(days, 0));
    return card;
}

// ---- charts -----------------------------------------------------------------------------------

namespace {

// The two counts are set only when their key is there, so a bar without a count stays distinct
// from a bar with a count of 0.
ChartBar barFrom(const Object& bar)
{
    ChartBar b;
    b.tag = textOf(bar, "tag");
    b.value = numberOf(bar, "value");
    b.color = textOf(bar, "color");
    b.name = textOf(bar, "name");
    b.imageUrl = textOf(bar, "imageUrl");
    if (find(bar, "orderCount"))
        b.orderCount = roundedOf(bar, "orderCount");
    // The quantity sold: "totalQty", else the "count" some producers write.
    if (find(bar, "totalQty"))
        b.totalQty = roundedOf(bar, "totalQty");
    else if (find(bar, "count"))
        b.totalQty = roundedOf(bar, "count");
    return b;
}

std::vector<ChartGroup> groupsOf(const Object& periodMap)
{
    std::vector<ChartGroup> out;
    for (const Object& group : readMapListSkippingOthers(find(periodMap, "data"))) {
        ChartGroup g;
        g.title = textOf(group, "title");
        for (const Object& bar : readMapListSkippingOthers(find(group, "barValue")))
            g.bars.push_back(barFrom(bar));
        out.push_back(std::move(g));
    }
    return out;
}

} // namespace

// Gathers the year nodes from the filter tree, sorts them by "value", then looks up each node's
// "key" in "graphData" and appends its groups. The order is that of text, which matches the
// calendar for four-digit years, and equal values keep their order in the tree.
Chart chartFromMap(const Object& map)
{
    Chart c;
    c.present = true;
    const Object filters = readMapCopy(find(map, "graphFilters"));
    c.kind = textOf(filters, "type");
    const Object graphData = readMapCopy(find(map, "graphData"));
    // Year keys end in the year's digits ("year2025"); the summary's single node has none.
    std::vector<std::pair<QString, QString>> years; // (sort key, node key)
    for (const Object& node : readMapListSkippingOthers(find(filters, "filtersList")))
        if (textOf(node, "treeLevel") == QLatin1String("year"))
            years.emplace_back(textOf(node, "value"), textOf(node, "key"));
    std::stable_sort(years.begin(), years.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& year : years) {
        const Object period = readMapCopy(find(graphData, year.second.toStdString()));
        for (ChartGroup& g : groupsOf(period))
            c.groups.push_back(std::move(g));
        if (const Value* max = find(period, "maxValue")) {
            const double m = max->is_number() ? max->to_number<double>() : readRealText(max).value_or(0.0);
            // All years share one scale, so the largest maximum wins: 500 and 800 give 800. Once a
            // year carries a "maxValue" the result is at least 0; if none does, it stays unset.
            c.maxValue = std::max(c.maxValue.value_or(0.0), m);
        }
    }
    return c;
}

namespace {

// Adds a node's key before going down into its "filters", which gives the depth-first order. A
// node of another level adds no key, but its children are still visited.
void walkTreeLevels(const Value* list, TreeLevels& out)
{
    for (const Object& node : readMapListSkippingOthers(list)) {
        const QString level = textOf(node, "treeLevel");
        const QString key = textOf(node, "key");
        if (level == QLatin1String("year"))
            out.years << key;
        else if (level == QLatin1String("month"))
            out.months << key;
        else if (level == QLatin1String("week"))
            out.weeks << key;
        else if (level == QLatin1String("day"))
            out.days << key;
        walkTreeLevels(find(node, "filters"), out);
    }
}

} // namespace

TreeLevels treeLevelsOf(const Object& map)
{
    TreeLevels out;
    walkTreeLevels(find(readMapCopy(find(map, "graphFilters")), "filtersList"), out);
    return out;
}

// Returns a reference into `levels`, or to a shared empty list for an unknown key. The caller must
// keep `levels` alive while using the result; a temporary passed here would leave the reference
// dangling.
const QStringList& levelOfPeriod(const TreeLevels& levels, const QString& periodKey)
{
    static const QStringList none;
    if (periodKey == QLatin1String("yearly"))
        return levels.years;
    if (periodKey == QLatin1String("monthly"))
        return levels.months;
    if (periodKey == QLatin1String("weekly"))
        return levels.weeks;
    if (periodKey == QLatin1String("daily"))
        return levels.days;
    return none;
}

Chart chartOfPeriod(const Object& map, const QString& key)
{
    Chart c;
    c.present = true;
    c.kind = textOf(readMapCopy(find(map, "graphFilters")), "type");
    const Object period = readMapCopy(find(readMapCopy(find(map, "graphData")), key.toStdString()));
    c.groups = groupsOf(period);
    // Taken as it stands, with no floor at 0 and no comparison across periods, unlike in
    // chartFromMap.
    if (const Value* max = find(period, "maxValue"))
        c.maxValue = max->is_number() ? max->to_number<double>() : readRealText(max).value_or(0.0);
    return c;
}

Chart summaryBarGraph(const Object& graph)
{
    const std::vector<Object> series = readMapListSkippingOthers(find(graph, "series"));
    // Finds a bar's colour by its tag. The first series with that tag decides, and an empty colour
    // or an unknown tag falls back to the fixed one.
    const auto seriesColor = [&](const QString& tag) {
        for (const Object& s : series)
            if (textOf(s, "tag") == tag) {
                const QString color = textOf(s, "color");
                return color.isEmpty() ? QStringLiteral("#0891B2") : color;
            }
        return QStringLiteral("#0891B2");
    };
    double largest = 0;
    std::vector<ChartGroup> groups;
    for (const Object& row : rowsOf(graph)) {
        ChartGroup g;
        g.title = textOf(row, "day");
        // A row comes in two shapes. With a "values" array it gives one bar for each entry,
        // coloured by tag; otherwise its own "amount" becomes a single bar that borrows the first
        // series' tag and colour.
        if (const Value* values = find(row, "values"); values && values->is_array()) {
            for (const Object& entry : readMapListSkippingOthers(values)) {
                ChartBar b;
                b.tag = textOf(entry, "tag");
                b.value = numberOf(entry, "amount");
                b.color = seriesColor(b.tag);
                g.bars.push_back(b);
            }
        } else {
            ChartBar b;
            b.tag = series.empty() ? QStringLiteral("Value") : textOf(series.front(), "tag");
            b.value = numberOf(row, "amount");
            const QString first = series.empty() ? QString() : textOf(series.front(), "color");
            b.color = first.isEmpty() ? QStringLiteral("#0891B2") : first;
            g.bars.push_back(b);
        }
        for (const ChartBar& b : g.bars)
            largest = std::max(largest, b.value);
        groups.push_back(std::move(g));
    }
    // Leaves a tenth of headroom above the tallest bar: a largest amount of 200 gives a maximum of
    // 220. `largest` starts at 0, so with no positive amount summaryChart sets the maximum to 1.
    return summaryChart(QStringLiteral("barChart"), std::move(groups), largest * 1.1);
}

Chart summaryPieGraph(const Object& graph)
{
    ChartGroup slices;
    for (const Object& row : rowsOf(graph)) {
        ChartBar b;
        b.tag = textOf(row, "label");
        b.value = static_cast<double>(roundedOf(row, "value"));
        b.color = textOf(row, "color");
        if (b.color.isEmpty())
            b.color = QStringLiteral("#EEF2F6");
        slices.bars.push_back(b);
    }
    std::vector<ChartGroup> groups;
    // A group is added only when it has slices, because Chart::hasData looks at the groups alone
    // and an empty group would count as data.
    if (!slices.bars.empty())
        groups.push_back(std::move(slices));
    return summaryChart(QStringLiteral("pieChart"), std::move(groups));
}

Chart summaryTopProductsGraph(const Object& graph)
{
    ChartGroup items;
    int i = 0;
    for (const Object& row : rowsOf(graph)) {
        ChartBar b;
        b.name = textOf(row, "label");
        // The running index keeps tags distinct when two products share a name: "p0_Tea" and
        // "p1_Tea". The name is joined on after arg has run, so a "%1" inside a name is left
        // alone.
        b.tag = QStringLiteral("p%1_").arg(i++) + b.name;
        b.value = static_cast<double>(roundedOf(row, "value"));
        b.orderCount = roundedOf(row, "value");
        b.totalQty = roundedOf(row, "count");
        b.imageUrl = textOf(row, "imageUrl");
        b.color = textOf(row, "color");
        items.bars.push_back(b);
    }
    std::vector<ChartGroup> groups;
    if (!items.bars.empty())
        groups.push_back(std::move(items));
    return summaryChart(QStringLiteral("topLevelItems"), std::move(groups));
}

// A row without an amount still adds a 0, so later points keep their place; profitSeries pairs its
// two series by that position.
std::vector<double> seriesAmounts(const Object& graph)
{
    std::vector<double> out;
    for (const Object& row : rowsOf(graph))
        out.push_back(numberOf(row, "amount"));
    return out;
}

// The result is as long as the longer series: revenue 100, 50 against expense 30 gives 70, 50.
std::vector<double> profitSeries(const std::vector<double>& revenue, const std::vector<double>& expense)
{
    std::vector<double> out(std::max(revenue.size(), expense.size()));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = (i < revenue.size() ? revenue[i] : 0) - (i < expense.size() ? expense[i] : 0);
    return out;
}

} // namespace dashboard
