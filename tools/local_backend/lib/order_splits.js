'use strict';
// A split bill carried on an order document: an order without a point-of-sale id gets its split
// on its last step, and the split reaches the server inside the order's documents. It is taken
// only as it would be taken for a placed order: a known mode, 2 to 20 guests, amounts that are
// whole minor units adding up to the order's total exactly, an item split naming a line share per
// guest; a changed split also needs the split right. Anything else refuses the whole write.

const { isPlainObject, validationError } = require('./http_util');

const MODES = new Set(['none', 'equal', 'by_amount', 'by_item']);
const MIN_GUESTS = 2;
const MAX_GUESTS = 20;
const CENTS = 100;

const text = (v) => (typeof v === 'string' ? v.trim() : '');

// `value` in minor units when it is an amount of 0 or more with at most two decimals; null otherwise.
function minorUnits(value) {
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0) return null;
  const minor = Math.round(value * CENTS);
  return Math.abs(minor - value * CENTS) < 1e-6 ? minor : null;
}

const splitModeOf = (doc) => text(isPlainObject(doc) ? doc.splitMode : '') || 'none';

// The split fields of an order document, for comparing two documents.
function splitFieldsOf(doc) {
  const d = isPlainObject(doc) ? doc : {};
  return JSON.stringify([splitModeOf(d), d.splitConfig || null, d.splitAmounts || [], d.splitAssignments || []]);
}

function splitChanged(before, doc) {
  return splitFieldsOf(before) !== splitFieldsOf(doc);
}

// Throws a validation error naming every field that does not share out the order.
function checkOrderSplit(doc) {
  const mode = splitModeOf(doc);
  const errors = {};
  const amounts = Array.isArray(doc.splitAmounts) ? doc.splitAmounts : [];
  const assignments = Array.isArray(doc.splitAssignments) ? doc.splitAssignments : [];
  if (!MODES.has(mode)) {
    errors.splitMode = 'must be "none", "equal", "by_amount" or "by_item"';
  } else if (mode === 'none') {
    if (amounts.length) errors.splitAmounts = 'must be empty without a split';
    if (assignments.length) errors.splitAssignments = 'must be empty without a split';
  } else {
    const seats = isPlainObject(doc.splitConfig) ? doc.splitConfig.seatCount : undefined;
    if (!Number.isSafeInteger(seats) || seats < MIN_GUESTS || seats > MAX_GUESTS) {
      errors['splitConfig.seatCount'] = `must be a whole number from ${MIN_GUESTS} to ${MAX_GUESTS}`;
    }
    const total = isPlainObject(doc.cart) ? doc.cart.cartGrandTotalAmount : undefined;
    if (!Number.isSafeInteger(total) || total < 0) errors['cart.cartGrandTotalAmount'] = 'must be a whole amount of 0 or more';
    if (mode === 'by_amount' && !Object.keys(errors).length) {
      if (amounts.length !== seats) {
        errors.splitAmounts = 'must hold one amount per guest';
      } else {
        const minor = amounts.map(minorUnits);
        minor.forEach((m, i) => {
          if (m === null) errors[`splitAmounts[${i}]`] = 'must be an amount of 0 or more with at most two decimals';
        });
        if (!Object.keys(errors).length && minor.reduce((s, m) => s + m, 0) !== total * CENTS) {
          errors.splitAmounts = `must add up to the order total ${total}`;
        }
      }
    }
    if (mode === 'by_item' && !Object.keys(errors).length) {
      if (assignments.length !== seats) errors.splitAssignments = 'must hold one assignment per guest';
      const guests = new Set();
      assignments.forEach((a, i) => {
        const where = `splitAssignments[${i}]`;
        if (!isPlainObject(a) || !Number.isSafeInteger(a.seatIndex) || a.seatIndex < 1 || a.seatIndex > MAX_GUESTS || guests.has(a.seatIndex)) {
          errors[`${where}.seatIndex`] = `must be a guest number from 1 to ${MAX_GUESTS}, once`;
          return;
        }
        guests.add(a.seatIndex);
        const items = Array.isArray(a.items) ? a.items : [];
        if (!items.length) errors[`${where}.items`] = 'must hold at least one line share';
        items.forEach((item, j) => {
          const ok = isPlainObject(item) && Number.isSafeInteger(item.lineIndex) && item.lineIndex >= 0 &&
            typeof item.qty === 'number' && Number.isFinite(item.qty) && item.qty > 0;
          if (!ok) errors[`${where}.items[${j}]`] = 'must name a line and a quantity above 0';
        });
      });
    }
  }
  if (Object.keys(errors).length) throw validationError(errors, 'The split does not share out the order.');
}

module.exports = { checkOrderSplit, splitChanged, minorUnits };
