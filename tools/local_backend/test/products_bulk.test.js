'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';
const item = (extra = {}) => ({ productName: 'Uploaded Tikka', productType: 'G', sellingPrice: 650, barCode: 'b-1', ...extra });
const many = (n) => Array.from({ length: n }, (_, i) => item({ productName: `Row ${i + 1}`, barCode: `bc-${i + 1}` }));

// The business's products as the back end keeps them (the till's catalogue pages hold 500).
const catalogueIds = (b, businessId = BIZ) => (b.store.state.products || []).filter((p) => p.businessId === businessId).map((p) => p.id);

test('the administrator uploads 500 products for a business in one request; the server owns ids and approval', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const before = catalogueIds(b);
  const count = Number(b.store.businessById(BIZ).totalProductsCount) || 0;
  const items = many(500);
  items[0] = { ...items[0], id: 'mine', approvalStatus: '10', createdDate: '2001-01-01T00:00:00Z', businessId: BIZ };
  const r = await b.call('POST', 'products/bulk', { token: admin, body: { businessId: BIZ, items } });
  assert.equal(r.status, 200, JSON.stringify(r.body).slice(0, 400));
  const created = r.body.data.created;
  assert.equal(created.length, 500);
  assert.ok(created.every((p) => /^prod-/.test(p.id) && p.businessId === BIZ && p.approvalStatus === '01' && p.createdDate !== '2001-01-01T00:00:00Z'));
  const after = catalogueIds(b);
  assert.equal(after.length, before.length + 500);
  assert.equal(b.store.businessById(BIZ).totalProductsCount, count + 500);
});

test('a refused upload creates nothing: rights, businesses, sizes, prices and texts', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const admin = (await b.login('sysadmin')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const good = item();
  const rows = [
    { name: 'a cashier may not change the menu', token: cashier, businessId: BIZ, items: [good], status: 403 },
    { name: 'an owner uploads only to a business of theirs', token: owner, businessId: 'biz-other-002', items: [good], status: 403 },
    { name: 'no business named', token: admin, businessId: '', items: [good], status: 400 },
    { name: 'a business that does not exist', token: admin, businessId: 'biz-none', items: [good], status: 404 },
    { name: 'no rows', token: admin, businessId: BIZ, items: [], status: 422 },
    { name: 'more rows than one upload takes', token: admin, businessId: BIZ, items: many(501), status: 422 },
    { name: 'a fractional price', token: admin, businessId: BIZ, items: [good, item({ sellingPrice: 9.5 })], status: 422, field: 'items[1].sellingPrice' },
    { name: 'a price as text', token: admin, businessId: BIZ, items: [good, item({ sellingPrice: '650' })], status: 422, field: 'items[1].sellingPrice' },
    { name: 'a negative price', token: admin, businessId: BIZ, items: [good, item({ sellingPrice: -5 })], status: 422, field: 'items[1].sellingPrice' },
    { name: 'an empty name', token: admin, businessId: BIZ, items: [good, good, item({ productName: ' ' })], status: 422, field: 'items[2].productName' },
    { name: 'a name past its length', token: admin, businessId: BIZ, items: [item({ productName: 'x'.repeat(201) })], status: 422, field: 'items[0].productName' },
    { name: 'an unknown type', token: admin, businessId: BIZ, items: [item({ productType: 'Invalid Type' })], status: 422, field: 'items[0].productType' },
    { name: 'a variant priced as a fraction', token: admin, businessId: BIZ, items: [item({ sellingPrice: -1, variations: { combinedVariants: [{ combinedTitle: 'Tikka(S)', price: 1.5 }] } })], status: 422, field: 'items[0].variations.combinedVariants[0].price' },
    { name: 'a row of another business', token: admin, businessId: BIZ, items: [good, item({ businessId: 'biz-other-002' })], status: 422, field: 'items[1].businessId' },
    { name: 'a row that is not an object', token: admin, businessId: BIZ, items: [good, 'row'], status: 422, field: 'items[1]' },
  ];
  const before = catalogueIds(b);
  const businessBefore = JSON.stringify(b.store.businessById(BIZ));
  for (const row of rows) {
    const r = await b.call('POST', 'products/bulk', { token: row.token, body: { businessId: row.businessId, items: row.items } });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body).slice(0, 300)}`);
    if (row.field) assert.ok(r.body.error.details.fieldErrors[row.field], `${row.name}: ${JSON.stringify(r.body.error)}`);
  }
  assert.deepEqual(catalogueIds(b), before);
  assert.equal(JSON.stringify(b.store.businessById(BIZ)), businessBefore);
});
