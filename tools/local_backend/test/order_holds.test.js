'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['cashier', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });
  return { as };
}

const heldOrder = (serialNo, qty) => ({
  serialNo,
  senderInfo: { id: BIZ, name: 'Demo' },
  cart: { totalItemInCart: qty, productsList: [{ id: 'p1', productName: 'Tea', sellingPrice: 250, selectedQuantity: qty }] },
});

test('a held order is kept once per hold id and only for members of its business', async (t) => {
  const { as } = await withBackend(t);
  assert.equal((await as('cashier', 'PUT', 'workflow/order-holds/h-1', heldOrder(31, 1))).status, 200);
  // Holding it again replaces the copy instead of adding one.
  assert.equal((await as('cashier', 'PUT', 'workflow/order-holds/h-1', heldOrder(31, 3))).status, 200);
  const listed = await as('cashier', 'GET', `workflow/order-holds?businessId=${BIZ}`);
  assert.equal(listed.status, 200);
  assert.equal(listed.body.data.holds.length, 1);
  assert.equal(listed.body.data.holds[0].cart.totalItemInCart, 3);
  assert.equal(listed.body.data.holds[0].holdId, 'h-1');
  // The till lists them as the workflow orders of the hold kind, its business named as sender.
  const asHold = await as('cashier', 'GET', `workflow/orders?senderId=${BIZ}&view=summary&orderDataMode=actual&scope=hold`);
  assert.equal(asHold.status, 200, JSON.stringify(asHold.body));
  assert.deepEqual(asHold.body.data.HoldOrders.map((o) => [o.holdId, o.cart.totalItemInCart]), [['h-1', 3]]);
  assert.equal((await as('cashier', 'GET', 'workflow/orders?view=summary&scope=hold')).status, 400);

  const refusals = [
    { name: 'another business lists', route: `workflow/order-holds?businessId=${BIZ}`, method: 'GET' },
    { name: 'another business lists as orders', route: `workflow/orders?senderId=${BIZ}&scope=hold`, method: 'GET' },
    { name: 'another business reads', route: 'workflow/order-holds/h-1', method: 'GET' },
    { name: 'another business deletes', route: 'workflow/order-holds/h-1', method: 'DELETE' },
    { name: 'another business overwrites', route: 'workflow/order-holds/h-1', method: 'PUT', body: heldOrder(31, 9) },
  ];
  for (const row of refusals) {
    const r = await as('other', row.method, row.route, row.body);
    assert.equal(r.status, 403, `${row.name}: ${JSON.stringify(r.body)}`);
  }

  const read = await as('cashier', 'GET', 'workflow/order-holds/h-1');
  assert.equal(read.body.data.HoldOrder.cart.totalItemInCart, 3);
  assert.equal((await as('cashier', 'DELETE', 'workflow/order-holds/h-1')).status, 200);
  assert.equal((await as('cashier', 'GET', 'workflow/order-holds/h-1')).status, 404);
  assert.equal((await as('cashier', 'PUT', 'workflow/order-holds/h-2', { cart: {} })).status, 422, 'an order without its business');
});

test('with test controls, deletions of held copies can be refused and then taken again', async (t) => {
    const b = await startBackend({accessTtlSeconds : 3600, testControls : true});
    t.after(() => b.close());
    const token = (await b.login('cashier')).tokens.accessToken;
    const as = (method, route, body) => b.call(method, route, {token, body});
    assert.equal((await as ('PUT', 'workflow/order-holds/h-1', heldOrder(31, 1))).status, 200);
    const steps = [
        {name : 'refusing', on : true, status : 503, kept : true},
        {name : 'taking again', on : false, status : 200, kept : false},
    ];
    for (const step of steps) {
        assert.equal((await as ('POST', 'test/order-holds/refuse-deletes', {on : step.on})).status, 200, step.name);
        assert.equal((await as ('DELETE', 'workflow/order-holds/h-1')).status, step.status, step.name);
        assert.equal((await as ('GET', 'workflow/order-holds/h-1')).status === 200, step.kept, step.name);
    }
});

test('without test controls there is no switch to refuse deletions', async (t) => {
    const {as} = await withBackend(t);
    assert.equal((await as ('cashier', 'POST', 'test/order-holds/refuse-deletes', {on : true})).status, 404);
});

test('a held dine-in order keeps its table bound to the hold until the till releases it', async (t) => {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const token = (await b.login('cashier')).tokens.accessToken;
  const as = (method, route, body) => b.call(method, route, { token, body });
  const table = (id) => b.store.state.restaurantTables.find((x) => x.id === id);
  const atTable = (tableId, guests) => ({ ...heldOrder(31, 1), deliveryType: 'IN_STORE', restaurantTableId: tableId, tableGuestCount: guests });

  assert.equal((await as('PUT', 'workflow/order-holds/h-1', atTable('tbl-04', 3))).status, 200);
  assert.equal(table('tbl-04').status, 'OCCUPIED');
  assert.equal(table('tbl-04').currentPosOrderId, 'hold:h-1');
  assert.equal(table('tbl-04').guestCount, 3);
  // Held again at the same table: still its own.
  assert.equal((await as('PUT', 'workflow/order-holds/h-1', atTable('tbl-04', 2))).status, 200);
  assert.equal(table('tbl-04').currentPosOrderId, 'hold:h-1');

  const refusals = [
    { name: 'another hold at the taken table', hold: 'h-2', body: atTable('tbl-04', 2), status: 409, code: 'TABLE_IN_USE' },
    { name: 'a table of no business of this one', hold: 'h-2', body: atTable('tbl-99', 2), status: 422, code: 'VALIDATION_ERROR' },
  ];
  for (const row of refusals) {
    const r = await as('PUT', `workflow/order-holds/${row.hold}`, row.body);
    assert.equal(r.status, row.status, row.name);
    assert.equal(r.body.error.code, row.code, row.name);
    assert.equal((await as('GET', `workflow/order-holds/${row.hold}`)).status, 404, `${row.name}: nothing held`);
  }

  // Moved to another table: the old one is free again; held without a table: both are free.
  assert.equal((await as('PUT', 'workflow/order-holds/h-1', atTable('tbl-05', 2))).status, 200);
  assert.equal(table('tbl-04').status, 'AVAILABLE');
  assert.equal(table('tbl-05').currentPosOrderId, 'hold:h-1');
  assert.equal((await as('PUT', 'workflow/order-holds/h-1', heldOrder(31, 1))).status, 200);
  assert.equal(table('tbl-05').status, 'AVAILABLE');

  // Deleting the hold leaves the table to the till's release.
  assert.equal((await as('PUT', 'workflow/order-holds/h-1', atTable('tbl-04', 3))).status, 200);
  assert.equal((await as('DELETE', 'workflow/order-holds/h-1')).status, 200);
  assert.equal(table('tbl-04').currentPosOrderId, 'hold:h-1');
  const released = await as('POST', 'restaurant-tables/tbl-04/release', { orderId: 'hold:h-1' });
  assert.equal(released.status, 200);
  assert.equal(table('tbl-04').status, 'AVAILABLE');
});
