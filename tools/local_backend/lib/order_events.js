'use strict';
// Tells every connected till and kitchen of a business that one of its orders was placed or
// changed: a workflow notification ("notification.upsert") to the members who may see the order,
// by the same rule as the board's listing (`seesOrder`), and a board reload ("workflow.refresh")
// into the business's own room only.

// The realtime order notification of a point-of-sale order or of an online one. Its text fields
// are texts on the wire (the order number included): a client refuses a document whose text field
// holds a number. It names the business and everyone the order names (who placed or sold it, the
// staff it is assigned to): staff who see only their own orders keep a notification that names them.
const { fileOrderNotification } = require('./realtime_snapshots');
const { createPlatformOrderFeed } = require('./support_orders');
const { seesOrder, peopleOf, workflowCopyOf } = require('./workflow_orders');

const ROOM_PREFIX = 'business:';

// An online order is its own workflow order; a till order is read through its workflow copy.
function workflowFormOf(order) {
  if (String(order.orderType || '').toUpperCase() === 'ONLINE') return order;
  return order.orderNo !== undefined ? workflowCopyOf(order) : order;
}

function orderNotification(order) {
  const source = order.source && typeof order.source === 'object' ? order.source : {};
  const text = (v) => (v === undefined || v === null ? '' : String(v));
  const online = String(order.orderType || '').toUpperCase() === 'ONLINE';
  const businessId = order.businessId || (order.senderInfo && order.senderInfo.id) || '';
  return {
    id: `ntf-${order.id}`,
    orderNo: text(order.orderNo ?? order.serialNo),
    senderId: businessId,
    receiverId: online ? text(order.receiverInfo && order.receiverInfo.id) : '',
    orderMode: online ? 'ONLINE' : 'OFFLINE',
    orderAssignmentPerson: [...new Set([businessId, ...peopleOf(workflowFormOf(order))])],
    deliveryType: text(order.deliveryType || source.deliveryType || 'IN_STORE'),
    viewType: '',
    currentStatus: text(order.workflowState || order.currentState || order.status),
    environment: '',
    recordType: 'order',
  };
}

// Sends `event` to the sockets of the business's room whose user may see `order`.
function emitToAudience(io, businessId, order, event, payload) {
  if (!io || !businessId) return;
  const room = ROOM_PREFIX + businessId;
  const form = workflowFormOf(order);
  for (const socket of io.of('/').sockets.values()) {
    if (socket.rooms.has(room) && seesOrder(socket.data.user, form)) socket.emit(event, payload);
  }
}

// `getIo` answers the socket.io server once it exists (it is made after the routes). With a
// store, each notification is also kept for the clients that join later.
// With `appNotifications`, the receivers the business's rules name are told in the app too.
function createOrderEvents(getIo, store = null, appNotifications = null) {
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
      emitToAudience(io, order.businessId, order, 'notification.upsert', { changeType, notification });
      io.to(ROOM_PREFIX + order.businessId).emit('workflow.refresh', { businessId: order.businessId });
      // Only a move of an order is an event of the business's rules: a till sale placed as it stands
      // is not moved along (a storefront order's placement is told by the storefront itself).
      if (changeType !== 'added') appNotifications?.orderEvent(order, order.businessId);
    },
  };
}

module.exports = { createOrderEvents, orderNotification, emitToAudience };
