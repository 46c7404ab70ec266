'use strict';
// The platform's support desk of new online orders: a member of the platform team holding the
// console task "SA_CS_ORDERS_VIEW" reads every business in a short form, the online orders of one
// business still waiting for it (without their lines), one such order in full, and the phone of an
// organisation's head; and hears, over the realtime channel, every online order that becomes or
// stops being pending on the whole platform. The desk only reads: nothing here writes the store.
// Anyone without the task is refused, whatever their business role.

const { HttpError } = require('./http_util');
const { holdsPlatformTask, requirePlatformTask } = require('./platform_rights');

const SUPPORT_ORDERS_TASK = 'SA_CS_ORDERS_VIEW';
const PLATFORM_ORDERS_ROOM = 'platform:pending-online-orders';

const text = (v) => (typeof v === 'string' ? v.trim() : '');
const senderOf = (o) => text(o && o.senderInfo && o.senderInfo.id);
const isOnline = (o) => text(o && o.orderType).toUpperCase() === 'ONLINE' && (o.orderDataMode || 'actual') === 'actual';
const isPending = (o) => text(o && o.currentState).toUpperCase() === 'PENDING';

function holdsSupportOrders(store, user) {
  return holdsPlatformTask(store, user, SUPPORT_ORDERS_TASK);
}

// A business as the desk lists it: who it is and where, nothing of its settings or money.
function businessSummary(b) {
  const address = b.addressInfo && typeof b.addressInfo === 'object' ? b.addressInfo : {};
  return {
    id: b.id,
    name: b.name || '',
    phoneNo: b.phoneNo || '',
    orgaCode: b.orgaCode || '',
    createdDate: b.createdDate || '',
    addressInfo: { address: address.address || '', cityName: address.cityName || '' },
  };
}

// An order as the desk lists it: its number, state, people and totals, without its lines (the
// desk reads one order in full when it is opened).
function orderSummary(o) {
  const { chargedLines, ...rest } = o;
  const cart = o.cart && typeof o.cart === 'object' ? o.cart : {};
  return { ...rest, cart: { ...cart, productsList: [], dealsList: [] } };
}

// The realtime notification of an online order, as the storefront files it for the business.
function onlineNotification(order) {
  const businessId = senderOf(order);
  return {
    id: `ntf-${order.id}`,
    orderNo: String(order.serialNo ?? ''),
    senderId: businessId,
    receiverId: text(order.receiverInfo && order.receiverInfo.id),
    orderMode: 'ONLINE',
    orderAssignmentPerson: [businessId],
    deliveryType: text(order.deliveryType),
    viewType: '',
    currentStatus: text(order.currentState),
    environment: '',
    recordType: 'order',
  };
}

function pendingOnlineOrders(store) {
  return (store.state.onlineOrders || []).filter((o) => isOnline(o) && isPending(o) && senderOf(o) !== '');
}

// GET businesses for a member of the team who is not the administrator: every business, short.
function listBusinessesForSupport(store, user) {
  requirePlatformTask(store, user, SUPPORT_ORDERS_TASK);
  return (store.state.businesses || []).map(businessSummary);
}

// GET workflow/orders?senderId=…: the business's online orders still pending, newest first.
function listPendingOrdersOfBusiness(store, user, senderId) {
  requirePlatformTask(store, user, SUPPORT_ORDERS_TASK);
  if (!store.businessById(senderId)) throw new HttpError(404, 'BUSINESS_NOT_FOUND', 'Business not found.');
  const newestFirst = (a, b) => (Date.parse(b.createdDate) || 0) - (Date.parse(a.createdDate) || 0);
  return pendingOnlineOrders(store).filter((o) => senderOf(o) === senderId).sort(newestFirst).map(orderSummary);
}

// The users of `users` who belong to a business of the organisation `orgaCode`: membership is what
// ties a person to an organisation (the code on a user record may be stale).
function usersOfOrganisation(store, users, orgaCode) {
  const ids = new Set((store.state.businesses || []).filter((b) => text(b.orgaCode) === orgaCode).map((b) => b.id));
  return users.filter((u) => (u.allowedBusinessIds || []).some((id) => ids.has(id)));
}

// GET users?orgaCode=…&role=SUPER_ADMIN: the organisation's heads, as the desk shows them.
function organisationHeads(store, user, orgaCode) {
  requirePlatformTask(store, user, SUPPORT_ORDERS_TASK);
  return usersOfOrganisation(store, (store.state.users || []).filter((u) => u.role === 'SUPER_ADMIN'), orgaCode)
    .map((u) => ({ id: u.id, name: u.name || '', phoneNo: u.phoneNo || '', role: u.role }));
}

// The platform's realtime feed of pending online orders. `getIo` answers the socket.io server
// once it exists.
function createPlatformOrderFeed(getIo, store) {
  return {
    // A socket whose user holds the task joins the feed and is sent every pending online order.
    join(socket) {
      if (!holdsSupportOrders(store, socket.data.user)) return false;
      socket.join(PLATFORM_ORDERS_ROOM);
      socket.emit('my_order_notification.snapshot', { notifications: pendingOnlineOrders(store).map(onlineNotification) });
      return true;
    },
    // Leaves the feed once the user no longer holds the task.
    recheck(socket, user) {
      if (socket.rooms.has(PLATFORM_ORDERS_ROOM) && !holdsSupportOrders(store, user)) socket.leave(PLATFORM_ORDERS_ROOM);
    },
    // An online order placed or changed: "added" or "modified".
    orderChanged(order, changeType) {
      const io = getIo();
      if (!io || !order || !isOnline(order) || senderOf(order) === '') return;
      io.to(PLATFORM_ORDERS_ROOM).emit('my_order_notification.upsert', { changeType, notification: onlineNotification(order) });
    },
  };
}

module.exports = {
  SUPPORT_ORDERS_TASK,
  PLATFORM_ORDERS_ROOM,
  holdsSupportOrders,
  listBusinessesForSupport,
  listPendingOrdersOfBusiness,
  organisationHeads,
  usersOfOrganisation,
  createPlatformOrderFeed,
};
