// The customer's order list: which orders are past, their order, how a page joins the list, and
// the search by order number.
#pragma once

#include "app/models/order.h"

#include <vector>

namespace my_orders {

// Only a delivered order is a past order; a refunded, rejected or cancelled one stays with the
// active orders, where the customer follows what became of it.
bool isPastOrder(const Order& order);
// Newer creation first; on the same time the higher order number first.
bool newerFirst(const Order& a, const Order& b);
void sortNewestFirst(std::vector<Order>& orders);

struct Tabs {
    std::vector<Order> active;
    std::vector<Order> past;
};
Tabs splitTabs(const std::vector<Order>& orders);

// `known` with the orders of `page` it lacks (by id; an order without an id is never appended),
// newest first.
std::vector<Order> appendPage(std::vector<Order> known, const std::vector<Order>& page);

// Whether the list's copy of an order says something else of where it stands than the copy shown
// beside it: its status, its refund, its rejection or its rider. The list may hold a summary only,
// so the lines are not compared, and a refund, reason or rider it leaves out says nothing.
bool standsElsewhere(const Order& shown, const Order& listed);
// `shown` with where it stands taken from `listed`; its lines and log stay as they were.
Order withStandingOf(Order shown, const Order& listed);

// The orders whose number matches `query` ("42", "000042", "#42"); blanks or "#" alone keep all.
std::vector<Order> searchByNumber(const std::vector<Order>& orders, const QString& query);

} // namespace my_orders
