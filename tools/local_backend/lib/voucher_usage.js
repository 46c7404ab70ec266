'use strict';
// The record of a voucher's use by a placed online order. The customer who placed the order asks
// for it once the order is placed; the server writes one record per order, whatever the number of
// asks (a retry after a lost reply gives back the same record), and only for an order of the
// caller that really carries that code. The use limits themselves are checked from the placed
// orders when an order is taken, so a record that is never asked for cannot let a code be used
// beyond its limit.

const { HttpError, isPlainObject, validationError } = require('./http_util');

const text = (v) => (typeof v === 'string' ? v.trim() : '');

function addVoucherUsageRoutes(router, { store, authenticate }) {
  const usages = () => store.state.promoUsages || (store.state.promoUsages = []);

  router.add('POST', 'promo-codes/usages', async ({ req, body }) => {
    const user = authenticate(req);
    if (!isPlainObject(body)) throw validationError({ body: 'must be an object' });
    const orderId = text(body.orderId);
    const businessId = text(body.businessId);
    const code = text(body.promoCode);
    const errors = {};
    if (!orderId) errors.orderId = 'is required';
    if (!businessId) errors.businessId = 'is required';
    if (!code) errors.promoCode = 'is required';
    if (Object.keys(errors).length) throw validationError(errors);
    const order = (store.state.onlineOrders || []).find((o) => o.id === orderId);
    if (!order || !order.receiverInfo || order.receiverInfo.id !== user.id) {
      throw new HttpError(404, 'NOT_FOUND', 'This order was not found.');
    }
    const cart = isPlainObject(order.cart) ? order.cart : {};
    const carried = isPlainObject(cart.promoCode) ? text(cart.promoCode.code) : '';
    if (!order.senderInfo || order.senderInfo.id !== businessId || cart.discountType !== 'PROMO_CODE' || carried.toLowerCase() !== code.toLowerCase()) {
      throw new HttpError(422, 'VOUCHER_NOT_ON_ORDER', 'This order does not carry this voucher.');
    }
    const earlier = usages().find((u) => u.orderId === orderId);
    if (earlier) return { data: { ...earlier, recorded: false } };
    const record = { orderId, businessId, promoCode: carried, userId: user.id, usedAt: new Date(store.now()).toISOString() };
    store.commit(() => {
      usages().push(record);
      return () => usages().splice(usages().indexOf(record), 1);
    });
    return { data: { ...record, recorded: true } };
  });

  // The caller's own records of one order.
  router.add('GET', 'promo-codes/usages', async ({ req, query }) => {
    const user = authenticate(req);
    const orderId = text(query.get('orderId') || '');
    if (!orderId) throw validationError({ orderId: 'is required' });
    return { data: usages().filter((u) => u.orderId === orderId && u.userId === user.id) };
  });
}

module.exports = { addVoucherUsageRoutes };
