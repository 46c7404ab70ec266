// The money labels of AppUtils that read a cart.
#include "app/core/utils/app_utils.h"

#include "app/base/decimal.h"
#include "app/models/cart.h"

QString AppUtils::formatDouble(Decimal value)
{
    // Same rule as for binary numbers, on the exact value: whole numbers plain, exactly one
    // decimal written with two, anything finer as it stands.
    if (value.raw() % Decimal::kScale == 0)
        return QString::number(value.truncated());
    if (value.raw() % (Decimal::kScale / 10) == 0)
        return value.toFixed(2);
    return value.toString();
}

QString AppUtils::getDiscountAmountWithCurrencyAndPercentage(const Cart& cart, bool showPrefix)
{
    QString suffix;
    if (cart.discountType == QLatin1String("PROMO_CODE")) {
        if (cart.percentageDiscount == Decimal::fromInt(-1))
            suffix = QStringLiteral(" (per product)");
        else if (cart.promoCode.discountTypeCode == QLatin1String("02"))
            suffix = QStringLiteral(" (") + QString::number(cart.promoCode.discount) + QStringLiteral("%)");
    } else if (cart.discountType == QLatin1String("PERCENTAGE")) {
        suffix = QStringLiteral(" (") + formatDouble(cart.percentageDiscount) + QStringLiteral("%)");
    }
    return getAmountWithCurrency(QString::number(cart.discount), showPrefix) + suffix;
}
