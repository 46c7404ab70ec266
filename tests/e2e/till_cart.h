// What the till's sale in progress holds, read as the journeys check it after a click on the grid.
#pragma once

#include "app/models/offline_order_util.h"

#include <QtCore/QString>

#include <cstdint>

namespace journey {

// The sale's quantity of `productId`: every size and choice of it.
inline int64_t cartQuantityOf(const QString& productId)
{
    int64_t n = 0;
    for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
        if (id == productId || id.startsWith(productId + QLatin1Char('_')))
            n += line.selectedQuantity.value();
    return n;
}

} // namespace journey
