'use strict';
// The totals of a sales history, worked out here from the orders themselves: the delivered and
// refunded point-of-sale orders of a window, for a member of the business, and only the orders
// the caller's role may see (a cashier gets their own). The screens add up what they list; this
// is what they must agree with.

const { HttpError } = require('./http_util');
const { scopeOrders } = require('./workflow_orders');
const { dayMoney } = require('./day_money');
const { mayPerform } = require('./task_rights');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const whole = (v) => (Number.isFinite(v) ? Math.round(v) : 0);

// The order's state as the program reads it: its workflow state, else its till status.
const FALLBACK = { pending: 'PENDING', completed: 'DELIVERED', cancelled: 'REJECTED_BY_ADMIN', refunded: 'REFUNDED', in_progress: 'PREPARING' };
function stateOf(order) {
  const state = text(order.workflowState).toUpperCase();
  if (state === 'COMPLETED') return 'DELIVERED';
  return state || FALLBACK[text(order.status).toLowerCase()] || 'ACCEPTED';
}

function netRefundOf(order) {
  const raw = order.refundSummary && order.refundSummary.netRefund;
  const n = typeof raw === 'number' ? raw : Number.parseFloat(typeof raw === 'string' ? raw : '');
  return Number.isFinite(n) ? Math.round(n) : 0;
}

// The refunds made in the window, whichever day sold the order, as a day's refunds are counted
// everywhere: the whole business's for one who may see its refunds, else those of the orders
// listed.
function refundsOf(state, businessId, window, orders, wholeBusiness) {
  if (wholeBusiness) return Math.round(dayMoney(state, businessId, window).refunds / 100);
  const listed = new Set(orders.map((o) => o.id));
  return (state.refunds || [])
    .filter((r) => r && r.businessId === businessId && listed.has(r.orderId))
    .filter((r) => { const at = Date.parse(r.refundedAt); return at >= window.from && at <= window.to; })
    .reduce((n, r) => n + Math.max(whole(r.netRefund), 0), 0);
}

function totalsOf(orders, refunds = null) {
  const t = { orders: 0, totalSales: 0, cash: 0, creditCard: 0, bankTransfer: 0, serviceCharge: 0, refunds: 0, netSales: 0 };
  for (const o of orders) {
    const state = stateOf(o);
    if (state !== 'DELIVERED' && state !== 'REFUNDED') continue;
    const totals = o.totals || {};
    const amount = whole(totals.total) >= 1 ? whole(totals.total) : whole(totals.items);
    const method = text(o.payment && o.payment.method) || 'CASH';
    if (method === 'CASH') t.cash += amount;
    else if (method === 'CREDIT_CARD') t.creditCard += amount;
    else if (method === 'BANK_TRANSFER') t.bankTransfer += amount;
    if (refunds === null) {
      const refund = netRefundOf(o);
      if (state === 'REFUNDED' || refund > 0) t.refunds += refund > 0 ? Math.min(refund, Math.max(amount, 0)) : amount;
    }
    t.serviceCharge += whole(totals.serviceCharge);
    t.totalSales += amount;
    t.orders += 1;
  }
  if (refunds !== null) {
    t.refunds = refunds;
    t.netSales = t.totalSales - t.refunds;
  } else {
    t.netSales = Math.min(Math.max(t.totalSales - t.refunds, 0), Math.max(t.totalSales, 0));
  }
  return t;
}

function addSalesHistoryRoutes(router, { store, authenticate, requireMember, requireTask }) {
  router.add('GET', 'reports/sales-history/summary', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    requireTask(user, business, 'ORDERS_VIEW');
    for (const key of ['createdFrom', 'createdTo'])
      if (!text(query.get(key) || '')) throw new HttpError(422, 'VALIDATION_ERROR', `${key} is required.`, { [key]: 'is required' });
    const ofBusiness = (store.state.posOrders || []).filter((o) => o.businessId === businessId);
    const found = scopeOrders(ofBusiness, user, query, { fromKey: 'createdFrom', toKey: 'createdTo', createdOf: (o) => o.placedAt || o.createdAt });
    const window = { from: Date.parse(query.get('createdFrom')), to: Date.parse(query.get('createdTo')) };
    if (!Number.isFinite(window.from) || !Number.isFinite(window.to))
      throw new HttpError(422, 'VALIDATION_ERROR', 'createdFrom and createdTo must be ISO-8601 dates and times.');
    const person = ['cashierId', 'orderTakerPersonId'].some((key) => text(query.get(key) || ''));
    const wholeBusiness = !person && mayPerform(user, business, 'REFUND_VIEW');
    return { data: totalsOf(found, refundsOf(store.state, businessId, window, found, wholeBusiness)) };
  });
}

module.exports = { addSalesHistoryRoutes, totalsOf, stateOf };
