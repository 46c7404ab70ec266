// The split bill sheets as the checkout reaches them: the checkout decides when a sheet opens and
// what it does with the answer, the screen decides how the sheet is drawn.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_map.h"
#include "app/core/utils/pos_split_bill_util.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace QCoro {
template <typename T>
class Task;
}

class PosSplitBillSheets {
public:
    virtual ~PosSplitBillSheets() = default;

    // The set-up sheet for a sale not placed yet: the split confirmed, nothing when cancelled.
    virtual QCoro::Task<std::optional<PosSplitBillConfigResult>>
    configureForCheckout(std::vector<jsonio::JsonMap> lines, int64_t startingGuests, Decimal orderTotal) = 0;
    // The set-up sheet for a placed order, which saves the split itself: true when it was saved.
    virtual QCoro::Task<bool> configureExisting(QString businessId, std::vector<jsonio::JsonMap> lines, int64_t startingGuests,
                                                QString orderId, Decimal orderTotal) = 0;
    // The collect sheet of a placed split order: true when it closed with every part paid.
    virtual QCoro::Task<bool> collectPayments(QString businessId, QString orderId, QString paymentMethod) = 0;
};
