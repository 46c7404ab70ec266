'use strict';
// A window's money, worked out once from the business's own records: every dashboard, report,
// home card and End of Day reads its figures from here, so they can never tell different stories.
//
// - Every channel counts: till sales (posOrders) and online orders (onlineOrders of the asked
//   data mode sent by the business: the storefront and a table's link). An order belongs to the
//   window it was placed in.
// - A sale is a settled order: a till order whose payments cover its total, an online order
//   delivered or completed (a refunded one was delivered first). A cancelled or rejected order
//   is never a sale; one still open is counted as open with what it still owes, and nothing of
//   its total, tax or discount is taken.
// - Refunds count on the day they were made, whichever day sold the order; the tax they gave
//   back comes off the tax.
// - Food cost is each sold line at its stock's average unit cost when it was sold, less the cost
//   of the lines refunded in the window; waste is valued at that same cost (never at the selling
//   price): manual waste, food of a sold order thrown away, and refunded lines sent to waste.
//   Waste of sold food takes its cost out of food cost, so no cost is counted twice.
// - Profit is net sales less tax, food cost, waste and expenses; when a counted line's stock has
//   no known cost, profit is not known (null) and the count of such products is given.
//
// Every figure is an integer of minor units (hundredths): totals and prices are whole currency
// units, costs are kept in minor units by the stock ledger.

const { costerOf } = require('./food_cost');
const { wallClock, dayText, addDays } = require('./wall_clock');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const whole = (v) => (Number.isSafeInteger(v) ? v : 0);
// An amount of a record, in currency units (a split bill's part may carry hundredths).
const amount = (v) => (Number.isFinite(v) ? v : 0);
const minorOf = (units) => (Number.isFinite(units) ? Math.round(units * 100) : 0);
const at = (iso) => Date.parse(text(iso));
const inside = (ms, { from, to }) => !Number.isNaN(ms) && ms >= from && ms <= to;

const METHODS = ['cash', 'card', 'bank', 'other'];
function methodBucket(method) {
  const m = text(method).toUpperCase();
  if (m === 'CASH') return 'cash';
  if (m === 'CREDIT_CARD' || m === 'CARD') return 'card';
  if (m === 'BANK_TRANSFER') return 'bank';
  return 'other';
}
const noMoney = () => ({ cash: 0, card: 0, bank: 0, other: 0 });

// ---- the business's day ------------------------------------------------------------------------

const zoneOf = (state, businessId) => {
  const business = (state.businesses || []).find((b) => b && b.id === businessId) || {};
  return text(business.timezone) || 'UTC';
};

// The instant the calendar day `day` ("yyyy-MM-dd") starts on the clock of `zone`: the UTC
// midnight moved by the zone's offset, asked again at the moment found (the offset can differ
// on a day the clocks change).
function startOfCalendarDay(day, zone) {
  const [y, m, d] = day.split('-').map(Number);
  const midnight = Date.UTC(y, m - 1, d);
  let guess = midnight;
  for (let i = 0; i < 3; i += 1) {
    const c = wallClock(guess, zone, 'UTC');
    const shown = Date.UTC(c.year, c.month - 1, c.day, c.hour, c.minute, c.second);
    const next = guess - (shown - midnight);
    if (next === guess) break;
    guess = next;
  }
  return guess;
}

const daysOf = (state, businessId) => (state.businessDays || []).filter((d) => d && d.businessId === businessId && !Number.isNaN(at(d.openedAt)));
const endOfRecord = (d, now) => (d.status === 'closed' && !Number.isNaN(at(d.closedAt)) ? at(d.closedAt) : now);

// The business day an instant belongs to ("yyyy-MM-dd"): the business-day record open at that
// moment, else the calendar day of the business's own clock.
function dayKeyOf(state, businessId, ms, now) {
  const record = daysOf(state, businessId).find((d) => ms >= at(d.openedAt) && ms <= endOfRecord(d, now));
  if (record && text(record.businessDate)) return text(record.businessDate);
  return dayText(wallClock(ms, zoneOf(state, businessId), 'UTC'));
}

