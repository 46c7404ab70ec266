'use strict';
// The last step of an order: how it was paid and the records it leaves once delivered.
//   - POST pos/orders/:id/delivered-copy: a separate copy of a delivered point-of-sale order,
//     once per copy id (a repeated request answers with the same copy and changes nothing).
//   - POST batch (under /api/): the documents of a delivered order that has no point-of-sale id
//     (an online order), sent under the business and under the receiver. Only whole order
//     documents of the caller's own business are accepted, and only for an order that exists
//     there. The order's document lands on the online order itself, and only with what the last
//     step decides (how it was paid, receipt images, a guest's amount, the copy flag, a split);
//     its tax and total under a new method are the server's own (online_order_rules.js), and a
//     document whose money differs is refused. A copy of the order is kept as its client wrote it.
//     A split bill carried on a document is checked by order_splits.js.
//   - the payment method of a point-of-sale order's delivery, taken by its status step
//     (deliveredPaymentOf, called from the point-of-sale order's workflow route).
// Every change needs the status right of the caller's role in that business, and a payment
// method that differs from the stored one also the payment method right, both from the task
// table the order routes share. Each accepted change is written to the business's change log
// exactly once.

const { HttpError, isPlainObject, validationError } = require('./http_util');
const { checkOrderSplit, splitChanged } = require('./order_splits');
const { moneyUnderMethod } = require('./online_order_rules');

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

const whole = (v) => (Number.isSafeInteger(v) ? v : 0);
const MAX_RECEIPT_IMAGES = 3;

// Whether a document keeps the order's delivery charge. A cart written before carts had a service
// charge of their own kept its one charge as the delivery charge, and the program reads that as a
// service charge: either reading of the one charge keeps it.
function keepsDelivery(cart, sent) {
  if (!Number.isSafeInteger(sent.deliveryCharges)) return false;
  if (Object.hasOwn(cart, 'serviceChargeAmount')) return sent.deliveryCharges === whole(cart.deliveryCharges);
  return sent.deliveryCharges + whole(sent.serviceChargeAmount) === whole(cart.deliveryCharges);
}

