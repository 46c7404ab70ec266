'use strict';
// The steps the kitchen and the riders take on the orders given to them. A cook starts or rejects
// an order assigned to them and completes the one they are preparing; a rider takes an order
// assigned to them out for delivery or rejects it, and marks the one they carry delivered. Those
// steps need no status right, but only on an order whose person is the caller: a cook or a rider
// moves nobody else's order. Past those, a cook's order detail also offers the steps that hand the
// order on (packaging, serving, delivering, giving it to a packer, a taker or a rider); those are
// the cook's to take with the rights any other role needs for them. No other step is theirs,
// whatever the access template grants the role. The log entry and the money are the status
// route's own: a step only moves the status.

const { HttpError } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');

// Per role: the person field of the order that names the caller, from which status each own
// step may be taken (`moves`, no right needed) and the further steps offered from each status
// (`withRights`, the rights decide).
const HANDED_ON = ['PACKAGING', 'DELIVERED', 'SERVED', 'ASSIGNED_TO_PACKAGING', 'ASSIGNED_TO_ORDER_TAKER',
  'ASSIGNED_TO_DELIVERY_PERSON'];
const OWN_STEPS = {
  ORDER_PREPARATION: {
    field: 'preparingPersonInfo',
    moves: {
      ASSIGNED_TO_PREPARING: ['PREPARING', 'REJECTED_BY_PREPARING'],
      PREPARING: ['PREPARING_COMPLETED'],
    },
    withRights: {
      PREPARING: HANDED_ON,
      PREPARING_COMPLETED: HANDED_ON,
      SERVED: ['DELIVERED'],
    },
  },
  DELIVERY_PERSON: {
    field: 'deliveryPersonInfo',
    moves: {
      ASSIGNED_TO_DELIVERY_PERSON: ['HOME_DELIVERY', 'REJECTED_BY_DELIVERY_PERSON'],
      HOME_DELIVERY: ['DELIVERED'],
    },
  },
};

// For a cook or a rider: checks that `to` is one of their steps from the order's status
// `fromState` on an order given to them, and throws otherwise; answers true for an own step,
// which needs no status right, and false for a step the rights decide. Any other role gets false:
// its rights decide as for every change.
function checkOwnStep(user, order, fromState, to) {
  const rule = OWN_STEPS[String((user && user.role) || '').trim().toUpperCase()];
  if (!rule) return false;
  const person = order && order[rule.field] && typeof order[rule.field] === 'object' ? text(order[rule.field].id) : '';
  if (!person || person !== text(user.id)) {
    throw new HttpError(403, 'ORDER_NOT_ASSIGNED_TO_YOU', 'This order is not assigned to you.', { orderId: order && order.id });
  }
  const from = String(fromState || '').trim().toUpperCase();
  if ((rule.moves[from] || []).includes(to)) return true;
  if (((rule.withRights || {})[from] || []).includes(to)) return false;
  throw new HttpError(409, 'INVALID_STATUS_TRANSITION', `An order cannot move from ${from || 'its start'} to ${to}.`, { from, to });
}

module.exports = { checkOwnStep, OWN_STEPS };
