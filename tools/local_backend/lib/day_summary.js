'use strict';
// The end-of-day figures of one business day, worked out from the business's own records of that
// day: its orders from every channel (the till, the storefront, a table's link), the refunds
// made, the waste recorded and the expenses posted while the day was open.
//
// Orders count by the state the board last gave them, never by whether they were paid: delivered
// (a refunded order was delivered first) is completed, an online order not yet accepted or a
// till order not yet taken on is pending, and every other live state is in progress. A
// cancelled or rejected order counts in no figure but its own.
//
// Money counts what was taken, so the payment lines add up to the total sales and the drawer's
// expected cash is what it should hold: a sale's cash is what was handed over less the change,
// a split bill's what its parts were paid by each method. A placed order changed to a higher
// total brings in nothing more until the rest is collected (each payment counts by its own
// method); the drawer does not hold it before. What the day's orders still owe is given apart
// (`uncollectedSales`). A refund counts on the day it was made, and a cash refund leaves the
// drawer; an add-on a refund sold brings its payment in by its own method.
//
// Amounts are kept as whole hundredths while they are added up, so the figures are exact.

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const cents = (v) => (Number.isFinite(v) ? Math.round(v * 100) : 0);
const amount = (c) => c / 100;
const at = (iso) => Date.parse(text(iso));

const ENDED_UNSOLD = new Set(['CANCELLED', 'NO_MORE']);
const IN_PROGRESS_FALLBACK = { confirmed: 'ACCEPTED', in_progress: 'PREPARING', completed: 'DELIVERED', refunded: 'REFUNDED', pending: 'PENDING' };

// The state of a till order as the board shows it: its workflow state, else its till status.
function tillStateOf(order) {
  const state = text(order.workflowState).toUpperCase();
  if (state === 'COMPLETED') return 'DELIVERED';
  if (state) return state;
  return IN_PROGRESS_FALLBACK[text(order.status).toLowerCase()] || 'PENDING';
}

// Where the figures put an order: "cancelled", "completed", "pending" or "inProgress".
function bucketOf(state, cancelled) {
  if (cancelled || ENDED_UNSOLD.has(state) || state.startsWith('REJECTED')) return 'cancelled';
  if (state === 'DELIVERED' || state === 'REFUNDED') return 'completed';
  if (state === 'PENDING') return 'pending';
  return 'inProgress';
}

const methodBucket = (method) => {
  const m = text(method).toUpperCase();
  if (m === 'CASH') return 'cash';
  if (m === 'CREDIT_CARD' || m === 'CARD') return 'card';
  if (m === 'BANK_TRANSFER') return 'bank';
  return 'other';
};

// The highest total a till order had before any change made to it was handed over: the total it
// was placed with, from its first recorded change.
function placedTotalOf(state, order) {
  const first = (state.orderChangeLog || []).find((e) => e && e.orderId === order.id && e.modified);
  return first ? cents(first.modified.totalFrom) : null;
}

// What a till order brought in, by method, in hundredths.
function tillTakings(state, order, bucket) {
  const t = order.totals || {};
  const total = Math.max(cents(t.total), 0);
  const taken = { cash: 0, card: 0, bank: 0, other: 0 };
  const parts = Array.isArray(order.splits) ? order.splits : [];
  const splitPayments = parts.flatMap((p) => (Array.isArray(p && p.payments) ? p.payments : []));
  if (splitPayments.length) {
    for (const p of splitPayments) taken[methodBucket(p.method)] += Math.max(cents(p.amount), 0);
  } else {
    const net = Math.min(Math.max(cents(t.paid) - cents(t.change), 0), total);
    // The rest of a sale that grew, collected afterwards, came in by its own method.
    const collections = Array.isArray(order.collections) ? order.collections : [];
    let later = 0;
    for (const c of collections) {
      const amount = Math.min(Math.max(cents(c && c.amount), 0), net - later);
      taken[methodBucket(c && c.method)] += amount;
      later += amount;
    }
    let first = net - later;
    // A record whose paid amount a change raised before any money was handed over: the rise is
    // not in the drawer until the order is handed over.
    const placed = placedTotalOf(state, order);
    if (placed !== null && bucket !== 'completed' && !collections.length) first = Math.min(first, placed);
    taken[methodBucket(order.payment && order.payment.method)] += first;
  }
  return { total, taken };
}

// What an online order brought in: its settlement once it is paid or handed over.
function onlineTakings(order, bucket) {
  const total = Math.max(cents(order.settlementAmount), 0);
  const taken = { cash: 0, card: 0, bank: 0, other: 0 };
  if (order.isPaid === true || bucket === 'completed') taken[methodBucket(order.paymentMethod || 'CASH')] += total;
  return { total, taken };
}

