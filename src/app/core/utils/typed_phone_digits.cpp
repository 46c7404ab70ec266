#include "app/core/utils/typed_phone_digits.h"

#include "app/core/utils/phone_number_utils.h"

QString keepTypedPhoneNumber(const QString& typed)
{
    QString kept;
    for (const QChar c : typed)
        if (c.isDigit() || c == QLatin1Char('.'))
            kept.append(c);
    // The national number is typed with or without its leading 0; with it, one character more fits.
    const int limit = PhoneNumberUtils::getPhoneNumberLength() + (kept.startsWith(QLatin1Char('0')) ? 1 : 0);
    return kept.left(limit);
}
