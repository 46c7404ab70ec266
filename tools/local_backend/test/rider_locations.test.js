'use strict';
// The rider's live position per order: written and removed only by the order's own rider while
// delivering it, with checked coordinates and the caller's own id; read by the order's customer
// (position and name only), its rider and the members of its business, and by nobody else.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const RIDER = { id: 'usr-rider-005', name: 'Demo Rider', role: 'DELIVERY_PERSON' };
const OTHER_RIDER = { id: 'usr-owner-001', name: 'Demo Owner', role: 'SUPER_ADMIN' };

function online(id, state, extra = {}) {
  return {
    id, serialNo: 1, orderType: 'ONLINE', deliveryType: 'HOME_DELIVERY', currentState: state,
    senderInfo: { id: BIZ, name: 'Demo Restaurant' }, receiverInfo: { id: 'usr-customer-004', name: 'Demo Customer' },
    createdDate: '2026-06-01T09:00:00.000Z', cart: { cartGrandTotalAmount: 1000 }, statusLogs: [], ...extra,
  };
}

async function withOrders(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'rider', 'customer', 'other', 'cashier']) tokens[who] = (await b.login(who)).tokens.accessToken;
  b.store.state.onlineOrders = [
    online('on-out', 'HOME_DELIVERY', { deliveryPersonInfo: RIDER }),
    online('on-given', 'ASSIGNED_TO_DELIVERY_PERSON', { deliveryPersonInfo: RIDER }),
    online('on-done', 'DELIVERED', { deliveryPersonInfo: RIDER }),
    online('on-theirs', 'HOME_DELIVERY', { deliveryPersonInfo: OTHER_RIDER }),
    online('on-kitchen', 'PREPARING'),
  ];
  const doc = (id) => `collections/rider_live_location/docs/${encodeURIComponent(id)}`;
  const as = (who, method, id, body) => b.call(method, doc(id), { root: true, token: tokens[who], body });
  return { b, as };
}

const position = (orderId, change = {}) => ({
  orderId, riderId: RIDER.id, riderName: 'Demo Rider', latitude: 31.5204, longitude: 74.3587, updatedAt: '2026-06-01T09:10:00.000Z', ...change,
});

