// The three stock calls of the back end's inventory areas that the stock services make: the
// low-stock summary, the stock look-up by key and the stock adjustment. Each is one operation
// value run through the REST core; the services call nothing else for stock.
#pragma once

#include "data/remote/v1/core/api_result.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <qcoro/qcorotask.h>

namespace inventory_calls {

inline constexpr int kLowStockPreviewLimit = 8;

// GET "inventory-reads/low-stock-summary" with "businessId" and "previewLimit" 8, no loader. A
// blank business id fails at once with "BUSINESS_ID_REQUIRED". The data object as received.
QCoro::Task<remote::ApiResult<boost::json::object>> lowStockSummary(QString businessId);

// POST "inventory-reads/stock-lookup" with {"businessId", "productIds"}, no loader. Keys are
// trimmed, blanks and repeats dropped; with no key left it answers {"inventoryInfoDataMap": {}}
// without a request.
QCoro::Task<remote::ApiResult<boost::json::object>> stockLookup(QString businessId, QStringList keys);

// POST "inventory-writes/adjust-stock" with {"businessId", "lines"}, no loader.
QCoro::Task<remote::ApiResult<boost::json::object>> adjustStock(QString businessId, boost::json::array lines);

} // namespace inventory_calls
