'use strict';
// Refunds of point-of-sale orders: the refund of one order (POST pos/orders/:id/refund), the
// refund list of a period and its report summary (GET pos/refunds, pos/refunds/report-summary).
//
// A refund is the server's own account of what was taken back. The acting member comes from the
// token and needs "ORDERS_REFUND" or "REFUND_PERFORM" in the order's business; only a delivered
// order is refunded, and only once: what the first refund left is nothing more to refund, so a
// second one (a second till, a resend without its key) is refused. Every line is matched to the
// order's own lines and priced from what was paid for them (lib/refund_pricing.js), never from
// the client's figures: a line is worth its share of the bill's goods after every discount, with
// the tax charged on it, a whole order gives back exactly its bill, and a refund whose amount or
// tax the client states otherwise is refused. The sum never exceeds what the customer paid. Goods put back to stock raise the level the sale lowered; goods written
// off are recorded as waste of the refund; an add-on item is a new sale priced from the catalogue
// and lowers stock. The order is marked refunded with a status log entry in the member's name.
//
// An online order is refunded under its own id, the id its copy for the till names as its source:
// it is priced from the lines the server charged when it was placed, its lines are named by the
// cart line ids the customer's cart carried, and it never pays back more than its settlement.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { mayPerform, requireTask } = require('./task_rights');
const { statusLogEntry } = require('./status_log');
const { stockKeyOfLine, moveStock, variantByKey } = require('./stock_levels');
const { paymentMethodsOf } = require('./sale_rules');
const { billParts, priceRefund, shareOf } = require('./refund_pricing');
const { wallClock, dayText } = require('./wall_clock');

const TYPES = new Set(['full', 'partial', 'partial_with_replacement', 'with_add_items']);
const REASONS = [
  'Quality Issue', 'Wrong product delivered', 'Damaged item', 'Late delivery', 'Incomplete order',
  'Customer changed mind', 'Billing or pricing error', 'Duplicate order', 'Other',
];
const DISPOSITIONS = new Set(['inventory', 'waste', 'split']);
const MAX_NOTES = 500;
const MAX_LINES = 200;
const MAX_LIST = 500;
const MAX_OPTIONS = 50;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);
const lineKey = (productId, variantKey) => `${text(productId)}\n${text(variantKey)}`;

function isDelivered(order) {
  const state = String(order.workflowState || '').trim().toUpperCase();
  return order.status !== 'cancelled' && (order.status === 'completed' || state === 'DELIVERED');
}

// What a refund needs of an order, whichever channel sold it: its business, number, whether it
// was delivered, what was paid and how, its lines by the key a request names them with, and how
// the refunded order is written.
function tillSale(order) {
  const paid = Math.max(0, (isWhole(order.totals && order.totals.paid) ? order.totals.paid : 0) - (isWhole(order.totals && order.totals.change) ? order.totals.change : 0));
  return {
    businessId: order.businessId,
    orderNo: order.orderNo,
    delivered: isDelivered(order),
    paid,
    method: text(order.payment && order.payment.method) || 'CASH',
    // Service charge and delivery are what the total holds beyond the goods (after discount) and tax.
    bill: tillBill(order),
    lines: orderedLines(order),
    keyOf: (line) => lineKey(line.productId, line.variantKey),
    marked: (next, wholeOrder) => {
      next.workflowState = 'REFUNDED';
      if (wholeOrder) next.status = 'refunded';
    },
  };
}

