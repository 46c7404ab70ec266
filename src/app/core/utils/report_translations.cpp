/*
 * Maps report codes to display words by comparing an upper-cased copy with fixed names, and
 * returns the argument itself when none matches. Spaces are not trimmed, so a padded code counts
 * as unknown.
 */
#include "app/core/utils/report_translations.h"

#include "app/core/constants/translation_keys.h"
#include "l10n/app_translation.h"

QString ReportTranslations::translatePaymentMethod(const QString& code)
{
    const QString upper = code.toUpper();
    if (upper == QLatin1String("CASH"))
        return TranslationKeys::textCash();
    if (upper == QLatin1String("BANK_TRANSFER"))
        return TranslationKeys::textBankTransfer();
    // Both card codes share one word, so a report cannot tell them apart by the label.
    if (upper == QLatin1String("CARD") || upper == QLatin1String("CREDIT_CARD"))
        return TranslationKeys::textCreditCard();
    return code;
}

QString ReportTranslations::translateOrderType(const QString& code)
{
    const QString upper = code.toUpper();
    if (upper == QLatin1String("ONLINE"))
        return TranslationKeys::textOnline();
    // Offline orders are shown with the point-of-sale word.
    if (upper == QLatin1String("OFFLINE"))
        return TranslationKeys::textPOS();
    if (upper == QLatin1String("TAKE_AWAY"))
        return TranslationKeys::textTakeAway();
    if (upper == QLatin1String("IN_STORE"))
        return l10n::inStoreOrderTypeLabel();
    if (upper == QLatin1String("HOME_DELIVERY"))
        return TranslationKeys::textHomeDelivery();
    return code;
}
