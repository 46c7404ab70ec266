// The words reports show for payment-method and order-type codes, from the translation table of
// the language in use. A code neither list knows is shown as it came, in its own case. Read on
// the UI thread (the table and the business type live there).
#pragma once

#include <QtCore/QString>

class ReportTranslations {
public:
    // "CASH", "BANK_TRANSFER", "CARD" and "CREDIT_CARD", in any case.
    static QString translatePaymentMethod(const QString& code);
    // "ONLINE", "OFFLINE", "TAKE_AWAY", "IN_STORE" (the business type's in-store word) and
    // "HOME_DELIVERY", in any case.
    static QString translateOrderType(const QString& code);
};