// The business-day windows of a period, one per day from the day of its start to the day of its
// end: a day the business ran as a business-day record is that record's window (opened → closed,
// or → now while open), any other day is its calendar day on the business's clock.
function dayWindowsOf(state, businessId, period, now) {
  const zone = zoneOf(state, businessId);
  const records = daysOf(state, businessId);
  const first = dayKeyOf(state, businessId, period.from, now);
  const last = dayKeyOf(state, businessId, period.to, now);
  const out = [];
  for (let day = first; day <= last; day = addDays(day, 1)) {
    const mine = records.filter((d) => text(d.businessDate) === day);
    if (mine.length) {
      out.push({ day, from: Math.min(...mine.map((d) => at(d.openedAt))), to: Math.max(...mine.map((d) => endOfRecord(d, now))) });
    } else {
      out.push({ day, from: startOfCalendarDay(day, zone), to: startOfCalendarDay(addDays(day, 1), zone) - 1 });
    }
  }
  return out;
}

// ---- orders ------------------------------------------------------------------------------------

const ENDED_UNSOLD = new Set(['CANCELLED', 'NO_MORE']);
const unsoldState = (state) => ENDED_UNSOLD.has(state) || state.startsWith('REJECTED');

// What a till order took, by method, in currency units: its split bill's payments, else what was
// handed over less the change, by the method it was settled with (a modified order settles its
// whole new total at its checkout).
function tillTaken(state, order) {
  const t = order.totals || {};
  const taken = noMoney();
  const parts = Array.isArray(order.splits) ? order.splits : [];
  const splitPayments = parts.flatMap((p) => (Array.isArray(p && p.payments) ? p.payments : []));
  if (splitPayments.length) {
    for (const p of splitPayments) taken[methodBucket(p.method)] += Math.max(amount(p.amount), 0);
    return taken;
  }
  taken[methodBucket(order.payment && order.payment.method)] += Math.max(amount(t.paid) - amount(t.change), 0);
  return taken;
}

const sum = (money) => METHODS.reduce((s, k) => s + money[k], 0);

// Whether a till order's payments cover its total: a settled sale unless it was cancelled.
function tillPaidInFull(state, order) {
  return minorOf(sum(tillTaken(state, order))) >= minorOf(Math.max(amount((order.totals || {}).total), 0));
}

// Every order of the business placed in the window, from each channel, as one shape:
// { order, channel ('till' | 'storefront' | 'table'), id, orderNo, at, state, kind ('sale' |
// 'open' | 'unsold'), total, tax, discount, serviceCharge, taken (by method, whole units),
// method, customerId, lines [{ productId, variantKey, name, qty, lineTotal }] }.
function ordersOf(state, businessId, window, mode = 'actual') {
  const out = [];
  if (mode !== 'copy') {
    for (const o of state.posOrders || []) {
      if (!o || o.businessId !== businessId) continue;
      const placed = at(o.placedAt || o.createdAt);
      if (!inside(placed, window)) continue;
      const st = text(o.workflowState).toUpperCase();
      const t = o.totals || {};
      const total = Math.max(amount(t.total), 0);
      const taken = tillTaken(state, o);
      let kind = 'open';
      if (o.status === 'cancelled' || unsoldState(st)) kind = 'unsold';
      else if (tillPaidInFull(state, o)) kind = 'sale';
      const customerId = text(o.customer && o.customer.id);
      out.push({
        order: o, channel: 'till', id: o.id, orderNo: o.orderNo, at: placed, state: st, kind,
        total, tax: amount(t.tax), discount: amount(t.discount), serviceCharge: amount(t.serviceCharge), taken,
        method: text(o.payment && o.payment.method).toUpperCase() || 'CASH',
        customerId: customerId === 'walk-in' ? '' : customerId,
        lines: (o.lines || []).map((l) => ({ productId: text(l.productId), variantKey: text(l.variantKey), name: text(l.name), qty: whole(l.qty), lineTotal: whole(l.lineTotal) })),
      });
    }
  }
  for (const o of state.onlineOrders || []) {
    if (!o || !o.senderInfo || o.senderInfo.id !== businessId || (o.orderDataMode || 'actual') !== mode) continue;
    const placed = at(o.createdDate);
    if (!inside(placed, window)) continue;
    const st = text(o.currentState).toUpperCase() || 'PENDING';
    const cart = o.cart || {};
    const total = Math.max(amount(o.settlementAmount), 0);
    let kind = 'open';
    if (unsoldState(st)) kind = 'unsold';
    else if (st === 'DELIVERED' || st === 'COMPLETED' || st === 'REFUNDED') kind = 'sale';
    const method = text(o.paymentMethod).toUpperCase() || 'CASH';
    const taken = noMoney();
    if (kind === 'sale' || o.isPaid === true) taken[methodBucket(method)] += total;
    const charged = Array.isArray(o.chargedLines) ? o.chargedLines : [];
    out.push({
      order: o, channel: o.isGuestOrder === true || text(o.restaurantTableId) ? 'table' : 'storefront',
      id: o.id, orderNo: o.serialNo, at: placed, state: st, kind,
      total, tax: amount(cart.taxCalculatedAmount), discount: amount(cart.discount), serviceCharge: 0, taken, method,
      customerId: text(o.receiverInfo && o.receiverInfo.id),
      lines: charged.map((l) => ({ productId: text(l.productId), variantKey: text(l.variantKey), name: text(l.name), qty: whole(l.qty), lineTotal: whole(l.lineTotal) })),
    });
  }
  return out;
}

