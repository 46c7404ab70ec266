'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

const product = (extra = {}) => ({ businessId: BIZ, productName: 'Pasted Karahi', productType: 'G', status: '01', sellingPrice: 1450, ...extra });
// As the client's menu import sends a product: to "products", its business named in its data.
const setOp = (data) => ({ type: 'set', collectionPath: 'products', docId: 'tmp-1', data });
const setUnder = (data, businessId) => ({ type: 'set', collectionPath: `businesses/${businessId}/products`, docId: 'tmp-1', data });
const counter = (businessId = BIZ, n = 1) => ({ type: 'update', collectionPath: 'businesses', docId: businessId, incrementFields: { totalProductsCount: n } });

async function productsOf(b, token) {
  const r = await b.call('GET', `pos/catalog?businessId=${BIZ}`, { token });
  return r.body.data.items;
}

test('an owner imports a menu in one batch: server ids, approval and counter, new sub-categories added once', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const before = await productsOf(b, owner);
  const r = await b.call('POST', 'batch', {
    root: true,
    token: owner,
    body: {
      operations: [
        setOp(product({ id: 'mine', approvalStatus: '10', createdDate: '2001-01-01T00:00:00Z' })),
        setUnder(product({ productName: 'Pasted Naan', sellingPrice: 60 }), BIZ),
        counter(BIZ, 99),
        { type: 'update', collectionPath: 'businesses', docId: BIZ, data: { businessSubCategories: [{ id: 'sc-new', name: 'Curries' }, { id: 'sc-new-2', name: ' curries ' }] } },
      ],
    },
  });
  assert.equal(r.status, 200, JSON.stringify(r.body));
  const after = await productsOf(b, owner);
  const added = after.filter((p) => !before.some((q) => q.id === p.id));
  assert.deepEqual(added.map((p) => [p.productName, p.sellingPrice, p.approvalStatus]).sort(), [['Pasted Karahi', 1450, '01'], ['Pasted Naan', 60, '01']]);
  assert.ok(added.every((p) => /^prod-/.test(p.id) && p.createdDate !== '2001-01-01T00:00:00Z'));
  const business = b.store.businessById(BIZ);
  assert.equal(business.businessSubCategories.filter((s) => s.name === 'Curries').length, 1);
  const count = business.totalProductsCount;
  // The counter grows by the products written, not by the client's figure.
  await b.call('POST', 'batch', { root: true, token: owner, body: { operations: [setOp(product({ productName: 'Third' })), counter(BIZ, 40)] } });
  assert.equal(b.store.businessById(BIZ).totalProductsCount, count + 1);
});

test('a refused batch writes nothing: rights, other businesses, prices and foreign operations', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const good = setOp(product({ productName: 'Good Row' }));
  const rows = [
    { name: 'a cashier may not change the menu', token: cashier, ops: [good], status: 403 },
    { name: 'another business', token: owner, ops: [good, setOp(product({ businessId: 'biz-other-002' }))], status: 403 },
    { name: 'a product put under a business it does not name', token: owner, ops: [good, setUnder(product(), 'biz-other-002')], status: 422 },
    { name: 'a product that names no business', token: owner, ops: [good, setOp(product({ businessId: ' ' }))], status: 422 },
    { name: 'a fractional price', token: owner, ops: [good, setOp(product({ sellingPrice: 349.6 }))], status: 422 },
    { name: 'a price as text', token: owner, ops: [good, setOp(product({ sellingPrice: '350' }))], status: 422 },
    { name: 'a variant priced as a fraction', token: owner, ops: [good, setOp(product({ sellingPrice: -1, variations: { combinedVariants: [{ combinedTitle: 'X (S)', price: 1.5 }] } }))], status: 422 },
    { name: 'an empty name', token: owner, ops: [good, setOp(product({ productName: '  ' }))], status: 422 },
    { name: 'an order document in the same batch', token: owner, ops: [good, { type: 'set', collectionPath: 'businesses/biz-demo-001/orders', docId: 'o1', data: {} }], status: 422 },
    { name: 'a business field other than the counter', token: owner, ops: [good, { type: 'update', collectionPath: 'businesses', docId: BIZ, data: { name: 'Taken' } }], status: 422 },
    { name: 'a counter of another business', token: owner, ops: [good, counter('biz-other-002')], status: 403 },
    { name: 'more products than one import takes', token: owner, ops: Array.from({ length: 501 }, (_, i) => setOp(product({ productName: `P${i}` }))), status: 422 },
  ];
  const before = await productsOf(b, owner);
  const businessBefore = JSON.stringify(b.store.businessById(BIZ));
  for (const row of rows) {
    const r = await b.call('POST', 'batch', { root: true, token: row.token, body: { operations: row.ops } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
  }
  assert.deepEqual((await productsOf(b, owner)).map((p) => p.id), before.map((p) => p.id));
  assert.equal(JSON.stringify(b.store.businessById(BIZ)), businessBefore);
});
