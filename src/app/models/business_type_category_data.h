// The catalogue categories the app configuration defines for one business type.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/models/category.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

struct BusinessTypeCategoryData {
    QString businessType;
    std::vector<Category> categories;
    QDateTime lastUpdated;

    BusinessTypeCategoryData() = default;
    // `lastUpdated` defaults to now.
    BusinessTypeCategoryData(QString businessType, std::vector<Category> categories,
                             std::optional<QDateTime> lastUpdated = std::nullopt);

    // "lastUpdated": ISO-8601 text, or an integer of epoch milliseconds; any other kind fails.
    static BusinessTypeCategoryData fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // "lastUpdated" written as epoch milliseconds.
    jsonio::Object toMap() const;
    QString toString() const;
};
