// PromoUsageService: the per-customer and total limits of promo codes, checked when a code is
// applied and counted once an order with a code has been placed. The counts live in two document
// collections of the back end: "promo_usage_tracking" (one document per business, code and
// customer) and "promo_code_usages" (one per business and code).
//
// Counters are written as increments in one batch, so two orders placed at the same moment each
// add their one use instead of writing back a total read a moment earlier. The total limit holds
// once a totals document exists (a limit of 0, the value of a code that carries none, then
// refuses); only a per-customer limit of -1 is no limit.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

struct PromoCode;

struct PromoValidationResult {
    bool isValid = false;
    QString message; // empty when valid
};

class PromoUsageService {
public:
    static inline const QString kTrackingCollection = QStringLiteral("promo_usage_tracking");
    static inline const QString kTotalsCollection = QStringLiteral("promo_code_usages");

    // One shared door holding no state of its own: the counts live on the back end, so every caller
    // must see the same two collections.
    static PromoUsageService& instance();

    // Never fails outwards: a failed or malformed read gives "Invalid promo code".
    QCoro::Task<PromoValidationResult> validatePromoUsage(QString businessId, QString promoCode, PromoCode promo,
                                                          QString customerId);
    // True when the batch write succeeded. A read that fails writes nothing: counting over an
    // unknown state could overwrite real counts.
    QCoro::Task<bool> updatePromoUsage(QString businessId, QString orderId, QString promoCode, QString customerId);
};
