// Picking a voucher for the cart in progress: the restaurant's public promo codes with what each
// gives, its minimum spend, its dates and its uses left, and a typed code looked up among them.
// The chosen voucher goes back to the opener, which puts it on the cart.
#pragma once

#include "app/models/promo_code.h"
#include "framework/controller.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <optional>

#include <QtCore/QHash>

#include <functional>

#include <qcoro/qcorotask.h>

class ApplyVoucherMobController : public fw::Controller {
public:
    ApplyVoucherMobController(QString businessId = {}, int64_t cartTotalAmount = 0);

    QString businessId;
    int64_t cartTotalAmount = 0;
    fw::Rx<bool> isLoading{false};
    // Newest created first.
    fw::RxList<PromoCode> vouchers;
    // Uses left by code; a code without a use limit has none.
    fw::Rx<QHash<QString, int64_t>> remainingUses;
    // The chosen voucher, once it passed the checks; the screen closes with it when it sees it.
    fw::Rx<std::optional<PromoCode>> chosen{std::nullopt};

    void initVoucherContext(QString business, int64_t cartTotal);
    QCoro::Task<void> fetchPublicPromoCodes();
    // Why the voucher cannot be chosen, or empty.
    QString validateVoucherSelection(const PromoCode& voucher) const;
    // A refused voucher shows its reason; true when it was chosen.
    bool returnSelectedVoucher(const PromoCode& voucher);
    // The typed code (trimmed, any letter case) among the listed vouchers.
    bool applyVoucherFromField(const QString& typed);

    static bool isActive(const PromoCode& voucher);
    static QString getVoucherDiscountText(const PromoCode& voucher);
    static QString minSpendText(const PromoCode& voucher);
    static QString expiryText(const PromoCode& voucher);

private:
    QCoro::Task<void> populateVoucherRemainingCounts();
};
