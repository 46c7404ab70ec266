'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

// Two products of the demo business: one new and waiting for approval, one made inactive.
function withWaiting(b) {
  const base = b.store.state.products.find((p) => p.id === 'prd-001');
  b.store.state.products.push(
    { ...structuredClone(base), id: 'prd-wait-001', productName: 'Waiting Wrap', approvalStatus: '10', status: '01' },
    { ...structuredClone(base), id: 'prd-wait-002', productName: 'Sleeping Soup', approvalStatus: '01', status: '02' },
  );
}

const fieldsOf = (b, id) => {
  const p = b.store.state.products.find((x) => x.id === id);
  return { approvalStatus: p.approvalStatus, status: p.status, productName: p.productName, sellingPrice: p.sellingPrice };
};

test('approving products: only the platform administrator; a refused request changes nothing', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withWaiting(b);
  const before = { one: fieldsOf(b, 'prd-wait-001'), two: fieldsOf(b, 'prd-wait-002') };
  const refused = [
    { who: 'owner', body: { productIds: ['prd-wait-001'] }, status: 403 },
    { who: 'cashier', body: { productIds: ['prd-wait-001'] }, status: 403 },
    { who: 'other', body: { productIds: ['prd-wait-001'] }, status: 403 },
    { who: null, body: { productIds: ['prd-wait-001'] }, status: 401 },
    { who: 'sysadmin', body: [], status: 422 },
    { who: 'sysadmin', body: { productIds: [] }, status: 422 },
    { who: 'sysadmin', body: { productIds: 'prd-wait-001' }, status: 422 },
    { who: 'sysadmin', body: { productIds: ['prd-wait-001', ' '] }, status: 422 },
    { who: 'sysadmin', body: { productIds: ['prd-wait-001', 7] }, status: 422 },
    { who: 'sysadmin', body: { productIds: ['prd-wait-001'], activate: 'yes' }, status: 422 },
    { who: 'sysadmin', body: { productIds: Array.from({ length: 501 }, (_, i) => `p-${i}`) }, status: 422 },
    // One unknown id among known ones: the known one is not approved either.
    { who: 'sysadmin', body: { productIds: ['prd-wait-001', 'prd-none'] }, status: 404 },
    { who: 'sysadmin', body: { productIds: ['prd-none'], activate: true }, status: 404 },
  ];
  for (const row of refused) {
    const token = row.who ? (await b.login(row.who)).tokens.accessToken : undefined;
    const r = await b.call('POST', 'products/approve', { token, body: row.body });
    assert.equal(r.status, row.status, `${row.who} ${JSON.stringify(row.body).slice(0, 80)}: ${JSON.stringify(r.body)}`);
    assert.ok(r.body.error && r.body.error.code, JSON.stringify(r.body));
  }
  assert.deepEqual(fieldsOf(b, 'prd-wait-001'), before.one);
  assert.deepEqual(fieldsOf(b, 'prd-wait-002'), before.two);
});

test('approving products: approval or activation of exactly the named ones, the rest of each record kept', async (t) => {
  const rows = [
    { body: { productIds: ['prd-wait-001'] },
      after: { 'prd-wait-001': { approvalStatus: '01', status: '01' }, 'prd-wait-002': { approvalStatus: '01', status: '02' } } },
    { body: { productIds: ['prd-wait-002'], activate: true },
      after: { 'prd-wait-001': { approvalStatus: '10', status: '01' }, 'prd-wait-002': { approvalStatus: '01', status: '01' } } },
    { body: { productIds: ['prd-wait-001', 'prd-wait-002'], activate: false },
      after: { 'prd-wait-001': { approvalStatus: '01', status: '01' }, 'prd-wait-002': { approvalStatus: '01', status: '02' } } },
    // The same id twice counts once; surrounding blanks name the same product.
    { body: { productIds: [' prd-wait-001', 'prd-wait-001'] },
      after: { 'prd-wait-001': { approvalStatus: '01', status: '01' }, 'prd-wait-002': { approvalStatus: '01', status: '02' } } },
  ];
  for (const row of rows) {
    const b = await startBackend();
    t.after(() => b.close());
    withWaiting(b);
    const token = (await b.login('sysadmin')).tokens.accessToken;
    const names = { one: fieldsOf(b, 'prd-wait-001'), two: fieldsOf(b, 'prd-wait-002') };
    const r = await b.call('POST', 'products/approve', { token, body: row.body });
    assert.equal(r.status, 200, JSON.stringify(r.body));
    for (const [id, want] of Object.entries(row.after)) {
      const got = fieldsOf(b, id);
      assert.deepEqual({ approvalStatus: got.approvalStatus, status: got.status }, want, `${JSON.stringify(row.body)} ${id}`);
    }
    assert.equal(fieldsOf(b, 'prd-wait-001').sellingPrice, names.one.sellingPrice);
    assert.equal(fieldsOf(b, 'prd-wait-002').productName, names.two.productName);
    // The business's owner reads the same record back.
    const owner = (await b.login('owner')).tokens.accessToken;
    for (const [id, want] of Object.entries(row.after)) {
      const read = await b.call('GET', `products/${id}`, { token: owner });
      assert.deepEqual({ approvalStatus: read.body.data.approvalStatus, status: read.body.data.status }, want, id);
    }
  }
});

test('the administrator reads any business\'s products by approval and status; others only their own', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  withWaiting(b);
  const sysadmin = (await b.login('sysadmin')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const other = (await b.login('other')).tokens.accessToken;
  const rows = [
    { token: sysadmin, query: 'businessId=biz-demo-001&approvalStatus=10', status: 200, ids: ['prd-wait-001'] },
    { token: sysadmin, query: 'businessId=biz-demo-001&status=02', status: 200, ids: ['prd-wait-002'] },
    { token: sysadmin, query: 'businessId=biz-other-002&approvalStatus=10', status: 200, ids: [] },
    { token: sysadmin, query: 'businessId=biz-none', status: 404 },
    { token: owner, query: 'businessId=biz-demo-001&approvalStatus=10', status: 200, ids: ['prd-wait-001'] },
    { token: other, query: 'businessId=biz-demo-001&approvalStatus=10', status: 403 },
    { token: undefined, query: 'businessId=biz-demo-001', status: 401 },
  ];
  for (const row of rows) {
    const r = await b.call('GET', `products?${row.query}&page=1&limit=100`, { token: row.token });
    assert.equal(r.status, row.status, `${row.query}: ${JSON.stringify(r.body).slice(0, 200)}`);
    if (row.ids) assert.deepEqual(r.body.data.map((p) => p.id).sort(), row.ids, row.query);
  }
  // Without the filters every product of the business is listed, approved or not.
  const all = await b.call('GET', 'products?businessId=biz-demo-001&page=1&limit=50', { token: sysadmin });
  assert.equal(all.status, 200);
  assert.equal(all.body.meta.pagination.total, b.store.state.products.filter((p) => p.businessId === 'biz-demo-001').length, JSON.stringify(all.body).slice(-300));
});
