'use strict';
// The end-of-day figures of one business day, worked out from the business's own records of that
// day: its orders from every channel (the till, the storefront, a table's link), the refunds
// made, the waste recorded and the expenses posted while the day was open.
//
// Orders count by the state the board last gave them: delivered (a refunded order was delivered
// first) is completed, an online order not yet accepted or a till order not yet taken on is
// pending, and every other live state is in progress. A cancelled or rejected order counts in no
// figure but its own.
//
// The money is the day's money as every screen counts it (day_money.js): the sales are the
// settled orders (a till order paid in full, an online order delivered), so an order still open
// adds neither its total nor its tax; what the day's open orders still owe is given apart
// (`uncollectedSales`). The payment lines add up to the total sales. A refund counts on the day
// it was made and gives back its tax; waste is valued at cost, refunded food sent to waste
// included. The drawer's expected cash is what it should hold: the cash of the sales, what was
// paid in cash towards open orders and for items added to a refund, less the cash refunds.
//
// Amounts are kept as whole hundredths while they are added up, so the figures are exact.

const { dayMoney, ordersOf, saleTakings, methodBucket } = require('./day_money');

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

// Every order of the day, from each channel, with its state on the board and what it took
// (day_money.js gives the order and its money).
function dayOrdersOf(state, day, untilMs) {
  return ordersOf(state, day.businessId, { from: at(day.openedAt), to: untilMs }).map((o) => {
    const st = o.channel === 'till' ? tillStateOf(o.order) : o.state;
    return {
      id: o.id, orderNo: o.orderNo, channel: o.channel, state: st,
      bucket: bucketOf(st, o.channel === 'till' && o.order.status === 'cancelled'),
      customerName: text(o.channel === 'till' ? o.order.customer && o.order.customer.name : o.order.receiverInfo && o.order.receiverInfo.name),
      total: o.total, taken: o.taken,
    };
  });
}

function summaryOf(state, day, closingCents, untilMs) {
  const money = dayMoney(state, day.businessId, { from: at(day.openedAt), to: untilMs });
  const counts = { completed: 0, pending: 0, inProgress: 0, cancelled: 0 };
  for (const o of dayOrdersOf(state, day, untilMs)) counts[o.bucket] += 1;
  // The payment lines are the sales' takings by method, so they add up to the total sales: cash
  // handed over above a sale's total went back as change.
  const taken = { cash: 0, card: 0, bank: 0, other: 0 };
  let service = 0;
  for (const s of money.records.sales) {
    const byMethod = saleTakings(s);
    for (const k of Object.keys(taken)) taken[k] += cents(byMethod[k]);
    service += cents(s.serviceCharge);
  }
  // The drawer also holds what was paid towards orders still open and what customers paid for
  // items added to a refund; a cash refund left it.
  let drawerCash = taken.cash;
  for (const o of money.records.open) drawerCash += cents(o.taken.cash);
  let cashOut = 0;
  let refundedTax = 0;
  for (const r of money.records.refunds) {
    refundedTax += cents(r.tax);
    if (methodBucket(r.method) === 'cash') cashOut += cents(r.net);
    const pay = r.refund.customerPayment || {};
    if (cents(pay.amount) > 0 && text(pay.status) === 'paid' && methodBucket(pay.method) === 'cash') drawerCash += cents(pay.amount);
  }
  const wasteQty = money.records.wastes.reduce((n, w) => n + w.qty, 0);
  const expectedCents = day.openingBalanceCents + drawerCash - cashOut;
  const live = counts.completed + counts.pending + counts.inProgress;
  return {
    openingBalance: amount(day.openingBalanceCents),
    expectedClosingBalance: amount(expectedCents),
    actualClosingBalance: amount(closingCents),
    cashVariance: amount(closingCents - expectedCents),
    totalSales: amount(money.sales),
    netRevenue: amount(money.netSales),
    cashSales: amount(taken.cash),
    cardSales: amount(taken.card),
    bankTransferSales: amount(taken.bank),
    otherSales: amount(taken.other),
    uncollectedSales: amount(money.openOwed),
    cashRefunds: amount(cashOut),
    totalDiscount: amount(money.discounts),
    totalTax: amount(money.tax),
    totalRefundedTax: amount(refundedTax),
    totalServiceCharge: amount(service),
    totalRefunds: amount(money.refunds),
    totalExpenses: amount(money.expenses),
    totalWasteCost: amount(money.waste),
    totalWasteQty: wasteQty,
    totalOrders: live,
    completedOrders: counts.completed,
    inProgressOrders: counts.inProgress,
    pendingOrders: counts.pending,
    cancelledOrders: counts.cancelled,
    refundedOrders: money.records.refunds.length,
  };
}

module.exports = { summaryOf, dayOrdersOf };
