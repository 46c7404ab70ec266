'use strict';
// The promo codes' usage documents the till and the carts read before a code is applied: counted
// from the placed orders (online and till, cancelled ones left out), shaped as the gateway's
// documents; a code without a use has none. The staff read any code's, others a public code's
// totals and their own uses only.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const CUSTOMER = 'usr-customer-004';

function online(id, code, { state = 'DELIVERED', receiver = CUSTOMER, at = '2026-06-01T09:00:00.000Z' } = {}) {
  return {
    id, serialNo: 1, orderType: 'ONLINE', currentState: state, createdDate: at,
    senderInfo: { id: BIZ }, receiverInfo: { id: receiver },
    cart: { discountType: 'PROMO_CODE', promoCode: { code }, discount: 100, cartGrandTotalAmount: 1000 },
  };
}

function tillSale(id, code, { status = 'completed', customer = 'cus-ayesha-002', at = '2026-06-02T10:00:00.000Z' } = {}) {
  return {
    id, businessId: BIZ, status, placedAt: at, customer: { id: customer },
    discount: { cartDiscountType: 'PROMO_CODE', promoCodeLabel: code }, totals: { discount: 100, total: 900 },
  };
}

async function withUses(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'customer', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  b.store.state.onlineOrders = [
    online('on-1', 'WELCOME10'),
    online('on-2', 'welcome10', { state: 'CANCELLED' }),
    online('on-3', 'WELCOME10', { receiver: 'usr-someone-else', at: '2026-06-03T08:00:00.000Z' }),
    online('on-4', 'STAFF50'),
  ];
  b.store.state.posOrders = [tillSale('pos-1', 'WELCOME10'), tillSale('pos-2', 'WELCOME10', { status: 'cancelled' })];
  const read = (who, collection, id) =>
    b.call('GET', `collections/${collection}/docs/${encodeURIComponent(id)}`, { root: true, token: who && tokens[who] });
  return { b, read };
}

test("a code's totals count its placed uses and are told to the staff, and of a public code to anyone signed in", async (t) => {
  const { read } = await withUses(t);
  const rows = [
    { name: 'the owner, a public code', who: 'owner', id: `${BIZ}_WELCOME10`, count: 3 },
    { name: 'the cashier, the code as typed in lower case', who: 'cashier', id: `${BIZ}_welcome10`, count: 3 },
    { name: 'a customer, a public code', who: 'customer', id: `${BIZ}_WELCOME10`, count: 3 },
    { name: 'another business owner, a public code', who: 'other', id: `${BIZ}_WELCOME10`, count: 3 },
    { name: 'the owner, a private code', who: 'owner', id: `${BIZ}_STAFF50`, count: 1 },
    { name: 'a customer, a private code', who: 'customer', id: `${BIZ}_STAFF50`, count: null },
    { name: 'another business owner, a private code', who: 'other', id: `${BIZ}_STAFF50`, count: null },
    { name: 'a code never used', who: 'owner', id: `${BIZ}_SAVE200`, count: null },
    { name: 'a code the business does not have', who: 'owner', id: `${BIZ}_NOPE`, count: null },
    { name: 'a business that does not exist', who: 'owner', id: 'biz-none_WELCOME10', count: null },
  ];
  for (const row of rows) {
    const r = await read(row.who, 'promo_code_usages', row.id);
    assert.equal(r.status, 200, row.name);
    if (row.count === null) {
      assert.deepEqual(r.body, { exists: false, data: {} }, row.name);
      continue;
    }
    assert.equal(r.body.exists, true, row.name);
    assert.equal(r.body.data.totalUsageCount, row.count, row.name);
    assert.equal(r.body.data.businessId, BIZ, row.name);
  }
  const latest = await read('owner', 'promo_code_usages', `${BIZ}_WELCOME10`);
  assert.equal(latest.body.data.lastUpdatedAt, '2026-06-03T08:00:00.000Z', 'the time of the last use');
  const anonymous = await read(null, 'promo_code_usages', `${BIZ}_WELCOME10`);
  assert.equal(anonymous.status, 401);
});

test("a customer's uses of a code are told to that customer and to the staff only", async (t) => {
  const { read } = await withUses(t);
  const own = `${BIZ}_WELCOME10_${CUSTOMER}`;
  const rows = [
    { name: 'the customer, their own', who: 'customer', id: own, status: 200, orders: ['on-1'] },
    { name: 'the cashier', who: 'cashier', id: own, status: 200, orders: ['on-1'] },
    { name: "a till customer's, by the owner", who: 'owner', id: `${BIZ}_WELCOME10_cus-ayesha-002`, status: 200, orders: ['pos-1'] },
    { name: "the customer asks for another's", who: 'customer', id: `${BIZ}_WELCOME10_usr-someone-else`, status: 403 },
    { name: 'another business owner', who: 'other', id: own, status: 403 },
    { name: 'the customer, a code never used', who: 'customer', id: `${BIZ}_SAVE200_${CUSTOMER}`, status: 200, orders: null },
    { name: 'the customer, a code the business does not have', who: 'customer', id: `${BIZ}_NOPE_${CUSTOMER}`, status: 403 },
  ];
  for (const row of rows) {
    const r = await read(row.who, 'promo_usage_tracking', row.id);
    assert.equal(r.status, row.status, row.name);
    if (row.status !== 200) continue;
    if (row.orders === null) {
      assert.deepEqual(r.body, { exists: false, data: {} }, row.name);
      continue;
    }
    assert.equal(r.body.exists, true, row.name);
    assert.deepEqual(r.body.data.orderIds, row.orders, row.name);
    assert.equal(r.body.data.usageCount, row.orders.length, row.name);
    assert.equal(r.body.data.promoCode, 'WELCOME10', row.name);
  }
});

test('the usage documents are read only', async (t) => {
  const { b } = await withUses(t);
  const owner = (await b.login('owner')).tokens.accessToken;
  for (const method of ['PUT', 'PATCH', 'DELETE']) {
    const r = await b.call(method, `collections/promo_code_usages/docs/${BIZ}_WELCOME10`, { root: true, token: owner, body: { totalUsageCount: 0 } });
    assert.equal(r.status, 404, method);
  }
});
