'use strict';
// The last step of an order: how it was paid and the records it leaves once delivered.
//   - POST pos/orders/:id/delivered-copy: a separate copy of a delivered point-of-sale order,
//     once per copy id (a repeated request answers with the same copy and changes nothing).
//   - POST batch (under /api/): the documents of a delivered order that has no point-of-sale id,
//     written under the business and under the receiver. Only whole order documents of the
//     caller's own business are accepted, and only for an order that exists there.
// Every change needs the status right of the caller's role in that business; a payment method
// that differs from the stored one also needs the payment method right. A business may narrow
// a right to fewer roles ("taskPermissions": task -> roles); without that the defaults below
// hold. Each accepted change is written to the business's change log exactly once.

const { HttpError, isPlainObject } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');

const DEFAULT_TASK_ROLES = {
  ORDERS_CHANGE_STATUS: ['OWNER', 'SUPER_ADMIN', 'ADMIN', 'STORE_MANAGER', 'ASSISTANT_STORE_MANAGER', 'SALES_MANAGER', 'CASHIER',
    'ORDER_TAKER', 'ORDER_PREPARATION', 'ORDER_PACKAGING', 'DELIVERY_PERSON'],
  ORDERS_CHANGE_PAYMENT_METHOD: ['OWNER', 'SUPER_ADMIN', 'ADMIN', 'STORE_MANAGER', 'ASSISTANT_STORE_MANAGER', 'CASHIER'],
};

const REFUSALS = {
  ORDERS_CHANGE_STATUS: 'Your role may not change the status of orders.',
  ORDERS_CHANGE_PAYMENT_METHOD: 'Your role may not change the payment method of orders.',
};

// May `user` perform `task` in `business`.
function mayPerform(business, user, task) {
  const role = String(user.role || '').toUpperCase();
  const own = business && isPlainObject(business.taskPermissions) ? business.taskPermissions[task] : undefined;
  const roles = Array.isArray(own) ? own : DEFAULT_TASK_ROLES[task] || [];
  return roles.map((r) => String(r).toUpperCase()).includes(role);
}

function requireTask(business, user, task) {
  if (!mayPerform(business, user, task)) throw new HttpError(403, 'FORBIDDEN', REFUSALS[task] || 'Operation not allowed');
}

// The payment part of a status change to "DELIVERED" of a point-of-sale order: refused unless
// the caller may change the method when it differs from the stored one.
function checkDeliveredPayment(business, user, order, payment) {
  const wanted = isPlainObject(payment) ? text(payment.method) : '';
  const stored = isPlainObject(order.payment) ? text(order.payment.method) : '';
  if (wanted && wanted !== stored) requireTask(business, user, 'ORDERS_CHANGE_PAYMENT_METHOD');
}

// Appends one entry to the business's change log unless an entry with the same key exists.
function logOnce(store, businessId, key, entry) {
  const log = (store.state.changeLog || {})[businessId] || [];
  if (log.some((e) => e.key === key)) return false;
  store.putInMap('changeLog', businessId, [...log, { key, at: new Date(store.now()).toISOString(), ...entry }]);
  return true;
}

