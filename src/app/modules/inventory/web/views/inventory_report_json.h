// Reading the inventory report's reply, for its page and its tables alike: what is absent, or of
// another kind than asked for, reads as empty.
#pragma once

#include "app/core/utils/app_utils.h"

#include <QtCore/QString>

#include <boost/json.hpp>

namespace inventory_report_json {

// The list under `key`.
inline const boost::json::array& list(const boost::json::object& o, const char* key)
{
    static const boost::json::array none;
    const auto* v = o.if_contains(key);
    return v && v->is_array() ? v->as_array() : none;
}

// A list's element as the row it is.
inline const boost::json::object& row(const boost::json::value& v)
{
    static const boost::json::object none;
    return v.is_object() ? v.as_object() : none;
}

// The text under `key`.
inline QString text(const boost::json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_string() ? QString::fromUtf8(v->as_string().data(), qsizetype(v->as_string().size())) : QString();
}

// The report keeps money in minor units; shown as the plain text of the amount in currency units
// behind the currency prefix, as the report's other numbers are: 0 is "Rs. 0", 156250 "Rs. 1562.5".
// Whole and hundredths apart, so no amount the report can hold overflows on the way.
inline QString money(int64_t minor)
{
    const int64_t whole = minor / 100;
    const int64_t cents = minor % 100 < 0 ? -(minor % 100) : minor % 100;
    QString shown = QString::number(whole);
    if (minor < 0 && whole == 0)
        shown.prepend(QLatin1Char('-'));
    if (cents != 0) {
        shown += QLatin1Char('.') + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (shown.endsWith(QLatin1Char('0')))
            shown.chop(1);
    }
    return AppUtils::getAmountWithCurrency(shown);
}

} // namespace inventory_report_json
