// The sale being built at the till, for features that would put another order in its place
// (resuming a held order): they ask whether it holds anything and may have a copy of it held
// first, without reaching into the point of sale. The point of sale registers it.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

class TillSaleInProgress {
public:
    static inline const QString kHoldOrDiscardQuestion =
        QStringLiteral("You have an active order in the Point of Sale. Would you like to hold it or discard it?");
    static inline const QString kHoldAnswer = QStringLiteral("Hold Order");
    static inline const QString kDiscardAnswer = QStringLiteral("Discard");

    virtual ~TillSaleInProgress() = default;
    // Whether the till holds a sale with anything in it (a deal line alone counts).
    virtual bool hasSaleInProgress() const = 0;
    // Stores a copy of that sale as a held order, numbered first; the sale itself is left as it
    // is. False, with the reason shown to the user, when it was refused or not stored.
    virtual QCoro::Task<bool> holdCopyOfSaleInProgress() = 0;
};
