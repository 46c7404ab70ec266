'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');
const { createProductRemovals, keysOf } = require('../lib/product_removals');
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

// The pizza is sold by its sizes, so its data is kept under the sizes' keys; records under its bare
// id are not its data and stay, as do those of other products and of other businesses.
test('product removal: the product goes with the data of every variation, nothing else', async (t) => {
  const b = await withPizzaData();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const clockBefore = b.store.state.catalogueClock || 0;
  const r = await b.call('POST', route(PIZZA), { token: admin });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data, {
    success: true, productId: PIZZA, error: null, message: 'Product deleted successfully', removed: { wastes: 1, inventoryHistory: 2, reviews: 1 },
  });
  assert.deepEqual(keptOf(b), { wastes: ['w-1', 'w-3', 'w-4'], inventoryHistory: ['h-3', 'h-4'], reviews: ['r-2', 'r-3', 'r-4'], pizza: false });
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

test('product removal: the keys a product\'s data is kept under', () => {
  const v = (...ids) => ({ combinedVariants: ids.map((id) => ({ id, combinedTitle: `Size ${id}` })) });
  const rows = [
    { product: { id: 'p', productType: 'G', variations: v('a', 'b') }, keys: ['p_a', 'p_b'] },
    { product: { id: 'p', productType: 'G', variations: v() }, keys: ['p'] },
    { product: { id: 'p', productType: 'G' }, keys: ['p'] },
    { product: { id: 'p', productType: 'CP', variations: v('x', 'y') }, keys: ['p_x', 'p_y'] },
    { product: { id: 'p', productType: 'CP', variations: v() }, keys: ['p'] },
    // A variation without an id names no key; when none has one the product's id is used.
    { product: { id: 'p', productType: 'G', variations: v('', 'a') }, keys: ['p_a'] },
    { product: { id: 'p', productType: 'G', variations: v('') }, keys: ['p'] },
  ];
  for (const row of rows) assert.deepEqual(keysOf(row.product), row.keys, JSON.stringify(row.product));
});

// The caller's list still shows a product that was removed meanwhile: its data, named by the
// variations the list had, is still removed, and the removal is a success. The variations named
// are only trusted for a product this business had.
test('product removal: a product already gone still loses its data', async (t) => {
  const b = await withPizzaData();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  b.store.state.products = b.store.state.products.filter((p) => p.id !== PIZZA);
  b.store.state.catalogueTombstones = [...(b.store.state.catalogueTombstones || []), { id: PIZZA, businessId: BIZ, stamp: 1 }];
  const tombsBefore = structuredClone(b.store.state.catalogueTombstones);
  const r = await b.call('POST', route(PIZZA), { token: admin, body: { variationIds: ['prd-008-S', 'prd-008-M', 'prd-008-L'] } });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data, {
    success: true, productId: PIZZA, error: null, message: 'Product deleted successfully', removed: { wastes: 1, inventoryHistory: 2, reviews: 1 },
  });
  assert.deepEqual(keptOf(b), { wastes: ['w-1', 'w-3', 'w-4'], inventoryHistory: ['h-3', 'h-4'], reviews: ['r-2', 'r-3', 'r-4'], pizza: false });
  assert.deepEqual(b.store.state.catalogueTombstones, tombsBefore, 'no second deletion is announced');

  // Without variations named, the data under the product's own id goes.
  const plain = await b.call('POST', route(PIZZA), { token: admin });
  assert.deepEqual(plain.body.data.removed, { wastes: 1, inventoryHistory: 1, reviews: 1 });
  assert.deepEqual(keptOf(b), { wastes: ['w-3', 'w-4'], inventoryHistory: ['h-3'], reviews: ['r-2', 'r-3'], pizza: false });

  // Named variations that are not ids are refused; a product never of this business is not found.
  const before = structuredClone(b.store.state);
  for (const body of [{ variationIds: 'prd-008-S' }, { variationIds: [3] }, { variationIds: ['a/b'] }]) {
    const bad = await b.call('POST', route(PIZZA), { token: admin, body });
    assert.equal(bad.status, 422, JSON.stringify(body));
  }
  const never = await b.call('POST', route(PIZZA, 'biz-other-002'), { token: admin, body: { variationIds: ['prd-008-S'] } });
  assert.deepEqual(never.body.data, { success: false, message: 'Product not found', error: 'PRODUCT_NOT_FOUND' });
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

// ---- every product of a business ----

const ALL_ROUTE = (businessId = BIZ) => `businesses/${businessId}/products/remove-all-with-data`;
const FLOUR = 'prd-rm-flour';
const OTHERS = 'prd-other-1';

// The pizza's data as above, and beside it a raw material of the business and a product of
// another business, each with a waste, a ledger line and a review, which must all stay.
async function withBusinessData() {
  const b = await withPizzaData();
  const s = b.store.state;
  s.products.push(
    { id: FLOUR, productName: 'Flour', businessId: BIZ, productType: 'RM', status: '01', variations: { combinedVariants: [] } },
    { id: OTHERS, productName: 'Other Burger', businessId: 'biz-other-002', productType: 'G', status: '01', variations: { combinedVariants: [] } },
  );
  s.wastes.push({ id: 'w-rm', businessId: BIZ, productId: FLOUR, quantity: 1 }, { id: 'w-o', businessId: 'biz-other-002', productId: OTHERS, quantity: 1 });
  s.inventoryHistory.push({ id: 'h-rm', businessId: BIZ, productId: FLOUR, quantity: 1 }, { id: 'h-o', businessId: 'biz-other-002', productId: OTHERS, quantity: 1 });
  s.reviews.push({ id: 'r-o', businessId: 'biz-other-002', featureType: 'item', itemId: OTHERS, rating: 5 });
  return b;
}
const productsOf = (b, businessId) => b.store.state.products.filter((p) => p.businessId === businessId).map((p) => p.id);

test('removal of all products: general and composite products go with their data; raw materials and other businesses stay', async (t) => {
  const b = await withBusinessData();
  t.after(() => b.close());
  const removable = b.store.state.products.filter((p) => p.businessId === BIZ && ['G', 'CP'].includes(p.productType)).map((p) => p.id);
  assert.ok(removable.length > 1 && removable.includes(PIZZA));
  const otherBefore = structuredClone(b.store.state.products.filter((p) => p.businessId !== BIZ));
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const r = await b.call('POST', ALL_ROUTE(), { token: admin });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  assert.deepEqual(r.body.data, {
    success: true, businessId: BIZ, error: null, message: 'All products deleted successfully',
    deletedCount: removable.length, keptRawMaterialCount: 1,
    // The burger's waste, ledger line and review (prd-001) go too: it is a product of the business.
    removed: { wastes: 2, inventoryHistory: 3, reviews: 2 },
  });
  assert.deepEqual(productsOf(b, BIZ), [FLOUR]);
  assert.deepEqual(b.store.state.products.filter((p) => p.businessId !== BIZ), otherBefore);
  assert.deepEqual(keptOf(b), {
    wastes: ['w-1', 'w-4', 'w-rm', 'w-o'], inventoryHistory: ['h-4', 'h-rm', 'h-o'], reviews: ['r-3', 'r-4', 'r-o'], pizza: false,
  });
  // The tills hear of each deletion.
  const tombs = new Set((b.store.state.catalogueTombstones || []).filter((x) => x.businessId === BIZ).map((x) => x.id));
  assert.deepEqual(removable.filter((id) => !tombs.has(id)), []);
});

test('removal of all products: who may remove them, and refusals change nothing', async (t) => {
  const rows = [
    { who: null, route: ALL_ROUTE(), status: 401, code: 'AUTH_TOKEN_MISSING' },
    { who: 'cashier', route: ALL_ROUTE(), status: 403, code: 'TASK_NOT_ALLOWED' },
    { who: 'other', route: ALL_ROUTE(), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { who: 'customer', route: ALL_ROUTE(), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    { who: 'owner', route: ALL_ROUTE('biz-other-002'), status: 403, code: 'BUSINESS_ACCESS_DENIED' },
    // The owner's second business has no products.
    { who: 'owner', route: ALL_ROUTE('biz-demo-002'), status: 200, result: { success: false, message: 'No product found', error: 'NO_PRODUCT_FOUND' } },
    { who: 'sysadmin', route: ALL_ROUTE('biz-none'), status: 200, result: { success: false, message: 'No product found', error: 'NO_PRODUCT_FOUND' } },
    { who: 'sysadmin', route: ALL_ROUTE('%20'), status: 200, result: { success: false, message: 'Business ID is required', error: 'INVALID_BUSINESS_ID' } },
    { who: 'owner', route: ALL_ROUTE(), status: 200, removes: true },
    { who: 'sysadmin', route: ALL_ROUTE(), status: 200, removes: true },
  ];
  for (const row of rows) {
    const b = await withBusinessData();
    t.after(() => b.close());
    if (row.route === ALL_ROUTE('biz-demo-002')) b.store.state.products = b.store.state.products.filter((p) => p.businessId !== 'biz-demo-002');
    const before = structuredClone(b.store.state);
    const token = row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await b.call('POST', row.route, { token });
    const name = `${row.who} ${row.route}`;
    assert.equal(r.status, row.status, `${name}: ${JSON.stringify(r.body)}`);
    if (row.code) assert.equal(r.body.error.code, row.code, name);
    if (row.result) assert.deepEqual(r.body.data, row.result, name);
    if (row.removes) {
      assert.equal(r.body.data.success, true, name);
      assert.deepEqual(productsOf(b, BIZ), [FLOUR], name);
    } else {
      assert.deepEqual(b.store.state, before, `${name}: nothing changed`);
    }
  }
});

test('removal of all products: a business with only raw materials keeps them, and says how many', async (t) => {
  const b = await withBusinessData();
  t.after(() => b.close());
  b.store.state.products = b.store.state.products.filter((p) => p.businessId !== BIZ || p.productType === 'RM');
  const before = structuredClone(b.store.state);
  const ops = createProductRemovals(b.store, new Catalogue(b.store));
  assert.deepEqual(ops.removeAllProductsWithData(BIZ), {
    success: true, businessId: BIZ, error: null, message: 'No product was deleted', deletedCount: 0, keptRawMaterialCount: 1,
  });
  assert.deepEqual(b.store.state, before);
});

// A failure at each step, or at the save after them: every product and every record kept about
// them are exactly as they were, in their order.
test('removal of all products: a failure at any step leaves the business as it was', async (t) => {
  for (const step of ['wastes', 'inventoryHistory', 'reviews', 'products', 'save']) {
    const b = await withBusinessData();
    t.after(() => b.close());
    const ops = createProductRemovals(b.store, new Catalogue(b.store), {
      fault: (name) => { if (name === step) throw new Error(`injected at ${name}`); },
    });
    const saveOf = b.store.save.bind(b.store);
    b.store.save = () => { if (step === 'save') throw new Error('injected at save'); saveOf(); };
    const before = structuredClone(b.store.state);
    const result = ops.removeAllProductsWithData(BIZ);
    assert.equal(result.success, false, step);
    assert.equal(result.message, `Error during deletion: injected at ${step}`, step);
    assert.equal(result.deletedCount, 0, step);
    assert.deepEqual(b.store.state, before, `${step}: nothing removed, nothing reordered`);
  }
});