// What the document of a delivered online order changes on the order, after its checks: how it was
// paid (with the tax and total of that method, as the server works them out), the receipt images,
// a guest's amount received, whether a copy was asked for and a split set up on the last step.
// Nothing else of the document is taken: the lines, prices, status and people stay the server's.
// `need(task)` refuses a caller without that task right.
function deliveredFieldsOf(stored, doc, need) {
  if (text(stored.currentState).toUpperCase() !== 'DELIVERED') {
    throw new HttpError(409, 'ORDER_NOT_DELIVERED', 'Only a delivered order takes its delivery documents.');
  }
  const method = text(doc.paymentMethod).toUpperCase();
  const changedMethod = method !== text(stored.paymentMethod).toUpperCase();
  if (changedMethod) {
    need('ORDERS_CHANGE_PAYMENT_METHOD');
    if (!METHODS.has(method)) throw validationError({ paymentMethod: 'must be CASH, CREDIT_CARD or BANK_TRANSFER' });
  }
  const cart = isPlainObject(stored.cart) ? stored.cart : {};
  const sent = isPlainObject(doc.cart) ? doc.cart : {};
  const changed = {};
  for (const k of ['productsTotalAmount', 'discount']) if (sent[k] !== whole(cart[k])) changed[`cart.${k}`] = `must be ${whole(cart[k])}`;
  if (!keepsDelivery(cart, sent)) changed['cart.deliveryCharges'] = `must be ${whole(cart.deliveryCharges)}`;
  if (Object.keys(changed).length) throw validationError(changed, 'The document changes what the order charged.');
  const { tax, total } = moneyUnderMethod(stored, method);
  const wrong = {};
  if (sent.taxCalculatedAmount !== tax) wrong['cart.taxCalculatedAmount'] = `must be ${tax}`;
  if (sent.cartGrandTotalAmount !== total) wrong['cart.cartGrandTotalAmount'] = `must be ${total}`;
  if (Object.keys(wrong).length) throw validationError(wrong, 'The totals do not match the order.');

  const taken = {
    paymentMethod: changedMethod ? method : stored.paymentMethod,
    settlementAmount: total,
    cart: { taxCalculatedAmount: tax, cartGrandTotalAmount: total },
  };
  if (doc.receiptImages !== undefined) {
    const images = Array.isArray(doc.receiptImages) ? doc.receiptImages : null;
    if (!images || images.length > MAX_RECEIPT_IMAGES || !images.every((i) => typeof i === 'string' && text(i))) {
      throw validationError({ receiptImages: `must be at most ${MAX_RECEIPT_IMAGES} image references` });
    }
    taken.receiptImages = images.map(text);
  }
  if (typeof doc.copyEnabledAtPOS === 'boolean') taken.copyEnabledAtPOS = doc.copyEnabledAtPOS;
  if (stored.isGuestOrder === true && doc.guestAmountReceived !== undefined) {
    const received = doc.guestAmountReceived;
    if (!Number.isSafeInteger(received) || received < 0 || received > total) {
      throw validationError({ guestAmountReceived: `must be a whole amount from 0 to ${total}` });
    }
    taken.guestAmountReceived = received;
  }
  checkOrderSplit({ ...doc, cart: { ...sent, cartGrandTotalAmount: total } });
  if (splitChanged(stored, doc)) {
    need('POS_SPLIT_BILL');
    for (const k of ['splitMode', 'splitConfig', 'splitAmounts', 'splitAssignments']) if (doc[k] !== undefined) taken[k] = structuredClone(doc[k]);
    if (typeof doc.paymentType === 'string' && text(doc.paymentType)) taken.paymentType = text(doc.paymentType);
  }
  return taken;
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
  // The online order itself, as the server keeps it.
  const liveOrder = (businessId, id) =>
    (store.state.onlineOrders || []).find((o) => o.id === id && text(o.businessId || (o.senderInfo && o.senderInfo.id)) === businessId) || null;
  // An order a document may name: the live online order first, so that a write is always checked
  // against the truth, else a document written here before (a delivered order's copy).
  const storedOrder = (businessId, id) => liveOrder(businessId, id) || ((store.state.legacyOrders || {})[businessId] || {})[id] || null;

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

  // The documents of a delivered online order, as the client's batch writer sends them.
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
      if (isCopy) {
        if (!storedOrder(businessId, text(op.data.sourceOrderId))) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
        checkOrderSplit(op.data);
        planned.push({ businessId, docId, path, isCopy, doc: { ...op.data, id: docId } });
        continue;
      }
      const live = liveOrder(businessId, docId);
      if (!live) throw new HttpError(404, 'ORDER_NOT_FOUND', 'Order not found.');
      const taken = deliveredFieldsOf(live, op.data, (task) => requireTask(business, user, task));
      planned.push({ businessId, docId, path, isCopy, live, taken });
    }
    // Every operation was checked before the first write: a refused batch writes nothing.
    for (const { businessId, docId, path, isCopy, live, taken, doc } of planned) {
      if (!path.startsWith('businesses/')) continue; // one document per order; the receiver's view reads it
      const current = isCopy ? null : liveOrder(businessId, docId);
      const written = isCopy ? doc : store.replaceRecord('onlineOrders', current, { ...current, ...taken, cart: { ...current.cart, ...taken.cart } });
      // The documents as taken, by id: the refund listing finds a delivered order's copy here.
      const orders = (store.state.legacyOrders || {})[businessId] || {};
      store.putInMap('legacyOrders', businessId, { ...orders, [docId]: structuredClone(written) });
      const changedMethod = !isCopy && text(live.paymentMethod) !== text(written.paymentMethod);
      logOnce(store, businessId, `doc:${docId}:${text(written.currentState)}:${text(written.paymentMethod)}`, {
        kind: isCopy ? 'deliveredCopy' : changedMethod ? 'paymentMethod' : 'orderDocument',
        orderId: docId,
        from: changedMethod ? text(live.paymentMethod) : undefined,
        to: text(written.paymentMethod),
        by: user.id,
      });
    }
    return { data: { written: planned.length } };
  });
}

module.exports = { addDeliveredOrderRoutes, deliveredPaymentOf };
