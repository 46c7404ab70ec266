// The role-based edit policy of a business, the tax-rate text reader, and the working stretch
// of an order between acceptance and delivery. The business and user status codes live in the
// base helpers (account_status.h).
#pragma once

#include "app/base/account_status.h"

#include <QtCore/QString>

#include <optional>

class Decimal;
struct Business;

// Decisions by the signed-in user's role, compared exactly.
class BusinessEditPolicy {
public:
    static bool isSystemAdmin(const QString& role) { return role == QLatin1String("SYSTEM_ADMIN"); }
    static bool isSuperAdmin(const QString& role) { return role == QLatin1String("SUPER_ADMIN"); }
    static bool canEditBooleanSettings(const QString& role) { return !isSuperAdmin(role); }
    static bool canEditLoyaltyProgram(const QString& role) { return isSuperAdmin(role) || canEditBooleanSettings(role); }
    // What a super admin's edit of an existing business sends: the stored business with the
    // profile, address, hours, delivery, tax, service-charge, loyalty and point-of-sale fields
    // taken from the edited one; status, visibility, access and menu settings stay as stored.
    static Business mergeSuperAdminUpdate(const Business& stored, const Business& edited);
};

class BusinessTaxUtil {
public:
    // The trimmed text as a decimal number; 0 for empty or unparsable text.
    static double parseRate(const QString& text);
    // Either rate above 0, else the business's own flag.
    static bool isTaxAppliedForBusiness(const Business& business);
    // Sets both rates and the tax type ("S", "V" or empty); the flag follows whether either
    // rate is above 0.
    static void applyToBusiness(Business& business, const QString& taxType, Decimal cashRate, Decimal cardRate);
};

class OrderStatusRules {
public:
    // True from preparation up to delivery (assignment, preparing, packaging, serving, in delivery
    // and their rejections); the status may be a code or a spelled-out label of one.
    static bool isOrderStateAfterAcceptedButBeforeDelivered(const QString& status);
};
