// Digit grouping for amounts and counts shown to people.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace number_format {
// Digits of a non-negative integer grouped the Indian way: last three, then pairs.
QString groupIndian(quint64 value);
// Digits of a non-negative integer grouped by thousands.
QString groupThousands(quint64 value);
// A whole number grouped by thousands, with a leading "-" when negative.
QString signedThousands(qint64 value);

// The currency's sign before an amount: "Rs. ". Every amount shown with the currency gets it from
// here (through withCurrency or the money formatters built on it), never as a literal of its own.
inline const QString kCurrencyPrefix = QStringLiteral("Rs. ");
// The sign without its dot: the stock-in preview's estimated total is written "Rs 1663".
inline const QString kCurrencyShortPrefix = QStringLiteral("Rs ");
// The amount's text as given, after the currency's sign: "450" gives "Rs. 450".
inline QString withCurrency(const QString& amount)
{
    return kCurrencyPrefix + amount;
}
} // namespace number_format
