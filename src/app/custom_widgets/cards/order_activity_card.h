// OrderActivityCard: an order's status history as a vertical timeline, newest change first.
// Staff see who made each change and the status as a pill; a customer sees only the status text,
// never a staff member's name. The card has no actions.
//
// Object names: "orderActivityCard", "orderActivityHeading", "orderActivityEmpty"; per entry i
// (0 = newest) "orderActivityEntry<i>" holding "orderActivityTitle<i>" (user name or, for a
// customer, the status text), "orderActivityPill<i>" (staff only), "orderActivityTime<i>",
// "orderActivityModified<i>" and "orderActivityNotes<i>" (when present).
#pragma once

#include "app/core/constants/app_enums.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/models/order_parties.h"

#include <functional>
#include <vector>

// What one entry of the timeline shows, worked out apart from any widget.
struct OrderActivityEntry {
    QString title;          // the user name ("Unknown User" when empty) or, for a customer, the status text
    bool showsPill = false; // staff: the status pill after the name
    StatusConfig status;    // the entry's pill
    QString time;           // "dd MMM yyyy, hh:mm aa" in the business's time
    bool modified = false;  // "Order modified" under the time
    QString notes;          // shown last when not empty
    bool last = false;      // the oldest entry: no connector line below its circle
};

class OrderActivityCard : public kitcards::ThemedCard {
public:
    using StatusLookup = std::function<StatusConfig(const QString& orderStatus)>;

    // Times show in the order's business, `businessOffsetHours` from UTC.
    OrderActivityCard(std::vector<OrderStatusLog> logs, QString viewerRole, StatusLookup lookup, int businessOffsetHours,
                      QWidget* parent = nullptr);

    // The entries of the logs, newest first (changes at the same moment keep their given order);
    // the caller's list is not changed.
    static std::vector<OrderActivityEntry> entries(const std::vector<OrderStatusLog>& logs, const QString& viewerRole,
                                                   const StatusLookup& lookup, int businessOffsetHours);
    static bool isCustomerViewer(const QString& viewerRole) { return viewerRole == QStringLiteral("CUSTOMER"); }
};
