// The split bill sheets drawn as the program's dialogs, for the checkout of a point-of-sale screen.
#pragma once

#include "app/modules/pos/shared/controllers/pos_split_bill_sheets_port.h"

class PosSplitBillSheetsOnScreen final : public PosSplitBillSheets {
public:
    QCoro::Task<std::optional<PosSplitBillConfigResult>>
    configureForCheckout(std::vector<jsonio::JsonMap> lines, int64_t startingGuests, Decimal orderTotal) override;
    QCoro::Task<bool> configureExisting(QString businessId, std::vector<jsonio::JsonMap> lines, int64_t startingGuests,
                                        QString orderId, Decimal orderTotal) override;
    QCoro::Task<bool> collectPayments(QString businessId, QString orderId, QString paymentMethod) override;
};
