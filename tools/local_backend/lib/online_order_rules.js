'use strict';
// What an order from outside the till (a customer's online order, a table guest's order) may carry
// and what it does to stock. The order document is the customer's cart and address; everything
// the restaurant's staff or the server decides (who prepares or delivers it, its status history,
// whether and how much was paid) is the server's, whatever the body says. Such orders hold and
// lower stock as till sales do. An online order paid another way at its delivery is taxed again
// by the storefront's rule from what the server charged tax on when it took the order.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { stockKeyOfLine, moveStock } = require('./stock_levels');
const salesTax = require('./sales_tax');

// Members of an order document only the business's staff or the server set.
const SERVER_FIELDS = [
  'preparingPersonInfo', 'packagingPersonInfo', 'deliveryPersonInfo', 'orderTakerPersonInfo', 'riderInfo',
  'orderAssignmentPerson', 'statusLogs', 'isPaid', 'paymentStatus', 'paidAmount', 'refundInfo', 'rejectionReasonCode',
  'workflowState', 'holdId', 'isGuestOrder', 'chargedLines', 'taxBasis', 'refundId', 'refundSummary', 'refundReasonCode',
];
// Any one text of an order document; a note or an address line is far shorter.
const MAX_TEXT = 2000;
// Orders one table link takes in a window; a table's guests order a handful of times a sitting.
const GUEST_ORDERS_PER_WINDOW = 30;
const GUEST_WINDOW_MS = 10 * 60 * 1000;

function withoutServerFields(order) {
  for (const name of SERVER_FIELDS) delete order[name];
  return order;
}

// The path of the first text longer than MAX_TEXT in `value`, or ''.
function overlongText(value, at = 'order') {
  const pending = [[value, at]];
  while (pending.length) {
    const [node, where] = pending.pop();
    if (typeof node === 'string' && node.length > MAX_TEXT) return where;
    if (node && typeof node === 'object') {
      for (const [k, v] of Object.entries(node)) pending.push([v, Array.isArray(node) ? `${where}[${k}]` : `${where}.${k}`]);
    }
  }
  return '';
}

function refuseOverlongTexts(value, at) {
  const where = overlongText(value, at);
  if (where) throw validationError({ [where]: `must be at most ${MAX_TEXT} characters` });
}

// Lowers the stock of each product's keys by the quantities ordered ({product, stockKey, qty}).
function lowerStock(catalogue, wanted) {
  const byProduct = new Map();
  for (const w of wanted) {
    const entry = byProduct.get(w.product.id) || { product: w.product, deltas: new Map() };
    entry.deltas.set(w.stockKey, (entry.deltas.get(w.stockKey) || 0) - w.qty);
    byProduct.set(w.product.id, entry);
  }
  for (const { product, deltas } of byProduct.values()) moveStock(catalogue, product, deltas, { onlyTracked: true });
}

// The lines of `wanted` a stock level cannot cover, summed per product and key. A size that keeps
// its own stock is named beside its product ("variantId"), so the customer's other sizes of that
// product stay in the cart.
function shortOfStock(wanted, onHand) {
  const sums = new Map();
  for (const w of wanted) {
    const id = `${w.product.id}\n${w.stockKey}`;
    const entry = sums.get(id) || { ...w, qty: 0 };
    entry.qty += w.qty;
    sums.set(id, entry);
  }
  return [...sums.values()].filter((w) => {
    const level = onHand(w.product, w.stockKey);
    return level !== null && w.qty > level;
  }).map((w) => ({
    problem: 'INSUFFICIENT_STOCK', productId: w.product.id, ...(w.variantId ? { variantId: w.variantId } : {}),
    requested: w.qty, available: onHand(w.product, w.stockKey),
  }));
}

// Guest orders of one table link in the last window, so a flood of anonymous orders is stopped.
class GuestOrderRate {
  constructor(now) {
    this.now = now;
    this.bySlug = new Map();
  }

