'use strict';
// Tells every connected till and kitchen of a business that one of its orders was placed or
// changed: a workflow notification ("notification.upsert") and a board reload
// ("workflow.refresh"), both into the business's own room only.

// The realtime order notification of a point-of-sale order. Its text fields are texts on the
// wire (the order number included): a client refuses a document whose text field holds a number.
const { fileOrderNotification } = require('./realtime_snapshots');
const { createPlatformOrderFeed } = require('./support_orders');

function orderNotification(order) {
  const source = order.source && typeof order.source === 'object' ? order.source : {};
  const text = (v) => (v === undefined || v === null ? '' : String(v));
  return {
    id: `ntf-${order.id}`,
    orderNo: text(order.orderNo ?? order.serialNo),
    senderId: order.businessId,
    receiverId: '',
    orderMode: 'OFFLINE',
    orderAssignmentPerson: [order.businessId],
    deliveryType: text(order.deliveryType || source.deliveryType || 'IN_STORE'),
    viewType: '',
    currentStatus: text(order.workflowState || order.currentState || order.status),
    environment: '',
    recordType: 'order',
  };
}

// `getIo` answers the socket.io server once it exists (it is made after the routes). With a
// store, each notification is also kept for the clients that join later.
function createOrderEvents(getIo, store = null) {
  const platformOrders = store ? createPlatformOrderFeed(getIo, store) : null;
  return {
    // changeType: "added" for a new order, "modified" for a change of an existing one.
    orderChanged(order, changeType) {
      // An online order's move is heard on the platform's support desk too.
      platformOrders?.orderChanged(order, changeType);
      const io = getIo();
      if (!io || !order || !order.businessId) return;
      const notification = orderNotification(order);
      if (store) fileOrderNotification(store, order.businessId, notification);
      const room = io.to(`business:${order.businessId}`);
      room.emit('notification.upsert', { changeType, notification });
      room.emit('workflow.refresh', { businessId: order.businessId });
    },
  };
}

module.exports = { createOrderEvents, orderNotification };
