#include "app/models/period_charts.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/decimal.h"

#include <QtCore/QLocale>

#include <algorithm>

using namespace jsonio;

namespace period_charts {

namespace {

const char* const kBarColor = "#d9423d";

struct Keys {
    QString yearKey, yearLabel;
    QString monthKey, monthLabel;
    QString weekKey, weekLabel;
    QString dayKey, dayLabel;
    QString hourKey, hourLabel;
};

Keys keysOf(const QDateTime& at, const QTimeZone& zone)
{
    const QDateTime t = at.toTimeZone(zone);
    const QDate d = t.date();
    const QString year = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    const QString month = QLocale().toString(d, QStringLiteral("MMM"));
    const QString week = QString::number((d.day() - 1) / 7 + 1);
    Keys k;
    k.yearKey = QStringLiteral("year") + year;
    k.yearLabel = year;
    k.monthKey = month + year;
    k.monthLabel = month + QLatin1Char(' ') + year;
    k.weekKey = QStringLiteral("week") + week + k.monthKey;
    k.weekLabel = QStringLiteral("Week ") + week + QLatin1Char(' ') + k.monthLabel;
    k.dayKey = d.toString(QStringLiteral("ddMMyyyy"));
    k.dayLabel = d.toString(QStringLiteral("dd-MM-yyyy"));
    const QTime hour(t.time().hour(), 0);
    k.hourKey = hour.toString(QStringLiteral("HH")) + QStringLiteral("00") + k.dayKey;
    k.hourLabel = hour.toString(QStringLiteral("hh:mm AP"));
    return k;
}

Object filter(const QString& key, const QString& value, const char* level, bool withChildren)
{
    Object f;
    f["key"] = str(key);
    f["value"] = str(value);
    f["treeLevel"] = level;
    if (withChildren)
        f["filters"] = Array();
    return f;
}

// The child filter with `key` in `parent`'s "filters", created (and its graph entry opened)
// when absent.
Object& childFilter(Object& parent, Object& graphData, const QString& key, const QString& value, const char* level,
                    bool withChildren)
{
    Array& children = parent["filters"].as_array();
    const auto k = str(key);
    for (Value& c : children)
        if (c.as_object()["key"].as_string() == k)
            return c.as_object();
    graphData[k] = Object();
    children.emplace_back(filter(key, value, level, withChildren));
    return children.back().as_object();
}

void addOrUpdate(Object& graphData, const QString& parentKey, const QString& childKey, const QString& childLabel,
                 const QString& tag, int64_t value)
{
    Value* entry = graphData.if_contains(str(parentKey));
    if (!entry || !entry->is_object())
        return;
    Object& parent = entry->as_object();
    if (!parent.contains("data"))
        parent["data"] = Array();
    Array& data = parent["data"].as_array();
    const auto key = str(childKey);
    for (Value& bars : data) {
        Object& b = bars.as_object();
        if (b["key"].as_string() != key)
            continue;
        for (Value& bar : b["barValue"].as_array()) {
            Object& one = bar.as_object();
            if (one["tag"].as_string() == str(tag))
                one["value"] = one["value"].as_int64() + value;
        }
        return;
    }
    Object bar;
    bar["tag"] = str(tag);
    bar["value"] = value;
    bar["position"] = 1;
    bar["color"] = kBarColor;
    Object bars;
    bars["key"] = key;
    bars["title"] = str(childLabel);
    bars["barValue"] = Array{Value(std::move(bar))};
    data.emplace_back(std::move(bars));
}

} // namespace

Object barChart(const std::vector<Entry>& entries, const QString& tag, const QTimeZone& zone)
{
    Object graphData;
    Array yearFilters;
    std::vector<Keys> keys;
    keys.reserve(entries.size());

    for (const Entry& e : entries) {
        const Keys k = keysOf(e.at, zone);
        keys.push_back(k);
        Object* year = nullptr;
        for (Value& y : yearFilters)
            if (y.as_object()["key"].as_string() == str(k.yearKey))
                year = &y.as_object();
        if (!year) {
            graphData[str(k.yearKey)] = Object();
            yearFilters.emplace_back(filter(k.yearKey, k.yearLabel, "year", true));
            year = &yearFilters.back().as_object();
        }
        Object& month = childFilter(*year, graphData, k.monthKey, k.monthLabel, "month", true);
        Object& week = childFilter(month, graphData, k.weekKey, k.weekLabel, "week", true);
        Object& day = childFilter(week, graphData, k.dayKey, k.dayLabel, "day", true);
        childFilter(day, graphData, k.hourKey, k.hourLabel, "hour", false);
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        const Keys& k = keys[i];
        const int64_t v = entries[i].value;
        addOrUpdate(graphData, k.yearKey, k.monthKey, k.monthLabel, tag, v);
        addOrUpdate(graphData, k.monthKey, k.weekKey, k.weekLabel, tag, v);
        addOrUpdate(graphData, k.weekKey, k.dayKey, k.dayLabel, tag, v);
        addOrUpdate(graphData, k.dayKey, k.hourKey, k.hourLabel, tag, v);
    }

    for (auto& item : graphData) {
        Object* entry = item.value().if_object();
        if (!entry || !entry->contains("data"))
            continue;
        Array& data = (*entry)["data"].as_array();
        std::reverse(data.begin(), data.end());
        int64_t m = 0;
        for (const Value& bars : data) {
            int64_t sum = 0;
            for (const Value& bar : bars.as_object().at("barValue").as_array())
                sum += bar.as_object().at("value").as_int64();
            m = std::max(m, sum);
        }
        const Decimal max = Decimal::fromInt(m) + Decimal::fromInt(m) * Decimal::fromRaw(Decimal::kScale / 10);
        (*entry)["maxValue"] = decimalValue(max);
    }

    Object filters;
    filters["type"] = "barChart";
    filters["filtersList"] = std::move(yearFilters);
    Object out;
    out["graphFilters"] = std::move(filters);
    out["graphData"] = std::move(graphData);
    return out;
}

Object growth(const QDateTime& end, const QDateTime& start, const std::vector<Entry>& entries, const GrowthCard& card)
{
    const qint64 lengthMs = start.msecsTo(end);
    const QDateTime previousStart = start.addMSecs(-lengthMs);
    int64_t current = 0;
    int64_t previous = 0;
    for (const Entry& e : entries) {
        if (e.at >= start && e.at < end)
            current += e.value;
        else if (e.at >= previousStart && e.at < start)
            previous += e.value;
    }
    Decimal growth;
    QString trend;
    if (previous == 0) {
        growth = current > 0 ? Decimal::fromInt(100) : Decimal();
        trend = current > 0 ? QStringLiteral("new_growth") : QStringLiteral("no_data");
    } else {
        growth = Decimal::fromInt(current - previous) * 100 / Decimal::fromInt(previous);
        trend = growth.isZero() ? QStringLiteral("no_change")
                                : (growth.isNegative() ? QStringLiteral("decrease") : QStringLiteral("increase"));
    }
    Object out;
    out["icon"] = str(card.iconAsset);
    out["title"] = str(card.title);
    out["value"] = str(QLocale().toString(static_cast<qlonglong>(current)));
    out["growthPercent"] = str(growth.toFixed(1));
    out["trend"] = str(trend);
    out["duration"] = str(QString::number(lengthMs / (24LL * 3600 * 1000)));
    out["growthColor"] = "#212121";
    return out;
}

} // namespace period_charts