function onlineSale(order) {
  const byKey = new Map();
  for (const line of Array.isArray(order.chargedLines) ? order.chargedLines : []) {
    const key = lineKey(line.lineId, '');
    const entry = byKey.get(key) || { productId: text(line.productId), variantKey: text(line.variantKey), name: text(line.name), qty: 0, lineTotal: 0 };
    entry.qty += isWhole(line.qty) ? line.qty : 0;
    entry.lineTotal += isWhole(line.lineTotal) ? line.lineTotal : 0;
    // Tax online is charged on the products that carry it; a line placed before the server
    // recorded that counts as taxed.
    if (line.taxed === false) entry.taxed = false;
    byKey.set(key, entry);
  }
  return {
    businessId: text(order.senderInfo && order.senderInfo.id),
    orderNo: order.serialNo,
    delivered: String(order.currentState || '').trim().toUpperCase() === 'DELIVERED',
    paid: isWhole(order.settlementAmount) && order.settlementAmount > 0 ? order.settlementAmount : 0,
    method: text(order.paymentMethod) || 'CASH',
    bill: billParts({
      total: isWhole(order.settlementAmount) ? order.settlementAmount : 0,
      tax: isWhole(order.cart && order.cart.taxCalculatedAmount) ? order.cart.taxCalculatedAmount : 0,
      charges: isWhole(order.cart && order.cart.deliveryCharges) ? order.cart.deliveryCharges : 0,
    }),
    lines: byKey,
    // The cart line id names the line; the variation it was sold in is the server's record.
    keyOf: (line) => lineKey(line.productId, ''),
    marked: (next) => {
      next.currentState = 'REFUNDED';
    },
  };
}

function tillBill(order) {
  const t = order.totals || {};
  const total = isWhole(t.total) ? t.total : 0;
  const tax = isWhole(t.tax) ? t.tax : 0;
  const goods = (isWhole(t.items) ? t.items : 0) - (isWhole(t.discount) ? t.discount : 0);
  return billParts({ total, tax, charges: total - tax - Math.max(0, goods) });
}

// Quantities of the order's lines by product and variant, with their value.
function orderedLines(order) {
  const byKey = new Map();
  for (const line of Array.isArray(order.lines) ? order.lines : []) {
    const key = lineKey(line.productId, line.variantKey);
    const entry = byKey.get(key) || { productId: text(line.productId), variantKey: text(line.variantKey), name: text(line.name), qty: 0, lineTotal: 0 };
    entry.qty += isWhole(line.qty) ? line.qty : 0;
    entry.lineTotal += isWhole(line.lineTotal) ? line.lineTotal : 0;
    // The server marks each line it took with whether it was taxed; a line of a sale taken before
    // that counts as taxed.
    if (line.taxed === false) entry.taxed = false;
    byKey.set(key, entry);
  }
  return byKey;
}

// The quantities a request line names, checked; errors are keyed by the field.
function requestQtys(line, at, errors, { withParts }) {
  if (!isPlainObject(line) || !text(line.productId)) {
    errors[`${at}.productId`] = 'is required';
    return null;
  }
  if (!isWhole(line.qty) || line.qty < 1) {
    errors[`${at}.qty`] = 'must be a whole number of at least 1';
    return null;
  }
  const disposition = text(line.disposition) || 'inventory';
  if (!DISPOSITIONS.has(disposition) || (!withParts && disposition === 'split')) {
    errors[`${at}.disposition`] = withParts ? 'must be inventory, waste or split' : 'must be inventory or waste';
    return null;
  }
  let inventoryQty = disposition === 'inventory' ? line.qty : 0;
  let wasteQty = disposition === 'waste' ? line.qty : 0;
  if (disposition === 'split') {
    inventoryQty = line.inventoryQty;
    wasteQty = line.wasteQty;
    if (!isWhole(inventoryQty) || !isWhole(wasteQty) || inventoryQty < 0 || wasteQty < 0 || inventoryQty + wasteQty !== line.qty) {
      errors[`${at}.inventoryQty`] = 'the parts to stock and to waste must be whole and add up to qty';
      return null;
    }
  }
  return { productId: text(line.productId), variantKey: text(line.variantKey), qty: line.qty, disposition, inventoryQty, wasteQty };
}

