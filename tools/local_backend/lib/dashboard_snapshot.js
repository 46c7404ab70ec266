'use strict';
// The dashboards' fallback: the raw records of a period ("admin-dashboard/snapshot"), which the
// program counts itself when the ready figures cannot be had. Only the people who run the
// business see them, and only that business's own records of the period, all that a day's money
// is counted from (day_money.js), so the program counts the same figures the ready ones give:
// - its orders of every channel (till and online, of the asked stream) but the cancelled and
//   rejected ones, in the order shape the program reads, each with its tax, discount, what was
//   paid of it (`paidAmount`, whole units) and the cost of each sold line when it was sold
//   (`costLines`, `unitCostMinor` null where the stock has no known cost);
// - the refunds made in the period, with their tax and the cost of their lines;
// - its waste of the period at cost: manual waste, food of sold orders and refunded lines sent
//   to waste, each valued at its average unit cost (`wasteAmount` the unit cost in currency
//   units, `costMinor` the entry's whole cost, `uncosted` where no cost is known);
// - the expenses posted in the period (dated by when they were posted) and its new customers.
// The slim form leaves out what the counting never reads.

const { HttpError } = require('./http_util');
const { OWNER_ROLES, periodOf } = require('./dashboards');

const { dayMoney } = require('./day_money');
const { averageCostAt } = require('./food_cost');
const { stockKeyOfLine } = require('./stock_levels');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const within = (at, { from, to }) => !Number.isNaN(at) && at >= from && at <= to;

// A size sold inside its product's line: the variant carries the size's name, price and quantity.
function variantOf(p) {
  const variants = (p.variations && Array.isArray(p.variations.combinedVariants) && p.variations.combinedVariants) || [];
  if (variants.length === 0) return {};
  return { baseCatalogProductName: p.baseCatalogProductName || '', variations: { combinedVariants: variants.map((v) => ({ id: v.id, combinedTitle: v.combinedTitle, displayName: v.displayName || '', price: v.price, selectedQuantity: v.selectedQuantity })) } };
}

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
    id: o.id,
    serialNo: o.serialNo || 0,
    createdDate: o.createdDate,
    currentState: o.currentState,
    orderType: o.orderType,
    paymentMethod: o.paymentMethod,
    receiverInfo: { id: (o.receiverInfo && o.receiverInfo.id) || '', name: (o.receiverInfo && o.receiverInfo.name) || '' },
    cart: {
      cartGrandTotalAmount: cart.cartGrandTotalAmount || 0,
      productsList: (cart.productsList || []).map((p) => ({ id: p.id, productName: p.productName, selectedQuantity: p.selectedQuantity, sellingPrice: p.sellingPrice, ...variantOf(p) })),
      dealsList: (cart.dealsList || []).map((d) => ({ id: d.id, dealName: d.dealName, selectedQuantity: d.selectedQuantity })),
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
    const money = dayMoney(store.state, businessId, period, { mode });
    const products = (store.state.products || []).filter((p) => p.businessId === businessId);
    const stockKey = (productId, variantKey) => {
      const product = products.find((p) => p.id === productId);
      return product ? stockKeyOfLine(product, variantKey) : productId;
    };
    const costAt = (key, ms) => averageCostAt(store.state, businessId, key, ms);
    const costLines = (lines, ms) => lines.map((l) => ({ productId: l.productId, variantKey: l.variantKey, qty: l.qty, unitCostMinor: costAt(stockKey(l.productId, l.variantKey), ms) }));
    const orders = money.records.orders.filter((o) => o.kind !== 'unsold').map((o) => {
      const shown = o.channel === 'till' ? clientOrderOf(o.order) : (slim ? slimOrder(o.order) : structuredClone(o.order));
      shown.cart = { ...shown.cart, taxCalculatedAmount: o.tax, discount: o.discount };
      shown.paidAmount = Object.values(o.taken).reduce((n, v) => n + v, 0);
      shown.isPaid = shown.paidAmount >= o.total;
      shown.costLines = costLines(o.lines, o.at);
      return shown;
    });
    const refunds = money.records.refunds.map((r) => ({
      id: r.refund.id, orderId: r.refund.orderId, orderNo: r.refund.orderNo, refundedAt: r.refund.refundedAt,
      refundAmount: r.refund.refundAmount, refundTax: r.tax, netRefund: r.net,
      paymentMethod: r.method,
      refundLines: costLines((r.refund.refundLines || []).map((l) => ({ productId: text(l.productId), variantKey: text(l.variantKey), qty: l.qty })), r.soldAt),
      addOnLines: costLines((r.refund.addOnLines || []).map((l) => ({ productId: text(l.productId), variantKey: text(l.variantKey), qty: l.qty })), r.at),
    }));
    const wastes = money.records.wastes.map((w) => {
      const base = w.source === 'refund'
        ? { id: `${w.record.refundId}-${w.record.productId}-${w.record.variantKey}`, businessId, createdDate: w.record.at, wasteQuantity: w.qty, wasteSource: 'refund', reasonCode: 'FROM_REFUND', orderId: w.record.orderId, refundId: w.record.refundId }
        : { ...w.record };
      return { ...base, productId: w.key, wasteAmount: w.qty ? w.cost / w.qty / 100 : 0, costMinor: w.cost, uncosted: costAt(w.key, w.costAt) === null };
    });
    const expenses = money.records.expenses.map((e) => ({
      id: e.record.id, name: text(e.record.name), amount: e.amount, categoryCode: text(e.record.categoryCode),
      postedDate: new Date(e.at).toISOString(), createdDate: new Date(e.at).toISOString(),
    }));
    const customers = (store.state.customers || [])
      .filter((c) => c.businessId === businessId && within(Date.parse(c.createdDate || ''), period))
      .map((c) => ({ id: c.id, name: c.name, createdDate: c.createdDate }));
    return { data: { orders: { Orders: orders }, customers, expenses, wastes, refunds } };
  });
}

module.exports = { addDashboardSnapshotRoutes, addDashboardFaultRoutes, clientOrderOf };
