'use strict';
// Tells the staff of a business, in the business's own room only, that one of its bookings came
// in or changed: a realtime notification of record type "reservation" named by the booking's id,
// with its status and product, which the reservation screens highlight until a member opens the
// booking. Each is also kept for a client that joins the room later.

const { fileOrderNotification } = require('./realtime_snapshots');

function reservationNotification(record) {
  const text = (v) => (v === undefined || v === null ? '' : String(v));
  return {
    id: text(record.id),
    orderNo: '',
    senderId: text(record.businessId),
    receiverId: text(record.customerId),
    orderMode: '',
    orderAssignmentPerson: [text(record.businessId)],
    deliveryType: '',
    viewType: '',
    currentStatus: text(record.status),
    environment: '',
    recordType: 'reservation',
    productId: text(record.productId),
  };
}

// `getIo` answers the socket.io server once it exists (it is made after the routes).
function createReservationEvents(getIo, store = null) {
  return {
    // changeType: "added" for a new booking, "modified" for a decision or a change.
    bookingChanged(record, changeType) {
      if (!record || !record.id || !record.businessId) return;
      const notification = reservationNotification(record);
      if (store) fileOrderNotification(store, record.businessId, notification);
      const io = getIo();
      if (!io) return;
      io.to(`business:${record.businessId}`).emit('notification.upsert', { changeType, notification });
    },
  };
}

module.exports = { createReservationEvents, reservationNotification };