// The sale time of an order a refund or an order waste names, to cost its lines as they were sold.
function soldAtOf(state, orderId) {
  const pos = (state.posOrders || []).find((o) => o && o.id === orderId);
  if (pos) return at(pos.placedAt || pos.createdAt);
  const online = (state.onlineOrders || []).find((o) => o && o.id === orderId);
  return online ? at(online.createdDate) : NaN;
}

// ---- the figures -------------------------------------------------------------------------------

// The money of one window of a business. `mode` is the order data mode ("copy" shows only the
// copied online stream, which has no refunds, waste or expenses of its own). Besides the figures
// it returns the counted records (`records`) so that charts and lists group the very same items.
function dayMoney(state, businessId, window, { mode = 'actual' } = {}) {
  const cost = costerOf(state, businessId);
  const all = ordersOf(state, businessId, window, mode);
  const sales = all.filter((o) => o.kind === 'sale');
  const open = all.filter((o) => o.kind === 'open');
  for (const s of sales) s.cost = s.lines.reduce((n, l) => n + cost.ofLine(l.productId, l.variantKey, l.qty, s.at), 0);

  const copy = mode === 'copy';
  const ofBusiness = (list) => (copy ? [] : (list || []).filter((r) => r && r.businessId === businessId));
  const refunds = ofBusiness(state.refunds).filter((r) => inside(at(r.refundedAt), window)).map((r) => {
    const soldAt = soldAtOf(state, r.orderId);
    const when = Number.isNaN(soldAt) ? at(r.refundedAt) : soldAt;
    // The refunded lines come off the food cost (at their cost when sold); add-on items sold
    // with the refund left the stock then.
    const lines = (r.refundLines || []).reduce((n, l) => n + cost.ofLine(l.productId, l.variantKey, l.qty, when), 0);
    const addOns = (r.addOnLines || []).reduce((n, l) => n + cost.ofLine(l.productId, l.variantKey, l.qty, at(r.refundedAt)), 0);
    const net = Math.max(amount(r.netRefund), 0);
    return { refund: r, at: at(r.refundedAt), soldAt: when, net, tax: Math.min(Math.max(amount(r.refundTax), 0), Math.max(amount(r.refundAmount), net)), lineCost: lines, addOnCost: addOns, method: text(r.payout && r.payout.method).toUpperCase() };
  });
  const wastes = [];
  for (const w of ofBusiness(state.refundWaste)) {
    if (!inside(at(w.at), window)) continue;
    const soldAt = soldAtOf(state, w.orderId);
    const costAt = Number.isNaN(soldAt) ? at(w.at) : soldAt;
    wastes.push({ record: w, source: 'refund', at: at(w.at), costAt, key: cost.keyOf(w.productId, w.variantKey), qty: whole(w.qty), cost: cost.ofLine(w.productId, w.variantKey, w.qty, costAt) });
  }
  for (const w of ofBusiness(state.wastes)) {
    const when = at(w.createdDate);
    if (!inside(when, window)) continue;
    const qty = Number.isFinite(w.wasteQuantity) ? w.wasteQuantity : 0;
    // Food of a sold order left the stock when it was sold: it is valued at its cost then.
    const fromOrder = text(w.wasteSource).startsWith('order_');
    const soldAt = fromOrder ? soldAtOf(state, w.orderId) : NaN;
    const costAt = Number.isNaN(soldAt) ? when : soldAt;
    wastes.push({ record: w, source: fromOrder ? 'order' : 'manual', at: when, costAt, key: text(w.productId), qty, cost: cost.ofStockKey(w.productId, qty, costAt) });
  }
  const expenses = ofBusiness(state.expenses)
    .filter((e) => Number.isFinite(e.amount) && inside(at(e.postedDate || e.createdDate), window))
    .map((e) => ({ record: e, at: at(e.postedDate || e.createdDate), amount: e.amount }));

  const salesMinor = sales.reduce((n, s) => n + minorOf(s.total), 0);
  const refundsMinor = refunds.reduce((n, r) => n + minorOf(r.net), 0);
  const taxMinor = sales.reduce((n, s) => n + minorOf(s.tax), 0) - refunds.reduce((n, r) => n + minorOf(r.tax), 0);
  const wasteMinor = wastes.reduce((n, w) => n + w.cost, 0);
  // What thrown-away sold food cost is counted in the waste, so it leaves the food cost.
  const soldFoodWasted = wastes.filter((w) => w.source === 'order').reduce((n, w) => n + w.cost, 0);
  const foodCostMinor = sales.reduce((n, s) => n + s.cost, 0)
    - refunds.reduce((n, r) => n + r.lineCost - r.addOnCost, 0) - soldFoodWasted;
  const expensesMinor = expenses.reduce((n, e) => n + minorOf(e.amount), 0);
  const netSalesMinor = salesMinor - refundsMinor;
  const uncostedProducts = cost.uncosted.size;
  return {
    orders: sales.length,
    sales: salesMinor,
    discounts: sales.reduce((n, s) => n + minorOf(s.discount), 0),
    refunds: refundsMinor,
    netSales: netSalesMinor,
    tax: taxMinor,
    foodCost: foodCostMinor,
    waste: wasteMinor,
    expenses: expensesMinor,
    profit: uncostedProducts ? null : netSalesMinor - taxMinor - foodCostMinor - wasteMinor - expensesMinor,
    uncostedProducts,
    openOrders: open.length,
    openOwed: open.reduce((n, o) => n + Math.max(minorOf(o.total) - minorOf(sum(o.taken)), 0), 0),
    records: { orders: all, sales, open, refunds, wastes, expenses },
    window,
  };
}