function addRefundRoutes(router, { store, authenticate, requireMember, catalogue }) {
  const refunds = () => store.state.refunds || [];
  const posOrder = (id) => (store.state.posOrders || []).find((o) => o.id === id) || null;
  // The order a refund names: a till sale, else an online order of that id.
  const refundable = (id) => {
    const pos = posOrder(id);
    if (pos) return { order: pos, sale: tillSale(pos), list: () => store.state.posOrders };
    const online = (store.state.onlineOrders || []).find((o) => o.id === id) || null;
    return online ? { order: online, sale: onlineSale(online), list: () => store.state.onlineOrders } : null;
  };
  const productOf = (businessId, id) => (store.state.products || []).find((p) => p.id === id && p.businessId === businessId) || null;

  function memberOrNotFound(user, businessId) {
    try {
      return requireMember(user, businessId);
    } catch {
      throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    }
  }

  function requireRefundRight(user, business) {
    if (mayPerform(user, business, 'ORDERS_REFUND')) return;
    requireTask(user, business, 'REFUND_PERFORM');
  }

  // The add-on items, priced from the catalogue: a product of the business that is on sale, at
  // the price of the size named (its own price without one). What the line says it costs is not
  // taken. The options picked with it are kept as the line's note of what was handed over.
  function addOnsOf(businessId, lines, errors) {
    const out = [];
    (Array.isArray(lines) ? lines : []).forEach((line, i) => {
      const at = `addOnLines[${i}]`;
      if (!isPlainObject(line) || !text(line.productId)) return void (errors[`${at}.productId`] = 'is required');
      if (!isWhole(line.qty) || line.qty < 1) return void (errors[`${at}.qty`] = 'must be a whole number of at least 1');
      const product = productOf(businessId, text(line.productId));
      if (!product || product.status !== '01' || product.isCurrentlyAvailable === false) return void (errors[`${at}.productId`] = 'is not a product on sale here');
      const variant = variantByKey(product, line.variantKey);
      if (variant === undefined) return void (errors[`${at}.variantKey`] = 'is not a size of this product');
      if (variant && variant.isAvailable === false) return void (errors[`${at}.variantKey`] = 'is not on sale now');
      const listed = variant ? variant.price : (isWhole(product.sellingPrice) && product.sellingPrice > 0 ? product.sellingPrice : product.originalPrice);
      const unitPrice = isWhole(listed) && listed > 0 ? listed : 0;
      const meta = addOnMeta(line.meta, at, errors);
      if (!meta) return;
      out.push({ productId: product.id, variantKey: text(line.variantKey), name: text(product.productName) || text(line.name), qty: line.qty, unitPrice, lineTotal: unitPrice * line.qty, meta, product });
    });
    return out;
  }

  // What an add-on line may carry beside its product: the product's type and the options picked
  // (a product id, a whole quantity and a name each); anything else is dropped.
  function addOnMeta(meta, at, errors) {
    if (meta === undefined || meta === null) return {};
    if (!isPlainObject(meta)) return void (errors[`${at}.meta`] = 'must be an object');
    const out = {};
    if (text(meta.productType)) out.productType = text(meta.productType).slice(0, 20);
    if (meta.selectedOptions !== undefined) {
      const options = Array.isArray(meta.selectedOptions) ? meta.selectedOptions : null;
      if (!options || options.length > MAX_OPTIONS) return void (errors[`${at}.meta.selectedOptions`] = `must be a list of at most ${MAX_OPTIONS} options`);
      const kept = [];
      for (const o of options) {
        if (!isPlainObject(o) || !text(o.productId) || !isWhole(o.qty) || o.qty < 1) return void (errors[`${at}.meta.selectedOptions`] = 'each option needs a productId and a whole qty of at least 1');
        kept.push({ productId: text(o.productId), qty: o.qty, ...(text(o.name) ? { name: text(o.name).slice(0, 200) } : {}) });
      }
      if (kept.length) out.selectedOptions = kept;
    }
    return out;
  }

  router.add('POST', 'pos/orders/:id/refund', async ({ req, params, body }) => {
    const user = authenticate(req);
    const found = refundable(params.id);
    if (!found) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    const { order, sale } = found;
    const business = memberOrNotFound(user, sale.businessId);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    if (text(body.businessId) !== sale.businessId) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    requireRefundRight(user, business);
    if (refunds().some((r) => r.orderId === order.id)) {
      throw new HttpError(409, 'ORDER_ALREADY_REFUNDED', 'This order was already refunded; nothing is left to refund.');
    }
    if (!sale.delivered) throw new HttpError(409, 'ORDER_NOT_REFUNDABLE', 'Only a delivered order can be refunded.');
    if (sale.lines.size === 0) throw new HttpError(409, 'ORDER_NOT_REFUNDABLE', 'This order has no lines the server priced; it cannot be refunded here.');

    const errors = {};
    const type = text(body.type);
    if (!TYPES.has(type)) errors.type = 'must be full, partial, partial_with_replacement or with_add_items';
    const reason = text(body.reason);
    if (!REASONS.includes(reason)) errors.reason = 'must be one of the refund reasons';
    const notes = typeof body.notes === 'string' ? body.notes.trim() : '';
    if (notes.length > MAX_NOTES) errors.notes = `must be at most ${MAX_NOTES} characters`;
    const asked = Array.isArray(body.refundLines) ? body.refundLines : [];
    const replaced = Array.isArray(body.replacementLines) ? body.replacementLines : [];
    if (asked.length + replaced.length > MAX_LINES) errors.refundLines = `must hold at most ${MAX_LINES} lines`;
    const refundLines = asked.map((l, i) => requestQtys(l, `refundLines[${i}]`, errors, { withParts: true })).filter(Boolean);
    const replacementLines = replaced.map((l, i) => requestQtys(l, `replacementLines[${i}]`, errors, { withParts: false })).filter(Boolean);
    if (!Object.keys(errors).length && refundLines.length + replacementLines.length === 0) errors.refundLines = 'select at least one item to refund or replace';
    if (type === 'partial_with_replacement' && replacementLines.length === 0 && !errors.type) errors.replacementLines = 'select at least one item for replacement';
    const addOns = type === 'with_add_items' ? addOnsOf(sale.businessId, body.addOnLines, errors) : [];
    if (Object.keys(errors).length) throw validationError(errors);

    // What the order holds of each line, less what this request takes back.
    const ordered = sale.lines;
    const left = new Map([...ordered].map(([k, v]) => [k, v.qty]));
    const tooMuch = {};
    const take = (line, at) => {
      const key = sale.keyOf(line);
      const has = left.has(key) ? left.get(key) : 0;
      if (!ordered.has(key)) tooMuch[`${at}.productId`] = 'is not a line of this order';
      else if (line.qty > has) tooMuch[`${at}.qty`] = `must be at most ${has}, what is left of the line`;
      else left.set(key, has - line.qty);
    };
    refundLines.forEach((l, i) => take(l, `refundLines[${i}]`));
    replacementLines.forEach((l, i) => take(l, `replacementLines[${i}]`));
    if (Object.keys(tooMuch).length) {
      throw new HttpError(422, 'REFUND_EXCEEDS_ORDER', 'The refund is larger than what is left on this order.', tooMuch);
    }

    const paid = sale.paid;
    const wholeOrder = [...left.values()].every((q) => q === 0) && replacementLines.length === 0;
    // Each line as the order holds it: its product and variation are the order's, not the request's,
    // and its worth is its share of what was paid, with its tax.
    const price = priceRefund(ordered, sale.bill, refundLines.map((l) => ({ key: sale.keyOf(l), qty: l.qty })), wholeOrder);
    const priced = refundLines.map((l, i) => {
      const o = ordered.get(sale.keyOf(l));
      const { lineTotal, tax } = price.lines[i];
      return { productId: o.productId, variantKey: o.variantKey, name: o.name, qty: l.qty, unitPrice: o.qty ? o.lineTotal / o.qty : 0, lineTotal, tax, disposition: l.disposition, inventoryQty: l.inventoryQty, wasteQty: l.wasteQty, meta: {} };
    });
    const replacements = replacementLines.map((l) => {
      const o = ordered.get(sale.keyOf(l));
      return { productId: o.productId, variantKey: o.variantKey, name: o.name, qty: l.qty, unitPrice: o.qty ? o.lineTotal / o.qty : 0, lineTotal: shareOf(o.lineTotal, l.qty, o.qty), disposition: l.disposition };
    });
    // Never more back than the customer paid for the order; what is held back of a part payment
    // is taken off the goods first, so the tax given back is never more than the tax paid.
    const refundAmount = Math.min(price.amount, paid);
    const refundTax = Math.min(price.tax, refundAmount);
    // A client that states what it shows the customer must show what the server gives back.
    const stated = {};
    if (body.refundAmount !== undefined && body.refundAmount !== refundAmount) stated.refundAmount = `must be ${refundAmount}, what was paid for these items`;
    if (body.refundTax !== undefined && body.refundTax !== refundTax) stated.refundTax = `must be ${refundTax}, the tax paid on these items`;
    if (Object.keys(stated).length) throw new HttpError(422, 'REFUND_AMOUNT_MISMATCH', 'The refund amount does not match what was paid for these items.', stated);
    const addOnAmount = addOns.reduce((s, a) => s + a.lineTotal, 0);
    const netRefund = Math.max(0, refundAmount - addOnAmount);
    const due = Math.max(0, addOnAmount - refundAmount);
    let customerPayment = { amount: 0, method: '', status: 'not_required', txnRef: '' };
    if (due > 0) {
      const method = text(isPlainObject(body.customerPayment) ? body.customerPayment.method : '');
      if (!paymentMethodsOf(business).includes(method)) {
        throw validationError({ 'customerPayment.method': 'must be one of the business\'s payment methods' }, 'Select how the customer will pay the remaining amount.');
      }
      customerPayment = { amount: due, method, status: 'paid', txnRef: '', paidAt: new Date(store.now()).toISOString() };
    }

    const at = new Date(store.now()).toISOString();
    const refund = {
      id: `rfd-${crypto.randomUUID()}`,
      orderId: order.id,
      orderNo: sale.orderNo,
      businessId: sale.businessId,
      type,
      refundLines: priced,
      replacementLines: replacements,
      addOnLines: addOns.map(({ product, ...a }) => a),
      refundAmount,
      // The part of refundAmount that is tax given back; the rest is goods (and, for the whole
      // order, its service charge and delivery: refundCharges).
      refundTax,
      refundCharges: wholeOrder ? Math.min(price.charges, refundAmount - refundTax) : 0,
      addOnAmount,
      netRefund,
      customerPaymentDue: due,
      customerPayment,
      // The money handed back, by the order's own payment method.
      payout: { amount: netRefund, method: sale.method },
      reason,
      notes,
      processedBy: { id: user.id, name: user.name || '', role: String(user.role || '') },
      refundedAt: at,
      createdDate: at,
    };
    const next = structuredClone(order);
    sale.marked(next, wholeOrder);
    next.refundId = refund.id;
    next.refundReasonCode = reason;
    next.refundSummary = { refundId: refund.id, type, refundAmount, refundTax, addOnAmount, netRefund };
    next.statusLogs = [...(Array.isArray(order.statusLogs) ? order.statusLogs : []), statusLogEntry(user, 'REFUNDED', store.now(), { notes: reason })];
    next.updatedDate = at;

    // Stock: goods back to stock raise the level; a replacement leaves stock again; add-ons too.
    const deltas = new Map(); // productId -> Map(stockKey -> units)
    const waste = [];
    const move = (productId, variantKey, units) => {
      const product = productOf(sale.businessId, productId);
      if (!product || units === 0) return;
      const byKey = deltas.get(product.id) || new Map();
      const key = stockKeyOfLine(product, variantKey);
      byKey.set(key, (byKey.get(key) || 0) + units);
      deltas.set(product.id, byKey);
    };
    for (const l of priced) {
      move(l.productId, l.variantKey, l.inventoryQty);
      if (l.wasteQty > 0) waste.push({ productId: l.productId, variantKey: l.variantKey, qty: l.wasteQty });
    }
    for (const l of replacements) {
      if (l.disposition === 'waste') {
        waste.push({ productId: l.productId, variantKey: l.variantKey, qty: l.qty });
        move(l.productId, l.variantKey, -l.qty);
      }
    }
    for (const a of addOns) move(a.productId, a.variantKey, -a.qty);

    store.commit(() => {
      const list = store.state.refunds || (store.state.refunds = []);
      const orders = found.list();
      const index = orders.indexOf(order);
      list.push(refund);
      orders[index] = next;
      const wasteList = store.state.refundWaste || (store.state.refundWaste = []);
      const before = wasteList.length;
      for (const w of waste) wasteList.push({ ...w, businessId: sale.businessId, refundId: refund.id, orderId: order.id, at });
      return () => {
        wasteList.length = before;
        orders[index] = order;
        list.pop();
      };
    });
    for (const [productId, byKey] of deltas) moveStock(catalogue, productOf(sale.businessId, productId), byKey, { onlyTracked: true });
    return { data: { refund } };
  });

  // The refunds of a business in a period, newest first, by type, disposition and reason.
  function chosen(user, query) {
    const businessId = text(query.get('businessId') || '');
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    requireTask(user, business, 'REFUND_VIEW');
    const bound = (name) => {
      const raw = text(query.get(name) || '');
      if (!raw) return null;
      const at = Date.parse(raw);
      if (!Number.isFinite(at)) throw validationError({ [name]: 'must be an ISO-8601 date and time' });
      return at;
    };
    const from = bound('startDate');
    const to = bound('endDate');
    const type = text(query.get('type') || '');
    const disposition = text(query.get('disposition') || '');
    const reason = text(query.get('reason') || '');
    const search = text(query.get('search') || '').replace(/^#/, '');
    return refunds()
      .filter((r) => r.businessId === businessId)
      .filter((r) => {
        const at = Date.parse(r.refundedAt);
        return (from === null || at >= from) && (to === null || at <= to);
      })
      .filter((r) => !type || r.type === type)
      .filter((r) => !disposition || r.refundLines.some((l) => l.disposition === disposition))
      .filter((r) => !reason || r.reason === reason)
      .filter((r) => !search || String(r.orderNo).includes(search))
      .sort((a, b) => Date.parse(b.refundedAt) - Date.parse(a.refundedAt));
  }

  router.add('GET', 'pos/refunds', async ({ req, query }) => {
    const user = authenticate(req);
    const found = chosen(user, query);
    const limit = Math.min(Math.max(parseInt(query.get('limit') || String(MAX_LIST), 10) || MAX_LIST, 1), MAX_LIST);
    const page = Math.max(parseInt(query.get('page') || '1', 10) || 1, 1);
    const records = found.slice((page - 1) * limit, page * limit);
    return { data: { records }, meta: { page, limit, total: found.length } };
  });

  router.add('GET', 'pos/refunds/report-summary', async ({ req, query }) => {
    const user = authenticate(req);
    const found = chosen(user, query);
    const sum = (key) => found.reduce((s, r) => s + (key === 'customerPayment' ? r.customerPayment.amount : r[key]), 0);
    const reasonTotals = {};
    // The value refunded per calendar day of the business's own clock, oldest day first: a refund
    // at 03:40 on the 2nd in a UTC+5 business is on the 2nd, not on the UTC day before it.
    const zone = text((store.businessById(text(query.get('businessId') || '')) || {}).timezone);
    const days = new Map();
    for (const r of found) {
      reasonTotals[r.reason] = (reasonTotals[r.reason] || 0) + r.refundAmount;
      const day = dayText(wallClock(Date.parse(r.refundedAt), zone, 'UTC'));
      days.set(day, (days.get(day) || 0) + r.refundAmount);
    }
    const byDay = Object.fromEntries([...days.entries()].sort((a, b) => a[0].localeCompare(b[0])));
    // Each tab's count over the same period, reason and search, with its own type or disposition.
    const untabbed = new URLSearchParams(query);
    untabbed.delete('type');
    untabbed.delete('disposition');
    const all = chosen(user, untabbed);
    const tabCounts = { all: all.length };
    for (const t of TYPES) tabCounts[t] = all.filter((r) => r.type === t).length;
    for (const d of DISPOSITIONS) tabCounts[`disposition_${d}`] = all.filter((r) => r.refundLines.some((l) => l.disposition === d)).length;
    const byReason = {};
    for (const [reasonText, amount] of Object.entries(reasonTotals)) byReason[reasonText || '_none_'] = { refundAmount: amount };
    return {
      data: {
        totals: {
          entries: found.length,
          sumRefundAmount: sum('refundAmount'),
          sumAddOnAmount: sum('addOnAmount'),
          sumCustomerPayment: sum('customerPayment'),
          sumNetRefund: sum('netRefund'),
        },
        tabCounts,
        byReason,
        byDay,
        totalEntries: found.length,
        sumRefundAmount: sum('refundAmount'),
        sumAddOnAmount: sum('addOnAmount'),
        sumCustomerPayment: sum('customerPayment'),
        sumNetRefund: sum('netRefund'),
        reasonTotals,
        dailyTotals: byDay,
      },
    };
  });
}

module.exports = { addRefundRoutes, REASONS };
