// The cell texts of the stock report's tables and the name of its export files: the stock state
// label, the supplier label, the history's moment (ISO text, or the text a browser writes for a
// date), money held in minor units, and the export's base name. No state, no network.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace inventory_report {

enum class StockState { inStock, lowStock, outOfStock };

// By the lower-cased state text; anything else, or none, is in stock.
StockState stockStateOf(const QString& status);
QString stockStateLabel(StockState state);

// Trimmed; blank or "unknown vendor" in any case reads "—".
QString vendorLabel(const QString& name);

// ISO-8601 (a text without a zone is the computer's local time), or the browser form
// "Mon Jan 15 2024 10:30:00 GMT+0500 (Pakistan Standard Time)"; the moment in UTC, or none.
std::optional<QDateTime> parseCreatedDate(const QString& text);
// "15 Jan 2024, 03:30 PM" in the business's local time; "—" when the text reads as no moment.
QString historyDate(const QString& text);

// The file name without extension: "inventory_report_<name>_<yyyy_MM_dd_Hm>", the name reduced
// to letters, digits, "_" and "-" with blanks as "_", "inventory" when nothing is left.
QString exportBaseName(const QString& scopeName, const QDateTime& localNow);

} // namespace inventory_report
