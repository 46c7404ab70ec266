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

// The rider report's one request: "scope=delivery" with the business as "senderId", unpaged. Each
// caller gets only what their rights give: a rider their own deliveries, the owner any rider's;
// the period bounds it; someone else's business or rider is refused.
test("the rider report's delivery listing answers only the caller's rider and business, unpaged", async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const rider = (await b.login('rider')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const outsider = (await b.login('other')).tokens.accessToken;
  const late = { ...delivery('on-16', BIZ, 'DELIVERED', RIDER, 700), createdDate: '2026-06-03T09:00:00.000Z' };
  const created = { ...delivery('on-17', BIZ, 'PENDING', null, 900), createdBy: RIDER.id };
  const many = Array.from({ length: 25 }, (_, i) => delivery(`on-${100 + i}`, BIZ, 'DELIVERED', RIDER, 100));
  b.store.state.onlineOrders = [
    delivery('on-11', BIZ, 'DELIVERED', RIDER, 1600),
    delivery('on-12', BIZ, 'HOME_DELIVERY', RIDER, 2000),
    delivery('on-13', BIZ, 'DELIVERED', SECOND_RIDER, 3000),
    delivery('on-14', OTHER_BIZ, 'DELIVERED', RIDER, 4000),
    late, created, ...many,
  ];
  const day = 'startDate=2026-06-01T00:00:00.000Z&endDate=2026-06-01T23:59:59.999Z';
  const own = Array.from({ length: 25 }, (_, i) => `on-${124 - i}`).concat(['on-12', 'on-11']);
  const rows = [
    { name: 'the rider, own deliveries of the day, more than a page', token: rider, query: `senderId=${BIZ}&deliveryPersonId=${RIDER.id}&${day}`, status: 200, ids: own },
    { name: 'the owner names the second rider', token: owner, query: `senderId=${BIZ}&deliveryPersonId=${SECOND_RIDER.id}&${day}`, status: 200, ids: ['on-13'] },
    { name: 'a wider period takes the later delivery too', token: owner, query: `senderId=${BIZ}&deliveryPersonId=${RIDER.id}&startDate=2026-06-01T00:00:00.000Z&endDate=2026-06-03T23:59:59.999Z`, status: 200, count: 28, has: ['on-16', 'on-11', 'on-124'], lacks: ['on-17', 'on-13'] },
    { name: 'the rider names another rider', token: rider, query: `senderId=${BIZ}&deliveryPersonId=${SECOND_RIDER.id}&${day}`, status: 403 },
    { name: 'a cashier names the rider', token: cashier, query: `senderId=${BIZ}&deliveryPersonId=${RIDER.id}&${day}`, status: 403 },
    { name: 'another business', token: rider, query: `senderId=${OTHER_BIZ}&deliveryPersonId=${RIDER.id}&${day}`, status: 403 },
    { name: 'an outsider names the business', token: outsider, query: `senderId=${BIZ}&deliveryPersonId=${RIDER.id}&${day}`, status: 403 },
    { name: 'no rider named', token: owner, query: `senderId=${BIZ}&${day}`, status: 400 },
    { name: 'no business named', token: rider, query: `deliveryPersonId=${RIDER.id}&${day}`, status: 400 },
    { name: 'a period that is no date', token: rider, query: `senderId=${BIZ}&deliveryPersonId=${RIDER.id}&startDate=yesterday`, status: 422 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `workflow/orders?${row.query}&scope=delivery&view=summary&orderDataMode=actual`, { token: row.token });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status !== 200) continue;
    const ids = r.body.data.Orders.map((o) => o.id);
    if (row.ids) assert.deepEqual(ids, row.ids, row.name);
    if (row.count !== undefined) {
      // The first day's 27 and on-16 two days later.
      assert.equal(ids.length, row.count, row.name);
      for (const id of row.has) assert.ok(ids.includes(id), `${row.name}: ${id}`);
      for (const id of row.lacks) assert.ok(!ids.includes(id), `${row.name}: ${id}`);
    }
    assert.equal(r.body.meta.pagination.hasNext, false, row.name);
  }
});
