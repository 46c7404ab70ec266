/*
 * Holds the bodies of three independent helpers, which share no state.
 */
#include "app/core/utils/small_helpers.h"

#include "framework/log.h"

#include <boost/json.hpp>

void dp(const QString& tag, const QString& value)
{
    qCDebug(lcStartup).noquote() << tag + QStringLiteral(": ") + value;
}

std::optional<QString> ProductCodeValidation::validateOptional(const QString& code)
{
    // Exactly 120 passes. Outer spaces do not count, and the size is in UTF-16 units, so an emoji
    // can count as two.
    if (code.trimmed().size() > 120)
        return kTooLong;
    return std::nullopt;
}

jsonio::Object mapStringKeys(const jsonio::Value* value)
{
    if (value)
        if (const auto* map = value->if_object())
            return *map;
    return {};
}
