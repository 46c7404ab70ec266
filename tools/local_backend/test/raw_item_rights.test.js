'use strict';
// A raw material is written by a role holding the business's raw-item task as well as by the
// menu managers; other products stay with the menu managers.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startBackend } = require('../test_support/helpers');

const BIZ = 'biz-demo-001';

const raw = (extra = {}) => ({ businessId: BIZ, productName: 'Flour', productType: 'RM', unitCode: 'kg', sellingPrice: 90, ...extra });

test('raw-item rights of the business decide who writes raw materials', async (t) => {
  const b = await startBackend();
  t.after(() => b.close());
  const business = b.store.state.businesses.find((x) => x.id === BIZ);
  business.businessDashboardAccess = {
    menus: {
      pantry: {
        id: 'pantry',
        permissions: [
          { optionId: 'RAW_ITEMS_CREATE', permissionsByRoles: ['CASHIER'] },
          { optionId: 'RAW_ITEMS_UPDATE', permissionsByRoles: ['CASHIER'] },
        ],
      },
    },
  };
  const cashier = (await b.login('cashier')).tokens.accessToken;
  const kitchen = (await b.login('kitchen')).tokens.accessToken;
  const owner = (await b.login('owner')).tokens.accessToken;
  const general = (await b.call('POST', 'products', { token: owner, body: { businessId: BIZ, productName: 'Tea', productType: 'G', sellingPrice: 80 } })).body.data;

  const rows = [
    { name: 'raw create by the raw-item role', token: cashier, method: 'POST', route: 'products', body: raw(), status: 200 },
    { name: 'raw create by a role without it', token: kitchen, method: 'POST', route: 'products', body: raw(), status: 403 },
    { name: 'general create by the raw-item role', token: cashier, method: 'POST', route: 'products', body: { ...raw(), productType: 'G' }, status: 403 },
    { name: 'a general product turned raw by the raw-item role', token: cashier, method: 'PUT', route: `products/${general.id}`, body: raw(), status: 403 },
    { name: 'raw create in another business', token: cashier, method: 'POST', route: 'products', body: raw({ businessId: 'biz-other-002' }), status: 403 },
  ];
  let made = null;
  for (const row of rows) {
    const r = await b.call(row.method, row.route, { token: row.token, body: row.body });
    assert.equal(r.status, row.status, `${row.name}: ${JSON.stringify(r.body)}`);
    if (row.status === 200 && !made) made = r.body.data;
  }
  const edit = await b.call('PUT', `products/${made.id}`, { token: cashier, body: raw({ sellingPrice: 95 }) });
  assert.equal(edit.status, 200);
  assert.equal(edit.body.data.sellingPrice, 95);
  const intoMenu = await b.call('PUT', `products/${made.id}`, { token: cashier, body: raw({ productType: 'G' }) });
  assert.equal(intoMenu.status, 403, 'the raw-item right does not turn a raw material into a menu item');
  const kept = b.store.state.products.find((p) => p.id === made.id);
  assert.equal(kept.productType, 'RM');
  assert.equal(kept.sellingPrice, 95);
});
