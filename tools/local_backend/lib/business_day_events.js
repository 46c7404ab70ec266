'use strict';
// What a business's members hear of its business day: "business_day.changed" when the day opens
// or closes, and "business_day.snapshot" in answer to a member's "subscribe". Each carries the
// event, the business, the day's status snapshot (the form of the sign-in reply and of GET
// business-days/active/status) and the day as a member reads it. A till that is signed in so
// unlocks or locks at once instead of at its next poll of the status.
//
// Both go to the business's day room only (socket_rooms.js): the sockets of the business's own
// members, never another business's nor a customer's.

const { DAY_ROOM_PREFIX } = require('./socket_rooms');

function payloadOf(event, businessId, current) {
  return { event, businessId, statusSnapshot: current.statusSnapshot, businessDay: current.businessDay };
}

// `io` gives the socket server (none before it is up); `current` is what a member would read of
// the business's day now, as { statusSnapshot, businessDay }.
function createBusinessDayEvents(io) {
  return {
    changed(event, businessId, current) {
      const server = io();
      if (!server || !businessId) return;
      server.to(DAY_ROOM_PREFIX + businessId).emit('business_day.changed', payloadOf(event, businessId, current));
    },
    snapshot(socket, businessId, current) {
      socket.emit('business_day.snapshot', payloadOf('snapshot', businessId, current));
    },
  };
}

module.exports = { createBusinessDayEvents };
