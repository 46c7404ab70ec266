'use strict';
// In-app notifications of order events. When an order reaches a status, the business's rules
// (`senderReceiverOrderNotifications`: order type, section, event, `allocation` of role codes) say
// which roles are told. Each receiver gets a notification of their own, kept until they delete it
// and pushed as "app_notification.added" to their own connections only:
// - "CUSTOMER" is the customer who placed the order (a registered user; a guest is told nothing);
// - any other role is a member of the business with that role whose role may see the order's
//   events (the business's realtime room takes them) and who may see that very order.
// A member of another business, a role the rules leave out and a customer of another order get
// nothing. A connection that subscribes finds its user's waiting notifications in one
// "app_notification.snapshot": those of its business, and a customer's own.
//
// A business without rules of its own follows the application configuration's, and without those
// the built-in ones below; a business that stored an empty object has no events at all.

const { validationError } = require('./http_util');
const { mayListen } = require('./socket_rooms');
const { seesOrder, workflowCopyOf } = require('./workflow_orders');

const ROOM_PREFIX = 'business:';
const text = (v) => (v === undefined || v === null ? '' : String(v).trim());
const isObject = (v) => Boolean(v) && typeof v === 'object' && !Array.isArray(v);

// [event, title, description, online roles (null: no such online event), offline roles].
const BUILT_IN_EVENTS = [
  ['ACCEPTED', 'Order Confirmed', 'Your order has been accepted and is being prepared. Tap to view details.', ['CUSTOMER'], ['CUSTOMER']],
  ['REJECTED_BY_ADMIN', 'Order Rejected', 'Your order could not be accepted. Tap to view details.', ['CUSTOMER'], ['CUSTOMER']],
  ['ASSIGNED_TO_PREPARING', 'Order in Kitchen', 'Your order has been assigned to the kitchen and preparation has started. Tap to view details.',
    ['CUSTOMER', 'ORDER_PREPARATION'], ['CUSTOMER', 'ORDER_PREPARATION']],
  ['PREPARING', 'Preparing Your Order', 'We are preparing your order. Tap to view details.', ['CUSTOMER'], ['CUSTOMER']],
  ['PREPARING_COMPLETED', 'Preparation Complete', 'Your order is ready and will be packaged next. Tap to view details.',
    ['SUPER_ADMIN', 'CUSTOMER'], ['SUPER_ADMIN', 'CUSTOMER']],
  ['REJECTED_BY_PREPARING', 'Kitchen Rejected', 'The kitchen could not prepare this order. Tap to view details.', ['SUPER_ADMIN'], ['SUPER_ADMIN']],
  ['PACKAGING', 'Packaging Your Order', 'Your order is being packed for delivery. Tap to view details.', ['CUSTOMER'], ['CUSTOMER']],
  ['ASSIGNED_TO_PACKAGING', 'Assigned to Packaging', 'Your order has been sent for packaging. Tap to view details.',
    ['CUSTOMER', 'ORDER_PACKAGING'], ['CUSTOMER', 'ORDER_PACKAGING']],
  ['PACKAGING_COMPLETED', 'Order Packed', 'Your order is packed and ready for delivery. Tap to view details.',
    ['SUPER_ADMIN', 'CUSTOMER'], ['SUPER_ADMIN', 'CUSTOMER']],
  ['REJECTED_BY_PACKAGING', 'Packaging Rejected', 'There was an issue during packaging. Tap to view details.', ['SUPER_ADMIN'], ['SUPER_ADMIN']],
  ['ASSIGNED_TO_ORDER_TAKER', 'Assigned to Order Taker', 'Your order has been assigned to an order taker. Tap to view details.',
    null, ['CUSTOMER', 'ORDER_TAKER']],
  ['ASSIGNED_TO_DELIVERY_PERSON', 'Rider Assigned', 'A rider has been assigned and your order is on its way. Tap to track.',
    ['CUSTOMER', 'DELIVERY_PERSON'], ['CUSTOMER', 'DELIVERY_PERSON']],
  ['REJECTED_BY_DELIVERY_PERSON', 'Rider Not Assigned', 'We could not assign a rider for this order. Tap to view details.',
    ['SUPER_ADMIN'], ['SUPER_ADMIN', 'CUSTOMER']],
  ['HOME_DELIVERY', 'Out for Delivery', 'Your order is on the way to you. Tap to track delivery.', ['SUPER_ADMIN', 'CUSTOMER'], ['SUPER_ADMIN', 'CUSTOMER']],
  ['SERVED', 'Order Served', 'Your order has been served at your table. Tap to view details.', ['SUPER_ADMIN', 'CUSTOMER'], ['SUPER_ADMIN', 'CUSTOMER']],
  ['DELIVERED', 'Order Delivered', 'Your order has been delivered. Thank you for your order. Tap to view details.',
    ['SUPER_ADMIN', 'CUSTOMER'], ['SUPER_ADMIN', 'CUSTOMER']],
  ['REFUNDED', 'Order Refunded', 'Your order has been refunded. Tap to view refund details.', ['CUSTOMER'], ['CUSTOMER']],
];

