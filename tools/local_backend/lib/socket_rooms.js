'use strict';
// Which business room a socket may be in, checked again after every change that could end that
// right: a session signed out, an account deleted or taken off the business, a role whose right
// to see the business's orders was taken away. A socket that no longer qualifies leaves the room
// at once (and a socket whose session ended is disconnected), so the next order's events never
// reach it. A socket is in one business's room at a time: subscribing to another leaves the first.
//
// Beside it, a business's day room: every member of the business, whatever their role, follows
// whether the business day is open (their till locks and unlocks with it), so any member joins
// it, and so does the platform's administrator working in the business (who reads its current
// day); a customer or a member of another business never does.

const { mayPerform } = require('./task_rights');
const { PLATFORM_ORDERS_ROOM, holdsSupportOrders } = require('./support_orders');

const ROOM_PREFIX = 'business:';
const DAY_ROOM_PREFIX = 'business-day:';

// Whether `user` may hear the order events of `businessId`.
function mayListen(store, user, businessId) {
  if (!user || !businessId || !store.belongsTo(user, businessId)) return false;
  const business = store.businessById(businessId);
  return Boolean(business) && mayPerform(user, business, 'ORDERS_VIEW');
}

// Whether `user` may hear when the business day of `businessId` opens and closes.
function mayHearDay(store, user, businessId) {
  if (!user || !businessId || !store.businessById(businessId)) return false;
  return store.belongsTo(user, businessId) || String(user.role || '').toUpperCase() === 'SYSTEM_ADMIN';
}

function joinBusinessDay(store, socket, businessId) {
  if (!mayHearDay(store, socket.data.user, businessId)) return false;
  for (const room of socket.rooms) if (room.startsWith(DAY_ROOM_PREFIX) && room !== DAY_ROOM_PREFIX + businessId) socket.leave(room);
  socket.join(DAY_ROOM_PREFIX + businessId);
  return true;
}

function joinBusiness(store, socket, businessId) {
  if (!mayListen(store, socket.data.user, businessId)) return false;
  for (const room of socket.rooms) if (room.startsWith(ROOM_PREFIX) && room !== ROOM_PREFIX + businessId) socket.leave(room);
  socket.join(ROOM_PREFIX + businessId);
  return true;
}

// Re-checks every connected socket against the store as it is now.
function recheckSockets(store, io) {
  if (!io) return;
  for (const socket of io.of('/').sockets.values()) {
    const session = socket.data.sessionId;
    const current = store.userById(socket.data.user && socket.data.user.id);
    if (!current || (session && store.revokedSessions.has(session)) || current.status === '02') {
      socket.disconnect(true);
      continue;
    }
    socket.data.user = current;
    for (const room of [...socket.rooms]) {
      if (room.startsWith(ROOM_PREFIX) && !mayListen(store, current, room.slice(ROOM_PREFIX.length))) socket.leave(room);
      if (room.startsWith(DAY_ROOM_PREFIX) && !mayHearDay(store, current, room.slice(DAY_ROOM_PREFIX.length))) socket.leave(room);
    }
    if (socket.rooms.has(PLATFORM_ORDERS_ROOM) && !holdsSupportOrders(store, current)) socket.leave(PLATFORM_ORDERS_ROOM);
  }
}

module.exports = { joinBusiness, joinBusinessDay, recheckSockets, mayListen, DAY_ROOM_PREFIX };
