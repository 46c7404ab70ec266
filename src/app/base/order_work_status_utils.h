// Order status words: labels such as "Pending", "in_progress" or "Assigned To Preparing" turned
// into the canonical status codes.
#pragma once

#include <QtCore/QString>

namespace OrderWorkStatusUtils {
QString normalize(const QString& status);
bool isKnownCode(const QString& code);
} // namespace OrderWorkStatusUtils
