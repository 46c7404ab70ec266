'use strict';
// What a rider's earnings are worked out from: the orders their business gave them, never
// another rider's or another business's, whatever the query names.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const OTHER_BIZ = 'biz-other-002';
const RIDER = { id: 'usr-rider-005', name: 'Demo Rider', role: 'DELIVERY_PERSON' };
const SECOND_RIDER = { id: 'usr-rider-999', name: 'Another Rider', role: 'DELIVERY_PERSON' };

function delivery(id, business, state, rider, grand) {
  return {
    id, serialNo: Number(id.replace(/\D/g, '')) || 1, orderType: 'ONLINE', deliveryType: 'HOME_DELIVERY', currentState: state,
    orderDataMode: 'actual', senderInfo: { id: business }, deliveryPersonInfo: rider, createdDate: '2026-06-01T09:00:00.000Z',
    cart: { productsTotalAmount: grand - 150, deliveryCharges: 150, serviceChargeAmount: 0, cartGrandTotalAmount: grand }, statusLogs: [],
  };
}

test("a rider's listing holds only the orders given to them in their business", async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const token = (await b.login('rider')).tokens.accessToken;
  b.store.state.onlineOrders = [
    delivery('on-11', BIZ, 'DELIVERED', RIDER, 1600),
    delivery('on-12', BIZ, 'HOME_DELIVERY', RIDER, 2000),
    delivery('on-13', BIZ, 'DELIVERED', SECOND_RIDER, 3000),
    delivery('on-14', OTHER_BIZ, 'DELIVERED', RIDER, 4000),
    delivery('on-15', BIZ, 'DELIVERED', null, 5000),
  ];
  const rows = [
    { name: 'own query', query: `businessId=${BIZ}&deliveryPersonId=${RIDER.id}`, status: 200, ids: ['on-12', 'on-11'] },
    { name: 'another rider named', query: `businessId=${BIZ}&deliveryPersonId=${SECOND_RIDER.id}`, status: 200, ids: ['on-12', 'on-11'] },
    { name: 'nobody named', query: `businessId=${BIZ}`, status: 200, ids: ['on-12', 'on-11'] },
    { name: 'another business', query: `businessId=${OTHER_BIZ}&deliveryPersonId=${RIDER.id}`, status: 403, ids: null },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `workflow/orders?${row.query}`, { token });
    assert.equal(r.status, row.status, row.name);
    if (row.ids) {
      assert.deepEqual(r.body.data.Orders.map((o) => o.id), row.ids, row.name);
      // The money comes back as it was recorded.
      assert.deepEqual(r.body.data.Orders.map((o) => o.cart.cartGrandTotalAmount), [2000, 1600], row.name);
    }
  }
});
