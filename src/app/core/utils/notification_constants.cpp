/*
 * Pairs each known order status with its notification rule in one fixed list and finds a rule by
 * scanning that list.
 */
#include "app/core/utils/notification_constants.h"

const std::vector<std::pair<QString, NotificationRule>>& NotificationConstants::fromSenderToReceiverNotificationStatusesMap()
{
    // Built on the first call and kept until the program ends, so references to it stay good; C++
    // runs this initialisation once even when threads race for it.
    static const std::vector<std::pair<QString, NotificationRule>> rules = [] {
        const char* statuses[] = {"ACCEPTED",
                                  "REJECTED_BY_ADMIN",
                                  "REFUNDED",
                                  "ASSIGNED_TO_PREPARING",
                                  "REJECTED_BY_PREPARING",
                                  "PREPARING",
                                  "PREPARING_COMPLETED",
                                  "ASSIGNED_TO_PACKAGING",
                                  "REJECTED_BY_PACKAGING",
                                  "PACKAGING",
                                  "PACKAGING_COMPLETED",
                                  "ASSIGNED_TO_DELIVERY_PERSON",
                                  "REJECTED_BY_DELIVERY_PERSON",
                                  "HOME_DELIVERY",
                                  "DELIVERED",
                                  "ASSIGNED_TO_ORDER_TAKER"};
        std::vector<std::pair<QString, NotificationRule>> out;
        for (const char* s : statuses) {
            const QString status = QString::fromLatin1(s);
            // Key and status to send are the same text here. Only REJECTED_BY_ADMIN sets the promo
            // flag; REJECTED_BY_PREPARING, for one, leaves it false.
            out.emplace_back(status, NotificationRule{status, status == QLatin1String("REJECTED_BY_ADMIN")});
        }
        return out;
    }();
    return rules;
}

std::optional<NotificationRule> NotificationConstants::ruleFor(const QString& status)
{
    // The match is exact, so "accepted" or a status with a stray blank finds no rule.
    for (const auto& [key, rule] : fromSenderToReceiverNotificationStatusesMap())
        if (key == status)
            return rule;
    return std::nullopt;
}
