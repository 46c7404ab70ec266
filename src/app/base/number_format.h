// Digit grouping for amounts and counts shown to people.
#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

namespace number_format {
// Digits of a non-negative integer grouped the Indian way: last three, then pairs.
QString groupIndian(quint64 value);
// Digits of a non-negative integer grouped by thousands.
QString groupThousands(quint64 value);
// A whole number grouped by thousands, with a leading "-" when negative.
QString signedThousands(qint64 value);
} // namespace number_format