function builtInRules() {
  const section = (column) => {
    const events = {};
    let order = 0;
    for (const row of BUILT_IN_EVENTS) {
      if (!row[column]) continue;
      order += 1;
      events[row[0]] = { showOrder: order, title: row[1], description: row[2], allocation: [...row[column]] };
    }
    return events;
  };
  return {
    ONLINE: {
      fromReceiver: {
        PENDING: { showOrder: 0, title: 'New Order Received', description: 'A new order is waiting for your confirmation. Tap to view details.', allocation: ['SUPER_ADMIN'] },
      },
      fromSender: section(3),
    },
    OFFLINE: { fromSender: section(4) },
  };
}

function rulesOf(store, business) {
  if (isObject(business.senderReceiverOrderNotifications)) return business.senderReceiverOrderNotifications;
  const config = store.state.appConfig;
  if (config && isObject(config.senderReceiverOrderNotifications)) return config.senderReceiverOrderNotifications;
  return builtInRules();
}

// The event record of `status` for an order type, from whichever section holds it.
function eventOf(rules, orderType, status) {
  const sections = rules[orderType];
  if (!isObject(sections)) return null;
  for (const section of Object.values(sections)) {
    if (isObject(section) && isObject(section[status])) return section[status];
  }
  return null;
}

const isOnline = (order) => text(order.orderType).toUpperCase() === 'ONLINE';
const statusOf = (order) => text(order.currentState || order.workflowState || order.status);

// The users `role` names for an order of `business`, in the order the store lists them.
function receiversFor(store, business, order, role) {
  if (role === 'CUSTOMER') {
    const customerId = isOnline(order) ? text(order.receiverInfo && order.receiverInfo.id) : '';
    const customer = customerId ? store.userById(customerId) : null;
    return customer && customer.role === 'CUSTOMER' && customer.status !== '02' ? [customer] : [];
  }
  return (store.state.users || []).filter(
    (u) => u.role === role && u.status !== '02' && mayListen(store, u, business.id) && seesOrder(u, order));
}

function documentFor(business, order, status, event, receiver, at) {
  const online = isOnline(order);
  const orderNo = text(order.serialNo ?? order.orderNo);
  const title = text(event.title);
  const description = text(event.description);
  const customer = receiver.role === 'CUSTOMER';
  return {
    id: `app-${order.id}-${status}-${receiver.id}`,
    title,
    description,
    type: 'ORDER',
    status,
    timestamp: new Date(at).toISOString(),
    priority: 'HIGH',
    platform: 'ALL',
    environment: '',
    sender: { id: business.id, phone: text(business.phoneNo), name: text(business.name), role: 'BUSINESS' },
    receivers: [{ id: receiver.id, phone: text(receiver.phoneNo), name: text(receiver.name), role: receiver.role, businessId: customer ? '' : business.id }],
    info: {
      title, body: description, orderNo, businessId: business.id, type: online ? 'ONLINE' : 'OFFLINE',
      targetActivity: customer ? 'MyOrdersActivity' : 'OnlineOrdersActivity', parentTab: '', subTab: status,
    },
    meta: { deepLink: '', imageUrl: '', clickAction: '' },
  };
}

