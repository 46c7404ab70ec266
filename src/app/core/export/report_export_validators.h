// The check a PDF writer runs on a report map before it draws anything: a report without its
// head figure is not drawn as a page of zeros. A value of any kind passes (0, "", []), only a
// missing or null key fails; the first missing key in the order below is the one named.
#pragma once

#include "app/base/json/json_read.h"

#include <QtCore/QString>

#include <optional>
#include <string_view>

namespace ReportExportValidators {

// The key that is missing or null, or nothing when the map is complete.
using Missing = std::optional<QString>;

Missing requireMapKey(const jsonio::Object& map, std::string_view key);
Missing requireSalesReport(const jsonio::Object& map);       // totalSales, totalOrders
Missing requireOrderReport(const jsonio::Object& map);       // totalOrders
Missing requireProductReport(const jsonio::Object& map);     // totalProductsSold
Missing requireExpenseReport(const jsonio::Object& map);     // totalExpenses
Missing requireInventoryReport(const jsonio::Object& map);   // summary
Missing requireAnalyticsReport(const jsonio::Object& map);   // kpis
Missing requireComparativeReport(const jsonio::Object& map); // currentPeriod

// The log text of a missing key: ReportDataIncompleteException: missing or invalid "totalSales".
QString incompleteText(const QString& key);

} // namespace ReportExportValidators
