// The rules the kitchen's and the riders' screens share, without widgets: which orders go in
// which list, the search over a list, the figures of the two home screens, the numbers a
// customer is called on, the names and quantities the packed-items check shows, and the dashes
// of the dotted dividers.
#pragma once

#include "app/models/order.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace staff_orders {

// The status codes of the kitchen's and the rider's part of an order's life.
namespace status {
inline const QString assignedToPreparing = QStringLiteral("ASSIGNED_TO_PREPARING");
inline const QString preparing = QStringLiteral("PREPARING");
inline const QString preparingCompleted = QStringLiteral("PREPARING_COMPLETED");
inline const QString rejectedByPreparing = QStringLiteral("REJECTED_BY_PREPARING");
inline const QString assignedToRider = QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON");
inline const QString homeDelivery = QStringLiteral("HOME_DELIVERY");
inline const QString delivered = QStringLiteral("DELIVERED");
inline const QString rejectedByRider = QStringLiteral("REJECTED_BY_DELIVERY_PERSON");
} // namespace status

// Three lists of one screen's tabs, each newest first.
struct TabLists {
    std::vector<Order> first;  // kitchen: new; rider: new
    std::vector<Order> second; // kitchen: in progress; rider: active
    std::vector<Order> third;  // kitchen: history; rider: delivered
    const std::vector<Order>& tab(int index) const;
};

// Newest creation first; orders created at the same time keep their order.
void sortNewestFirst(std::vector<Order>& orders);
// The kitchen's tabs: assigned, being prepared, and completed or rejected. Other statuses drop out.
TabLists kitchenTabs(std::vector<Order> orders);
// The rider's tabs: assigned, out for delivery, delivered. Other statuses drop out.
TabLists riderTabs(std::vector<Order> orders);
// `orders` with `changed` put in the place of the order of the same id (or added at the end).
std::vector<Order> mergedOrder(const TabLists& lists, const Order& changed);

// The orders of `source` that the search `query` finds, in their order: an empty query keeps
// them all; otherwise (lower-cased, not trimmed) the id, the receiver's name or the delivery
// address contains it, or the order number matches it.
std::vector<Order> searched(const std::vector<Order>& source, const QString& query);

// The customer's distinct numbers, the delivery contact first, each trimmed.
QStringList customerPhoneList(const Order& order);

// "Good morning" / "Good afternoon" / "Good evening" by the hour (0–23); the rider's screen
// writes the second word with a capital.
QString greetingFor(int hour, bool capitalised = false);
// The greeting for the hour it is now on the device's own clock (a person's time of day).
QString greetingNow(bool capitalised = false);

// The kitchen's home figures, for one cook, from their orders over the loaded range. "Today",
// "this week" (from Monday) and "this month" are business-local dates of creation; an order
// with no creation time counts in no period.
struct KitchenFigures {
    int todayPrepared = 0;
    int inQueueToday = 0;
    int weekPrepared = 0;
    int monthPrepared = 0;
    int totalPrepared = 0;
    int pipelineNew = 0;
    int pipelineCooking = 0;
    int pipelineDone = 0;
    int pipelineRejected = 0;
    std::vector<Order> newAssigned;    // today's assigned, newest first, at most 3
    std::vector<Order> recentPrepared; // today's completed, newest first, at most 5
};
KitchenFigures kitchenFigures(const std::vector<Order>& orders, const QDate& today);

// The rider's home figures: new and active orders (all, newest first), the five newest
// deliveries and the number of deliveries.
struct RiderFigures {
    std::vector<Order> newOrders;
    std::vector<Order> activeOrders;
    std::vector<Order> recentDeliveries;
    int totalDeliveries = 0;
};
RiderFigures riderFigures(std::vector<Order> orders);

// The business-local day an order was created on; invalid when it carries no creation time.
QDate businessDayOf(const Order& order);

// What the packed-items check shows of a cart line: its name and quantity. A product with
// variants shows the title and quantity of the variant the customer chose (the first with a
// quantity), else of the first: a cart carries every size of its product with the sold one
// counted, and the first size alone would name a size that was not sold, with a quantity of 0.
QString itemDisplayName(const Product& product);
QString itemDisplayName(const Deal& deal);
int64_t itemQuantity(const Product& product);
int64_t itemQuantity(const Deal& deal);

// One dash of a dotted divider, from x to x + length.
struct Dash {
    double from = 0;
    double to = 0;
    friend bool operator==(const Dash&, const Dash&) = default;
};
// The dashes across `width`: the kitchen's form lets the last dash run past the end; the
// rider's cuts it at the width.
std::vector<Dash> dottedDashes(double width, double dash, double gap, bool cutAtWidth);

} // namespace staff_orders
