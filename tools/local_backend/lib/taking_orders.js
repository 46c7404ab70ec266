'use strict';
// Whether a restaurant takes online and table orders now, and if not, why. The restaurant list,
// the menu and the table link report it to customers, and the placing of an order refuses with
// it: one rule, so a customer is never shown "open" for an order the server would then refuse.
// In order: a restaurant switched off, closed for the moment, outside its opening hours, or whose
// business day its staff have not started (an order taken then belongs to no day and is counted
// at no end of day).

const { HttpError } = require('./http_util');
const { isOpenAt } = require('./opening_hours');

const openDayOf = (store, businessId) =>
  (store.state.businessDays || []).find((d) => d.businessId === businessId && d.status === 'open') || null;

// The refusal an order to `business` meets at `nowMs`, or null while it takes orders.
function orderRefusal(store, business, nowMs) {
  if (business.status !== '01') return new HttpError(409, 'BUSINESS_INACTIVE', 'This restaurant is not taking orders.');
  if (business.isTemporarilyClosed === true) {
    return new HttpError(409, 'BUSINESS_CLOSED', 'This business is temporarily closed. Orders cannot be placed at this time. Please try again later.');
  }
  if (!isOpenAt(business, nowMs)) {
    return new HttpError(409, 'BUSINESS_CLOSED_NOW', 'Order can not be processed, as this store is currently closed');
  }
  // A customer has no day to start, so the refusal is a conflict, not the till's 503, which sends
  // a signed-in till to its start-of-day screen.
  if (!openDayOf(store, business.id)) return new HttpError(409, 'BUSINESS_DAY_NOT_OPEN', 'Day not open', { businessId: business.id });
  return null;
}

// What a customer's screens read: { takingOrders, reason } with the refusal's code as the reason.
function orderingStatus(store, business, nowMs) {
  const refusal = orderRefusal(store, business, nowMs);
  return { takingOrders: !refusal, reason: refusal ? refusal.code : '' };
}

function requireTakingOrders(store, business, nowMs) {
  const refusal = orderRefusal(store, business, nowMs);
  if (refusal) throw refusal;
}

module.exports = { orderRefusal, orderingStatus, requireTakingOrders, openDayOf };
