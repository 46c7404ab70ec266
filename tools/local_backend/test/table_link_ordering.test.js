'use strict';
// Whether guests order through a table's link: the table's own setting, kept as its manager set
// it, told to the guest's page and held to when an order comes in.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const SLUG = 'demo-table-t1';
const LINES = [{ productId: 'prd-021', qty: 1, sellingPrice: 180, lineTotal: 180, name: 'Mint Margarita' }];

test('a table keeps its ordering setting as set, and its link takes guest orders only while it is on', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const t1 = () => b.store.state.restaurantTables.find((x) => x.id === 'tbl-01');
  const edit = (changes) => b.call('PUT', 'restaurant-tables/tbl-01', {
    token: owner, body: { businessId: BIZ, tableName: 'T1', capacity: 2, tableType: 'INDOOR', floorNumber: 1, isActive: true, ...changes },
  });
  const guestOrders = () => (b.store.state.onlineOrders || []).filter((o) => o.guestSlug === SLUG).length;
  let key = 0;
  const order = () => b.call('POST', `public/table-qr/${SLUG}/orders`, { body: { lines: LINES }, headers: { 'idempotency-key': `guest-${++key}` } });

  // Each row edits T1 (nothing when `changes` is null), then a guest reads the link and orders.
  const rows = [
    { name: 'a table never set takes orders', changes: null, stored: undefined, enabled: true, status: 200 },
    { name: 'switched off', changes: { orderingEnabled: false }, stored: false, enabled: false, status: 403, code: 'TABLE_QR_ORDER_BLOCKED' },
    { name: 'an edit that does not name it keeps it off', changes: { capacity: 4 }, stored: false, enabled: false, status: 403, code: 'TABLE_QR_ORDER_BLOCKED' },
    { name: 'not a flag: refused, still off', changes: { orderingEnabled: 'no' }, editStatus: 422, stored: false, enabled: false, status: 403, code: 'TABLE_QR_ORDER_BLOCKED' },
    { name: 'switched on again', changes: { orderingEnabled: true }, stored: true, enabled: true, status: 200 },
  ];
  for (const row of rows) {
    if (row.changes) {
      const r = await edit(row.changes);
      assert.equal(r.status, row.editStatus || 200, `${row.name}: ${JSON.stringify(r.body)}`);
    }
    assert.equal(t1().orderingEnabled, row.stored, row.name);
    const listed = await b.call('GET', `restaurant-tables?businessId=${BIZ}&limit=100`, { token: owner });
    assert.equal(listed.body.data.restaurantTables.find((x) => x.id === 'tbl-01').orderingEnabled, row.stored, row.name);
    const boot = await b.call('GET', `public/table-qr/${SLUG}/bootstrap`);
    assert.equal(boot.status, 200, row.name);
    assert.equal(boot.body.data.context.orderingEnabled, row.enabled, row.name);
    const before = guestOrders();
    const placed = await order();
    assert.equal(placed.status, row.status, `${row.name}: ${JSON.stringify(placed.body)}`);
    if (row.code) {
      assert.equal(placed.body.error.code, row.code, row.name);
      assert.equal(placed.body.error.message, 'Ordering is not available at this table right now.', row.name);
    }
    assert.equal(guestOrders(), before + (row.status === 200 ? 1 : 0), `${row.name}: what was recorded`);
  }
});

test('a new table is made with its ordering setting as sent, on when not sent', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const rows = [
    { name: 'not sent', body: {}, stored: true },
    { name: 'off', body: { orderingEnabled: false }, stored: false },
    { name: 'on', body: { orderingEnabled: true }, stored: true },
  ];
  for (const [i, row] of rows.entries()) {
    const r = await b.call('POST', 'restaurant-tables', { token: owner, body: { businessId: BIZ, tableName: `Garden ${i}`, capacity: 4, ...row.body } });
    assert.equal(r.status, 200, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.data.orderingEnabled, row.stored, row.name);
    assert.equal(b.store.state.restaurantTables.find((x) => x.id === r.body.data.id).orderingEnabled, row.stored, row.name);
  }
});

test('an order already taken is answered again under its key after the table is switched off', async (t) => {
  const b = await startBackend({ openDays: [BIZ] });
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const send = () => b.call('POST', `public/table-qr/${SLUG}/orders`, { body: { lines: LINES }, headers: { 'idempotency-key': 'cart-1' } });
  const first = await send();
  assert.equal(first.status, 200, JSON.stringify(first.body));
  const off = await b.call('PUT', 'restaurant-tables/tbl-01', { token: owner, body: { businessId: BIZ, tableName: 'T1', capacity: 2, orderingEnabled: false } });
  assert.equal(off.status, 200);
  const again = await send();
  assert.equal(again.status, 200, 'a retry of the taken order learns it was taken');
  assert.equal(again.body.data.orderId, first.body.data.orderId);
  assert.equal(b.store.state.onlineOrders.filter((o) => o.guestSlug === SLUG).length, 1);
});