// The local back end stands in for whichever environment its client runs in: a notification names
// the environment the receiving connection subscribed with.
const asSentTo = (socket, document) => ({ ...document, environment: text(socket.data && socket.data.environment) });

// Whether `socket` is a connection the notification `entry` may be pushed to.
function reaches(socket, entry) {
  const user = socket.data && socket.data.user;
  if (!user || user.id !== entry.userId) return false;
  return entry.customer || socket.rooms.has(ROOM_PREFIX + entry.businessId);
}

function createAppNotifications(getIo, store) {
  const all = () => store.state.appNotifications || [];
  return {
    // Files and pushes the notifications of `order` of `businessId` at its present status, once
    // per order, status and receiver: a repeated save of the same status tells nobody again.
    orderEvent(order, businessId) {
      const business = store.businessById(businessId);
      if (!business || !order || !order.id) return [];
      // A till order is read in its workflow form, whose status is the step it stands at.
      const form = isOnline(order) || order.orderNo === undefined ? order : workflowCopyOf(order, (id) => store.userById(id));
      const status = statusOf(form);
      if (!status) return [];
      const event = eventOf(rulesOf(store, business), isOnline(form) ? 'ONLINE' : 'OFFLINE', status);
      const roles = event && Array.isArray(event.allocation) ? [...new Set(event.allocation.map(text))] : [];
      const made = [];
      const seen = new Set();
      for (const role of roles) {
        for (const receiver of receiversFor(store, business, form, role)) {
          if (seen.has(receiver.id)) continue;
          seen.add(receiver.id);
          const document = documentFor(business, form, status, event, receiver, store.now());
          if (all().some((n) => n.id === document.id)) continue;
          made.push({ id: document.id, businessId, userId: receiver.id, customer: role === 'CUSTOMER', orderNo: document.info.orderNo, document });
        }
      }
      if (made.length === 0) return [];
      store.commit(() => {
        if (!store.state.appNotifications) store.state.appNotifications = [];
        store.state.appNotifications.push(...made);
        return () => store.state.appNotifications.splice(-made.length, made.length);
      });
      const io = getIo();
      if (io) {
        for (const socket of io.of('/').sockets.values()) {
          for (const entry of made) if (reaches(socket, entry)) socket.emit('app_notification.added', { notification: asSentTo(socket, entry.document) });
        }
      }
      return made;
    },

    // The waiting notifications of the user of a connection that subscribed to `businessId`.
    snapshot(socket, businessId) {
      const user = socket.data && socket.data.user;
      if (!user) return;
      const mine = all().filter((n) => n.userId === user.id && (n.customer || (n.businessId === businessId && mayListen(store, user, businessId))));
      socket.emit('app_notification.snapshot', { notifications: mine.map((n) => asSentTo(socket, n.document)) });
    },

    // The caller's own notification `id` of `businessId`, or null. Another user's is never found,
    // so its id cannot be probed or deleted.
    ownOf(user, id, businessId) {
      return all().find((n) => n.id === id && n.businessId === businessId && n.userId === user.id) || null;
    },

    remove(entry) {
      store.commit(() => {
        const list = store.state.appNotifications;
        const index = list.indexOf(entry);
        list.splice(index, 1);
        return () => list.splice(index, 0, entry);
      });
    },

    all,
  };
}

// Journeys only: what the back end holds, for a business (every receiver's, read as they stand).
function addAppNotificationTestRoutes(router, { appNotifications, enabled }) {
  if (!enabled) return;
  router.add('GET', 'test/app-notifications', async ({ query }) => {
    const businessId = text(query.get('businessId'));
    if (!businessId) throw validationError({ businessId: 'is required' });
    return {
      data: appNotifications.all().filter((n) => n.businessId === businessId)
        .map((n) => ({ id: n.id, userId: n.userId, status: n.document.status, orderNo: n.orderNo, title: n.document.title })),
    };
  });
}

module.exports = { createAppNotifications, addAppNotificationTestRoutes, builtInRules };
