'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

// Puts table tbl-02 in use under `binding`, as a held or placed order would have left it.
function occupy(b, binding) {
  const table = b.store.state.restaurantTables.find((t) => t.id === 'tbl-02');
  b.store.replaceRecord('restaurantTables', table, {
    ...table,
    status: 'OCCUPIED',
    currentPosOrderId: binding,
    guestCount: 2,
    occupiedAt: '2026-06-01T09:00:00.000Z',
  });
}

async function withBackend(t) {
  const b = await startBackend();
  t.after(() => b.close());
  const token = async (userId) => (await b.login(userId)).tokens.accessToken;
  const release = async (userId, tableId, body) =>
    b.call('POST', `restaurant-tables/${encodeURIComponent(tableId)}/release`, { token: await token(userId), body });
  return { b, token, release };
}

test('a held table is released only by a seller of its business naming the hold that holds it', async (t) => {
  const { b, release } = await withBackend(t);
  occupy(b, 'hold:H1');
  const rows = [
    { name: 'another business', user: 'other', body: { orderId: 'hold:H1' }, status: 403 },
    { name: 'another hold', user: 'cashier', body: { orderId: 'hold:H2' }, status: 409 },
    { name: 'no binding', user: 'cashier', body: {}, status: 409 },
    { name: 'a bare prefix', user: 'cashier', body: { orderId: 'hold:' }, status: 409 },
    { name: 'an unknown table', user: 'cashier', body: { orderId: 'hold:H1' }, table: 'tbl-99', status: 404 },
  ];
  for (const row of rows) {
    const r = await release(row.user, row.table || 'tbl-02', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(b.store.state.restaurantTables.find((x) => x.id === 'tbl-02').status, 'OCCUPIED', row.name);
  }
  const ok = await release('cashier', 'tbl-02', { orderId: ' hold:H1 ' });
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  assert.equal(ok.body.data.status, 'AVAILABLE');
  assert.equal(ok.body.data.currentPosOrderId, null);
  assert.equal(ok.body.data.guestCount, 0);
  // Releasing a free table again changes nothing.
  const again = await release('cashier', 'tbl-02', { orderId: 'hold:H1' });
  assert.equal(again.status, 200);
  assert.equal(again.body.data.status, 'AVAILABLE');
});

test("a placed order's table is not freed by the release call", async (t) => {
  const { b, release } = await withBackend(t);
  occupy(b, 'pos-order-7');
  const r = await release('owner', 'tbl-02', { orderId: 'pos-order-7' });
  assert.equal(r.status, 409);
  assert.equal(r.body.error.code, 'TABLE_RELEASE_REFUSED');
  assert.equal(b.store.state.restaurantTables.find((x) => x.id === 'tbl-02').currentPosOrderId, 'pos-order-7');
});

test('loyalty settings, wallet and context: members only, customers of the business only', async (t) => {
  const { b, token } = await withBackend(t);
  const cashier = await token('cashier');
  const other = await token('other');
  const get = (route, who = cashier) => b.call('GET', route, { token: who });

  const settings = await get(`loyalty/settings/business/${BIZ}`);
  assert.equal(settings.status, 200);
  assert.equal(settings.body.data.businessId, BIZ);
  assert.equal(settings.body.data.enabled, true);

  const wallet = await get(`loyalty/wallet?businessId=${BIZ}&customerId=cus-ayesha-002`);
  assert.equal(wallet.status, 200);
  assert.equal(wallet.body.data.available, 1250);

  const context = await get(`loyalty/context?businessId=${BIZ}&customerId=cus-walkin-001`);
  assert.equal(context.status, 200);
  assert.equal(context.body.data.settings.redeemRate.minPointsToRedeem, 50);
  assert.equal(context.body.data.wallet.available, 0, 'a customer without points has an empty wallet');

  const refusals = [
    { name: 'settings of another business', route: `loyalty/settings/business/${BIZ}`, who: other, status: 403 },
    { name: 'wallet of another business', route: `loyalty/wallet?businessId=${BIZ}&customerId=cus-ayesha-002`, who: other, status: 403 },
    { name: "another business's customer", route: `loyalty/wallet?businessId=${BIZ}&customerId=cus-other-003`, status: 404 },
    { name: 'no customer', route: `loyalty/context?businessId=${BIZ}`, status: 400 },
    { name: 'no business', route: 'loyalty/wallet?customerId=cus-ayesha-002', status: 400 },
    { name: 'no token', route: `loyalty/settings/business/${BIZ}`, who: null, status: 401 },
  ];
  for (const row of refusals) {
    const r = await get(row.route, row.who === undefined ? cashier : row.who);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.ok(r.body.error && r.body.error.code, row.name);
  }

  // A business with no loyalty settings of its own reads the program as off.
  const express = await get('loyalty/settings/business/biz-demo-002', await token('owner'));
  assert.equal(express.status, 200);
  assert.equal(express.body.data.enabled, false);
});
