'use strict';
// Which status steps an order may take. An order goes forward through the board's stages (a stage
// may be skipped, and one may be taken back among the working stages, as the kitchen does), may
// be put on hold and taken off it while it is still being worked on, and ends delivered, rejected
// by the business or refunded. An ended order stays ended: the only step after delivery is a
// refund, and only once a refund has been made. A cook, packer or rider who rejects an order hands
// it back to the counter, which works it on (prepares, packs, delivers or gives it to someone
// else): that rejection does not end it. A cancelled sale takes no step at all. The same step twice
// changes nothing the second time.

const { HttpError } = require('./http_util');

const STAGE = {
  PENDING: 0,
  ACCEPTED: 1, POS_ACCEPTED: 1, POS_ACCEPTED_ORDER_TAKER: 1, ASSIGNED_TO_ORDER_TAKER: 1,
  PREPARING: 2, ASSIGNED_TO_PREPARING: 2,
  PREPARING_COMPLETED: 3,
  PACKAGING: 4, ASSIGNED_TO_PACKAGING: 4,
  PACKAGING_COMPLETED: 5,
  SERVED: 6, ASSIGNED_TO_DELIVERY_PERSON: 6, HOME_DELIVERY: 6,
};
const ENDED = new Set(['DELIVERED', 'REFUNDED', 'NO_MORE', 'REJECTED_BY_ADMIN', 'CANCELLED']);

function refuse(from, to) {
  return new HttpError(409, 'INVALID_STATUS_TRANSITION', `An order cannot move from ${from || 'its start'} to ${to}.`, { from, to });
}

// Throws when `from` → `to` is not a step the workflow allows. `hasRefund` tells whether the
// order's refund was made; `cancelled` whether the sale itself was cancelled.
function checkStatusMove(fromState, to, { hasRefund = false, cancelled = false } = {}) {
  const from = String(fromState || '').trim().toUpperCase() || 'PENDING';
  if (cancelled) throw new HttpError(409, 'ORDER_CANCELLED', 'This sale was cancelled; its status does not change.', { from, to });
  if (to === 'REFUNDED') {
    if (!hasRefund) throw new HttpError(409, 'USE_REFUND_ENDPOINT', 'An order is refunded through its refund, not by a status step.', { from, to });
    if (from !== 'DELIVERED' && !(from in STAGE)) throw refuse(from, to);
    return;
  }
  if (ENDED.has(from)) throw refuse(from, to);
  if (to === 'HOLD' || from === 'HOLD') return;
  if (to === 'PENDING' && from !== 'PENDING') throw refuse(from, to);
}

// A repeat of the status the order already has, with nothing else to change.
function isRepeat(fromState, to, assignmentChanges) {
  return String(fromState || '').trim().toUpperCase() === to && !assignmentChanges;
}

module.exports = { checkStatusMove, isRepeat };
