/*
 * Checks that a report map holds its head figures before a report is drawn from it. Each
 * per-report check hands its key list to requireAll, which asks requireMapKey about one key at a
 * time. An empty optional means the map passed.
 */
#include "app/core/export/report_export_validators.h"

#include <initializer_list>

namespace ReportExportValidators {

namespace {

Missing requireAll(const jsonio::Object& map, std::initializer_list<std::string_view> keys)
{
    // Stops at the first key that fails, so list order decides the name reported: a sales map
    // lacking both figures yields "totalSales" alone.
    for (const std::string_view key : keys)
        if (Missing missing = requireMapKey(map, key))
            return missing;
    return std::nullopt;
}

} // namespace

Missing requireMapKey(const jsonio::Object& map, std::string_view key)
{
    if (jsonio::isSet(jsonio::find(map, key)))
        return std::nullopt;
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

Missing requireSalesReport(const jsonio::Object& map)
{
    return requireAll(map, {"totalSales", "totalOrders"});
}
Missing requireOrderReport(const jsonio::Object& map)
{
    return requireAll(map, {"totalOrders"});
}
Missing requireProductReport(const jsonio::Object& map)
{
    return requireAll(map, {"totalProductsSold"});
}
Missing requireExpenseReport(const jsonio::Object& map)
{
    return requireAll(map, {"totalExpenses"});
}
Missing requireInventoryReport(const jsonio::Object& map)
{
    return requireAll(map, {"summary"});
}
Missing requireAnalyticsReport(const jsonio::Object& map)
{
    return requireAll(map, {"kpis"});
}
Missing requireComparativeReport(const jsonio::Object& map)
{
    return requireAll(map, {"currentPeriod"});
}

QString incompleteText(const QString& key)
{
    return QStringLiteral("ReportDataIncompleteException: missing or invalid \"%1\"").arg(key);
}

} // namespace ReportExportValidators
