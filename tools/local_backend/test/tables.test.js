'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend, demoSale, demoTotals } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

async function withBackend(t, options = {}) {
  const b = await startBackend(options);
  t.after(() => b.close());
  const tokens = {};
  const as = async (user) => (tokens[user] ||= (await b.login(user)).tokens.accessToken);
  const call = async (user, method, route, body) => b.call(method, route, { token: await as(user), body });
  const table = (id) => b.store.state.restaurantTables.find((x) => x.id === id);
  return { b, call, table };
}

// A dine-in sale placed by the cashier at `tableId`; its order id.
async function seatSale(b, call, tableId, guests, key) {
  const body = demoSale((s) => Object.assign(s, { clientOrderId: key, totals: demoTotals(3100), deliveryType: 'IN_STORE', restaurantTableId: tableId, tableGuestCount: guests }));
  const r = await b.call('POST', 'pos/orders', { token: (await b.login('cashier')).tokens.accessToken, body, headers: { 'idempotency-key': key } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  return r.body.data.id;
}

test('tables are created, edited and deleted only by the roles that manage them, in their own business', async (t) => {
  const { b, call, table } = await withBackend(t);
  const made = await call('owner', 'POST', 'restaurant-tables', { businessId: BIZ, tableName: ' Patio 1 ', capacity: 4, tableType: 'OUTDOOR', floorNumber: 2, isActive: true, status: 'OCCUPIED' });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const id = made.body.data.id;
  assert.equal(table(id).tableName, 'Patio 1');
  assert.equal(table(id).status, 'AVAILABLE', 'a new table is free whatever the body says');
  const rows = [
    { name: 'the cashier may not add', user: 'cashier', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: 'X', capacity: 2 }, status: 403 },
    { name: 'another business may not add here', user: 'other', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: 'X', capacity: 2 }, status: 403 },
    { name: 'the same name on the same floor, any case', user: 'owner', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: 'patio 1', capacity: 2, floorNumber: 2 }, status: 409 },
    { name: 'no name', user: 'owner', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: '  ', capacity: 2 }, status: 422 },
    { name: 'no seats', user: 'owner', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: 'Y', capacity: 0 }, status: 422 },
    { name: 'seats as text', user: 'owner', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: 'Y', capacity: '4' }, status: 422 },
    { name: 'a place off the floor', user: 'owner', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: 'Y', capacity: 2, coordinates: { x: -5, y: 0 } }, status: 422 },
    { name: 'a type the screens have no text for', user: 'owner', method: 'POST', route: 'restaurant-tables', body: { businessId: BIZ, tableName: 'Y', capacity: 2, tableType: 'STANDARD' }, status: 422 },
    { name: 'another business edits it', user: 'other', method: 'PUT', route: `restaurant-tables/${id}`, body: { businessId: BIZ, tableName: 'Mine', capacity: 2 }, status: 404 },
    { name: 'the cashier edits it', user: 'cashier', method: 'PUT', route: `restaurant-tables/${id}`, body: { businessId: BIZ, tableName: 'Mine', capacity: 2 }, status: 403 },
    { name: 'another business reads it', user: 'other', method: 'GET', route: `restaurant-tables/${id}`, status: 404 },
    { name: 'another business deletes it', user: 'other', method: 'DELETE', route: `restaurant-tables/${id}`, status: 404 },
    { name: 'the cashier deletes it', user: 'cashier', method: 'DELETE', route: `restaurant-tables/${id}`, status: 403 },
  ];
  for (const row of rows) {
    const r = await call(row.user, row.method, row.route, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(table(id).tableName, 'Patio 1', 'no refused edit changed the table');
  assert.equal((await call('cashier', 'GET', `restaurant-tables/${id}`)).status, 200, 'members read their tables');
  // The same name stands on another floor.
  assert.equal((await call('owner', 'POST', 'restaurant-tables', { businessId: BIZ, tableName: 'Patio 1', capacity: 2, floorNumber: 3 })).status, 200);
  const del = await call('owner', 'DELETE', `restaurant-tables/${id}`);
  assert.equal(del.status, 200);
  assert.equal(table(id), undefined);
});

