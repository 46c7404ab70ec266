// What a page that picks one value hands its opener as its route closes: {resultKey: true,
// valueKey: the value} for a choice, an empty map for none (Back, Cancel).
#pragma once

#include "framework/route_context.h"

#include <QtCore/QString>

#include <any>
#include <optional>
#include <utility>

template <typename T>
std::any pickedResult(std::optional<T> chosen, const QString& resultKey, const QString& valueKey)
{
    if (!chosen)
        return fw::ArgMap{};
    return fw::ArgMap{{resultKey, std::any(true)}, {valueKey, std::any(std::move(*chosen))}};
}