// Every order of the day, from each channel, with its state, figures and how it is named.
function dayOrdersOf(state, day, untilMs) {
  const from = at(day.openedAt);
  const within = (iso) => {
    const t = at(iso);
    return !Number.isNaN(t) && t >= from && t <= untilMs;
  };
  const out = [];
  for (const o of state.posOrders || []) {
    if (!o || o.businessId !== day.businessId || !within(o.createdAt)) continue;
    const st = tillStateOf(o);
    const bucket = bucketOf(st, o.status === 'cancelled');
    const t = o.totals || {};
    out.push({
      id: o.id, orderNo: o.orderNo, channel: 'till', state: st, bucket,
      customerName: text(o.customer && o.customer.name),
      tax: cents(t.tax), discount: cents(t.discount), serviceCharge: cents(t.serviceCharge),
      ...tillTakings(state, o, bucket),
    });
  }
  for (const o of state.onlineOrders || []) {
    if (!o || !o.senderInfo || o.senderInfo.id !== day.businessId || (o.orderDataMode || 'actual') !== 'actual') continue;
    if (!within(o.createdDate)) continue;
    const st = text(o.currentState).toUpperCase() || 'PENDING';
    const bucket = bucketOf(st, false);
    const cart = o.cart || {};
    out.push({
      id: o.id, orderNo: o.serialNo, channel: o.isGuestOrder === true || text(o.restaurantTableId) ? 'table' : 'storefront',
      state: st, bucket, customerName: text(o.receiverInfo && o.receiverInfo.name),
      tax: cents(cart.taxCalculatedAmount), discount: cents(cart.discount), serviceCharge: 0,
      ...onlineTakings(o, bucket),
    });
  }
  return out;
}

// The orders still open: not yet handed over, nor cancelled. Oldest number first per channel.
function openOrdersOf(state, day, untilMs) {
  return dayOrdersOf(state, day, untilMs)
    .filter((o) => o.bucket === 'pending' || o.bucket === 'inProgress')
    .map((o) => ({
      id: o.id, orderNo: o.orderNo, channel: o.channel, state: o.state,
      status: o.bucket === 'pending' ? 'pending' : 'in_progress', customerName: o.customerName,
      total: amount(o.total), collected: amount(o.taken.cash + o.taken.card + o.taken.bank + o.taken.other),
    }));
}

function summaryOf(state, day, closingCents, untilMs) {
  const from = at(day.openedAt);
  const within = (iso) => {
    const t = at(iso);
    return !Number.isNaN(t) && t >= from && t <= untilMs;
  };
  const ofDay = (list) => (Array.isArray(list) ? list : []).filter((r) => r && r.businessId === day.businessId);
  const counts = { completed: 0, pending: 0, inProgress: 0, cancelled: 0 };
  const taken = { cash: 0, card: 0, bank: 0, other: 0 };
  let tax = 0;
  let discount = 0;
  let service = 0;
  let uncollected = 0;
  for (const o of dayOrdersOf(state, day, untilMs)) {
    counts[o.bucket] += 1;
    if (o.bucket === 'cancelled') continue;
    for (const k of Object.keys(taken)) taken[k] += o.taken[k];
    tax += o.tax;
    discount += o.discount;
    service += o.serviceCharge;
    const paid = o.taken.cash + o.taken.card + o.taken.bank + o.taken.other;
    uncollected += Math.max(o.total - paid, 0);
  }
  // The refunds made while the day was open, whichever day sold the order.
  const refunds = ofDay(state.refunds).filter((r) => within(r.refundedAt));
  let refunded = 0;
  let refundedTax = 0;
  let cashOut = 0;
  for (const r of refunds) {
    const back = Math.max(cents(r.netRefund), 0);
    refunded += back;
    // The tax a refund gave back is tax the day no longer holds.
    refundedTax += Math.min(Math.max(cents(r.refundTax), 0), back);
    if (methodBucket(r.payout && r.payout.method) === 'cash') cashOut += back;
    const pay = r.customerPayment || {};
    if (cents(pay.amount) > 0 && text(pay.status) === 'paid') taken[methodBucket(pay.method)] += cents(pay.amount);
  }
  const wastes = ofDay(state.wastes).filter((w) => within(w.createdDate));
  const wasteCost = wastes.reduce((s, w) => s + cents(w.wasteAmount) * (Number.isFinite(w.wasteQuantity) ? w.wasteQuantity : 0), 0);
  const wasteQty = wastes.reduce((s, w) => s + (Number.isFinite(w.wasteQuantity) ? w.wasteQuantity : 0), 0);
  const expenses = ofDay(state.expenses).filter((e) => within(e.postedDate)).reduce((s, e) => s + cents(e.amount), 0);
  const sales = taken.cash + taken.card + taken.bank + taken.other;
  const expectedCents = day.openingBalanceCents + taken.cash - cashOut;
  const live = counts.completed + counts.pending + counts.inProgress;
  return {
    openingBalance: amount(day.openingBalanceCents),
    expectedClosingBalance: amount(expectedCents),
    actualClosingBalance: amount(closingCents),
    cashVariance: amount(closingCents - expectedCents),
    totalSales: amount(sales),
    netRevenue: amount(sales - refunded),
    cashSales: amount(taken.cash),
    cardSales: amount(taken.card),
    bankTransferSales: amount(taken.bank),
    otherSales: amount(taken.other),
    uncollectedSales: amount(uncollected),
    cashRefunds: amount(cashOut),
    totalDiscount: amount(discount),
    totalTax: amount(tax - refundedTax),
    totalRefundedTax: amount(refundedTax),
    totalServiceCharge: amount(service),
    totalRefunds: amount(refunded),
    totalExpenses: amount(expenses),
    totalWasteCost: amount(wasteCost),
    totalWasteQty: wasteQty,
    totalOrders: live,
    completedOrders: counts.completed,
    inProgressOrders: counts.inProgress,
    pendingOrders: counts.pending,
    cancelledOrders: counts.cancelled,
    refundedOrders: refunds.length,
  };
}

module.exports = { summaryOf, openOrdersOf, dayOrdersOf };
