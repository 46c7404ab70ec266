'use strict';
// Whether a member of staff can take an order now: signed in (a session this server issued that
// has not been signed out, revoked or run out) and on shift (checked in). The till and the order
// board ask it of the riders and order takers they hand orders to, so whoever may hand a person an
// order may see that person's state in the business; everyone sees their own, and the people who
// manage attendance see everyone's.

const { HttpError } = require('./http_util');
const { mayPerform } = require('./task_rights');
const { ATTENDANCE_MENU, mayManage } = require('./hr_rights');

// The task that hands an order to a person of each role that must be signed in and on shift.
const ASSIGNING_TASK = {
  DELIVERY_PERSON: 'ORDERS_ASSIGN_RIDER',
  ORDER_TAKER: 'ORDERS_ASSIGN_TAKER',
};

const roleOf = (user) => String((user && user.role) || '').trim().toUpperCase();

// A session counts while a token of it can still be used: an access token not yet run out, or a
// refresh token not yet used up or run out. Signing out revokes the whole session.
function hasLiveSession(store, userId) {
  const now = store.now();
  const live = (entry, spent) => entry.userId === userId && !store.revokedSessions.has(entry.sessionId) && now < entry.expiresAt && !spent;
  for (const entry of store.accessTokens.values()) if (live(entry, false)) return true;
  for (const entry of store.refreshTokens.values()) if (live(entry, entry.used)) return true;
  return false;
}

// Whether `reader` may see the sign-in and attendance state of `person` in `business`.
function mayWatch(reader, business, person) {
  if (!business || !person || !(person.allowedBusinessIds || []).includes(business.id)) return false;
  if (reader.id === person.id) return true;
  if (mayManage(reader, business, ATTENDANCE_MENU)) return true;
  const task = ASSIGNING_TASK[roleOf(person)];
  return Boolean(task) && mayPerform(reader, business, task);
}

// The businesses both belong to in which `reader` may see `person`'s state.
function watchedIn(store, reader, person) {
  return store.businessesOf(reader).filter((business) => mayWatch(reader, business, person));
}

// What a watcher who does not manage attendance is shown of another person's record: whether
// and when they checked in and out that day, nothing of where or with what photo.
function shiftStateOf(record) {
  const { id, businessId, employeeId, employeeName, attendanceDate, checkIn, checkOut, status } = record;
  return { id, businessId, employeeId, employeeName, attendanceDate, checkIn, checkOut, status };
}

// Whether `userId` has a check-in in `businessId` that is not checked out (one open at a time).
function isOnShift(store, userId, businessId) {
  const records = Array.isArray(store.state.attendances) ? store.state.attendances : [];
  return records.some((a) => a.businessId === businessId && a.employeeId === userId && a.checkIn && !a.checkOut);
}

// A rider or an order taker is handed an order only while signed in and checked in: the till's
// and the board's pickers say so, and the same refusal stands here for any client. Other roles
// take orders whatever their attendance.
const NOT_READY = {
  DELIVERY_PERSON: 'Rider must be logged in and checked in to receive orders.',
  ORDER_TAKER: 'Order taker must be logged in and checked in.',
};
function requireReadyForOrders(store, person, businessId, field) {
  const refusal = NOT_READY[roleOf(person)];
  if (!refusal) return;
  const signedIn = hasLiveSession(store, person.id);
  const onShift = isOnShift(store, person.id, businessId);
  if (signedIn && onShift) return;
  throw new HttpError(409, 'ASSIGNEE_NOT_READY', refusal, {
    [field]: !signedIn ? 'not signed in' : 'not checked in',
  });
}

module.exports = { hasLiveSession, isOnShift, requireReadyForOrders, mayWatch, watchedIn, shiftStateOf };
