// For each order status the workflow board sets: which status key of the business's
// sender-to-receiver notification settings to look up, and whether the order's promo-code usage
// must be checked and removed.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

struct NotificationRule {
    QString statusToSend;
    bool checkAndRemovePromo = false; // absent reads as false
};

class NotificationConstants {
public:
    // The 16 rules in their fixed order.
    static const std::vector<std::pair<QString, NotificationRule>>& fromSenderToReceiverNotificationStatusesMap();
    // Nothing for a status without a rule ("PENDING", "POS_ACCEPTED", "HOLD" and others).
    static std::optional<NotificationRule> ruleFor(const QString& status);
};
