// Status words written by different back-end versions differ in case and spacing ("Paid",
// "PAID ", "paid"): they are compared on one canonical form and written in it.
#pragma once

#include <QtCore/QString>

inline QString statusWordCanonical(const QString& status)
{
    return status.trimmed().toUpper();
}

inline bool statusWordMatches(const QString& status, const QString& wanted)
{
    return statusWordCanonical(status) == statusWordCanonical(wanted);
}
