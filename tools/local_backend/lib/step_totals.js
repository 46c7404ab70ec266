'use strict';
// The money of a point-of-sale order's status step. A step never prices an order anew: its
// items, discount and service charge stay what the order was placed with. The one change a step
// may bring is the payment method of its delivery, and where the business taxes that method at
// another rate, the tax and the total follow it as the till works them out (the service charge
// stays). Totals a step carries are checked against these, and a figure that disagrees is refused
// with its field named, so a client that lost the tax or the discount on the way is caught
// instead of being recorded, or silently ignored.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { taxRange } = require('./sale_rules');
const salesTax = require('./sales_tax');

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const amount = (v) => (Number.isSafeInteger(v) && v >= 0 ? v : 0);
const CARD_METHODS = new Set(['CREDIT_CARD', 'BANK_TRANSFER']);

// What the order's tax may be after a step that pays it by `method` ({low, high}): unchanged when
// the method is the order's own, when the business applies no tax or taxes both methods alike.
function taxAfter(business, order, method) {
  const t = order.totals || {};
  const from = isPlainObject(order.payment) ? text(order.payment.method) : '';
  const same = { low: amount(t.tax), high: amount(t.tax) };
  if (!method || method === from || !business || business.izTaxAppliedOnProducts !== true) return same;
  if (salesTax.rateOf(business, method) === salesTax.rateOf(business, from)) return same;
  const discountType = isPlainObject(order.discount) ? order.discount.cartDiscountType : '';
  // The lines the sale was taxed on, as the server marked them when it took the sale.
  const taxable = (Array.isArray(order.lines) ? order.lines : []).reduce((s, l) => s + (l && l.taxed === true ? amount(l.lineTotal) : 0), 0);
  return taxRange(business, amount(t.items), amount(t.discount), method, discountType, taxable);
}

// The order's totals after the step (`method`: the delivery's new payment method, or null), with
// the totals the body carries checked against them; throws naming every field that disagrees.
function stepTotalsOf(business, order, body, method) {
  const stored = order.totals || {};
  const range = taxAfter(business, order, method);
  const sent = isPlainObject(body.totals) ? body.totals : null;
  const errors = {};
  let tax = range.low;
  if (sent) {
    // The parts of the price a step never changes.
    for (const key of ['items', 'discount', 'serviceCharge', 'loyaltyDiscount']) {
      if (sent[key] === undefined && key === 'loyaltyDiscount') continue;
      const kept = amount(stored[key]);
      if (sent[key] !== kept) errors[`totals.${key}`] = `must be ${kept}: a status step does not change it`;
    }
    if (!Number.isSafeInteger(sent.tax) || sent.tax < range.low || sent.tax > range.high) {
      errors['totals.tax'] = range.low === range.high ? `must be ${range.low}` : `must be from ${range.low} to ${range.high}`;
    } else {
      tax = sent.tax;
    }
  }
  const total = amount(stored.total) - amount(stored.tax) + tax;
  if (sent && !errors['totals.tax'] && sent.total !== total) errors['totals.total'] = `must be ${total}`;
  if (Object.keys(errors).length) throw validationError(errors, 'The totals do not match the order.');
  if (tax === amount(stored.tax)) return null;
  // A split bill's parts were priced from the order's total: a new tax would leave them adding up
  // to another amount than the order.
  if (Array.isArray(order.splits) && order.splits.length > 0) {
    throw new HttpError(409, 'POS_SPLIT_BILL_TOTAL_MISMATCH', 'This bill is split; it is paid by the method its parts were priced for.',
      { 'payment.method': method });
  }
  const status = isPlainObject(order.payment) ? order.payment.status : '';
  const paid = status === 'paid' ? total : amount(stored.paid);
  return { ...stored, tax, total, paid };
}

module.exports = { stepTotalsOf };
