// Reading the inventory report's reply, for its page and its tables alike: what is absent, or of
// another kind than asked for, reads as empty.
#pragma once

#include "app/base/decimal.h"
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

// The report keeps money in minor units: shown in currency units with two decimals.
inline QString money(int64_t minor)
{
    return AppUtils::formatCurrency(Decimal::fromRaw(minor * 100));
}

} // namespace inventory_report_json
