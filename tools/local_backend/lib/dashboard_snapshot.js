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

function addDashboardSnapshotRoutes(router, { store, authenticate, requireReader }) {
  router.add('GET', 'admin-dashboard/snapshot', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    requireReader(user, businessId);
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
    // The program reads an order's refunds from its own `refundSummary` (the period's refunds of
    // it, summed, dated by the last) and a sold line's cost beside the line (`unitCost`, currency
    // units; null where no cost is known), so both travel on the order as well.
    const refundsOf = new Map();
    for (const r of money.records.refunds) {
      const id = r.refund.orderId;
      const sum = refundsOf.get(id) || { netRefund: 0, refundTax: 0, refundedAt: r.refund.refundedAt };
      sum.netRefund += r.net;
      sum.refundTax += r.tax;
      if (Date.parse(r.refund.refundedAt) > Date.parse(sum.refundedAt)) sum.refundedAt = r.refund.refundedAt;
      refundsOf.set(id, sum);
    }
    // A product's line may hold several sizes: its unit cost is the average of what its units
    // cost, and not known when any of them is not.
    const withCosts = (shown, lines) => {
      const byProduct = new Map();
      for (const l of lines) {
        const sum = byProduct.get(l.productId) || { minor: 0, qty: 0, known: true };
        sum.qty += Number.isFinite(l.qty) ? l.qty : 0;
        if (l.unitCostMinor === null) sum.known = false;
        else sum.minor += l.unitCostMinor * (Number.isFinite(l.qty) ? l.qty : 0);
        byProduct.set(l.productId, sum);
      }
      shown.cart.productsList = (shown.cart.productsList || []).map((p) => {
        const sum = byProduct.get(p.id);
        if (!sum) return p;
        return { ...p, unitCost: sum.known && sum.qty > 0 ? sum.minor / sum.qty / 100 : null };
      });
      return shown;
    };
    const orders = money.records.orders.filter((o) => o.kind !== 'unsold').map((o) => {
      const shown = o.channel === 'till' ? clientOrderOf(o.order) : (slim ? slimOrder(o.order) : structuredClone(o.order));
      shown.cart = { ...shown.cart, taxCalculatedAmount: o.tax, discount: o.discount };
      shown.paidAmount = Object.values(o.taken).reduce((n, v) => n + v, 0);
      shown.isPaid = shown.paidAmount >= o.total;
      shown.costLines = costLines(o.lines, o.at);
      withCosts(shown, shown.costLines);
      if (refundsOf.has(o.order.id)) shown.refundSummary = refundsOf.get(o.order.id);
      return shown;
    });
    // A refund of the period whose sale was placed before it: its order comes along for the
    // refund alone (the program counts the sale on its own day, outside the period).
    const listed = new Set(orders.map((o) => o.id));
    for (const [id, summary] of refundsOf) {
      if (listed.has(id)) continue;
      const till = (store.state.posOrders || []).find((o) => o && o.id === id && o.businessId === businessId);
      const online = till ? null : (store.state.onlineOrders || []).find((o) => o && o.id === id && o.senderInfo && o.senderInfo.id === businessId);
      if (!till && !online) continue;
      const shown = till ? clientOrderOf(till) : (slim ? slimOrder(online) : structuredClone(online));
      shown.refundSummary = summary;
      orders.push(shown);
    }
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
      const uncosted = costAt(w.key, w.costAt) === null;
      const unitCost = w.qty ? w.cost / w.qty / 100 : 0;
      return { ...base, productId: w.key, wasteAmount: unitCost, unitCost: uncosted ? null : unitCost, costMinor: w.cost, uncosted };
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
