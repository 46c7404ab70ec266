// The status codes of businesses and users: the codes and words that different back-end versions
// write for "active" and "inactive".
#pragma once

#include <QtCore/QString>

#include <optional>

class BusinessStatusUtils {
public:
    // Trimmed and case-sensitive: "01", "active", "ACTIVE", "Active"; empty counts as active.
    static bool isActive(const QString& status);
    // "02", "inactive", "INACTIVE", "Inactive"; empty is not inactive.
    static bool isInactive(const QString& status);
};

class UserStatusUtils {
public:
    static bool isActive(const std::optional<QString>& status);
    static bool isInactive(const std::optional<QString>& status);
};
