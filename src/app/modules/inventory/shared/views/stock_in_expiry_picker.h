// The calendar a stock-in row's expiry is picked from, on the desktop grid and the phone cards alike.
#pragma once

#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

class StockInController;

namespace stock_in {

// Opens "Select expiry date" from today to the end of the year fifteen years on, on the row's
// stored day (today when it is past or unreadable); a picked day becomes the row's expiry and a
// cancel leaves it as it was.
QCoro::Task<> pickExpiry(std::shared_ptr<StockInController> controller, QString productId);

} // namespace stock_in