test('only the order\'s rider writes its position, while delivering it, with coordinates on the globe', async (t) => {
  const { b, as } = await withOrders(t);
  const rows = [
    { name: 'out for delivery', who: 'rider', id: 'on-out', body: position('on-out'), status: 200 },
    { name: 'assigned, not yet taken out', who: 'rider', id: 'on-given', body: position('on-given'), status: 200 },
    { name: 'after the delivery', who: 'rider', id: 'on-done', body: position('on-done'), status: 409, code: 'ORDER_NOT_IN_DELIVERY' },
    { name: "another rider's order", who: 'rider', id: 'on-theirs', body: position('on-theirs'), status: 403, code: 'ORDER_NOT_ASSIGNED_TO_YOU' },
    { name: 'the owner writes for the rider', who: 'owner', id: 'on-out', body: position('on-out', { riderId: 'usr-owner-001' }), status: 403, code: 'ORDER_NOT_ASSIGNED_TO_YOU' },
    { name: 'the customer plants a position', who: 'customer', id: 'on-out', body: position('on-out'), status: 403, code: 'ORDER_NOT_ASSIGNED_TO_YOU' },
    { name: 'an order that does not exist', who: 'rider', id: 'on-none', body: position('on-none'), status: 404, code: 'ORDER_NOT_FOUND' },
    { name: 'a body naming another order', who: 'rider', id: 'on-out', body: position('on-given'), status: 422 },
    { name: 'another rider id in the body', who: 'rider', id: 'on-out', body: position('on-out', { riderId: 'usr-owner-001' }), status: 422 },
    { name: 'latitude past the pole', who: 'rider', id: 'on-out', body: position('on-out', { latitude: 90.5 }), status: 422 },
    { name: 'longitude past the date line', who: 'rider', id: 'on-out', body: position('on-out', { longitude: -180.01 }), status: 422 },
    { name: 'a latitude as text', who: 'rider', id: 'on-out', body: position('on-out', { latitude: '31.5' }), status: 422 },
    { name: 'no longitude', who: 'rider', id: 'on-out', body: position('on-out', { longitude: undefined }), status: 422 },
    { name: 'a field of its own', who: 'rider', id: 'on-out', body: position('on-out', { currentState: 'DELIVERED' }), status: 422 },
    { name: 'a time that is not one', who: 'rider', id: 'on-out', body: position('on-out', { updatedAt: 'soon' }), status: 422 },
    { name: 'another collection', who: 'rider', id: 'on-out', body: position('on-out'), status: 404, path: 'collections/orders/docs/on-out' },
    { name: 'a second position', who: 'rider', id: 'on-out', body: position('on-out', { latitude: 31.6, riderName: '' }), status: 200 },
  ];
  for (const row of rows) {
    const r = row.path
      ? await b.call('PUT', row.path, { root: true, token: (await b.login(row.who)).tokens.accessToken, body: row.body })
      : await as(row.who, 'PUT', row.id, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, row.name);
  }
  const kept = b.store.state.riderLiveLocations;
  assert.deepEqual(Object.keys(kept).sort(), ['on-given', 'on-out']);
  // The second write replaced the first; an empty name is the rider's own, never blank.
  assert.equal(kept['on-out'].latitude, 31.6);
  assert.equal(kept['on-out'].riderName, 'Demo Rider');
  assert.equal(kept['on-out'].riderId, RIDER.id);
  assert.deepEqual(b.store.state.riderLocationWrites.map((w) => [w.orderId, w.latitude]), [['on-out', 31.5204], ['on-given', 31.5204], ['on-out', 31.6]]);
  assert.ok(!b.store.state.orderChangeLog || b.store.state.orderChangeLog.length === 0, 'a position moves no order');
});

test('the customer, the rider and the business read the position; others are told nothing; only the rider removes it', async (t) => {
  const { b, as } = await withOrders(t);
  assert.equal((await as('rider', 'PUT', 'on-out', position('on-out'))).status, 200);

  const rows = [
    { name: 'the customer', who: 'customer', status: 200, keys: ['latitude', 'longitude', 'riderName', 'updatedAt'] },
    { name: 'the rider', who: 'rider', status: 200, keys: ['orderId', 'riderId', 'riderName', 'latitude', 'longitude', 'updatedAt'] },
    { name: 'the owner', who: 'owner', status: 200, keys: ['orderId', 'riderId', 'riderName', 'latitude', 'longitude', 'updatedAt'] },
    { name: 'another business', who: 'other', status: 404 },
  ];
  for (const row of rows) {
    const r = await as(row.who, 'GET', 'on-out');
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.keys) {
      assert.equal(r.body.exists, true, row.name);
      assert.deepEqual(Object.keys(r.body.data).sort(), [...row.keys].sort(), row.name);
      assert.equal(r.body.data.latitude, 31.5204, row.name);
    }
  }
  const unwritten = await as('customer', 'GET', 'on-given');
  assert.deepEqual([unwritten.status, unwritten.body.exists], [200, false]);

  // Removing: not by the owner or the customer; by the rider, also once delivered.
  for (const who of ['owner', 'customer']) assert.equal((await as(who, 'DELETE', 'on-out')).status, 403, who);
  b.store.state.onlineOrders.find((o) => o.id === 'on-out').currentState = 'DELIVERED';
  const removed = await as('rider', 'DELETE', 'on-out');
  assert.deepEqual([removed.status, removed.body.data.deleted], [200, true]);
  assert.deepEqual([(await as('rider', 'DELETE', 'on-out')).body.data.deleted], [false]);
  assert.equal((await as('customer', 'GET', 'on-out')).body.exists, false);
  // The delivered order takes no new position.
  assert.equal((await as('rider', 'PUT', 'on-out', position('on-out'))).status, 409);
  assert.equal(b.store.state.riderLiveLocations['on-out'], undefined);
});
