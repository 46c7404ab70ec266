// Frees the tables of held orders that are deleted. A held order's table is bound to
// "hold:" + its hold id; deleting the hold without releasing the table would leave the table in
// use until the back end notices.
#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

struct Order;

class PosTableOccupancyService {
public:
    // Asks the back end to release the order's table, when the order has both a table and a hold
    // id; the reply is not examined (a failed release leaves the table bound to the hold).
    static QCoro::Task<> releaseForHold(Order order, bool showLoading);
    // One after another in list order, without the loading overlay; failures are ignored so one
    // table the back end refuses never keeps the others bound.
    static QCoro::Task<> releaseForHoldOrders(std::vector<Order> orders);
};
