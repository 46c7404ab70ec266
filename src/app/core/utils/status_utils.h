// Business and user status rules, the role-based edit policy of a business, the tax-rate text
// reader, and the working stretch of an order between acceptance and delivery.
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

// Decisions by the signed-in user's role, compared exactly.
class BusinessEditPolicy {
public:
    static bool isSystemAdmin(const QString& role) { return role == QLatin1String("SYSTEM_ADMIN"); }
    static bool isSuperAdmin(const QString& role) { return role == QLatin1String("SUPER_ADMIN"); }
    static bool canEditBooleanSettings(const QString& role) { return !isSuperAdmin(role); }
    static bool canEditLoyaltyProgram(const QString& role) { return isSuperAdmin(role) || canEditBooleanSettings(role); }
};

class BusinessTaxUtil {
public:
    // The trimmed text as a decimal number; 0 for empty or unparsable text.
    static double parseRate(const QString& text);
};

class OrderStatusRules {
public:
    // For an order status already normalised to its upper-case code: true from preparation up to
    // delivery (assignment, preparing, packaging, serving, in delivery and their rejections).
    static bool isOrderStateAfterAcceptedButBeforeDelivered(const QString& normalizedStatus);
};
