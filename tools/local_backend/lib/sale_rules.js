'use strict';
// The checks a careful till server makes on a sale beyond its lines and prices: the tax and the
// service charge it works out itself from the business's own rates, the payment methods the
// business takes, bounds on amounts, quantities and texts, the customer (the counter's walk-in
// or one of the business's own), the rights the owner gave for discounts and part payments, and
// an open business day. Each check names the field it refuses.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { requireTask, mayPerform } = require('./task_rights');
const salesTax = require('./sales_tax');

// The methods a business takes when it names none of its own.
const DEFAULT_PAYMENT_METHODS = ['CASH', 'CREDIT_CARD', 'BANK_TRANSFER'];
// Whole units of one product on one line; no till sells more at once, and a product without a
// stock level is bounded by this too.
const MAX_LINE_QTY = 10000;
const TEXT_LIMITS = { notes: 1000, reference: 200, 'customer.name': 200, 'customer.phone': 40, 'lines.name': 300 };

const text = (v) => (typeof v === 'string' ? v.trim() : '');

// `whole` × rate / 100, rounded half away from zero, as the till rounds it.
const percentOf = (whole, rate) => salesTax.taxOn(whole, rate);

function paymentMethodsOf(business) {
  const own = business && Array.isArray(business.paymentMethods) ? business.paymentMethods.filter((m) => typeof m === 'string' && m.trim()) : [];
  return own.length ? own.map((m) => m.trim().toUpperCase()) : DEFAULT_PAYMENT_METHODS;
}

function requirePaymentMethod(business, method, field) {
  const allowed = paymentMethodsOf(business);
  if (!allowed.includes(text(method).toUpperCase()) || text(method).length > 40) {
    throw validationError({ [field]: `must be one of ${allowed.join(', ')}` }, 'This payment method is not taken here.');
  }
}

// The tax a sale may carry, by the one rule of every sale (sales_tax.js): the rate of its payment
// method on its taxed lines (`taxable` of the `items`) after the discount, as the till works it
// out. A promo code on chosen products lowers the taxed amount by at most its discount (the server
// does not know which lines it covered), so then the tax lies between the tax on the taxed lines
// less the whole discount and the tax on the taxed lines.
function taxRange(business, items, discount, method, discountType, taxable) {
  if (!business || business.izTaxAppliedOnProducts !== true) return { low: 0, high: 0 };
  const rate = salesTax.rateOf(business, method);
  const taxed = Math.max(0, taxable);
  const off = Math.max(0, discount);
  if (text(discountType).toUpperCase() === 'PROMO_CODE' && off > 0) {
    return { low: salesTax.taxOn(Math.max(0, taxed - off), rate), high: salesTax.taxOn(taxed, rate) };
  }
  const exact = salesTax.taxOf({ products: items, taxable: taxed }, off, discountType, false, rate);
  return { low: exact, high: exact };
}

// The service charges the business's settings allow on a sale: its computed charge, and 0 when
// the charge may be waived.
function serviceChargeAllowed(business, chargeable, deliveryType, amount) {
  const config = business && isPlainObject(business.serviceChargeConfig) ? business.serviceChargeConfig : null;
  const enabled = config && (config.enabled === true || config.enabled === 'true' || config.enabled === 1);
  const rate = config ? Number(config.rate) : 0;
  if (!enabled || !Number.isFinite(rate) || rate <= 0) return amount === 0;
  const appliesTo = text(config.appliesTo) || 'all';
  const dineIn = ['', 'IN_STORE', 'DINE_IN'].includes(text(deliveryType).toUpperCase());
  if ((appliesTo === 'dine_in' && !dineIn) || (appliesTo === 'takeaway_only' && dineIn)) return amount === 0;
  if (amount === 0 && config.isWaivable !== false) return true;
  const type = text(config.type) || 'percentage';
  if (type === 'percentage') return amount === percentOf(Math.max(0, chargeable), rate);
  if (type === 'fixed') return amount === Math.round(rate);
  // Per guest: a whole number of guests at the rate.
  if (type === 'per_person') {
    for (let guests = 1; guests <= 100; guests++) if (amount === percentOf(guests * 100, rate)) return true;
  }
  return false;
}

