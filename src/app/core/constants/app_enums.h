// Shared code tables: the colours and label of every order status pill, which roles may create
// which, the admin-level and assignment sets, and the labels of opening states, order types,
// delivery types and product types.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <utility>
#include <vector>

// Colours and label of one order status on a pill or badge.
struct StatusConfig {
    QColor stateBackgroundColor;
    QColor stateDotColor;
    QColor stateTextColor;
    QString currentState; // the label shown

    StatusConfig copyWith(const QString& label) const { return {stateBackgroundColor, stateDotColor, stateTextColor, label}; }
    friend bool operator==(const StatusConfig&, const StatusConfig&) = default;
};

// A choice of a code list: id, label and description.
struct CodeChoice {
    QString id;
    QString label;
    QString description;
    friend bool operator==(const CodeChoice&, const CodeChoice&) = default;
};

struct AppEnums {
    AppEnums() = delete;

    // Status code → pill, in table order, with labels looked up now (so they follow the language).
    static std::vector<std::pair<QString, StatusConfig>> orderStatusConfigMap();
    // The entry of the status (trimmed, any letter case, blanks read as "_"); an empty or unknown
    // status shows as "PENDING".
    static StatusConfig getStatusConfigByCurrentState(const QString& status);
    // An order with a refund shows "Refunded" whatever its status.
    static StatusConfig getStatusConfig(bool hasRefund, const QString& currentState);
    // The same in the customer's words: "On the way" for home delivery, "Assigned to Rider" for an
    // order assigned to its rider.
    static StatusConfig getStatusConfigForMyOrders(bool hasRefund, const QString& currentState);

    // Role code → the roles a user of that role may create and manage, in order.
    static const QHash<QString, QStringList>& roleCreationOptionsAllocation();
    // The roles `role` may create; empty for a role without an entry.
    static QStringList roleCreationOptionsFor(const QString& role);
    static const QSet<QString>& adminLevelRoles();
    // The staff roles whose dashboard is their own working screen (cashier, order taker, packer,
    // rider, kitchen), and the roles that run the business and see its figures; exact codes.
    static const QStringList& staffDashboardRoles();
    static const QStringList& ownerDashboardRoles();
    // Statuses that assign the order to a staff member.
    static const QSet<QString>& orderAssignmentRoles();

    // Opening state ("01" … "05") → label, in state order. Built, and its labels translated, on
    // first read and kept for the run.
    static const std::vector<std::pair<QString, QString>>& businessTimeStatusMap();
    // Order type → fixed English label ("OFFLINE" → "POS").
    static const QHash<QString, QString>& orderTypeTranslations();
    // "IN_STORE" gives the default business's in-store label; a type without a label, empty text.
    static QString getOrderTypeTranslations(const QString& orderType);
    // Label of an order on the workflow board; "—" when nothing fits.
    static QString getDeliveryTypeListingLabel(const QString& businessType, const QString& deliveryType,
                                               const QString& orderType);

    // "G", "RM", "CP" with their labels looked up at each call.
    static std::vector<CodeChoice> getProductTypes();
    static QString getTypeDescription(const QString& productTypeCode);
    // The name of the sub-unit with this id among the synced configuration's usable units; empty
    // when none has it.
    static QString getUnitLabel(const QString& unitCode);
};

// The two channels an order's `orderType` names: the orders placed online and the till's own.
struct OrderChannel {
    static inline const QString online = QStringLiteral("ONLINE");
    static inline const QString offline = QStringLiteral("OFFLINE");
};

struct AppRoles {
    AppRoles() = delete;
    // The platform team's own role codes.
    static const QStringList& platformTeamRoles();
    // Trimmed and upper-cased before the test.
    static bool isPlatformTeamRole(const QString& role);
};
