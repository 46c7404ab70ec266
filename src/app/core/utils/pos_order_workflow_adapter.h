// Turns the back end's point-of-sale order into the app's order record, the reverse of the order
// payload: the workflow board, the dashboards, the sales history and the order detail all work on
// the app's record. Nothing here fails on bad data: absent or malformed members give empty texts,
// 0, false, empty records or the stated fallbacks.
//
// A payment the back end holds as pending is read back as unpaid (no payment type), not as paid
// in full: the order may be patched later from this record, and a patch of a "FULL" order tells
// the back end the whole total was paid.
#pragma once

#include <qcoro/qcorotask.h>

struct Business;
struct Order;
struct PosOrder;
struct User;

class PosOrderWorkflowAdapter {
public:
    static Order toClientOrderPattern(const PosOrder& pos, const Business& business, const User& user);
    // The reply of a placement or patch applied onto the order it answers, in place.
    static void applyPosOrderPatchToClientOrderPattern(Order& order, const PosOrder& pos);
    // The order itself when its cart has lines; else the order read again by id (else by source
    // order id) from the point-of-sale store, for its business and the signed-in user. Any failure
    // gives back the order as it was.
    static QCoro::Task<Order> ensureFullOrder(Order order, bool showLoading = false);
};
