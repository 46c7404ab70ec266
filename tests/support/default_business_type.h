// Registers a fixed type as the default business's type that the in-store label reads, or
// removes the registered one (nothing: the label's own default applies).
#pragma once

#include "framework/registry.h"
#include "l10n/app_translation.h"

#include <memory>
#include <optional>

namespace testsupport {

struct FixedBusinessType final : l10n::DefaultBusinessType {
    explicit FixedBusinessType(QString t) : type(std::move(t)) {}
    QString defaultBusinessType() const override { return type; }
    QString type;
};

inline void setDefaultBusinessType(std::optional<QString> type)
{
    auto& registry = fw::Registry::instance();
    registry.remove<l10n::DefaultBusinessType>({}, fw::Registry::RemoveMode::Force);
    if (type)
        registry.put<l10n::DefaultBusinessType>(std::make_shared<FixedBusinessType>(std::move(*type)));
}

} // namespace testsupport
