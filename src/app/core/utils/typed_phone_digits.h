// What a phone field keeps of what is typed, the same in every form that takes a national number.
#pragma once

#include <QtCore/QString>

// Digits and the point (the numeric keyboard's characters), at most the national length, or one
// more when the number is typed with its leading 0. The point is dropped when the number is
// formatted, so a number typed with one is left a digit short and refused there.
QString keepTypedPhoneNumber(const QString& typed);
