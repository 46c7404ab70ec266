#include "app/core/utils/typed_phone_digits.h"

#include "app/core/utils/phone_number_utils.h"

QString keepTypedPhoneDigits(const QString& typed)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit())
            digits.append(c);
    // The national number is typed with or without its leading 0; with it, one digit more fits.
    const int limit = PhoneNumberUtils::getPhoneNumberLength() + (digits.startsWith(QLatin1Char('0')) ? 1 : 0);
    return digits.left(limit);
}
