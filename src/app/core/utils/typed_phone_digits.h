// What a phone field keeps of what is typed, the same in every form that takes a national number.
#pragma once

#include <QtCore/QString>

// Digits only, at most the national length, or one digit more when the number is typed with its
// leading 0.
QString keepTypedPhoneDigits(const QString& typed);
