/*
 * Turns dated values into the JSON for a bar chart and for a growth card. The chart is built in
 * passes: every entry's period path is registered, then the values are added to the bars, and last
 * each data list is reversed and given a maximum. The card compares the sum of one period with
 * that of the equally long period just before it.
 */
#include "app/models/period_charts.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/base/decimal.h"
#include "app/base/number_format.h"
#include "app/models/chart_periods.h"

#include <QtCore/QLocale>

#include <algorithm>

using namespace jsonio;

namespace period_charts {

namespace {

const char* const kBarColor = "#d9423d";

// A bar of one tagged value: a new bar holds that one item; an existing one adds it to the item
// of the same tag.
chart_periods::BarContribution contribution(const QString& tag, int64_t value)
{
    // Both lambdas capture by value, because they run after this function has returned.
    return {[tag, value] {
                Object bar;
                bar["tag"] = str(tag);
                bar["value"] = value;
                bar["position"] = 1;
                bar["color"] = kBarColor;
                return Array{Value(std::move(bar))};
            },
            [tag, value](Array& items) {
                for (Value& item : items) {
                    Object& one = item.as_object();
                    if (one["tag"].as_string() == str(tag))
                        one["value"] = one["value"].as_int64() + value;
                }
            }};
}

} // namespace

Object barChart(const std::vector<Entry>& entries, const QString& tag, const QTimeZone& zone)
{
    Object graphData;
    Array yearFilters;
    std::vector<chart_periods::PeriodKeys> keys;
    keys.reserve(entries.size());

    for (const Entry& e : entries) {
        keys.push_back(chart_periods::keysOf(e.at, zone));
        chart_periods::addPath(yearFilters, keys.back(), graphData);
    }

    // keys[i] belongs to entries[i], so both loops must walk the entries in the same order.
    for (size_t i = 0; i < entries.size(); ++i)
        chart_periods::addBars(graphData, keys[i], contribution(tag, entries[i].value));

    for (auto& item : graphData) {
        Object* entry = item.value().if_object();
        if (!entry || !entry->contains("data"))
            continue;
        Array& data = (*entry)["data"].as_array();
        std::reverse(data.begin(), data.end());
        int64_t m = 0;
        for (const Value& bars : data) {
            // A bar's height is the sum of its items. The maximum starts at 0, so it is never
            // negative.
            int64_t sum = 0;
            for (const Value& bar : bars.as_object().at("barValue").as_array())
                sum += bar.as_object().at("value").as_int64();
            m = std::max(m, sum);
        }
        // Leaves a tenth of headroom above the tallest bar: a maximum of 200 becomes 220.
        const Decimal max = Decimal::fromInt(m) + Decimal::fromInt(m) * Decimal::fromRaw(Decimal::kScale / 10);
        (*entry)["maxValue"] = decimalValue(max);
    }

    return chart_periods::barChartOf(std::move(yearFilters), std::move(graphData));
}

Object growth(const QDateTime& end, const QDateTime& start, const std::vector<Entry>& entries, const GrowthCard& card)
{
    const qint64 lengthMs = start.msecsTo(end);
    // For a period from day 10 to day 17 the previous one starts on day 3.
    const QDateTime previousStart = start.addMSecs(-lengthMs);
    int64_t current = 0;
    int64_t previous = 0;
    for (const Entry& e : entries) {
        if (e.at > start && e.at < end)
            current += e.value;
        else if (e.at > previousStart && e.at < start)
            previous += e.value;
    }
    Decimal growth;
    QString trend;
    // A zero previous sum cannot be divided by, so growth is set to 100 when the current sum is
    // positive and to 0 otherwise.
    if (previous == 0) {
        growth = current > 0 ? Decimal::fromInt(100) : Decimal();
        trend = current > 0 ? QStringLiteral("new_growth") : QStringLiteral("no_data");
    } else {
        // From 50 to 75 gives 25 * 100 / 50 = 50 percent. With a negative previous sum the sign
        // flips: -100 to -50 gives -50 and "decrease".
        growth = Decimal::fromInt(current - previous) * 100 / Decimal::fromInt(previous);
        // The trend follows the sign of the exact growth, which the rounded figure loses for a change
        // far below one ten-thousandth of a percent (30,000,000 to 30,000,001).
        trend = current == previous                  ? QStringLiteral("no_change")
            : (current > previous) == (previous > 0) ? QStringLiteral("increase")
                                                     : QStringLiteral("decrease");
    }
    Object out;
    out["icon"] = str(card.iconAsset);
    out["title"] = str(card.title);
    out["value"] = str(number_format::signedThousands(current));
    out["growthPercent"] = str(growth.toFixed(1));
    out["trend"] = str(trend);
    // Whole days only: a period of 36 hours shows "1".
    out["duration"] = str(QString::number(lengthMs / (24LL * 3600 * 1000)));
    out["growthColor"] = "#212121";
    return out;
}

} // namespace period_charts
