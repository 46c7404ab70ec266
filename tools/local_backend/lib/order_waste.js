'use strict';
// Waste taken from a delivered till order: the orders that still have something to waste, the
// preview of one (its lines with what is left of each), and the save of the rest of the order
// (or of named lines of it) under one reason.
//
// What is left of a line is the server's own count: the line's quantity less what earlier order
// wastes took of it and less what refunds of the order took back. A save never asks for more
// than that, so a resend after a lost reply, a second till or a refund in between can never waste
// a line twice: what the first save took is no longer there to take. Each line is valued at what
// the order sold it for, never at a figure the client sends. The goods left the stock when the
// order was sold, so an order waste writes waste entries and leaves the stock as it is.
//
// Every route needs the waste recording right of the caller's role in the order's business, and
// sees that business's orders only.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { stockKeyOfLine } = require('./stock_levels');

const MAX_ORDERS = 100;
const text = (v) => (typeof v === 'string' ? v.trim() : '');
const isWhole = (v) => Number.isSafeInteger(v);
const MODES = new Set(['order_full', 'order_partial']);

// Delivered, or refunded in part: an order wholly refunded or cancelled has nothing to waste.
function isWastable(order) {
  const state = text(order.workflowState).toUpperCase();
  if (order.status === 'cancelled' || order.status === 'refunded') return false;
  return state === 'DELIVERED' || state === 'REFUNDED' || order.status === 'completed';
}

// The waste kind of a sold product, as the history groups it.
function kindOf(product) {
  if (!product) return 'general';
  if (product.isTimeDeal === true || text(product.productType) === 'TD') return 'time_deal';
  if (Array.isArray(product.fixedItems) && product.fixedItems.length > 0) return 'deal';
  if (text(product.productType) === 'CP') return 'composite';
  if (text(product.productType) === 'RM') return 'raw';
  return 'general';
}

// The lines of an order with what is left of each: [{index, line, key, ordered, wasted, refunded, remaining}].
// Refunded units are taken from the order's lines of the same product and size, first line first.
function linesLeft(order, wastes, refunds, productOf) {
  const lines = Array.isArray(order.lines) ? order.lines : [];
  const wastedAt = new Map();
  for (const w of wastes) {
    if (w.orderId !== order.id || !isWhole(w.orderLineIndex)) continue;
    wastedAt.set(w.orderLineIndex, (wastedAt.get(w.orderLineIndex) || 0) + (isWhole(w.wasteQuantity) ? w.wasteQuantity : 0));
  }
  const refundedBy = new Map();
  for (const r of refunds) {
    if (r.orderId !== order.id) continue;
    for (const l of Array.isArray(r.refundLines) ? r.refundLines : []) {
      const key = `${text(l.productId)}\n${text(l.variantKey)}`;
      refundedBy.set(key, (refundedBy.get(key) || 0) + (isWhole(l.qty) ? l.qty : 0));
    }
  }
  return lines.map((line, index) => {
    const ordered = isWhole(line.qty) && line.qty > 0 ? line.qty : 0;
    const wasted = Math.min(wastedAt.get(index) || 0, ordered);
    const refundKey = `${text(line.productId)}\n${text(line.variantKey)}`;
    const refundable = refundedBy.get(refundKey) || 0;
    const refunded = Math.min(refundable, ordered - wasted);
    refundedBy.set(refundKey, refundable - refunded);
    const product = productOf(text(line.productId));
    const key = product ? stockKeyOfLine(product, line.variantKey) : text(line.productId);
    return { index, line, product, key, ordered, wasted, refunded, remaining: ordered - wasted - refunded };
  });
}

// One unit of a line at what the order sold it for, in whole currency units.
function unitValueOfLine(line) {
  const qty = isWhole(line.qty) && line.qty > 0 ? line.qty : 0;
  if (!qty || !isWhole(line.lineTotal) || line.lineTotal < 0) return 0;
  return Math.round(line.lineTotal / qty);
}

