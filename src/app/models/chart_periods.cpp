/*
 * Turns a moment into the keys and labels of its year, month, week, day and hour, then files data
 * under those keys in two structures. addPath grows the nested filter tree and opens a graph entry
 * per node; addBars puts a value into the bars of those entries. Only the key strings link the
 * two, so a bar's key is also the key of the graph entry one level down. For the same keys addPath
 * has to run before addBars, which skips a parent without an entry. barChartOf takes both results
 * over at the end.
 */
#include "app/models/chart_periods.h"

#include "app/base/date_pattern.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <QtCore/QLocale>

using namespace jsonio;

namespace chart_periods {

namespace {

// Every map in the list needs a text "key", since at() and as_string() throw otherwise. The
// pointer holds only until the list grows.
Object* findNode(Array& list, const QString& key)
{
    const boost::json::string k = str(key);
    for (Value& v : list)
        if (auto* o = v.if_object(); o && o->at("key").as_string() == k)
            return o;
    return nullptr;
}

// The reference points into the list, so a later append to that same list can invalidate it;
// addPath appends only to deeper lists while it holds one.
Object& childNode(Array& list, const QString& key, const QString& label, const char* level, bool withFilters, Object& graphData)
{
    if (Object* found = findNode(list, key))
        return *found;
    Object node;
    node["key"] = str(key);
    node["value"] = str(label);
    node["treeLevel"] = level;
    if (withFilters)
        node["filters"] = Array();
    // Reached for new nodes only: doing this for a found node would wipe the bars already gathered
    // under its key.
    graphData[str(key)] = Object();
    list.emplace_back(std::move(node));
    return list.back().as_object();
}

void addBar(Object& graphData, const QString& parentKey, const QString& childKey, const QString& childTitle,
            const BarContribution& c)
{
    Value* entry = graphData.if_contains(str(parentKey));
    if (!entry || !entry->is_object())
        return;
    Object& parent = entry->as_object();
    if (!parent.contains("data"))
        parent["data"] = Array();
    Array& data = parent["data"].as_array();
    if (Object* bar = findNode(data, childKey)) {
        c.addTo((*bar)["barValue"].as_array());
        return;
    }
    Object bar;
    bar["key"] = str(childKey);
    bar["title"] = str(childTitle);
    bar["barValue"] = c.newItems();
    data.emplace_back(std::move(bar));
}

} // namespace

PeriodKeys keysOf(const QDateTime& at, const QTimeZone& zone)
{
    // Converted before anything is read, because near midnight the zone can change the day, and
    // with it even the month and year.
    const QDateTime t = at.toTimeZone(zone);
    const QDate d = t.date();
    const int hour = t.time().hour();
    const QLocale locale;
    const QString year = QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
    const QString month = locale.toString(d, QStringLiteral("MMM"));
    // Weeks count from the first of the month, not from a weekday: day 7 gives 6 / 7 + 1 = 1, day
    // 8 gives 2, day 31 gives 5.
    const QString week = QString::number((d.day() - 1) / 7 + 1);
    PeriodKeys k;
    k.yearKey = QStringLiteral("year") + year;
    k.yearLabel = year;
    // A key names the month the same on every machine ("Dec2026", as the back end names it): its
    // English abbreviation, never the desktop language's; the label is for reading and follows it.
    k.monthKey = date_pattern::qt(d, QStringLiteral("MMM")) + year;
    k.monthLabel = month + QLatin1Char(' ') + year;
    // Holds the month key because the graph data is one flat map: week 3 of two months must not
    // share an entry.
    k.weekKey = QStringLiteral("week") + week + k.monthKey;
    k.weekLabel = QStringLiteral("Week ") + week + QLatin1Char(' ') + k.monthLabel;
    k.dayKey = date_pattern::qt(d, QStringLiteral("ddMMyyyy"));
    k.dayLabel = date_pattern::qt(d, QStringLiteral("dd-MM-yyyy"));
    // Hour 9 on 5 December 2026 gives "0900" followed by "05122026".
    k.hourKey = QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')) + QStringLiteral("00") + k.dayKey;
    k.hourLabel = locale.toString(QTime(hour, 0), QStringLiteral("hh:mm AP"));
    return k;
}

void addPath(Array& years, const PeriodKeys& k, Object& graphData)
{
    Object& year = childNode(years, k.yearKey, k.yearLabel, "year", true, graphData);
    Object& month = childNode(year["filters"].as_array(), k.monthKey, k.monthLabel, "month", true, graphData);
    Object& week = childNode(month["filters"].as_array(), k.weekKey, k.weekLabel, "week", true, graphData);
    Object& day = childNode(week["filters"].as_array(), k.dayKey, k.dayLabel, "day", true, graphData);
    childNode(day["filters"].as_array(), k.hourKey, k.hourLabel, "hour", false, graphData);
}

Object barChartOf(Array years, Object graphData)
{
    Object filters;
    filters["type"] = "barChart";
    filters["filtersList"] = std::move(years);
    Object out;
    out["graphFilters"] = std::move(filters);
    out["graphData"] = std::move(graphData);
    return out;
}

void addBars(Object& graphData, const PeriodKeys& k, const BarContribution& c)
{
    addBar(graphData, k.yearKey, k.monthKey, k.monthLabel, c);
    addBar(graphData, k.monthKey, k.weekKey, k.weekLabel, c);
    addBar(graphData, k.weekKey, k.dayKey, k.dayLabel, c);
    addBar(graphData, k.dayKey, k.hourKey, k.hourLabel, c);
}

} // namespace chart_periods
