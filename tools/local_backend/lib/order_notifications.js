'use strict';
// The stored order and in-app notifications of a business, as the realtime channel announces
// them: listed and deleted by the members of the business whose role may see its orders, the same
// members its realtime room takes, so a read gives nobody what the channel would not. A delete
// names the business the caller works for; a notification of another business is answered as not
// found, so ids of other businesses cannot be probed. When an order number is given it must be the
// notification's own, so a stale client cannot delete a notification that now stands for another
// order.

const { HttpError, validationError } = require('./http_util');
const { requireTask } = require('./task_rights');
const { hearsNotification } = require('./workflow_orders');

const text = (v) => (typeof v === 'string' ? v.trim() : '');

function businessOf(query) {
  const businessId = text(query.get('businessId'));
  if (!businessId) throw validationError({ businessId: 'is required' });
  return businessId;
}

// Files a notification for `businessId` (order notifications carry it as "senderId"); returns
// the stored entry.
function addOrderNotification(store, businessId, document) {
  const entry = { id: text(document.id), businessId, orderNo: text(document.orderNo || (document.info || {}).orderNo), document };
  if (!entry.id) throw new Error('a notification needs an id');
  store.commit(() => {
    if (!store.state.orderNotifications) store.state.orderNotifications = [];
    store.state.orderNotifications.push(entry);
    return () => store.state.orderNotifications.pop();
  });
  return entry;
}

function addOrderNotificationRoutes(router, { store, authenticate, requireMember, io, appNotifications = null }) {
  const all = () => store.state.orderNotifications || [];

  router.add('GET', 'realtime/order-notifications', async ({ req, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    requireTask(user, requireMember(user, businessId), 'ORDERS_VIEW');
    // Only those of the orders the caller may see, as the channel sends them.
    return { data: all().filter((n) => n.businessId === businessId && hearsNotification(store, user, businessId, n.document)).map((n) => n.document) };
  });

  router.add('DELETE', 'realtime/order-notifications/:id', async ({ req, params, query }) => {
    const user = authenticate(req);
    const businessId = businessOf(query);
    const orderNo = text(query.get('orderNo'));
    // An in-app notification is deleted by its own receiver only (a customer is no member).
    const own = appNotifications && appNotifications.ownOf(user, params.id, businessId);
    if (own) {
      if (orderNo && own.orderNo !== orderNo) throw new HttpError(404, 'NOTIFICATION_NOT_FOUND', 'Notification not found.');
      appNotifications.remove(own);
      return { data: { id: own.id } };
    }
    requireTask(user, requireMember(user, businessId), 'ORDERS_VIEW');
    const found = all().find((n) => n.id === params.id && n.businessId === businessId);
    if (!found || (orderNo && found.orderNo !== orderNo)) {
      throw new HttpError(404, 'NOTIFICATION_NOT_FOUND', 'Notification not found.');
    }
    store.commit(() => {
      const list = store.state.orderNotifications;
      const index = list.indexOf(found);
      list.splice(index, 1);
      return () => list.splice(index, 0, found);
    });
    const channel = io();
    if (channel) channel.to(`business:${businessId}`).emit('notification.remove', { id: found.id, orderNo: found.orderNo, businessId });
    return { data: { id: found.id } };
  });
}

module.exports = { addOrderNotificationRoutes, addOrderNotification };