test('an edit writes the form fields and never the state, the order on the table or a blank number', async (t) => {
  const { b, call, table } = await withBackend(t, { openDays: [BIZ] });
  const order = await seatSale(b, call, 'tbl-04', 2, 'edit-1');
  const r = await call('owner', 'PUT', 'restaurant-tables/tbl-04', { businessId: BIZ, tableName: 'T4 Window', capacity: 6, tableType: 'WINDOW', floorNumber: 1, isActive: true, status: 'AVAILABLE', tableNumber: '', currentPosOrderId: '' });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const t4 = table('tbl-04');
  assert.deepEqual([t4.tableName, t4.capacity, t4.tableType, t4.status, t4.currentPosOrderId, t4.tableNumber], ['T4 Window', 6, 'WINDOW', 'OCCUPIED', order, '4']);
  const refused = await call('owner', 'DELETE', 'restaurant-tables/tbl-04');
  assert.equal(refused.status, 409);
  assert.equal(refused.body.error.code, 'RESTAURANT_TABLE_OCCUPIED');
  assert.ok(table('tbl-04'), 'a table with an open order is kept');
});

test('a merge joins free tables of one floor and a split gives each its seats and state back', async (t) => {
  const { b, call, table } = await withBackend(t, { openDays: [BIZ] });
  await seatSale(b, call, 'tbl-05', 2, 'merge-1');
  b.store.replaceRecord('restaurantTables', table('tbl-03'), { ...table('tbl-03'), status: 'RESERVED' });
  const merge = (user, ids, businessId = BIZ) => call(user, 'POST', 'restaurant-tables/merge', { businessId, tableIds: ids });
  const rows = [
    { name: 'a table with itself', user: 'owner', ids: ['tbl-01', 'tbl-01'], status: 422, code: 'RESTAURANT_TABLE_MERGE_BLOCKED' },
    { name: 'one table', user: 'owner', ids: ['tbl-01'], status: 422, code: 'RESTAURANT_TABLE_MERGE_BLOCKED' },
    { name: 'two floors', user: 'owner', ids: ['tbl-01', 'tbl-06'], status: 409, code: 'RESTAURANT_TABLE_MERGE_FLOOR_MISMATCH' },
    { name: 'an occupied table', user: 'owner', ids: ['tbl-01', 'tbl-05'], status: 409, code: 'RESTAURANT_TABLE_OCCUPIED' },
    { name: 'a reserved table', user: 'owner', ids: ['tbl-01', 'tbl-03'], status: 409, code: 'RESTAURANT_TABLE_MERGE_BLOCKED' },
    { name: 'a table of nobody', user: 'owner', ids: ['tbl-01', 'tbl-zz'], status: 404, code: 'RESTAURANT_TABLE_MERGE_NOT_FOUND' },
    { name: 'the cashier', user: 'cashier', ids: ['tbl-01', 'tbl-02'], status: 403, code: 'FORBIDDEN' },
    { name: 'another business', user: 'other', ids: ['tbl-01', 'tbl-02'], status: 403, code: 'BUSINESS_ACCESS_DENIED' },
  ];
  for (const row of rows) {
    const r = await merge(row.user, row.ids);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    assert.equal(r.body.error.code, row.code, row.name);
  }
  assert.ok(b.store.state.restaurantTables.every((x) => !x.mergedGroupId), 'no refused merge joined anything');

  const ok = await merge('owner', ['tbl-01', 'tbl-02']);
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  const [t1, t2] = [table('tbl-01'), table('tbl-02')];
  assert.equal(t1.isMergePrimary, true);
  assert.deepEqual(t1.mergedMemberIds, ['tbl-01', 'tbl-02']);
  assert.equal(t1.capacity, 4, 'the group seats both tables');
  assert.deepEqual([t2.mergedGroupId, t2.isMergePrimary, t2.status], [t1.mergedGroupId, false, 'MERGED']);
  assert.equal((await merge('owner', ['tbl-02', 'tbl-04'])).body.error.code, 'RESTAURANT_TABLE_ALREADY_MERGED');
  assert.equal((await call('owner', 'DELETE', 'restaurant-tables/tbl-02')).status, 409, 'a member of a group is not deleted');

  const split = (user, body) => call(user, 'POST', 'restaurant-tables/split', { businessId: BIZ, ...body });
  assert.equal((await split('cashier', { tableId: 'tbl-01' })).status, 403);
  assert.equal((await split('owner', { tableId: 'tbl-02' })).status, 404, 'a secondary does not stand for its group');
  assert.equal((await split('owner', { tableId: 'tbl-01', mergedGroupId: 'mg-other' })).status, 404);
  const done = await split('owner', { tableId: 'tbl-01', mergedGroupId: t1.mergedGroupId });
  assert.equal(done.status, 200, JSON.stringify(done.body));
  for (const id of ['tbl-01', 'tbl-02']) {
    const x = table(id);
    assert.deepEqual([x.mergedGroupId, x.isMergePrimary, x.capacity, x.status], ['', false, 2, 'AVAILABLE'], id);
  }
});