function addDeliveredOrderRoutes(router, rootRouter, { store, authenticate, requireMember }) {
  const posOrders = () => store.state.posOrders || [];
  // An order of the workflow listing (the online orders), as last written here or as listed.
  const legacyOrder = (businessId, id) =>
    ((store.state.legacyOrders || {})[businessId] || {})[id] ||
    (store.state.onlineOrders || []).find((o) => o.id === id && text(o.businessId || (o.senderInfo && o.senderInfo.id)) === businessId) ||
    null;

  router.add('POST', 'pos/orders/:id/delivered-copy', async ({ req, params, body }) => {
    const user = authenticate(req);
    const businessId = text(body && body.businessId);
    const copyDocId = text(body && body.copyDocId);
    if (!copyDocId) throw new HttpError(422, 'VALIDATION_ERROR', 'Copy id is required.', { copyDocId: 'required' });
    const business = requireMember(user, businessId);
    requireTask(business, user, 'ORDERS_CHANGE_STATUS');
    const order = posOrders().find((o) => o.id === params.id && o.businessId === businessId);
    if (!order) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
    if (text(order.workflowState).toUpperCase() !== 'DELIVERED') {
      throw new HttpError(409, 'ORDER_NOT_DELIVERED', 'Only a delivered order can be copied.');
    }
    const copies = (store.state.deliveredCopies || {})[businessId] || {};
    if (copies[copyDocId]) {
      if (copies[copyDocId].sourceOrderId !== order.id) throw new HttpError(409, 'COPY_ID_TAKEN', 'This copy id belongs to another order.');
      return { data: copies[copyDocId] };
    }
    const { fingerprint, ...shown } = order;
    const copy = { ...shown, id: copyDocId, sourceOrderId: order.id, isCopyOrder: true, orderDataMode: 'copy', copiedBy: user.id };
    store.putInMap('deliveredCopies', businessId, { ...copies, [copyDocId]: copy });
    logOnce(store, businessId, `copy:${copyDocId}`, { kind: 'deliveredCopy', orderId: order.id, copyDocId, by: user.id });
    return { data: copy };
  });

  // The legacy order documents, as the client's batch writer sends them.
  rootRouter.add('POST', 'batch', async ({ req, body }) => {
    const user = authenticate(req);
    const operations = isPlainObject(body) && Array.isArray(body.operations) ? body.operations : null;
    if (!operations || operations.length === 0) {
      throw new HttpError(422, 'VALIDATION_ERROR', 'operations must be a non-empty list.', { operations: 'required' });
    }
    const planned = [];
    for (const op of operations) {
      if (!isPlainObject(op) || op.type !== 'set' || !isPlainObject(op.data)) {
        throw new HttpError(422, 'VALIDATION_ERROR', 'Only whole order documents may be written here.');
      }
      const path = text(op.collectionPath || op.collection);
      const docId = text(op.docId || op.documentId);
      const match = /^(businesses|receivers)\/([^/]+)\/orders$/.exec(path);
      if (!match || !docId) throw new HttpError(422, 'VALIDATION_ERROR', 'Unknown collection.', { collection: path });
      const businessId = text(op.data.senderInfo && op.data.senderInfo.id);
      if (match[1] === 'businesses' && match[2] !== businessId) {
        throw new HttpError(422, 'VALIDATION_ERROR', 'The document belongs to another business.');
      }
      const business = requireMember(user, businessId);
      requireTask(business, user, 'ORDERS_CHANGE_STATUS');
      const isCopy = op.data.isCopyOrder === true;
      const stored = legacyOrder(businessId, isCopy ? text(op.data.sourceOrderId) : docId);
      if (!stored) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
      if (!isCopy && text(op.data.paymentMethod) !== text(stored.paymentMethod)) {
        requireTask(business, user, 'ORDERS_CHANGE_PAYMENT_METHOD');
      }
      planned.push({ businessId, docId, data: op.data, isCopy, path });
    }
    // Every operation was checked before the first write: a refused batch writes nothing.
    for (const { businessId, docId, data, isCopy, path } of planned) {
      if (!path.startsWith('businesses/')) continue; // one document per order; the receiver's view reads it
      const orders = (store.state.legacyOrders || {})[businessId] || {};
      const before = legacyOrder(businessId, docId);
      store.putInMap('legacyOrders', businessId, { ...orders, [docId]: { ...data, id: docId } });
      const changedMethod = before && text(before.paymentMethod) !== text(data.paymentMethod);
      logOnce(store, businessId, `doc:${docId}:${text(data.currentState)}:${text(data.paymentMethod)}`, {
        kind: isCopy ? 'deliveredCopy' : changedMethod ? 'paymentMethod' : 'orderDocument',
        orderId: docId,
        from: changedMethod ? text(before.paymentMethod) : undefined,
        to: text(data.paymentMethod),
        by: user.id,
      });
    }
    return { data: { written: planned.length } };
  });
}

module.exports = { addDeliveredOrderRoutes, checkDeliveredPayment, mayPerform, DEFAULT_TASK_ROLES };
