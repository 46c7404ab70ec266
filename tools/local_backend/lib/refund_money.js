'use strict';
// What a sale gave back through refunds, as the reports count it. A refund records its net
// refund on the order (refundSummary.netRefund); a partial refund leaves the sale completed, so
// its status alone does not say it. A sale marked refunded without that record gave back its
// whole total. What is given back never exceeds the sale's total, nor goes below nothing.

const whole = (v) => (Number.isSafeInteger(v) ? v : 0);

function refundedAmountOf(order) {
  const total = Math.max(whole((order.totals || {}).total), 0);
  const net = order.refundSummary && order.refundSummary.netRefund;
  if (Number.isFinite(net) && net > 0) return Math.min(Math.round(net), total);
  return order.status === 'refunded' ? total : 0;
}

// A sale that gave anything back: wholly refunded, or partly.
function hasRefund(order) {
  return order.status === 'refunded' || refundedAmountOf(order) > 0;
}

module.exports = { refundedAmountOf, hasRefund };