  take(slug) {
    const now = this.now();
    const recent = (this.bySlug.get(slug) || []).filter((at) => now - at < GUEST_WINDOW_MS);
    if (recent.length >= GUEST_ORDERS_PER_WINDOW) {
      this.bySlug.set(slug, recent);
      throw new HttpError(429, 'TABLE_QR_RATE_LIMIT_EXCEEDED', 'Too many orders from this table just now; please ask the staff.');
    }
    recent.push(now);
    this.bySlug.set(slug, recent);
  }
}

// ---- the money of a placed online order under another payment method ---------------------------

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const whole = (v) => (Number.isSafeInteger(v) ? v : 0);
const CARD_METHODS = new Set(['CREDIT_CARD', 'BANK_TRANSFER']);

// What the server taxed when it took a storefront order, kept on the order (`taxBasis`) so that a
// later change of payment method is taxed from that and never from the customer's cart: the taxed
// lines' unit prices with their paid options, and the restaurant's two rates at that moment.
function taxBasisOf(business, taxable) {
  return {
    taxable,
    cashRate: salesTax.rateOf(business, 'CASH'),
    cardRate: salesTax.rateOf(business, 'CREDIT_CARD'),
  };
}

// A rate as a cart keeps it (a number or its text; unset is -1, read as 0).
function cartRate(v) {
  const n = Number(v);
  return Number.isFinite(n) && n > 0 ? n : 0;
}

// The basis of an order taken before the server kept one (or a table guest's order, which was
// charged no tax): its cart as the program reads it, a line taxed when the restaurant applied tax
// and the line's product carries its own switch, on its selling price (a size's own price).
function basisFromCart(cart) {
  let taxable = 0;
  for (const line of Array.isArray(cart.productsList) ? cart.productsList : []) {
    if (!isPlainObject(line) || cart.izTaxAppliedOnProducts !== true || line.taxApplied !== true) continue;
    const variants = isPlainObject(line.variations) && Array.isArray(line.variations.combinedVariants) ? line.variations.combinedVariants : [];
    const sold = whole(line.selectedQuantity) > 0 || variants.length === 0
      ? [{ qty: whole(line.selectedQuantity), price: whole(line.sellingPrice) }]
      : variants.filter(isPlainObject).map((v) => ({ qty: whole(v.selectedQuantity), price: whole(v.price) > 0 ? whole(v.price) : whole(line.sellingPrice) }));
    for (const { qty, price } of sold) {
      if (qty >= 1) taxable += Math.max(price, 0) * qty;
    }
  }
  return { taxable, cashRate: cartRate(cart.salesTaxOnCash), cardRate: cartRate(cart.taxOnCardOrBankTransfer) };
}

// The tax and grand total of a placed online order under `method`: under its own method the money
// it recorded; under another, the storefront's tax of what was taxed at that method's rate
// (truncated), with the products, discount and charges as recorded:
// products + tax + service charge + delivery − discount, never below 0.
function moneyUnderMethod(order, method) {
  const cart = isPlainObject(order.cart) ? order.cart : {};
  if (text(method).toUpperCase() === text(order.paymentMethod).toUpperCase()) {
    return { tax: whole(cart.taxCalculatedAmount), total: whole(cart.cartGrandTotalAmount) };
  }
  const basis = isPlainObject(order.taxBasis) ? order.taxBasis : basisFromCart(cart);
  const products = whole(cart.productsTotalAmount);
  const discount = whole(cart.discount);
  const rate = CARD_METHODS.has(text(method).toUpperCase()) ? basis.cardRate : basis.cashRate;
  const tax = salesTax.onlineTaxOf(whole(basis.taxable), rate);
  const total = products + tax + whole(cart.serviceChargeAmount) + whole(cart.deliveryCharges) - discount;
  return { tax, total: Math.max(total, 0) };
}

module.exports = {
  taxBasisOf, moneyUnderMethod,
  withoutServerFields, refuseOverlongTexts, lowerStock, shortOfStock, stockKeyOfLine, GuestOrderRate,
  isPlainObject, MAX_TEXT,
};
