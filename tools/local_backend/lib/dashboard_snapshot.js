'use strict';
// The dashboards' fallback: the raw records of a period ("admin-dashboard/snapshot"), which the
// program counts itself when the ready figures cannot be had. Only the people who run the
// business see them, and only that business's own records of the period: its sold till orders
// and its online orders of the asked stream, in the order shape the program reads, its new
// customers and its waste. The slim form leaves out what the counting never reads.

const { HttpError } = require('./http_util');
const { OWNER_ROLES, periodOf } = require('./dashboards');

const NOT_SOLD = new Set(['cancelled', 'refunded']);
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const within = (at, { from, to }) => !Number.isNaN(at) && at >= from && at <= to;

// A till sale as an order of the board: its number, time, state, payment, total and lines.
function clientOrderOf(o) {
  return {
    id: o.id,
    serialNo: o.serialNo || 0,
    createdDate: o.placedAt || o.createdAt,
    currentState: o.workflowState || 'DELIVERED',
    orderType: 'OFFLINE',
    paymentMethod: text(o.payment && o.payment.method) || 'CASH',
    receiverInfo: { id: text(o.customer && o.customer.id) === 'walk-in' ? '' : text(o.customer && o.customer.id), name: text(o.customer && o.customer.name) },
    cart: {
      cartGrandTotalAmount: o.totals && Number.isInteger(o.totals.total) ? o.totals.total : 0,
      productsList: (o.lines || []).map((l) => ({ id: l.productId, productName: l.name, selectedQuantity: l.qty, sellingPrice: l.sellingPrice })),
      dealsList: [],
    },
  };
}

// What the counting reads of an order; the rest stays at the back end.
function slimOrder(o) {
  const cart = o.cart || {};
  return {
      id : o.id,
      serialNo : o.serialNo || 0,
      createdDate : o.createdDate,
      currentState : o.currentState,
      orderType : o.orderType,
      paymentMethod : o.paymentMethod,
      receiverInfo : {id : (o.receiverInfo && o.receiverInfo.id) || '', name : (o.receiverInfo && o.receiverInfo.name) || ''},
      cart : {
          cartGrandTotalAmount : cart.cartGrandTotalAmount || 0,
          productsList : (cart.productsList || []).map((p) => ({
                                                           id : p.id,
                                                           productName : p.productName,
                                                           selectedQuantity : p.selectedQuantity,
                                                           sellingPrice : p.sellingPrice
                                                       })),
          dealsList :
              (cart.dealsList || []).map((d) => ({id : d.id, dealName : d.dealName, selectedQuantity : d.selectedQuantity})),
      },
  };
}

// A test-only switch: while it is on, the ready figures answer 503, as a back end whose figures
// service is down would, so a journey sees the program fall back to these records. The route
// exists only when the back end was started with test controls.
function addDashboardFaultRoutes(router, { faults, enabled }) {
  if (!enabled) return;
  router.add('POST', 'test/dashboard/metrics-unavailable', async ({ body }) => {
    faults.metricsUnavailable = !(body && body.on === false);
    return { data: { metricsUnavailable: faults.metricsUnavailable } };
  });
}

function addDashboardSnapshotRoutes(router, { store, authenticate, requireMember }) {
  router.add('GET', 'admin-dashboard/snapshot', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireMember(user, businessId);
    if (!OWNER_ROLES.has(String(user.role || ''))) {
      throw new HttpError(403, 'FORBIDDEN', 'Your role may not see the business dashboard.');
    }
    const period = periodOf(query);
    const mode = text(query.get('orderDataMode') || '') || 'actual';
    const slim = text(query.get('slim') || '') === '1';
    // Till sales have no copied stream.
    const till = mode === 'copy' ? [] : (store.state.posOrders || [])
      .filter((o) => o.businessId === businessId && !NOT_SOLD.has(String(o.status || '').toLowerCase()))
      .filter((o) => within(Date.parse(o.placedAt || o.createdAt), period))
      .map(clientOrderOf);
    const online = (store.state.onlineOrders || [])
      .filter((o) => o.senderInfo && o.senderInfo.id === businessId && (o.orderDataMode || 'actual') === mode)
      .filter((o) => within(Date.parse(o.createdDate), period))
      .map((o) => (slim ? slimOrder(o) : o));
    const customers = (store.state.customers || [])
      .filter((c) => c.businessId === businessId && within(Date.parse(c.createdDate || ''), period))
      .map((c) => ({ id: c.id, name: c.name, createdDate: c.createdDate }));
    const wastes = (store.state.wastes || [])
      .filter((w) => w.businessId === businessId && within(Date.parse(w.createdDate || ''), period));
    return { data: { orders: { Orders: [...till, ...online] }, customers, expenses: [], wastes } };
  });
}

module.exports = { addDashboardSnapshotRoutes, addDashboardFaultRoutes, clientOrderOf };
