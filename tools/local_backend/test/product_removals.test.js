'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { createProductRemovals } = require('../lib/product_removals');
const { Catalogue } = require('../lib/catalogue');

const BIZ = 'biz-demo-001';
const PIZZA = 'prd-008'; // a general product with three sizes
const route = (productId, businessId = BIZ) => `businesses/${businessId}/products/${productId}/remove-with-data`;

// The demo back end with data kept about the pizza under its own id and each size's key, and the
// same kind of data of another product and of another business, which must stay.
async function withPizzaData() {
  const b = await startBackend();
  const s = b.store.state;
  const line = (id, productId, businessId = BIZ) => ({ id, businessId, productId, quantity: 1 });
  s.wastes = [line('w-1', PIZZA), line('w-2', `${PIZZA}_prd-008-L`), line('w-3', 'prd-001'), line('w-4', `${PIZZA}_prd-008-S`, 'biz-other-002')];
  s.inventoryHistory = [line('h-1', `${PIZZA}_prd-008-S`), line('h-2', `${PIZZA}_prd-008-M`), line('h-3', 'prd-001'), line('h-4', PIZZA)];
  s.reviews = [
    { id: 'r-1', businessId: BIZ, featureType: 'item', itemId: `${PIZZA}_prd-008-M_opt_top-cheese`, rating: 5 },
    { id: 'r-2', businessId: BIZ, featureType: 'item', itemId: 'prd-001', rating: 4 },
    { id: 'r-3', businessId: BIZ, featureType: 'business', itemId: '', rating: 3 },
    { id: 'r-4', businessId: BIZ, featureType: 'item', itemId: PIZZA, rating: 2 },
  ];
  return b;
}

const ids = (list) => (list || []).map((r) => r.id);
const keptOf = (b) => ({
  wastes: ids(b.store.state.wastes), inventoryHistory: ids(b.store.state.inventoryHistory), reviews: ids(b.store.state.reviews),
  pizza: (b.store.state.products || []).some((p) => p.id === PIZZA),
});

test('product removal: the product goes with the data of itself and of every variation, nothing else', async (t) => {
  const b = await withPizzaData();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const clockBefore = b.store.state.catalogueClock || 0;
  const r = await b.call('POST', route(PIZZA), { token: admin });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data, {
    success: true, productId: PIZZA, error: null, message: 'Product deleted successfully', removed: { wastes: 2, inventoryHistory: 3, reviews: 2 },
  });
  assert.deepEqual(keptOf(b), { wastes: ['w-3', 'w-4'], inventoryHistory: ['h-3'], reviews: ['r-2', 'r-3'], pizza: false });
  // The tills hear of it as of any deletion.
  const tomb = (b.store.state.catalogueTombstones || []).find((x) => x.id === PIZZA);
  assert.equal(tomb.businessId, BIZ);
  assert.ok(b.store.state.catalogueClock > clockBefore);
});

test('product removal: who may remove what, and refusals change nothing', async (t) => {
  const b = await withPizzaData();
  t.after(() => b.close());
  const before = structuredClone(b.store.state);
  const rows = [
    { who: null, route: route(PIZZA), status: 401, code: 'AUTH_TOKEN_MISSING' },
    { who: 'cashier', route: route(PIZZA), status: 403, code: 'TASK_NOT_ALLOWED' },
    { who: 'other', route: route(PIZZA), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    // A product is found only under its own business.
    { who: 'sysadmin', route: route(PIZZA, 'biz-other-002'), status: 200, result: { message: 'Product not found', error: 'PRODUCT_NOT_FOUND' } },
    { who: 'sysadmin', route: route('prd-none'), status: 200, result: { message: 'Product not found', error: 'PRODUCT_NOT_FOUND' } },
    { who: 'sysadmin', route: route('a%2Fb'), status: 422, code: 'VALIDATION_ERROR' },
  ];
  for (const row of rows) {
    const token = row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await b.call('POST', row.route, { token });
    const name = `${row.who} ${row.route}`;
    assert.equal(r.status, row.status, `${name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, name);
    else assert.deepEqual(r.body.data, { success: false, ...row.result }, name);
  }
  // Raw materials are not removed here; nor are products of other kinds.
  const ops = createProductRemovals(b.store, new Catalogue(b.store));
  const raw = b.store.state.products.find((p) => p.businessId === BIZ && p.productType === 'RM');
  if (raw) assert.deepEqual(ops.removeProductWithData(raw.id, BIZ), { success: false, message: 'Coming soon', error: 'RAW_MATERIAL_REMOVAL_UNAVAILABLE' });
  assert.equal(ops.removeProductWithData('', BIZ).error, 'INVALID_PRODUCT_ID');
  assert.equal(ops.removeProductWithData(PIZZA, ' ').error, 'INVALID_BUSINESS_ID');
  assert.deepEqual(b.store.state, before);
});

test('product removal: the owner of the business may remove its product', async (t) => {
  const b = await withPizzaData();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const r = await b.call('POST', route(PIZZA), { token: owner });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.equal(r.body.data.success, true);
  assert.equal(keptOf(b).pizza, false);
});

// A failure at each step, or at the save after them: afterwards the product and every record
// kept about it are exactly as they were, and the result is a failure that says where.
test('product removal: a failure at any step leaves the product and all its data as they were', async (t) => {
  for (const step of ['wastes', 'inventoryHistory', 'reviews', 'product', 'save']) {
    const b = await withPizzaData();
    t.after(() => b.close());
    const ops = createProductRemovals(b.store, new Catalogue(b.store), {
      fault: (name) => { if (name === step) throw new Error(`injected at ${name}`); },
    });
    const saveOf = b.store.save.bind(b.store);
    b.store.save = () => { if (step === 'save') throw new Error('injected at save'); saveOf(); };
    const before = structuredClone(b.store.state);
    const result = ops.removeProductWithData(PIZZA, BIZ);
    assert.equal(result.success, false, step);
    assert.equal(result.message, `Error during deletion: injected at ${step}`, step);
    assert.equal(result.removed, undefined, step);
    assert.deepEqual(b.store.state, before, `${step}: nothing removed, nothing reordered`);
  }
});