// What a sale brought in by method (currency units), adding up to its total: cash handed over
// above it went back as change, taken off the last methods first.
function saleTakings(sale) {
  const byMethod = { ...sale.taken };
  let over = sum(byMethod) - sale.total;
  for (const k of ['other', 'bank', 'card', 'cash']) {
    const cut = Math.max(Math.min(over, byMethod[k]), 0);
    byMethod[k] -= cut;
    over -= cut;
  }
  return byMethod;
}

// Minutes from an order's placing to its first "DELIVERED" step of its status log; null for an
// order not delivered or whose log does not say when.
function fulfilmentMinutes(order) {
  const logs = Array.isArray(order.order && order.order.statusLogs) ? order.order.statusLogs : [];
  const done = logs.find((l) => l && ['DELIVERED', 'COMPLETED'].includes(text(l.orderStatus).toUpperCase()));
  const when = done ? at(done.orderStatusModifiedDate) : NaN;
  return Number.isNaN(when) ? null : Math.max(when - order.at, 0) / 60000;
}

// Minor units as the amount the replies carry: currency units, with hundredths where a cost has them.
const amountOf = (minor) => (minor === null ? null : minor / 100);

module.exports = { dayMoney, ordersOf, tillPaidInFull, saleTakings, fulfilmentMinutes, dayWindowsOf, dayKeyOf, amountOf, methodBucket };