// The field errors of the texts and quantities of a sale body.
function boundErrors(body) {
  const errors = {};
  const long = (field, value) => {
    if (typeof value === 'string' && value.length > TEXT_LIMITS[field]) errors[field] = `must be at most ${TEXT_LIMITS[field]} characters`;
  };
  long('notes', body.notes);
  long('reference', body.reference);
  if (isPlainObject(body.customer)) {
    long('customer.name', body.customer.name);
    long('customer.phone', body.customer.phone);
  }
  (Array.isArray(body.lines) ? body.lines : []).forEach((line, i) => {
    if (!isPlainObject(line)) return;
    if (Number.isSafeInteger(line.qty) && line.qty > MAX_LINE_QTY) errors[`lines[${i}].qty`] = `must be at most ${MAX_LINE_QTY}`;
    if (typeof line.name === 'string' && line.name.length > TEXT_LIMITS['lines.name']) errors[`lines[${i}].name`] = `must be at most ${TEXT_LIMITS['lines.name']} characters`;
  });
  return errors;
}

// The customer of a sale: the counter's walk-in, or a customer of this business.
function customerErrors(store, businessId, customer) {
  const id = text(customer && customer.id);
  if (id === 'walk-in' || id === `walk-in-${businessId}`) return {};
  const own = (store.state.customers || []).some((c) => c.id === id && c.businessId === businessId);
  return own ? {} : { 'customer.id': 'must be the walk-in or a customer of this business' };
}

// The tax and service charge of a sale body against what the server works out; `taxable` is the
// part of the `items` on taxed lines.
function chargeErrors(business, body, items, taxable) {
  const t = body.totals;
  const errors = {};
  const range = taxRange(business, items, t.discount, body.payment.method, body.cartDiscountType || body.discountType, taxable);
  if (t.tax < range.low || t.tax > range.high) {
    errors['totals.tax'] = range.low === range.high ? `must be ${range.low}` : `must be from ${range.low} to ${range.high}`;
  }
  const loyalty = Number.isSafeInteger(t.loyaltyDiscount) && t.loyaltyDiscount > 0 ? t.loyaltyDiscount : 0;
  if (!serviceChargeAllowed(business, items - t.discount, body.deliveryType, t.serviceCharge)) {
    errors['totals.serviceCharge'] = 'is not the service charge of this business';
  }
  if (loyalty > t.discount) errors['totals.loyaltyDiscount'] = 'cannot exceed the discount';
  return errors;
}

// The rights a sale body uses: a discount of the seller's own (past any loyalty reward) and a part
// payment need the owner to have left them to the seller's role.
function requireSaleRights(user, business, body) {
  const t = body.totals;
  const loyalty = Number.isSafeInteger(t.loyaltyDiscount) && t.loyaltyDiscount > 0 ? t.loyaltyDiscount : 0;
  if (t.discount - loyalty > 0) {
    const type = text(body.cartDiscountType || body.discountType).toUpperCase();
    if (type === 'PERCENTAGE') requireTask(user, business, 'POS_DISCOUNT_PERCENTAGE');
    else if (type === 'FIXED') requireTask(user, business, 'POS_DISCOUNT_FIXED');
    else if (type === 'PROMO_CODE') requireTask(user, business, 'POS_PROMO_APPLY');
    else if (!mayPerform(user, business, 'POS_DISCOUNT_FIXED') && !mayPerform(user, business, 'POS_DISCOUNT_PERCENTAGE')) {
      requireTask(user, business, 'POS_DISCOUNT_FIXED');
    }
  }
  if (body.payment.status === 'partial') requireTask(user, business, 'POS_PARTIAL_PAYMENT');
}

// Sales are taken only while the business's day is open.
function requireOpenDay(store, businessId) {
  const day = (store.state.businessDays || []).find((d) => d.businessId === businessId && (d.status === 'open' || d.status === 'closing'));
  if (!day) throw new HttpError(503, 'BUSINESS_DAY_NOT_OPEN', 'Day not open', { businessId });
  if (day.status === 'closing') throw new HttpError(503, 'BUSINESS_DAY_PENDING_EOD', 'The end of the day is being completed.', { businessId });
  return day;
}

module.exports = {
  MAX_LINE_QTY, DEFAULT_PAYMENT_METHODS, percentOf, paymentMethodsOf, requirePaymentMethod, taxRange, serviceChargeAllowed,
  boundErrors, customerErrors, chargeErrors, requireSaleRights, requireOpenDay,
};
