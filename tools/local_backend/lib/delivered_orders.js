'use strict';
// The last step of an order: how it was paid and the records it leaves once delivered.
//   - POST pos/orders/:id/delivered-copy: a separate copy of a delivered point-of-sale order,
//     once per copy id (a repeated request answers with the same copy and changes nothing).
//   - POST batch (under /api/): the documents of a delivered order that has no point-of-sale id,
//     written under the business and under the receiver. Only whole order documents of the
//     caller's own business are accepted, and only for an order that exists there.
//     A split bill carried on a document is checked by order_splits.js.
//   - the payment method of a point-of-sale order's delivery, taken by its status step
//     (deliveredPaymentOf, called from the point-of-sale order's workflow route).
// Every change needs the status right of the caller's role in that business, and a payment
// method that differs from the stored one also the payment method right, both from the task
// table the order routes share. Each accepted change is written to the business's change log
// exactly once.

const { HttpError, isPlainObject } = require('./http_util');
const { checkOrderSplit, splitChanged } = require('./order_splits');

const text = (v) => (typeof v === 'string' ? v.trim() : '');

const METHODS = new Set(['CASH', 'CREDIT_CARD', 'BANK_TRANSFER']);

// The payment of a point-of-sale order's move to "DELIVERED" when it names another method than
// the stored one: {next, from, to}, after the payment method right was checked; null otherwise.
function deliveredPaymentOf(order, body, status, requireTask) {
  if (status !== 'DELIVERED' || !isPlainObject(body.payment)) return null;
  const to = text(body.payment.method).toUpperCase();
  const from = isPlainObject(order.payment) ? text(order.payment.method) : '';
  if (!to || to === from) return null;
  if (!METHODS.has(to)) throw new HttpError(422, 'VALIDATION_ERROR', 'Unknown payment method.', { 'payment.method': to });
  requireTask('ORDERS_CHANGE_PAYMENT_METHOD');
  return { next: { ...(isPlainObject(order.payment) ? order.payment : {}), method: to }, from, to };
}

// Appends one entry to the business's change log unless an entry with the same key exists.
function logOnce(store, businessId, key, entry) {
  const log = (store.state.changeLog || {})[businessId] || [];
  if (log.some((e) => e.key === key)) return false;
  store.putInMap('changeLog', businessId, [...log, { key, at: new Date(store.now()).toISOString(), ...entry }]);
  return true;
}

function addDeliveredOrderRoutes(router, rootRouter, { store, authenticate, requireMember, requireTask: check, menuImport }) {
  const requireTask = (business, user, task) => check(user, business, task);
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
    if (menuImport && menuImport.isProductBatch(body)) return menuImport.run({ req, body });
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
      checkOrderSplit(op.data);
      if (!isCopy && splitChanged(stored, op.data)) requireTask(business, user, 'POS_SPLIT_BILL');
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

module.exports = { addDeliveredOrderRoutes, deliveredPaymentOf };