test('an occupied merged group is not split', async (t) => {
  const { b, call, table } = await withBackend(t, { openDays: [BIZ] });
  assert.equal((await call('owner', 'POST', 'restaurant-tables/merge', { businessId: BIZ, tableIds: ['tbl-01', 'tbl-02'] })).status, 200);
  await seatSale(b, call, 'tbl-01', 3, 'group-1');
  const r = await call('owner', 'POST', 'restaurant-tables/split', { businessId: BIZ, tableId: 'tbl-01' });
  assert.equal(r.status, 409);
  assert.equal(r.body.error.code, 'RESTAURANT_TABLE_SPLIT_BLOCKED');
  assert.equal(table('tbl-02').mergedGroupId, table('tbl-01').mergedGroupId);
});

test("a dine-in sale moves to a free table: the order names its new table and the old one is free", async (t) => {
  const { b, call, table } = await withBackend(t, { openDays: [BIZ] });
  const order = await seatSale(b, call, 'tbl-04', 3, 'move-1');
  const held = 'hold:H9';
  b.store.replaceRecord('restaurantTables', table('tbl-07'), { ...table('tbl-07'), status: 'OCCUPIED', currentPosOrderId: held });
  const move = (user, body) => call(user, 'POST', 'restaurant-tables/transfer-order', { businessId: BIZ, fromTableId: 'tbl-04', toTableId: 'tbl-05', orderId: order, ...body });
  const rows = [
    { name: 'to itself', body: { toTableId: 'tbl-04' }, status: 422 },
    { name: 'another order', body: { orderId: 'pos-nope' }, status: 409 },
    { name: 'a held order', body: { fromTableId: 'tbl-07', orderId: held }, status: 422 },
    { name: 'to an occupied table', body: { toTableId: 'tbl-07' }, status: 409 },
    { name: 'to a table of nobody', body: { toTableId: 'tbl-zz' }, status: 404 },
    { name: 'more guests than the seats', body: { guestCount: 9 }, status: 422 },
    { name: 'by the cashier', user: 'cashier', body: {}, status: 403 },
    { name: 'by another business', user: 'other', body: {}, status: 403 },
  ];
  for (const row of rows) {
    const r = await move(row.user || 'owner', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(table('tbl-04').currentPosOrderId, order, 'no refused move touched the table');
  const ok = await move('owner', { guestCount: 2 });
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  const placed = b.store.state.posOrders.find((o) => o.id === order);
  assert.equal(placed.restaurantTableId, 'tbl-05');
  assert.deepEqual(placed.tableMoves.map((m) => [m.from, m.to]), [['tbl-04', 'tbl-05']]);
  assert.deepEqual([table('tbl-05').status, table('tbl-05').currentPosOrderId, table('tbl-05').guestCount], ['OCCUPIED', order, 2]);
  assert.deepEqual([table('tbl-04').status, table('tbl-04').currentPosOrderId], ['AVAILABLE', null]);
});

test('a floor layout is saved for the tables of that floor and business only', async (t) => {
  const { call, table } = await withBackend(t);
  const save = (user, floorNumber, tables) => call(user, 'PUT', 'restaurant-tables/layout/bulk', { businessId: BIZ, floorNumber, tables });
  const place = { id: 'tbl-01', coordinates: { x: 300, y: 164.5 }, layout: { width: 160, height: 120, rotation: 0, shape: 'ROUND' } };
  const rows = [
    { name: 'a table of another floor', tables: [place, { id: 'tbl-06', coordinates: { x: 1, y: 1 } }], status: 422 },
    { name: 'past the floor', tables: [{ id: 'tbl-01', coordinates: { x: 2001, y: 0 } }], status: 422 },
    { name: 'no width', tables: [{ id: 'tbl-01', layout: { width: 0, height: 120, shape: 'RECT' } }], status: 422 },
    { name: 'an unknown shape', tables: [{ id: 'tbl-01', layout: { width: 10, height: 10, shape: 'STAR' } }], status: 422 },
    { name: 'a table of nobody', tables: [{ id: 'tbl-zz', coordinates: { x: 1, y: 1 } }], status: 404 },
    { name: 'nothing', tables: [], status: 422 },
    { name: 'by the cashier', user: 'cashier', tables: [place], status: 403 },
  ];
  for (const row of rows) {
    const r = await save(row.user || 'owner', 1, row.tables);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.equal(table('tbl-01').coordinates, undefined, 'a refused save placed nothing');
  const ok = await save('owner', 1, [place, { id: 'tbl-02' }]);
  assert.equal(ok.status, 200, JSON.stringify(ok.body));
  assert.deepEqual(table('tbl-01').coordinates, { x: 300, y: 164.5 });
  assert.deepEqual(table('tbl-01').layout, place.layout);
  assert.equal(table('tbl-02').coordinates, undefined, 'a table sent without a place keeps none');
});

test("a table's QR link is made once, kept, replaced on regenerate, and the old link stops", async (t) => {
  const { b, call } = await withBackend(t);
  const made = await call('owner', 'POST', 'restaurant-tables', { businessId: BIZ, tableName: 'Garden', capacity: 4, floorNumber: 1 });
  const id = made.body.data.id;
  assert.equal((await call('owner', 'GET', `table-qr/tokens/table/${id}`)).body.data, null, 'no link before the first ask');
  const rows = [
    { name: 'the cashier', user: 'cashier', route: 'table-qr/tokens/generate', body: { businessId: BIZ, restaurantTableId: id }, status: 403 },
    { name: 'another business', user: 'other', route: 'table-qr/tokens/generate', body: { businessId: BIZ, restaurantTableId: id }, status: 403 },
    { name: 'another business, its own id', user: 'other', route: 'table-qr/tokens/generate', body: { businessId: 'biz-other-002', restaurantTableId: id }, status: 404 },
    { name: 'another business regenerates', user: 'other', route: `table-qr/tokens/table/${id}/regenerate`, status: 404 },
  ];
  for (const row of rows) {
    const r = await call(row.user, 'POST', row.route, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const first = (await call('owner', 'POST', 'table-qr/tokens/generate', { businessId: BIZ, restaurantTableId: id })).body.data;
  assert.match(first.publicSlug, /^[A-Za-z0-9_-]{16}$/);
  assert.equal(first.qrUrl, `https://order.example.com/t/${first.publicSlug}`);
  assert.equal(first.tableName, 'Garden');
  const again = (await call('owner', 'POST', 'table-qr/tokens/generate', { businessId: BIZ, restaurantTableId: id })).body.data;
  assert.equal(again.publicSlug, first.publicSlug, 'a table keeps one link');
  assert.equal((await call('owner', 'GET', `table-qr/tokens/table/${id}`)).body.data.publicSlug, first.publicSlug);
  assert.equal((await b.call('GET', `public/table-qr/${first.publicSlug}/bootstrap`)).body.data.context.table.id, id);
  const fresh = (await call('owner', 'POST', `table-qr/tokens/table/${id}/regenerate`)).body.data;
  assert.notEqual(fresh.publicSlug, first.publicSlug);
  assert.equal((await b.call('GET', `public/table-qr/${first.publicSlug}/bootstrap`)).status, 404, 'the replaced link stops');
  assert.equal((await b.call('GET', `public/table-qr/${fresh.publicSlug}/bootstrap`)).status, 200);
});

test('split-bill progress is told for the orders of the business only', async (t) => {
  const { b, call } = await withBackend(t, { openDays: [BIZ] });
  const order = await seatSale(b, call, 'tbl-04', 2, 'prog-1');
  const placed = b.store.state.posOrders.find((o) => o.id === order);
  b.store.replaceRecord('posOrders', placed, { ...placed, splitMode: 'equal', splits: [{ id: 's1', status: 'paid' }, { id: 's2', status: 'open' }] });
  const mine = await call('owner', 'POST', 'pos/orders/split-progress', { businessId: BIZ, orderIds: [order, 'pos-nope', ''] });
  assert.equal(mine.status, 200);
  assert.deepEqual(mine.body.data.progress, { [order]: '1/2 paid' });
  assert.equal((await call('other', 'POST', 'pos/orders/split-progress', { businessId: BIZ, orderIds: [order] })).status, 403);
});

test('every demo table is of a type the screens show by its text', async (t) => {
  const { b } = await withBackend(t);
  const known = ['INDOOR', 'OUTDOOR', 'VIP', 'WINDOW'];
  const odd = b.store.state.restaurantTables.filter((x) => !known.includes(x.tableType)).map((x) => `${x.tableName}: ${x.tableType}`);
  assert.deepEqual(odd, []);
});
