'use strict';
// Suppliers and supplier demands written through the desk: rights per task and role, other
// businesses' data refused, the demand's moves only as allowed, and a demand received by a
// stock-in until it is fulfilled.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const hex = (n) => n.toString(16).padStart(32, '0');

async function withBackend(t) {
  const b = await startBackend({ accessTtlSeconds: 3600 });
  t.after(() => b.close());
  const tokens = {};
  for (const who of ['owner', 'cashier', 'kitchen', 'other']) tokens[who] = (await b.login(who)).tokens.accessToken;
  const as = (who, method, route, body) => b.call(method, route, { token: tokens[who], body });
  return { b, as };
}

const supplier = (extra = {}) => ({ businessId: BIZ, name: 'Green Valley Dairy', contactPersonName: 'Sana', phoneNo: '+923001234567', email: 'sales@gv.example', ...extra });
const demand = (extra = {}) => ({ businessId: BIZ, vendorId: 'ven-001', status: 'draft', source: 'manual', notes: 'Morning delivery', lines: [{ productId: 'prd-001', requestedQty: 4, estimatedUnitCostMinor: 25000 }], ...extra });

test('suppliers are written by the roles holding the supplier tasks, in their own business only', async (t) => {
  const { b, as } = await withBackend(t);
  const rows = [
    { name: 'owner creates', who: 'owner', method: 'POST', route: 'vendors', body: supplier(), status: 200 },
    { name: 'cashier creates (the template gives it)', who: 'cashier', method: 'POST', route: 'vendors', body: supplier({ name: 'Bakers Co' }), status: 200 },
    { name: 'kitchen may not', who: 'kitchen', method: 'POST', route: 'vendors', body: supplier(), status: 403 },
    { name: 'another business', who: 'other', method: 'POST', route: 'vendors', body: supplier(), status: 403 },
    { name: 'no name', who: 'owner', method: 'POST', route: 'vendors', body: supplier({ name: '  ' }), status: 422 },
    { name: 'no phone', who: 'owner', method: 'POST', route: 'vendors', body: supplier({ phoneNo: 'call me' }), status: 422 },
    { name: 'a picture that is no https address', who: 'owner', method: 'POST', route: 'vendors', body: supplier({ imageUrl: 'file:///etc/passwd' }), status: 422 },
    { name: 'read by another business', who: 'other', method: 'GET', route: 'vendors/ven-001', status: 404 },
    { name: 'changed by another business', who: 'other', method: 'PUT', route: 'vendors/ven-001', body: { name: 'Mine' }, status: 404 },
    { name: 'moved to another business', who: 'owner', method: 'PUT', route: 'vendors/ven-001', body: { businessId: 'biz-other-002', name: 'x' }, status: 403 },
    { name: 'kitchen may not delete', who: 'kitchen', method: 'DELETE', route: 'vendors/ven-001', status: 403 },
  ];
  for (const row of rows) {
    const r = await as(row.who, row.method, row.route, row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const mine = b.store.state.vendors.filter((v) => v.businessId === BIZ).map((v) => v.name);
  assert.deepEqual(mine, ['Fresh Farms Supply', 'Green Valley Dairy', 'Bakers Co']);
  const edit = await as('owner', 'PUT', 'vendors/ven-001', { businessId: BIZ, name: 'Fresh Farms', email: '' });
  assert.equal(edit.status, 200);
  assert.equal(edit.body.data.email, '', 'an emptied field is saved empty');
  assert.equal(b.store.state.vendors.find((v) => v.id === 'ven-001').name, 'Fresh Farms');
});

test('a demand is raised, submitted, received by stock-ins and fulfilled; other moves are refused', async (t) => {
  const { b, as } = await withBackend(t);
  const refused = [
    { name: 'kitchen may not raise', who: 'kitchen', body: demand(), status: 403 },
    { name: 'another business', who: 'other', body: demand(), status: 403 },
    { name: 'a supplier of another business', who: 'owner', body: demand({ vendorId: 'ven-none' }), status: 422 },
    { name: 'a product of another business', who: 'owner', body: demand({ lines: [{ productId: 'prd-other-001', requestedQty: 1 }] }), status: 422 },
    { name: 'a fractional quantity', who: 'owner', body: demand({ lines: [{ productId: 'prd-001', requestedQty: 2.5 }] }), status: 422 },
    { name: 'no lines', who: 'owner', body: demand({ lines: [] }), status: 422 },
    { name: 'born fulfilled', who: 'owner', body: demand({ status: 'fulfilled' }), status: 422 },
  ];
  for (const row of refused) {
    const r = await as(row.who, 'POST', 'supplier-demands', row.body);
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  const created = await as('owner', 'POST', 'supplier-demands', demand({ lines: [{ productId: 'prd-001', productName: 'Free Lunch', requestedQty: 4, estimatedUnitCostMinor: 25000 }] }));
  assert.equal(created.status, 200, JSON.stringify(created.body));
  const d = created.body.data;
  assert.match(d.demandNumber, /^SD-\d+$/);
  assert.equal(d.lines[0].productName, 'Classic Beef Burger', 'names come from the catalogue');
  assert.equal(d.lines[0].lineTotalCostMinor, 100000);
  assert.equal(d.totalRequestedQty, 4);

  const moves = [
    { name: 'kitchen may not submit', who: 'kitchen', status: 'submitted', code: 403 },
    { name: 'to fulfilled by hand', who: 'owner', status: 'fulfilled', code: 409 },
    { name: 'submitted', who: 'owner', status: 'submitted', code: 200 },
    { name: 'submitted twice', who: 'owner', status: 'submitted', code: 409 },
    { name: 'cancelled once submitted', who: 'owner', status: 'cancelled', code: 409 },
  ];
  for (const m of moves) {
    const r = await as(m.who, 'PUT', `supplier-demands/${d.id}`, { status: m.status });
    assert.equal(r.status, m.code, `${m.name}: ${JSON.stringify(r.body)}`);
  }
  const receive = (n, qty) => as('owner', 'POST', 'inventory-writes/stock-in', {
    businessId: BIZ,
    historyLines: [{ id: hex(n), productId: 'prd-001', quantity: qty, purchaseUnitCostMinor: 25000, lineTotalCostMinor: 25000 * qty }],
    documentMeta: { supplierId: 'ven-001', supplierDemandId: d.id, supplierDemandNumber: d.demandNumber },
  });
  const stockBefore = b.store.state.products.find((p) => p.id === 'prd-001').stock || 0;
  assert.equal((await receive(901, 1)).status, 200);
  assert.equal(b.store.state.supplierDemands.find((x) => x.id === d.id).status, 'partially_fulfilled');
  assert.equal((await receive(902, 3)).status, 200);
  const closed = b.store.state.supplierDemands.find((x) => x.id === d.id);
  assert.equal(closed.status, 'fulfilled');
  assert.equal(closed.lines[0].fulfilledQty, 4);
  assert.deepEqual(closed.statusLog.map((s) => s.status), ['draft', 'submitted']);
  assert.equal(b.store.state.products.find((p) => p.id === 'prd-001').stock, stockBefore + 4);
  assert.equal((await receive(903, 1)).status, 409, 'a fulfilled demand takes no more stock-ins');

  const draft = (await as('owner', 'POST', 'supplier-demands', demand())).body.data;
  assert.equal((await as('other', 'PUT', `supplier-demands/${draft.id}`, { status: 'cancelled' })).status, 404);
  assert.equal((await as('owner', 'PUT', `supplier-demands/${draft.id}`, { status: 'cancelled' })).status, 200);
  assert.equal((await as('owner', 'PUT', `supplier-demands/${draft.id}`, { status: 'submitted' })).status, 409, 'a cancelled demand stays cancelled');
});

// What was bought from a supplier is offered again although its stock is fine, unticked and at low
// priority, so a demand can be made when nothing runs low; what came from another supplier is not.
test('the restock analysis offers what was bought from the supplier, whatever its stock', async (t) => {
  const { b, as } = await withBackend(t);
  const bought = (id, productId, vendorId, quantity) => ({ id, businessId: BIZ, productId, quantity, eventType: 'stock_purchase', purchaseUnitCostMinor: 4000, lineTotalCostMinor: 4000 * quantity, createdDate: '2026-06-01T10:00:00.000Z', vendorInfo: { id: vendorId, name: 'x' } });
  b.store.state.vendors.push({ ...b.store.state.vendors[0], id: 'ven-other', name: 'Other Supply' });
  b.store.state.inventoryHistory = [bought('h1', 'prd-002', 'ven-001', 12), bought('h2', 'prd-002', 'ven-001', 30), bought('h3', 'prd-003', 'ven-other', 9)];
  const rows = [
    { name: 'bought twice from this supplier, in stock', vendorId: 'ven-001', productId: 'prd-002', expected: { stockStatus: 'IN_STOCK', priorityLabel: 'low', selected: false, suggestedQty: 30, purchaseCount: 2, estimatedUnitCostMinor: 4000 } },
    { name: 'bought from another supplier only', vendorId: 'ven-001', productId: 'prd-003', expected: null },
    { name: 'the other supplier offers its own', vendorId: 'ven-other', productId: 'prd-003', expected: { stockStatus: 'IN_STOCK', priorityLabel: 'low', selected: false, suggestedQty: 9, purchaseCount: 1, estimatedUnitCostMinor: 4000 } },
    { name: 'a dish never bought in is no candidate', vendorId: 'ven-001', productId: 'prd-004', expected: null },
  ];
  for (const row of rows) {
    const r = await as('owner', 'POST', 'supplier-demands/suggestions', { businessId: BIZ, vendorId: row.vendorId });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    const line = r.body.data.suggestions.find((s) => s.productId === row.productId) || null;
    if (!row.expected) { assert.equal(line, null, row.name); continue; }
    assert.ok(line, row.name);
    for (const [key, value] of Object.entries(row.expected)) assert.equal(line[key], value, `${row.name}: ${key}`);
  }
});

test('the restock analysis lists the business\'s low and empty stock for a supplier of its own', async (t) => {
  const { b, as } = await withBackend(t);
  const p = b.store.state.products.find((x) => x.id === 'prd-001');
  p.stock = 2;
  p.lowInventoryAlert = 5;
  const r = await as('owner', 'POST', 'supplier-demands/suggestions', { businessId: BIZ, vendorId: 'ven-001' });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const line = r.body.data.suggestions.find((s) => s.productId === 'prd-001');
  assert.equal(line.stockStatus, 'LOW_STOCK');
  assert.equal(line.suggestedQty, 8);
  assert.equal(r.body.data.analysisSummary.totalCandidates, r.body.data.suggestions.length);
  assert.equal((await as('other', 'POST', 'supplier-demands/suggestions', { businessId: BIZ, vendorId: 'ven-001' })).status, 403);
  assert.equal((await as('owner', 'POST', 'supplier-demands/suggestions', { businessId: BIZ, vendorId: 'ven-nope' })).status, 404);
});
