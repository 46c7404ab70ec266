'use strict';
// Split bills of placed point-of-sale orders: reading one order, dividing an order into one part
// per guest, and collecting a part.
//
// The server divides the order's own total, never a total the client sends: an equal split and a
// split by item are worked out here in whole currency units, and a split by amount is taken only
// when its amounts add up to the order's total exactly; either way the parts add up to the order's
// total. A part is collected once: a second payment, or one above what is still owed, is
// refused, and a split with money already collected is not divided again. Only a member of the
// order's business whose role may sell reaches any of it; an order of another business is not
// found.

const crypto = require('node:crypto');
const { HttpError, isPlainObject, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');
const { requirePaymentMethod } = require('./sale_rules');

const MODES = new Set(['equal', 'by_amount', 'by_item']);
const MIN_GUESTS = 2;
const MAX_GUESTS = 20;
// Quantities are compared in ten-thousandths, amounts in hundredths, so 0.1 + 0.2 is 0.3.
const QTY_SCALE = 10000;
const CENTS = 100;

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const scaled = (v, scale) => Math.round(v * scale);
const isNumber = (v) => typeof v === 'number' && Number.isFinite(v);

// `amount` (whole units) divided by `weights`: each share the floor of its weighted part, the units
// left over one each to the last shares, so the shares always add up to `amount`.
function spread(amount, weights) {
  const sum = weights.reduce((a, w) => a + w, 0);
  const n = weights.length;
  const shares = weights.map((w) => (sum > 0 ? Math.floor((amount * w) / sum) : Math.floor(amount / n)));
  let left = amount - shares.reduce((a, s) => a + s, 0);
  for (let i = n - 1; left > 0; i = (i - 1 + n) % n, left--) shares[i] += 1;
  return shares;
}

// The order as callers see it: without the fingerprint of its placing request.
function publicOrder(order) {
  const { fingerprint, ...shown } = order;
  return shown;
}

function addPosSplitRoutes(router, { store, authenticate, requireMember }) {
  // Splitting a bill and collecting its parts is the split-bill task the owner gives to roles.
  function requireSeller(user, businessId) {
    const business = requireMember(user, businessId);
    requireTask(user, business, 'POS_SPLIT_BILL');
    return business;
  }

  // No money is divided or collected on a sale that was cancelled or refunded.
  function refuseClosedSale(order) {
    if (order.status === 'cancelled') throw new HttpError(409, 'ORDER_CANCELLED', 'This sale was cancelled; no money is taken on it.');
    if (order.status === 'refunded') throw new HttpError(409, 'ORDER_ALREADY_REFUNDED', 'This sale was refunded; no money is taken on it.');
  }

  // The order, when it belongs to `businessId`; another business's order is not found.
  function orderOf(orderId, businessId) {
    const order = (store.state.posOrders || []).find((o) => o.id === orderId);
    if (!order || (businessId !== undefined && order.businessId !== businessId)) {
      throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    }
    return order;
  }

  function businessOf(body) {
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const businessId = text(body.businessId);
    if (!businessId) throw new HttpError(400, 'BUSINESS_ID_REQUIRED', 'businessId is required.');
    return businessId;
  }

  // Replaces the order in the store with `next`, so a failed save leaves the old one.
  function save(order, next) {
    store.commit(() => {
      const list = store.state.posOrders;
      const index = list.indexOf(order);
      list[index] = next;
      return () => {
        list[index] = order;
      };
    });
    return next;
  }

  router.add('GET', 'pos/orders/:id', async ({ req, params }) => {
    const user = authenticate(req);
    const order = orderOf(params.id);
    try {
      requireMember(user, order.businessId);
    } catch {
      throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    }
    return { data: publicOrder(order) };
  });

  // ---- dividing an order ----

  function seatCountOf(body, errors) {
    const seats = body.seatCount;
    if (!Number.isSafeInteger(seats) || seats < MIN_GUESTS || seats > MAX_GUESTS) {
      errors.seatCount = `must be a whole number from ${MIN_GUESTS} to ${MAX_GUESTS}`;
    }
    return seats;
  }

  // Per part: {seatIndex, total (or weight), lineAllocations}.
  function partsByAmount(body, total, errors) {
    const amounts = body.amounts;
    if (!Array.isArray(amounts) || amounts.length !== body.seatCount) {
      errors.amounts = 'must hold one amount per guest';
      return [];
    }
    amounts.forEach((a, i) => {
      if (!isNumber(a) || a < 0 || scaled(a, CENTS) !== a * CENTS) errors[`amounts[${i}]`] = 'must be an amount of 0 or more';
    });
    if (Object.keys(errors).length) return [];
    const sum = amounts.reduce((s, a) => s + scaled(a, CENTS), 0);
    if (sum !== total * CENTS) errors.amounts = `must add up to the order total ${total}`;
    return amounts.map((a, i) => ({ seatIndex: i + 1, weight: a, lineAllocations: [] }));
  }

  function partsByItem(body, lines, errors) {
    const assignments = body.assignments;
    if (!Array.isArray(assignments) || assignments.length !== body.seatCount) {
      errors.assignments = 'must hold one assignment per guest';
      return [];
    }
    const given = lines.map(() => 0);
    const seats = new Set();
    const parts = assignments.map((a, i) => {
      const where = `assignments[${i}]`;
      if (!isPlainObject(a) || !Number.isSafeInteger(a.seatIndex) || a.seatIndex < 1 || a.seatIndex > MAX_GUESTS || seats.has(a.seatIndex)) {
        errors[`${where}.seatIndex`] = `must be a guest number from 1 to ${MAX_GUESTS}, once`;
        return null;
      }
      seats.add(a.seatIndex);
      if (!Array.isArray(a.items) || a.items.length === 0) {
        errors[`${where}.items`] = 'must hold at least one line share';
        return null;
      }
      const shares = [];
      a.items.forEach((item, j) => {
        const ok = isPlainObject(item) && Number.isSafeInteger(item.lineIndex) && item.lineIndex >= 0 && item.lineIndex < lines.length && isNumber(item.qty) && item.qty > 0;
        if (!ok) {
          errors[`${where}.items[${j}]`] = 'must name a line of the order and a quantity above 0';
          return;
        }
        given[item.lineIndex] += scaled(item.qty, QTY_SCALE);
        shares.push({ lineIndex: item.lineIndex, qty: item.qty });
      });
      return { seatIndex: a.seatIndex, shares };
    });
    if (Object.keys(errors).length) return [];
    lines.forEach((line, i) => {
      if (given[i] !== line.qty * QTY_SCALE) errors[`lines[${i}]`] = `its quantity ${line.qty} must be shared out exactly`;
    });
    if (Object.keys(errors).length) return [];
    // Each line's total goes to its sharers by quantity; the part's weight is what its lines come to.
    const lineAllocations = parts.map(() => []);
    lines.forEach((line, i) => {
      const holders = [];
      parts.forEach((p, k) => p.shares.filter((s) => s.lineIndex === i).forEach((s) => holders.push({ k, qty: s.qty })));
      const amounts = spread(line.lineTotal, holders.map((h) => scaled(h.qty, QTY_SCALE)));
      holders.forEach((h, n) => lineAllocations[h.k].push({ lineIndex: i, qty: h.qty, amount: amounts[n] }));
    });
    return parts.map((p, k) => ({
      seatIndex: p.seatIndex,
      weight: lineAllocations[k].reduce((s, l) => s + l.amount, 0),
      lineAllocations: lineAllocations[k],
    }));
  }

  router.add('PUT', 'pos/orders/:id/splits', async ({ req, params, body }) => {
    const user = authenticate(req);
    const businessId = businessOf(body);
    requireSeller(user, businessId);
    const order = orderOf(params.id, businessId);
    refuseClosedSale(order);
    const mode = text(body.mode);
    const errors = {};
    if (!MODES.has(mode)) errors.mode = 'must be "equal", "by_amount" or "by_item"';
    seatCountOf(body, errors);
    if (Object.keys(errors).length) throw validationError(errors);
    if ((order.splits || []).some((p) => p.paidAmount > 0 || p.status === 'paid')) {
      throw new HttpError(409, 'SPLIT_ALREADY_PAID', 'Money was already collected on this split; it cannot be divided again.');
    }
    if (!order.payment || order.payment.status !== 'pending' || order.totals.paid !== 0) {
      throw new HttpError(409, 'ORDER_NOT_PENDING', 'Only an order that is not paid yet can be split.');
    }

    const totals = order.totals;
    let planned;
    if (mode === 'equal') {
      planned = Array.from({ length: body.seatCount }, (_, i) => ({ seatIndex: i + 1, weight: 1, lineAllocations: [] }));
    } else if (mode === 'by_amount') {
      planned = partsByAmount(body, totals.total, errors);
    } else {
      planned = partsByItem(body, order.lines, errors);
    }
    if (Object.keys(errors).length) throw validationError(errors, 'The split does not share out the order.');

    const weights = planned.map((p) => p.weight);
    const allocated = mode === 'by_amount' ? body.amounts.slice() : spread(totals.total, weights);
    const subtotal = spread(totals.items, weights);
    const tax = spread(totals.tax, weights);
    const serviceCharge = spread(totals.serviceCharge, weights);
    const discount = spread(totals.discount, weights);
    const splits = planned.map((p, i) => ({
      id: `split-${crypto.randomUUID()}`,
      label: `Guest ${p.seatIndex}`,
      seatIndex: p.seatIndex,
      status: 'open',
      allocatedSubtotal: subtotal[i],
      allocatedTax: tax[i],
      allocatedServiceCharge: serviceCharge[i],
      allocatedDiscount: discount[i],
      allocatedTotal: allocated[i],
      paidAmount: 0,
      lineAllocations: p.lineAllocations,
      payments: [],
    }));
    const next = save(order, { ...order, splitMode: mode, splits });
    return { data: publicOrder(next) };
  });

  // ---- collecting a part ----

  router.add('POST', 'pos/orders/:id/splits/:splitId/pay', async ({ req, params, body }) => {
    const user = authenticate(req);
    const businessId = businessOf(body);
    const business = requireSeller(user, businessId);
    const order = orderOf(params.id, businessId);
    refuseClosedSale(order);
    const index = (order.splits || []).findIndex((p) => p.id === params.splitId);
    if (index < 0) throw new HttpError(404, 'SPLIT_NOT_FOUND', 'Split not found.');
    const part = order.splits[index];
    const errors = {};
    const amount = body.amount;
    if (!isNumber(amount) || amount < 0 || scaled(amount, CENTS) !== amount * CENTS) errors.amount = 'must be an amount of 0 or more';
    const method = text(body.method);
    if (!method) errors.method = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    requirePaymentMethod(business, method, 'method');
    if (part.status === 'paid') throw new HttpError(409, 'SPLIT_ALREADY_PAID', `${part.label} is already paid.`);
    const owed = Math.max(0, part.allocatedTotal - part.paidAmount);
    if (scaled(amount, CENTS) > owed * CENTS) {
      throw new HttpError(409, 'SPLIT_OVERPAYMENT', `${part.label} owes ${owed}; ${amount} is more than that.`);
    }
    if (amount === 0 && owed > 0) throw validationError({ amount: 'must be above 0 while money is owed' });

    const paidAmount = (scaled(part.paidAmount, CENTS) + scaled(amount, CENTS)) / CENTS;
    const paidPart = {
      ...part,
      paidAmount,
      status: paidAmount >= part.allocatedTotal ? 'paid' : part.status,
      payments: [...(part.payments || []), { amount, method, at: new Date(store.now()).toISOString(), by: user.id }],
    };
    const splits = order.splits.map((p, i) => (i === index ? paidPart : p));
    const allPaid = splits.every((p) => p.status === 'paid');
    const collected = splits.reduce((s, p) => s + scaled(p.paidAmount, CENTS), 0) / CENTS;
    const next = save(order, {
      ...order,
      splits,
      totals: { ...order.totals, paid: Math.min(collected, order.totals.total) },
      payment: { ...order.payment, status: allPaid ? 'paid' : 'partial' },
    });
    return { data: { allPaid, split: paidPart, order: publicOrder(next) } };
  });
}

module.exports = { addPosSplitRoutes, spread };
