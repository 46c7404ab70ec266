// Where the point-of-sale loyalty reads its data: the business's settings, a customer's wallet,
// or both at once. The shop's REST back end provides it; tests drive a fake whose answers they
// release in any order.
#pragma once

#include "app/core/loyalty/loyalty_records.h"

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct LoyaltyWalletRead {
    std::optional<LoyaltyWallet> wallet;
    QString failure; // the user message of a failed read
};

class PosLoyaltySource {
public:
    virtual ~PosLoyaltySource() = default;
    // Nothing when the read failed: the caller decides what the cashier is told.
    virtual QCoro::Task<std::optional<LoyaltyBusinessSettings>> businessSettings(QString businessId) = 0;
    virtual QCoro::Task<std::optional<LoyaltyContext>> context(QString businessId, QString customerId) = 0;
    virtual QCoro::Task<LoyaltyWalletRead> wallet(QString businessId, QString customerId) = 0;
};

class RestPosLoyaltySource final : public PosLoyaltySource {
public:
    QCoro::Task<std::optional<LoyaltyBusinessSettings>> businessSettings(QString businessId) override;
    QCoro::Task<std::optional<LoyaltyContext>> context(QString businessId, QString customerId) override;
    QCoro::Task<LoyaltyWalletRead> wallet(QString businessId, QString customerId) override;
};
