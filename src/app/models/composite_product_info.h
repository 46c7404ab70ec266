// One component of a composite product or of a combined variant.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QString>

#include <cstdint>

struct CompositeProductInfo {
    QString productId;
    QString productName;
    int64_t quantity = 0;
    int64_t sellingPrice = 0; // whole currency units
    QString unitCode;

    // No coercion: texts must be text, numbers JSON integers.
    static CompositeProductInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};