function addOrderWasteRoutes(router, { store, authenticate, requireMember, requireTask, manualReasons }) {
  const posOrders = () => store.state.posOrders || [];
  const wastes = () => store.state.wastes || [];
  const refunds = () => store.state.refunds || [];
  const productIn = (businessId) => (id) => (store.state.products || []).find((p) => p.id === id && p.businessId === businessId) || null;

  function member(user, businessId) {
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    const business = requireMember(user, businessId);
    requireTask(user, business, 'WASTE_CREATE');
    return business;
  }
  const orderOf = (businessId, id) => {
    const order = posOrders().find((o) => o.id === id && o.businessId === businessId);
    if (!order) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    return order;
  };
  const customerOf = (order) => text(order.customer && order.customer.name);
  const leftOf = (order) => linesLeft(order, wastes(), refunds(), productIn(order.businessId));

  function summaryOf(order, left) {
    return {
      id: order.id,
      orderNo: isWhole(order.orderNo) ? order.orderNo : 0,
      reference: text(order.reference),
      workflowState: text(order.workflowState),
      receiverName: customerOf(order),
      deliveryType: text(order.deliveryType),
      createdDate: text(order.placedAt) || text(order.createdAt),
      lineCount: left.filter((l) => l.remaining > 0).length,
      wasteStatus: left.some((l) => l.wasted > 0) ? 'partially_wasted' : 'none',
    };
  }

  router.add('GET', 'wastes/eligible-orders', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    member(user, businessId);
    const search = text(query.get('search')).toLowerCase();
    const limit = Math.min(Math.max(Number.parseInt(query.get('limit') || `${MAX_ORDERS}`, 10) || MAX_ORDERS, 1), MAX_ORDERS);
    const page = Math.max(Number.parseInt(query.get('page') || '1', 10) || 1, 1);
    const eligible = posOrders()
      .filter((o) => o.businessId === businessId && isWastable(o))
      .map((o) => summaryOf(o, leftOf(o)))
      .filter((s) => s.lineCount > 0)
      .filter((s) => !search || [String(s.orderNo), s.receiverName, s.reference].some((v) => v.toLowerCase().includes(search)))
      .sort((a, b) => b.createdDate.localeCompare(a.createdDate) || b.orderNo - a.orderNo);
    return { data: { Orders: eligible.slice((page - 1) * limit, page * limit) }, meta: { total: eligible.length, page, limit } };
  });

  router.add('GET', 'wastes/from-order/:id/preview', async ({ req, params, query }) => {
    const user = authenticate(req);
    const businessId = text(query.get('businessId'));
    member(user, businessId);
    const order = orderOf(businessId, text(params.id));
    const left = leftOf(order);
    return {
      data: {
        order: summaryOf(order, left),
        inventoryAlreadyApplied: true,
        lines: left.map((l) => ({
          lineIndex: l.index,
          lineKey: l.key,
          productId: l.key,
          variantKey: text(l.line.variantKey),
          name: text(l.line.name) || (l.product ? text(l.product.productName) : ''),
          productType: kindOf(l.product),
          orderedQty: l.ordered,
          wastedQty: l.wasted,
          refundedQty: l.refunded,
          remainingQty: isWastable(order) ? l.remaining : 0,
          unitPrice: l.ordered ? (isWhole(l.line.lineTotal) ? l.line.lineTotal : 0) / l.ordered : 0,
          lineTotal: isWhole(l.line.lineTotal) ? l.line.lineTotal : 0,
          editable: false,
        })),
      },
    };
  });

  router.add('POST', 'wastes/from-order', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    member(user, businessId);
    const errors = {};
    const reasonCode = text(body.reasonCode);
    if (!manualReasons().has(reasonCode)) errors.reasonCode = 'must be one of the configured waste reasons';
    const mode = text(body.mode);
    if (!MODES.has(mode)) errors.mode = 'must be order_full or order_partial';
    const orderId = text(body.orderId);
    if (!orderId) errors.orderId = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const order = orderOf(businessId, orderId);
    if (!isWastable(order)) throw new HttpError(409, 'ORDER_NOT_WASTABLE', 'Only a delivered order can be wasted.');
    const left = leftOf(order);

    // The units to take of each line: all that is left, or the named lines, each within what is left.
    const take = new Map();
    if (mode === 'order_full') {
      if (body.lines !== undefined && !(Array.isArray(body.lines) && body.lines.length === 0)) {
        throw validationError({ lines: 'must be left out when the whole order is wasted' });
      }
      for (const l of left) if (l.remaining > 0) take.set(l.index, l.remaining);
    } else {
      if (!Array.isArray(body.lines) || body.lines.length === 0) throw validationError({ lines: 'must name at least one line' });
      body.lines.forEach((l, i) => {
        const at = `lines[${i}]`;
        const line = isPlainObject(l) && isWhole(l.lineIndex) ? left[l.lineIndex] : undefined;
        if (!line) { errors[`${at}.lineIndex`] = 'is not a line of this order'; return; }
        if (take.has(line.index)) { errors[`${at}.lineIndex`] = 'names a line twice'; return; }
        if (!isWhole(l.qty) || l.qty < 1) { errors[`${at}.qty`] = 'must be a whole number of at least 1'; return; }
        if (l.qty > line.remaining) { errors[`${at}.qty`] = `must be at most ${line.remaining}, what is left of the line`; return; }
        take.set(line.index, l.qty);
      });
      if (Object.keys(errors).length) throw validationError(errors);
    }
    if (take.size === 0) throw new HttpError(409, 'ORDER_NOTHING_TO_WASTE', 'Nothing is left of this order to waste.');

    const now = new Date(store.now()).toISOString();
    const batchId = crypto.randomUUID();
    const created = [...take].map(([index, qty]) => {
      const l = left[index];
      const name = text(l.line.name) || (l.product ? text(l.product.productName) : '') || l.key;
      return {
        id: crypto.randomUUID(),
        createdDate: now,
        businessId,
        productId: l.key,
        productName: name,
        productType: l.product ? text(l.product.productType) : '',
        categoryId: l.product ? text(l.product.categoryId) : '',
        unitCode: l.product ? text(l.product.unitCode) : '',
        reasonCode,
        wasteQuantity: qty,
        wasteAmount: unitValueOfLine(l.line),
        wasteSource: mode,
        sourceProductId: text(l.line.productId),
        sourceProductName: name,
        sourceKind: kindOf(l.product),
        sourceBundleQuantity: qty,
        wasteBatchId: batchId,
        orderId: order.id,
        orderNo: isWhole(order.orderNo) ? order.orderNo : 0,
        orderLineIndex: index,
        customerName: customerOf(order),
        recordedBy: user.id,
      };
    });
    const fullyWasted = left.every((l) => l.remaining - (take.get(l.index) || 0) === 0);
    const wasteStatus = fullyWasted ? 'wasted' : 'partially_wasted';
    store.commit(() => {
      const list = store.state.wastes || (store.state.wastes = []);
      const orders = store.state.posOrders;
      const index = orders.indexOf(order);
      list.push(...created);
      orders[index] = { ...order, wasteStatus };
      return () => {
        list.splice(list.length - created.length, created.length);
        orders[index] = order;
      };
    });
    return {
      data: {
        orderId: order.id,
        orderNo: isWhole(order.orderNo) ? order.orderNo : 0,
        wasteStatus,
        fullyWasted,
        workflowState: text(order.workflowState),
        wastesCreated: created.length,
        wasteBatchId: batchId,
        inventoryAlreadyApplied: true,
      },
    };
  });
}

module.exports = { addOrderWasteRoutes, linesLeft, kindOf, unitValueOfLine };
