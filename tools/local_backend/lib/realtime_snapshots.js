'use strict';
// What a client that (re)joins its business's room finds waiting: the business's order
// notifications not yet consumed, sent as one "notification.snapshot" in answer to its
// "subscribe". A client that was away (a dropped connection, a restart, a switch of business)
// so catches up with the orders placed meanwhile instead of missing them.
//
// The notifications are kept as they are pushed: one per order (a later push of the same order
// replaces it), removed when a member consumes it (DELETE realtime/order-notifications/:id).

const text = (v) => (typeof v === 'string' ? v.trim() : '');

// Keeps the notification `document` of `businessId`, in the place of an earlier one of the same id.
function fileOrderNotification(store, businessId, document) {
  const id = text(document && document.id);
  if (!id || !businessId) return;
  const entry = { id, businessId, orderNo: text(document.orderNo), document };
  store.commit(() => {
    if (!store.state.orderNotifications) store.state.orderNotifications = [];
    const list = store.state.orderNotifications;
    const index = list.findIndex((n) => n.id === id && n.businessId === businessId);
    if (index >= 0) {
      const before = list[index];
      list[index] = entry;
      return () => {
        list[index] = before;
      };
    }
    list.push(entry);
    return () => list.splice(list.indexOf(entry), 1);
  });
}

// Sends the business's waiting order notifications to one socket that joined its room: those of
// the orders its user may see, as the live ones are sent.
function sendSnapshots(store, socket, businessId) {
  // Read here, not at the top: the workflow listing reads the order events, which read this file.
  const { hearsNotification } = require('./workflow_orders');
  const user = socket.data && socket.data.user;
  const notifications = (store.state.orderNotifications || [])
    .filter((n) => n.businessId === businessId && hearsNotification(store, user, businessId, n.document))
    .map((n) => n.document);
  socket.emit('notification.snapshot', { businessId, notifications });
}

module.exports = { fileOrderNotification, sendSnapshots };
